// file_read_test.cpp: files the game reads are regular files of a bounded size, opened without
// ever waiting: FIFOs, devices, folders and oversized files are refused with the reason.
#include "engine/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/backend/test_files.h"

// Checks which paths are read in full and which are refused with a reason, and how byte counts are
// worded in such messages. Real files, a link and a FIFO are made in a temporary folder, then
// every path goes through the same call with a cap of 4096 bytes.
TEST(FileRead, OnlyRegularFilesWithinTheCapAreRead) {
    testing_files::TempDir dir;
    const std::string small = dir.file("small.txt");
    std::ofstream(small) << "0.5 key back\n";
    const std::string large = dir.file("large.txt");
    std::ofstream{large};
    // Extends the empty file to 4097 bytes, one over the cap, without writing any data.
    ASSERT_EQ(truncate(large.c_str(), 4097), 0);
    const std::string fifo = dir.file("fifo");
    // Nobody ever writes to this FIFO, so an ordinary blocking open for reading would hang the
    // test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string link = dir.file("link");
    // Links are followed: what counts is the kind of file at the far end.
    ASSERT_EQ(symlink(small.c_str(), link.c_str()), 0);
    struct Case {
        std::string path;
        bool read;
        const char* reason;
    };
    const Case cases[] = {
        {small, true, ""},
        {link, true, ""},
        {large, false, "too large (more than 4 KB)"},
        {fifo, false, "not a regular file (a FIFO)"},
        {"/dev/zero", false, "not a regular file (a character device)"},
        {dir.path(), false, "not a regular file (a folder)"},
        {dir.file("absent"), false, "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string text;
        std::string error;
        EXPECT_EQ(eng::readRegularFile(c.path, 4096, text, error), c.read);
        if (c.read) {
            EXPECT_EQ(text, "0.5 key back\n");
        } else {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            // A refused read must leave no partial text behind.
            EXPECT_TRUE(text.empty());
        }
    }
}

TEST(FileRead, SizesInMessagesReadNaturally) {
    // 16u << 20 is 16 MB and 1u << 19 is half a megabyte, hence 16.5 MB; whole values are shown
    // without a decimal.
    const std::pair<unsigned long long, const char*> cases[] = {
        {512, "512 bytes"}, {4096, "4 KB"}, {16u << 20, "16 MB"}, {(16u << 20) + (1u << 19), "16.5 MB"}};
    for (auto [bytes, text] : cases) EXPECT_EQ(eng::describeBytes(bytes), text);
}
