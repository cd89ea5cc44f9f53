// red_kinds.cpp: the RED_PICTURES table and the kind facts built on it.
#include "red/red_kinds.h"

#include "red/red_records.h"

namespace red {

namespace {

// Indexed by kind; entry 0 is RED_NONE.
const RedKindInfo RED_PICTURES[] = {
    {"", false, RedRole::None, false, nullptr, 0},
    {"rect_darkred.png", false, RedRole::MustLeave, false, "face3", 3},
    {"rect_red.png", false, RedRole::MustLeave, true, "face1", 4},
    {"rect_halfred.png", false, RedRole::MustLeave, true, nullptr, 0},
    {"rect_blue.png", false, RedRole::None, true, "face4", 5},
    {"rect_halfblue.png", false, RedRole::None, true, nullptr, 0},
    {"rect_green.png", false, RedRole::MustStay, false, "face2", 7},
    {"rect_halfgreen.png", false, RedRole::MustStay, false, nullptr, 0},
    {"circle_darkred.png", true, RedRole::MustLeave, false, "face3", 3},
    {"circle_blue.png", true, RedRole::None, true, "face4", 5},
    {"circle_halfblue.png", true, RedRole::None, true, nullptr, 0},
    {"circle_green.png", true, RedRole::MustStay, false, "face2", 7},
    {"circle_halfgreen.png", true, RedRole::MustStay, false, nullptr, 0},
    // Named without its extension where the kinds were first listed; the file carries it.
    {"circle_halfred.png", true, RedRole::MustLeave, true, nullptr, 0},
};

const RedKindInfo kNothing{};

}  // namespace

bool isBuiltKind(int kind) { return kind >= RED_DARKRED && kind <= RED_CIRCLE_HALFRED; }

const RedKindInfo& redKind(int kind) { return isBuiltKind(kind) ? RED_PICTURES[kind] : kNothing; }

std::string redPicture(int kind) { return redKind(kind).picture; }

std::vector<std::string> redFaceFrames(int kind) {
    const RedKindInfo& info = redKind(kind);
    std::vector<std::string> frames;
    for (int i = 1; info.faceFamily && i <= info.faceFrames; ++i) {
        frames.push_back(std::string(info.faceFamily) + "_" + std::to_string(i) + ".png");
    }
    return frames;
}

}  // namespace red
