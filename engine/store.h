// store.h: the persistent key-value store (booleans and 32-bit integers) on SQLite.
// Reads and writes go to memory; flush() writes every change since the last flush in one
// transaction, so a crash leaves either the old or the new values on disk.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

struct sqlite3;

namespace eng {

class Store {
public:
    /// Opens (or creates) the store file at `path`, creating its folder. A file that cannot be
    /// read as a store is moved aside (logged) and the store starts empty. An empty path gives a
    /// store that lives in memory only.
    explicit Store(const std::string& path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool getBool(const std::string& key, bool defaultValue = false) const;
    void setBool(const std::string& key, bool value);
    int32_t getInt(const std::string& key, int32_t defaultValue = 0) const;
    void setInt(const std::string& key, int32_t value);
    bool has(const std::string& key) const;

    /// Makes every write so far permanent. Returns false (and logs) when the disk refused it;
    /// the changes stay pending for the next flush.
    bool flush();

    const std::string& path() const { return path_; }
    /// Where a broken file was moved, or empty.
    const std::string& movedAsidePath() const { return movedAside_; }

private:
    struct Value {
        bool isBool = false;
        int32_t number = 0;
    };
    bool openFile();
    bool loadAll();
    void moveAside();

    std::string path_;
    std::string movedAside_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;
};

/// The data folder: `override` if set, else $XDG_DATA_HOME/physics-trio, else
/// ~/.local/share/physics-trio.
std::string defaultDataDir(const std::string& override);

}  // namespace eng
