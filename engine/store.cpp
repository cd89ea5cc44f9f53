// store.cpp: the persistent key-value store on SQLite (libsqlite3).
// One table kv(key, type, value); a rollback journal with synchronous=EXTRA makes each flush one
// atomic, durable commit. Unreadable files are renamed aside, never deleted.
#include "engine/store.h"

#include "engine/log.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <vector>

namespace eng {

namespace {

// "PTr1" in the file header tells our stores from other SQLite files.
constexpr int kApplicationId = 0x50547231;
// The layout of table kv. A newer game that only adds value types keeps this number, so an
// older game still reads the types it knows; a new layout raises it.
constexpr int kFormatVersion = 1;
constexpr const char* kTypeBool = "bool";
constexpr const char* kTypeInt = "int32";
// Another process holding the file locked is waited for this long only, so that a flush never
// stalls a frame; what it could not write waits for the next flush.
constexpr int kBusyTimeoutMs = 100;
constexpr int kMaxBrokenCopies = 10000;

/// The text of one column, with its length (keys may hold any bytes).
std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    const int bytes = sqlite3_column_bytes(statement, column);
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text), bytes);
}

/// Runs fixed SQL written in this file (never key text); false with the error otherwise.
bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) {
        return true;
    }
    error = message != nullptr ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

/// Damage in the file itself, as opposed to a file we cannot reach right now.
bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

/// A file that reads but will never take this game's writes (a view or a trigger in place of
/// the table, damage found while writing), as opposed to a disk that is full or busy now.
bool refusesWrites(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_ERROR || primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH ||
           isDamage(code);
}

/// Runs a one-row, one-integer pragma.
int pragmaInt(sqlite3* db, const char* sql, int& value, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            value = sqlite3_column_int(statement, 0);
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) {
        rc = sqlite3_extended_errcode(db);
        error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return rc;
}

/// Renames without replacing an existing file; 0 or an errno value.
int renameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
#endif
    // Filesystems without RENAME_NOREPLACE: check first (one game process owns its data folder).
    struct stat info;
    if (::lstat(to.c_str(), &info) == 0) {
        return EEXIST;
    }
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool pathExists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

Store::Store(const std::string& path) : path_(path) {
    if (path_.empty()) {
        read_ = true;
        return;
    }
    // A first flush cut short leaves its unfinished new file behind; nothing ever reads it.
    for (const std::string& leftover : {freshPath() + "-journal", freshPath()}) {
        if (::unlink(leftover.c_str()) == 0) {
            log("store: removed %s, left by a save that did not finish", leftover.c_str());
        }
    }
    std::string error;
    if (!openFile(false, error)) {
        log("store: %s cannot be used (%s); starting with defaults", path_.c_str(), error.c_str());
    }
}

Store::~Store() { closeDb(); }

void Store::closeDb() {
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool Store::openFile(bool create, std::string& error) {
    if (db_ != nullptr) {
        return true;
    }
    // stat, not lstat: a store file may be a symbolic link into another folder.
    struct stat info;
    if (::stat(path_.c_str(), &info) != 0 && errno == ELOOP) {
        // A loop of symbolic links never leads to a file: the link is moved aside like damage.
        error = "a loop of symbolic links";
        if (!moveAside(error, "cannot be read as a store", "starting fresh")) {
            return false;
        }
        return openFile(create, error);
    }
    if (::stat(path_.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            error = std::strerror(errno);
            return false;
        }
        read_ = true;
        if (!create) {
            return true;
        }
        const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
        if (!folder.empty()) {
            std::error_code failure;
            std::filesystem::create_directories(folder, failure);
            if (failure) {
                error = "cannot create folder " + folder.string() + ": " + failure.message();
                return false;
            }
        }
        // A new store is built beside its final name and renamed into place by the first flush,
        // so a kill during that flush leaves no file rather than an empty one.
        const std::string fresh = freshPath();
        ::unlink((fresh + "-journal").c_str());
        ::unlink(fresh.c_str());
        const int rc =
            sqlite3_open_v2(fresh.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            closeDb();
            return false;
        }
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // EXTRA also syncs the folder after the journal is deleted, so a commit survives power loss.
        if (!exec(db_, "PRAGMA journal_mode=DELETE", error) ||
            !exec(db_, "PRAGMA synchronous=EXTRA", error)) {
            closeDb();
            return false;
        }
        newFile_ = true;
        return true;
    }

    ReadResult result = ReadResult::unavailable;
    const int rc = S_ISREG(info.st_mode)
                       ? sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr)
                       : SQLITE_OK;
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        result = ReadResult::broken;
    } else if (rc != SQLITE_OK) {
        error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        result = isDamage(rc) ? ReadResult::broken : ReadResult::unavailable;
    } else if (info.st_size == 0) {
        error = "the file is empty";
        result = ReadResult::broken;
    } else {
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        result = loadAll(error);
    }
    if (result == ReadResult::ready) {
        // A file left in another journal mode is switched back; failing that is harmless here.
        std::string ignored;
        exec(db_, "PRAGMA journal_mode=DELETE", ignored);
        if (!exec(db_, "PRAGMA synchronous=EXTRA", error)) {
            closeDb();
            return false;
        }
        return true;
    }
    closeDb();
    if (result == ReadResult::unavailable) {
        return false;
    }
    if (!moveAside(error, "cannot be read as a store", "starting fresh")) {
        return false;
    }
    return openFile(create, error);
}

Store::ReadResult Store::loadAll(std::string& error) {
    // The first read also rolls back a flush that was cut short, which may leave no pages at all.
    int pages = 0;
    int rc = pragmaInt(db_, "PRAGMA page_count", pages, error);
    if (rc != SQLITE_OK) {
        return isDamage(rc) ? ReadResult::broken : ReadResult::unavailable;
    }
    if (pages == 0) {
        error = "the file is empty";
        return ReadResult::broken;
    }
    int applicationId = 0;
    rc = pragmaInt(db_, "PRAGMA application_id", applicationId, error);
    if (rc != SQLITE_OK) {
        return isDamage(rc) ? ReadResult::broken : ReadResult::unavailable;
    }
    if (applicationId != kApplicationId) {
        error = "an SQLite file of another program";
        return ReadResult::broken;
    }
    int format = 0;
    rc = pragmaInt(db_, "PRAGMA user_version", format, error);
    if (rc != SQLITE_OK) {
        return isDamage(rc) ? ReadResult::broken : ReadResult::unavailable;
    }
    if (format != kFormatVersion) {
        error = format > kFormatVersion ? "format " + std::to_string(format) + " of a newer version"
                                        : "unknown format " + std::to_string(format);
        return ReadResult::broken;
    }

    // Damage in pages the query below would not visit would break a later flush.
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &statement, nullptr);
    if (rc == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
        const std::string verdict = columnText(statement, 0);
        if (verdict != "ok") {
            sqlite3_finalize(statement);
            error = "damaged: " + verdict;
            return ReadResult::broken;
        }
        rc = SQLITE_OK;
    } else {
        rc = sqlite3_extended_errcode(db_);
        error = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_OK) {
        return isDamage(rc) ? ReadResult::broken : ReadResult::unavailable;
    }

    rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM kv", -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        error = std::string("no readable table: ") + sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        const int code = sqlite3_extended_errcode(db_);
        return (code & 0xff) == SQLITE_ERROR || isDamage(code) ? ReadResult::broken : ReadResult::unavailable;
    }
    std::map<std::string, Value> loaded;
    int unreadable = 0;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (sqlite3_column_type(statement, 0) != SQLITE_TEXT ||
            sqlite3_column_type(statement, 1) != SQLITE_TEXT ||
            sqlite3_column_type(statement, 2) != SQLITE_INTEGER) {
            ++unreadable;
            continue;
        }
        const std::string type = columnText(statement, 1);
        const sqlite3_int64 number = sqlite3_column_int64(statement, 2);
        Value value;
        if (type == kTypeBool && (number == 0 || number == 1)) {
            value.isBool = true;
            value.number = static_cast<int32_t>(number);
        } else if (type == kTypeInt && number >= std::numeric_limits<int32_t>::min() &&
                   number <= std::numeric_limits<int32_t>::max()) {
            value.number = static_cast<int32_t>(number);
        } else {
            ++unreadable;
            continue;
        }
        loaded.emplace(columnText(statement, 0), value);
    }
    if (rc != SQLITE_DONE) {
        rc = sqlite3_extended_errcode(db_);
        error = sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        return isDamage(rc) ? ReadResult::broken : ReadResult::unavailable;
    }
    sqlite3_finalize(statement);

    // Values set in memory before the file could be read are newer than the file's, except
    // progress that only grows: a session that started on defaults must not lower it.
    for (const auto& [key, fromFile] : loaded) {
        auto mine = values_.find(key);
        if (mine == values_.end()) {
            values_.emplace(key, fromFile);
        } else if (isGrowing_ && !mine->second.isBool && !fromFile.isBool && isGrowing_(key) &&
                   fromFile.number > mine->second.number) {
            mine->second.number = fromFile.number;
        }
    }
    read_ = true;
    if (unreadable > 0) {
        log("store: %s holds %d values of a type this version cannot read; they are kept as they are",
            path_.c_str(), unreadable);
    }
    return ReadResult::ready;
}

bool Store::moveAside(std::string& why, const char* reason, const char* outcome) {
    // The numbered names first; when a player has kept every one, a name no earlier run used.
    std::vector<std::string> names;
    for (int n = 1; n <= kMaxBrokenCopies; ++n) names.push_back(path_ + ".broken-" + std::to_string(n));
    names.push_back(path_ + ".broken-" + std::to_string(static_cast<long long>(::time(nullptr))) + "-" +
                    std::to_string(static_cast<long long>(::getpid())));
    for (const std::string& target : names) {
        const int failure = renameNoReplace(path_, target);
        if (failure == EEXIST) {
            continue;
        }
        if (failure != 0) {
            why = std::string(reason) + " (" + why + ") and cannot be moved aside: " + std::strerror(failure);
            return false;
        }
        // A journal left beside the old file would be played into the fresh one: it goes along.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            const std::string companion = path_ + suffix;
            if (pathExists(companion) && renameNoReplace(companion, target + suffix) != 0) {
                ::unlink(companion.c_str());
            }
        }
        movedAside_ = target;
        log("store: %s %s (%s); moved it to %s and %s", path_.c_str(), reason, why.c_str(), target.c_str(),
            outcome);
        return true;
    }
    why = std::string(reason) + " (" + why + ") and every name for a copy is taken";
    return false;
}

bool Store::writePending(std::string& error) {
    if (!exec(db_, "BEGIN IMMEDIATE", error)) {
        refused_ = refusesWrites(sqlite3_extended_errcode(db_));
        return false;
    }
    bool ok = true;
    if (newFile_) {
        // The schema is created in the same transaction as the first values.
        const std::string header = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                                   "; PRAGMA user_version=" + std::to_string(kFormatVersion) + ";";
        ok = exec(db_,
                  "CREATE TABLE IF NOT EXISTS kv ("
                  "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)",
                  error) &&
             exec(db_, header.c_str(), error);
    }
    sqlite3_stmt* statement = nullptr;
    if (ok && sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)", -1,
                                 &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        ok = false;
    }
    auto write = [&](const std::string& key, const Value& value) {
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, value.isBool ? kTypeBool : kTypeInt, -1, SQLITE_STATIC);
        sqlite3_bind_int64(statement, 3, value.number);
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (rc != SQLITE_DONE) {
            error = sqlite3_errmsg(db_);
            return false;
        }
        return true;
    };
    if (ok && newFile_) {
        for (const auto& [key, value] : values_) {
            if (!(ok = write(key, value))) {
                break;
            }
        }
    } else if (ok) {
        for (const std::string& key : dirty_) {
            if (!(ok = write(key, values_.at(key)))) {
                break;
            }
        }
    }
    sqlite3_finalize(statement);
    if (ok) {
        ok = exec(db_, "COMMIT", error);
    }
    if (!ok) {
        refused_ = refusesWrites(sqlite3_extended_errcode(db_));
    }
    if (!ok && sqlite3_get_autocommit(db_) == 0) {
        std::string ignored;
        exec(db_, "ROLLBACK", ignored);
    }
    return ok;
}

bool Store::installFreshFile(std::string& error) {
    // The data is already synced by the commit; the connection closes before its file is renamed
    // so that no journal is ever made under the old name. The next flush opens the final file.
    closeDb();
    int failure = renameNoReplace(freshPath(), path_);
    struct stat occupant;
    if (failure == EEXIST && ::stat(path_.c_str(), &occupant) == 0 && S_ISREG(occupant.st_mode)) {
        // Another copy of the game saved first: its file is read and merged by the next flush.
        error = "another program made " + path_ + " meanwhile; it is read at the next flush";
        return false;
    }
    if (failure == EEXIST && !movedForWrites_) {
        // Something that is no readable store holds the name (a link to nowhere): moved aside once.
        movedForWrites_ = true;
        std::string why = "its name is taken by a link to a missing file or another non-file";
        if (moveAside(why, "will not take writes", "saved this session's progress in a new file")) {
            failure = renameNoReplace(freshPath(), path_);
        } else {
            error = why;
            return false;
        }
    }
    if (failure != 0) {
        error = std::string("cannot rename the new file into place: ") + std::strerror(failure);
        return false;
    }
    const std::string folder = std::filesystem::path(path_).parent_path().string();
    const int handle = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
    return true;
}

bool Store::flush() {
    if (path_.empty()) {
        dirty_.clear();
        return true;
    }
    if (dirty_.empty() && !newFile_) {
        return true;
    }
    std::string error;
    const bool wasRead = read_;
    const bool opened = openFile(true, error);
    if (!wasRead && read_) {
        log("store: %s could be read at last; its values are merged with this session's", path_.c_str());
    }
    refused_ = false;
    if (opened && writePending(error) && (!newFile_ || installFreshFile(error))) {
        dirty_.clear();
        newFile_ = false;
        if (flushListener_) flushListener_();
        return true;
    }
    if (refused_ && !newFile_ && !movedForWrites_) {
        // Once per session: the file is kept aside as it is and every value goes to a new file.
        movedForWrites_ = true;
        closeDb();
        if (moveAside(error, "will not take writes", "saved this session's progress in a new file") &&
            openFile(true, error) && writePending(error) && installFreshFile(error)) {
            dirty_.clear();
            newFile_ = false;
            return true;
        }
    }
    if (newFile_) {
        // Start the new file again from nothing at the next flush.
        closeDb();
        ::unlink((freshPath() + "-journal").c_str());
        ::unlink(freshPath().c_str());
        newFile_ = false;
    }
    log("store: could not save %zu change%s to %s (%s); kept for the next flush", dirty_.size(),
        dirty_.size() == 1 ? "" : "s", path_.c_str(), error.c_str());
    // A connection that fell back to read-only stays so; the next flush opens a new one.
    if (db_ != nullptr && sqlite3_db_readonly(db_, "main") == 1) {
        closeDb();
    }
    return false;
}

void Store::setGrowingKeys(std::function<bool(const std::string& key)> isGrowing) {
    isGrowing_ = std::move(isGrowing);
}

bool Store::getBool(const std::string& key, bool defaultValue) const {
    const auto found = values_.find(key);
    return found != values_.end() && found->second.isBool ? found->second.number != 0 : defaultValue;
}

void Store::setBool(const std::string& key, bool value) {
    Value& stored = values_[key];
    stored.isBool = true;
    stored.number = value ? 1 : 0;
    dirty_.insert(key);
}

int32_t Store::getInt(const std::string& key, int32_t defaultValue) const {
    const auto found = values_.find(key);
    return found != values_.end() && !found->second.isBool ? found->second.number : defaultValue;
}

void Store::setInt(const std::string& key, int32_t value) {
    Value& stored = values_[key];
    stored.isBool = false;
    stored.number = value;
    dirty_.insert(key);
}

bool Store::has(const std::string& key) const { return values_.count(key) != 0; }

std::string defaultDataDir(const std::string& override, const std::string& folder) {
    if (!override.empty()) {
        return override;
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is to be ignored.
    if (xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg) + "/" + folder;
    }
    std::string home;
    if (const char* variable = std::getenv("HOME"); variable != nullptr && variable[0] != '\0') {
        home = variable;
    } else if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        home = entry->pw_dir;
    }
    return home.empty() ? std::string() : home + "/.local/share/" + folder;
}

}  // namespace eng
