// red_kinds.h: what each Red element kind is: picture, shape, role, removability and face.
#pragma once

#include <string>
#include <vector>

namespace red {

/// What the win and loss rules demand of a kind.
enum class RedRole { None, MustLeave, MustStay };

struct RedKindInfo {
    const char* picture = "";  ///< RED_PICTURES entry
    bool ball = false;
    RedRole role = RedRole::None;
    bool removable = false;
    const char* faceFamily = nullptr;  ///< "face1" ... "face4", null for none
    int faceFrames = 0;
};

/// True for kinds 1 to 13, the ones that build anything.
bool isBuiltKind(int kind);
/// Kinds outside 1..13 give an empty info with role None.
const RedKindInfo& redKind(int kind);
/// Picture of `kind` ("rect_red.png"); "" when the kind builds nothing.
std::string redPicture(int kind);
/// The numbered frame files of the kind's face ("face1_1.png" ...), empty without one.
std::vector<std::string> redFaceFrames(int kind);

}  // namespace red
