// Table backgrounds: 800 x 800 natural, scaled by the screen's long side, so the middle
// 450 x 800 or 800 x 450 shows. Calm colours and faint patterns that stay behind the cards.

#include <cmath>

#include "Artgen.h"
#include "Patterns.h"
#include "board/AssetNames.h"
#include "board/TableLooks.h"

namespace art {

namespace {

constexpr double kS = 800;

enum class Extra { None, Planks, StarField, Aurora };

// The pattern of each table; its light is in assets::kTableLooks, shared with the game.
struct TableStyle {
    PatternStyle pattern;
    Extra extra = Extra::None;
};

PatternStyle quiet(Pattern k, double cell, double alpha, double line = 1.2, Rgb ink = {1, 1, 1}) {
    PatternStyle s;
    s.kind = k;
    s.cell = cell;
    s.alpha = alpha;
    s.line = line;
    s.ink = ink;
    s.accent = ink;
    return s;
}

const TableStyle kTables[assets::kBackgroundCount] = {
    {quiet(Pattern::Crosshatch, 7, 0.022, 0.6)},  // felt green
    {quiet(Pattern::Dots, 34, 0.045)},
    {quiet(Pattern::Diamonds, 46, 0.05, 1.6)},
    {quiet(Pattern::Waves, 60, 0.05, 1.6)},
    {quiet(Pattern::Grid, 50, 0.045, 1.2)},
    {quiet(Pattern::Stars, 60, 0.05)},
    {quiet(Pattern::Stripes, 28, 0.03)},
    {quiet(Pattern::Lattice, 40, 0.05, 1.2)},
    {quiet(Pattern::Hexagons, 56, 0.05, 1.4)},
    {quiet(Pattern::Plain, 10, 0), Extra::Planks},
    {quiet(Pattern::Circles, 70, 0.04, 1.6)},  // dusk
    {quiet(Pattern::Waves, 44, 0.04, 1.4)},    // ocean
    {quiet(Pattern::Hexagons, 44, 0.045, 1.3)},
    {quiet(Pattern::Fans, 80, 0.05, 1.4)},
    {quiet(Pattern::Plain, 10, 0), Extra::StarField},
    {quiet(Pattern::Fans, 70, 0.07, 1.4, rgb(0xe0c060))},
    {quiet(Pattern::Grid, 36, 0.04, 1.0)},
    {quiet(Pattern::Rings, 64, 0.045, 1.4)},
    {quiet(Pattern::Scales, 50, 0.05, 1.4)},
    {quiet(Pattern::Suits, 60, 0.05)},
    {quiet(Pattern::Herringbone, 48, 0.04, 1.4)},
    {quiet(Pattern::Plain, 10, 0), Extra::Aurora},
};

void planks(cairo_t* cr) {
    const double w = 100;
    for (int i = 0; i < 8; ++i) {
        double x = i * w;
        double shade = hashNoise(static_cast<unsigned>(i), 3, 11) * 0.06 - 0.03;
        cairo_rectangle(cr, x, 0, w, kS);
        cairo_set_source_rgba(cr, shade > 0 ? 1 : 0, shade > 0 ? 1 : 0, shade > 0 ? 1 : 0, std::fabs(shade));
        cairo_fill(cr);
        // soft grain: long, slightly wavy lines
        for (int g = 0; g < 9; ++g) {
            double gx = x + 8 + g * 10 + hashNoise(static_cast<unsigned>(i), static_cast<unsigned>(g), 5) * 6;
            cairo_move_to(cr, gx, 0);
            for (double y = 0; y <= kS; y += 20) cairo_line_to(cr, gx + std::sin(y / 90 + i + g) * 2.2, y);
        }
        cairo_set_line_width(cr, 1.2);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.05);
        cairo_stroke(cr);
        cairo_move_to(cr, x + 0.5, 0);
        cairo_line_to(cr, x + 0.5, kS);
        cairo_set_line_width(cr, 2);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.16);
        cairo_stroke(cr);
    }
}

void starField(cairo_t* cr) {
    for (int i = 0; i < 260; ++i) {
        double x = hashNoise(static_cast<unsigned>(i), 1, 21) * kS;
        double y = hashNoise(static_cast<unsigned>(i), 2, 21) * kS;
        double r = 0.5 + hashNoise(static_cast<unsigned>(i), 3, 21) * 1.1;
        double a = 0.08 + hashNoise(static_cast<unsigned>(i), 4, 21) * 0.16;
        circle(cr, x, y, r);
        cairo_set_source_rgba(cr, 1, 1, 1, a);
        cairo_fill(cr);
    }
}

Rgb lookColor(std::uint32_t hex) {
    return rgb(hex);
}

// Soft elliptical spots of colour, each fading from its middle to its rim.
void spots(cairo_t* cr, const plat::BackdropLook& look) {
    for (int i = 0; i < look.spotCount; ++i) {
        const plat::BackdropSpot& s = look.spots[static_cast<std::size_t>(i)];
        cairo_save(cr);
        cairo_translate(cr, s.x, s.y);
        cairo_rotate(cr, s.turn);
        cairo_scale(cr, s.rx / 100, s.ry / 100);
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 100);
        addStop(g, 0, lookColor(s.rgb), s.alpha);
        addStop(g, 1, lookColor(s.rgb), 0);
        cairo_set_source(cr, g);
        circle(cr, 0, 0, 100);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }
}

// What the pattern layer holds: the extras and the pattern, on a clear ground.
void drawPatternLayer(cairo_t* cr, int index) {
    const TableStyle& t = kTables[index];
    switch (t.extra) {
        case Extra::None:
        case Extra::Aurora:
            break;
        case Extra::Planks:
            planks(cr);
            break;
        case Extra::StarField:
            starField(cr);
            break;
    }
    drawPattern(cr, t.pattern, 0, 0, kS, kS);
}

}  // namespace

void drawBackground(cairo_t* cr, int index) {
    const plat::BackdropLook& look = assets::kTableLooks[index];
    cairo_pattern_t* g = nullptr;
    switch (look.light) {
        case plat::BackdropLight::Radial:
            g = cairo_pattern_create_radial(kS / 2, kS / 2, 0, kS / 2, kS / 2, kS * 0.62);
            break;
        case plat::BackdropLight::Vertical:
            g = cairo_pattern_create_linear(0, 0, 0, kS);
            break;
        case plat::BackdropLight::Diagonal:
            g = cairo_pattern_create_linear(0, 0, kS, kS);
            break;
    }
    addStop(g, 0, lookColor(look.centre));
    addStop(g, 1, lookColor(look.rim));
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    spots(cr, look);
    drawPatternLayer(cr, index);

    // a soft vignette towards the edges
    cairo_pattern_t* v = cairo_pattern_create_radial(kS / 2, kS / 2, kS * 0.3, kS / 2, kS / 2, kS * 0.72);
    addStop(v, 0, {0, 0, 0}, 0);
    addStop(v, 1, {0, 0, 0}, look.vignette);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

void addBackgrounds(Catalogue& c) {
    using namespace assets;
    for (int i = 0; i < kBackgroundCount; ++i) {
        // The game makes the table from its light's numbers and this layer (assets::kTableLooks).
        if (kTableLooks[i].hasPattern)
            c.add(backgroundPatternName(i), kBackgroundSize, kBackgroundSize,
                  [i](cairo_t* cr) { drawPatternLayer(cr, i); });
        // The picker's preview is made by the game from the same numbers and layer
        // (assets::kTableThumbFrame).
    }
}

}  // namespace art
