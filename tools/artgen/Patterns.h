#pragma once
// Repeating patterns for card backs (bold) and table backgrounds (quiet).

#include "Canvas.h"

namespace art {

enum class Pattern {
    Plain,
    Lattice,      // diagonal grid of thin lines
    Crosshatch,   // dense diagonal hatching both ways
    Checks,       // alternating squares
    Dots,         // staggered polka dots
    Waves,        // rows of sine waves
    Chevrons,     // zig-zag bands
    Stars,        // staggered five-point stars
    Diamonds,     // concentric diamonds around the centre
    Hexagons,     // honeycomb outlines
    Argyle,       // diamonds with thin crossing lines
    Scales,       // overlapping arcs
    Stripes,      // diagonal bands
    Plaid,        // crossing translucent bands
    Sunburst,     // rays from the centre
    Fans,         // art-deco fans in rows
    Rings,        // tiled concentric rings
    Herringbone,
    Triangles,
    Circles,      // concentric circles around the centre
    Grid,         // square grid lines
    Weave,        // basket weave
    Flowers,      // small five-petal flowers
    Snowflakes,
    Suits,        // staggered suit symbols
    Mosaic,       // tiles of varied shade
    Clovers,
    Quatrefoil,
};

struct PatternStyle {
    Pattern kind = Pattern::Plain;
    double cell = 10;     // size of one repeat, natural units
    Rgb ink{1, 1, 1};     // pattern colour
    double alpha = 1;     // pattern opacity
    Rgb accent{1, 1, 1};  // second colour where a pattern uses one
    double line = 1;      // line width, natural units
    unsigned seed = 1;
};

// Draws the pattern over the rectangle (x, y, w, h); the caller clips. Centred patterns take the
// rectangle's centre.
void drawPattern(cairo_t* cr, const PatternStyle& s, double x, double y, double w, double h);

}  // namespace art
