// data_paths.h: where the game's read-only data lives: the assets and the stored level solutions,
// found beside the binary in the build tree, under the install prefix, or at the build's own paths.
// Depends on the standard library and POSIX only.
#pragma once

#include <string>
#include <vector>

namespace platform {

/// Folders to try, in order, for a data folder named `leaf` ("assets" or "solutions"):
/// `exeDir`/`leaf` (the build tree), `exeDir`/`installRelative`/`leaf` (an installed or unpacked
/// package, wherever its root is), then `fallback` (the build's absolute path) when not empty.
std::vector<std::string> dataCandidates(const std::string& exeDir, const std::string& installRelative,
                                        const std::string& leaf, const std::string& fallback);

/// The first folder of `candidates` that exists, or the last candidate when none does.
std::string firstExistingDir(const std::vector<std::string>& candidates);

/// The folder that holds the running executable, or "" when it cannot be read.
std::string executableDir();

/// The asset folder for this binary.
std::string findAssetDir();
/// The stored-solutions folder for this binary (`override` when not empty).
std::string findSolutionsDir(const std::string& override);

/// `dir`/`game`/level_NN.txt with NN two digits; `game` is 0 Balance, 1 Red, 2 Light.
std::string solutionPath(const std::string& dir, int game, int level);

bool isDirectory(const std::string& path);

}  // namespace platform
