// recorded_audio.cpp: the recording audio service.
#include "engine/backend/headless/recorded_audio.h"

#include <algorithm>

namespace eng {

// Stands in for a sound player by logging each call with the effects volume in force, while
// keeping just enough state to answer volume and music queries. The public calls update that state
// first and then come here, so an entry shows the volume after its own change. callsOf and
// playedEffects filter the log in call order.
void RecordedAudio::record(Op op, const std::string& file, bool loop) {
    Call call;
    call.op = op;
    call.file = file;
    call.volume = volume_;
    call.loop = loop;
    calls_.push_back(call);
}

void RecordedAudio::preloadEffect(const std::string& file) { record(Op::PreloadEffect, file); }

int RecordedAudio::playEffect(const std::string& file) {
    record(Op::PlayEffect, file);
    // Clearing the log does not reset this counter, so ids stay distinct across a clear.
    return nextChannel_++;
}

void RecordedAudio::setEffectsVolume(float volume) {
    // Clamped before it is logged: a request for 1.5 is recorded as 1.0.
    volume_ = std::min(1.0f, std::max(0.0f, volume));
    record(Op::SetEffectsVolume, std::string());
}

void RecordedAudio::preloadBackgroundMusic(const std::string& file) { record(Op::PreloadMusic, file); }

void RecordedAudio::playBackgroundMusic(const std::string& file, bool loop) {
    musicFile_ = file;
    musicStarted_ = true;
    // New music starts unpaused even if the previous piece was paused.
    musicPaused_ = false;
    record(Op::PlayMusic, file, loop);
}

void RecordedAudio::pauseBackgroundMusic() {
    // A pause before any music has started is logged but leaves no paused state behind.
    if (musicStarted_) musicPaused_ = true;
    record(Op::PauseMusic, std::string());
}

void RecordedAudio::resumeBackgroundMusic() {
    if (musicStarted_) musicPaused_ = false;
    record(Op::ResumeMusic, std::string());
}

std::vector<RecordedAudio::Call> RecordedAudio::callsOf(Op op) const {
    std::vector<Call> out;
    for (const Call& call : calls_) {
        if (call.op == op) out.push_back(call);
    }
    return out;
}

std::vector<std::string> RecordedAudio::playedEffects() const {
    std::vector<std::string> out;
    for (const Call& call : calls_) {
        if (call.op == Op::PlayEffect) out.push_back(call.file);
    }
    return out;
}

const char* toString(RecordedAudio::Op op) {
    switch (op) {
    case RecordedAudio::Op::PreloadEffect: return "PreloadEffect";
    case RecordedAudio::Op::PlayEffect: return "PlayEffect";
    case RecordedAudio::Op::SetEffectsVolume: return "SetEffectsVolume";
    case RecordedAudio::Op::PreloadMusic: return "PreloadMusic";
    case RecordedAudio::Op::PlayMusic: return "PlayMusic";
    case RecordedAudio::Op::PauseMusic: return "PauseMusic";
    case RecordedAudio::Op::ResumeMusic: return "ResumeMusic";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

}  // namespace eng
