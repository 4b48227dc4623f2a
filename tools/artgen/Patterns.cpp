/*
 * Fills a rectangle with one of many repeating ornaments, drawn with cairo. drawPattern picks a
 * case by kind, and that case either walks a grid through eachCell or sweeps lines, bands or rings
 * out from the centre. Most cases gather the whole ornament into a single path and paint it once
 * through fillInk or strokeInk; cases whose colour changes per cell paint inside the callback
 * instead. Shapes run past the rectangle so that its edges are covered, and no clip is set here,
 * so a caller that wants a clean border has to clip first.
 */
#include "Patterns.h"

#include <cmath>

#include "Artgen.h"

namespace art {

namespace {

// cairo_fill clears the path as it paints, so a case can start its next layer straight after this
// call. The fill takes whatever path has been built up so far.
void fillInk(cairo_t* cr, const PatternStyle& s) {
    setColor(cr, s.ink, s.alpha);
    cairo_fill(cr);
}

// One stroke covers the whole path, so where lines cross, a translucent ink does not build up
// darker. The path is cleared here too.
void strokeInk(cairo_t* cr, const PatternStyle& s, double width) {
    setColor(cr, s.ink, s.alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Calls f(cx, cy, col, row) for cell centres covering the rectangle; odd rows shift by half a
// cell when `stagger`.
template <class F>
void eachCell(double x, double y, double w, double h, double cw, double ch, bool stagger, F f) {
    double ox = x + w / 2, oy = y + h / 2;  // keep the pattern centred on the rectangle
    // Half the cells needed, rounded up, plus two spare on each side. With w = 100 and cw = 20,
    // 2.5 becomes 3 and then 5, so centres run 100 either way from the middle while the rectangle
    // ends at 50. The spare cells also make up for the rightward shift of staggered rows and for
    // shapes that overlap an edge.
    int nx = static_cast<int>(std::ceil(w / cw / 2)) + 2;
    int ny = static_cast<int>(std::ceil(h / ch / 2)) + 2;
    for (int row = -ny; row <= ny; ++row) {
        // Testing the low bit works for negative rows as well: row -1 counts as odd, whereas row %
        // 2 would give -1.
        double shift = (stagger && (row & 1)) ? cw / 2 : 0;
        for (int col = -nx; col <= nx; ++col) f(ox + col * cw + shift, oy + row * ch, col, row);
    }
}

// Five petals 72 degrees apart, the first pointing up because y grows downwards. Each petal ends
// at 0.55 + 0.42 = 0.97 of r, so the flower stays within r. Only the path is built; the caller
// fills it.
void flower(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5 - M_PI / 2;
        circle(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.42);
    }
}

void snowflake(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        double ex = cx + std::cos(a) * r, ey = cy + std::sin(a) * r;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, ex, ey);
        double mx = cx + std::cos(a) * r * 0.55, my = cy + std::sin(a) * r * 0.55;
        for (int side = -1; side <= 1; side += 2) {
            double b = a + side * 0.7;
            cairo_move_to(cr, mx, my);
            cairo_line_to(cr, mx + std::cos(b) * r * 0.35, my + std::sin(b) * r * 0.35);
        }
    }
}

void fanShape(cairo_t* cr, double cx, double cy, double r) {
    // a half disc opening upwards with its ribs
    cairo_new_sub_path(cr);
    // The new sub-path keeps cairo from drawing a line from the previous shape to the start of
    // this arc. With y growing downwards, the sweep from pi to 2 pi passes over the top, and
    // closing the path adds the flat base.
    cairo_arc(cr, cx, cy, r, M_PI, 2 * M_PI);
    cairo_close_path(cr);
}

}  // namespace

void drawPattern(cairo_t* cr, const PatternStyle& s, double x, double y, double w, double h) {
    // The cell size must be above zero: it divides the grid sizes and is the step of many loops,
    // which would never end with a step of zero.
    const double c = s.cell;
    const double cx = x + w / 2, cy = y + h / 2;
    // The full diagonal is twice the distance from centre to corner, so anything swept this far
    // from the centre covers the rectangle. For 30 by 40 it is 50, with the corners 25 away.
    const double reach = std::hypot(w, h);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (s.kind) {
        case Pattern::Plain:
            break;
        case Pattern::Lattice:
        case Pattern::Crosshatch: {
            double step = s.kind == Pattern::Lattice ? c : c * 0.5;
            for (int dir = -1; dir <= 1; dir += 2) {
                for (double t = -reach; t <= reach; t += step) {
                    // Each line runs at 45 degrees and crosses the height of cy at cx + t; dir
                    // flips the slope. The spacing is measured horizontally, so the gap across the
                    // lines is step / sqrt(2).
                    cairo_move_to(cr, cx + t - reach * dir, cy - reach);
                    cairo_line_to(cr, cx + t + reach * dir, cy + reach);
                }
            }
            strokeInk(cr, s, s.line);
            if (s.kind == Pattern::Lattice) {
                // small dots where the lines cross
                eachCell(x, y, w, h, step * 2, step, true, [&](double px, double py, int, int) {
                    circle(cr, px, py, s.line * 1.4);
                });
                setColor(cr, s.accent, s.alpha);
                cairo_fill(cr);
            }
            break;
        }
        case Pattern::Checks:
            eachCell(x, y, w, h, c, c, false, [&](double px, double py, int col, int row) {
                // Cells with an even sum are painted, so the cell in the middle of the rectangle
                // (0, 0) is always filled.
                if (((col + row) & 1) == 0) cairo_rectangle(cr, px - c / 2, py - c / 2, c, c);
            });
            fillInk(cr, s);
            break;
        case Pattern::Dots:
            // Rows 0.866 of a cell apart with a half-cell shift put each dot one cell from all six
            // neighbours, since hypot(0.5, 0.866) is about 1. Stars, triangles, flowers and
            // snowflakes use the same spacing.
            eachCell(x, y, w, h, c, c * 0.866, true,
                     [&](double px, double py, int, int) { circle(cr, px, py, c * 0.22); });
            fillInk(cr, s);
            break;
        case Pattern::Waves:
            for (double py = y - c; py <= y + h + c; py += c * 0.6) {
                bool first = true;
                for (double px = x - c; px <= x + w + c; px += c / 24) {
                    // One full wave per cell, drawn in 24 short segments. The phase is measured
                    // from cx, so all rows rise and fall together and never touch: they swing 0.18
                    // of a cell either way and lie 0.6 apart.
                    double yy = py + std::sin((px - cx) / c * 2 * M_PI) * c * 0.18;
                    if (first)
                        cairo_move_to(cr, px, yy);
                    else
                        cairo_line_to(cr, px, yy);
                    first = false;
                }
                cairo_new_sub_path(cr);
            }
            strokeInk(cr, s, s.line);
            break;
        case Pattern::Chevrons:
            for (double py = y - 2 * c; py <= y + h + 2 * c; py += c * 0.7) {
                bool first = true;
                for (double px = cx - std::ceil(w / c) * c; px <= x + w + c; px += c / 2) {
                    // The row starts a whole number of cells left of cx, so k begins even and
                    // grows by one per half cell; odd points sit 0.3 of a cell lower. Rounding
                    // matters because px gathers small errors, and truncating 0.9999 to 0 would
                    // break the zigzag.
                    int k = static_cast<int>(std::lround((px - cx) / (c / 2)));
                    double yy = py + ((k & 1) ? c * 0.3 : 0);
                    if (first)
                        cairo_move_to(cr, px, yy);
                    else
                        cairo_line_to(cr, px, yy);
                    first = false;
                }
                cairo_new_sub_path(cr);
            }
            strokeInk(cr, s, s.line);
            break;
        case Pattern::Stars:
            eachCell(x, y, w, h, c, c * 0.866, true,
                     [&](double px, double py, int, int) { starPath(cr, px, py, c * 0.3, c * 0.13, 5); });
            fillInk(cr, s);
            break;
        case Pattern::Diamonds:
            // Nested diamonds, 1.3 times as tall as wide. A corner of the rectangle is reached at
            // r = w / 2 + h / 2.6, which is below reach, so the corners are covered.
            for (double r = c * 0.5; r < reach; r += c) {
                double pts[] = {cx, cy - r * 1.3, cx + r, cy, cx, cy + r * 1.3, cx - r, cy};
                polygon(cr, pts, 4);
            }
            strokeInk(cr, s, s.line);
            break;
        case Pattern::Hexagons: {
            // A hexagon with corners at top and bottom is r * sqrt(3) wide, so this r makes it
            // exactly one cell wide, and rows 1.5 r apart then interlock. The 0.92 below shrinks
            // each one to leave a gap between neighbours.
            double r = c / std::sqrt(3.0);
            eachCell(x, y, w, h, c, r * 1.5, true, [&](double px, double py, int, int) {
                cairo_new_sub_path(cr);
                for (int i = 0; i < 6; ++i) {
                    double a = M_PI / 6 + i * M_PI / 3;
                    double hx = px + r * 0.92 * std::cos(a), hy = py + r * 0.92 * std::sin(a);
                    if (i == 0)
                        cairo_move_to(cr, hx, hy);
                    else
                        cairo_line_to(cr, hx, hy);
                }
                cairo_close_path(cr);
            });
            strokeInk(cr, s, s.line);
            break;
        }
        case Pattern::Argyle: {
            double hw = c / 2, hh = c * 0.7;
            eachCell(x, y, w, h, c, hh * 2, false, [&](double px, double py, int col, int row) {
                double pts[] = {px, py - hh, px + hw, py, px, py + hh, px - hw, py};
                polygon(cr, pts, 4);
                // The colour alternates from cell to cell, so each diamond is filled before the
                // next is added.
                setColor(cr, ((col + row) & 1) ? s.ink : s.accent, s.alpha);
                cairo_fill(cr);
            });
            // thin crossing lines through the diamonds' edges
            setColor(cr, {1, 1, 1}, s.alpha * 0.5);
            cairo_set_line_width(cr, s.line * 0.6);
            eachCell(x, y, w, h, c, hh * 2, false, [&](double px, double py, int, int) {
                cairo_move_to(cr, px, py - hh);
                cairo_line_to(cr, px + hw, py);
                cairo_move_to(cr, px + hw, py);
                cairo_line_to(cr, px, py + hh);
            });
            // Zero dashes means solid lines, even if the caller had set a dash pattern; the
            // restore at the end brings that pattern back.
            cairo_set_dash(cr, nullptr, 0, 0);
            cairo_stroke(cr);
            break;
        }
        case Pattern::Scales:
            // Rows are half a cell apart, so this count passes the edges: with h = 100 and c = 20
            // it runs from -7 to 7, or 70 either way against the 50 needed.
            for (int row = -static_cast<int>(h / c) - 2; row <= static_cast<int>(h / c) + 2; ++row) {
                double py = cy + row * c * 0.5;
                double shift = (row & 1) ? c / 2 : 0;
                for (double px = cx - std::ceil(w / c) * c - shift; px <= x + w + c; px += c) {
                    cairo_new_sub_path(cr);
                    // The sweep from 0 to pi draws the lower half of the circle. Without the new
                    // sub-path, neighbouring arcs would be joined by straight lines.
                    cairo_arc(cr, px, py, c / 2, 0, M_PI);
                }
            }
            strokeInk(cr, s, s.line);
            break;
        case Pattern::Stripes:
            for (double t = -reach; t <= reach; t += c) {
                // A slanted band 0.45 of a cell wide, measured horizontally, leaving 0.55 clear
                // before the next.
                cairo_move_to(cr, cx + t - reach, cy - reach);
                cairo_line_to(cr, cx + t + c * 0.45 - reach, cy - reach);
                cairo_line_to(cr, cx + t + c * 0.45 + reach, cy + reach);
                cairo_line_to(cr, cx + t + reach, cy + reach);
                cairo_close_path(cr);
            }
            fillInk(cr, s);
            break;
        case Pattern::Plaid:
            // Both directions go into one path, so with cairo's default winding rule the crossings
            // are painted once and look no darker than the bands. The thin accent bands come later
            // so that they lie on top.
            for (double t = -reach; t <= reach; t += c) {
                cairo_rectangle(cr, cx + t, y - 1, c * 0.35, h + 2);
                cairo_rectangle(cr, x - 1, cy + t, w + 2, c * 0.35);
            }
            setColor(cr, s.ink, s.alpha * 0.55);
            cairo_fill(cr);
            for (double t = -reach; t <= reach; t += c) {
                cairo_rectangle(cr, cx + t + c * 0.6, y - 1, c * 0.06, h + 2);
                cairo_rectangle(cr, x - 1, cy + t + c * 0.6, w + 2, c * 0.06);
            }
            setColor(cr, s.accent, s.alpha);
            cairo_fill(cr);
            break;
        case Pattern::Sunburst: {
            // Here the cell size sets the number of rays, with at least 8. A cell of 12 gives 12
            // rays, each filling 15 of its 30 degrees.
            int rays = static_cast<int>(std::max(8.0, c));
            for (int i = 0; i < rays; ++i) {
                double a0 = i * 2 * M_PI / rays, a1 = a0 + M_PI / rays;
                cairo_move_to(cr, cx, cy);
                cairo_line_to(cr, cx + std::cos(a0) * reach, cy + std::sin(a0) * reach);
                cairo_line_to(cr, cx + std::cos(a1) * reach, cy + std::sin(a1) * reach);
                cairo_close_path(cr);
            }
            fillInk(cr, s);
            break;
        }
        case Pattern::Fans:
            eachCell(x, y, w, h, c, c * 0.5, true, [&](double px, double py, int, int) {
                // Gives four nested half discs, with radii of 0.5, 0.38, 0.26 and 0.14 of a cell;
                // the next, 0.02, fails the test.
                for (double r = c * 0.5; r > c * 0.08; r -= c * 0.12) fanShape(cr, px, py, r);
            });
            strokeInk(cr, s, s.line);
            break;
        case Pattern::Rings:
            eachCell(x, y, w, h, c, c, false, [&](double px, double py, int, int) {
                circle(cr, px, py, c * 0.42);
                circle(cr, px, py, c * 0.24);
            });
            strokeInk(cr, s, s.line);
            break;
        case Pattern::Herringbone:
            eachCell(x, y, w, h, c, c * 0.5, false, [&](double px, double py, int col, int) {
                // Neighbouring columns slope opposite ways and their line ends meet at the shared
                // edge, which makes a continuous zigzag.
                double d = (col & 1) ? 1 : -1;
                for (int k = 0; k < 3; ++k) {
                    double yy = py - c * 0.25 + k * c * 0.2;
                    cairo_move_to(cr, px - c / 2, yy - d * c * 0.15);
                    cairo_line_to(cr, px + c / 2, yy + d * c * 0.15);
                }
            });
            strokeInk(cr, s, s.line);
            break;
        case Pattern::Triangles:
            eachCell(x, y, w, h, c, c * 0.866, true, [&](double px, double py, int, int) {
                double pts[] = {px, py - c * 0.38, px + c * 0.44, py + c * 0.38, px - c * 0.44, py + c * 0.38};
                polygon(cr, pts, 3);
            });
            fillInk(cr, s);
            break;
        case Pattern::Circles:
            for (double r = c * 0.5; r < reach; r += c) circle(cr, cx, cy, r);
            strokeInk(cr, s, s.line);
            break;
        case Pattern::Grid:
            // The sweep starts at -reach, so no line need pass through the centre. With reach 50
            // and a cell of 20, the lines nearest to it are at -10 and 10.
            for (double t = -reach; t <= reach; t += c) {
                cairo_move_to(cr, cx + t, y - 1);
                cairo_line_to(cr, cx + t, y + h + 1);
                cairo_move_to(cr, x - 1, cy + t);
                cairo_line_to(cr, x + w + 1, cy + t);
            }
            strokeInk(cr, s, s.line);
            break;
        case Pattern::Weave:
            eachCell(x, y, w, h, c, c, false, [&](double px, double py, int col, int row) {
                bool across = ((col + row) & 1) == 0;
                for (int k = 0; k < 3; ++k) {
                    // Centres three bars evenly in the cell: for c = 30 the offsets are -10, 0 and
                    // 10. Bars 0.26 of a cell thick leave a narrow gap between them.
                    double o = -c / 2 + c * (k + 0.5) / 3;
                    if (across)
                        roundedRect(cr, px - c * 0.46, py + o - c * 0.13, c * 0.92, c * 0.26, c * 0.1);
                    else
                        roundedRect(cr, px + o - c * 0.13, py - c * 0.46, c * 0.26, c * 0.92, c * 0.1);
                }
            });
            fillInk(cr, s);
            break;
        case Pattern::Flowers:
            eachCell(x, y, w, h, c, c * 0.866, true,
                     [&](double px, double py, int, int) { flower(cr, px, py, c * 0.3); });
            fillInk(cr, s);
            // The grid arguments must match the call above so that each centre lands on its
            // flower. The petals leave a small hole of 0.13 * 0.3 = 0.039 of a cell, which this
            // 0.09 disc covers.
            eachCell(x, y, w, h, c, c * 0.866, true,
                     [&](double px, double py, int, int) { circle(cr, px, py, c * 0.09); });
            setColor(cr, s.accent, s.alpha);
            cairo_fill(cr);
            break;
        case Pattern::Snowflakes:
            eachCell(x, y, w, h, c, c * 0.866, true,
                     [&](double px, double py, int, int) { snowflake(cr, px, py, c * 0.3); });
            strokeInk(cr, s, s.line);
            break;
        case Pattern::Suits:
            eachCell(x, y, w, h, c, c * 0.75, true, [&](double px, double py, int col, int row) {
                // Adding 4 keeps the result from going negative: column -1 gives 3 on even rows
                // and 1 on odd ones. Odd rows are two suits ahead, so the columns do not repeat
                // straight down.
                int suit = ((col % 4) + 4 + (row & 1) * 2) % 4;
                suitPath(cr, suit, px, py, c * 0.4);
                setColor(cr, (suit >= 2) ? s.accent : s.ink, s.alpha);
                cairo_fill(cr);
            });
            break;
        case Pattern::Mosaic:
            eachCell(x, y, w, h, c, c, false, [&](double px, double py, int col, int row) {
                // Cell indexes start below zero, so 1000 is added before the unsigned cast. The
                // one value n sets both the blend of the two colours and the opacity, from 0.45 of
                // alpha at n = 0 to all of it at n = 1.
                double n = hashNoise(static_cast<std::uint32_t>(col + 1000), static_cast<std::uint32_t>(row + 1000), s.seed);
                roundedRect(cr, px - c * 0.45, py - c * 0.45, c * 0.9, c * 0.9, c * 0.12);
                setColor(cr, mix(s.ink, s.accent, n), s.alpha * (0.45 + 0.55 * n));
                cairo_fill(cr);
            });
            break;
        case Pattern::Clovers:
            eachCell(x, y, w, h, c, c, true, [&](double px, double py, int, int) {
                for (int i = 0; i < 4; ++i) {
                    double a = i * M_PI / 2 + M_PI / 4;
                    // Each leaf's radius equals its distance from the middle, so all four circles
                    // pass through the cell's centre and leave no hole.
                    circle(cr, px + std::cos(a) * c * 0.15, py + std::sin(a) * c * 0.15, c * 0.15);
                }
            });
            fillInk(cr, s);
            break;
        case Pattern::Quatrefoil:
            eachCell(x, y, w, h, c, c, false, [&](double px, double py, int, int) {
                for (int i = 0; i < 4; ++i) {
                    double a = i * M_PI / 2;
                    cairo_new_sub_path(cr);
                    // Four outward half circles. Neighbouring arcs end at the same points, 0.22 of
                    // a cell across and down from the centre, so they read as one closed outline
                    // although each is its own sub-path.
                    cairo_arc(cr, px + std::cos(a) * c * 0.22, py + std::sin(a) * c * 0.22, c * 0.22,
                              a - M_PI / 2, a + M_PI / 2);
                }
            });
            strokeInk(cr, s, s.line);
            break;
    }
    // Puts back the caller's colour, line width, caps, joins and dash. Cairo does not save the
    // path with these, so each case must paint what it has built before arriving here.
    cairo_restore(cr);
}

}  // namespace art
