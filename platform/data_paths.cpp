// data_paths.cpp: the asset and solution folders, relative to the running binary first so an
// unpacked package and the build tree both work without configuration.
#include "platform/data_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "shell/game_registry.h"

// The build's own folders, the last resort when nothing is found beside the binary.
#ifndef PT_ASSET_DIR
#define PT_ASSET_DIR ""
#endif
#ifndef PT_SOLUTION_DIR
#define PT_SOLUTION_DIR ""
#endif
// The data folder as seen from the binary's folder once installed ("../share/physics-trio").
#ifndef PT_INSTALL_DATA_RELATIVE
#define PT_INSTALL_DATA_RELATIVE "../share/physics-trio"
#endif

namespace platform {

bool isDirectory(const std::string& path) {
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<std::string> dataCandidates(const std::string& exeDir, const std::string& installRelative,
                                        const std::string& leaf, const std::string& fallback) {
    std::vector<std::string> out;
    if (!exeDir.empty()) {
        out.push_back(exeDir + "/" + leaf);
        if (!installRelative.empty()) out.push_back(exeDir + "/" + installRelative + "/" + leaf);
    }
    if (!fallback.empty()) out.push_back(fallback);
    return out;
}

std::string firstExistingDir(const std::vector<std::string>& candidates) {
    for (const std::string& dir : candidates) {
        if (!isDirectory(dir)) continue;
        // "bin/../share" reads badly in log lines and messages.
        char resolved[PATH_MAX];
        return realpath(dir.c_str(), resolved) != nullptr ? std::string(resolved) : dir;
    }
    return candidates.empty() ? std::string() : candidates.back();
}

std::string executableDir() {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0) return std::string();
    std::string path(buffer, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string findAssetDir() {
    return firstExistingDir(
        dataCandidates(executableDir(), PT_INSTALL_DATA_RELATIVE, "assets", PT_ASSET_DIR));
}

std::string findSolutionsDir(const std::string& override) {
    if (!override.empty()) return override;
    // The build tree has no "solutions" beside the binary: the source tree's levels/solutions is the
    // fallback.
    return firstExistingDir(
        dataCandidates(executableDir(), PT_INSTALL_DATA_RELATIVE, "solutions", PT_SOLUTION_DIR));
}

std::string solutionPath(const std::string& dir, int game, int level) {
    const app::GameModule* module = shell::gameById(game);
    const char* name = module != nullptr ? module->name : "unknown";
    char file[32];
    std::snprintf(file, sizeof(file), "level_%02d.txt", level);
    return dir + "/" + name + "/" + file;
}

}  // namespace platform
