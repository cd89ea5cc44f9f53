// Sounds: additive synthesis of the click, the jingles and the music loop; WAV writing;
// MP3 encoding through the lame program (started directly, no shell).
#include "art/sounds.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

extern char** environ;

namespace art {

namespace {

constexpr double kTau = 6.283185307179586;

double midiHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

/// A deterministic noise source (no library random numbers: the bytes must not change).
struct Noise {
    uint32_t state = 0x9e3779b9u;
    double next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1 << 24) * 2.0 - 1.0;
    }
};

/// Adds a tone into `out` starting at sample `at`; wraps around when `loop` is set.
struct Tone {
    double hz = 440.0;
    double seconds = 1.0;   ///< how long the envelope runs
    double attack = 0.005;  ///< seconds
    double decay = 0.5;     ///< exponential time constant, seconds
    double hold = 0.0;      ///< seconds at full level before the decay (pads)
    double release = 0.05;  ///< fade at the end of `seconds`
    double gain = 0.3;
    double h2 = 0.0, h3 = 0.0, h4 = 0.0;  ///< harmonic weights
    double detuneCents = 0.0;             ///< second voice, for a chorus
};

void addTone(Samples& out, size_t at, const Tone& t, bool loop) {
    const size_t n = static_cast<size_t>(t.seconds * kSampleRate);
    const double det = std::pow(2.0, t.detuneCents / 1200.0);
    for (size_t i = 0; i < n; ++i) {
        const double s = double(i) / kSampleRate;
        double env = s < t.attack ? s / t.attack : 1.0;
        if (s > t.hold) env *= std::exp(-(s - std::max(t.hold, t.attack)) / t.decay);
        const double tail = t.seconds - s;
        if (tail < t.release) env *= std::max(0.0, tail / t.release);
        auto voice = [&](double hz) {
            const double ph = kTau * hz * s;
            return std::sin(ph) + t.h2 * std::sin(2 * ph) + t.h3 * std::sin(3 * ph) + t.h4 * std::sin(4 * ph);
        };
        double v = voice(t.hz);
        if (t.detuneCents != 0.0) v = 0.5 * (v + voice(t.hz * det));
        size_t idx = at + i;
        if (idx >= out.size()) {
            if (!loop) break;
            idx %= out.size();
        }
        out[idx] += static_cast<float>(env * t.gain * v);
    }
}

void normalise(Samples& s, double peak) {
    double m = 0.0;
    for (float v : s) m = std::max(m, std::fabs(double(v)));
    if (m <= 0.0) return;
    const double k = peak / m;
    for (float& v : s) v = static_cast<float>(v * k);
}

Tone bell(int midi, double gain) {
    Tone t;
    t.hz = midiHz(midi);
    t.seconds = 1.2;
    t.attack = 0.004;
    t.decay = 0.35;
    t.gain = gain;
    t.h2 = 0.35;
    t.h3 = 0.12;
    t.h4 = 0.06;
    t.release = 0.2;
    return t;
}

}  // namespace

Samples synthClick() {
    Samples s(static_cast<size_t>(0.045 * kSampleRate), 0.0f);
    Noise noise;
    double lp = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kSampleRate;
        // A bright tick and a little filtered noise, both gone within 40 ms.
        const double tick = std::sin(kTau * 1850.0 * t) * std::exp(-t / 0.006);
        const double body = std::sin(kTau * 620.0 * t) * std::exp(-t / 0.012);
        lp += 0.35 * (noise.next() - lp);
        const double n = lp * std::exp(-t / 0.004);
        const double fadeIn = std::min(1.0, t / 0.0008);
        s[i] = static_cast<float>(fadeIn * (0.55 * tick + 0.35 * body + 0.3 * n));
    }
    normalise(s, 0.7);
    return s;
}

Samples synthWinJingle() {
    Samples s(static_cast<size_t>(1.9 * kSampleRate), 0.0f);
    // Rising C major arpeggio, then the chord rings.
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        addTone(s, static_cast<size_t>(i * 0.11 * kSampleRate), bell(notes[i], 0.3), false);
    }
    const size_t at = static_cast<size_t>(0.5 * kSampleRate);
    for (int m : {72, 76, 79, 84, 88}) {
        Tone t = bell(m, 0.18);
        t.seconds = 1.35;
        t.decay = 0.55;
        addTone(s, at, t, false);
    }
    Tone sparkle = bell(96, 0.08);
    sparkle.decay = 0.15;
    addTone(s, at + 2000, sparkle, false);
    normalise(s, 0.8);
    return s;
}

Samples synthFailJingle() {
    Samples s(static_cast<size_t>(1.6 * kSampleRate), 0.0f);
    // Three soft falling notes and a low settle: "oh well", not a buzzer.
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        Tone t;
        t.hz = midiHz(notes[i]);
        t.seconds = 0.42;
        t.attack = 0.02;
        t.decay = 0.5;
        t.gain = 0.3;
        t.h2 = 0.2;
        t.h3 = 0.18;
        t.release = 0.1;
        addTone(s, static_cast<size_t>(i * 0.28 * kSampleRate), t, false);
    }
    Tone last;
    last.hz = midiHz(60);
    last.seconds = 0.8;
    last.attack = 0.03;
    last.decay = 0.35;
    last.gain = 0.32;
    last.h2 = 0.25;
    last.h3 = 0.15;
    last.release = 0.3;
    addTone(s, static_cast<size_t>(0.84 * kSampleRate), last, false);
    Tone lastLow = last;
    lastLow.hz = midiHz(48);
    lastLow.gain = 0.2;
    addTone(s, static_cast<size_t>(0.84 * kSampleRate), lastLow, false);
    normalise(s, 0.75);
    return s;
}

Samples synthMusicLoop() {
    // 16 bars of 4/4 at 96 beats a minute: 40 s. Every tone is added around the loop, so
    // the tails of the last bar ring on into the first.
    constexpr double beat = 60.0 / 96.0;
    constexpr int bars = 16;
    const size_t total = static_cast<size_t>(bars * 4 * beat * kSampleRate);
    Samples s(total, 0.0f);
    auto at = [&](double beats) { return static_cast<size_t>(beats * beat * kSampleRate); };

    // Chord roots (MIDI) and qualities: C G Am F | C G F C | Am F C G | F G C C.
    struct Chord {
        int root;
        bool minor;
    };
    const Chord chords[bars] = {{60, false}, {55, false}, {57, true},  {53, false}, {60, false}, {55, false},
                                {53, false}, {60, false}, {57, true},  {53, false}, {60, false}, {55, false},
                                {53, false}, {55, false}, {60, false}, {60, false}};
    for (int b = 0; b < bars; ++b) {
        const Chord& ch = chords[b];
        const int third = ch.minor ? 3 : 4;
        const bool last = b == bars - 1;
        // Pad: a soft chorus of the triad, fading out before the loop closes.
        for (int iv : {0, third, 7}) {
            Tone pad;
            pad.hz = midiHz(ch.root + iv);
            pad.seconds = last ? 2.6 * beat : 4.3 * beat;
            pad.attack = 0.35;
            pad.hold = 3.0 * beat;
            pad.decay = 1.2;
            pad.release = last ? 1.2 * beat : 0.6 * beat;
            pad.gain = 0.055;
            pad.h2 = 0.15;
            pad.detuneCents = 6.0;
            addTone(s, at(b * 4.0), pad, true);
        }
        // Bass on beats 1 and 3.
        for (int k = 0; k < (last ? 1 : 2); ++k) {
            Tone bass;
            bass.hz = midiHz(ch.root - 24 + (k == 1 ? 7 : 0));
            bass.seconds = 1.8 * beat;
            bass.attack = 0.01;
            bass.decay = 0.6;
            bass.release = 0.25;
            bass.gain = 0.16;
            bass.h2 = 0.3;
            addTone(s, at(b * 4.0 + k * 2.0), bass, true);
        }
        // Gentle arpeggio in eighths.
        const int pattern[8] = {0, 7, 12, third + 12, 7, 12, third, 7};
        for (int e = 0; e < (last ? 4 : 8); ++e) {
            Tone pl;
            pl.hz = midiHz(ch.root + pattern[e]);
            pl.seconds = 1.1;
            pl.attack = 0.004;
            pl.decay = 0.28;
            pl.release = 0.3;
            pl.gain = 0.05;
            pl.h2 = 0.25;
            pl.h3 = 0.05;
            addTone(s, at(b * 4.0 + e * 0.5), pl, true);
        }
    }
    // The tune on top, as (bar, beat, MIDI note, length in beats).
    struct Note {
        int bar;
        double beat;
        int midi;
        double len;
    };
    const Note tune[] = {
        {0, 0, 76, 1.5},   {0, 1.5, 74, 0.5}, {0, 2, 72, 1},    {0, 3, 67, 1},      {1, 0, 74, 1.5},
        {1, 1.5, 71, 0.5}, {1, 2, 67, 2},     {2, 0, 72, 1},    {2, 1, 76, 1},      {2, 2, 81, 1.5},
        {2, 3.5, 79, 0.5}, {3, 0, 81, 1},     {3, 1, 79, 0.5},  {3, 1.5, 77, 0.5},  {3, 2, 76, 2},
        {4, 0, 76, 1},     {4, 1, 79, 1},     {4, 2, 84, 1.5},  {4, 3.5, 83, 0.5},  {5, 0, 83, 1},
        {5, 1, 81, 0.5},   {5, 1.5, 79, 0.5}, {5, 2, 74, 2},    {6, 0, 72, 1},      {6, 1, 74, 1},
        {6, 2, 77, 1},     {6, 3, 76, 1},     {7, 0, 72, 3},    {8, 0, 69, 1},      {8, 1, 72, 1},
        {8, 2, 76, 1.5},   {8, 3.5, 74, 0.5}, {9, 0, 72, 1},    {9, 1, 69, 1},      {9, 2, 72, 2},
        {10, 0, 76, 1},    {10, 1, 79, 1},    {10, 2, 76, 1},   {10, 3, 72, 1},     {11, 0, 74, 2},
        {11, 2, 71, 1},    {11, 3, 74, 1},    {12, 0, 77, 1.5}, {12, 1.5, 76, 0.5}, {12, 2, 74, 1},
        {12, 3, 72, 1},    {13, 0, 74, 1},    {13, 1, 79, 1},   {13, 2, 77, 1},     {13, 3, 74, 1},
        {14, 0, 76, 2},    {14, 2, 74, 1},    {14, 3, 72, 1},   {15, 0, 72, 2},
    };
    for (const Note& n : tune) {
        Tone lead;
        lead.hz = midiHz(n.midi);
        lead.seconds = std::min(n.len * beat + 0.6, 2.4);
        lead.attack = 0.012;
        lead.decay = 0.5 + 0.25 * n.len;
        lead.release = 0.35;
        lead.gain = 0.11;
        lead.h2 = 0.22;
        lead.h3 = 0.08;
        lead.h4 = 0.03;
        addTone(s, at(n.bar * 4.0 + n.beat), lead, true);
    }
    // A soft echo, run twice around the loop so it is settled where the loop closes.
    const size_t delay = at(0.75);
    Samples wet(total, 0.0f);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < total; ++i) {
            const size_t j = (i + total - delay) % total;
            wet[i] = static_cast<float>(0.3 * (s[j] + wet[j]));
        }
    }
    for (size_t i = 0; i < total; ++i) s[i] += wet[i] * 0.6f;
    normalise(s, 0.7);
    return s;
}

bool writeWav(const std::string& path, const Samples& samples) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    auto u32 = [&](uint32_t v) {
        const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff),
                           char((v >> 24) & 0xff)};
        f.write(b, 4);
    };
    auto u16 = [&](uint16_t v) {
        const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
        f.write(b, 2);
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    for (float v : samples) {
        const double c = std::max(-1.0, std::min(1.0, double(v)));
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0))));
    }
    return static_cast<bool>(f);
}

bool writeMp3(const std::string& mp3Path, const Samples& samples, int kbps) {
    const std::string wavPath = mp3Path + ".tmp.wav";
    if (!writeWav(wavPath, samples)) return false;
    const std::string rate = std::to_string(kbps);
    // Constant bit rate, mono, fixed quality: the same input gives the same bytes.
    const char* args[] = {"lame",
                          "--quiet",
                          "--nohist",
                          "-m",
                          "m",
                          "--cbr",
                          "-b",
                          rate.c_str(),
                          "-q",
                          "2",
                          "--noreplaygain",
                          wavPath.c_str(),
                          mp3Path.c_str(),
                          nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "lame", nullptr, nullptr, const_cast<char* const*>(args), environ);
    bool ok = false;
    if (rc == 0) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid) ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    } else {
        std::fprintf(stderr, "art_generator: cannot start lame\n");
    }
    std::remove(wavPath.c_str());
    return ok;
}

}  // namespace art
