// test_stage.h: a headless stage for tests: software drawing, recorded audio, an in-memory
// store, a fixed dt of 1/60 s, and helpers to tap, drag, press keys and read pixels.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/recorded_audio.h"
#include "engine/stage.h"
#include "engine/store.h"

namespace eng {
/// Readable values in test failures.
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Size& s, std::ostream* os) { *os << s.width << " x " << s.height; }
}  // namespace eng

namespace testing_support {

constexpr float kFrameTime = 1.0f / 60.0f;

/// Bytes of one pixel.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

class TestStage {
public:
    /// `assetDir` empty: a fresh temporary folder (see writePng).
    explicit TestStage(std::string assetDir = "", const std::string& storePath = "");
    /// The same on a `width` x `height` pixel surface (letterboxed when not 3:2).
    TestStage(std::string assetDir, const std::string& storePath, int width, int height);
    ~TestStage();

    eng::Stage& stage() { return *stage_; }
    eng::RecordedAudio& audio() { return audio_; }
    eng::Store& store() { return *store_; }
    eng::HeadlessBackend& backend() { return backend_; }
    const std::string& assetDir() const { return assetDir_; }

    /// Runs `count` frames of 1/60 s and draws the last (every `drawEvery`-th call only, when set).
    void step(int count = 1);
    /// Draw only on every n-th step call (1: always); long random runs need not draw each one.
    void setDrawEvery(int n) { drawEvery_ = n < 1 ? 1 : n; }
    /// Runs frames until `seconds` of game time have passed.
    void advance(float seconds);
    /// Finger down and up at a point in stage points, one frame apart.
    void tap(float x, float y, int finger = 1);
    void down(float x, float y, int finger = 1);
    void move(float x, float y, int finger = 1);
    void up(float x, float y, int finger = 1);
    void key(eng::Key k);

    /// The pixel at stage point (x, y) of the last drawn frame.
    Rgba pixelAtPoint(float x, float y);
    bool screenshot(const std::string& path);

    /// Log lines since the stage was made.
    const std::vector<std::string>& logLines() const { return log_; }
    bool logged(const std::string& part) const;

private:
    std::string assetDir_;
    bool ownsAssetDir_ = false;
    eng::HeadlessBackend backend_;
    eng::RecordedAudio audio_;
    std::unique_ptr<eng::Store> store_;
    std::unique_ptr<eng::Stage> stage_;
    std::vector<std::string> log_;
    int drawEvery_ = 1;
    long steps_ = 0;
};

/// Writes a `w` x `h` pixel PNG filled with one colour (and a different 1-pixel frame if
/// `frame` is true) into `dir`.
void writePng(const std::string& dir, const std::string& file, int w, int h, Rgba fill);
/// Columns of one colour each, left to right: `width` pixels of `colour`.
struct Band {
    int width;
    Rgba colour;
};
/// A `w` x `h` pixel picture of `fill` inside a frame of `edge`, `edgePixels` wide all round.
void writeFramedPng(const std::string& dir, const std::string& file, int w, int h, Rgba fill, Rgba edge,
                    int edgePixels);
/// A picture `h` pixels high of `bands` side by side.
void writeBandsPng(const std::string& dir, const std::string& file, int h, const std::vector<Band>& bands);
/// The same with its first and last `endPixels` columns in `ends`.
void writeBandedPng(const std::string& dir, const std::string& file, int w, int h, Rgba fill, Rgba ends,
                    int endPixels);
/// A temporary folder that is removed with the process's other temporaries by the caller.
std::string makeTempDir(const std::string& tag);
void removeTree(const std::string& path);

}  // namespace testing_support
