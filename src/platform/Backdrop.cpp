/*
 * Fills pixel buffers with a look's picture, either plain or as a small framed tile.
 * composeBackdrop replaces or clamps unusable numbers, then hands the pixel work to
 * composeBackdropRows. composeBackdropTile calls it for a finer square, averages that down, cuts
 * it to rounded corners and lays a white rim over it. Both size `out` themselves, and leave it
 * empty when a side is zero or negative.
 */
#include "platform/Backdrop.h"

#include <algorithm>
#include <cmath>

#include "platform/BackdropRows.h"

namespace plat {

namespace {

constexpr float kMinScale = 1e-3f;  // pixels per natural unit, and a layer's density
constexpr float kMaxScale = 1e3f;
constexpr float kMaxReach = 1e4f;  // natural units: a spot's place and radii

// A NaN would pass through std::clamp unchanged, so it takes `otherwise`; so does an infinity,
// rather than the nearer bound.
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
    // The layer counts only when its buffer holds exactly four values a pixel; if not, the picture
    // is made without it.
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
        // Spots without positive, finite radii are skipped and the kept ones packed to the front:
        // if the second of three is dropped, the third lands at index 1 and spotCount is 2.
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

namespace {

constexpr int kMaxTileSamples = 8;  // per axis and pixel: enough for a tile a twentieth of its layer

// Signed distance in pixels from the outline of a square from `inset` to side - inset with corners
// of radius `corner`: negative inside.
float roundedSquareDistance(float x, float y, float side, float inset, float corner) {
    const float half = side / 2 - inset;
    // Measured from the centre of the corner's arc. With side 100, no inset and corner 10, the
    // middle gives -40 both ways and a distance of -50; the point (100, 50) gives qx = 10 and a
    // distance of 0.
    const float qx = std::fabs(x - side / 2) - (half - corner),
                qy = std::fabs(y - side / 2) - (half - corner);
    const float outside =
        std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - corner;
}

}  // namespace

void composeBackdropTile(const BackdropLook& look, const PixelImage& pattern, float patternDensity,
                         const BackdropTile& tile, int side, std::vector<std::uint32_t>& out) {
    side = std::max(0, side);
    out.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    if (side == 0) return;
    const float shown = std::isfinite(tile.shown) && tile.shown > 0 ? tile.shown : kBackdropSide;
    const float scale = static_cast<float>(side) / shown;
    const float density = std::isfinite(patternDensity) && patternDensity > 0 ? patternDensity : 1;
    // Drawn several samples a pixel each way, then averaged: a fine pattern shrunk this far would
    // otherwise break into stripes.
    const int k = std::clamp(static_cast<int>(std::ceil(density / scale)), 1, kMaxTileSamples);
    std::vector<std::uint32_t> fine;
    // The scale grows with k so the same stretch is shown, only finer: side 100, shown 200 and
    // density 2 give scale 0.5, k = 4 and a 400 by 400 picture at scale 2.
    composeBackdrop(look, pattern, density, scale * static_cast<float>(k), side * k, side * k, fine);
    const auto fineSide = static_cast<std::size_t>(side * k);
    const float s = static_cast<float>(side);
    // Tile measures are fractions of its side, held to half of it; a corner of 0.5 makes the tile
    // a circle.
    auto fraction = [&](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 0.5f) * s : 0.0f; };
    const float corner = fraction(tile.corner), rimInset = fraction(tile.rimInset),
                rimCorner = fraction(tile.rimCorner), rimHalf = fraction(tile.rimWidth) / 2;
    const float rimAlpha = std::isfinite(tile.rimAlpha) ? std::clamp(tile.rimAlpha, 0.0f, 1.0f) : 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            float r = 0, g = 0, b = 0;
            for (int j = 0; j < k; ++j)
                for (int i = 0; i < k; ++i) {
                    const std::uint32_t p = fine[(static_cast<std::size_t>(y * k + j)) * fineSide +
                                                 static_cast<std::size_t>(x * k + i)];
                    r += static_cast<float>((p >> 16) & 0xff);
                    g += static_cast<float>((p >> 8) & 0xff);
                    b += static_cast<float>(p & 0xff);
                }
            const float n = static_cast<float>(k * k);
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // A pixel whose centre lies on the outline is half covered, which smooths the edge
            // over about one pixel.
            const float cover = std::clamp(0.5f - roundedSquareDistance(px, py, s, 0, corner), 0.0f, 1.0f);
            const float rim =
                rimAlpha *
                std::clamp(rimHalf + 0.5f - std::fabs(roundedSquareDistance(px, py, s, rimInset, rimCorner)),
                           0.0f, 1.0f);
            // The table clipped to the tile, the rim laid over it.
            const float alpha = rim + cover * (1 - rim);
            // The pixel stays fully transparent, and `channel` never divides by zero.
            if (alpha <= 0) continue;
            auto channel = [&](float sum) {
                // The rim is white, hence 255. Dividing by alpha afterwards gives straight colour:
                // an average of 100 at cover 0.5 without rim is 50 / 0.5 = 100, so edges do not
                // darken.
                const float premultiplied = 255 * rim + sum / n * cover * (1 - rim);
                return static_cast<std::uint32_t>(std::clamp(premultiplied / alpha, 0.0f, 255.0f) + 0.5f);
            };
            const auto a = static_cast<std::uint32_t>(alpha * 255 + 0.5f);
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x)] =
                (a << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
        }
    }
}

}  // namespace plat
