// picture_check.h: what a picture file must be before it is decoded: a regular file and, for
// PNG, no more than kMaxPictureSide pixels on a side (read from its header, so a huge picture
// costs no memory). Depends on file_read.h.
#pragma once

#include <string>

namespace eng {

/// Pixels on a side of the largest picture the game decodes (a texture limit of common GPUs,
/// and 256 MB of pixels).
constexpr int kMaxPictureSide = 8192;

/// True when the picture at `path` may be decoded; false with `why` ("not a regular file (a
/// FIFO)", "20000 x 20000 pixels, more than 8192 on a side") otherwise. A file that is not a
/// PNG passes; its decoder checks the size it finds.
bool checkPictureFile(const std::string& path, std::string& why);

/// True when a decoded picture of `width` x `height` pixels is within the limit; else false
/// with `why` as above.
bool checkPictureSize(long long width, long long height, std::string& why);

}  // namespace eng
