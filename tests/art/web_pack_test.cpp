// The browser build's asset folder: the same pixels in smaller PNG files, the atlas index
// matched to them (or its pictures would load one by one), every other file as it was.
#include "art/web_pack.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "art/png_writer.h"

namespace fs = std::filesystem;

namespace {

// Checks how an asset folder is packed for the browser build: pictures must decode to the same
// pixels from fewer bytes, and the atlas index must carry their new sizes. Rewriting the index is
// tested alone on a string, with a lambda standing for the file sizes. The other tests write input
// under the fixture's temporary folder, run packForWeb on it and read the output back with pixels
// and readText.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<uint32_t> pixels(const std::string& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint32_t> out;
    // An unreadable file returns an empty vector and leaves width and height untouched, so callers
    // set them beforehand.
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return out;
    // Asks libpng for four 8-bit channels whatever the file itself stores, so a picture packed in
    // another colour type still compares equal.
    image.format = PNG_FORMAT_RGBA;
    out.resize(PNG_IMAGE_SIZE(image) / 4);
    if (png_image_finish_read(&image, nullptr, out.data(), 0, nullptr) == 0) out.clear();
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return out;
}

class WebPack : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/pt-webpack-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // Only the input folder is made; the tests never create the output folder, so packForWeb
        // has to.
        fs::create_directory(dir_ + "/from");
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string dir_;
};

}  // namespace

TEST(WebPackIndex, EachEntryTakesTheNewSizeOfItsPictureAndTheRestStays) {
    const std::string index =
        "# name page x y w h bytes\n"
        "a.png atlas_1.png 2 2 40 30 5000\n"
        "\n"
        "b.png atlas_1.png 46 2 10 10 77\n"
        "c.png atlas_1.png 60 2 20 10 300 1 0 18 10 40 20\n"
        "not an entry\n";
    // The seventh field is the byte count: a.png's 5000 becomes 1234, while the six fields after
    // c.png's count must survive, as must the comment, the blank line and the line that is no
    // entry.
    const std::string rebased =
        art::rebaseAtlasIndex(index, [](const std::string& name) { return name == "a.png" ? 1234L : 56L; });
    EXPECT_EQ(rebased,
              "# name page x y w h bytes\n"
              "a.png atlas_1.png 2 2 40 30 1234\n"
              "\n"
              "b.png atlas_1.png 46 2 10 10 56\n"
              "c.png atlas_1.png 60 2 20 10 56 1 0 18 10 40 20\n"
              "not an entry\n");
}

TEST_F(WebPack, PicturesKeepTheirPixelsInFewerBytesAndTheIndexFollows) {
    // A smooth gradient: light compression leaves much for full compression to take.
    const int w = 64, h = 48;
    std::vector<uint32_t> rgba(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The largest values are 63 * 4 = 252 and 47 * 5 = 235, so neither channel spills out
            // of its byte into the next.
            const uint32_t r = static_cast<uint32_t>(x * 4), g = static_cast<uint32_t>(y * 5), b = 128,
                           a = 255;
            rgba[static_cast<size_t>(y) * w + x] = r | (g << 8) | (b << 16) | (a << 24);
        }
    }
    const std::string from = dir_ + "/from", to = dir_ + "/to";
    ASSERT_TRUE(art::writeRgbaPng(from + "/sky.png", rgba.data(), w, h));
    ASSERT_TRUE(art::writeRgbaPng(from + "/atlas_1.png", rgba.data(), w, h));
    const long before = static_cast<long>(fs::file_size(from + "/sky.png"));
    // The unnamed stream closes at the end of the statement, so the index is on disk before
    // packForWeb reads it. It carries the size before packing, which must be replaced.
    std::ofstream(from + "/atlas.txt") << "# comment\nsky.png atlas_1.png 0 0 64 48 " << before << "\n";
    // The explicit length of 12 keeps the zero bytes; without it the string would end after RIFF.
    std::ofstream(from + "/sound.wav", std::ios::binary) << std::string("RIFF\0\0\0\0WAVE", 12);
    // The 4x set is for large desktop windows: the page is sized for the 2x one.
    fs::create_directories(from + "/4x");
    ASSERT_TRUE(art::writeRgbaPng(from + "/4x/sky.png", rgba.data(), w, h));

    std::string error;
    // With 2 as the third argument, the 4x folder must be left out, which the last check confirms.
    ASSERT_TRUE(art::packForWeb(from, to, 2, error)) << error;
    const long after = static_cast<long>(fs::file_size(to + "/sky.png"));
    EXPECT_LT(after, before);
    int pw = 0, ph = 0;
    // Compared after decoding, since the compressed bytes are meant to differ.
    EXPECT_EQ(pixels(to + "/sky.png", pw, ph), rgba);
    EXPECT_EQ(pw, w);
    EXPECT_EQ(ph, h);
    EXPECT_EQ(readText(to + "/atlas.txt"),
              "# comment\nsky.png atlas_1.png 0 0 64 48 " + std::to_string(after) + "\n");
    EXPECT_EQ(readText(to + "/sound.wav"), readText(from + "/sound.wav"));
    EXPECT_FALSE(fs::exists(to + "/4x"));
}

TEST_F(WebPack, ABrokenPictureOrAMissingFolderIsNamed) {
    std::string error;
    EXPECT_FALSE(art::packForWeb(dir_ + "/nowhere", dir_ + "/to", 1, error));
    EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
    std::ofstream(dir_ + "/from/bad.png") << "not a png";
    // Emptied so that the second message cannot be mistaken for one left by the first call.
    error.clear();
    EXPECT_FALSE(art::packForWeb(dir_ + "/from", dir_ + "/to", 1, error));
    EXPECT_NE(error.find("bad.png"), std::string::npos) << error;
}
