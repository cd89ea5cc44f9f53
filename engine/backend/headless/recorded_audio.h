// recorded_audio.h: an audio service that plays nothing and records every call, for tests and
// headless runs. It keeps state like a real one (music playing or paused, effects volume).
#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"

namespace eng {

class RecordedAudio : public Audio {
public:
    enum class Op {
        PreloadEffect,
        PlayEffect,
        SetEffectsVolume,
        PreloadMusic,
        PlayMusic,
        PauseMusic,
        ResumeMusic,
    };
    /// One call as it was made.
    struct Call {
        Op op = Op::PlayEffect;
        std::string file;     ///< empty for calls without a file
        float volume = 0.0f;  ///< effects volume in force (0..1) when the call was made
        bool loop = false;    ///< PlayMusic only
    };

    void preloadEffect(const std::string& file) override;
    /// Returns a channel id counting up from 0.
    int playEffect(const std::string& file) override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return volume_; }

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicStarted_ && !musicPaused_; }

    const std::vector<Call>& calls() const { return calls_; }
    /// Calls of one kind, in order.
    std::vector<Call> callsOf(Op op) const;
    /// The effect files played, in order.
    std::vector<std::string> playedEffects() const;
    /// The music file last started; empty if none.
    const std::string& musicFile() const { return musicFile_; }
    void clear() { calls_.clear(); }

private:
    void record(Op op, const std::string& file, bool loop = false);

    std::vector<Call> calls_;
    float volume_ = 1.0f;
    std::string musicFile_;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
    int nextChannel_ = 0;
};

/// Readable name of an operation ("PlayEffect") for test messages.
const char* toString(RecordedAudio::Op op);

}  // namespace eng
