// picture_check.cpp: the regular-file and PNG header checks.
#include "engine/picture_check.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "engine/file_read.h"

namespace eng {

namespace {

// Refuses oversized PNG pictures from their first 24 bytes, without decoding them.
// checkPictureFile() opens and reads the header, assembles both sides from big-endian bytes and
// leaves the verdict to checkPictureSize().
uint32_t bigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

// Each side is judged alone and may equal the limit; why is written only on refusal.
bool checkPictureSize(long long width, long long height, std::string& why) {
    if (width <= kMaxPictureSide && height <= kMaxPictureSide) return true;
    why = std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
          std::to_string(kMaxPictureSide) + " on a side";
    return false;
}

bool checkPictureFile(const std::string& path, std::string& why) {
    const int fd = openRegularFile(path, why);
    if (fd < 0) return false;
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    unsigned char header[24] = {0};
    ssize_t got = 0;
    // One read may return fewer bytes than asked; end of file or an error stops the loop.
    while (got < static_cast<ssize_t>(sizeof header)) {
        const ssize_t n = ::read(fd, header + got, sizeof header - static_cast<size_t>(got));
        if (n <= 0) break;
        got += n;
    }
    ::close(fd);
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got < static_cast<ssize_t>(sizeof header) || std::memcmp(header, kPng, 8) != 0 ||
        std::memcmp(header + 12, "IHDR", 4) != 0) {
        // True does not mean a valid PNG: short files and other formats pass unmeasured.
        return true;
    }
    return checkPictureSize(bigEndian(header + 16), bigEndian(header + 20), why);
}

}  // namespace eng
