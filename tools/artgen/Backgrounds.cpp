// Table backgrounds: 800 x 800 natural, scaled by the screen's long side, so the middle
// 450 x 800 or 800 x 450 shows. Calm colours and faint patterns that stay behind the cards.

#include <cmath>

#include "Artgen.h"
#include "Patterns.h"
#include "board/AssetNames.h"

namespace art {

namespace {

constexpr double kS = 800;

enum class Light { Radial, Vertical, Diagonal };
enum class Extra { None, Planks, StarField, Aurora };

struct TableStyle {
    Rgb centre, rim;
    Light light;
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
    {rgb(0x23784b), rgb(0x0f4329), Light::Radial, quiet(Pattern::Crosshatch, 7, 0.022, 0.6)},  // felt green
    {rgb(0x2b5c99), rgb(0x10254a), Light::Radial, quiet(Pattern::Dots, 34, 0.045)},
    {rgb(0x7a2433), rgb(0x360d16), Light::Radial, quiet(Pattern::Diamonds, 46, 0.05, 1.6)},
    {rgb(0x1c7474), rgb(0x0a3434), Light::Radial, quiet(Pattern::Waves, 60, 0.05, 1.6)},
    {rgb(0x55647a), rgb(0x222936), Light::Radial, quiet(Pattern::Grid, 50, 0.045, 1.2)},
    {rgb(0x58388a), rgb(0x22133b), Light::Radial, quiet(Pattern::Stars, 60, 0.05)},
    {rgb(0x3b3f46), rgb(0x15171a), Light::Radial, quiet(Pattern::Stripes, 28, 0.03)},
    {rgb(0x1d7d5e), rgb(0x0a382a), Light::Radial, quiet(Pattern::Lattice, 40, 0.05, 1.2)},
    {rgb(0x1f3c6a), rgb(0x09152e), Light::Radial, quiet(Pattern::Hexagons, 56, 0.05, 1.4)},
    {rgb(0x7d5233), rgb(0x3a2313), Light::Vertical, quiet(Pattern::Plain, 10, 0), Extra::Planks},
    {rgb(0x3f3c80), rgb(0x7a3f66), Light::Vertical, quiet(Pattern::Circles, 70, 0.04, 1.6)},  // dusk
    {rgb(0x127080), rgb(0x0c2a4e), Light::Vertical, quiet(Pattern::Waves, 44, 0.04, 1.4)},    // ocean
    {rgb(0x66762c), rgb(0x2b3210), Light::Radial, quiet(Pattern::Hexagons, 44, 0.045, 1.3)},
    {rgb(0x9a4f38), rgb(0x451e14), Light::Radial, quiet(Pattern::Fans, 80, 0.05, 1.4)},
    {rgb(0x1b2752), rgb(0x060a1b), Light::Radial, quiet(Pattern::Plain, 10, 0), Extra::StarField},
    {rgb(0x0f5e4a), rgb(0x052a20), Light::Radial, quiet(Pattern::Fans, 70, 0.07, 1.4, rgb(0xe0c060))},
    {rgb(0x4a6d8c), rgb(0x1b2a3b), Light::Diagonal, quiet(Pattern::Grid, 36, 0.04, 1.0)},
    {rgb(0x753866), rgb(0x2c0f27), Light::Radial, quiet(Pattern::Rings, 64, 0.045, 1.4)},
    {rgb(0x4c7838), rgb(0x1c3114), Light::Radial, quiet(Pattern::Scales, 50, 0.05, 1.4)},
    {rgb(0x891b25), rgb(0x35070c), Light::Radial, quiet(Pattern::Suits, 60, 0.05)},
    {rgb(0x45484f), rgb(0x17181c), Light::Diagonal, quiet(Pattern::Herringbone, 48, 0.04, 1.4)},
    {rgb(0x0f4448), rgb(0x05161a), Light::Radial, quiet(Pattern::Plain, 10, 0), Extra::Aurora},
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
            for (double y = 0; y <= kS; y += 20)
                cairo_line_to(cr, gx + std::sin(y / 90 + i + g) * 2.2, y);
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

void aurora(cairo_t* cr) {
    struct Spot {
        double x, y, rx, ry;
        Rgb c;
        double a;
    };
    const Spot spots[] = {{300, 300, 360, 170, rgb(0x2ecc8f), 0.22}, {520, 420, 330, 150, rgb(0x7a4fd0), 0.2},
                          {380, 560, 380, 140, rgb(0x1fa3b8), 0.16}};
    for (const Spot& s : spots) {
        cairo_save(cr);
        cairo_translate(cr, s.x, s.y);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, s.rx / 100, s.ry / 100);
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 100);
        addStop(g, 0, s.c, s.a);
        addStop(g, 1, s.c, 0);
        cairo_set_source(cr, g);
        circle(cr, 0, 0, 100);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }
}

}  // namespace

void drawBackground(cairo_t* cr, int index) {
    const TableStyle& t = kTables[index];
    cairo_pattern_t* g = nullptr;
    switch (t.light) {
        case Light::Radial:
            g = cairo_pattern_create_radial(kS / 2, kS / 2, 0, kS / 2, kS / 2, kS * 0.62);
            break;
        case Light::Vertical:
            g = cairo_pattern_create_linear(0, 0, 0, kS);
            break;
        case Light::Diagonal:
            g = cairo_pattern_create_linear(0, 0, kS, kS);
            break;
    }
    addStop(g, 0, t.centre);
    addStop(g, 1, t.rim);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);

    switch (t.extra) {
        case Extra::None:
            break;
        case Extra::Planks:
            planks(cr);
            break;
        case Extra::StarField:
            starField(cr);
            break;
        case Extra::Aurora:
            aurora(cr);
            break;
    }
    drawPattern(cr, t.pattern, 0, 0, kS, kS);

    // a soft vignette towards the edges, more for the flat gradients
    cairo_pattern_t* v = cairo_pattern_create_radial(kS / 2, kS / 2, kS * 0.3, kS / 2, kS / 2, kS * 0.72);
    addStop(v, 0, {0, 0, 0}, 0);
    addStop(v, 1, {0, 0, 0}, t.light == Light::Radial ? 0.18 : 0.3);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

void addBackgrounds(Catalogue& c) {
    using namespace assets;
    for (int i = 0; i < kBackgroundCount; ++i) {
        c.add(backgroundName(i), kBackgroundSize, kBackgroundSize, [i](cairo_t* cr) { drawBackground(cr, i); });
        // the picker preview shows the middle of the table, in a rounded tile
        c.add(backgroundThumbName(i), kBackgroundThumbSize, kBackgroundThumbSize, [i](cairo_t* cr) {
            const double s = kBackgroundThumbSize;
            roundedRect(cr, 0, 0, s, s, 12);
            cairo_clip(cr);
            cairo_save(cr);
            double k = s / 560;
            cairo_scale(cr, k, k);
            cairo_translate(cr, -120, -120);
            drawBackground(cr, i);
            cairo_restore(cr);
            cairo_reset_clip(cr);
            roundedRect(cr, 1, 1, s - 2, s - 2, 11);
            cairo_set_line_width(cr, 2);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
            cairo_stroke(cr);
        });
    }
}

}  // namespace art
