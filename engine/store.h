// store.h: the persistent key-value store (booleans and 32-bit integers) on SQLite.
// Reads and writes go to memory; flush() writes every change since the last flush in one
// transaction, so a crash leaves either the old or the new values on disk.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

struct sqlite3;

namespace eng {

class Store {
public:
    /// Opens the store file at `path` and reads every value; the file and its folder are created
    /// by the first flush that has something to write. A file that cannot be read as a store is
    /// moved aside to "<path>.broken-N" (logged) and the store starts empty. An empty path gives
    /// a store that lives in memory only.
    explicit Store(const std::string& path);
    /// Closes the file; changes since the last flush are dropped.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// The stored boolean, or `defaultValue` when the key is absent or holds an integer.
    bool getBool(const std::string& key, bool defaultValue = false) const;
    /// Stores a boolean in memory (replacing a value of either type) until the next flush.
    void setBool(const std::string& key, bool value);
    /// The stored integer, or `defaultValue` when the key is absent or holds a boolean.
    int32_t getInt(const std::string& key, int32_t defaultValue = 0) const;
    /// Stores an integer in memory (replacing a value of either type) until the next flush.
    void setInt(const std::string& key, int32_t value);
    /// True when the key holds a value of either type.
    bool has(const std::string& key) const;

    /// Makes every write so far permanent. Returns false (and logs) when the disk refused it;
    /// the changes stay pending for the next flush.
    bool flush();
    /// Called after each flush that wrote the file, on the flushing thread: a browser shell
    /// copies its data folder out to lasting storage then. Replaces the previous listener.
    void setFlushListener(std::function<void()> listener) { flushListener_ = std::move(listener); }

    /// Names the keys that hold progress which only grows (an open level, a best score): when
    /// values read from the file meet values this session wrote before it could read them, the
    /// larger integer of such a key wins; any other key keeps the session's value.
    void setGrowingKeys(std::function<bool(const std::string& key)> isGrowing);
    /// True once the file's values are in memory (or there was no file to read).
    bool hasRead() const { return read_; }

    const std::string& path() const { return path_; }
    /// Where a broken file was moved, or empty.
    const std::string& movedAsidePath() const { return movedAside_; }

private:
    struct Value {
        bool isBool = false;
        int32_t number = 0;
    };
    /// What reading an existing file found.
    enum class ReadResult { ready, broken, unavailable };

    /// Makes db_ a connection to a readable store file (creating it when `create`); a broken
    /// file is moved aside first. False, with `error`, when the file cannot be reached now.
    bool openFile(bool create, std::string& error);
    /// Checks the file is a store of this format and reads its values (memory wins on a clash).
    ReadResult loadAll(std::string& error);
    /// Renames the file (and its journal) to a free "<path>.broken-N" and logs one line: the
    /// path, `reason`, `why`, the new name, `outcome`. False, with `why` extended, when it cannot.
    bool moveAside(std::string& why, const char* reason, const char* outcome);
    /// Writes the pending changes (every value for a new file) in one transaction.
    bool writePending(std::string& error);
    /// Renames a new file, complete after its first commit, to `path_` and closes it.
    bool installFreshFile(std::string& error);
    /// Where a new store is built before its first flush renames it to `path_`.
    std::string freshPath() const { return path_ + ".new"; }
    void closeDb();

    std::string path_;
    std::string movedAside_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;
    bool newFile_ = false;         ///< db_ is a new file at freshPath() with no schema or values yet
    bool read_ = false;            ///< the file's values (if any) are in memory
    bool refused_ = false;         ///< the last write failed in a way no later flush can mend
    bool movedForWrites_ = false;  ///< a file that would not take writes was moved aside already
    std::function<bool(const std::string&)> isGrowing_;
    std::function<void()> flushListener_;
};

/// The data folder: `override` if set, else $XDG_DATA_HOME/`folder` (when absolute), else
/// $HOME/.local/share/`folder` (the password database's home when HOME is unset); empty when
/// there is no home folder at all. `folder` is the program's own folder name.
std::string defaultDataDir(const std::string& override, const std::string& folder);

}  // namespace eng
