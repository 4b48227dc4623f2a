#pragma once
// Drawing helpers shared by every picture: colours, shapes, soft shadows, text.
// All drawing happens in natural units; the surface's density is already in the matrix.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

namespace art {

struct Rgb {
    double r, g, b;
};

constexpr Rgb rgb(std::uint32_t hex) {
    return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
inline Rgb lighten(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
inline Rgb darken(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void addStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);

// Paths (they do not fill or stroke).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);
void polygon(cairo_t* cr, const double* xy, int points);

// A blurred copy of a filled path, painted under whatever is drawn next. `blur` and the offset
// are in natural units. Draws straight onto the target surface (not inside a pushed group).
using PathFn = std::function<void(cairo_t*)>;
void softShadow(cairo_t* cr, const PathFn& path, double blur, double dx, double dy, Rgb c, double alpha);
// Same, but a glow: the blurred shape painted in a colour, e.g. behind a star.
inline void glow(cairo_t* cr, const PathFn& path, double blur, Rgb c, double alpha) {
    softShadow(cr, path, blur, 0, 0, c, alpha);
}

// Three box passes, close to a Gaussian of the given pixel radius.
void blurA8(cairo_surface_t* surface, int radius);

// Deterministic noise in [0, 1) from integers.
double hashNoise(std::uint32_t x, std::uint32_t y, std::uint32_t seed);

// Fonts: DejaVu Sans and DejaVu Sans Bold, loaded once from the font folder.
enum class Font { Regular, Bold };
bool loadFonts(const std::string& dir, std::string* error);
void releaseFonts();
void setFont(cairo_t* cr, Font font, double size);

struct Ink {
    double x, y, w, h;  // ink box of a string drawn at the origin
};
Ink inkOf(cairo_t* cr, const std::string& text);
// Adds the outline of `text` centred on its ink box at (cx, cy); `squeeze` narrows it horizontally.
void textPathCentered(cairo_t* cr, const std::string& text, double cx, double cy, double squeeze = 1.0);
// Adds the outline of `text` with its ink box's left-top at (x, y).
void textPathTopLeft(cairo_t* cr, const std::string& text, double x, double y, double squeeze = 1.0);
// Fills `text` centred at (cx, cy) on its ink box.
void centeredText(cairo_t* cr, const std::string& text, Font font, double size, double cx, double cy,
                  Rgb fill, double alpha = 1.0);

}  // namespace art
