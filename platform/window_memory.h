// window_memory.h: the window's size and full-screen state, kept in the data folder between runs
// (window.txt beside progress.db), and how the command line overrides them.
// Depends on the engine's file reading and log.
#pragma once

#include <string>

#include "platform/options.h"

namespace platform {

/// What is remembered. Sizes are window coordinates (points on a high-DPI screen).
struct WindowState {
    int width = 960;
    int height = 640;
    bool fullscreen = false;
};

/// Reads "width N", "height N" and "fullscreen 0|1" lines into `out` (starting from what it
/// holds); unknown lines are skipped. False when a known line has a bad value (that line is
/// then ignored, the rest still read).
bool parseWindowState(const std::string& text, WindowState& out);
std::string formatWindowState(const WindowState& state);

/// The file in data folder `dataDir`, or "" when there is no data folder.
std::string windowStatePath(const std::string& dataDir);
/// The remembered state, or the defaults when the file is missing or unreadable (a file that
/// is there but is no regular file of at most 4 KB is named in one log line).
WindowState loadWindowState(const std::string& path);
/// Writes the state through a temporary file and a rename, so a crash leaves the old file.
bool saveWindowState(const std::string& path, const WindowState& state);

/// The window to open: --window replaces the remembered size and, without --fullscreen, means
/// a window; --fullscreen always means full screen; otherwise what was remembered.
WindowState chooseWindow(const Options& options, const WindowState& remembered);

}  // namespace platform
