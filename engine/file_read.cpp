// file_read.cpp: regular files only, opened without blocking, read within a cap.
#include "engine/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

}  // namespace

int openRegularFile(const std::string& path, std::string& error) {
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        error = std::string("not a regular file (") + kindOf(info.st_mode) + ")";
        ::close(fd);
        return -1;
    }
    // Reads of a regular file never block; clearing the flag keeps stdio and SDL on familiar ground.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error) {
    out.clear();
    const int fd = openRegularFile(path, error);
    if (fd < 0) return false;
    struct stat info;
    if (::fstat(fd, &info) == 0 && static_cast<unsigned long long>(info.st_size) > maxBytes) {
        error = "too large (more than " + describeBytes(maxBytes) + ")";
        ::close(fd);
        return false;
    }
    out.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        // A file that grows while it is read is held to the same cap.
        if (out.size() + static_cast<std::size_t>(got) > maxBytes) {
            error = "too large (more than " + describeBytes(maxBytes) + ")";
            ::close(fd);
            out.clear();
            return false;
        }
        out.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

std::string describeBytes(unsigned long long bytes) {
    const char* unit = bytes >= (1ull << 20) ? "MB" : bytes >= 1024 ? "KB" : "bytes";
    const double scale = bytes >= (1ull << 20) ? 1048576.0 : bytes >= 1024 ? 1024.0 : 1.0;
    char text[48];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / scale);
    std::string number = text;
    if (number.size() > 2 && number.compare(number.size() - 2, 2, ".0") == 0)
        number.resize(number.size() - 2);
    return number + " " + unit;
}

}  // namespace eng
