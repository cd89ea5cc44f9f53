// recorded_audio_test.cpp: the recorder keeps every call with the volume in force, and keeps
// music and volume state like a real service.
#include <gtest/gtest.h>

#include "engine/backend/headless/recorded_audio.h"

using eng::RecordedAudio;
using Op = RecordedAudio::Op;

// Each test builds its own recorder, drives it with a short run of calls, then checks the state
// getters, the call log or both. No state passes between tests, so they can run in any order.
// Within a test the order matters, since log entries are checked by position and volume.
TEST(RecordedAudio, RecordsEffectsWithTheVolumeInForce) {
    RecordedAudio audio;
    audio.preloadEffect("button.wav");
    audio.setEffectsVolume(0.0f);
    audio.playEffect("button.wav");
    audio.setEffectsVolume(1.0f);
    audio.playEffect("win.mp3");

    auto plays = audio.callsOf(Op::PlayEffect);
    // A fatal assert, because the lines below index plays[0] and plays[1] and would read past the
    // end of a shorter vector.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].file, "button.wav");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.0f);
    EXPECT_EQ(plays[1].file, "win.mp3");
    EXPECT_FLOAT_EQ(plays[1].volume, 1.0f);
    EXPECT_EQ(audio.playedEffects(), (std::vector<std::string>{"button.wav", "win.mp3"}));
    // One preload, two volume changes and two plays make five: setters and preloads take log slots
    // too, in call order.
    ASSERT_EQ(audio.calls().size(), 5u);
    EXPECT_EQ(audio.calls()[0].op, Op::PreloadEffect);
    EXPECT_EQ(audio.calls()[1].op, Op::SetEffectsVolume);
    EXPECT_FLOAT_EQ(audio.calls()[1].volume, 0.0f);
}

TEST(RecordedAudio, VolumeIsClampedToZeroToOne) {
    RecordedAudio audio;
    audio.setEffectsVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
    audio.setEffectsVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.0f);
}

TEST(RecordedAudio, MusicPausesAndResumesLikeARealService) {
    RecordedAudio audio;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();  // nothing started yet: stays silent
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.preloadBackgroundMusic("bgmusic.mp3");
    audio.playBackgroundMusic("bgmusic.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.musicFile(), "bgmusic.mp3");

    auto plays = audio.callsOf(Op::PlayMusic);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(audio.callsOf(Op::PauseMusic).size(), 1u);
    // Counts the early resume that started nothing as well as the one after the pause, so ignored
    // requests must still be logged.
    EXPECT_EQ(audio.callsOf(Op::ResumeMusic).size(), 2u);
}
