// contact_sheet.h: many PNG frames shrunk into one picture, for looking at a whole game at once.
#pragma once

#include <string>
#include <vector>

namespace tools {

/// Reads each PNG in `pictures`, scales it to `thumbWidth` x `thumbHeight` pixels and lays them
/// out `columns` to a row on a dark ground, in order. False (with `error`) when nothing could be
/// read or the sheet cannot be written; unreadable pictures leave a grey cell.
bool writeContactSheet(const std::vector<std::string>& pictures, int columns, int thumbWidth, int thumbHeight,
                       const std::string& out, std::string& error);

}  // namespace tools
