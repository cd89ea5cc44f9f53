// log.h: printf-style diagnostic lines to standard error, with a sink tests can read.
#pragma once

#include <functional>
#include <string>

namespace eng {

/// Writes one line (a trailing newline is added when missing) to stderr unless quiet,
/// and to the sink when one is set.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Silences standard error (the sink still receives lines).
void setLogQuiet(bool quiet);
bool logQuiet();

/// Receives every line without its trailing newline; an empty function removes the sink.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

}  // namespace eng
