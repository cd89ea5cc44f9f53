// file_read.h: opening and reading the files the game is given or finds, so that none of them
// can hang or exhaust it: never blocking on open (a FIFO, a device), regular files only, and
// whole-file reads within a size the caller names. Depends on POSIX only.
#pragma once

#include <cstddef>
#include <string>

namespace eng {

/// Opens `path` read-only, without waiting on it, when it is a regular file (a link to one is
/// followed). The descriptor, which the caller closes, or -1 with `error` saying why
/// ("not a regular file (a FIFO)", "No such file or directory").
int openRegularFile(const std::string& path, std::string& error);

/// Reads the whole regular file at `path` into `out` when it holds at most `maxBytes` bytes;
/// false with `error` (without the path) otherwise.
bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error);

/// "16 MB", "4 KB", "512 bytes": a size for messages.
std::string describeBytes(unsigned long long bytes);

}  // namespace eng
