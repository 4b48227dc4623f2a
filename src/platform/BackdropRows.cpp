#include "platform/BackdropRows.h"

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

float clamp01(float v) {
    v = v < 0 ? 0 : v;
    return v > 1 ? 1 : v;
}

std::uint32_t toByte(float v) {
    v = v < 0 ? 0 : v;
    v = v > 255 ? 255 : v;
    return static_cast<std::uint32_t>(static_cast<int>(v + 0.5f));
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

void composeBackdropRows(const BackdropLook& look, const PixelImage& pattern, bool layered,
                         float patternDensity, float scale, int width, int height, std::uint32_t* out) {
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
    // Each spot as its colour and the turn and stretch that take a point to its unit circle.
    struct Spot {
        Rgbf colour;
        float x, y, cs, sn, invRx, invRy, alpha;
    };
    std::vector<Spot> spots;
    for (int i = 0; i < look.spotCount; ++i) {
        const BackdropSpot& s = look.spots[static_cast<std::size_t>(i)];
        spots.push_back(
            {channels(s.rgb), s.x, s.y, std::cos(s.turn), std::sin(s.turn), 1 / s.rx, 1 / s.ry, s.alpha});
    }

    // Row by row in passes over plain arrays (the light and the packing run many pixels a step).
    const auto n = static_cast<std::size_t>(width);
    std::vector<float> across2(n), acrossU(n), red(n), green(n), blue(n), dark(n);
    for (std::size_t x = 0; x < n; ++x) {
        acrossU[x] = half + (static_cast<float>(x) + 0.5f - static_cast<float>(width) / 2) / scale;
        across2[x] = (acrossU[x] - half) * (acrossU[x] - half);
    }
    // The light's place along its gradient, 0 to 1: kr x distance from the middle + ku x across +
    // kv x down.
    const float kr = look.light == BackdropLight::Radial ? 1 / lightReach : 0;
    const float ku = look.light == BackdropLight::Diagonal ? 1 / (2 * kBackdropSide) : 0;
    const float kv = look.light == BackdropLight::Vertical   ? 1 / kBackdropSide
                     : look.light == BackdropLight::Diagonal ? 1 / (2 * kBackdropSide)
                                                             : 0;
    const float invSpan = 1 / vSpan;
    for (int py = 0; py < height; ++py) {
        const float v = half + (static_cast<float>(py) + 0.5f - static_cast<float>(height) / 2) / scale;
        const float down2 = (v - half) * (v - half);
        const float tRow = kv * v;
        for (std::size_t x = 0; x < n; ++x) {
            const float fromMiddle = std::sqrt(across2[x] + down2);
            const float t = clamp01(kr * fromMiddle + ku * acrossU[x] + tRow);
            red[x] = c0.r + dc.r * t;
            green[x] = c0.g + dc.g * t;
            blue[x] = c0.b + dc.b * t;
            dark[x] = 1 - look.vignette * clamp01((fromMiddle - vStart) * invSpan);
        }

        for (const Spot& s : spots) {
            const float dy = v - s.y;
            for (std::size_t x = 0; x < n; ++x) {
                const float dx = acrossU[x] - s.x;
                const float lx = (dx * s.cs + dy * s.sn) * s.invRx, ly = (dy * s.cs - dx * s.sn) * s.invRy;
                const float r2 = lx * lx + ly * ly;
                if (r2 >= 1) continue;
                const float a = s.alpha * (1 - std::sqrt(r2));
                red[x] += (s.colour.r - red[x]) * a;
                green[x] += (s.colour.g - green[x]) * a;
                blue[x] += (s.colour.b - blue[x]) * a;
            }
        }

        if (layered) {
            // Linear between four layer pixels, premultiplied as they are mixed; most are clear.
            const auto yi = static_cast<std::size_t>(py);
            const std::size_t stride = 4 * static_cast<std::size_t>(pattern.width);
            const std::uint8_t* r0 = pattern.rgba.data() + static_cast<std::size_t>(down.first[yi]) * stride;
            const std::uint8_t* r1 = pattern.rgba.data() + static_cast<std::size_t>(down.second[yi]) * stride;
            const float fy = down.weight[yi];
            for (std::size_t x = 0; x < n; ++x) {
                const std::size_t a = 4 * static_cast<std::size_t>(across.first[x]),
                                  b = 4 * static_cast<std::size_t>(across.second[x]);
                const std::uint8_t* taps[4] = {r0 + a, r0 + b, r1 + a, r1 + b};
                if ((taps[0][3] | taps[1][3] | taps[2][3] | taps[3][3]) == 0) continue;
                const float fx = across.weight[x];
                const float weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
                float cover = 0, inkR = 0, inkG = 0, inkB = 0;
                for (int k = 0; k < 4; ++k) {
                    const float wa = weights[k] * static_cast<float>(taps[k][3]) / 255;
                    cover += wa;
                    inkR += wa * static_cast<float>(taps[k][0]);
                    inkG += wa * static_cast<float>(taps[k][1]);
                    inkB += wa * static_cast<float>(taps[k][2]);
                }
                red[x] = red[x] * (1 - cover) + inkR;
                green[x] = green[x] * (1 - cover) + inkG;
                blue[x] = blue[x] * (1 - cover) + inkB;
            }
        }

        std::uint32_t* row = out + static_cast<std::size_t>(py) * n;
        for (std::size_t x = 0; x < n; ++x)
            row[x] = (toByte(red[x] * dark[x]) << 16) | (toByte(green[x] * dark[x]) << 8) |
                     toByte(blue[x] * dark[x]);
    }
}

}  // namespace plat
