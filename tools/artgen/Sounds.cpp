// The eight clips, synthesised: soft bells, a paper snap and small pops. The writer normalises
// each to -1 dBFS.

#include <cmath>
#include <cstdint>
#include <vector>

#include "Artgen.h"
#include "board/AssetNames.h"

namespace art {

namespace {

using Buffer = std::vector<float>;
constexpr double kRate = kSampleRate;

Buffer silence(double seconds) { return Buffer(static_cast<std::size_t>(seconds * kRate), 0.0f); }

struct Noise {
    std::uint32_t state = 0x9e3779b9u;
    double next() {  // white noise in [-1, 1)
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
};

// A tone of a few partials with a short attack and an exponential decay. When `wrap` is set the
// tone is written around the end of the buffer, for clips that loop.
struct Partial {
    double ratio, gain, decayScale;
};

void tone(Buffer& b, double start, double freq, double amp, double attack, double decay,
          std::initializer_list<Partial> partials, bool wrap = false) {
    const std::size_t n = b.size();
    const std::size_t first = static_cast<std::size_t>(start * kRate);
    const std::size_t len = static_cast<std::size_t>(std::min(decay * 9, 4.0) * kRate);
    for (std::size_t i = 0; i < len; ++i) {
        std::size_t at = first + i;
        if (at >= n) {
            if (!wrap) break;
            at %= n;
        }
        double t = i / kRate;
        double env = (1 - std::exp(-t / attack));
        double v = 0;
        for (const Partial& p : partials)
            v += p.gain * std::exp(-t / (decay * p.decayScale)) * std::sin(2 * M_PI * freq * p.ratio * t);
        b[at] += static_cast<float>(amp * env * v);
    }
}

const std::initializer_list<Partial> kBell = {{1, 1, 1}, {2, 0.45, 0.5}, {3, 0.22, 0.35}, {4.2, 0.1, 0.25}};
const std::initializer_list<Partial> kSoft = {{1, 1, 1}, {2, 0.18, 0.6}, {3, 0.06, 0.4}};
const std::initializer_list<Partial> kHollow = {{1, 1, 1}, {3, 0.2, 0.7}, {5, 0.07, 0.5}};

double midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// One-pole filters over a whole buffer.
void lowPass(Buffer& b, double cutoff) {
    double a = 1 - std::exp(-2 * M_PI * cutoff / kRate), y = 0;
    for (float& x : b) x = static_cast<float>(y += a * (x - y));
}
void highPass(Buffer& b, double cutoff) {
    double a = std::exp(-2 * M_PI * cutoff / kRate), y = 0, prev = 0;
    for (float& x : b) {
        y = a * (y + x - prev);
        prev = x;
        x = static_cast<float>(y);
    }
}

// 0: a card lands: a short papery swish ending in a soft snap.
Buffer sortCard() {
    Buffer b = silence(0.12);
    Noise n;
    Buffer swish = silence(0.12);
    for (std::size_t i = 0; i < swish.size(); ++i) {
        double t = i / kRate;
        double env = t < 0.035 ? t / 0.035 : std::exp(-(t - 0.035) / 0.018);
        swish[i] = static_cast<float>(n.next() * env);
    }
    highPass(swish, 1200);
    lowPass(swish, 4500);
    lowPass(swish, 6000);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] += swish[i];
    tone(b, 0.034, 190, 0.35, 0.001, 0.018, kSoft);
    return b;
}

// 1: a refused move: two soft, low, falling notes.
Buffer wrongMove() {
    Buffer b = silence(0.34);
    tone(b, 0.0, midi(63), 0.6, 0.004, 0.07, kHollow);
    tone(b, 0.12, midi(58), 0.6, 0.004, 0.09, kHollow);
    lowPass(b, 2500);
    return b;
}

// 2: a won game: a rising bell arpeggio that settles on a chord.
Buffer win() {
    Buffer b = silence(1.8);
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) tone(b, i * 0.11, midi(notes[i]), 0.5, 0.003, 0.28, kBell);
    for (double n : {72.0, 76.0, 79.0, 84.0, 88.0}) tone(b, 0.48, midi(n), 0.26, 0.01, 0.5, kBell);
    return b;
}

// 3: a lost game: three soft notes falling in a minor key.
Buffer lose() {
    Buffer b = silence(1.4);
    tone(b, 0.0, midi(67), 0.55, 0.01, 0.22, kSoft);
    tone(b, 0.26, midi(63), 0.55, 0.01, 0.22, kSoft);
    tone(b, 0.52, midi(60), 0.6, 0.01, 0.38, kSoft);
    tone(b, 0.52, midi(48), 0.25, 0.02, 0.38, kSoft);
    return b;
}

// 4: a button: a small rounded pop.
Buffer button() {
    Buffer b = silence(0.08);
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        double f = 620 + 500 * std::exp(-t / 0.012);
        phase += 2 * M_PI * f / kRate;
        b[i] = static_cast<float>(std::sin(phase) * (1 - std::exp(-t / 0.0015)) * std::exp(-t / 0.016));
    }
    return b;
}

// 5: auto-complete: a quick climb of bells.
Buffer autoWin() {
    Buffer b = silence(1.1);
    const double scale[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93};
    for (int i = 0; i < 10; ++i) tone(b, i * 0.05, midi(scale[i]), 0.35, 0.002, 0.16, kBell);
    tone(b, 0.5, midi(96), 0.3, 0.004, 0.3, kBell);
    return b;
}

// 6: a hint: a gentle two-note chime.
Buffer hint() {
    Buffer b = silence(0.7);
    tone(b, 0.0, midi(81), 0.5, 0.003, 0.16, kBell);
    tone(b, 0.1, midi(88), 0.45, 0.003, 0.2, kBell);
    return b;
}

// 7: the auto-complete loop: a light arpeggio of 8 steps; notes ring across the end into the
// start, so the clip joins itself without a seam.
Buffer autoWinLoop() {
    const double step = 0.2;
    Buffer b = silence(step * 8);
    const double notes[8] = {72, 79, 76, 84, 74, 81, 79, 86};
    for (int i = 0; i < 8; ++i) {
        tone(b, i * step, midi(notes[i]), 0.4, 0.003, 0.14, kBell, true);
        if (i % 2 == 0) tone(b, i * step, midi(notes[i] - 24), 0.18, 0.01, 0.3, kSoft, true);
    }
    return b;
}

}  // namespace

void addSounds(Catalogue& c) {
    using namespace assets;
    c.sounds.push_back({clipName(kClipSortCard), false, sortCard});
    c.sounds.push_back({clipName(kClipWrong), false, wrongMove});
    c.sounds.push_back({clipName(kClipWin), false, win});
    c.sounds.push_back({clipName(kClipLose), false, lose});
    c.sounds.push_back({clipName(kClipButton), false, button});
    c.sounds.push_back({clipName(kClipAutoWin), false, autoWin});
    c.sounds.push_back({clipName(kClipHint), false, hint});
    c.sounds.push_back({clipName(kClipAutoWinLoop), true, autoWinLoop});
}

}  // namespace art
