// Every file the game can load exists in the asset folder, is a valid file of its kind and,
// where the game's code divides by a picture's size, has that size. The names are written
// here from the game's own loading code, not taken from the generator, so a picture the
// generator forgets is caught.
#include "tests/art/file_checks.h"

#include "app/sound_names.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace art_test {
namespace {

// ---- names ----

/// A button's normal and pressed pictures, with the Chinese twins when it has text.
void addButton(std::vector<std::string>& v, const std::string& base, bool localised) {
    // With base "play" and localised true the four names are play.png, play_focus.png, play_CN.png
    // and play_focus_CN.png. The language mark comes after the state mark, and
    // VariantsMatchTheirBasePicture depends on that order when it strips suffixes.
    v.push_back(base + ".png");
    v.push_back(base + "_focus.png");
    if (localised) {
        v.push_back(base + "_CN.png");
        v.push_back(base + "_focus_CN.png");
    }
}

void addLocalised(std::vector<std::string>& v, const std::string& base) {
    v.push_back(base + ".png");
    v.push_back(base + "_CN.png");
}

// Builds the list of picture names that the validity, size, variant, manifest and large-set tests
// walk. A picture added here is checked by all of them at once, so it also needs a manifest row
// and a 4x twin. The names are relative to the asset folder and carry their extension.
std::vector<std::string> expectedPictures() {
    std::vector<std::string> v;
    // Main menu and credits.
    for (const char* n :
         {"menusky", "menufg", "menutriangle", "logobg", "musiceffectbg", "sun1", "menucircle1",
          "menucircle2", "menucircle3", "credit_bg", "credit_icon1", "credit_icon2", "credits_producer"}) {
        v.push_back(std::string(n) + ".png");
    }
    // Written out in full because its stem is spelt differently from credits_producer above, so
    // addLocalised could not form it. The variants test finds no base picture for this stem and
    // therefore makes no pair from it.
    v.push_back("credits_produer_CN.png");
    for (const char* n : {"setting", "logo_HD", "credit_title"}) addLocalised(v, n);
    addButton(v, "play", true);
    addButton(v, "back", true);
    for (const char* n : {"musicon", "musicoff", "effect", "effectoff", "info"}) addButton(v, n, false);
    // Game selection.
    v.push_back("gameselectbg.png");
    for (const char* n : {"stackerbg", "removerbg", "lightupbg", "comingsoon"}) addLocalised(v, n);
    for (const char* n :
         {"stackericon", "removericon", "stackerandremovericon", "comingsoonicon", "star", "star_focus"}) {
        v.push_back(std::string(n) + ".png");
    }
    // Level selection.
    for (const char* n : {"transbg", "lock", "lockless"}) v.push_back(std::string(n) + ".png");
    for (int d = 0; d < 10; ++d) v.push_back("num" + std::to_string(d) + ".png");
    // Results.
    for (const char* n : {"resultbg", "failfg", "failicon", "bigstar", "bigstar_focus", "num", "whitenum"}) {
        v.push_back(std::string(n) + ".png");
    }
    for (const char* n : {"successbg", "failbg", "highscore"}) addLocalised(v, n);
    for (const char* n : {"resultmenu", "resultreplay", "resultnext"}) addButton(v, n, true);
    // In-game frame.
    for (const char* n : {"gamemenubg", "yellownum", "clock"}) v.push_back(std::string(n) + ".png");
    addButton(v, "gamereset", true);
    addButton(v, "gamemenu", true);
    addButton(v, "gamehelp", false);
    for (const char* n : {"gamescore", "gamelevel", "gamebestscore"}) addLocalised(v, n);
    // Balance.
    for (const char* n :
         {"Rect", "Circle", "Triangle", "Triangle2", "Gunzi",     "Xiepo",     "Xiepo2",   "L",
          "L2",   "LL",     "U1",       "U2",        "T",         "T2",        "gong",     "Ugong",
          "7",    "ao",     "shi",      "game3_1fg", "game3_2fg", "game3_3fg", "transbar", "finger"}) {
        v.push_back(std::string(n) + ".png");
    }
    for (int n = 1; n <= 4; ++n) addLocalised(v, "wizardtext" + std::to_string(n));
    addLocalised(v, "controls_balance");
    // Red.
    for (const char* n :
         {"rect_darkred", "rect_red",         "rect_halfred",   "rect_blue",     "rect_halfblue",
          "rect_green",   "rect_halfgreen",   "circle_darkred", "circle_blue",   "circle_halfblue",
          "circle_green", "circle_halfgreen", "circle_halfred", "game1_1sky",    "game1_1fg",
          "game1_2fg",    "game1_3fg",        "game1_1cloud1",  "game1_2cloud1", "game1_3cloud1"}) {
        v.push_back(std::string(n) + ".png");
    }
    // The number of frames of each face, indexed by face number less one because the file names
    // count from 1. Face 2 has 7 frames, so it gives face2_1.png to face2_7.png; the four faces
    // add 4 + 7 + 3 + 5 = 19 pictures.
    const int faceFrames[4] = {4, 7, 3, 5};
    for (int f = 1; f <= 4; ++f) {
        for (int k = 1; k <= faceFrames[f - 1]; ++k) {
            v.push_back("face" + std::to_string(f) + "_" + std::to_string(k) + ".png");
        }
    }
    for (int n = 1; n <= 5; ++n) addLocalised(v, "redhelp" + std::to_string(n));
    addLocalised(v, "redhelpwithbg");
    addLocalised(v, "controls_light");
    // Light.
    for (const char* n : {"wood",
                          "wood2",
                          "rect2",
                          "brick",
                          "energysource",
                          "transmitter",
                          "transmitter2",
                          "bulb",
                          "bulb2",
                          "rect_woodjoint",
                          "rect_halfwoodjoint",
                          "L1",
                          "shape_T",
                          "shape_Ljoint",
                          "circle_dingzi",
                          "circle_elec",
                          "lighting1",
                          "lighting2",
                          "lighting3",
                          "game2_1fg",
                          "game2_2fg",
                          "game2_3sky",
                          "game2_3fg",
                          "game2_3moon1",
                          "game2_3moon2"}) {
        v.push_back(std::string(n) + ".png");
    }
    for (int n = 1; n <= 8; ++n) addLocalised(v, "helptext" + std::to_string(n));
    return v;
}

// ---- sizes the code divides by, in pixels (2 per point) ----

struct Size {
    int w;  ///< 0: any
    int h;  ///< 0: any
};

// The table is built on the first call and then shared as a constant; the size test takes its own
// copy before adding entries. A 0 leaves that side unchecked, so U1.png must be 200 pixels wide
// but may have any height. Strip widths are written as cells times cell width: num.png is 13 * 80
// = 1040 pixels wide.
const std::map<std::string, Size>& fixedSizes() {
    static const std::map<std::string, Size> m = {
        // Balance base sizes; bar-built kinds in their levels' W:H proportions.
        {"Rect.png", {128, 128}},
        {"Circle.png", {128, 128}},
        {"Triangle.png", {212, 106}},
        {"Triangle2.png", {120, 120}},
        {"Gunzi.png", {800, 80}},
        {"Xiepo.png", {400, 100}},
        {"Xiepo2.png", {400, 100}},
        {"L.png", {200, 200}},
        {"L2.png", {200, 200}},
        {"LL.png", {200, 300}},
        {"U1.png", {200, 0}},
        {"U2.png", {200, 0}},
        {"T.png", {200, 0}},
        {"T2.png", {150, 250}},
        {"gong.png", {150, 200}},
        {"Ugong.png", {150, 200}},
        {"7.png", {150, 200}},
        {"ao.png", {150, 0}},
        {"shi.png", {250, 0}},
        // Light natural sizes.
        {"wood.png", {600, 60}},
        {"wood2.png", {600, 40}},
        {"rect2.png", {100, 100}},
        {"brick.png", {800, 80}},
        {"energysource.png", {90, 90}},
        {"transmitter.png", {90, 90}},
        {"bulb.png", {90, 90}},
        {"bulb2.png", {90, 90}},
        {"transmitter2.png", {100, 100}},
        {"rect_woodjoint.png", {1000, 40}},
        {"rect_halfwoodjoint.png", {600, 40}},
        {"L1.png", {200, 200}},
        {"shape_T.png", {300, 200}},
        {"shape_Ljoint.png", {200, 200}},
        {"circle_dingzi.png", {40, 40}},
        {"circle_elec.png", {400, 400}},
        {"lighting1.png", {400, 0}},
        {"lighting2.png", {400, 0}},
        {"lighting3.png", {400, 0}},
        // The level page is the screen.
        {"transbg.png", {960, 640}},
        // Digit strips: cells from the first character through '9', then a '-' cell.
        {"num.png", {13 * 80, 110}},
        {"whitenum.png", {13 * 48, 88}},
        {"yellownum.png", {12 * 44, 60}},
    };
    return m;
}

/// The Red game's block and ball pictures, drawn 200 x 200 points.
bool isRedElement(const std::string& n) {
    // These names would pass the prefix test below, as rect_woodjoint.png does, yet they belong to
    // Light and have their own entries in fixedSizes. Without this exclusion the size test would
    // overwrite those entries with 400 x 400.
    if (n.find("joint") != std::string::npos || n == "circle_dingzi.png" || n == "circle_elec.png") {
        return false;
    }
    // A backward search that starts at position 0 can only match there, so this asks whether the
    // name begins with the prefix. Case and underscore matter: Rect.png, Circle.png and rect2.png
    // do not match.
    return n.rfind("rect_", 0) == 0 || n.rfind("circle_", 0) == 0;
}

// ---- tests ----

TEST(AssetFiles, EveryPictureIsAValidPngAtTwoPixelsPerPoint) {
    for (const std::string& name : expectedPictures()) {
        // Adds the picture's name to any failure message below. The ASSERT checks leave the whole
        // test at the first failure, so pictures later in the list go unreported until that one is
        // mended; the EXPECT checks let the loop go on.
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = readBytes(assetPath(name));
        ASSERT_FALSE(bytes.empty()) << "missing";
        const PngInfo png = pngHeader(bytes);
        ASSERT_TRUE(png.ok) << "not a PNG";
        EXPECT_EQ(png.width % 2, 0) << "odd width cannot be whole points";
        EXPECT_EQ(png.height % 2, 0) << "odd height cannot be whole points";
        // Decodes the whole picture, since a readable header says nothing about whether the pixel
        // data after it is intact. The null check has to come before coverage, which is given the
        // surface.
        Surface s = loadPng(assetPath(name));
        ASSERT_NE(s, nullptr) << "does not decode";
        EXPECT_GT(coverage(s.get()), 0.002) << "nothing drawn";
    }
}

TEST(AssetFiles, PicturesHaveTheSizesTheCodeScalesBy) {
    // A copy, because the loop below adds entries for pictures whose size follows from their name
    // and the shared table is constant.
    std::map<std::string, Size> want = fixedSizes();
    for (const std::string& n : expectedPictures()) {
        // 200 points at two pixels per point make 400 pixels each way. The assignment would
        // replace an entry that is already in the table, so a name matched by this rule must not
        // have a size of its own there.
        if (isRedElement(n) || n.rfind("face", 0) == 0) want[n] = {400, 400};
    }
    for (const auto& [name, size] : want) {
        SCOPED_TRACE(name);
        const PngInfo png = pngHeader(readBytes(assetPath(name)));
        ASSERT_TRUE(png.ok);
        if (size.w) {
            EXPECT_EQ(png.width, size.w);
        }
        if (size.h) {
            EXPECT_EQ(png.height, size.h);
        }
    }
}

// Rows of `s` in which every pixel is fully clear, counted from the top and from the bottom.
std::pair<int, int> clearRows(cairo_surface_t* s) {
    // Cairo requires a flush before a surface's pixels are read directly, so that pending drawing
    // has reached the memory.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // Rows are found by the stride, in bytes, because cairo may pad a row beyond its width times
    // four.
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // True when row y has no visible pixel. Each pixel is read as a native 32-bit word whose top
    // eight bits are the alpha, which holds for cairo's ARGB32 format; the colour bits are
    // ignored.
    auto clear = [&](int y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) != 0) return false;
        }
        return true;
    };
    // The bottom count stops where the top count ended, so no row is counted twice. In a wholly
    // clear picture of 134 rows, top becomes 134 and bottom stays 0, and the sum never exceeds the
    // height.
    int top = 0, bottom = 0;
    while (top < h && clear(top)) ++top;
    while (bottom < h - top && clear(h - 1 - bottom)) ++bottom;
    return {top, bottom};
}

TEST(AssetFiles, LevelForegroundsHoldNoBandOfClearRows) {
    // A foreground over a sky is stored as the strip it draws: clear rows cost texture memory
    // on every level that shows it, in both sets.
    struct Case {
        const char* name;
        int height;  // pixels in the 2x set
    };
    const Case cases[] = {{"game1_1fg.png", 134}, {"game1_2fg.png", 640}, {"game1_3fg.png", 640},
                          {"game2_1fg.png", 640}, {"game2_2fg.png", 640}, {"game2_3fg.png", 164},
                          {"game3_1fg.png", 640}, {"game3_2fg.png", 640}, {"game3_3fg.png", 640}};
    for (const Case& c : cases) {
        // The set number is also its pixels per point, and the checks below scale by it. For
        // game1_1fg.png the 2x file must be 960 x 134 and the 4x file 1920 x 268, which is 480 * 4
        // by 134 * 4 / 2.
        for (int set : {2, 4}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(set) + "x");
            Surface s = loadPng(set == 2 ? assetPath(c.name) : assetPath(std::string("4x/") + c.name));
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(cairo_image_surface_get_width(s.get()), 480 * set);
            EXPECT_EQ(cairo_image_surface_get_height(s.get()), c.height * set / 2);
            const auto [top, bottom] = clearRows(s.get());
            // Allows clear rows worth one point in total, top and bottom together: two rows in the
            // 2x set and four in the 4x set.
            EXPECT_LE(top + bottom, set) << top << " clear rows on top, " << bottom << " at the bottom";
        }
    }
}

TEST(AssetFiles, VariantsMatchTheirBasePicture) {
    // A pressed or Chinese variant replaces its base in place, so it has the base's size;
    // so do the frames of one animation and the bulb's two states.
    std::vector<std::pair<std::string, std::string>> pairs;
    // A set so that a variant's base can be looked up by name; a variant whose base is not in the
    // list gets no pair.
    std::set<std::string> names;
    for (const std::string& n : expectedPictures()) names.insert(n);
    for (const std::string& n : names) {
        // The longest suffix has to be tried first, and the break below ends the search at the
        // first match. play_focus_CN.png also ends in _CN.png, and with that suffix tried first it
        // would be compared with play_focus.png instead of play.png.
        for (const char* suffix : {"_focus_CN.png", "_focus.png", "_CN.png"}) {
            const std::string s(suffix);
            // The length test comes first because the sizes are unsigned: for a name shorter than
            // the suffix the subtraction would wrap round to a huge position. Being strict, it
            // also keeps the base from having an empty stem.
            if (n.size() > s.size() && n.compare(n.size() - s.size(), s.size(), s) == 0) {
                const std::string base = n.substr(0, n.size() - s.size()) + ".png";
                // Hints 4 and 5 are shown at another scale in Chinese and may differ.
                if (names.count(base) && n.rfind("redhelp4", 0) != 0 && n.rfind("redhelp5", 0) != 0) {
                    pairs.emplace_back(base, n);
                }
                break;
            }
        }
    }
    // From here on the pairs are named by hand, for pictures that must match although most of
    // their names share no variant suffix. Each digit from 1 to 9 is compared with num0.png, which
    // makes all ten equal in size.
    for (const char* a : {"menucircle2.png", "menucircle3.png"}) pairs.emplace_back("menucircle1.png", a);
    pairs.emplace_back("bulb.png", "bulb2.png");
    pairs.emplace_back("game2_3moon1.png", "game2_3moon2.png");
    pairs.emplace_back("lighting1.png", "lighting2.png");
    pairs.emplace_back("lighting1.png", "lighting3.png");
    pairs.emplace_back("lock.png", "lockless.png");
    pairs.emplace_back("star.png", "star_focus.png");
    pairs.emplace_back("bigstar.png", "bigstar_focus.png");
    for (int d = 1; d < 10; ++d) pairs.emplace_back("num0.png", "num" + std::to_string(d) + ".png");
    // Shows that the suffix matching really found variants. The pairs named by hand number only
    // 18, so without the derived ones this fails instead of letting the loop below pass on a short
    // list.
    ASSERT_GT(pairs.size(), 60u);
    for (const auto& [base, other] : pairs) {
        SCOPED_TRACE(base + " / " + other);
        const PngInfo a = pngHeader(readBytes(assetPath(base)));
        const PngInfo b = pngHeader(readBytes(assetPath(other)));
        ASSERT_TRUE(a.ok && b.ok);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
    }
}

TEST(AssetFiles, ParentPicturesHoldTheChildrenPlacedInThem) {
    // (picture, x, y) in points from the picture's lower left, as the screens place children.
    struct Child {
        const char* parent;
        double x, y;
    };
    // A parent may appear in several rows, and its largest x and largest y together set its
    // smallest size. The lockless.png rows reach x = 81 and y = 85, so that picture must be at
    // least 162 x 170 pixels.
    const Child children[] = {
        {"logobg.png", 255, 348},    {"credit_bg.png", 324, 510}, {"credit_bg.png", 120, 310},
        {"credit_bg.png", 213, 691}, {"credit_bg.png", 223, 378}, {"credit_bg.png", 71, 70},
        {"stackerbg.png", 140, 163}, {"stackerbg.png", 217, 68},  {"stackerbg.png", 80, 36},
        {"stackerbg.png", 218, 36},  {"comingsoon.png", 217, 68}, {"lockless.png", 50, 85},
        {"lockless.png", 36, 85},    {"lockless.png", 70, 85},    {"lockless.png", 25, 27},
        {"lockless.png", 81, 27},    {"successbg.png", 78, 15},   {"successbg.png", 347, 15},
        {"successbg.png", 215, 143}, {"successbg.png", 250, 267}, {"successbg.png", 94, 289},
        {"successbg.png", 140, 92},  {"successbg.png", 305, 95},  {"successbg.png", 355, 271},
        {"successbg.png", 212, 284}, {"failbg.png", 134, 10},     {"failbg.png", 288, 10},
        {"failbg.png", 206, 123},    {"failbg.png", 331, 283},    {"gamemenubg.png", 57, 556},
        {"gamemenubg.png", 57, 486}, {"gamemenubg.png", 53, 151}, {"gamemenubg.png", 53, 97},
        {"gamemenubg.png", 59, 409}, {"gamemenubg.png", 63, 231}, {"gamemenubg.png", 65, 213},
        {"clock.png", 155, 123},     {"transbg.png", 384, 230},   {"transbg.png", 80, 143},
    };
    for (const Child& c : children) {
        SCOPED_TRACE(std::string(c.parent) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        const PngInfo png = pngHeader(readBytes(assetPath(c.parent)));
        ASSERT_TRUE(png.ok);
        // Halving the pixel size gives points, the unit of the table. Only the right and upper
        // edges need a check, since the coordinates in the table are all positive; a child exactly
        // on an edge passes.
        EXPECT_LE(c.x, png.width / 2.0);
        EXPECT_LE(c.y, png.height / 2.0);
    }
}

// The names the game plays its sounds by (app/sound_names.h) are files the generator writes.
TEST(AssetFiles, SoundsAreValidAndOfTheirLengths) {
    // The click is checked apart from the other sounds because it is a WAV file, with a header of
    // its own to read; the loop below expects MP3 frames.
    const WavInfo click = wavHeader(readBytes(assetPath(app::kButtonSound)));
    ASSERT_TRUE(click.ok);
    EXPECT_EQ(click.bits, 16);
    EXPECT_GT(click.seconds, 0.01);
    EXPECT_LT(click.seconds, 0.3) << "a click is short";
    struct Want {
        const char* name;
        double minSeconds, maxSeconds;
    };
    // The bounds are in seconds and both ends are allowed. They are wide, so a sound can be remade
    // at another length without touching the test, while a cut-off or nearly empty file still
    // falls below the lower bound.
    for (const Want& w :
         {Want{app::kWinSound, 0.5, 5.0}, Want{app::kFailSound, 0.5, 5.0}, Want{app::kMusic, 30.0, 600.0}}) {
        SCOPED_TRACE(w.name);
        const Mp3Info mp3 = mp3Frames(readBytes(assetPath(w.name)));
        ASSERT_TRUE(mp3.ok) << "not a clean run of MPEG audio frames";
        EXPECT_EQ(mp3.sampleRate, 44100);
        EXPECT_GE(mp3.seconds, w.minSeconds);
        EXPECT_LE(mp3.seconds, w.maxSeconds);
    }
}

TEST(AssetFiles, ParticleFilesDescribeGravityEmittersWithTheirTextures) {
    // Keys that must be present with a numeric value in both particle files. The lookup is exact,
    // so the spelling here has to follow the files, including lower-case endings such as gravityx
    // and sourcePositionVariancex.
    const char* realKeys[] = {"duration",
                              "gravityx",
                              "gravityy",
                              "speed",
                              "speedVariance",
                              "angle",
                              "angleVariance",
                              "particleLifespan",
                              "particleLifespanVariance",
                              "startParticleSize",
                              "startParticleSizeVariance",
                              "finishParticleSize",
                              "finishParticleSizeVariance",
                              "startColorRed",
                              "startColorGreen",
                              "startColorBlue",
                              "startColorAlpha",
                              "startColorVarianceRed",
                              "startColorVarianceGreen",
                              "startColorVarianceBlue",
                              "startColorVarianceAlpha",
                              "finishColorRed",
                              "finishColorGreen",
                              "finishColorBlue",
                              "finishColorAlpha",
                              "finishColorVarianceRed",
                              "finishColorVarianceGreen",
                              "finishColorVarianceBlue",
                              "finishColorVarianceAlpha",
                              "sourcePositionVariancex",
                              "sourcePositionVariancey",
                              "radialAcceleration",
                              "radialAccelVariance",
                              "tangentialAcceleration",
                              "tangentialAccelVariance",
                              "rotationStart",
                              "rotationStartVariance",
                              "rotationEnd",
                              "rotationEndVariance"};
    for (const char* file : {"particle.plist", "touchparticle.plist"}) {
        SCOPED_TRACE(file);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(assetPath(file).c_str()));
        pugi::xml_node dict = doc.child("plist").child("dict");
        ASSERT_TRUE(dict);
        std::map<std::string, pugi::xml_node> values;
        // A plist dictionary is a flat run of siblings, each key followed by its value. The node
        // after a key is therefore its value, and asking for the next sibling named "key" steps
        // over that value. If a key is repeated, the last value is kept.
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
            values[k.text().get()] = k.next_sibling();
        }
        for (const char* k : realKeys) {
            // Presence is asserted before values[k] is used, because indexing a map with an absent
            // key would insert an empty node and blur a missing key into one of the wrong type.
            ASSERT_TRUE(values.count(k)) << k;
            // The element's name is its type in a plist. A whole number may be stored as an
            // integer, so both numeric types are accepted here, while the keys in the next loop
            // must be integers.
            const std::string type = values[k].name();
            EXPECT_TRUE(type == "real" || type == "integer") << k;
        }
        for (const char* k : {"maxParticles", "emitterType", "blendFuncSource", "blendFuncDestination"}) {
            ASSERT_TRUE(values.count(k)) << k;
            EXPECT_STREQ(values[k].name(), "integer") << k;
        }
        EXPECT_EQ(values["emitterType"].text().as_int(), 0);
        EXPECT_GT(values["maxParticles"].text().as_int(), 0);
        EXPECT_GT(values["particleLifespan"].text().as_double(), 0.0);
        // A sample of the colour components, checked to lie on a scale from 0 to 1; a file written
        // with components from 0 to 255 would fail as soon as one of these exceeded 1.
        for (const char* k : {"startColorAlpha", "startColorRed", "finishColorBlue"}) {
            const double v = values[k].text().as_double();
            EXPECT_GE(v, 0.0) << k;
            EXPECT_LE(v, 1.0) << k;
        }
        ASSERT_TRUE(values.count("textureFileName"));
        EXPECT_STREQ(values["textureFileName"].name(), "string");
        // The texture is named relative to the asset folder, so the name is resolved the same way
        // as any other asset, and the file must have a valid PNG header.
        const std::string tex = values["textureFileName"].text().get();
        EXPECT_TRUE(pngHeader(readBytes(assetPath(tex))).ok) << tex;
    }
}

TEST(AssetFiles, DomFontIsATrueTypeFont) {
    const std::vector<uint8_t> b = readBytes(assetPath("Dom.ttf"));
    // Must stay an ASSERT: the next line reads the first four bytes, which do not exist when the
    // file is missing or empty.
    ASSERT_GT(b.size(), 10000u);
    // A font with TrueType outlines starts with the version 1.0 as a big-endian 16.16 number, the
    // bytes 0, 1, 0, 0. An OpenType font with CFF outlines starts with the letters OTTO and would
    // fail.
    const bool trueType = b[0] == 0 && b[1] == 1 && b[2] == 0 && b[3] == 0;
    EXPECT_TRUE(trueType);
}

TEST(AssetFiles, ManifestListsEveryFileWithItsSize) {
    std::ifstream f(assetPath("manifest.txt"));
    ASSERT_TRUE(f.good());
    std::map<std::string, std::string> rows;
    std::string line;
    while (std::getline(f, line)) {
        if (line.empty() || line[0] == '#') continue;
        // Only the first space splits the line, so a file name cannot contain one and the rest
        // stays whole. The row "Rect.png 128 128" is stored as "128 128" under Rect.png.
        const size_t sp = line.find(' ');
        ASSERT_NE(sp, std::string::npos) << line;
        rows[line.substr(0, sp)] = line.substr(sp + 1);
    }
    for (const std::string& name : expectedPictures()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(rows.count(name));
        const PngInfo png = pngHeader(readBytes(assetPath(name)));
        // Compared as text, so the manifest must hold width, one space and height with nothing
        // after them.
        EXPECT_EQ(rows[name], std::to_string(png.width) + " " + std::to_string(png.height));
    }
    // Files that are not pictures carry a word for their kind in place of a size. A file without a
    // row reads as empty text in the loop below and fails the comparison.
    const std::map<std::string, std::string> others = {
        {"button.wav", "wav"},  {"win.mp3", "mp3"},          {"fail.mp3", "mp3"},
        {"bgmusic.mp3", "mp3"}, {"particle.plist", "plist"}, {"touchparticle.plist", "plist"},
        {"Dom.ttf", "ttf"}};
    for (const auto& [name, kind] : others) {
        EXPECT_EQ(rows[name], kind) << name;
    }
    // Every listed file is really there.
    for (const auto& [name, rest] : rows) {
        // The loops above show that the expected files are listed; this one goes the other way and
        // catches a row whose file is absent or empty.
        EXPECT_FALSE(readBytes(assetPath(name)).empty()) << name;
    }
}

// A screen's pieces drawn from one atlas page go out in one geometry call; a piece on another
// page splits the run twice. Light's movable block is Balance's "Rect.png" (light_factories.cpp).
TEST(AssetFiles, TheLargeSetHoldsEveryPictureAtTwiceItsSizeEachWay) {
    for (const std::string& name : expectedPictures()) {
        SCOPED_TRACE(name);
        const PngInfo small = pngHeader(readBytes(assetPath(name)));
        // The expected size comes from the 2x file itself, not from a table, so pictures without a
        // fixed size are covered too. Rect.png at 128 x 128 calls for 256 x 256 in 4x/.
        const PngInfo large = pngHeader(readBytes(assetPath("4x/" + name)));
        ASSERT_TRUE(large.ok) << "missing from 4x/";
        EXPECT_EQ(large.width, 2 * small.width);
        EXPECT_EQ(large.height, 2 * small.height);
    }
}

// The parameter is the path put in front of atlas.txt, so "4x/" reads 4x/atlas.txt. Each set has
// its own page list, and the same checks run on both.
class EachSet : public ::testing::TestWithParam<std::string> {};

TEST_P(EachSet, EveryPieceOfALightLevelLiesOnOneAtlasPage) {
    std::ifstream f(assetPath(GetParam() + "atlas.txt"));
    ASSERT_TRUE(f.good());
    std::map<std::string, std::string> pageOf;
    std::string line;
    while (std::getline(f, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, page;
        // Takes the first two fields, separated by white space, as picture and page; anything
        // further on the line is ignored.
        fields >> name >> page;
        pageOf[name] = page;
    }
    const char* pieces[] = {
        "wood.png",         "wood2.png",        "Rect.png",           "rect2.png",
        "brick.png",        "energysource.png", "transmitter.png",    "transmitter2.png",
        "bulb.png",         "bulb2.png",        "rect_woodjoint.png", "rect_halfwoodjoint.png",
        "L1.png",           "shape_T.png",      "shape_Ljoint.png",   "circle_dingzi.png",
        "circle_elec.png",  "lighting1.png",    "lighting2.png",      "lighting3.png"};
    const std::string page = pageOf["wood.png"];
    // Needed before the comparisons, because pageOf gives empty text for a picture it does not
    // list. If none of the pieces were listed, they would all compare equal and the test would
    // pass.
    ASSERT_FALSE(page.empty()) << "wood.png is on a page";
    for (const char* name : pieces) EXPECT_EQ(pageOf[name], page) << name;
    // What only some levels draw lies on pages of its own, so that the other levels never load
    // it: the night's hills and moons together, each level's note alone.
    const std::string night = pageOf["game2_3fg.png"];
    // An unlisted picture would also count as being on a different page from the pieces, so the
    // page must be shown to exist before the inequality means anything. The notes below are
    // checked in the same way.
    EXPECT_FALSE(night.empty());
    EXPECT_NE(night, page);
    for (const char* name : {"game2_3moon1.png", "game2_3moon2.png"}) EXPECT_EQ(pageOf[name], night) << name;
    for (const char* name : {"helptext7.png", "helptext8.png"}) {
        EXPECT_FALSE(pageOf[name].empty()) << name;
        EXPECT_NE(pageOf[name], page) << name;
        EXPECT_NE(pageOf[name], night) << name;
    }
    EXPECT_NE(pageOf["helptext7.png"], pageOf["helptext8.png"]);
}

// A TEST_P body runs only through an instantiation like this one; a further picture set needs its
// path prefix added to these values.
INSTANTIATE_TEST_SUITE_P(AssetFiles, EachSet, ::testing::Values(std::string(), std::string("4x/")));

}  // namespace
}  // namespace art_test
