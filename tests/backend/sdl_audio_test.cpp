// sdl_audio_test.cpp: SDL_mixer audio plays on the dummy driver, and with no device at all it
// runs silent after one log line, keeping its state.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_audio.h"
#include "engine/log.h"
#include "tests/backend/test_files.h"

namespace {

/// Collects log lines for the life of the object.
class LogCapture {
public:
    // The sink holds this object's address, so the capture must stay where it was built while
    // installed. Tests that use it declare it before their SdlAudio: lines logged by that
    // constructor are then caught, and the audio object is destroyed before the sink is cleared.
    LogCapture() {
        eng::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    // Passes nullptr whatever sink was set before, so an inner capture ending early would leave an
    // outer one deaf.
    ~LogCapture() { eng::setLogSink(nullptr); }
    std::vector<std::string> lines;
};

/// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        hadOld_ = old != nullptr;
        // Copied before setenv runs, because setenv may overwrite or free the text that getenv
        // returned.
        if (hadOld_) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // The flag keeps a variable that was set to empty text apart from one that was not set,
        // which old_ alone could not tell.
        if (hadOld_)
            setenv(name_.c_str(), old_.c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::string old_;
    bool hadOld_ = false;
};

// WAV numbers are little-endian, so the low byte goes first whatever the host's byte order: 22050
// is 0x5622 and its low half is stored as 22 56.
void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

/// A short mono 16-bit WAV of a square wave.
void writeWav(const std::string& path) {
    const uint32_t rate = 22050;
    // A tenth of a second: 22050 / 10 = 2205 samples, or 4410 bytes of data.
    const uint32_t samples = rate / 10;
    std::vector<uint8_t> data;
    // The level flips every 50 samples, so one wave takes 100 samples, about 220 Hz. The cast
    // keeps the two's complement bits of -8000, giving 57536, which a reader of signed 16-bit
    // samples takes as -8000 again.
    for (uint32_t i = 0; i < samples; ++i) put16(data, static_cast<uint16_t>((i / 50) % 2 ? 8000 : -8000));
    std::vector<uint8_t> file = {'R', 'I', 'F', 'F'};
    // Bytes after this size field: 4 for WAVE, 24 for the format chunk, 8 for the data chunk's
    // header, then the samples. Here that is 36 + 4410 = 4446.
    put32(file, static_cast<uint32_t>(36 + data.size()));
    file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(file, 16);
    put16(file, 1);  // PCM
    put16(file, 1);  // mono
    put32(file, rate);
    // Bytes per second, 22050 * 2 = 44100; the next two fields are bytes per sample frame and bits
    // per sample, and must agree with it.
    put32(file, rate * 2);
    put16(file, 2);
    put16(file, 16);
    file.insert(file.end(), {'d', 'a', 't', 'a'});
    put32(file, static_cast<uint32_t>(data.size()));
    file.insert(file.end(), data.begin(), data.end());
    FILE* f = std::fopen(path.c_str(), "wb");
    // ASSERT returns from this helper alone, so a calling test records the failure and carries on.
    ASSERT_NE(f, nullptr);
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
}

size_t countContaining(const std::vector<std::string>& lines, const std::string& text) {
    size_t n = 0;
    for (const auto& line : lines) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace

TEST(SdlAudio, WithNoAudioDeviceRunsSilentAfterOneLogLine) {
    // Set before SdlAudio is built, since SDL reads the driver name when audio starts. SDL has no
    // driver of this name, so opening fails even on a machine with sound.
    ScopedEnv driver("SDL_AUDIODRIVER", "pt-no-such-driver");
    LogCapture log;
    testing_files::TempDir dir;
    eng::SdlAudio audio(dir.path());
    EXPECT_TRUE(audio.isSilent());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("no audio device"), std::string::npos) << log.lines[0];

    // The folder is empty, yet the log must still hold one line at the end: when silent, absent
    // files are not reported.
    audio.preloadEffect("button.wav");
    EXPECT_EQ(audio.playEffect("button.wav"), -1);
    audio.setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.5f);
    audio.playBackgroundMusic("bgmusic.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(log.lines.size(), 1u) << "silence is announced once";
}

TEST(SdlAudio, DummyDriverPlaysEffectsAndReportsMp3Support) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    testing_files::TempDir dir;
    writeWav(dir.file("beep.wav"));
    LogCapture log;
    eng::SdlAudio audio(dir.path());
    // The failure message shows the first log line, with a guard because the log may be empty.
    ASSERT_FALSE(audio.isSilent()) << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_EQ(countContaining(log.lines, "audio: MP3 support: "), 1u);

    audio.preloadEffect("beep.wav");
    EXPECT_GE(audio.playEffect("beep.wav"), 0);
    audio.setEffectsVolume(0.0f);
    EXPECT_GE(audio.playEffect("beep.wav"), 0) << "a muted effect still takes a channel";
}

TEST(SdlAudio, MissingSoundIsLoggedOnceByNameThenSilent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    testing_files::TempDir dir;
    LogCapture log;
    eng::SdlAudio audio(dir.path());
    ASSERT_FALSE(audio.isSilent());
    // Counted after construction, which logs lines of its own; later checks measure growth from
    // here.
    size_t before = log.lines.size();
    EXPECT_EQ(audio.playEffect("gone.wav"), -1);
    EXPECT_EQ(audio.playEffect("gone.wav"), -1);
    // Two plays and a preload of one name must add a single line between them, so the report is
    // remembered across both calls.
    audio.preloadEffect("gone.wav");
    ASSERT_EQ(log.lines.size(), before + 1);
    EXPECT_NE(log.lines.back().find("gone.wav"), std::string::npos) << log.lines.back();

    audio.playBackgroundMusic("gone.mp3", true);
    EXPECT_EQ(log.lines.size(), before + 2);
    EXPECT_NE(log.lines.back().find("gone.mp3"), std::string::npos);
    // The game's music policy still sees the state it set.
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST(SdlAudio, ASoundThatIsAFifoOrAFolderIsRefusedWithoutWaiting) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    testing_files::TempDir dir;
    // Opening a FIFO for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a plain open would hang the test.
    ASSERT_EQ(mkfifo(dir.file("pipe.wav").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo(dir.file("pipe.mp3").c_str(), 0644), 0);
    ASSERT_EQ(mkdir(dir.file("folder.wav").c_str(), 0755), 0);
    LogCapture log;
    eng::SdlAudio audio(dir.path());
    ASSERT_FALSE(audio.isSilent());
    const std::pair<const char*, const char*> cases[] = {
        {"pipe.wav", "(a FIFO)"}, {"folder.wav", "(a folder)"}, {"pipe.mp3", "(a FIFO)"}};
    for (auto [file, reason] : cases) {
        SCOPED_TRACE(file);
        const size_t before = log.lines.size();
        // The extension picks the route, so the refusal is checked for music as well as effects.
        if (std::string(file).find(".mp3") != std::string::npos) {
            audio.playBackgroundMusic(file, true);
        } else {
            EXPECT_EQ(audio.playEffect(file), -1);
        }
        ASSERT_EQ(log.lines.size(), before + 1);
        EXPECT_NE(log.lines.back().find(file), std::string::npos) << log.lines.back();
        EXPECT_NE(log.lines.back().find(reason), std::string::npos) << log.lines.back();
    }
}

TEST(SdlAudio, MusicPauseAndResumeKeepTheMusicGoing) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    testing_files::TempDir dir;
    // The music is a WAV, so this test does not depend on MP3 support.
    writeWav(dir.file("tune.wav"));
    eng::SdlAudio audio(dir.path());
    ASSERT_FALSE(audio.isSilent());
    audio.preloadBackgroundMusic("tune.wav");
    audio.playBackgroundMusic("tune.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}
