// test_stage.cpp: the headless test stage.
#include "test_stage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/log.h"

namespace testing_support {

// Builds throwaway asset folders and PNGs for tests, then runs an engine stage against a headless
// backend. The constructor wires the device, audio, store and asset folder into the stage, and
// captures log lines through a sink that points back at this object. Input helpers queue one event
// and then step, so its effects can be checked as soon as they return. Pixel reads depend on the
// last step that drew, not on the last frame run.
std::string makeTempDir(const std::string& tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("pt-" + tag + "-XXXXXX")).string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable, NUL-terminated
    // copy of the pattern.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    char* made = mkdtemp(buf.data());
    return made ? std::string(made) : std::string();
}

void removeTree(const std::string& path) {
    // With an error_code, remove_all reports filesystem errors here instead of throwing; the
    // destructor relies on this call too.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

void writePng(const std::string& dir, const std::string& file, int w, int h, Rgba fill) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, fill.r, fill.g, fill.b, fill.a));
    IMG_SavePNG(s, (dir + "/" + file).c_str());
    SDL_FreeSurface(s);
}

void writeBandedPng(const std::string& dir, const std::string& file, int w, int h, Rgba fill, Rgba ends,
                    int endPixels) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, ends.r, ends.g, ends.b, ends.a));
    // The whole surface already has the end colour, so only the middle is repainted: w 10 and
    // endPixels 2 give columns 2 to 7.
    const SDL_Rect middle{endPixels, 0, w - 2 * endPixels, h};
    SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, fill.r, fill.g, fill.b, fill.a));
    IMG_SavePNG(s, (dir + "/" + file).c_str());
    SDL_FreeSurface(s);
}

void writeFramedPng(const std::string& dir, const std::string& file, int w, int h, Rgba fill, Rgba edge,
                    int edgePixels) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, edge.r, edge.g, edge.b, edge.a));
    // The border is taken off both sides: a 10 x 8 picture with edgePixels 1 gets an 8 x 6 inner
    // area at (1, 1).
    const SDL_Rect inner{edgePixels, edgePixels, w - 2 * edgePixels, h - 2 * edgePixels};
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, fill.r, fill.g, fill.b, fill.a));
    IMG_SavePNG(s, (dir + "/" + file).c_str());
    SDL_FreeSurface(s);
}

void writeBandsPng(const std::string& dir, const std::string& file, int h, const std::vector<Band>& bands) {
    // The width is the sum of the bands: widths 3 and 5 make a surface 8 wide, with the second
    // band starting at x 3.
    int w = 0;
    for (const Band& b : bands) w += b.width;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    int x = 0;
    for (const Band& b : bands) {
        const SDL_Rect r{x, 0, b.width, h};
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, b.colour.r, b.colour.g, b.colour.b, b.colour.a));
        x += b.width;
    }
    IMG_SavePNG(s, (dir + "/" + file).c_str());
    SDL_FreeSurface(s);
}

TestStage::TestStage(std::string assetDir, const std::string& storePath)
    : TestStage(std::move(assetDir), storePath, eng::HeadlessBackend::kDefaultWidth,
                eng::HeadlessBackend::kDefaultHeight) {}

TestStage::TestStage(std::string assetDir, const std::string& storePath, int width, int height)
    : assetDir_(std::move(assetDir)), backend_(width, height) {
    if (assetDir_.empty()) {
        assetDir_ = makeTempDir("assets");
        // Only a folder made here is deleted by the destructor; one passed in stays with the
        // caller.
        ownsAssetDir_ = true;
    }
    eng::setLogQuiet(true);
    // Installed before the store and stage are built, so lines logged during their construction
    // are kept as well.
    eng::setLogSink([this](const std::string& line) { log_.push_back(line); });
    store_ = std::make_unique<eng::Store>(storePath);
    eng::StageServices services;
    services.device = &backend_.device();
    services.audio = &audio_;
    services.store = store_.get();
    services.assetDir = assetDir_;
    stage_ = std::make_unique<eng::Stage>(services);
}

TestStage::~TestStage() {
    // The stage goes first because it was given a raw pointer to the store. The sink is cleared
    // only afterwards, so teardown lines still reach log_ while it exists.
    stage_.reset();
    store_.reset();
    eng::setLogSink(nullptr);
    if (ownsAssetDir_) removeTree(assetDir_);
}

void TestStage::step(int count) {
    for (int i = 0; i < count; ++i) stage_->frame(kFrameTime);
    // Only the last frame is looked at; drawing the others would only cost time.
    if (count > 0 && ++steps_ % drawEvery_ == 0) stage_->draw();
}

void TestStage::advance(float seconds) {
    // Adding half rounds to the nearest frame, so 0.5 s gives 30 even if the float quotient falls
    // just short. Under half a frame runs nothing.
    int frames = static_cast<int>(seconds / kFrameTime + 0.5f);
    step(frames);
}

void TestStage::down(float x, float y, int finger) {
    stage_->queueEvent(eng::InputEvent::touch(eng::TouchPhase::Began, finger, eng::Vec2(x, y)));
    step();
}

void TestStage::move(float x, float y, int finger) {
    stage_->queueEvent(eng::InputEvent::touch(eng::TouchPhase::Moved, finger, eng::Vec2(x, y)));
    step();
}

void TestStage::up(float x, float y, int finger) {
    stage_->queueEvent(eng::InputEvent::touch(eng::TouchPhase::Ended, finger, eng::Vec2(x, y)));
    step();
}

void TestStage::tap(float x, float y, int finger) {
    // Each half steps once, so the press and the release are handled in separate frames.
    down(x, y, finger);
    up(x, y, finger);
}

void TestStage::key(eng::Key k) {
    stage_->queueEvent(eng::InputEvent::keyPress(k));
    step();
}

Rgba TestStage::pixelAtPoint(float x, float y) {
    eng::Vec2 px = stage_->logicalToView().apply(eng::Vec2(x, y));
    uint32_t v = backend_.pixelAt(static_cast<int>(px.x), static_cast<int>(px.y));
    uint8_t bytes[4];
    // Copying the bytes keeps their order in memory, so the channels don't depend on the machine's
    // endianness as shifts would.
    std::memcpy(bytes, &v, 4);
    return Rgba{bytes[0], bytes[1], bytes[2], bytes[3]};
}

bool TestStage::screenshot(const std::string& path) { return backend_.device().saveScreenshot(path); }

bool TestStage::logged(const std::string& part) const {
    for (const auto& l : log_) {
        if (l.find(part) != std::string::npos) return true;
    }
    return false;
}

}  // namespace testing_support
