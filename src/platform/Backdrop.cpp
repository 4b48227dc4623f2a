#include "platform/Backdrop.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

constexpr float kLightReach = 0.62f;     // of the side: where a radial light reaches the rim colour
constexpr float kVignetteStart = 0.3f;   // of the side, from the middle: no darkening inside
constexpr float kVignetteReach = 0.72f;  // of the side: full darkening from here out

struct Rgbf {
    float r, g, b;
};

Rgbf channels(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff), static_cast<float>((rgb >> 8) & 0xff),
            static_cast<float>(rgb & 0xff)};
}

std::uint32_t toByte(float v) {
    return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

// Linear sampling positions of one axis: the two source pixels and the weight of the second.
struct Taps {
    std::vector<int> first, second;
    std::vector<float> weight;
};

Taps taps(int count, float centreOffset, float scale, float density, int sourceSize) {
    Taps t;
    t.first.resize(static_cast<std::size_t>(count));
    t.second.resize(static_cast<std::size_t>(count));
    t.weight.resize(static_cast<std::size_t>(count));
    const float half = kBackdropSide / 2;
    for (int i = 0; i < count; ++i) {
        const float natural = half + (static_cast<float>(i) + 0.5f - centreOffset) / scale;
        const float s = natural * density - 0.5f;
        const float base = std::floor(s);
        const int a = static_cast<int>(base);
        const auto k = static_cast<std::size_t>(i);
        t.first[k] = std::clamp(a, 0, sourceSize - 1);
        t.second[k] = std::clamp(a + 1, 0, sourceSize - 1);
        t.weight[k] = s - base;
    }
    return t;
}

}  // namespace

void composeBackdrop(const BackdropLook& look, const PixelImage& pattern, float patternDensity, float scale,
                     int width, int height, std::vector<std::uint32_t>& out) {
    width = std::max(0, width);
    height = std::max(0, height);
    out.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    if (width == 0 || height == 0) return;
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
    const bool layered = look.hasPattern && pattern.width > 0 && pattern.height > 0 &&
                         pattern.pixels.size() == static_cast<std::size_t>(pattern.width) *
                                                      static_cast<std::size_t>(pattern.height) &&
                         patternDensity > 0 && std::isfinite(patternDensity);
    Taps across, down;
    if (layered) {
        across = taps(width, static_cast<float>(width) / 2, scale, patternDensity, pattern.width);
        down = taps(height, static_cast<float>(height) / 2, scale, patternDensity, pattern.height);
    }
    const Rgbf c0 = channels(look.centre), c1 = channels(look.rim);
    const Rgbf dc{c1.r - c0.r, c1.g - c0.g, c1.b - c0.b};
    const float half = kBackdropSide / 2;
    const float lightReach = kBackdropSide * kLightReach;
    const float vStart = kBackdropSide * kVignetteStart;
    const float vSpan = kBackdropSide * (kVignetteReach - kVignetteStart);
    const int spotCount = std::clamp(look.spotCount, 0, static_cast<int>(look.spots.size()));

    for (int py = 0; py < height; ++py) {
        const float v = half + (static_cast<float>(py) + 0.5f - static_cast<float>(height) / 2) / scale;
        std::uint32_t* row = out.data() + static_cast<std::size_t>(py) * static_cast<std::size_t>(width);
        for (int px = 0; px < width; ++px) {
            const float u = half + (static_cast<float>(px) + 0.5f - static_cast<float>(width) / 2) / scale;
            const float fromMiddle = std::hypot(u - half, v - half);
            float t = 0;
            switch (look.light) {
                case BackdropLight::Radial:
                    t = fromMiddle / lightReach;
                    break;
                case BackdropLight::Vertical:
                    t = v / kBackdropSide;
                    break;
                case BackdropLight::Diagonal:
                    t = (u + v) / (2 * kBackdropSide);
                    break;
            }
            t = std::clamp(t, 0.0f, 1.0f);
            Rgbf c{c0.r + dc.r * t, c0.g + dc.g * t, c0.b + dc.b * t};

            for (int i = 0; i < spotCount; ++i) {
                const BackdropSpot& s = look.spots[static_cast<std::size_t>(i)];
                if (!(s.rx > 0) || !(s.ry > 0)) continue;
                const float dx = u - s.x, dy = v - s.y;
                const float cs = std::cos(s.turn), sn = std::sin(s.turn);
                const float lx = dx * cs + dy * sn, ly = -dx * sn + dy * cs;
                const float r = std::hypot(lx / s.rx, ly / s.ry);
                if (r >= 1) continue;
                const float a = s.alpha * (1 - r);
                const Rgbf sc = channels(s.rgb);
                c = {c.r + (sc.r - c.r) * a, c.g + (sc.g - c.g) * a, c.b + (sc.b - c.b) * a};
            }

            if (layered) {
                const auto xi = static_cast<std::size_t>(px), yi = static_cast<std::size_t>(py);
                const std::size_t w = static_cast<std::size_t>(pattern.width);
                const std::uint32_t* r0 =
                    pattern.pixels.data() + static_cast<std::size_t>(down.first[yi]) * w;
                const std::uint32_t* r1 =
                    pattern.pixels.data() + static_cast<std::size_t>(down.second[yi]) * w;
                const std::uint32_t p00 = r0[across.first[xi]], p01 = r0[across.second[xi]];
                const std::uint32_t p10 = r1[across.first[xi]], p11 = r1[across.second[xi]];
                if ((p00 | p01 | p10 | p11) != 0) {
                    const float fx = across.weight[xi], fy = down.weight[yi];
                    const float w00 = (1 - fx) * (1 - fy), w01 = fx * (1 - fy), w10 = (1 - fx) * fy,
                                w11 = fx * fy;
                    auto mixed = [&](int shift) {
                        auto ch = [&](std::uint32_t p) { return static_cast<float>((p >> shift) & 0xff); };
                        return ch(p00) * w00 + ch(p01) * w01 + ch(p10) * w10 + ch(p11) * w11;
                    };
                    const float keep = 1 - mixed(24) / 255;
                    c = {c.r * keep + mixed(16), c.g * keep + mixed(8), c.b * keep + mixed(0)};
                }
            }

            const float dark = 1 - look.vignette * std::clamp((fromMiddle - vStart) / vSpan, 0.0f, 1.0f);
            row[px] = (toByte(c.r * dark) << 16) | (toByte(c.g * dark) << 8) | toByte(c.b * dark);
        }
    }
}

}  // namespace plat
