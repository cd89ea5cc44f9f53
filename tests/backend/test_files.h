// test_files.h: a temporary folder that removes itself, for tests that write files.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testing_files {

// Makes a uniquely named folder under /tmp when built and deletes it with its contents when
// destroyed; copying is disabled because two owners would both delete the same folder.
class TempDir {
public:
    TempDir() {
        std::string pattern = "/tmp/pt-test-XXXXXX";
        char* made = mkdtemp(&pattern[0]);
        path_ = made != nullptr ? made : "";
    }
    ~TempDir() { removeTree(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    static void removeTree(const std::string& path) {
        // The path is empty when mkdtemp failed, and then there is nothing to remove.
        if (path.empty()) return;
        if (DIR* dir = opendir(path.c_str())) {
            while (dirent* entry = readdir(dir)) {
                std::string name = entry->d_name;
                if (name == "." || name == "..") continue;
                std::string child = path + "/" + name;
                struct stat info;
                // lstat does not follow links, so a link to a folder is unlinked and its target
                // left alone.
                if (lstat(child.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
                    removeTree(child);
                else
                    unlink(child.c_str());
            }
            closedir(dir);
        }
        // rmdir needs an empty folder, so the children go first.
        rmdir(path.c_str());
    }

    std::string path_;
};

}  // namespace testing_files
