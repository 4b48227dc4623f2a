#include "platform/Backdrop.h"

#include <algorithm>
#include <cmath>

#include "platform/BackdropRows.h"

namespace plat {

namespace {

constexpr float kMinScale = 1e-3f;  // pixels per natural unit, and a layer's density
constexpr float kMaxScale = 1e3f;
constexpr float kMaxReach = 1e4f;  // natural units: a spot's place and radii

float bounded(float v, float low, float high, float otherwise) {
    return std::isfinite(v) ? std::clamp(v, low, high) : otherwise;
}

}  // namespace

void composeBackdrop(const BackdropLook& look, const PixelImage& pattern, float patternDensity, float scale,
                     int width, int height, std::vector<std::uint32_t>& out) {
    width = std::max(0, width);
    height = std::max(0, height);
    out.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    if (width == 0 || height == 0) return;
    scale = std::isfinite(scale) && scale > 0 ? std::clamp(scale, kMinScale, kMaxScale) : 1;
    const bool layered = look.hasPattern && pattern.width > 0 && pattern.height > 0 &&
                         pattern.rgba.size() == 4 * static_cast<std::size_t>(pattern.width) *
                                                    static_cast<std::size_t>(pattern.height) &&
                         std::isfinite(patternDensity) && patternDensity > 0;
    // The pixel work assumes finite numbers in bounds: what a look says is bounded here.
    BackdropLook safe = look;
    safe.vignette = bounded(look.vignette, 0, 1, 0);
    safe.spotCount = 0;
    for (int i = 0; i < std::clamp(look.spotCount, 0, static_cast<int>(look.spots.size())); ++i) {
        const BackdropSpot& s = look.spots[static_cast<std::size_t>(i)];
        if (!(std::isfinite(s.rx) && std::isfinite(s.ry) && s.rx > 0 && s.ry > 0)) continue;
        BackdropSpot& kept = safe.spots[static_cast<std::size_t>(safe.spotCount++)];
        kept = s;
        kept.x = bounded(s.x, -kMaxReach, kMaxReach, 0);
        kept.y = bounded(s.y, -kMaxReach, kMaxReach, 0);
        kept.rx = std::min(s.rx, kMaxReach);
        kept.ry = std::min(s.ry, kMaxReach);
        kept.turn = bounded(s.turn, -kMaxReach, kMaxReach, 0);
        kept.alpha = bounded(s.alpha, 0, 1, 0);
    }
    const float density = layered ? std::clamp(patternDensity, kMinScale, kMaxScale) : 1;
    composeBackdropRows(safe, pattern, layered, density, scale, width, height, out.data());
}

}  // namespace plat
