// window_memory.cpp: window.txt, a few "key value" lines, read forgivingly and written atomically.
#include "platform/window_memory.h"

#include "engine/file_read.h"
#include "engine/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// Three short lines are written; room for comments a player adds.
constexpr size_t kMaxFileBytes = 4096;

// The same bounds as --window.
constexpr int kMinSide = 1;
// A side of 8192 is still accepted and 8193 is not. One bound serves both width and height.
constexpr int kMaxSide = 8192;

// Writes `out` only on success, so a rejected word leaves the caller's value alone.
bool readSide(const std::string& word, int& out) {
    // Digits only, so "-5", "+5" and "8e2" all fail here. The cap of five characters keeps
    // std::stoi from throwing: the largest word that passes, "99999", still fits an int and is
    // then refused by the range check.
    if (word.empty() || word.size() > 5 || word.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int value = std::stoi(word);
    if (value < kMinSide || value > kMaxSide) return false;
    out = value;
    return true;
}

// Makes `dir` and its parents; true when it exists afterwards.
bool makeDirs(const std::string& dir) {
    // Creates each prefix in turn, since mkdir makes one level only: "/a/b" gives "/a" at i = 2
    // and "/a/b" at i = 4. Starting at 1 skips the leading slash.
    for (size_t i = 1; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') mkdir(dir.substr(0, i).c_str(), 0755);
    }
    // The mkdir results are ignored because a folder that already exists makes mkdir fail too.
    // This last check alone decides, and it also refuses a plain file under that name.
    struct stat info;
    return stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool parseWindowState(const std::string& text, WindowState& out) {
    std::istringstream lines(text);
    std::string line;
    bool good = true;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key;
        std::string value;
        std::string extra;
        // Blank lines and comments are skipped without counting as bad.
        if (!(words >> key) || key[0] == '#') continue;
        words >> value;
        // A third word spoils a known line: "width 800 600" is ignored and makes the result false.
        // A missing value leaves `value` empty, which the checks below refuse.
        const bool single = !(words >> extra);
        if (key == "width" || key == "height") {
            int side = 0;
            if (single && readSide(value, side))
                (key == "width" ? out.width : out.height) = side;
            else
                good = false;
        } else if (key == "fullscreen") {
            if (single && (value == "0" || value == "1"))
                out.fullscreen = value == "1";
            else
                good = false;
        }
    }
    return good;
}

// The keys must match those parseWindowState knows, or a saved state would not load again.
std::string formatWindowState(const WindowState& state) {
    std::ostringstream text;
    text << "# physics-trio window, written on exit\n"
         << "width " << state.width << "\nheight " << state.height << "\nfullscreen "
         << (state.fullscreen ? 1 : 0) << "\n";
    return text.str();
}

std::string windowStatePath(const std::string& dataDir) {
    return dataDir.empty() ? std::string() : dataDir + "/window.txt";
}

WindowState loadWindowState(const std::string& path) {
    WindowState state;
    if (path.empty()) return state;
    struct stat info;
    // A missing file, as on a first run, returns the defaults without a log line. lstat looks at a
    // link itself, so a dangling link gets past this test.
    if (::lstat(path.c_str(), &info) != 0) return state;
    std::string text;
    std::string why;
    if (!eng::readRegularFile(path, kMaxFileBytes, text, why)) {
        eng::log("window: %s is not read (%s); using the default window", path.c_str(), why.c_str());
        return state;
    }
    // The result is not needed: a bad line leaves its field at the default. "width 0" with "height
    // 700" gives 960 by 700.
    parseWindowState(text, state);
    return state;
}

bool saveWindowState(const std::string& path, const WindowState& state) {
    if (path.empty()) return false;
    const size_t slash = path.rfind('/');
    // Folders are made only when the path names one: "window.txt" has no slash, and in
    // "/window.txt" the slash is at 0.
    if (slash != std::string::npos && slash > 0 && !makeDirs(path.substr(0, slash))) return false;
    // Beside the target, so the rename stays within one folder.
    const std::string temporary = path + ".tmp";
    // Made anew and never through a link: whatever was left or planted under the name goes
    // (unlink removes a link, not what it points at), and a second try that finds it back fails.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temporary.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(temporary.c_str()) == 0)
        fd = ::open(temporary.c_str(), flags, 0644);
    if (fd < 0) return false;
    const std::string text = formatWindowState(state);
    size_t written = 0;
    // write may take only part of the text, so the loop goes on from `written`. An interrupted
    // call is repeated; another error or a zero count ends the loop with the text incomplete.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    // The data is flushed before the rename, so the new name does not come to stand for contents
    // that never reached the disk.
    const bool complete = written == text.size() && ::fsync(fd) == 0;
    // close comes first in the condition so that the descriptor is released even after a failed
    // write. The rename runs only when all before it succeeded.
    if (::close(fd) != 0 || !complete || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

WindowState chooseWindow(const Options& options, const WindowState& remembered) {
    WindowState chosen = remembered;
    if (options.windowGiven) {
        chosen.width = options.windowWidth;
        chosen.height = options.windowHeight;
        chosen.fullscreen = false;
    }
    // Tested after --window, so with both options the given size is kept and full screen wins.
    if (options.fullscreen) chosen.fullscreen = true;
    return chosen;
}

}  // namespace platform
