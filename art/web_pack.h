// web_pack.h: the asset folder as the browser build ships it: every PNG at full compression (a
// download, not a disk read) and the atlas index's byte counts matched to the new files.
// Depends on png_writer.
#pragma once

#include <functional>
#include <string>

namespace art {

/// The atlas index `text` with each entry's last field (the bytes of the picture's own file)
/// replaced by `bytesOf(name)`. Comments, blank lines and lines that are not entries stay as
/// they are.
std::string rebaseAtlasIndex(const std::string& text, const std::function<long(const std::string&)>& bytesOf);

/// Copies the flat asset folder `from` into `to` (created), but not its 4x set, every .png rewritten with
/// writeSmallestPng on up to `threads` threads and the atlas index rebased. False, with
/// `error`, when a file cannot be read or written.
bool packForWeb(const std::string& from, const std::string& to, int threads, std::string& error);

}  // namespace art
