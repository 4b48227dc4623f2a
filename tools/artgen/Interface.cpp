// Interface pictures, in canvas units of the 800 x 1280 reference canvas: the game screen's
// buttons and bars, popups, home, map, daily calendar, settings, rewards and drop effects.
// Flat look: round buttons with white glyphs, light rounded panels with soft shadows, DejaVu Sans.

#include <cmath>
#include <string>

#include "Artgen.h"
#include "Glyphs.h"
#include "board/AssetNames.h"

namespace art {

namespace {

using assets::PictureName;

// The palette of the interface.
constexpr Rgb kNavy = rgb(0x1f3a6e);
constexpr Rgb kSlate = rgb(0x56657a);
constexpr Rgb kGreen = rgb(0x2fa35a);
constexpr Rgb kBlue = rgb(0x2f7fd6);
constexpr Rgb kOrange = rgb(0xf08a24);
constexpr Rgb kRed = rgb(0xd8414a);
constexpr Rgb kGrey = rgb(0x98a2ad);
constexpr Rgb kGold = rgb(0xf6b626);
constexpr Rgb kGoldDeep = rgb(0xd98a0b);
constexpr Rgb kPanelTop = rgb(0xfbfaf7);
constexpr Rgb kPanelBottom = rgb(0xede9e1);
constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kBlack{0, 0, 0};

void add(Catalogue& c, const PictureName& p, std::function<void(cairo_t*, double, double)> draw) {
    double w = p.width, h = p.height;
    c.add(p.name, w, h, [draw, w, h](cairo_t* cr) { draw(cr, w, h); });
}

// A light rounded panel with a soft shadow, inside a margin that holds the shadow.
void panel(cairo_t* cr, double w, double h, double margin, double radius, Rgb top = kPanelTop,
           Rgb bottom = kPanelBottom) {
    double x = margin, y = margin * 0.7, pw = w - 2 * margin, ph = h - margin * 1.7;
    softShadow(
        cr, [&](cairo_t* c) { roundedRect(c, x, y + margin * 0.3, pw, ph, radius); }, margin * 0.55, 0, 0,
        kBlack, 0.38);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + ph);
    addStop(g, 0, top);
    addStop(g, 1, bottom);
    roundedRect(cr, x, y, pw, ph, radius);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    roundedRect(cr, x + 1, y + 1, pw - 2, ph - 2, radius - 1);
    cairo_set_line_width(cr, 2);
    setColor(cr, kWhite, 0.8);
    cairo_stroke(cr);
}

// A solid coloured round button with a white glyph and a soft shadow.
void roundButton(cairo_t* cr, double size, Rgb fill, glyph::Fn g, double glyphScale = 0.5) {
    double c = size / 2, r = size * 0.43;
    softShadow(
        cr, [&](cairo_t* s) { circle(s, c, c + size * 0.025, r); }, size * 0.04, 0, 0, kBlack, 0.35);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, c - r, 0, c + r);
    addStop(p, 0, lighten(fill, 0.12));
    addStop(p, 1, darken(fill, 0.08));
    circle(cr, c, c, r);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    circle(cr, c, c, r - size * 0.012);
    cairo_set_line_width(cr, size * 0.02);
    setColor(cr, kWhite, 0.35);
    cairo_stroke(cr);
    setColor(cr, kWhite);
    glyph::draw(cr, g, c, c, size * glyphScale);
}

// The flat icon button of the bars and the home screen: a translucent dark disc, a thin light
// ring and a white glyph.
void flatIcon(cairo_t* cr, double size, glyph::Fn g, double glyphScale = 0.46) {
    double c = size / 2, r = size * 0.45;
    circle(cr, c, c, r);
    setColor(cr, kBlack, 0.28);
    cairo_fill(cr);
    circle(cr, c, c, r - size * 0.012);
    cairo_set_line_width(cr, size * 0.022);
    setColor(cr, kWhite, 0.6);
    cairo_stroke(cr);
    setColor(cr, kWhite);
    glyph::draw(cr, g, c, c, size * glyphScale);
}

void pill(cairo_t* cr, double w, double h, Rgb fill) {
    double m = h * 0.1, r = (h - 2 * m) / 2;
    softShadow(
        cr, [&](cairo_t* s) { roundedRect(s, m, m + h * 0.04, w - 2 * m, h - 2 * m, r); }, h * 0.05, 0, 0,
        kBlack, 0.35);
    roundedRect(cr, m, m + h * 0.05, w - 2 * m, h - 2 * m, r);
    setColor(cr, darken(fill, 0.25));
    cairo_fill(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, m, 0, h - m);
    addStop(p, 0, lighten(fill, 0.15));
    addStop(p, 1, fill);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m - h * 0.03, r);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void goldStar(cairo_t* cr, double cx, double cy, double r, bool earned) {
    auto shape = [&](cairo_t* c) { starPath(c, cx, cy + r * 0.06, r, r * 0.47, 5); };
    if (earned) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
        addStop(p, 0, rgb(0xffe27a));
        addStop(p, 0.55, kGold);
        addStop(p, 1, kGoldDeep);
        shape(cr);
        cairo_set_source(cr, p);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, r * 0.16);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // a highlight on the upper half
        cairo_save(cr);
        shape(cr);
        cairo_clip(cr);
        cairo_rectangle(cr, cx - r, cy - r * 1.2, 2 * r, r * 1.1);
        setColor(cr, kWhite, 0.22);
        cairo_fill(cr);
        cairo_restore(cr);
        shape(cr);
        cairo_set_line_width(cr, r * 0.05);
        setColor(cr, rgb(0xb86f08), 0.9);
        cairo_stroke(cr);
    } else {
        shape(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, r * 0.16);
        setColor(cr, rgb(0xc9c3b8));
        cairo_stroke_preserve(cr);
        setColor(cr, rgb(0xd8d3ca));
        cairo_fill(cr);
    }
}

// A digit (or ':') in bold, its ink fitted to the picture with a small margin.
void digitPicture(cairo_t* cr, double w, double h, const std::string& text, Rgb fill, Rgb edge,
                  double edgeWidth) {
    setFont(cr, Font::Bold, 100);
    Ink ref = inkOf(cr, "0");
    double k = (h * 0.84) / ref.h;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, k, k);
    Ink ink = inkOf(cr, text);
    // digits share the height of "0" so they line up; the colon centres on it
    cairo_move_to(cr, -ink.x - ink.w / 2, -ref.y - ref.h / 2);
    cairo_text_path(cr, text.c_str());
    cairo_restore(cr);
    if (edgeWidth > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, edgeWidth);
        setColor(cr, edge);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
}

void textLine(cairo_t* cr, const std::string& text, Font font, double size, double cx, double cy, Rgb fill,
              double maxWidth = 0, double edge = 0, Rgb edgeColor = kBlack) {
    setFont(cr, font, size);
    Ink ink = inkOf(cr, text);
    double squeeze = (maxWidth > 0 && ink.w > maxWidth) ? maxWidth / ink.w : 1.0;
    cairo_new_path(cr);
    textPathCentered(cr, text, cx, cy, squeeze);
    if (edge > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, edge);
        setColor(cr, edgeColor);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
}

// Letter-spaced capitals, centred.
void spacedText(cairo_t* cr, const std::string& text, Font font, double size, double cx, double cy, Rgb fill,
                double spacing) {
    setFont(cr, font, size);
    double total = 0;
    for (char ch : text) {
        cairo_text_extents_t e;
        std::string s(1, ch);
        cairo_text_extents(cr, s.c_str(), &e);
        total += e.x_advance + spacing;
    }
    total -= spacing;
    Ink cap = inkOf(cr, "H");
    double x = cx - total / 2;
    cairo_new_path(cr);
    for (char ch : text) {
        std::string s(1, ch);
        cairo_text_extents_t e;
        cairo_text_extents(cr, s.c_str(), &e);
        cairo_move_to(cr, x, cy - cap.y - cap.h / 2);
        cairo_text_path(cr, s.c_str());
        x += e.x_advance + spacing;
    }
    setColor(cr, fill);
    cairo_fill(cr);
}

// A simple card face for the interface: white, rounded, one big suit.
void miniCard(cairo_t* cr, double x, double y, double w, double turn, int suit, const char* rank) {
    double h = w * 1.4;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    softShadow(
        cr, [&](cairo_t* s) { roundedRect(s, -w / 2, -h / 2 + w * 0.03, w, h, w * 0.09); }, w * 0.06, 0, 0,
        kBlack, 0.4);
    roundedRect(cr, -w / 2, -h / 2, w, h, w * 0.09);
    setColor(cr, kWhite);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, w * 0.015);
    setColor(cr, rgb(0x8a91a0));
    cairo_stroke(cr);
    drawSuit(cr, suit, w * 0.05, h * 0.12, w * 0.5);
    setFont(cr, Font::Bold, w * 0.3);
    cairo_new_path(cr);
    textPathTopLeft(cr, rank, -w / 2 + w * 0.09, -h / 2 + w * 0.08);
    setColor(cr, suitColor(suit));
    cairo_fill(cr);
    drawSuit(cr, suit, -w / 2 + w * 0.2, -h / 2 + w * 0.5, w * 0.2);
    cairo_restore(cr);
}

// A trophy cup, white with grey modelling so a tint colours it.
void cupShape(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    double k = std::min(w / 150, h / 170);
    cairo_scale(cr, k, k);
    auto bowl = [](cairo_t* c) {
        cairo_move_to(c, -48, -62);
        cairo_line_to(c, 48, -62);
        cairo_curve_to(c, 48, -8, 28, 16, 9, 22);
        cairo_line_to(c, 9, 40);
        cairo_curve_to(c, 9, 46, 30, 48, 32, 56);
        cairo_line_to(c, -32, 56);
        cairo_curve_to(c, -30, 48, -9, 46, -9, 40);
        cairo_line_to(c, -9, 22);
        cairo_curve_to(c, -28, 16, -48, -8, -48, -62);
        cairo_close_path(c);
    };
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, side * 44, -48);
        cairo_curve_to(cr, side * 78, -50, side * 76, -4, side * 30, 4);
    }
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, rgb(0xe6e6e6));
    cairo_stroke(cr);
    bowl(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(-48, 0, 48, 0);
    addStop(p, 0, rgb(0xdcdcdc));
    addStop(p, 0.35, kWhite);
    addStop(p, 1, rgb(0xcfcfcf));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    roundedRect(cr, -44, 56, 88, 18, 5);
    setColor(cr, rgb(0xd8d8d8));
    cairo_fill(cr);
    starPath(cr, 0, -26, 17, 7.5, 5);
    setColor(cr, rgb(0xc4c4c4));
    cairo_fill(cr);
    cairo_restore(cr);
}

void giftBox(cairo_t* cr, double cx, double cy, double s, bool open) {
    // s: box width
    Rgb box = rgb(0xe0474f), ribbon = kGold;
    double bw = s, bh = s * 0.7, lidH = s * 0.24;
    double top = cy - bh / 2 + lidH * 0.5;
    roundedRect(cr, cx - bw * 0.45, top, bw * 0.9, bh - lidH * 0.5, s * 0.06);
    setColor(cr, box);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - s * 0.08, top, s * 0.16, bh - lidH * 0.5);
    setColor(cr, ribbon);
    cairo_fill(cr);
    cairo_save(cr);
    double lidY = top - lidH;
    if (open) {
        cairo_translate(cr, cx - bw * 0.5, top);
        cairo_rotate(cr, -0.5);
        cairo_translate(cr, -(cx - bw * 0.5), -top);
        lidY -= s * 0.12;
    }
    roundedRect(cr, cx - bw / 2, lidY, bw, lidH, s * 0.06);
    setColor(cr, lighten(box, 0.1));
    cairo_fill(cr);
    cairo_rectangle(cr, cx - s * 0.08, lidY, s * 0.16, lidH);
    setColor(cr, ribbon);
    cairo_fill(cr);
    if (!open) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_save(cr);
            cairo_translate(cr, cx + side * s * 0.13, lidY - s * 0.06);
            cairo_scale(cr, s * 0.15, s * 0.09);
            circle(cr, 0, 0, 1);
            cairo_restore(cr);
        }
        cairo_set_line_width(cr, s * 0.06);
        setColor(cr, ribbon);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void rays(cairo_t* cr, double cx, double cy, double r, int count, Rgb c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    addStop(g, 0, c, alpha);
    addStop(g, 1, c, 0);
    for (int i = 0; i < count; ++i) {
        double a0 = i * 2 * M_PI / count, a1 = a0 + M_PI / count;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a0) * r, cy + std::sin(a0) * r);
        cairo_line_to(cr, cx + std::cos(a1) * r, cy + std::sin(a1) * r);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void softDisc(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    addStop(g, 0, c, alpha);
    addStop(g, 1, c, 0);
    circle(cr, cx, cy, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void ribbon(cairo_t* cr, double w, double h, Rgb c, const std::string& text) {
    double bodyX = w * 0.1, bodyW = w * 0.8, y = h * 0.16, bh = h * 0.62;
    // the folded tails behind
    for (int side = -1; side <= 1; side += 2) {
        double x0 = side < 0 ? bodyX - w * 0.08 : bodyX + bodyW + w * 0.08;
        double x1 = side < 0 ? bodyX + w * 0.06 : bodyX + bodyW - w * 0.06;
        double pts[] = {x0,
                        y + h * 0.14,
                        x1,
                        y + h * 0.14,
                        x1,
                        y + bh + h * 0.14,
                        x0,
                        y + bh + h * 0.14,
                        x0 - side * w * 0.05,
                        y + h * 0.14 + bh / 2};
        polygon(cr, pts, 5);
        setColor(cr, darken(c, 0.22));
        cairo_fill(cr);
    }
    softShadow(
        cr, [&](cairo_t* s) { roundedRect(s, bodyX, y + 3, bodyW, bh, 8); }, 5, 0, 0, kBlack, 0.3);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + bh);
    addStop(g, 0, lighten(c, 0.12));
    addStop(g, 1, c);
    roundedRect(cr, bodyX, y, bodyW, bh, 8);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (!text.empty()) textLine(cr, text, Font::Bold, bh * 0.46, w / 2, y + bh / 2, kWhite, bodyW * 0.86, 0);
}

// A level tile: a small white card with a coloured rim.
void levelTile(cairo_t* cr, double w, double h, bool open) {
    double m = 7, x = m, y = m * 0.6, tw = w - 2 * m, th = h - m * 1.8, r = 16;
    softShadow(
        cr, [&](cairo_t* s) { roundedRect(s, x, y + 3, tw, th, r); }, 5, 0, 0, kBlack, 0.4);
    if (open) {
        roundedRect(cr, x, y, tw, th, r);
        setColor(cr, rgb(0x3a8ee6));
        cairo_fill(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + th);
        addStop(g, 0, kPanelTop);
        addStop(g, 1, rgb(0xe9eef6));
        roundedRect(cr, x + 5, y + 5, tw - 10, th - 10, r - 4);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    } else {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + th);
        addStop(g, 0, rgb(0x6d7886));
        addStop(g, 1, rgb(0x4b5461));
        roundedRect(cr, x, y, tw, th, r);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        roundedRect(cr, x + 5, y + 5, tw - 10, th - 10, r - 4);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, kWhite, 0.25);
        cairo_stroke(cr);
        setColor(cr, kWhite, 0.85);
        glyph::draw(cr, glyph::lock, w / 2, h * 0.45, w * 0.5);
    }
}

// A light glow hugging the outside of a card's edge, blue for the black suits and pink for the red,
// with a few sparkles of the suit in the margin. Inside the card's outline it is empty, so the card's
// index and pips show untouched.
void dropEffect(cairo_t* cr, double w, double h, int suit) {
    const double m = assets::kDropEffectMargin, cw = w - 2 * m, ch = h - 2 * m, radius = 7;
    const Rgb tint = suit >= 2 ? rgb(0xff7f92) : rgb(0x86a8ff);
    auto card = [&](cairo_t* c) { roundedRect(c, m - 1, m - 1, cw + 2, ch + 2, radius + 1); };
    for (int pass = 0; pass < 2; ++pass) softShadow(cr, card, m * 0.5, 0, 0, tint, 1.0);
    roundedRect(cr, m - 2, m - 2, cw + 4, ch + 4, radius + 2);
    cairo_set_line_width(cr, 3.5);
    setColor(cr, tint);
    cairo_stroke(cr);
    roundedRect(cr, m - 1.2, m - 1.2, cw + 2.4, ch + 2.4, radius + 1.2);
    cairo_set_line_width(cr, 1.6);
    setColor(cr, kWhite, 0.95);
    cairo_stroke(cr);
    // sparkles at the corners and the middle of the long sides, in the margin
    const double spots[][2] = {{m * 0.5, m * 0.5},         {w - m * 0.5, m * 0.5}, {m * 0.5, h - m * 0.5},
                               {w - m * 0.5, h - m * 0.5}, {m * 0.45, h / 2},      {w - m * 0.45, h / 2}};
    for (const auto& s : spots) {
        starPath(cr, s[0], s[1], m * 0.5, m * 0.14, 4);
        setColor(cr, rgb(0xfff3c0));
        cairo_fill(cr);
    }
    // nothing inside the card
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    roundedRect(cr, m, m, cw, ch, radius);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void addInterface(Catalogue& c) {
    using namespace assets;

    // ---- game screen ----------------------------------------------------------------------------
    struct Icon {
        const PictureName& p;
        glyph::Fn g;
    };
    for (const Icon& i :
         {Icon{kBtnNewGame, glyph::newGame}, Icon{kBtnHint, glyph::bulb}, Icon{kBtnUndo, glyph::undo},
          Icon{kBtnAuto, glyph::bolt}, Icon{kBtnSettings, glyph::gear}, Icon{kBtnBack, glyph::back},
          Icon{kBtnBox, glyph::dots}})
        add(c, i.p, [g = i.g](cairo_t* cr, double w, double) { flatIcon(cr, w, g); });
    add(c, kBar, [](cairo_t* cr, double w, double h) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        addStop(g, 0, kBlack, 0.38);
        addStop(g, 1, kBlack, 0.52);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_rectangle(cr, 0, 0, w, 1.5);
        setColor(cr, kWhite, 0.12);
        cairo_fill(cr);
    });
    add(c, kBarSide, [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 0, 0, w, h);
        setColor(cr, kBlack, 0.42);
        cairo_fill(cr);
    });
    add(c, kDailyBanner, [](cairo_t* cr, double w, double h) {
        double m = 6;
        roundedRect(cr, m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2);
        setColor(cr, rgb(0x10243f), 0.78);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2.5);
        setColor(cr, kGold, 0.85);
        cairo_stroke(cr);
        setColor(cr, kGold);
        glyph::draw(cr, glyph::calendar, h * 0.62, h / 2, h * 0.52);
    });

    // ---- result popup, lost panel, auto-complete offer ------------------------------------------
    add(c, kPopupPanel, [](cairo_t* cr, double w, double h) { panel(cr, w, h, 24, 40); });
    add(c, kPopupPanelSmall, [](cairo_t* cr, double w, double h) { panel(cr, w, h, 24, 36); });
    add(c, kPopupRibbon, [](cairo_t* cr, double w, double h) { ribbon(cr, w, h, kBlue, ""); });
    add(c, kPopupStarOn, [](cairo_t* cr, double w, double h) {
        softShadow(
            cr, [&](cairo_t* s) { starPath(s, w / 2, h / 2 + 6, w * 0.42, w * 0.2, 5); }, 6, 0, 0, kBlack,
            0.3);
        goldStar(cr, w / 2, h / 2, w * 0.4, true);
    });
    add(c, kPopupStarOff,
        [](cairo_t* cr, double w, double h) { goldStar(cr, w / 2, h / 2, w * 0.4, false); });
    add(c, kPopupRecord, [](cairo_t* cr, double w, double h) { ribbon(cr, w, h, kRed, "NEW RECORD"); });
    struct PopupButton {
        const PictureName& p;
        Rgb fill;
        glyph::Fn g;
    };
    for (const PopupButton& b :
         {PopupButton{kPopupBtnRetry, kOrange, glyph::retry}, PopupButton{kPopupBtnNext, kGreen, glyph::next},
          PopupButton{kPopupBtnMenu, kBlue, glyph::menu}, PopupButton{kPopupBtnContinue, kBlue, glyph::play},
          PopupButton{kPopupBtnNewDeal, kGreen, glyph::newGame},
          PopupButton{kPopupBtnYes, kGreen, glyph::check}, PopupButton{kPopupBtnNo, kGrey, glyph::cross},
          PopupButton{kPopupBtnClose, kGrey, glyph::cross}})
        add(c, b.p, [fill = b.fill, g = b.g](cairo_t* cr, double w, double) { roundButton(cr, w, fill, g); });
    add(c, kPopupBtnPill, [](cairo_t* cr, double w, double h) { pill(cr, w, h, kGreen); });
    add(c, kPopupBtnPillBlue, [](cairo_t* cr, double w, double h) { pill(cr, w, h, kBlue); });
    add(c, kPopupBtnPillGrey, [](cairo_t* cr, double w, double h) { pill(cr, w, h, kGrey); });
    add(c, kPopupIconLose,
        [](cairo_t* cr, double w, double) { roundButton(cr, w, rgb(0x7b8796), glyph::noMoves, 0.52); });
    add(c, kPopupIconAuto,
        [](cairo_t* cr, double w, double) { roundButton(cr, w, kGold, glyph::wand, 0.54); });
    const Rgb medal[3] = {kGold, rgb(0xb9c2cc), rgb(0xc8834a)};
    for (int i = 0; i < 3; ++i)
        add(c, kPopupMedal[i], [m = medal[i], i](cairo_t* cr, double w, double h) {
            circle(cr, w / 2, h / 2, w * 0.44);
            setColor(cr, m);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, w * 0.06);
            setColor(cr, darken(m, 0.2));
            cairo_stroke(cr);
            textLine(cr, std::to_string(i + 1), Font::Bold, w * 0.5, w / 2, h / 2, kWhite, 0, w * 0.05,
                     darken(m, 0.3));
        });
    const Rgb digitFill[kDigitStyleCount] = {kNavy, kSlate, rgb(0xe8742a)};
    const Rgb digitEdge[kDigitStyleCount] = {kWhite, kWhite, kWhite};
    const double digitEdgeWidth[kDigitStyleCount] = {0, 0, 5};
    for (int s = 0; s < kDigitStyleCount; ++s) {
        double w = kPopupDigitWidth[s], h = kPopupDigitHeight[s];
        for (int d = 0; d < 10; ++d)
            c.add(popupDigitName(s, d), w, h, [=](cairo_t* cr) {
                digitPicture(cr, w, h, std::to_string(d), digitFill[s], digitEdge[s], digitEdgeWidth[s]);
            });
        double cw = std::round(w * 0.45);
        c.add(popupColonName(s), cw, h, [=](cairo_t* cr) {
            digitPicture(cr, cw, h, ":", digitFill[s], digitEdge[s], digitEdgeWidth[s]);
        });
    }

    // ---- home screen ------------------------------------------------------------------------------
    auto title = [](cairo_t* cr, double w, double h, bool portrait) {
        const int suits[4] = {0, 2, 1, 3};
        const char* ranks[4] = {"A", "A", "A", "A"};
        double cardW = portrait ? 72 : 66, reach = cardW * 2.4;
        double fanX = portrait ? w / 2 : h * 0.72, fanY = portrait ? h * 0.27 : h * 0.5;
        for (int i = 0; i < 4; ++i) {
            double turn = (i - 1.5) * 0.2;
            miniCard(cr, fanX + std::sin(turn) * reach, fanY + (1 - std::cos(turn)) * reach, cardW, turn,
                     suits[i], ranks[i]);
        }
        double tx = portrait ? w / 2 : w * 0.61, ty = portrait ? h * 0.68 : h * 0.42;
        double size = portrait ? 96 : 92;
        setFont(cr, Font::Bold, size);
        softShadow(
            cr,
            [&](cairo_t* s) {
                setFont(s, Font::Bold, size);
                textPathCentered(s, "KLONDIKE", tx, ty + 5);
            },
            6, 0, 0, kBlack, 0.45);
        textLine(cr, "KLONDIKE", Font::Bold, size, tx, ty, kWhite, portrait ? w * 0.94 : w * 0.56, 0);
        spacedText(cr, "SOLITAIRE", Font::Bold, portrait ? 32 : 30, tx, ty + (portrait ? 74 : 70), kGold, 12);
    };
    add(c, kTitlePortrait, [title](cairo_t* cr, double w, double h) { title(cr, w, h, true); });
    add(c, kTitleLandscape, [title](cairo_t* cr, double w, double h) { title(cr, w, h, false); });
    add(c, kLoadingBack, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
        setColor(cr, kBlack, 0.35);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        setColor(cr, kWhite, 0.5);
        cairo_stroke(cr);
    });
    add(c, kLoadingFill, [](cairo_t* cr, double w, double h) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        addStop(g, 0, rgb(0xffe27a));
        addStop(g, 1, kGoldDeep);
        roundedRect(cr, 5, 5, w - 10, h - 10, h / 2 - 5);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
    struct ModeButton {
        const PictureName& p;
        Rgb fill;
        glyph::Fn g;
        const char* label;
    };
    for (const ModeButton& b : {ModeButton{kHomeBtnArcade, kOrange, glyph::stars, "Arcade"},
                                ModeButton{kHomeBtnClassic, kGreen, glyph::cards, "Classic"},
                                ModeButton{kHomeBtnDaily, kBlue, glyph::calendar, "Daily Challenge"}})
        add(c, b.p, [b](cairo_t* cr, double w, double h) {
            pill(cr, w, h, b.fill);
            double m = h * 0.1, r = (h - 2 * m) / 2;
            circle(cr, m + r, m + r - h * 0.015, r * 0.78);
            setColor(cr, kWhite, 0.22);
            cairo_fill(cr);
            setColor(cr, kWhite);
            glyph::draw(cr, b.g, m + r, m + r - h * 0.015, r * 1.05);
            // The label stands between the icon and the pill's round end, clear of both; a long
            // label gets a smaller font rather than squeezed letters.
            const double textLeft = 2 * m + 2 * r, textRight = w - h * 0.32;
            const double textX = (textLeft + textRight) / 2;
            const double room = textRight - textLeft;
            double size = h * 0.33;
            setFont(cr, Font::Bold, size);
            const double inkWidth = inkOf(cr, b.label).w;
            if (inkWidth > room) size *= room / inkWidth;
            textLine(cr, b.label, Font::Bold, size, textX, h / 2 - h * 0.015, kWhite, room, 3,
                     darken(b.fill, 0.3));
        });
    for (const Icon& i : {Icon{kHomeBtnSettings, glyph::gear}, Icon{kHomeBtnMore, glyph::apps},
                          Icon{kHomeBtnRate, glyph::star}, Icon{kHomeBtnReload, glyph::reload},
                          Icon{kHomeBtnQuit, glyph::power}, Icon{kHomeBtnStats, glyph::chart}})
        add(c, i.p, [g = i.g](cairo_t* cr, double w, double) { flatIcon(cr, w, g); });
    add(c, kRateStars, [](cairo_t* cr, double w, double h) {
        for (int i = 0; i < 5; ++i) goldStar(cr, w * (0.1 + i * 0.2), h / 2, h * 0.4, true);
    });

    // ---- Arcade map ----------------------------------------------------------------------------
    add(c, kLevelOpen, [](cairo_t* cr, double w, double h) { levelTile(cr, w, h, true); });
    add(c, kLevelLocked, [](cairo_t* cr, double w, double h) { levelTile(cr, w, h, false); });
    add(c, kMapStarOn, [](cairo_t* cr, double w, double h) { goldStar(cr, w / 2, h / 2, w * 0.44, true); });
    add(c, kMapStarOff, [](cairo_t* cr, double w, double h) { goldStar(cr, w / 2, h / 2, w * 0.44, false); });
    add(c, kStageLabel, [](cairo_t* cr, double w, double h) {
        spacedText(cr, "LEVEL", Font::Bold, h * 0.62, w / 2, h / 2, kSlate, 3);
    });
    add(c, kGift, [](cairo_t* cr, double w, double h) { giftBox(cr, w / 2, h * 0.56, w * 0.8, false); });
    add(c, kGiftOpen, [](cairo_t* cr, double w, double h) {
        rays(cr, w / 2, h * 0.42, w * 0.55, 14, kGold, 0.55);
        softDisc(cr, w / 2, h * 0.42, w * 0.42, rgb(0xfff2b0), 0.8);
        giftBox(cr, w / 2, h * 0.8, w * 0.46, true);
    });
    add(c, kMapArrowLeft, [](cairo_t* cr, double w, double) { roundButton(cr, w, kBlue, glyph::back, 0.5); });
    add(c, kMapArrowRight,
        [](cairo_t* cr, double w, double) { roundButton(cr, w, kBlue, glyph::next, 0.5); });
    add(c, kMapDotOn, [](cairo_t* cr, double w, double h) {
        circle(cr, w / 2, h / 2, w * 0.38);
        setColor(cr, kWhite);
        cairo_fill(cr);
    });
    add(c, kMapDotOff, [](cairo_t* cr, double w, double h) {
        circle(cr, w / 2, h / 2, w * 0.3);
        setColor(cr, kWhite, 0.38);
        cairo_fill(cr);
    });
    add(c, kMapHeader, [](cairo_t* cr, double w, double h) { ribbon(cr, w, h, kNavy, ""); });
    for (int d = 0; d < 10; ++d)
        c.add(mapDigitName(d), kMapDigitWidth, kMapDigitHeight, [d](cairo_t* cr) {
            digitPicture(cr, kMapDigitWidth, kMapDigitHeight, std::to_string(d), kNavy, kWhite, 0);
        });

    // ---- Daily calendar and trophies ------------------------------------------------------------
    add(c, kDailyPanel, [](cairo_t* cr, double w, double h) { panel(cr, w, h, 22, 36); });
    add(c, kDailyLowerPortrait, [](cairo_t* cr, double w, double h) { panel(cr, w, h, 20, 32); });
    add(c, kDailyLowerLandscape, [](cairo_t* cr, double w, double h) { panel(cr, w, h, 20, 32); });
    add(c, kTrophyLowerLandscape, [](cairo_t* cr, double w, double h) { panel(cr, w, h, 20, 32); });
    add(c, kDayCell, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 3, 3, w - 6, h - 6, 14);
        setColor(cr, kWhite);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        setColor(cr, rgb(0xd6dbe3));
        cairo_stroke(cr);
    });
    add(c, kDayVeil, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 3, 3, w - 6, h - 6, 14);
        setColor(cr, kWhite);
        cairo_fill(cr);
    });
    add(c, kDayToday, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 4, 4, w - 8, h - 8, 13);
        cairo_set_line_width(cr, 5);
        setColor(cr, kBlue);
        cairo_stroke(cr);
    });
    add(c, kDailyBtnPlay, [](cairo_t* cr, double w, double h) { pill(cr, w, h, rgb(0x1c2a44)); });
    add(c, kDaySolved, [](cairo_t* cr, double w, double) { roundButton(cr, w, kGreen, glyph::check, 0.55); });
    add(c, kCup, [](cairo_t* cr, double w, double h) { cupShape(cr, w, h); });
    add(c, kCupWin, [](cairo_t* cr, double w, double h) {
        rays(cr, w / 2, h / 2, w * 0.5, 18, kWhite, 0.85);
        softDisc(cr, w / 2, h / 2, w * 0.36, kWhite, 0.9);
        cairo_save(cr);
        cairo_translate(cr, w * 0.3, h * 0.28);
        cupShape(cr, w * 0.4, h * 0.44);
        cairo_restore(cr);
        for (int i = 0; i < 6; ++i) {
            double a = i * M_PI / 3 + 0.3;
            starPath(cr, w / 2 + std::cos(a) * w * 0.3, h / 2 + std::sin(a) * h * 0.3, w * 0.03, w * 0.01, 4);
        }
        setColor(cr, kWhite);
        cairo_fill(cr);
    });
    add(c, kDailyArrowLeft,
        [](cairo_t* cr, double w, double) { roundButton(cr, w, kBlue, glyph::back, 0.5); });
    add(c, kDailyArrowRight,
        [](cairo_t* cr, double w, double) { roundButton(cr, w, kBlue, glyph::next, 0.5); });
    add(c, kDailyBtnTrophy,
        [](cairo_t* cr, double w, double) { roundButton(cr, w, kGold, glyph::cup, 0.56); });
    add(c, kDailyBtnClose,
        [](cairo_t* cr, double w, double) { roundButton(cr, w, kRed, glyph::cross, 0.5); });
    add(c, kMonthTile, [](cairo_t* cr, double w, double h) {
        softShadow(
            cr, [&](cairo_t* s) { roundedRect(s, 6, 8, w - 12, h - 14, 18); }, 4, 0, 0, kBlack, 0.3);
        roundedRect(cr, 6, 5, w - 12, h - 14, 18);
        setColor(cr, kWhite);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        setColor(cr, rgb(0xd6dbe3));
        cairo_stroke(cr);
    });
    add(c, kWeekdays, [](cairo_t* cr, double w, double h) {
        const char* days[7] = {"S", "M", "T", "W", "T", "F", "S"};
        for (int i = 0; i < 7; ++i)
            textLine(cr, days[i], Font::Bold, h * 0.62, w * (i + 0.5) / 7, h / 2, i == 0 ? kRed : kSlate);
    });
    for (int d = 0; d < 10; ++d)
        c.add(dayDigitName(d), kDayDigitWidth, kDayDigitHeight, [d](cairo_t* cr) {
            digitPicture(cr, kDayDigitWidth, kDayDigitHeight, std::to_string(d), kNavy, kWhite, 0);
        });

    // ---- settings and pickers ----------------------------------------------------------------------
    add(c, kCheckOn, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 5, 5, w - 10, h - 10, 12);
        setColor(cr, kGreen);
        cairo_fill(cr);
        setColor(cr, kWhite);
        glyph::draw(cr, glyph::check, w / 2, h / 2, w * 0.7);
    });
    add(c, kCheckOff, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 6.5, 6.5, w - 13, h - 13, 11);
        setColor(cr, kWhite);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        setColor(cr, rgb(0xa7b0bc));
        cairo_stroke(cr);
    });
    add(c, kSoundOn, [](cairo_t* cr, double w, double) { roundButton(cr, w, kBlue, glyph::soundOn, 0.56); });
    add(c, kSoundOff,
        [](cairo_t* cr, double w, double) { roundButton(cr, w, kGrey, glyph::soundOff, 0.56); });
    add(c, kPickerLocked, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 0.8, 0.8, w - 1.6, h - 1.6, 7);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        addStop(g, 0, rgb(0x66717f));
        addStop(g, 1, rgb(0x444c57));
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        cairo_set_line_width(cr, 1.6);
        setColor(cr, rgb(0x2f353d));
        cairo_stroke(cr);
        setColor(cr, kWhite, 0.85);
        glyph::draw(cr, glyph::lock, w / 2, h / 2, w * 0.52);
    });
    add(c, kPickerChosen, [](cairo_t* cr, double w, double h) {
        circle(cr, w / 2, h / 2, w * 0.46);
        setColor(cr, kWhite);
        cairo_fill(cr);
        circle(cr, w / 2, h / 2, w * 0.38);
        setColor(cr, kGreen);
        cairo_fill(cr);
        setColor(cr, kWhite);
        glyph::draw(cr, glyph::check, w / 2, h / 2, w * 0.5);
    });

    // ---- Arcade rewards ------------------------------------------------------------------------
    auto rewardFrame = [](cairo_t* cr, double w, double h, const std::string& label) {
        rays(cr, w / 2, h * 0.46, w * 0.5, 20, kGold, 0.6);
        softDisc(cr, w / 2, h * 0.46, w * 0.4, rgb(0xfff4c2), 0.75);
        cairo_save(cr);
        cairo_translate(cr, w * 0.08, h * 0.76);
        ribbon(cr, w * 0.84, h * 0.2, kRed, label);
        cairo_restore(cr);
    };
    add(c, kReward[0], [rewardFrame](cairo_t* cr, double w, double h) {
        rewardFrame(cr, w, h, "NEW CARD FACES");
        const int sets[3] = {3, 7, 10}, pictures[3] = {0, 5, 10};
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            cairo_translate(cr, w / 2, h * 0.86);
            cairo_rotate(cr, (i - 1) * 0.3);
            cairo_translate(cr, -75, -345);
            cairo_scale(cr, 1.5, 1.5);
            softShadow(
                cr, [](cairo_t* s) { roundedRect(s, 0, 0, 100, 140, 7); }, 5, 0, 3, kBlack, 0.35);
            drawCourt(cr, sets[i], pictures[i]);
            cairo_restore(cr);
        }
    });
    add(c, kReward[1], [rewardFrame](cairo_t* cr, double w, double h) {
        rewardFrame(cr, w, h, "NEW TABLE");
        double fw = w * 0.62, fh = h * 0.46, fx = (w - fw) / 2, fy = h * 0.22;
        softShadow(
            cr, [&](cairo_t* s) { roundedRect(s, fx, fy + 4, fw, fh, 18); }, 8, 0, 0, kBlack, 0.45);
        cairo_save(cr);
        roundedRect(cr, fx, fy, fw, fh, 18);
        cairo_clip(cr);
        cairo_translate(cr, fx, fy);
        cairo_scale(cr, fw / 560, fw / 560);
        cairo_translate(cr, -120, -200);
        drawBackground(cr, 15);
        cairo_restore(cr);
        roundedRect(cr, fx, fy, fw, fh, 18);
        cairo_set_line_width(cr, 5);
        setColor(cr, kWhite);
        cairo_stroke(cr);
        miniCard(cr, w / 2 - 40, fy + fh * 0.55, 56, -0.15, 0, "A");
        miniCard(cr, w / 2 + 40, fy + fh * 0.55, 56, 0.15, 2, "A");
    });
    add(c, kReward[2], [rewardFrame](cairo_t* cr, double w, double h) {
        rewardFrame(cr, w, h, "NEW CARD BACK");
        const int backs[3] = {5, 13, 21};
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            cairo_translate(cr, w / 2, h * 0.86);
            cairo_rotate(cr, (i - 1) * 0.3);
            cairo_translate(cr, -75, -345);
            cairo_scale(cr, 1.5, 1.5);
            softShadow(
                cr, [](cairo_t* s) { roundedRect(s, 0, 0, 100, 140, 7); }, 5, 0, 3, kBlack, 0.35);
            drawBack(cr, backs[i]);
            cairo_restore(cr);
        }
    });

    // ---- drop effects, one per suit ----------------------------------------------------------------
    for (int s = 0; s < kSuitCount; ++s)
        c.add(dropEffectName(s), kDropEffectWidth, kDropEffectHeight,
              [s](cairo_t* cr) { dropEffect(cr, kDropEffectWidth, kDropEffectHeight, s); });
}

}  // namespace art
