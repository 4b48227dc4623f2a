#pragma once
// A table backdrop made at the pixels it is drawn at: a smooth light (a two-colour gradient and
// soft coloured spots) and a vignette computed from a few numbers, with the fine pattern laid in
// between from a picture. Shipped as numbers and a sparse pattern layer, a table costs a few
// kilobytes instead of the megabyte a smooth gradient costs as a picture.

#include <array>
#include <cstdint>
#include <vector>

namespace plat {

// Pixels as bytes red, green, blue, alpha (straight, not premultiplied), row by row.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

enum class BackdropLight {
    Radial,    // centre colour in the middle, rim colour from 62% of the side out
    Vertical,  // centre colour at the top, rim colour at the bottom
    Diagonal,  // centre colour at the top left, rim colour at the bottom right
};

// A soft elliptical spot of colour, laid over the light (natural units of the square side).
struct BackdropSpot {
    float x = 0, y = 0;    // centre
    float rx = 0, ry = 0;  // radii before the turn
    float turn = 0;        // radians, clockwise on the screen
    std::uint32_t rgb = 0;
    float alpha = 0;  // in the middle, fading to nothing at the rim
    bool operator==(const BackdropSpot&) const = default;
};

struct BackdropLook {
    std::uint32_t centre = 0, rim = 0;  // 0xRRGGBB
    BackdropLight light = BackdropLight::Radial;
    float vignette = 0;       // black at the corners' reach, over light and pattern
    bool hasPattern = false;  // a pattern layer is on file
    int spotCount = 0;
    std::array<BackdropSpot, 3> spots{};
    bool operator==(const BackdropLook&) const = default;
};

inline constexpr float kBackdropSide = 800;  // natural units of the square the look is drawn on

// Fills `out` (width x height opaque XRGB pixels, 0x00RRGGBB) with the middle of the backdrop's
// square drawn at `scale` pixels per natural unit, centred on the picture. `pattern` is the
// pattern layer of the whole square at `patternDensity` pixels per natural unit (none when
// empty); it is sampled linearly.
void composeBackdrop(const BackdropLook& look, const PixelImage& pattern, float patternDensity, float scale,
                     int width, int height, std::vector<std::uint32_t>& out);

// A framed tile of a backdrop's middle, such as a picker's preview: `shown` natural units of the
// square's middle across the tile, in a square with rounded corners and a light rim. Sizes are
// fractions of the tile's side.
struct BackdropTile {
    float shown = kBackdropSide;
    float corner = 0;     // radius of the corners
    float rimInset = 0;   // the rim's middle line, from the edge
    float rimCorner = 0;  // its corners' radius
    float rimWidth = 0;
    float rimAlpha = 0;  // white
    bool operator==(const BackdropTile&) const = default;
};

// Fills `out` with side x side pixels of the tile, straight ARGB (0xAARRGGBB; clear outside the
// corners). The pattern layer is averaged over each pixel, never sampled sparsely.
void composeBackdropTile(const BackdropLook& look, const PixelImage& pattern, float patternDensity,
                         const BackdropTile& tile, int side, std::vector<std::uint32_t>& out);

}  // namespace plat
