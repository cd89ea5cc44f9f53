// web_pack.cpp: recompresses the asset folder for the browser build.
#include "art/web_pack.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "art/canvas.h"
#include "art/png_writer.h"

namespace art {

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Gives -1 for a missing path or anything but a regular file, so a real size of 0 stays distinct.
long bytesOfFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? static_cast<long>(st.st_size) : -1;
}

bool copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    if (!in || !out) return false;
    out << in.rdbuf();
    // Flushing here lets a late write error, such as a full disk, show up in the result; the
    // destructor would swallow it.
    return static_cast<bool>(out.flush());
}

}  // namespace

// Works line by line. An entry needs a name, a page, four numbers and a byte count; a line that
// lacks one passes through. With bytesOf giving 700, "a.png p 0 0 64 64 900 2 2" becomes "a.png p
// 0 0 64 64 700 2 2".
std::string rebaseAtlasIndex(const std::string& text,
                             const std::function<long(const std::string&)>& bytesOf) {
    std::istringstream in(text);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, page;
        float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
        long bytes = 0;
        if (line.empty() || line[0] == '#' || !(fields >> name >> page >> x >> y >> w >> h >> bytes)) {
            out << line << '\n';
            continue;
        }
        // The fields after the size (clear margins, own size) stay as they are.
        std::string rest;
        // rest begins with the space that followed the old count, so it is written back without a
        // separator; it is empty when the count ended the line.
        std::getline(fields, rest);
        out << name << ' ' << page << ' ' << x << ' ' << y << ' ' << w << ' ' << h << ' ' << bytesOf(name)
            << rest << '\n';
    }
    return out.str();
}

bool packForWeb(const std::string& from, const std::string& to, int threads, std::string& error) {
    DIR* dir = opendir(from.c_str());
    if (dir == nullptr) {
        error = "cannot read the asset folder " + from;
        return false;
    }
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // The 4x set stays behind: a browser page draws at the 2x set's size budget.
        if (name != "." && name != ".." && name != kLargeSetFolder) names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    mkdir(to.c_str(), 0755);

    std::vector<std::string> pictures;
    for (const std::string& name : names) {
        // Pictures are set aside for the workers and atlas.txt for the last step; the rest is
        // copied right away.
        if (endsWith(name, ".png")) {
            pictures.push_back(name);
        } else if (name != "atlas.txt" && !copyFile(from + "/" + name, to + "/" + name)) {
            error = "cannot copy " + name + " into " + to;
            return false;
        }
    }
    std::atomic<size_t> next{0};
    std::mutex failedMutex;
    std::string failed;
    auto work = [&] {
        // next++ hands each index to one worker, so no picture is done twice and a free thread
        // takes the next at once. A failure does not stop the others; the last one recorded is
        // reported.
        for (size_t i = next++; i < pictures.size(); i = next++) {
            if (!writeSmallestPng(from + "/" + pictures[i], to + "/" + pictures[i])) {
                std::lock_guard<std::mutex> lock(failedMutex);
                failed = pictures[i];
            }
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < std::max(1, threads); ++i) workers.emplace_back(work);
    for (std::thread& t : workers) t.join();
    // The workers have all been joined, so failed can be read without the lock.
    if (!failed.empty()) {
        error = "cannot recompress " + failed;
        return false;
    }

    // This has to follow the pictures, because the new byte counts are measured on the files just
    // written to the target. A folder without an index skips it and still succeeds.
    std::ifstream index(from + "/atlas.txt");
    if (index) {
        std::stringstream text;
        text << index.rdbuf();
        std::ofstream out(to + "/atlas.txt");
        out << rebaseAtlasIndex(text.str(),
                                [&](const std::string& name) { return bytesOfFile(to + "/" + name); });
        if (!out.flush()) {
            error = "cannot write " + to + "/atlas.txt";
            return false;
        }
    }
    return true;
}

}  // namespace art
