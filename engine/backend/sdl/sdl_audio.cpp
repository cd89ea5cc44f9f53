// sdl_audio.cpp: SDL_mixer effects (Mix_Chunk per file) and music (Mix_Music), or silence.
// Depends on SDL2 and SDL2_mixer.
#include "engine/backend/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/sdl_files.h"
#include "engine/log.h"

namespace eng {

// Plays effects and one background music through SDL_mixer, falling back to silence when a
// start-up step fails. Opening goes subsystem, device, decoders, and a flag records each stage so
// that the destructor undoes just what succeeded. Effects and music share one loading path: look
// in the cache, open a checked stream, decode, then keep the result until destruction or remember
// the name as unplayable. The music flags are updated even when nothing can sound, so pause,
// resume and the playing query answer consistently without a device.
SdlAudio::SdlAudio(std::string assetDir) : assetDir_(std::move(assetDir)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device (%s); running silent", SDL_GetError());
        return;
    }
    audioSubsystem_ = true;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: no audio device (%s); running silent", Mix_GetError());
        return;
    }
    silent_ = false;
    mixerInit_ = true;
    int flags = Mix_Init(MIX_INIT_MP3);
    if ((flags & MIX_INIT_MP3) != 0) {
        log("audio: MP3 support: yes");
    } else {
        log("audio: MP3 support: no (%s)", Mix_GetError());
    }
}

SdlAudio::~SdlAudio() {
    // Stop playback before freeing, so the mixer is not reading samples or a stream that is going
    // away; the device closes only after that.
    if (!silent_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
    for (auto& entry : musics_) Mix_FreeMusic(entry.second);
    if (!silent_) Mix_CloseAudio();
    if (mixerInit_) Mix_Quit();
    // Depends on its own flag, not silent_: the subsystem may have started although the device
    // then failed to open.
    if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::pathOf(const std::string& file) const {
    if (assetDir_.empty() || (!file.empty() && file[0] == '/')) return file;
    return assetDir_ + "/" + file;
}

// The insert succeeds only the first time, so each name is logged once. Effects and music share
// the set, and a name in it is not tried again.
void SdlAudio::reportMissing(const std::string& file, const char* reason) {
    if (missing_.insert(file).second)
        log("audio: cannot load sound \"%s\" (%s); it stays silent", file.c_str(), reason);
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    if (silent_ || missing_.count(file) != 0) return nullptr;
    auto found = chunks_.find(file);
    if (found != chunks_.end()) return found->second;
    // Open the file ourselves: Mix_LoadWAV would replace "file not found" with a vaguer error.
    std::string why;
    SDL_RWops* rw = openRegularStream(pathOf(file), why);
    if (rw == nullptr) {
        reportMissing(file, why.c_str());
        return nullptr;
    }
    // The 1 makes SDL_mixer close the stream, on failure too, so neither branch closes it.
    Mix_Chunk* loaded = Mix_LoadWAV_RW(rw, 1);
    if (loaded == nullptr) {
        reportMissing(file, Mix_GetError());
        return nullptr;
    }
    chunks_[file] = loaded;
    return loaded;
}

Mix_Music* SdlAudio::music(const std::string& file) {
    if (silent_ || missing_.count(file) != 0) return nullptr;
    auto found = musics_.find(file);
    if (found != musics_.end()) return found->second;
    std::string why;
    SDL_RWops* rw = openRegularStream(pathOf(file), why);
    if (rw == nullptr) {
        reportMissing(file, why.c_str());
        return nullptr;
    }
    // The music streams from the file: SDL_mixer closes it with the music.
    Mix_Music* loaded = Mix_LoadMUS_RW(rw, 1);
    if (loaded == nullptr) {
        reportMissing(file, Mix_GetError());
        return nullptr;
    }
    musics_[file] = loaded;
    return loaded;
}

void SdlAudio::preloadEffect(const std::string& file) { chunk(file); }

int SdlAudio::playEffect(const std::string& file) {
    Mix_Chunk* c = chunk(file);
    if (c == nullptr) return -1;
    // The volume belongs to the chunk, so set it on every play: it may have changed since.
    Mix_VolumeChunk(c, static_cast<int>(std::lround(effectsVolume_ * MIX_MAX_VOLUME)));
    return Mix_PlayChannel(-1, c, 0);
}

// Clamped to 0..1, so 1.5 is kept as 1. A sounding effect keeps its level until its chunk is next
// played.
void SdlAudio::setEffectsVolume(float volume) { effectsVolume_ = std::min(1.0f, std::max(0.0f, volume)); }

void SdlAudio::preloadBackgroundMusic(const std::string& file) { music(file); }

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
    // State is recorded before loading, so a file that cannot be played still counts as the
    // current music.
    musicFile_ = file;
    musicStarted_ = true;
    musicLooping_ = loop;
    musicPaused_ = false;
    Mix_Music* m = music(file);
    if (m != nullptr) Mix_PlayMusic(m, loop ? -1 : 0);
}

void SdlAudio::pauseBackgroundMusic() {
    if (!musicStarted_) return;
    musicPaused_ = true;
    if (!silent_) Mix_PauseMusic();
}

void SdlAudio::resumeBackgroundMusic() {
    if (!musicStarted_) return;
    musicPaused_ = false;
    if (!silent_) Mix_ResumeMusic();
}

bool SdlAudio::isBackgroundMusicPlaying() const {
    if (!musicStarted_ || musicPaused_) return false;
    // A music played once ends by itself; a looping one (or a silent one) plays on.
    if (!silent_ && !musicLooping_ && missing_.count(musicFile_) == 0) return Mix_PlayingMusic() != 0;
    return true;
}

}  // namespace eng
