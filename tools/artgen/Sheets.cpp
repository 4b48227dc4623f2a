// Contact sheets: every picture of a group on one page, and cards at phone sizes.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Artgen.h"
#include "Tools.h"
#include "Webp.h"
#include "board/AssetNames.h"

namespace fs = std::filesystem;

namespace art {

namespace {

struct Loaded {
    std::string label;
    cairo_surface_t* s;
    int density;
};

int densityOf(const std::string& file) {
    auto at = file.rfind('@');
    if (at == std::string::npos) return 1;
    return std::max(1, std::atoi(file.c_str() + at + 1));
}

// A picture file as the game would read it: `p` names the WebP file; a PNG of the same name (an
// override) stands in for it.
cairo_surface_t* load(fs::path p);

// Court card k of a set at @2x, put together from its layers as the game does.
cairo_surface_t* loadCourt(const fs::path& assetDir, int set, int k) {
    cairo_surface_t* s = nullptr;
    for (const std::string& layer : assets::courtLayers(set, k)) {
        cairo_surface_t* l = load(assetDir / (layer + "@2x.webp"));
        if (!l || !s) {
            if (s) cairo_surface_destroy(s);
            s = l;
            if (!s) return nullptr;
            continue;
        }
        cairo_t* cr = cairo_create(s);
        cairo_set_source_surface(cr, l, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(l);
    }
    return s;
}

cairo_surface_t* load(fs::path p) {
    if (p.extension() == ".webp" && fs::exists(p)) return readWebp(p.string());
    p.replace_extension(".png");
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

void paintScaled(cairo_t* cr, cairo_surface_t* s, double x, double y, double w, double h, cairo_filter_t f) {
    double sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / sw, h / sh);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), f);
    cairo_paint(cr);
    cairo_restore(cr);
}

void tableBackdrop(cairo_t* cr, double w, double h) {
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 10, w / 2, h / 2, std::max(w, h) * 0.7);
    addStop(g, 0, rgb(0x1f6b45));
    addStop(g, 1, rgb(0x0f4029));
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

void slateBackdrop(cairo_t* cr, double w, double h) {
    setColor(cr, rgb(0x4a5766));
    cairo_paint(cr);
    for (double y = 0; y < h; y += 16)
        for (double x = std::fmod(y / 16, 2) * 16; x < w; x += 32) cairo_rectangle(cr, x, y, 16, 16);
    setColor(cr, rgb(0x56636f));
    cairo_fill(cr);
}

bool writeSheet(const std::string& path, std::vector<Loaded>& items, int columns, double cell, bool table) {
    const double pad = 10, labelH = 18;
    int rows = static_cast<int>((items.size() + columns - 1) / columns);
    int w = static_cast<int>(columns * (cell + pad) + pad),
        h = static_cast<int>(rows * (cell + labelH + pad) + pad);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(sheet);
    if (table)
        tableBackdrop(cr, w, h);
    else
        slateBackdrop(cr, w, h);
    for (std::size_t i = 0; i < items.size(); ++i) {
        double x = pad + (i % columns) * (cell + pad), y = pad + (i / columns) * (cell + labelH + pad);
        double nw = cairo_image_surface_get_width(items[i].s) / static_cast<double>(items[i].density);
        double nh = cairo_image_surface_get_height(items[i].s) / static_cast<double>(items[i].density);
        double k = std::min(1.0, std::min(cell / nw, cell / nh));
        paintScaled(cr, items[i].s, x + (cell - nw * k) / 2, y + (cell - nh * k) / 2, nw * k, nh * k,
                    CAIRO_FILTER_GOOD);
        setFont(cr, Font::Regular, 11);
        Ink ink = inkOf(cr, items[i].label);
        cairo_move_to(cr, x + (cell - ink.w) / 2 - ink.x, y + cell + 13);
        setColor(cr, {1, 1, 1}, 0.9);
        cairo_show_text(cr, items[i].label.c_str());
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    if (ok) std::printf("sheet: %s\n", path.c_str());
    return ok;
}

// Columns of overlapped cards at the width a 540 x 960 screen shows them (60 px) or a
// 1080 x 1920 one (120 px), scaled as the game's renderer would (bilinear).
bool writePhoneSheet(const fs::path& assetDir, const std::string& path, double cw) {
    using namespace assets;
    const int columns[7][6] = {{0, 18, 37, 43, 14, 5},  {3, 46, 11, 26, 33, 4},  {48, 9, 22, 38, 1, 30},
                               {51, 35, 20, 7, 42, 25}, {44, 29, 12, 39, 19, 6}, {2, 23, 34, 8, 49, 17},
                               {50, 45, 31, 16, 41, 28}};
    std::map<int, cairo_surface_t*> faces;
    auto face = [&](int v) -> cairo_surface_t* {
        if (!faces.count(v)) {
            faces[v] = v < 40 ? load(assetDir / (faceName(v) + "@2x.webp")) : loadCourt(assetDir, 0, v - 40);
        }
        return faces[v];
    };
    cairo_surface_t* back = load(assetDir / (backName(0) + "@2x.webp"));
    if (!back) return false;
    const double ch = cw * 1.4, gap = cw * 0.08, overlapDown = ch * 0.12, overlapUp = ch * 0.27;
    const int W = static_cast<int>(7 * (cw + gap) + gap), H = static_cast<int>(ch * 3.1);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(sheet);
    tableBackdrop(cr, W, H);
    bool ok = true;
    for (int c = 0; c < 7; ++c) {
        double x = gap + c * (cw + gap), y = gap * 2;
        for (int d = 0; d < c % 3; ++d) {
            paintScaled(cr, back, x, y, cw, ch, CAIRO_FILTER_BILINEAR);
            y += overlapDown;
        }
        for (int v : columns[c]) {
            cairo_surface_t* s = face(v);
            if (!s) {
                ok = false;
                continue;
            }
            paintScaled(cr, s, x, y, cw, ch, CAIRO_FILTER_BILINEAR);
            y += overlapUp;
        }
    }
    cairo_destroy(cr);
    ok = ok && cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    for (auto& [v, s] : faces)
        if (s) cairo_surface_destroy(s);
    cairo_surface_destroy(back);
    cairo_surface_destroy(sheet);
    if (ok) std::printf("sheet: %s\n", path.c_str());
    return ok;
}

// A mock of the game screen from the generated pictures: the table, the piles, the button bar
// and, when asked, the result popup; to judge cards, table and interface together.
struct Look {
    int background, back, faces;
};

bool writeMock(const fs::path& assetDir, const std::string& path, int sw, int sh, Look look, bool popup) {
    using namespace assets;
    std::map<std::string, cairo_surface_t*> cache;
    bool ok = true;
    auto pic = [&](const std::string& name) -> cairo_surface_t* {
        auto it = cache.find(name);
        if (it != cache.end()) return it->second;
        cairo_surface_t* s = load(assetDir / (name + "@2x.webp"));
        if (!s && name.starts_with("courts/set_"))
            s = loadCourt(assetDir, std::atoi(name.c_str() + 11), std::atoi(name.c_str() + 14));
        if (!s) {
            std::fprintf(stderr, "sheet: no %s\n", name.c_str());
            ok = false;
        }
        return cache[name] = s;
    };
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sw, sh);
    cairo_t* cr = cairo_create(sheet);
    auto draw = [&](const std::string& name, double x, double y, double w, double h) {
        if (cairo_surface_t* s = pic(name)) paintScaled(cr, s, x, y, w, h, CAIRO_FILTER_BILINEAR);
    };
    bool portrait = sh >= sw;
    double bgSize = std::max(sw, sh);
    // the table is made by the game, not read from a file
    cairo_save(cr);
    cairo_translate(cr, (sw - bgSize) / 2, (sh - bgSize) / 2);
    cairo_scale(cr, bgSize / kBackgroundSize, bgSize / kBackgroundSize);
    drawBackground(cr, look.background);
    cairo_restore(cr);

    double cw = portrait ? sw / 7.6 : sh / 4.6, ch = cw * 1.4,
           gap = (portrait ? sw - 7 * cw : cw * 7.6 - 7 * cw) / 8;
    double left = portrait ? gap : (sw - 7 * cw - 6 * gap) / 2, top = portrait ? sh * 0.09 : sh * 0.04;
    auto face = [&](int v) { return v < 40 ? faceName(v) : courtNameForValue(look.faces, v); };
    // stock, waste, foundations
    draw(backName(look.back), left + 6 * (cw + gap), top, cw, ch);
    for (int i = 0; i < 3; ++i)
        draw(face(std::vector<int>{12, 30, 45}[i]), left + 4 * (cw + gap) + i * cw * 0.3 - cw * 0.6, top, cw,
             ch);
    draw(std::string(kMarkerFoundation.name), left, top, cw, ch);
    draw(faceName(2), left + (cw + gap), top, cw, ch);
    draw(faceName(5), left + 2 * (cw + gap), top, cw, ch);
    const int runs[7][5] = {{51, 46, 37, 34, 25}, {48, 43, 38, -1, -1}, {47, 42, 33, 28, -1},
                            {50, 41, 36, -1, -1}, {49, 44, 39, 30, 27}, {40, 35, -1, -1, -1},
                            {45, 32, 29, 22, -1}};
    for (int c = 0; c < 7; ++c) {
        double x = left + c * (cw + gap), y = top + ch * 1.25;
        if (c == 5) draw(std::string(kMarkerColumn.name), x, y + ch * 0.7, cw, ch);
        for (int d = 0; d < c && c != 5; ++d, y += ch * 0.12) draw(backName(look.back), x, y, cw, ch);
        for (int v : runs[c])
            if (v >= 0) {
                draw(face(v), x, y, cw, ch);
                y += ch * 0.27;
            }
    }
    // the button bar, in canvas units
    double k = portrait ? sw / 800.0 : sh / 800.0;
    const std::string icons[4] = {std::string(kBtnNewGame.name), std::string(kBtnHint.name),
                                  std::string(kBtnUndo.name), std::string(kBtnSettings.name)};
    if (portrait) {
        double barH = 150 * k;
        draw(std::string(kBar.name), 0, sh - barH, sw, barH);
        for (int i = 0; i < 4; ++i)
            draw(icons[i], sw * (i + 0.5) / 4 - 60 * k, sh - barH + 15 * k, 120 * k, 120 * k);
    } else {
        double barW = 150 * k;
        draw(std::string(kBarSide.name), sw - barW, 0, barW, sh);
        for (int i = 0; i < 4; ++i)
            draw(icons[i], sw - barW + 15 * k, sh * (i + 0.5) / 4 - 60 * k, 120 * k, 120 * k);
    }
    setFont(cr, Font::Bold, 30 * k);
    setColor(cr, {1, 1, 1});
    cairo_move_to(cr, 20 * k, 50 * k);
    cairo_show_text(cr, "Move: 12");
    cairo_move_to(cr, (portrait ? sw : sw - 150 * k) - 230 * k, 50 * k);
    cairo_show_text(cr, "Time 03:07");
    if (popup) {
        cairo_rectangle(cr, 0, 0, sw, sh);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
        cairo_fill(cr);
        double pk = k * (portrait ? 1.3 : 1.0), pw = 600 * pk, ph = 720 * pk, px = (sw - pw) / 2,
               py = (sh - ph) / 2;
        draw(std::string(kPopupPanel.name), px, py, pw, ph);
        draw(std::string(kPopupRibbon.name), px + 30 * pk, py - 20 * pk, 540 * pk, 120 * pk);
        setFont(cr, Font::Bold, 40 * pk);
        setColor(cr, {1, 1, 1});
        Ink ink = inkOf(cr, "You Win!");
        cairo_move_to(cr, px + pw / 2 - ink.w / 2 - ink.x, py + 45 * pk);
        cairo_show_text(cr, "You Win!");
        for (int i = 0; i < 3; ++i) {
            double s = (i == 1 ? 150 : 120) * pk;
            draw(std::string(i < 2 ? kPopupStarOn.name : kPopupStarOff.name),
                 px + pw / 2 + (i - 1) * 150 * pk - s / 2, py + (i == 1 ? 110 : 135) * pk, s, s);
        }
        const int digits[4] = {0, 1, 1, 5};
        double dw = kPopupDigitWidth[0] * pk, dh = kPopupDigitHeight[0] * pk,
               cwid = std::round(kPopupDigitWidth[0] * 0.45) * pk;
        double dx = px + pw / 2 - (4 * dw + cwid) / 2, dy = py + 330 * pk;
        for (int i = 0; i < 4; ++i) {
            draw(popupDigitName(0, digits[i]), dx, dy, dw, dh);
            dx += dw;
            if (i == 1) {
                draw(popupColonName(0), dx, dy, cwid, dh);
                dx += cwid;
            }
        }
        draw(std::string(kPopupRecord.name), px + pw / 2 - 120 * pk, py + 420 * pk, 240 * pk, 110 * pk);
        const std::string buttons[3] = {std::string(kPopupBtnRetry.name), std::string(kPopupBtnNext.name),
                                        std::string(kPopupBtnMenu.name)};
        for (int i = 0; i < 3; ++i)
            draw(buttons[i], px + pw / 2 + (i - 1) * 160 * pk - 65 * pk, py + 560 * pk, 130 * pk, 130 * pk);
    }
    cairo_destroy(cr);
    ok = ok && cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    for (auto& [n, s] : cache)
        if (s) cairo_surface_destroy(s);
    cairo_surface_destroy(sheet);
    if (ok) std::printf("sheet: %s\n", path.c_str());
    return ok;
}

}  // namespace

bool writeContactSheets(const std::string& assetDir, const std::string& sheetDir) {
    std::error_code ec;
    fs::create_directories(sheetDir, ec);
    if (ec) return false;
    bool ok = true;
    std::vector<fs::path> groups;
    for (const auto& e : fs::directory_iterator(assetDir, ec))
        if (e.is_directory() && e.path().filename() != "fonts" && e.path().filename() != "sounds")
            groups.push_back(e.path());
    std::sort(groups.begin(), groups.end());
    for (const auto& g : groups) {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(g))
            if (e.path().extension() == ".webp" || e.path().extension() == ".png") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        std::string group = g.filename().string();
        bool cardLike = group == "cards" || group == "courts" || group == "backs" || group == "effects";
        double cell = group == "backgrounds" ? 200 : (cardLike ? 120 : 160);
        int columns = group == "courts" ? 13 : (cardLike ? 10 : 8);
        std::size_t perSheet = group == "courts" ? 13 * 8 : 80;
        for (std::size_t first = 0, page = 0; first < files.size(); first += perSheet, ++page) {
            std::vector<Loaded> items;
            for (std::size_t i = first; i < std::min(files.size(), first + perSheet); ++i) {
                cairo_surface_t* s = load(files[i]);
                if (!s) {
                    std::fprintf(stderr, "sheet: cannot read %s\n", files[i].c_str());
                    ok = false;
                    continue;
                }
                std::string stem = files[i].stem().string();
                items.push_back({stem.substr(0, stem.find('@')), s, densityOf(files[i].filename().string())});
            }
            std::string name = group;
            if (files.size() > perSheet) name.append("_").append(std::to_string(page + 1));
            name.append(".png");
            ok = writeSheet((fs::path(sheetDir) / name).string(), items, columns, cell, cardLike) && ok;
            for (auto& it : items) cairo_surface_destroy(it.s);
        }
    }
    ok = writePhoneSheet(assetDir, (fs::path(sheetDir) / "phone_540x960.png").string(), 60) && ok;
    const Look looks[4] = {{0, 0, 0}, {8, 6, 2}, {13, 20, 13}, {21, 27, 11}};
    for (int i = 0; i < 4; ++i) {
        std::string n = std::to_string(i);
        ok = writeMock(assetDir, (fs::path(sheetDir) / ("mock_portrait_" + n + ".png")).string(), 540, 960,
                       looks[i], i == 1) &&
             ok;
        ok = writeMock(assetDir, (fs::path(sheetDir) / ("mock_landscape_" + n + ".png")).string(), 960, 540,
                       looks[i], i == 2) &&
             ok;
    }
    ok = writePhoneSheet(assetDir, (fs::path(sheetDir) / "phone_1080x1920.png").string(), 135) && ok;
    return ok;
}

}  // namespace art
