// sdl_audio.h: the audio service on SDL_mixer: cached effects and one looping background music.
// Depends on SDL2 and SDL2_mixer; owns the SDL audio subsystem for its lifetime. With no audio
// device it logs one line and runs silent, keeping the same state as if it played.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class SdlAudio : public Audio {
public:
    /// Opens the default audio device. `assetDir` is the folder sound file names are relative to.
    explicit SdlAudio(std::string assetDir);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void preloadEffect(const std::string& file) override;
    int playEffect(const std::string& file) override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;

    /// True when no device could be opened: every call keeps state but nothing sounds.
    bool isSilent() const { return silent_; }

private:
    std::string pathOf(const std::string& file) const;
    /// The cached chunk, loading it on first use; null when the file cannot be played.
    Mix_Chunk* chunk(const std::string& file);
    Mix_Music* music(const std::string& file);
    void reportMissing(const std::string& file, const char* reason);

    std::string assetDir_;
    bool silent_ = true;
    bool audioSubsystem_ = false;
    bool mixerInit_ = false;
    float effectsVolume_ = 1.0f;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> musics_;
    std::set<std::string> missing_;
    std::string musicFile_;
    bool musicStarted_ = false;
    bool musicLooping_ = false;
    bool musicPaused_ = false;
};

}  // namespace eng
