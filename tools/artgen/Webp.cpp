// Picture files through libwebp, lossless, with libimagequant's palettes for the pictures whose
// dithered palette cannot be told from the drawing. WebP's lossless mode keeps a palette picture
// as small indices and predicts smooth runs from their neighbours: the game's cards, buttons and
// panels take 35 to 45 percent of their best PNG size, and decode two to three times as fast.

#include "Webp.h"

#include <libimagequant.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unordered_set>
#include <vector>

namespace art {

namespace {

// How far a palette may stray from the drawing, in premultiplied levels (what shows over any
// colour). Dithering spreads each pixel's error over its neighbours: the mean stays below a level,
// and the few larger steps fall on single antialiased edge pixels between contrasting colours. A
// detail given a wrong colour (a small gem, a thin line) shows as many pixels far off, and fails.
constexpr int kMaxPaletteError = 96;           // no pixel further off than this
constexpr int kPaletteStep = 32;               // a pixel further off than this is a visible step...
constexpr double kMaxPaletteStepShare = 2e-4;  // ...allowed on one pixel in 5000
constexpr double kMaxPaletteMean = 0.75;
constexpr int kPaletteMax = 256;
constexpr int kQuantiseSpeed = 1;  // libimagequant's slowest, best search

using Rgba = std::vector<std::uint8_t>;

// Cairo keeps premultiplied native-endian ARGB; WebP takes straight RGBA.
Rgba straightRgba(cairo_surface_t* s, int w, int h) {
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    Rgba out(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::uint8_t* o = out.data() + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x, o += 4) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            const unsigned c[3] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
            for (int i = 0; i < 3; ++i)
                o[i] = a == 0 ? 0 : static_cast<std::uint8_t>((c[i] * 255 + a / 2) / a);
            o[3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

bool fewColours(const Rgba& rgba) {
    std::unordered_set<std::uint32_t> colours;
    for (std::size_t i = 0; i < rgba.size() && colours.size() <= kPaletteMax; i += 4)
        colours.insert(rgba[i] | (rgba[i + 1] << 8) | (rgba[i + 2] << 16) |
                       (static_cast<std::uint32_t>(rgba[i + 3]) << 24));
    return colours.size() <= kPaletteMax;
}

// The dithered palette picture, or nothing when it strays too far from the drawing.
bool quantise(const Rgba& rgba, int w, int h, Rgba& out) {
    liq_attr* attr = liq_attr_create();
    liq_set_speed(attr, kQuantiseSpeed);
    liq_image* image = liq_image_create_rgba(attr, rgba.data(), w, h, 0);
    liq_result* result = nullptr;
    bool ok = image && liq_image_quantize(image, attr, &result) == LIQ_OK;
    if (ok) {
        liq_set_dithering_level(result, 1.0f);
        std::vector<std::uint8_t> index(static_cast<std::size_t>(w) * h);
        ok = liq_write_remapped_image(result, image, index.data(), index.size()) == LIQ_OK;
        const liq_palette* palette = liq_get_palette(result);
        out.resize(rgba.size());
        int worst = 0;
        double total = 0;
        std::size_t steps = 0;
        for (std::size_t i = 0; ok && i < index.size(); ++i) {
            const liq_color c = palette->entries[index[i]];
            const std::uint8_t q[4] = {c.r, c.g, c.b, c.a};
            const std::uint8_t* p = &rgba[i * 4];
            std::copy(q, q + 4, &out[i * 4]);
            int pixel = 0;
            for (int k = 0; k < 4; ++k) {
                const int e =
                    k == 3 ? std::abs(q[3] - p[3]) : std::abs(q[k] * q[3] / 255 - p[k] * p[3] / 255);
                pixel = std::max(pixel, e);
                total += e;
            }
            worst = std::max(worst, pixel);
            if (pixel > kPaletteStep) ++steps;
        }
        ok = ok && worst <= kMaxPaletteError &&
             static_cast<double>(steps) <= kMaxPaletteStepShare * static_cast<double>(index.size()) &&
             total / static_cast<double>(rgba.size()) <= kMaxPaletteMean;
    }
    if (result) liq_result_destroy(result);
    if (image) liq_image_destroy(image);
    liq_attr_destroy(attr);
    return ok;
}

// Lossless at libwebp's strongest setting, the colours under transparent pixels kept (the
// renderer's filtering reads them at a picture's edges).
std::vector<std::uint8_t> encode(const Rgba& rgba, int w, int h) {
    WebPConfig config;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, 9)) return {};
    config.exact = 1;
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) return {};
    picture.use_argb = 1;
    picture.width = w;
    picture.height = h;
    std::vector<std::uint8_t> out;
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    if (WebPPictureImportRGBA(&picture, rgba.data(), w * 4) && WebPEncode(&config, &picture))
        out.assign(writer.mem, writer.mem + writer.size);
    WebPMemoryWriterClear(&writer);
    WebPPictureFree(&picture);
    return out;
}

}  // namespace

bool writeWebp(cairo_surface_t* surface, const std::string& path, bool mayQuantise) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const Rgba rgba = straightRgba(surface, w, h);
    // A palette picture is always the smaller file (a few bits a pixel against a full colour), so
    // only one of the two is encoded: encoding is most of the generator's time.
    Rgba palette;
    const bool quantised = mayQuantise && !fewColours(rgba) && quantise(rgba, w, h, palette);
    const std::vector<std::uint8_t> file = encode(quantised ? palette : rgba, w, h);
    if (file.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    return std::fclose(f) == 0 && written;
}

cairo_surface_t* readWebp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    std::uint8_t* rgba = data.empty() ? nullptr : WebPDecodeRGBA(data.data(), data.size(), &w, &h);
    if (!rgba) return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    unsigned char* out = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = rgba + (static_cast<std::size_t>(y) * w + x) * 4;
            const unsigned a = p[3];
            auto pre = [a](unsigned c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
        }
    }
    cairo_surface_mark_dirty(s);
    WebPFree(rgba);
    return s;
}

}  // namespace art
