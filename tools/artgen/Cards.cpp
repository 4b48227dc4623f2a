// Card faces, court-card sets, card backs and the board's markers. A card is 100 x 140 natural.

#include <cmath>
#include <string>

#include "Artgen.h"
#include "Patterns.h"
#include "board/AssetNames.h"

namespace art {

namespace {

// Natural card size. The pip area, the court frame and the roundel are placed with their own
// literal numbers, so changing these two values alone would not move them along.
constexpr double kW = 100, kH = 140, kRadius = 7;
constexpr Rgb kInkBlack = rgb(0x1a2138);  // spades, clubs: near-black navy
constexpr Rgb kInkRed = rgb(0xd0202f);    // hearts, diamonds: a clear, bright-ish red
constexpr Rgb kPaper = rgb(0xffffff);
constexpr Rgb kEdge = rgb(0x8a91a0);

// Indexed by rank counted from 0, so the ace is 0, the ten is 9 and the courts are 10 to 12.
// drawRankCrown and drawCourtArt test for the same 10 and 11.
const char* const kRankLabel[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// The rectangle is inset by 0.8, half the 1.6 line width, so the outline's outer edge lands
// exactly on the card's bounds at 0 and 100 and is not cut by the picture's edge. The fill is
// opaque, so this has to run before anything else on the card.
void cardBase(cairo_t* cr) {
    roundedRect(cr, 0.8, 0.8, kW - 1.6, kH - 1.6, kRadius);
    setColor(cr, kPaper);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    setColor(cr, kEdge);
    cairo_stroke(cr);
}

// The corner index, in both top corners: the rank in the corner with a small suit under it, and
// one large suit between the two ranks. An overlapped column shows the top band (both ranks and
// the large suit); a fanned waste shows a strip of a third of the card at its left (right hand)
// or right (left hand), and each strip holds a rank with its suit. Every rank's ink fits the same
// box, so the tails of J and Q are not cut off by the card lying on top.
constexpr double kIndexMargin = 5, kIndexTop = 5.5, kIndexHeight = 27;
// The box a rank may fill: rankPath scales a label to the height first and then narrows it if it
// would still be wider than this.
constexpr double kIndexWidth = 26;                         // the widest rank ("10") fits this
// The corner suit spans 33.5 to 44.5 downwards. That leaves one unit below the rank, whose ink
// ends at 5.5 + 27 = 32.5, and 1.5 above the court frame at 46.
constexpr double kCornerSuitSize = 11, kCornerSuitY = 39;  // under the rank, above the court frame
constexpr double kTopSuitSize = 24, kTopSuitY = 19;

// The rank's outline with its ink box's top-left at (x, y); returns its width.
double rankPath(cairo_t* cr, const std::string& label, double x, double y, bool measureOnly,
                double indexHeight = kIndexHeight, double indexWidth = kIndexWidth) {
    // These locals shadow the file-level constants of the same names, so the sums below use the
    // box passed in by drawIndex and not the usual one.
    const double kIndexHeight = indexHeight, kIndexWidth = indexWidth;  // this index's box
    // The size is only a starting point, since the ink is scaled to the box height below. The gap
    // of 2.5 between the digits of "10" is measured at this size, though, so changing 41 would
    // also change how tight that pair looks.
    setFont(cr, Font::Bold, 41);
    // Save and restore cover the transform but not the path. The outline added in between
    // therefore survives the restore, and the caller can fill it in plain card units.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    double width = 0;
    if (label == "10") {
        // the two digits drawn close together and narrowed so the pair stays compact
        Ink one = inkOf(cr, "1"), zero = inkOf(cr, "0");
        // Both digits share one scale taken from the height of the "0", so they keep a common
        // baseline and the "0" fills the box from top to bottom.
        double k = kIndexHeight / zero.h;
        // The pair is narrowed to 0.74 at least, and further if the box demands it. A pair 40 wide
        // after scaling gets 26 / 40 = 0.65 and ends at 26, while one 30 wide keeps 0.74 and ends
        // at 22.2.
        double squeeze = std::min(0.74, kIndexWidth / ((one.w + 2.5 + zero.w) * k));
        cairo_scale(cr, k * squeeze, k);
        if (!measureOnly) {
            // Subtracting the ink offsets puts the left edge of the "1" at the origin. The
            // vertical offset comes from the "0" for both digits, otherwise they could sit on
            // different baselines.
            cairo_move_to(cr, -one.x, -zero.y);
            cairo_text_path(cr, "1");
            cairo_move_to(cr, one.w + 2.5 - zero.x, -zero.y);
            cairo_text_path(cr, "0");
        }
        width = (one.w + 2.5 + zero.w) * k * squeeze;
    } else {
        Ink ink = inkOf(cr, label);
        // The scale comes from this label's own ink height, so a letter with a tail is shrunk a
        // little more than one without and still ends at the same bottom line.
        double k = kIndexHeight / ink.h;
        // The cap of 1.0 means a rank can be narrowed to fit but is not stretched, so a slim rank
        // stays slimmer than the box.
        double squeeze = std::min(1.0, kIndexWidth / (ink.w * k));
        cairo_scale(cr, k * squeeze, k);
        if (!measureOnly) {
            cairo_move_to(cr, -ink.x, -ink.y);
            cairo_text_path(cr, label.c_str());
        }
        // The width is worked out by hand in card units, because ink.w was measured before the
        // scale was applied. drawIndex needs this value to place the right-hand rank.
        width = ink.w * k * squeeze;
    }
    cairo_restore(cr);
    return width;
}

// The ink of a suit: near-black spades and red hearts always; in the four-colour deck green clubs
// and blue diamonds.
constexpr Rgb kInkGreen = rgb(0x17803a);
constexpr Rgb kInkBlue = rgb(0x1a5fc8);
// An overload beside the text-measuring inkOf of Canvas.h. Suits 0 and 2 fall through to suitColor
// in both decks, as do 1 and 3 when fourColour is off.
Rgb inkOf(int suit, const FaceStyle& style) {
    if (style.fourColour && suit == 1) return kInkGreen;
    if (style.fourColour && suit == 3) return kInkBlue;
    return suitColor(suit);
}

// The index's box, corner suit and top suit: the usual one, or the large one whose ranks fill the
// top band an overlapped column shows and whose corner suits fill the strips a fanned waste shows.
struct IndexMetrics {
    // Both tables below fill these fields by position, so a new or moved field must be changed in
    // each of them. margin counts from the left and right edges alike, while the two suit Y values
    // are centres, not tops.
    double margin, top, height, width, cornerSuitSize, cornerSuitY, topSuitSize, topSuitY;
};
constexpr IndexMetrics kUsualIndex{kIndexMargin,    kIndexTop,    kIndexHeight, kIndexWidth,
                                   kCornerSuitSize, kCornerSuitY, kTopSuitSize, kTopSuitY};
// Here the rank ink runs from 3.5 to 34.5 and the corner suit from about 37.5 to 51.5. On a court
// card that suit reaches past the frame's top at 46, which works because the index is drawn after
// the picture.
constexpr IndexMetrics kLargeIndex{3.5, 3.5, 31, 31, 14, 44.5, 27, 18.5};

// Draws the index for number cards and courts alike: a measuring pass, two rank outlines filled
// together, then three suits. It paints no background, so the caller must already have put paper
// underneath.
void drawIndex(cairo_t* cr, int rank, int suit, const FaceStyle& style = {}) {
    const IndexMetrics& m = style.largeIndex ? kLargeIndex : kUsualIndex;
    const std::string label = kRankLabel[rank];
    // rankPath adds to the current path, so anything left over from earlier drawing would be
    // filled with the ranks.
    cairo_new_path(cr);
    // The right-hand rank is placed by its left edge, so its width must be known first. With the
    // usual margin of 5, a rank 20 wide starts at 100 - 5 - 20 = 75 and ends at 95, mirroring the
    // left one.
    const double width = rankPath(cr, label, 0, 0, true, m.height, m.width);
    rankPath(cr, label, m.margin, m.top, false, m.height, m.width);
    rankPath(cr, label, kW - m.margin - width, m.top, false, m.height, m.width);
    const Rgb ink = inkOf(suit, style);
    setColor(cr, ink);
    // The fill uses up the path. It has to come before drawSuit, which adds its own shape and
    // fills whatever the path holds.
    cairo_fill(cr);
    // The corner suits are centred under the actual rank and not under the box. For a rank 20 wide
    // the centres are 15 and 85.
    const double leftCentre = m.margin + width / 2, rightCentre = kW - leftCentre;
    drawSuit(cr, suit, leftCentre, m.cornerSuitY, m.cornerSuitSize, ink);
    drawSuit(cr, suit, rightCentre, m.cornerSuitY, m.cornerSuitSize, ink);
    drawSuit(cr, suit, kW / 2, m.topSuitY, m.topSuitSize, ink);
}

// The move to (x, y) comes before the half turn, so a flipped pip turns about its own centre and
// stays in its place.
void pip(cairo_t* cr, int suit, double x, double y, double size, bool flipped, Rgb ink) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (flipped) cairo_rotate(cr, M_PI);
    drawSuit(cr, suit, 0, 0, size, ink);
    cairo_restore(cr);
}

struct PipSpot {
    double u, v;  // 0..1 across the pip area: u 0 left, 0.5 centre, 1 right; v 0 top, 1 bottom
};

// Draws the middle of an ace or number card. The rank must be 0 to 9, as the layout table ends at
// the ten and is indexed without a check.
void drawPips(cairo_t* cr, int rank, int suit, const FaceStyle& style) {
    const Rgb ink = inkOf(suit, style);
    static const PipSpot k2[] = {{.5, 0}, {.5, 1}};
    static const PipSpot k3[] = {{.5, 0}, {.5, .5}, {.5, 1}};
    static const PipSpot k4[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    static const PipSpot k5[] = {{0, 0}, {1, 0}, {.5, .5}, {0, 1}, {1, 1}};
    static const PipSpot k6[] = {{0, 0}, {1, 0}, {0, .5}, {1, .5}, {0, 1}, {1, 1}};
    static const PipSpot k7[] = {{0, 0}, {1, 0}, {.5, .25}, {0, .5}, {1, .5}, {0, 1}, {1, 1}};
    static const PipSpot k8[] = {{0, 0}, {1, 0}, {.5, .25}, {0, .5}, {1, .5}, {.5, .75}, {0, 1}, {1, 1}};
    static const PipSpot k9[] = {{0, 0},      {1, 0},      {0, 1. / 3}, {1, 1. / 3}, {.5, .5},
                                 {0, 2. / 3}, {1, 2. / 3}, {0, 1},      {1, 1}};
    static const PipSpot k10[] = {{0, 0},      {1, 0},      {.5, 1. / 6}, {0, 1. / 3}, {1, 1. / 3},
                                  {0, 2. / 3}, {1, 2. / 3}, {.5, 5. / 6}, {0, 1},      {1, 1}};
    // The spot tables decay to plain pointers here, so the count has to be kept equal to the
    // table's length by hand. The size falls from 25 to 18.5 as the pips get more numerous, which
    // keeps neighbours in a column apart.
    struct Layout {
        const PipSpot* spots;
        int count;
        double size;
    };
    static const Layout layouts[] = {{k2, 2, 25}, {k3, 3, 24}, {k4, 4, 23}, {k5, 5, 22},    {k6, 6, 22},
                                     {k7, 7, 21}, {k8, 8, 20}, {k9, 9, 19}, {k10, 10, 18.5}};
    // The ace has no entry in the table: it is a single suit of size 56 centred at y 90, reaching
    // from about 62 to 118. Returning here also keeps rank - 1 below from becoming -1.
    if (rank == 0) {
        drawSuit(cr, suit, 50, 90, 56, ink);
        return;
    }
    // Rank 1 is the two, which is entry 0.
    const Layout& l = layouts[rank - 1];
    for (int i = 0; i < l.count; ++i) {
        const PipSpot& p = l.spots[i];
        // Under large indices the pips keep clear of the corner suits.
        const double left = style.largeIndex ? 31 : 28, width = style.largeIndex ? 38 : 44;
        // Usually the pip centres fill x 28 to 72 and y 57 to 123; under large indices they fill x
        // 31 to 69 and y 61 to 123. A spot at v = 1/3 on a usual nine thus lies at 57 + 22 = 79.
        // The bottom row is the same in both styles.
        const double top = style.largeIndex ? 61 : 57, height = style.largeIndex ? 62 : 66;
        // Pips below the middle are turned upside down. The comparison is strict, so a pip exactly
        // on the middle row, as on a three or a five, stays upright.
        pip(cr, suit, left + p.u * width, top + p.v * height, l.size, p.v > 0.5, ink);
    }
}

// ---- court cards --------------------------------------------------------------------------------

enum class Frame { Double, Rounded, Notched, Arched, Oval };
enum class Emblem {
    Rosette,
    Sun,
    Moon,
    Leaves,
    Waves,
    Flame,
    Snowflake,
    Flower,
    Mountain,
    Anchor,
    Star,
    Gem,
    Shield,
    Feather,
    Compass,
    Deco
};

// The rows of kCourts fill this by position. Eight neighbouring fields share the type Rgb, so two
// swapped colours would still compile and only show in the picture.
struct CourtStyle {
    Frame frame;
    Emblem emblem;
    Rgb edge;    // frame line
    Rgb accent;  // second frame line, crowns
    Rgb fill;    // inside, top
    Rgb fill2;   // inside, bottom
    Rgb ink;     // emblem
    Rgb ink2;    // emblem detail
    Rgb letter;  // the big letter
    Rgb letterEdge;
};

// The row number is the set number that addCards passes to the asset names, so reordering rows
// gives existing names other pictures. If the count grew without new rows, the extra sets would
// silently be zero-filled: a Double frame, a Rosette and black throughout.
const CourtStyle kCourts[assets::kCourtSetCount] = {
    // 0: the default, royal blue and gold on cream
    {Frame::Double, Emblem::Rosette, rgb(0x1f3a6e), rgb(0xd2a23a), rgb(0xfdf6e3), rgb(0xf3e2b6),
     rgb(0xd9b45a), rgb(0xb3262f), rgb(0x1f3a6e), rgb(0xffffff)},
    {Frame::Arched, Emblem::Sun, rgb(0xb9541a), rgb(0xf2b134), rgb(0xfff6dc), rgb(0xffdc94), rgb(0xf6a623),
     rgb(0xe0641d), rgb(0x8c3a10), rgb(0xffffff)},
    {Frame::Rounded, Emblem::Moon, rgb(0x2b2766), rgb(0xc7cdf0), rgb(0x423e94), rgb(0x1d1a4a), rgb(0xe9ecfb),
     rgb(0xf5d76e), rgb(0xffffff), rgb(0x1d1a4a)},
    {Frame::Oval, Emblem::Leaves, rgb(0x2c6a37), rgb(0x9ccc65), rgb(0xf0f8e6), rgb(0xcfe8b3), rgb(0x5aa84f),
     rgb(0x2c6a37), rgb(0x1f4d28), rgb(0xffffff)},
    {Frame::Arched, Emblem::Waves, rgb(0x0d6675), rgb(0x67d3de), rgb(0xe6f8f9), rgb(0xb0e2e8), rgb(0x1ba3b3),
     rgb(0x0d6675), rgb(0x0a4e5a), rgb(0xffffff)},
    {Frame::Notched, Emblem::Flame, rgb(0x991b1b), rgb(0xf5b041), rgb(0xfff3e6), rgb(0xffcfa6), rgb(0xe9561d),
     rgb(0xf8c12c), rgb(0x7d1414), rgb(0xffffff)},
    {Frame::Rounded, Emblem::Snowflake, rgb(0x3f74b3), rgb(0xa9cdf2), rgb(0xf4f9ff), rgb(0xd3e5f8),
     rgb(0x6aa5e2), rgb(0x3f74b3), rgb(0x2b5487), rgb(0xffffff)},
    {Frame::Oval, Emblem::Flower, rgb(0x9c1f5a), rgb(0xf48fb1), rgb(0xfff1f6), rgb(0xf8cfe1), rgb(0xdc4f8f),
     rgb(0xf9d34a), rgb(0x7a1746), rgb(0xffffff)},
    {Frame::Notched, Emblem::Mountain, rgb(0x3f4d63), rgb(0x9fb0c8), rgb(0xeef2f7), rgb(0xc9d3e1),
     rgb(0x62758f), rgb(0xffffff), rgb(0x2e3a4c), rgb(0xffffff)},
    {Frame::Double, Emblem::Anchor, rgb(0x15305e), rgb(0xc42b36), rgb(0xf5f8fc), rgb(0xd6e1ee), rgb(0x25497f),
     rgb(0xc42b36), rgb(0x15305e), rgb(0xffffff)},
    {Frame::Rounded, Emblem::Star, rgb(0x55277d), rgb(0xe4b12c), rgb(0xf7f0ff), rgb(0xdccbf3), rgb(0xe4b12c),
     rgb(0x8b4fc0), rgb(0x431d63), rgb(0xffffff)},
    {Frame::Notched, Emblem::Gem, rgb(0x0c634a), rgb(0x7fe0bd), rgb(0xe8fbf4), rgb(0xb9ecd9), rgb(0x18a47a),
     rgb(0xd8fff1), rgb(0x0a4c39), rgb(0xffffff)},
    {Frame::Double, Emblem::Shield, rgb(0x7a1522), rgb(0xc8924a), rgb(0xfcf2e6), rgb(0xecd2b1), rgb(0xb5803f),
     rgb(0x7a1522), rgb(0x5e0f19), rgb(0xffffff)},
    {Frame::Arched, Emblem::Feather, rgb(0x664626), rgb(0xd6a86a), rgb(0xfcf6eb), rgb(0xebdabb),
     rgb(0x9d7040), rgb(0x3f7d8a), rgb(0x4d341b), rgb(0xffffff)},
    {Frame::Oval, Emblem::Compass, rgb(0x245a61), rgb(0xc99a57), rgb(0xf8f2e3), rgb(0xe4d4b0), rgb(0x245a61),
     rgb(0xb5462e), rgb(0x1b4449), rgb(0xffffff)},
    {Frame::Notched, Emblem::Deco, rgb(0x0f0f10), rgb(0xd8b24a), rgb(0x26262a), rgb(0x121214), rgb(0xd8b24a),
     rgb(0x8c7431), rgb(0xe8c65a), rgb(0x0f0f10)},
};

// The frame covers x 8 to 92 and y 46 to 133. Its top leaves room for the usual corner suits, and
// its bottom leaves room for the roundel centred at y 121. drawCourtIndex also uses kFy to decide
// where its fresh paper stops.
constexpr double kFx = 8, kFy = 46, kFw = 84, kFh = 87;  // the court picture's frame

// Adds the frame's outline moved inwards by inset on every side, without painting. drawCourtArt
// calls it again for the fill, the clip and the lines, because cairo_fill, cairo_clip and
// cairo_stroke each use up the path.
void framePath(cairo_t* cr, Frame f, double inset) {
    double x = kFx + inset, y = kFy + inset, w = kFw - 2 * inset, h = kFh - 2 * inset;
    switch (f) {
        // An Oval set has a plain rectangle as its outer frame; the ellipse itself is added inside
        // it by drawCourtArt.
        case Frame::Double:
        case Frame::Oval:
            cairo_rectangle(cr, x, y, w, h);
            break;
        case Frame::Rounded:
            // The radius shrinks with the inset so that the inner line follows the outer one round
            // the corner: 9 at inset 0 and 7.2 at 3.6.
            roundedRect(cr, x, y, w, h, 9 - inset * 0.5);
            break;
        case Frame::Notched: {
            // The cut corner also shrinks with the inset, from 7 to 5.56 at 3.6, to keep the inner
            // line at a similar distance along the slanted edges.
            double n = 7 - inset * 0.4;
            double pts[] = {x + n,     y,     x + w - n, y,     x + w, y + n,     x + w, y + h - n,
                            x + w - n, y + h, x + n,     y + h, x,     y + h - n, x,     y + n};
            polygon(cr, pts, 8);
            break;
        }
        case Frame::Arched: {
            // The shoulders sit 13 below the top of the arch. The control points next to the
            // middle share its height, so the two halves meet there in a flat, smooth crown with
            // no kink.
            double a = 13;
            cairo_new_sub_path(cr);
            cairo_move_to(cr, x, y + a);
            cairo_curve_to(cr, x, y + a * 0.2, x + w * 0.25, y, x + w / 2, y);
            cairo_curve_to(cr, x + w * 0.75, y, x + w, y + a * 0.2, x + w, y + a);
            cairo_line_to(cr, x + w, y + h);
            cairo_line_to(cr, x, y + h);
            cairo_close_path(cr);
            break;
        }
    }
}

// Paints an emblem centred at (cx, cy), with a as the main colour and b as the detail colour. Each
// case must use up its own path, and the outer save and restore undo the scale, caps and line
// widths it sets.
void drawEmblem(cairo_t* cr, Emblem e, double cx, double cy, double s, Rgb a, Rgb b) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The scale applies to line widths too. At the size of 74 used by the courts, a width of 0.025
    // comes out as about 1.85 card units.
    cairo_scale(cr, s, s);  // unit: the emblem spans about -0.5..0.5
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (e) {
        case Emblem::Rosette:
            // Eight circles flattened into petals reach out to 0.27 + 0.22 = 0.49, just inside the
            // ring of radius 0.5. They are filled as one path because the colour is translucent:
            // filled one by one, their overlaps would turn darker.
            for (int i = 0; i < 8; ++i) {
                double ang = i * M_PI / 4;
                cairo_save(cr);
                cairo_rotate(cr, ang);
                cairo_scale(cr, 1, 0.45);
                circle(cr, 0.27, 0, 0.22);
                cairo_restore(cr);
            }
            setColor(cr, a, 0.85);
            cairo_fill(cr);
            circle(cr, 0, 0, 0.2);
            setColor(cr, b);
            cairo_fill(cr);
            circle(cr, 0, 0, 0.5);
            cairo_set_line_width(cr, 0.025);
            setColor(cr, a);
            cairo_stroke(cr);
            break;
        case Emblem::Sun:
            for (int i = 0; i < 16; ++i) {
                // Even rays are long and wide, odd ones short and narrow. Their feet lie at radius
                // 0.26, just under the disc of 0.27 drawn next, so the disc hides the joins.
                double ang = i * M_PI / 8, w = (i % 2) ? 0.06 : 0.1, r0 = 0.26, r1 = (i % 2) ? 0.42 : 0.5;
                cairo_move_to(cr, std::cos(ang - w) * r0, std::sin(ang - w) * r0);
                cairo_line_to(cr, std::cos(ang) * r1, std::sin(ang) * r1);
                cairo_line_to(cr, std::cos(ang + w) * r0, std::sin(ang + w) * r0);
                cairo_close_path(cr);
            }
            setColor(cr, a);
            cairo_fill(cr);
            circle(cr, 0, 0, 0.27);
            setColor(cr, b);
            cairo_fill(cr);
            circle(cr, 0, 0, 0.2);
            setColor(cr, a);
            cairo_fill(cr);
            break;
        case Emblem::Moon:
            // With the even-odd rule the area shared by both circles stays unpainted, which is
            // what hollows the disc into a crescent. The rule is set back afterwards so that the
            // stars fill in the normal way.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            circle(cr, -0.02, 0.02, 0.4);
            circle(cr, 0.16, -0.1, 0.34);
            setColor(cr, a);
            cairo_fill(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            starPath(cr, 0.3, -0.34, 0.09, 0.035, 5);
            starPath(cr, 0.4, 0.1, 0.06, 0.024, 5);
            starPath(cr, 0.16, 0.34, 0.05, 0.02, 5);
            setColor(cr, b);
            cairo_fill(cr);
            break;
        case Emblem::Leaves:
            for (int i = 0; i < 3; ++i) {
                cairo_save(cr);
                // The leaves lean by -0.75, 0 and 0.75 radians about the emblem's centre. Each is
                // painted inside the loop, since the colours differ, so a later leaf lies over the
                // one before it.
                cairo_rotate(cr, (i - 1) * 0.75);
                cairo_move_to(cr, 0, 0.32);
                cairo_curve_to(cr, -0.26, 0.1, -0.2, -0.3, 0, -0.5);
                cairo_curve_to(cr, 0.2, -0.3, 0.26, 0.1, 0, 0.32);
                setColor(cr, i == 1 ? a : lighten(a, 0.25));
                cairo_fill(cr);
                cairo_move_to(cr, 0, 0.32);
                cairo_line_to(cr, 0, -0.4);
                cairo_set_line_width(cr, 0.025);
                setColor(cr, b);
                cairo_stroke(cr);
                cairo_restore(cr);
            }
            break;
        case Emblem::Waves:
            for (int i = 0; i < 3; ++i) {
                // The three lines run at -0.22, 0 and 0.22. The two curves share a slope at x = 0,
                // so crest and trough join without a corner.
                double y = -0.22 + i * 0.22;
                cairo_move_to(cr, -0.5, y);
                cairo_curve_to(cr, -0.32, y - 0.16, -0.18, y - 0.16, 0, y);
                cairo_curve_to(cr, 0.18, y + 0.16, 0.32, y + 0.16, 0.5, y);
                cairo_set_line_width(cr, 0.09);
                setColor(cr, i == 1 ? b : a);
                cairo_stroke(cr);
            }
            break;
        case Emblem::Flame:
            cairo_move_to(cr, 0, -0.5);
            cairo_curve_to(cr, 0.12, -0.26, 0.38, -0.12, 0.34, 0.16);
            cairo_curve_to(cr, 0.3, 0.42, 0.1, 0.5, 0, 0.5);
            cairo_curve_to(cr, -0.1, 0.5, -0.3, 0.42, -0.34, 0.16);
            cairo_curve_to(cr, -0.37, -0.04, -0.22, -0.14, -0.18, -0.3);
            cairo_curve_to(cr, -0.06, -0.2, -0.04, -0.32, 0, -0.5);
            cairo_close_path(cr);
            setColor(cr, a);
            cairo_fill(cr);
            cairo_move_to(cr, 0, -0.1);
            cairo_curve_to(cr, 0.08, 0.04, 0.2, 0.12, 0.18, 0.26);
            cairo_curve_to(cr, 0.16, 0.4, 0.06, 0.44, 0, 0.44);
            cairo_curve_to(cr, -0.06, 0.44, -0.16, 0.4, -0.18, 0.26);
            cairo_curve_to(cr, -0.2, 0.12, -0.06, 0.04, 0, -0.1);
            setColor(cr, b);
            cairo_fill(cr);
            break;
        case Emblem::Snowflake:
            for (int i = 0; i < 6; ++i) {
                cairo_save(cr);
                cairo_rotate(cr, i * M_PI / 3);
                cairo_move_to(cr, 0, 0);
                cairo_line_to(cr, 0, -0.48);
                // Side twigs leave each arm at 0.2 and 0.34 from the centre; the outer pair ends
                // at 0.44, short of the arm's tip at 0.48. Points are transformed as they are
                // added, so one stroke after the loop draws the six rotated arms.
                for (double t : {0.2, 0.34}) {
                    cairo_move_to(cr, 0, -t);
                    cairo_line_to(cr, -0.12, -t - 0.1);
                    cairo_move_to(cr, 0, -t);
                    cairo_line_to(cr, 0.12, -t - 0.1);
                }
                cairo_restore(cr);
            }
            cairo_set_line_width(cr, 0.05);
            setColor(cr, a);
            cairo_stroke(cr);
            circle(cr, 0, 0, 0.07);
            setColor(cr, b);
            cairo_fill(cr);
            break;
        case Emblem::Flower:
            for (int i = 0; i < 6; ++i) {
                cairo_save(cr);
                cairo_rotate(cr, i * M_PI / 3);
                // Squeezing only the x axis after the rotation makes each petal narrow across its
                // arm and leaves its full length pointing outwards.
                cairo_scale(cr, 0.55, 1);
                circle(cr, 0, -0.27, 0.24);
                cairo_restore(cr);
            }
            setColor(cr, a);
            cairo_fill(cr);
            circle(cr, 0, 0, 0.12);
            setColor(cr, b);
            cairo_fill(cr);
            break;
        case Emblem::Mountain: {
            // The far peak goes first so that the near one covers its left slope.
            double back[] = {-0.05, 0.36, 0.22, -0.22, 0.5, 0.36};
            polygon(cr, back, 3);
            setColor(cr, lighten(a, 0.3));
            cairo_fill(cr);
            double front[] = {-0.5, 0.36, -0.14, -0.4, 0.22, 0.36};
            polygon(cr, front, 3);
            setColor(cr, a);
            cairo_fill(cr);
            // The cap starts at the front peak's tip, and its outer corners lie on that peak's
            // slopes. Moving the tip of the front triangle means working these points out again.
            double cap[] = {-0.14, -0.4, -0.03, -0.17, -0.09, -0.2, -0.14, -0.14, -0.19, -0.2, -0.25, -0.17};
            polygon(cr, cap, 6);
            setColor(cr, b);
            cairo_fill(cr);
            cairo_move_to(cr, -0.5, 0.38);
            cairo_line_to(cr, 0.5, 0.38);
            cairo_set_line_width(cr, 0.04);
            setColor(cr, a);
            cairo_stroke(cr);
            break;
        }
        case Emblem::Anchor:
            cairo_set_line_width(cr, 0.075);
            circle(cr, 0, -0.38, 0.09);
            cairo_move_to(cr, 0, -0.29);
            cairo_line_to(cr, 0, 0.44);
            cairo_move_to(cr, -0.2, -0.18);
            cairo_line_to(cr, 0.2, -0.18);
            // Without a new sub-path the arc would be joined to the end of the crossbar by a
            // straight line.
            cairo_new_sub_path(cr);
            // The arc runs backwards from 171 to 9 degrees and so passes 90 degrees, which is
            // downwards because y grows down. Drawn the other way it would go over the top.
            cairo_arc_negative(cr, 0, 0.06, 0.38, M_PI * 0.95, M_PI * 0.05);
            setColor(cr, a);
            cairo_stroke(cr);
            // Runs for -1 and 1, mirroring the fluke at each end of the arc. Both are filled in
            // the colour still set from the stroke.
            for (int side = -1; side <= 1; side += 2) {
                double tip[] = {side * 0.42, 0.02, side * 0.3, 0.16, side * 0.45, 0.18};
                polygon(cr, tip, 3);
            }
            cairo_fill(cr);
            cairo_move_to(cr, -0.34, -0.42);
            cairo_curve_to(cr, -0.2, -0.1, 0.2, 0.1, 0.34, 0.4);
            cairo_set_line_width(cr, 0.035);
            setColor(cr, b);
            cairo_stroke(cr);
            break;
        case Emblem::Star:
            starPath(cr, 0, 0.03, 0.52, 0.22, 5);
            setColor(cr, a);
            cairo_fill(cr);
            starPath(cr, 0, 0.03, 0.3, 0.13, 5);
            setColor(cr, b);
            cairo_fill(cr);
            break;
        case Emblem::Gem: {
            double outline[] = {-0.28, -0.34, 0.28, -0.34, 0.46, -0.12, 0, 0.46, -0.46, -0.12};
            polygon(cr, outline, 5);
            setColor(cr, a);
            cairo_fill(cr);
            cairo_move_to(cr, -0.46, -0.12);
            cairo_line_to(cr, 0.46, -0.12);
            cairo_move_to(cr, -0.28, -0.34);
            cairo_line_to(cr, -0.14, -0.12);
            cairo_line_to(cr, 0, 0.46);
            cairo_line_to(cr, 0.14, -0.12);
            cairo_line_to(cr, 0.28, -0.34);
            cairo_move_to(cr, -0.14, -0.12);
            cairo_line_to(cr, 0, -0.34);
            cairo_line_to(cr, 0.14, -0.12);
            cairo_set_line_width(cr, 0.03);
            setColor(cr, b, 0.9);
            cairo_stroke(cr);
            break;
        }
        case Emblem::Shield:
            cairo_move_to(cr, -0.38, -0.42);
            cairo_line_to(cr, 0.38, -0.42);
            cairo_curve_to(cr, 0.4, 0.0, 0.3, 0.32, 0, 0.5);
            cairo_curve_to(cr, -0.3, 0.32, -0.4, 0.0, -0.38, -0.42);
            cairo_close_path(cr);
            setColor(cr, a);
            cairo_fill(cr);
            cairo_rectangle(cr, -0.055, -0.36, 0.11, 0.7);
            cairo_rectangle(cr, -0.3, -0.14, 0.6, 0.11);
            setColor(cr, b);
            cairo_fill(cr);
            break;
        case Emblem::Feather:
            cairo_save(cr);
            cairo_rotate(cr, 0.45);
            cairo_move_to(cr, 0, -0.52);
            cairo_curve_to(cr, 0.24, -0.3, 0.22, 0.14, 0.02, 0.34);
            cairo_curve_to(cr, -0.18, 0.14, -0.22, -0.3, 0, -0.52);
            setColor(cr, a);
            cairo_fill(cr);
            cairo_move_to(cr, 0, -0.46);
            cairo_curve_to(cr, 0.02, -0.1, 0.02, 0.2, 0, 0.52);
            cairo_set_line_width(cr, 0.03);
            setColor(cr, b);
            cairo_stroke(cr);
            for (int i = 0; i < 6; ++i) {
                double t = -0.34 + i * 0.11;
                cairo_move_to(cr, 0.01, t);
                cairo_line_to(cr, 0.15, t - 0.07);
                cairo_move_to(cr, 0.01, t);
                cairo_line_to(cr, -0.13, t - 0.07);
            }
            cairo_set_line_width(cr, 0.015);
            setColor(cr, lighten(a, 0.5));
            cairo_stroke(cr);
            cairo_restore(cr);
            break;
        case Emblem::Compass:
            circle(cr, 0, 0, 0.44);
            cairo_set_line_width(cr, 0.03);
            setColor(cr, a);
            cairo_stroke(cr);
            for (int i = 0; i < 8; ++i) {
                // Even points are the long main ones and odd points the short ones between them.
                // Each point is two triangles in a lighter and a darker tone, split along its
                // axis, which makes it look folded. Point 0 faces up and takes the detail colour.
                double len = (i % 2) ? 0.3 : 0.52, w = (i % 2) ? 0.07 : 0.1;
                cairo_save(cr);
                cairo_rotate(cr, i * M_PI / 4);
                cairo_move_to(cr, 0, -len);
                cairo_line_to(cr, w, 0);
                cairo_line_to(cr, 0, 0);
                cairo_close_path(cr);
                setColor(cr, (i == 0) ? b : a);
                cairo_fill(cr);
                cairo_move_to(cr, 0, -len);
                cairo_line_to(cr, -w, 0);
                cairo_line_to(cr, 0, 0);
                cairo_close_path(cr);
                setColor(cr, (i == 0) ? darken(b, 0.3) : lighten(a, 0.35));
                cairo_fill(cr);
                cairo_restore(cr);
            }
            break;
        case Emblem::Deco:
            for (int i = 0; i < 4; ++i) {
                double r = 0.5 - i * 0.11;
                // Starts each half circle separately, or cairo would link it to the end of the
                // previous one. The radii are 0.5, 0.39, 0.28 and 0.17, and angles from pi to 2 pi
                // give the upper half.
                cairo_new_sub_path(cr);
                cairo_arc(cr, 0, 0.3, r, M_PI, 2 * M_PI);
            }
            cairo_set_line_width(cr, 0.035);
            setColor(cr, a);
            cairo_stroke(cr);
            for (int i = 0; i <= 8; ++i) {
                // Nine rays, 22.5 degrees apart, fan from the left end of the outer arc over the
                // top to its right end, and stop on its radius of 0.5.
                double ang = M_PI + i * M_PI / 8;
                cairo_move_to(cr, 0, 0.3);
                cairo_line_to(cr, std::cos(ang) * 0.5, 0.3 + std::sin(ang) * 0.5);
            }
            cairo_set_line_width(cr, 0.02);
            setColor(cr, b);
            cairo_stroke(cr);
            cairo_rectangle(cr, -0.5, 0.3, 1.0, 0.05);
            cairo_rectangle(cr, -0.36, 0.4, 0.72, 0.04);
            setColor(cr, a);
            cairo_fill(cr);
            break;
    }
    cairo_restore(cr);
}

// A small crown that tells the three ranks apart at a glance: Jack a band, Queen three
// rounded points, King five sharp ones.
// Fills the current path with an outline, so a crown stands out on any emblem.
void fillOutlined(cairo_t* cr, Rgb fill, Rgb edge) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 1.6);
    setColor(cr, edge);
    // The stroke is laid first and the fill covers its inner half, so 0.8 of the 1.6 line shows
    // outside the shape and the crown keeps its full size.
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_fill(cr);
}

// base is the y of the crown's lower edge, and the shapes grow upwards from it into negative y. A
// rank other than 10 or 11 gets the King's crown.
void drawRankCrown(cairo_t* cr, int rank, double cx, double base, Rgb gold, Rgb jewel) {
    cairo_save(cr);
    cairo_translate(cr, cx, base);
    if (rank == 10) {
        roundedRect(cr, -11, -6, 22, 6, 2);
        fillOutlined(cr, gold, jewel);
        // The Jack's jewel stands on the band and overlaps it: it runs from 12 to 3 above the
        // base, while the band is 6 high.
        double d[] = {0, -12, 4, -6, 0, -3, -4, -6};
        polygon(cr, d, 4);
        setColor(cr, jewel);
        cairo_fill(cr);
    } else if (rank == 11) {
        cairo_move_to(cr, -12, 0);
        cairo_line_to(cr, -13, -9);
        cairo_line_to(cr, -6, -4);
        cairo_line_to(cr, 0, -12);
        cairo_line_to(cr, 6, -4);
        cairo_line_to(cr, 13, -9);
        cairo_line_to(cr, 12, 0);
        cairo_close_path(cr);
        fillOutlined(cr, gold, jewel);
        // The middle ball sits 3 higher than the outer two because the middle point of the crown
        // is taller.
        for (double x : {-13.0, 0.0, 13.0}) circle(cr, x, x == 0 ? -13 : -10, 2.1);
        setColor(cr, jewel);
        cairo_fill(cr);
    } else {
        cairo_move_to(cr, -14, 0);
        cairo_line_to(cr, -15, -12);
        cairo_line_to(cr, -9, -5);
        cairo_line_to(cr, -5, -14);
        cairo_line_to(cr, 0, -6);
        cairo_line_to(cr, 5, -14);
        cairo_line_to(cr, 9, -5);
        cairo_line_to(cr, 15, -12);
        cairo_line_to(cr, 14, 0);
        cairo_close_path(cr);
        fillOutlined(cr, gold, jewel);
        circle(cr, 0, -2.5, 1.8);
        circle(cr, -8, -2.5, 1.4);
        circle(cr, 8, -2.5, 1.4);
        setColor(cr, jewel);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// ---- card backs -----------------------------------------------------------------------------------

enum class Medallion { None, Oval, Ring, Diamond, Suit };

struct BackStyle {
    Rgb base, base2;  // centre and rim of the panel
    PatternStyle pattern;
    Medallion medallion;
    Rgb trim;  // inner line and medallion
};

// Lets a table row give a whole pattern in one expression. It does not set the seed; drawBack does
// that on its own copy.
PatternStyle pat(Pattern k, double cell, Rgb ink, double alpha, double line = 1.0, Rgb accent = {1, 1, 1}) {
    PatternStyle s;
    s.kind = k;
    s.cell = cell;
    s.ink = ink;
    s.alpha = alpha;
    s.line = line;
    s.accent = accent;
    return s;
}

const Rgb kWhite{1, 1, 1};

// A row's position matters beyond its name: drawBack derives the pattern seed from it, and the
// Suit medallion its first suit. Adding a row in the middle would therefore alter the backs after
// it. pat is not constexpr, so the table is built at program start and should not be read by
// another file's static initialiser.
const BackStyle kBacks[assets::kBackCount] = {
    {rgb(0x2a5db0), rgb(0x1b3f82), pat(Pattern::Lattice, 9, kWhite, 0.28, 0.9, rgb(0xa9c6ff)),
     Medallion::Oval, rgb(0xdfe9ff)},
    {rgb(0xc62f36), rgb(0x8e1c22), pat(Pattern::Crosshatch, 8, kWhite, 0.22, 0.8), Medallion::Diamond,
     rgb(0xffe1e1)},
    {rgb(0x2f8a4f), rgb(0x1d6136), pat(Pattern::Checks, 10, kWhite, 0.12), Medallion::Ring, rgb(0xe1f5e6)},
    {rgb(0x6a3fa0), rgb(0x472873), pat(Pattern::Dots, 10, kWhite, 0.22), Medallion::None, rgb(0xeadcff)},
    {rgb(0x148a96), rgb(0x0c5f69), pat(Pattern::Waves, 10, kWhite, 0.35, 1.2), Medallion::None,
     rgb(0xd8f7fa)},
    {rgb(0xe07a1f), rgb(0xb45510), pat(Pattern::Chevrons, 12, kWhite, 0.35, 1.6), Medallion::None,
     rgb(0xfff0dc)},
    {rgb(0x1e2f5c), rgb(0x111b3a), pat(Pattern::Stars, 13, rgb(0xf2cf5b), 0.7), Medallion::None,
     rgb(0xf2cf5b)},
    {rgb(0x8a1f3d), rgb(0x5e1228), pat(Pattern::Diamonds, 8, kWhite, 0.3, 1.1), Medallion::Suit,
     rgb(0xffd8e4)},
    {rgb(0x3a3f47), rgb(0x22262c), pat(Pattern::Hexagons, 12, rgb(0x9fb4c8), 0.55, 1.0), Medallion::None,
     rgb(0xcfdbe6)},
    {rgb(0x9c6b2f), rgb(0x6e4a1e), pat(Pattern::Argyle, 18, rgb(0xc8914a), 0.9, 1.0, rgb(0x7d5423)),
     Medallion::None, rgb(0xf6e3c4)},
    {rgb(0xd9578b), rgb(0xa93366), pat(Pattern::Scales, 12, kWhite, 0.4, 1.1), Medallion::None,
     rgb(0xffe3ee)},
    {rgb(0x3b8fd6), rgb(0x2369a8), pat(Pattern::Stripes, 10, kWhite, 0.16), Medallion::Ring, rgb(0xe2f1ff)},
    {rgb(0x2d5e3a), rgb(0x1c3f26), pat(Pattern::Plaid, 22, rgb(0x6b9e5e), 0.8, 1, rgb(0xe0c45a)),
     Medallion::None, rgb(0xe7f0d6)},
    {rgb(0x3d3392), rgb(0x231c5e), pat(Pattern::Sunburst, 24, kWhite, 0.1), Medallion::Suit, rgb(0xe5e0ff)},
    {rgb(0x18181b), rgb(0x0c0c0e), pat(Pattern::Fans, 18, rgb(0xd8b24a), 0.75, 0.8), Medallion::None,
     rgb(0xd8b24a)},
    {rgb(0xb3212f), rgb(0x7c131e), pat(Pattern::Rings, 14, kWhite, 0.3, 1.1), Medallion::None, rgb(0xffdede)},
    {rgb(0x56687d), rgb(0x3a4859), pat(Pattern::Herringbone, 12, kWhite, 0.3, 1.1), Medallion::None,
     rgb(0xe4ecf5)},
    {rgb(0x7a8a2e), rgb(0x53601c), pat(Pattern::Triangles, 12, kWhite, 0.16), Medallion::Diamond,
     rgb(0xf1f5d8)},
    {rgb(0xa23b9c), rgb(0x6f2169), pat(Pattern::Circles, 7, kWhite, 0.28, 1.1), Medallion::None,
     rgb(0xfbe1f8)},
    {rgb(0x0f8fa8), rgb(0x0a6274), pat(Pattern::Grid, 9, kWhite, 0.25, 0.8), Medallion::Oval, rgb(0xdcf6fb)},
    {rgb(0x8b5a36), rgb(0x5f3b22), pat(Pattern::Weave, 14, rgb(0xd9b38a), 0.5), Medallion::None,
     rgb(0xf5e4d1)},
    {rgb(0x8c7ac8), rgb(0x65539f), pat(Pattern::Flowers, 15, kWhite, 0.35, 1, rgb(0xf7d66b)), Medallion::None,
     rgb(0xf1ecff)},
    {rgb(0x1f6b57), rgb(0x13473a), pat(Pattern::Quatrefoil, 14, rgb(0x8fd6bd), 0.6, 1.0), Medallion::None,
     rgb(0xd8f5ea)},
    {rgb(0x2c6fb3), rgb(0x1a4c80), pat(Pattern::Snowflakes, 16, kWhite, 0.5, 0.9), Medallion::None,
     rgb(0xe6f2ff)},
    {rgb(0xe3c98f), rgb(0xc59f5c), pat(Pattern::Suits, 14, rgb(0x5a3d1c), 0.55, 1, rgb(0x8c2a1c)),
     Medallion::None, rgb(0x5a3d1c)},
    {rgb(0x141a2c), rgb(0x0a0e19), pat(Pattern::Suits, 14, rgb(0x46527a), 0.9, 1, rgb(0x7a3040)),
     Medallion::Ring, rgb(0xb9c3e0)},
    {rgb(0xf0a32a), rgb(0xd9771a), pat(Pattern::Sunburst, 32, kWhite, 0.2), Medallion::None, rgb(0xfff4de)},
    {rgb(0x137a7a), rgb(0x0c5656), pat(Pattern::Mosaic, 10, rgb(0x35b0a6), 0.9, 1, rgb(0x0a4848)),
     Medallion::None, rgb(0xd9f7f5)},
    {rgb(0x1b3558), rgb(0x0f2038), pat(Pattern::Waves, 14, rgb(0x7fb2e6), 0.45, 1.6), Medallion::Suit,
     rgb(0xe0ecfa)},
    {rgb(0x5b2b8c), rgb(0x3b1a5e), pat(Pattern::Argyle, 14, rgb(0x7a44b0), 0.9, 1, rgb(0x4a2274)),
     Medallion::Diamond, rgb(0xf0e2ff)},
    {rgb(0x3c8f3a), rgb(0x276325), pat(Pattern::Clovers, 14, kWhite, 0.25), Medallion::None, rgb(0xe5f6e2)},
    {rgb(0x37474f), rgb(0x263238), pat(Pattern::Stripes, 12, rgb(0xff8a65), 0.55), Medallion::None,
     rgb(0xffe0d6)},
};

void drawMedallion(cairo_t* cr, const BackStyle& b, int index) {
    const double cx = kW / 2, cy = kH / 2;
    // The shape is called twice because the fill uses up the path before the border can be
    // stroked. It must add a path and leave the transform as it was. The opaque fill also hides
    // the back's pattern beneath the emblem.
    auto panel = [&](const PathFn& shape) {
        shape(cr);
        setColor(cr, mix(b.base, b.base2, 0.3));
        cairo_fill(cr);
        shape(cr);
        cairo_set_line_width(cr, 1.6);
        setColor(cr, b.trim);
        cairo_stroke(cr);
    };
    switch (b.medallion) {
        case Medallion::None:
            return;
        case Medallion::Oval:
            panel([&](cairo_t* c) {
                cairo_save(c);
                cairo_translate(c, cx, cy);
                // The circle becomes an oval about 19.4 wide and 27 high from its centre. The
                // transform is undone before panel strokes the path, so the border keeps an even
                // thickness instead of being thinned at the sides.
                cairo_scale(c, 0.72, 1);
                circle(c, 0, 0, 27);
                cairo_restore(c);
            });
            suitPath(cr, 0, cx, cy - 1, 22);
            setColor(cr, b.trim);
            cairo_fill(cr);
            break;
        case Medallion::Ring:
            panel([&](cairo_t* c) { circle(c, cx, cy, 20); });
            circle(cr, cx, cy, 15);
            cairo_set_line_width(cr, 0.8);
            setColor(cr, b.trim, 0.7);
            cairo_stroke(cr);
            starPath(cr, cx, cy, 10, 4.2, 5);
            setColor(cr, b.trim);
            cairo_fill(cr);
            break;
        case Medallion::Diamond:
            panel([&](cairo_t* c) {
                double pts[] = {cx, cy - 30, cx + 21, cy, cx, cy + 30, cx - 21, cy};
                polygon(c, pts, 4);
            });
            suitPath(cr, 3, cx, cy, 18);
            setColor(cr, b.trim);
            cairo_fill(cr);
            break;
        case Medallion::Suit: {
            panel([&](cairo_t* c) { circle(c, cx, cy, 21); });
            // The back's index picks the suit at the top left, and the others follow in order.
            // Index 7 gives 3, so the four spots hold diamond, spade, club and heart.
            int suit = index % 4;
            double off = 7.5;
            const double spots[4][2] = {{-off, -off}, {off, -off}, {-off, off}, {off, off}};
            // Only paths are added here, so the four suits are painted by the single fill after
            // the loop.
            for (int s = 0; s < 4; ++s) suitPath(cr, (suit + s) % 4, cx + spots[s][0], cy + spots[s][1], 11);
            setColor(cr, b.trim);
            cairo_fill(cr);
            break;
        }
    }
}

// The empty-slot look shared by the markers and the stock.
void slot(cairo_t* cr) {
    // The line of 2.4 is centred 2 units in, so it covers 0.8 to 3.2 from the edge and is not cut
    // off. Both paints are translucent and let the table show through.
    roundedRect(cr, 2, 2, kW - 4, kH - 4, kRadius - 1);
    setColor(cr, kWhite, 0.10);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.4);
    setColor(cr, kWhite, 0.42);
    cairo_stroke(cr);
}

void drawHint(cairo_t* cr) {
    const Rgb amber = rgb(0xffc428);
    cairo_save(cr);
    roundedRect(cr, 0, 0, kW, kH, kRadius);
    // The strokes below are centred on the card's edge, so the clip cuts off their outer half: the
    // width of 22 reaches 11 units inwards.
    cairo_clip(cr);
    // an inward glow: wide faint strokes under a narrow bright one, clipped to the card
    for (double w : {22.0, 15.0, 9.0}) {
        roundedRect(cr, 0, 0, kW, kH, kRadius);
        cairo_set_line_width(cr, w);
        // The alphas rise as the lines get narrower: 0.16, 0.22 and 0.4. The narrower lines lie
        // over the wider ones, so the amber builds up towards the edge.
        setColor(cr, amber, w > 20 ? 0.16 : (w > 12 ? 0.22 : 0.4));
        cairo_stroke(cr);
    }
    // An inset of 2.2, half the line width, keeps this solid line wholly inside the clip at its
    // full thickness.
    roundedRect(cr, 2.2, 2.2, kW - 4.4, kH - 4.4, kRadius - 1.5);
    cairo_set_line_width(cr, 4.4);
    setColor(cr, amber);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Paints in whatever colour is already set, so the caller must choose one first. The line width
// and round caps stay changed afterwards, as nothing is saved here.
void drawRecycle(cairo_t* cr, double cx, double cy, double r) {
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int half = 0; half < 2; ++half) {
        // Each arc covers a half circle less 0.35 radians at either end. The first runs from 0.35
        // to about 2.79 and the second from about 3.49 to 5.93, leaving room for the arrowheads.
        double a0 = half * M_PI + 0.35, a1 = a0 + M_PI - 0.7;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_stroke(cr);
        double ex = cx + std::cos(a1) * r, ey = cy + std::sin(a1) * r;
        double tx = -std::sin(a1), ty = std::cos(a1);  // direction of travel
        double nx = std::cos(a1), ny = std::sin(a1);
        // The tip lies 8 units beyond the arc's end along its direction of travel. The two back
        // corners lie 7 to either side and 2 behind, so the head overlaps the end of the line and
        // no gap shows.
        double head[] = {ex + tx * 8,          ey + ty * 8,          ex + nx * 7 - tx * 2,
                         ey + ny * 7 - ty * 2, ex - nx * 7 - tx * 2, ey - ny * 7 - ty * 2};
        polygon(cr, head, 3);
        cairo_fill(cr);
    }
}

}  // namespace

// Relies on the suit order spade, club, heart, diamond. It gives the two-colour inks; the
// four-colour deck goes through inkOf.
Rgb suitColor(int suit) {
    return suit >= 2 ? kInkRed : kInkBlack;
}

// Adds a suit centred at (cx, cy) in a box of the given size without painting it. The outlines are
// written in a unit box from -0.5 to 0.5, and the path outlives the restore, so callers can gather
// several suits and fill them at once.
void suitPath(cairo_t* cr, int suit, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    cairo_new_sub_path(cr);
    switch (suit) {
        case 0:  // spade
            cairo_move_to(cr, 0, -0.5);
            cairo_curve_to(cr, 0.14, -0.3, 0.5, -0.14, 0.5, 0.1);
            cairo_curve_to(cr, 0.5, 0.28, 0.37, 0.38, 0.24, 0.38);
            cairo_curve_to(cr, 0.14, 0.38, 0.07, 0.33, 0.04, 0.27);
            cairo_curve_to(cr, 0.06, 0.38, 0.11, 0.46, 0.21, 0.5);
            cairo_line_to(cr, -0.21, 0.5);
            cairo_curve_to(cr, -0.11, 0.46, -0.06, 0.38, -0.04, 0.27);
            cairo_curve_to(cr, -0.07, 0.33, -0.14, 0.38, -0.24, 0.38);
            cairo_curve_to(cr, -0.37, 0.38, -0.5, 0.28, -0.5, 0.1);
            cairo_curve_to(cr, -0.5, -0.14, -0.14, -0.3, 0, -0.5);
            cairo_close_path(cr);
            break;
        case 1: {  // club
            circle(cr, 0, -0.245, 0.235);
            circle(cr, -0.262, 0.085, 0.235);
            circle(cr, 0.262, 0.085, 0.235);
            // The three leaves do not meet in the middle, so this small circle closes the hole
            // between them and joins them to the stem.
            circle(cr, 0, 0.04, 0.13);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -0.05, 0.05);
            cairo_line_to(cr, 0.05, 0.05);
            cairo_curve_to(cr, 0.06, 0.3, 0.11, 0.44, 0.21, 0.5);
            cairo_line_to(cr, -0.21, 0.5);
            cairo_curve_to(cr, -0.11, 0.44, -0.06, 0.3, -0.05, 0.05);
            cairo_close_path(cr);
            break;
        }
        case 2:  // heart
            cairo_move_to(cr, 0, 0.47);
            cairo_curve_to(cr, -0.12, 0.33, -0.5, 0.1, -0.5, -0.17);
            cairo_curve_to(cr, -0.5, -0.38, -0.35, -0.5, -0.25, -0.5);
            cairo_curve_to(cr, -0.12, -0.5, -0.03, -0.42, 0, -0.3);
            cairo_curve_to(cr, 0.03, -0.42, 0.12, -0.5, 0.25, -0.5);
            cairo_curve_to(cr, 0.35, -0.5, 0.5, -0.38, 0.5, -0.17);
            cairo_curve_to(cr, 0.5, 0.1, 0.12, 0.33, 0, 0.47);
            cairo_close_path(cr);
            break;
        // A number outside 0 to 2 also ends up here, so a wrong suit shows as a diamond instead of
        // failing.
        default:  // diamond
            cairo_move_to(cr, 0, -0.5);
            cairo_curve_to(cr, 0.1, -0.34, 0.24, -0.17, 0.39, 0);
            cairo_curve_to(cr, 0.24, 0.17, 0.1, 0.34, 0, 0.5);
            cairo_curve_to(cr, -0.1, 0.34, -0.24, 0.17, -0.39, 0);
            cairo_curve_to(cr, -0.24, -0.17, -0.1, -0.34, 0, -0.5);
            cairo_close_path(cr);
            break;
    }
    cairo_restore(cr);
}

void drawSuit(cairo_t* cr, int suit, double cx, double cy, double size) {
    drawSuit(cr, suit, cx, cy, size, suitColor(suit));
}

// The path must be empty on entry, because the fill paints everything it holds and not just this
// suit.
void drawSuit(cairo_t* cr, int suit, double cx, double cy, double size, Rgb ink) {
    suitPath(cr, suit, cx, cy, size);
    setColor(cr, ink);
    cairo_fill(cr);
}

// Values count through the four suits of one rank before the next: 37 is rank 9 and suit 1, the
// ten of clubs. Courts must not be passed here, since drawPips has no layout for them.
void drawFace(cairo_t* cr, int value, const FaceStyle& style) {
    int rank = value / 4, suit = value % 4;
    cardBase(cr);
    drawIndex(cr, rank, suit, style);
    drawPips(cr, rank, suit, style);
}

// What a court card of another face style changes, laid over the set's own picture: its index on
// fresh paper (the top band and the corners, down to the frame) and the suit in its roundel.
void drawCourtIndex(cairo_t* cr, int k, const FaceStyle& style) {
    // k runs from 0 to 11 in the same order as the number cards: 6 gives rank 11 and suit 2, the
    // queen of hearts.
    const int rank = 10 + k / 4, suit = k % 4;
    // The card's outline covers 0.8 to 1.6 + 0 units in from the edge at most, so clipping at 1.7
    // lets the fresh paper come close to it without painting over it.
    const double inset = 1.7;  // inside the card's outline
    cairo_save(cr);
    roundedRect(cr, inset, inset, kW - 2 * inset, kH - 2 * inset, kRadius - inset);
    cairo_clip(cr);
    // Stops at 45.4, just above the frame's top at 46, so the frame line is left alone. cardBase
    // is not called here: the area outside this band, the index and the roundel must stay
    // untouched for the picture below to show.
    cairo_rectangle(cr, 0, 0, kW, kFy - 0.6);
    setColor(cr, kPaper);
    cairo_fill(cr);
    cairo_restore(cr);
    drawIndex(cr, rank, suit, style);
    // The roundel's ring is 1.2 wide at radius 9, so its inner edge is at 8.4. A radius of 8.3
    // clears the inside for a new suit and leaves the ring intact.
    circle(cr, 50, 121, 8.3);
    setColor(cr, kPaper);
    cairo_fill(cr);
    drawSuit(cr, suit, 50, 121.3, 12, inkOf(suit, style));
}

// A set's picture of a rank, shared by its four suits: the card, the framed picture, the big letter
// with its crown and an empty roundel. The game lays the index and the roundel's suit over it
// (drawCourtIndex), so the 16 sets need 3 pictures each rather than 12.
void drawCourtArt(cairo_t* cr, int set, int rank) {
    // set must be a row of kCourts, and rank must be 10, 11 or 12 as in kRankLabel, not 0 to 2.
    const CourtStyle& st = kCourts[set];
    cardBase(cr);

    // the framed picture
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kFy, 0, kFy + kFh);
    addStop(g, 0, st.fill);
    addStop(g, 1, st.fill2);
    framePath(cr, st.frame, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference from cairo_set_source, so this only gives up ours and
    // nothing leaks.
    cairo_pattern_destroy(g);

    cairo_save(cr);
    // The fill used up the path, so the frame is built again as a clip. It keeps the emblem out of
    // cut or arched corners.
    framePath(cr, st.frame, 0);
    cairo_clip(cr);
    if (st.frame == Frame::Oval) {
        cairo_save(cr);
        cairo_translate(cr, 50, kFy + kFh / 2);
        // Stretches the circle to a half-height of 37 * 1.18 = 43.66, a hair more than the frame's
        // 43.5, so the oval touches the frame at top and bottom. The transform is dropped before
        // the stroke to keep the line even.
        cairo_scale(cr, 1, 1.18);
        circle(cr, 0, 0, 37);
        cairo_restore(cr);
        setColor(cr, lighten(st.fill, 0.5));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.4);
        setColor(cr, st.accent);
        cairo_stroke(cr);
    }
    drawEmblem(cr, st.emblem, 50, 86, 74, st.ink, st.ink2);
    cairo_restore(cr);

    // frame lines
    framePath(cr, st.frame, 0.9);
    // With the path inset by 0.9, half of this width, the line's outer edge falls on the edge of
    // the filled area.
    cairo_set_line_width(cr, 1.8);
    setColor(cr, st.edge);
    cairo_stroke(cr);
    // Oval sets skip this inner line because their ellipse already carries the accent colour.
    if (st.frame != Frame::Oval) {
        framePath(cr, st.frame, 3.6);
        cairo_set_line_width(cr, 0.9);
        setColor(cr, st.accent);
        cairo_stroke(cr);
    }
    if (st.frame == Frame::Rounded) {
        for (double x : {kFx + 7.5, kFx + kFw - 7.5})
            for (double y : {kFy + 7.5, kFy + kFh - 7.5}) circle(cr, x, y, 1.6);
        setColor(cr, st.accent);
        cairo_fill(cr);
    }

    // the big letter with its crown, and the suit in a white roundel
    const char* letter = rank == 10 ? "J" : (rank == 11 ? "Q" : "K");
    setFont(cr, Font::Bold, 42);
    cairo_new_path(cr);
    // Centring goes by the ink box, and the Q's tail makes that box longer at the bottom, which
    // lifts the round part. Placing it one unit lower makes up for that.
    textPathCentered(cr, letter, 50, rank == 11 ? 93 : 92);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The stroke lies under the fill, so 2.5 of its 5 units show as a rim that sets the letter off
    // from the emblem.
    cairo_set_line_width(cr, 5);
    setColor(cr, st.letterEdge);
    cairo_stroke_preserve(cr);
    setColor(cr, st.letter);
    cairo_fill(cr);
    drawRankCrown(cr, rank, 50, 75, st.accent, st.edge);

    circle(cr, 50, 121, 9);
    setColor(cr, kPaper);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, st.edge);
    cairo_stroke(cr);
}

// The whole court card k of a set, as the game puts it together (the pickers' previews).
void drawCourt(cairo_t* cr, int set, int k) {
    // The picture has to come first: it starts with an opaque card that would cover the index, and
    // its roundel is still empty until drawCourtIndex puts the suit in.
    drawCourtArt(cr, set, 10 + k / 4);
    drawCourtIndex(cr, k, {});
}

void drawBack(cairo_t* cr, int index) {
    const BackStyle& b = kBacks[index];
    cardBase(cr);
    // The panel is 90 x 130 and leaves a white border 5 wide, as on a printed card.
    const double m = 5, px = m, py = m, pw = kW - 2 * m, ph = kH - 2 * m, pr = 4.5;
    cairo_save(cr);
    roundedRect(cr, px, py, pw, ph, pr);
    // Patterns may run over the panel's edge, so the clip stays on for the gradient, the pattern
    // and the medallion. It is lifted before the two border lines.
    cairo_clip(cr);
    // The gradient ends at radius 90, but the panel's corners are only about 79 from the centre,
    // so even they stop a little short of the full rim colour.
    cairo_pattern_t* g = cairo_pattern_create_radial(kW / 2, kH / 2, 5, kW / 2, kH / 2, 90);
    addStop(g, 0, b.base);
    addStop(g, 1, b.base2);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // A copy, since the table is const and the seed belongs to this one back.
    PatternStyle p = b.pattern;
    p.seed = static_cast<unsigned>(index + 7);
    drawPattern(cr, p, px, py, pw, ph);
    drawMedallion(cr, b, index);
    cairo_restore(cr);
    roundedRect(cr, px + 3, py + 3, pw - 6, ph - 6, pr - 1.5);
    cairo_set_line_width(cr, 1.0);
    setColor(cr, b.trim, 0.75);
    cairo_stroke(cr);
    // Drawn last, along the clip's own edge, so it covers the rim where the pattern was cut off.
    roundedRect(cr, px, py, pw, ph, pr);
    cairo_set_line_width(cr, 0.8);
    setColor(cr, darken(b.base2, 0.25));
    cairo_stroke(cr);
}

// Registers each picture under its asset name with its size and a function that draws it. The
// lambdas capture loop variables by value, so they stay valid however late the catalogue calls
// them.
void addCards(Catalogue& c) {
    for (int v = 0; v < assets::kFaceCount; ++v)
        c.add(assets::faceName(v), kW, kH, [v](cairo_t* cr) { drawFace(cr, v, {}); });
    // Courts are stored in two layers: these indices, which do not depend on the set, and the
    // pictures from drawCourtArt below.
    for (int k = 0; k < assets::kCourtsPerSet; ++k)
        c.add(assets::courtIndexName(0, k), kW, kH, [k](cairo_t* cr) { drawCourtIndex(cr, k, {}); });
    // The other face styles: only the pictures that differ from the usual ones.
    for (int st = 1; st < assets::kFaceStyleCount; ++st) {
        // The style number is a set of bit flags, so one style can have both four colours and
        // large indices. Style 0 has neither and was added above, which is why the loop starts at
        // 1.
        const FaceStyle style{(st & assets::kFourColourStyle) != 0, (st & assets::kLargeIndexStyle) != 0};
        for (int v = 0; v < assets::kFaceCount; ++v)
            if (assets::StyleHasOwnPicture(st, v))
                c.add(assets::styledFaceName(st, v), kW, kH,
                      [v, style](cairo_t* cr) { drawFace(cr, v, style); });
        // StyleHasOwnPicture counts cards through the whole deck, where the courts follow the 40
        // number cards, hence 40 + k.
        for (int k = 0; k < assets::kCourtsPerSet; ++k)
            if (assets::StyleHasOwnPicture(st, 40 + k))
                c.add(assets::courtIndexName(st, k), kW, kH,
                      [k, style](cairo_t* cr) { drawCourtIndex(cr, k, style); });
    }
    for (int s = 0; s < assets::kCourtSetCount; ++s) {
        // The asset name takes 0 to 2, while the drawing code expects 10 to 12, hence the shift by
        // 10.
        for (int rank = 0; rank < 3; ++rank)
            c.add(assets::courtArtName(s, rank), kW, kH,
                  [s, rank](cairo_t* cr) { drawCourtArt(cr, s, 10 + rank); });
        // the picker preview: Jack, Queen and King of hearts fanned from a point below
        c.add(assets::courtPreviewName(s), assets::kCourtPreviewWidth, assets::kCourtPreviewHeight,
              [s](cairo_t* cr) {
                  // At 0.75 a card is 75 x 105. Its top edge lies 175 from the pivot, so the
                  // middle card's top is at 187 - 175 = 12 and the fan turns about a point well
                  // below the cards.
                  const double scale = 0.75, reach = 175, pivotX = 100, pivotY = 187;
                  // Court numbers with k % 4 = 2, so all three are hearts: Jack, Queen and King.
                  // The King is drawn last and lies on top.
                  const int pictures[3] = {2, 6, 10};
                  for (int i = 0; i < 3; ++i) {
                      double turn = (i - 1) * 0.36;
                      cairo_save(cr);
                      cairo_translate(cr, pivotX, pivotY);
                      cairo_rotate(cr, turn);
                      // The calls work from the pivot outwards: move there, turn, then step up by
                      // reach and left by half a scaled card. Stepping before turning would spin
                      // each card about its own corner instead of fanning them.
                      cairo_translate(cr, -kW * scale / 2, -reach);
                      cairo_scale(cr, scale, scale);
                      softShadow(
                          cr, [](cairo_t* s2) { roundedRect(s2, 0, 0, kW, kH, kRadius); }, 4, 1.5, 2.5,
                          {0, 0, 0}, 0.35);
                      drawCourt(cr, s, pictures[i]);
                      cairo_restore(cr);
                  }
              });
    }
    for (int i = 0; i < assets::kBackCount; ++i)
        c.add(assets::backName(i), kW, kH, [i](cairo_t* cr) { drawBack(cr, i); });

    c.add(assets::kHint.name, kW, kH, drawHint);
    c.add(assets::kDragShadow.name, assets::kDragShadow.width, assets::kDragShadow.height, [](cairo_t* cr) {
        // The card's shape is moved in by this margin to leave room for the blur around it. The
        // blur is tied to the margin at 0.6, so a larger margin also gives a softer shadow.
        const double m = assets::kDragShadowMargin;
        softShadow(
            cr, [m](cairo_t* s) { roundedRect(s, m, m, kW, kH, kRadius); }, m * 0.6, 0, 0, {0, 0, 0}, 0.7);
    });
    c.add(assets::kMarkerColumn.name, kW, kH, slot);
    c.add(assets::kMarkerFoundation.name, kW, kH, [](cairo_t* cr) {
        slot(cr);
        centeredText(cr, "A", Font::Bold, 54, 50, 62, kWhite, 0.42);
        for (int s = 0; s < 4; ++s) {
            // The centres fall at 23, 41, 59 and 77, which is symmetric about the card's middle at
            // 50.
            suitPath(cr, s, 23 + s * 18, 104, 13);
            setColor(cr, kWhite, 0.36);
            cairo_fill(cr);
        }
    });
    c.add(assets::kStock.name, kW, kH, [](cairo_t* cr) {
        slot(cr);
        // drawRecycle sets no colour of its own, so this must come after slot, which leaves its
        // fainter line colour behind.
        setColor(cr, kWhite, 0.55);
        drawRecycle(cr, 50, 70, 22);
    });
}

}  // namespace art
