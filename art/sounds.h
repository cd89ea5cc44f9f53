// Sounds: the click, the two jingles and the looping music, synthesised as 16-bit PCM;
// the MP3 files are encoded by the `lame` program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

constexpr int kSampleRate = 44100;

/// Mono samples in -1..1.
using Samples = std::vector<float>;

Samples synthClick();
Samples synthWinJingle();
Samples synthFailJingle();
/// A calm loop: its last sample runs on into its first without a step.
Samples synthMusicLoop();

/// Writes 16-bit mono PCM WAV; false on failure.
bool writeWav(const std::string& path, const Samples& samples);
/// Writes `samples` to a temporary WAV beside `mp3Path` and encodes it with lame.
bool writeMp3(const std::string& mp3Path, const Samples& samples, int kbps);

}  // namespace art
