// desktop_shell.h: the desktop program around the game: window or headless surface, audio,
// store, native host and the frame loop.
// Depends on the SDL and headless backends (through their headers only) and the native host.
#pragma once

#include <string>

#include "platform/data_paths.h"
#include "platform/options.h"

namespace platform {

/// Exit codes of physics-trio.
enum ExitCode {
    kExitOk = 0,
    kExitFailure = 1,    ///< the screenshot could not be written
    kExitUsage = 2,      ///< unknown option or bad value (usage is printed)
    kExitNoDisplay = 3,  ///< no window could be opened; --headless runs without one
};

/// Runs the game as `options` say and returns the process exit code. Prints its own errors.
/// Window: real time, SDL audio, until the window closes, the game ends or --frames N have run.
/// Headless: a software surface of the --window size in pixels, recorded (silent) audio and a
/// fixed dt of 1/60 s for --frames N. Both write --screenshot FILE from the last frame.
int runDesktopShell(const Options& options);

}  // namespace platform
