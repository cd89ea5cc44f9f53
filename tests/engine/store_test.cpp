// store_test.cpp: the persistent store: flush and reopen, types, broken files, failing disks,
// a kill in the middle of a flush, and keys that look like SQL.
#include "engine/store.h"
#include "engine/log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/scoped_env.h"

namespace fs = std::filesystem;

namespace {

using testing_support::ScopedEnv;

// Tests a key-value store kept in an SQLite file by writing through it, reopening the path and
// looking at the file from outside. Set values live in the session until a flush, so the usual
// path is set, flush, build a second store on the same path and compare. Fixture tests work in a
// fresh temporary folder and collect log lines in a shared list, which they clear right before a
// step whose messages they count. Helpers that read or write bytes and SQL directly keep checks of
// the disk independent of the store's own reading. Two tests fork a child process, one to limit
// its file size and one to kill it.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content; an empty string leaves a file of zero bytes.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Runs test-written SQL on a file directly, as another program (or a newer game) would.
void rawSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << (message != nullptr ? message : "");
    // The message stays null on success, and sqlite3_free accepts null.
    sqlite3_free(message);
    sqlite3_close(db);
}

/// One text cell read straight from the file, or "(none)".
std::string rawCell(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string cell = "(none)";
    // Opened read-only, a missing file is not created, so looking at the disk cannot change what
    // the test checks.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
            // The text belongs to the statement, so it is copied into the string before the
            // finalize below releases it. An SQL NULL leaves the "(none)" in place.
            cell = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        // Statements have to be finalized before the connection can close. After a failed prepare
        // the pointer is null, which finalize accepts.
        sqlite3_finalize(statement);
    }
    // SQLite usually hands out a connection even when opening fails, so the close stands outside
    // the success branch.
    sqlite3_close(db);
    return cell;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/pt-store-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        eng::setLogQuiet(true);
        // The sink holds a pointer to this fixture, so it has to be removed before the fixture is
        // destroyed.
        eng::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
        std::error_code ignored;
        // A test that stops early may leave the folder read-only, which would keep its files from
        // being removed. The error_code overloads report trouble without throwing out of the
        // teardown.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
    }
    std::string file(const std::string& name = "store.sqlite") const { return dir_ + "/" + name; }

    std::string dir_;
    // Log lines in the order they came, including those from building a store; a test that counts
    // the lines of one step clears the list first.
    std::vector<std::string> lines_;
};

TEST_F(StoreTest, ValuesSurviveAReopenOnlyAfterFlush) {
    // None of these folders exist yet, so the first successful flush has to create them.
    const std::string path = dir_ + "/not/yet/there/store.sqlite";
    {
        eng::Store store(path);
        store.setInt("CURR_LEVEL", 4);
        store.setBool("MUSIC_ON", true);
        EXPECT_EQ(store.getInt("CURR_LEVEL"), 4) << "a write is seen at once";
    }
    EXPECT_FALSE(fs::exists(path)) << "nothing reaches the disk without a flush";
    {
        eng::Store store(path);
        EXPECT_FALSE(store.has("CURR_LEVEL"));
        store.setInt("CURR_LEVEL", 5);
        store.setBool("MUSIC_ON", true);
        EXPECT_TRUE(store.flush());
        // This store is destroyed with 6 still pending; the destructor must not save it.
        store.setInt("CURR_LEVEL", 6);
    }
    eng::Store store(path);
    EXPECT_EQ(store.getInt("CURR_LEVEL"), 5) << "the write after the flush is dropped";
    EXPECT_TRUE(store.getBool("MUSIC_ON"));
    EXPECT_TRUE(store.movedAsidePath().empty());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(lines_.empty()) << lines_.front();
}

TEST_F(StoreTest, ValuesKeepTheirTypeAndAbsentKeysGiveTheDefault) {
    struct Case {
        const char* key;
        bool isBool;
        // For a boolean case 0 stands for false and anything else for true.
        int32_t value;
    };
    const Case cases[] = {
        {"MUSIC_ON", true, 1},
        {"SOUND_ON", true, 0},
        {"SUCCEED", false, 0},
        {"RED_BESTSCORE_7", false, 983},
        {"negative", false, -42},
        {"smallest", false, std::numeric_limits<int32_t>::min()},
        {"largest", false, std::numeric_limits<int32_t>::max()},
    };
    {
        eng::Store store(file());
        for (const Case& c : cases) {
            c.isBool ? store.setBool(c.key, c.value != 0) : store.setInt(c.key, c.value);
        }
        ASSERT_TRUE(store.flush());
    }
    eng::Store store(file());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(store.has(c.key));
        if (c.isBool) {
            // The default is the opposite of the stored value, so a lost key cannot pass: for
            // SOUND_ON the default is true and the expected result false.
            EXPECT_EQ(store.getBool(c.key, c.value == 0), c.value != 0);
            EXPECT_EQ(store.getInt(c.key, 77), 77) << "a boolean does not read as an integer";
        } else {
            EXPECT_EQ(store.getInt(c.key, 12345), c.value);
            // With an integer under the key both defaults come back unchanged, which shows that
            // the stored number is not converted.
            EXPECT_TRUE(store.getBool(c.key, true)) << "an integer does not read as a boolean";
            EXPECT_FALSE(store.getBool(c.key, false));
        }
    }
    EXPECT_EQ(rawCell(file(), "SELECT type FROM kv WHERE key = 'SOUND_ON'"), "bool");
    EXPECT_EQ(rawCell(file(), "SELECT type FROM kv WHERE key = 'SUCCEED'"), "int32");

    EXPECT_FALSE(store.has("STACK_PASSED_LEVEL"));
    EXPECT_EQ(store.getInt("STACK_PASSED_LEVEL"), 0);
    EXPECT_EQ(store.getInt("STACK_PASSED_LEVEL", 3), 3);
    EXPECT_FALSE(store.getBool("absent"));
    EXPECT_TRUE(store.getBool("absent", true));

    store.setBool("SUCCEED", true);
    EXPECT_TRUE(store.getBool("SUCCEED")) << "a write of the other type replaces the value";
    // The integer 0 stored before is gone; a leftover would be returned here in place of -1.
    EXPECT_EQ(store.getInt("SUCCEED", -1), -1);
}

TEST_F(StoreTest, AStoreWithoutAPathLivesInMemory) {
    eng::Store store("");
    store.setInt("CURR_PAGE", 2);
    // With no file to write, a flush still reports success and keeps the values.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.getInt("CURR_PAGE"), 2);
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(StoreTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsFresh) {
    struct Case {
        const char* name;
        // Creates the unusable file at the given path before a store is opened on it.
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"random bytes",
         [](const std::string& path) {
             // The fixed seed gives the same bytes on every run, so a failure can be repeated.
             std::mt19937 random(7);
             std::string bytes(3000, '\0');
             for (char& c : bytes) {
                 c = static_cast<char>(random());
             }
             writeBytes(path, bytes);
         }},
        {"an empty file", [](const std::string& path) { writeBytes(path, ""); }},
        {"an SQLite file of another program",
         [](const std::string& path) {
             rawSql(path, "CREATE TABLE notes (id INTEGER, body TEXT); INSERT INTO notes VALUES (1, 'hi');");
         }},
        {"a store of a newer format",
         [](const std::string& path) {
             {
                 eng::Store store(path);
                 store.setInt("CURR_LEVEL", 3);
                 ASSERT_TRUE(store.flush());
             }
             // The tables stay valid and only the version number changes, so the store has to turn
             // the file down by its version.
             rawSql(path, "PRAGMA user_version = 2;");
         }},
        {"a store with damaged pages",
         [](const std::string& path) {
             {
                 eng::Store store(path);
                 // Enough rows to make the file longer than three blocks of 4096 bytes, which the
                 // damage below needs.
                 for (int i = 0; i < 600; ++i) {
                     store.setInt("LIGHT_BESTSCORE_" + std::to_string(i), i);
                 }
                 ASSERT_TRUE(store.flush());
             }
             std::string bytes = readBytes(path);
             ASSERT_GT(bytes.size(), 3u * 4096u);
             // Overwrites bytes 4096 to 12287, the second and third blocks. The first block with
             // the SQLite header stays intact, so the file still looks like a database and the
             // damage shows only when more of it is read.
             for (size_t i = 4096; i < 3u * 4096u; ++i) {
                 bytes[i] = static_cast<char>(i * 37);
             }
             writeBytes(path, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The distance from the start of the array is the case's index, so each case has a file of
        // its own, such as store-0.sqlite for the first.
        const std::string path = file(std::string("store-") + std::to_string(&c - cases) + ".sqlite");
        c.make(path);
        // Taken before the store sees the file, to prove later that moving it aside changed no
        // byte.
        const std::string original = readBytes(path);
        lines_.clear();
        {
            eng::Store store(path);
            EXPECT_EQ(store.movedAsidePath(), path + ".broken-1");
            ASSERT_EQ(lines_.size(), 1u) << "one log line for the move";
            EXPECT_NE(lines_[0].find(path + ".broken-1"), std::string::npos) << lines_[0];
            EXPECT_TRUE(readBytes(path + ".broken-1") == original) << "the broken file is kept as it was";
            // Some of the broken files did hold these keys, CURR_LEVEL with 3 in the newer format;
            // none of that may leak into the fresh store.
            EXPECT_FALSE(store.has("CURR_LEVEL"));
            EXPECT_FALSE(store.has("LIGHT_BESTSCORE_5"));
            store.setInt("CURR_LEVEL", 9);
            EXPECT_TRUE(store.flush());
        }
        // After the flush the path holds a valid store again, so this second opening moves
        // nothing.
        eng::Store store(path);
        EXPECT_TRUE(store.movedAsidePath().empty());
        EXPECT_EQ(store.getInt("CURR_LEVEL"), 9);
    }

    // A second broken file never replaces the first copy.
    const std::string path = file("store-0.sqlite");
    // The first case left a valid store here with its broken copy beside it; breaking the file
    // again forces a choice of a second name.
    writeBytes(path,
               "not a store either, but longer than the header of an SQLite file. "
               "not a store either, but longer than the header of an SQLite file.");
    const std::string first = readBytes(path + ".broken-1");
    eng::Store store(path);
    EXPECT_EQ(store.movedAsidePath(), path + ".broken-2");
    EXPECT_TRUE(readBytes(path + ".broken-1") == first) << "the first copy is left alone";
}

TEST_F(StoreTest, ValuesOfTypesFromANewerVersionAreKeptButNotRead) {
    {
        eng::Store store(file());
        store.setInt("CURR_PAGE", 2);
        store.setBool("SOUND_ON", true);
        ASSERT_TRUE(store.flush());
    }
    // Two rows have types the store does not know, and two have a known type with a value outside
    // its range: 7 is no boolean, and 5000000000 is above the int32 maximum of 2147483647.
    rawSql(file(),
           "INSERT INTO kv VALUES ('VOLUME', 'float', 0.5);"
           "INSERT INTO kv VALUES ('NAME', 'text', 'Ada');"
           "INSERT INTO kv VALUES ('ODD_BOOL', 'bool', 7);"
           "INSERT INTO kv VALUES ('WIDE', 'int32', 5000000000);");
    lines_.clear();
    {
        eng::Store store(file());
        EXPECT_TRUE(store.movedAsidePath().empty());
        EXPECT_EQ(store.getInt("CURR_PAGE"), 2);
        EXPECT_TRUE(store.getBool("SOUND_ON"));
        for (const char* key : {"VOLUME", "NAME", "ODD_BOOL", "WIDE"}) {
            EXPECT_FALSE(store.has(key)) << key;
        }
        // All four rows together give one log line, not one each.
        EXPECT_EQ(lines_.size(), 1u);
        store.setInt("CURR_PAGE", 3);
        // This flush must update its own row and leave the unread ones alone; rewriting the table
        // from the session's values would delete them.
        ASSERT_TRUE(store.flush());
    }
    EXPECT_EQ(rawCell(file(), "SELECT value FROM kv WHERE key = 'VOLUME'"), "0.5");
    EXPECT_EQ(rawCell(file(), "SELECT value FROM kv WHERE key = 'NAME'"), "Ada");
    EXPECT_EQ(rawCell(file(), "SELECT value FROM kv WHERE key = 'CURR_PAGE'"), "3");
}

TEST_F(StoreTest, AFailedFlushKeepsTheChangesForALaterFlush) {
    // A folder path that runs through a regular file cannot be created, even by root.
    const std::string blocker = dir_ + "/blocker";
    writeBytes(blocker, "a file where a folder should be");
    const std::string path = blocker + "/data/store.sqlite";
    // Building the store works although its folder cannot exist; the trouble first shows in the
    // result of a flush.
    eng::Store store(path);
    store.setInt("RED_PASSED_LEVEL", 4);
    store.setBool("MUSIC_ON", true);
    lines_.clear();
    EXPECT_FALSE(store.flush());
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find(path), std::string::npos) << lines_[0];
    EXPECT_EQ(store.getInt("RED_PASSED_LEVEL"), 4);
    EXPECT_FALSE(store.flush()) << "still failing, and still not crashing";

    fs::remove(blocker);
    // Nothing was set since the failures, so what gets written here are the changes the store
    // kept.
    EXPECT_TRUE(store.flush());
    eng::Store reopened(path);
    EXPECT_EQ(reopened.getInt("RED_PASSED_LEVEL"), 4);
    EXPECT_TRUE(reopened.getBool("MUSIC_ON"));
}

TEST_F(StoreTest, AFlushIntoAReadOnlyFolderFailsAndKeepsTheChanges) {
    {
        eng::Store store(file());
        store.setInt("CURR_PAGE", 1);
        ASSERT_TRUE(store.flush());
    }
    // Read and search rights remain, so the existing file can still be opened, but no new file can
    // be created beside it.
    ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
    const std::string probe = file("probe");
    // Root ignores permission bits, so only a real attempt to create a file tells whether the
    // folder is closed to this user.
    if (FILE* written = std::fopen(probe.c_str(), "w")) {
        std::fclose(written);
        // The rights are put back before the skip, which leaves the test at once.
        chmod(dir_.c_str(), 0755);
        GTEST_SKIP() << "this user can write into a read-only folder (root); "
                        "AFailedFlushKeepsTheChangesForALaterFlush covers the failure instead";
    }
    eng::Store store(file());
    store.setInt("CURR_PAGE", 3);
    lines_.clear();
    EXPECT_FALSE(store.flush()) << "the journal cannot be created beside the file";
    EXPECT_EQ(lines_.size(), 1u);
    EXPECT_EQ(store.getInt("CURR_PAGE"), 3);
    ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
    // The same store object tries again, with the value 3 still pending from the refused flush.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(eng::Store(file()).getInt("CURR_PAGE"), 3);
}

TEST_F(StoreTest, AFlushOntoAFullDiskFailsAndKeepsTheChanges) {
    {
        eng::Store store(file());
        store.setInt("CURR_PAGE", 1);
        ASSERT_TRUE(store.flush());
    }
    // A file size limit in a child process stands in for a full disk.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default, growing a file past the limit ends the process with this signal; when it is
        // ignored, the write fails with an error that the flush can report.
        signal(SIGXFSZ, SIG_IGN);
        eng::Store store(file());
        // 2000 keys of more than 100 bytes need over 200000 bytes, far more than the one-value
        // file already takes, so the flush has to grow it.
        for (int i = 0; i < 2000; ++i) {
            store.setInt(std::string(100, 'k') + std::to_string(i), i);
        }
        struct stat info;
        stat(file().c_str(), &info);
        // The soft limit is the file's present size, so pages can be rewritten but not added. The
        // hard limit stays unlimited, which lets the child raise the soft one again below.
        rlimit limit{static_cast<rlim_t>(info.st_size), RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        if (store.flush()) {
            // _exit ends the child without running the test program's exit handlers a second time;
            // the code tells the parent which step went wrong.
            _exit(10);
        }
        if (store.getInt(std::string(100, 'k') + "1999") != 1999) {
            _exit(11);
        }
        limit.rlim_cur = RLIM_INFINITY;
        setrlimit(RLIMIT_FSIZE, &limit);
        // With the limit lifted and nothing set again, success means that the refused changes were
        // still held.
        _exit(store.flush() ? 0 : 12);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: the flush succeeded, 11: a change was lost, "
                                         "12: the later flush failed";
    eng::Store store(file());
    // The failed flush must also leave the file itself usable, with its old value beside the new
    // ones.
    EXPECT_TRUE(store.movedAsidePath().empty());
    EXPECT_EQ(store.getInt(std::string(100, 'k') + "1999"), 1999);
    EXPECT_EQ(store.getInt("CURR_PAGE"), 1);
}

TEST_F(StoreTest, AKillDuringFlushLeavesAllOldOrAllNewValues) {
    constexpr int kKeys = 3000;
    constexpr int kRounds = 40;
    auto key = [](int i) { return "LIGHT_BESTSCORE_" + std::to_string(i); };
    // Generation g stores g * 100000 + i under key i; generation 0 is no file at all.
    auto writeGeneration = [&](eng::Store& store, int generation) {
        // The number is stored in the same flush as its keys, so after a kill it tells which
        // generation all the others must belong to.
        store.setInt("generation", generation);
        for (int i = 0; i < kKeys; ++i) {
            // Index i stays below 100000, so no value fits two generations: key 5 holds 100005 in
            // the first and 200005 in the second. Even generation 40 ends at 4002999, well inside
            // int32.
            store.setInt(key(i), generation * 100000 + i);
        }
    };
    // How long the first and a later flush take, on another file, sets the kill times.
    std::chrono::steady_clock::duration flushTime{};
    {
        eng::Store store(file("timing.sqlite"));
        // The first flush creates the file and the second updates it; the slower of the two is
        // kept.
        for (int generation = 1; generation <= 2; ++generation) {
            writeGeneration(store, generation);
            const auto start = std::chrono::steady_clock::now();
            ASSERT_TRUE(store.flush());
            flushTime = std::max(flushTime, std::chrono::steady_clock::now() - start);
        }
    }
    int generation = 0;
    int killedMidway = 0;
    for (int round = 0; round < kRounds; ++round) {
        // The child reports through this pipe that its values are set and the flush comes next, so
        // the kill delay does not include the time spent filling the store.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            eng::Store store(file());
            writeGeneration(store, generation + 1);
            const char byte = 'r';
            if (write(ready[1], &byte, 1) != 1) {
                _exit(3);
            }
            _exit(store.flush() ? 0 : 4);
        }
        // With the parent's copy of the write end closed, the read below returns 0 if the child
        // dies early, where it would otherwise wait forever.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        // Early rounds kill at once; the last ones after the flush has had time to finish.
        std::this_thread::sleep_for(flushTime * round / (kRounds - 8));
        // The wait before this grows with the round: none in round 0, the full measured flush time
        // in round 32, and 39/32 or about 1.22 times it in round 39. A child that has already
        // finished is not yet reaped, so its process id is still its own.
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A journal left behind by a killed child means that the kill struck while a transaction
        // was open.
        if (WIFSIGNALED(status) && (fs::exists(file() + "-journal") || fs::exists(file() + ".new-journal"))) {
            ++killedMidway;
        }

        // Opening the file again has to undo a half-written transaction before any value is read.
        eng::Store store(file());
        ASSERT_TRUE(store.movedAsidePath().empty()) << "round " << round;
        const int found = store.getInt("generation");
        // Both results are right: the kill may come before the commit or after it.
        ASSERT_TRUE(found == generation || found == generation + 1)
            << "round " << round << ": generation " << found << " after " << generation;
        int mismatches = 0;
        for (int i = 0; i < kKeys; ++i) {
            // Generation 0 means that no file was ever completed, so every key must give the
            // default -1.
            const int expected = found == 0 ? -1 : found * 100000 + i;
            mismatches += store.getInt(key(i), -1) != expected ? 1 : 0;
        }
        // Mismatches are counted first, so a mixed file gives one message and not thousands.
        ASSERT_EQ(mismatches, 0) << "round " << round << ": keys not of generation " << found;
        // A completed flush moves the base on, so the next child writes the generation after the
        // one found on disk.
        generation = found;
    }
    // How many kills land inside a transaction depends on the machine's timing, so the number is
    // recorded and not checked.
    RecordProperty("killed_during_a_transaction", killedMidway);
    RecordProperty("generations_completed", generation);
}

TEST_F(StoreTest, AStoreBusyAtStartIsMergedByALaterFlushWithoutLoweringProgress) {
    {
        eng::Store store(file());
        store.setInt("RED_PASSED_LEVEL", 10);
        store.setInt("RED_BESTSCORE_1", 999);
        store.setInt("RED_BESTSCORE_2", 950);
        store.setBool("MUSIC_ON", false);
        store.setInt("CURR_PAGE", 3);
        ASSERT_TRUE(store.flush());
    }
    // Another program holds the file locked while this session starts and plays.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading as well as writing, so the new
    // store cannot learn what the file holds.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    eng::Store store(file());
    // Names the keys whose values only go up, and so merge by maximum. rfind with position 0
    // matches only at the start, so it tests for a prefix.
    store.setGrowingKeys([](const std::string& key) {
        return key == "RED_PASSED_LEVEL" || key.rfind("RED_BESTSCORE_", 0) == 0;
    });
    EXPECT_FALSE(store.hasRead());
    EXPECT_EQ(store.getInt("RED_PASSED_LEVEL"), 0) << "nothing could be read";
    // One score is set below the file's and one above it, so that the merge has to choose in both
    // directions.
    store.setInt("RED_PASSED_LEVEL", 2);
    store.setInt("RED_BESTSCORE_1", 996);
    store.setInt("RED_BESTSCORE_2", 960);
    store.setBool("MUSIC_ON", true);
    EXPECT_FALSE(store.flush()) << "still locked";

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The first flush that gets through reads the file and merges before it writes: 10 against 2
    // gives 10, 999 against 996 gives 999, and 950 against 960 gives 960.
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(store.hasRead());
    struct Case {
        const char* key;
        int value;
    };
    // Growing progress: the larger wins; a switch: as the player last set it; a key the
    // session never wrote: the file's.
    const Case cases[] = {
        {"RED_PASSED_LEVEL", 10}, {"RED_BESTSCORE_1", 999}, {"RED_BESTSCORE_2", 960}, {"CURR_PAGE", 3}};
    eng::Store reopened(file());
    for (const Case& c : cases) {
        // The running session takes over the merged values too, so it does not go on showing the
        // lower ones.
        EXPECT_EQ(store.getInt(c.key), c.value) << c.key << " in the session";
        EXPECT_EQ(reopened.getInt(c.key), c.value) << c.key << " on disk";
    }
    // The file had false; a switch is no growing key, so the session's own choice wins.
    EXPECT_TRUE(store.getBool("MUSIC_ON"));
    EXPECT_TRUE(reopened.getBool("MUSIC_ON"));
}

TEST_F(StoreTest, AStoreMadeByAnotherCopyOfTheGameMeanwhileIsMergedNotMovedAside) {
    // Both start before any file exists; the other one saves first.
    eng::Store mine(file());
    mine.setGrowingKeys([](const std::string& key) { return key == "RED_PASSED_LEVEL"; });
    {
        eng::Store other(file());
        other.setInt("RED_PASSED_LEVEL", 10);
        other.setInt("CURR_PAGE", 2);
        ASSERT_TRUE(other.flush());
    }
    mine.setInt("RED_PASSED_LEVEL", 3);
    mine.setBool("MUSIC_ON", true);
    lines_.clear();
    EXPECT_TRUE(mine.flush());
    // Other log lines are allowed here; only one that reports a move is not.
    for (const std::string& line : lines_) EXPECT_EQ(line.find("moved it"), std::string::npos) << line;
    EXPECT_FALSE(fs::exists(file() + ".broken-1"));
    eng::Store reopened(file());
    EXPECT_EQ(reopened.getInt("RED_PASSED_LEVEL"), 10);
    // This session never set the page, so the value of the other store has to survive.
    EXPECT_EQ(reopened.getInt("CURR_PAGE"), 2);
    EXPECT_TRUE(reopened.getBool("MUSIC_ON"));
}

TEST_F(StoreTest, AStoreThatWillNotTakeWritesIsMovedAsideOnceAndTheSessionIsSaved) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        bool keepsOldValues;  // the file's own values are still read and saved again
    };
    // Makes a valid store with one saved value, which the cases then turn into one that can be
    // read but not written.
    auto storeWithPage = [](const std::string& path) {
        eng::Store store(path);
        store.setInt("CURR_PAGE", 3);
        ASSERT_TRUE(store.flush());
    };
    const Case cases[] = {
        {"a link to a missing file",
         [this](const std::string& path) {
             // The folder the link points to does not exist either, so SQLite cannot create the
             // target through the link.
             ASSERT_EQ(symlink((dir_ + "/gone/store").c_str(), path.c_str()), 0);
         },
         false},
        {"a link to itself",
         [](const std::string& path) { ASSERT_EQ(symlink(path.c_str(), path.c_str()), 0); }, false},
        {"a view in place of the table",
         [&](const std::string& path) {
             storeWithPage(path);
             // A view answers the same queries as the table, so loading works, but SQLite refuses
             // inserts into a view that has no trigger for them.
             rawSql(path, "ALTER TABLE kv RENAME TO kv_rows; CREATE VIEW kv AS SELECT * FROM kv_rows;");
         },
         true},
        {"a trigger that refuses every write",
         [&](const std::string& path) {
             storeWithPage(path);
             // The trigger aborts each insert, so the file loads normally and fails only when
             // something is saved.
             rawSql(path, "CREATE TRIGGER refuse BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'no'); END;");
         },
         true},
        {"damage with every numbered copy name taken",
         [](const std::string& path) {
             writeBytes(path, std::string(5000, 'x'));
             // Uses up .broken-1 to .broken-10000, so the store has to find some other name for
             // the copy.
             for (int n = 1; n <= 10000; ++n) {
                 writeBytes(path + ".broken-" + std::to_string(n), "");
             }
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = dir_ + "/" + std::to_string(&c - cases);
        ASSERT_TRUE(fs::create_directory(folder));
        const std::string path = folder + "/store.sqlite";
        c.make(path);
        lines_.clear();
        {
            eng::Store store(path);
            store.setInt("RED_PASSED_LEVEL", 4);
            // The flush succeeds in spite of the obstacle, because the store moves the file away
            // and saves the session into a new one.
            EXPECT_TRUE(store.flush());
            store.setBool("MUSIC_ON", true);
            // The second flush finds the new file in place and must not move that one as well.
            EXPECT_TRUE(store.flush());
        }
        int moves = 0;
        for (const std::string& line : lines_) {
            // Only the start of the name is compared, because the last case cannot use any of its
            // numbered names.
            moves += line.find("moved it to " + path + ".broken-") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(moves, 1);
        EXPECT_EQ(lines_.size(), 1u) << (lines_.empty() ? "" : lines_.back());
        eng::Store reopened(path);
        EXPECT_TRUE(reopened.movedAsidePath().empty());
        EXPECT_EQ(reopened.getInt("RED_PASSED_LEVEL"), 4);
        EXPECT_TRUE(reopened.getBool("MUSIC_ON"));
        // The readable cases carry their page 3 over into the new file; the others had nothing to
        // read and give the default 0.
        EXPECT_EQ(reopened.getInt("CURR_PAGE"), c.keepsOldValues ? 3 : 0);
    }
}

TEST_F(StoreTest, TheLeftoversOfACutShortFirstSaveAreRemovedAtTheNextStart) {
    // What a kill in the middle of the first flush leaves: a new file and its journal.
    writeBytes(file() + ".new", std::string(4096, 'n'));
    writeBytes(file() + ".new-journal", std::string(512, 'j'));
    lines_.clear();
    // Building the store is enough to clear both files away, with one log line for each.
    eng::Store store(file());
    EXPECT_FALSE(fs::exists(file() + ".new"));
    EXPECT_FALSE(fs::exists(file() + ".new-journal"));
    EXPECT_EQ(lines_.size(), 2u);
    // The leftovers are not the store itself, so nothing counts as a broken file.
    EXPECT_TRUE(store.movedAsidePath().empty());
    store.setInt("CURR_PAGE", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(eng::Store(file()).getInt("CURR_PAGE"), 2);
}

TEST_F(StoreTest, KeysThatLookLikeSqlRoundTrip) {
    // The keys hold quotes, statement ends, parameter marks and format signs, which would break
    // SQL built by joining strings. The one with a NUL needs its length of 10 spelled out (3 + 1 +
    // 6), since a plain literal would end at the NUL; the empty key and the one of 5000 characters
    // are the extremes of length.
    const std::string keys[] = {
        "a'); DROP TABLE x;--",
        "Robert'); DROP TABLE kv;--",
        "\"double\" and 'single' quotes",
        "?1 ?2 :name @p $q",
        "%s%n%d",
        "key with spaces\tand\nnewlines",
        "\xe5\xbe\x97\xe5\x88\x86",
        "",
        std::string("nul\0inside", 10),
        std::string(5000, 'L'),
    };
    {
        eng::Store store(file());
        int n = 0;
        for (const std::string& k : keys) {
            // Each key gets its own number, starting at 1, so two keys mixed up on reading would
            // show.
            store.setInt(k, ++n);
        }
        ASSERT_TRUE(store.flush());
    }
    eng::Store store(file());
    EXPECT_TRUE(store.movedAsidePath().empty());
    int n = 0;
    for (const std::string& k : keys) {
        EXPECT_EQ(store.getInt(k), ++n) << "key: " << k.substr(0, 40);
    }
    EXPECT_EQ(store.getInt("nul"), 0) << "a key is not cut at a NUL byte";
    // As many rows as keys: none was merged with another, dropped or split.
    EXPECT_EQ(rawCell(file(), "SELECT count(*) FROM kv"), std::to_string(std::size(keys)));
}

TEST_F(StoreTest, TheFlushListenerHearsEveryFlushThatWroteAndNoOther) {
    // A browser copies its data folder out after each of these, so a missed one loses progress.
    const std::string blocker = dir_ + "/blocker";
    writeBytes(blocker, "a file where a folder should be");
    int heard = 0;
    // Stays -1 until the listener has read the file, which tells a missing call apart from a
    // stored 0.
    int onDisk = -1;
    eng::Store store(blocker + "/data/store.sqlite");
    store.setFlushListener([&] { ++heard; });
    store.setInt("RED_PASSED_LEVEL", 2);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(heard, 0) << "a refused flush wrote nothing";
    fs::remove(blocker);
    // Setting a listener again replaces the first one; otherwise the next flush would raise the
    // count by two.
    store.setFlushListener([&] {
        ++heard;
        // Opens a second store on the same file inside the callback, which finds the new value
        // only if the flush has already committed it and released its lock.
        onDisk = eng::Store(store.path()).getInt("RED_PASSED_LEVEL");
    });
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(onDisk, 2) << "the listener runs once the values are in the file";
    // A flush with nothing pending still returns true, so its result alone does not tell whether
    // the file was written.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(heard, 1) << "nothing pending, nothing written";
    store.setInt("RED_PASSED_LEVEL", 3);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(onDisk, 3);

    eng::Store memory("");
    int memoryHeard = 0;
    memory.setFlushListener([&] { ++memoryHeard; });
    memory.setBool("MUSIC_ON", true);
    EXPECT_TRUE(memory.flush());
    EXPECT_EQ(memoryHeard, 0) << "a store in memory has no file to copy";
}

TEST(DefaultDataDir, ComesFromTheOverrideThenXdgThenHome) {
    // A filled override is taken as it stands, without the application name. Otherwise an absolute
    // XDG path gets the name appended; an empty, missing or relative one is passed over for
    // .local/share under the home folder.
    struct Case {
        const char* override;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/pt", "/xdg", "/home/a", "/srv/pt"},
        {"", "/xdg", "/home/a", "/xdg/physics-trio"},
        {"", "relative/xdg", "/home/a", "/home/a/.local/share/physics-trio"},
        {"", "", "/home/a", "/home/a/.local/share/physics-trio"},
        {"", nullptr, "/home/b", "/home/b/.local/share/physics-trio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(eng::defaultDataDir(c.override, "physics-trio"), c.expected);
    }
}

}  // namespace
