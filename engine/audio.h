// audio.h: the audio service the game talks to: short effects and one looping background music.
// Backends: SDL_mixer (engine/backend/sdl) and a recorder (engine/backend/headless).
#pragma once

#include <string>

namespace eng {

class Audio {
public:
    virtual ~Audio() = default;

    /// File names are relative to the asset folder ("button.wav").
    virtual void preloadEffect(const std::string& file) = 0;
    /// Plays at the current effects volume; returns a channel id, or -1 when nothing played.
    virtual int playEffect(const std::string& file) = 0;
    /// 0.0 (silent) to 1.0.
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    /// Pause keeps the position; resume carries on from it.
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
};

}  // namespace eng
