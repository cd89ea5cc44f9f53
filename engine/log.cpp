// log.cpp: diagnostic lines to standard error and to an optional sink for tests.
// Depends on the C library only; the quiet flag and the sink are the log's only global state.
#include "engine/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace eng {

namespace {

std::atomic<bool> gQuiet{false};
std::atomic<bool> gHasSink{false};
std::mutex gSinkMutex;
LogSink gSink;

std::string formatLine(const char* format, va_list args) {
    va_list probe;
    va_copy(probe, args);
    char small[512];
    const int needed = std::vsnprintf(small, sizeof small, format, probe);
    va_end(probe);
    if (needed < 0) {
        return std::string("(log: bad format) ") + format;
    }
    std::string line;
    if (static_cast<size_t>(needed) < sizeof small) {
        line.assign(small, static_cast<size_t>(needed));
    } else {
        std::vector<char> big(static_cast<size_t>(needed) + 1);
        std::vsnprintf(big.data(), big.size(), format, args);
        line.assign(big.data(), static_cast<size_t>(needed));
    }
    // Callers often end their text with "\n" themselves; a line never carries its own newline.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    return line;
}

}  // namespace

void log(const char* format, ...) {
    // Some rules log every frame; with nobody reading, the line is not even formatted.
    if (gQuiet.load(std::memory_order_relaxed) && !gHasSink.load(std::memory_order_acquire)) return;
    va_list args;
    va_start(args, format);
    const std::string line = formatLine(format, args);
    va_end(args);

    if (!gQuiet.load()) {
        // One write per line, so lines from two threads never interleave mid-line.
        const std::string out = line + '\n';
        std::fwrite(out.data(), 1, out.size(), stderr);
        std::fflush(stderr);
    }

    // Called on a copy and outside the lock, so a sink may log or replace itself.
    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(gSinkMutex);
        sink = gSink;
    }
    if (sink) {
        sink(line);
    }
}

void setLogQuiet(bool quiet) { gQuiet.store(quiet); }

bool logQuiet() { return gQuiet.load(); }

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(gSinkMutex);
    gHasSink.store(static_cast<bool>(sink), std::memory_order_release);
    gSink = std::move(sink);
}

}  // namespace eng
