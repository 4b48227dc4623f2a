#include "Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void addStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = -M_PI / 2 + turn + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, const double* xy, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points; ++i) {
        if (i == 0)
            cairo_move_to(cr, xy[0], xy[1]);
        else
            cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
    }
    cairo_close_path(cr);
}

namespace {

// One horizontal or vertical box pass of radius r over an 8-bit plane.
void boxPass(std::vector<std::uint8_t>& src, std::vector<std::uint8_t>& dst, int w, int h, int stride,
             int r, bool horizontal) {
    int len = horizontal ? w : h;
    int lines = horizontal ? h : w;
    int step = horizontal ? 1 : stride;
    int lineStep = horizontal ? stride : 1;
    int window = 2 * r + 1;
    for (int l = 0; l < lines; ++l) {
        const std::uint8_t* in = src.data() + static_cast<std::size_t>(l) * lineStep;
        std::uint8_t* out = dst.data() + static_cast<std::size_t>(l) * lineStep;
        int sum = 0;
        for (int i = -r; i <= r; ++i)
            if (i >= 0 && i < len) sum += in[static_cast<std::ptrdiff_t>(i) * step];
        for (int i = 0; i < len; ++i) {
            out[static_cast<std::ptrdiff_t>(i) * step] = static_cast<std::uint8_t>((sum + window / 2) / window);
            int add = i + r + 1, sub = i - r;
            if (add < len) sum += in[static_cast<std::ptrdiff_t>(add) * step];
            if (sub >= 0) sum -= in[static_cast<std::ptrdiff_t>(sub) * step];
        }
    }
}

}  // namespace

void blurA8(cairo_surface_t* surface, int radius) {
    if (radius < 1) return;
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    std::size_t size = static_cast<std::size_t>(stride) * h;
    std::vector<std::uint8_t> a(data, data + size), b(size, 0);
    // Three passes of a third of the radius each way approximate a Gaussian.
    int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(a, b, w, h, stride, r, true);
        boxPass(b, a, w, h, stride, r, false);
    }
    std::copy(a.begin(), a.end(), data);
    cairo_surface_mark_dirty(surface);
}

void softShadow(cairo_t* cr, const PathFn& path, double blur, double dx, double dy, Rgb c, double alpha) {
    cairo_surface_t* target = cairo_get_target(cr);
    int w = cairo_image_surface_get_width(target);
    int h = cairo_image_surface_get_height(target);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* mc = cairo_create(mask);
    cairo_set_matrix(mc, &m);
    cairo_translate(mc, dx, dy);
    path(mc);
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    cairo_fill(mc);
    cairo_destroy(mc);
    double scale = std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
    blurA8(mask, static_cast<int>(std::lround(blur * scale)));
    cairo_save(cr);
    cairo_identity_matrix(cr);
    setColor(cr, c, alpha);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

double hashNoise(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / static_cast<double>(0x1000000);
}

// ---- fonts ------------------------------------------------------------------------------------

namespace {

FT_Library gLibrary = nullptr;
cairo_font_face_t* gFaces[2] = {nullptr, nullptr};
const cairo_user_data_key_t kFaceKey{};

cairo_font_face_t* openFace(const std::string& path, std::string* error) {
    FT_Face face = nullptr;
    if (FT_New_Face(gLibrary, path.c_str(), 0, &face) != 0) {
        if (error) *error = "cannot open font " + path;
        return nullptr;
    }
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
    // The FreeType face lives as long as cairo keeps the font face.
    cairo_font_face_set_user_data(cf, &kFaceKey, face, [](void* p) { FT_Done_Face(static_cast<FT_Face>(p)); });
    return cf;
}

}  // namespace

bool loadFonts(const std::string& dir, std::string* error) {
    if (FT_Init_FreeType(&gLibrary) != 0) {
        if (error) *error = "cannot start FreeType";
        return false;
    }
    gFaces[0] = openFace(dir + "/DejaVuSans.ttf", error);
    gFaces[1] = openFace(dir + "/DejaVuSans-Bold.ttf", error);
    return gFaces[0] && gFaces[1];
}

void releaseFonts() {
    for (auto& f : gFaces) {
        if (f) cairo_font_face_destroy(f);
        f = nullptr;
    }
    cairo_debug_reset_static_data();
    if (gLibrary) FT_Done_FreeType(gLibrary);
    gLibrary = nullptr;
}

void setFont(cairo_t* cr, Font font, double size) {
    cairo_set_font_face(cr, gFaces[font == Font::Bold ? 1 : 0]);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

Ink inkOf(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return {e.x_bearing, e.y_bearing, e.width, e.height};
}

void textPathTopLeft(cairo_t* cr, const std::string& text, double x, double y, double squeeze) {
    Ink ink = inkOf(cr, text);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, squeeze, 1);
    cairo_move_to(cr, -ink.x, -ink.y);
    cairo_text_path(cr, text.c_str());
    cairo_restore(cr);
}

void textPathCentered(cairo_t* cr, const std::string& text, double cx, double cy, double squeeze) {
    Ink ink = inkOf(cr, text);
    textPathTopLeft(cr, text, cx - ink.w * squeeze / 2, cy - ink.h / 2, squeeze);
}

void centeredText(cairo_t* cr, const std::string& text, Font font, double size, double cx, double cy,
                  Rgb fill, double alpha) {
    setFont(cr, font, size);
    cairo_new_path(cr);
    textPathCentered(cr, text, cx, cy);
    setColor(cr, fill, alpha);
    cairo_fill(cr);
}

}  // namespace art
