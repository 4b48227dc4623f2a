// Picture decoding per format: the pictures of the first frame at 540 x 960 (@1x) and at
// 1080 x 1920 (@2x), decoded from memory as the files on disk, and as the same pixels stored as PNG
// (SDL_image's writer), QOI and lossless WebP (encoded here as the generator does; SDL_image decodes
// all of them). Prints the bytes of each set beside the times.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <webp/encode.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// What the first frame of a dealt board draws.
std::vector<std::string> firstFrameNames() {
    std::vector<std::string> names = {"backgrounds/bg_00_pattern", "backs/back_00", "ui/bar",
                                      "ui/btn_new_game",           "ui/btn_hint",   "ui/btn_undo",
                                      "ui/btn_settings",           "ui/btn_box",    "cards/stock"};
    for (int i = 0; i < 52; i += 4) {
        char name[32];
        std::snprintf(name, sizeof name, "cards/face_%02d", i);
        names.push_back(name);
    }
    return names;
}

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The QOI format: a 14-byte header, then runs, index hits, small differences or whole pixels.
Bytes encodeQoi(SDL_Surface* picture) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    const int w = rgba->w, h = rgba->h;
    Bytes out = {'q', 'o', 'i', 'f'};
    for (int v : {w, h})
        for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<unsigned char>((v >> shift) & 0xff));
    out.push_back(4);
    out.push_back(0);
    unsigned char index[64][4] = {};
    unsigned char prev[4] = {0, 0, 0, 255};
    int run = 0;
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = static_cast<unsigned char*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < w; ++x) {
            const unsigned char* px = row + x * 4;
            const bool last = y == h - 1 && x == w - 1;
            if (std::memcmp(px, prev, 4) == 0) {
                ++run;
                if (run == 62 || last) {
                    out.push_back(static_cast<unsigned char>(0xc0 | (run - 1)));
                    run = 0;
                }
                continue;
            }
            if (run > 0) {
                out.push_back(static_cast<unsigned char>(0xc0 | (run - 1)));
                run = 0;
            }
            const int hash = (px[0] * 3 + px[1] * 5 + px[2] * 7 + px[3] * 11) % 64;
            if (std::memcmp(index[hash], px, 4) == 0) {
                out.push_back(static_cast<unsigned char>(hash));
            } else {
                std::memcpy(index[hash], px, 4);
                if (px[3] == prev[3]) {
                    const int dr = px[0] - prev[0], dg = px[1] - prev[1], db = px[2] - prev[2];
                    const int8_t r8 = static_cast<int8_t>(dr), g8 = static_cast<int8_t>(dg),
                                 b8 = static_cast<int8_t>(db);
                    const int drg = r8 - g8, dbg = b8 - g8;
                    if (r8 > -3 && r8 < 2 && g8 > -3 && g8 < 2 && b8 > -3 && b8 < 2) {
                        out.push_back(
                            static_cast<unsigned char>(0x40 | (r8 + 2) << 4 | (g8 + 2) << 2 | (b8 + 2)));
                    } else if (g8 > -33 && g8 < 32 && drg > -9 && drg < 8 && dbg > -9 && dbg < 8) {
                        out.push_back(static_cast<unsigned char>(0x80 | (g8 + 32)));
                        out.push_back(static_cast<unsigned char>((drg + 8) << 4 | (dbg + 8)));
                    } else {
                        out.insert(out.end(), {0xfe, px[0], px[1], px[2]});
                    }
                } else {
                    out.insert(out.end(), {0xff, px[0], px[1], px[2], px[3]});
                }
            }
            std::memcpy(prev, px, 4);
        }
    }
    out.insert(out.end(), {0, 0, 0, 0, 0, 0, 0, 1});
    SDL_FreeSurface(rgba);
    return out;
}

// Lossless WebP at the generator's settings (the colours under transparent pixels kept).
Bytes encodeWebp(SDL_Surface* picture) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    WebPConfig config;
    WebPConfigInit(&config);
    WebPConfigLosslessPreset(&config, 9);
    config.exact = 1;
    WebPPicture pic;
    WebPPictureInit(&pic);
    pic.use_argb = 1;
    pic.width = rgba->w;
    pic.height = rgba->h;
    WebPPictureImportRGBA(&pic, static_cast<const uint8_t*>(rgba->pixels), rgba->pitch);
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    pic.writer = WebPMemoryWrite;
    pic.custom_ptr = &writer;
    Bytes out;
    if (WebPEncode(&config, &pic)) out.assign(writer.mem, writer.mem + writer.size);
    WebPMemoryWriterClear(&writer);
    WebPPictureFree(&pic);
    SDL_FreeSurface(rgba);
    return out;
}

Bytes encodePng(SDL_Surface* picture) {
    std::vector<unsigned char> buffer(static_cast<std::size_t>(picture->w) * picture->h * 5 + 1024);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    Bytes out;
    if (IMG_SavePNG_RW(picture, rw, 0) == 0) out.assign(buffer.begin(), buffer.begin() + SDL_RWtell(rw));
    SDL_RWclose(rw);
    return out;
}

// Decoded, a file holds exactly the pixels of `picture` (both compared as RGBA).
bool samePixels(SDL_Surface* picture, const Bytes& file) {
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    if (!decoded) return false;
    SDL_Surface* a = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* b = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    bool same = a->w == b->w && a->h == b->h;
    for (int y = 0; same && y < a->h; ++y)
        same = std::memcmp(static_cast<unsigned char*>(a->pixels) + y * a->pitch,
                           static_cast<unsigned char*>(b->pixels) + y * b->pitch,
                           static_cast<std::size_t>(a->w) * 4) == 0;
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    SDL_FreeSurface(decoded);
    return same;
}

enum Format { kOnDisk, kPng, kQoi, kWebp, kFormats };

struct Set {
    std::vector<Bytes> files[kFormats];
    std::size_t bytes[kFormats] = {};
};

Bytes readPicture(const std::string& name, bool dense) {
    const std::string stem = std::string(KLONDIKE_ASSETS_DIR) + "/" + name + (dense ? "@2x" : "");
    Bytes file = readFile(stem + ".webp");
    return file.empty() ? readFile(stem + ".png") : file;
}

const Set& pictures(bool dense) {
    static Set sets[2];
    static bool made[2] = {false, false};
    Set& set = sets[dense];
    if (made[dense]) return set;
    made[dense] = true;
    for (const std::string& name : firstFrameNames()) {
        Bytes disk = readPicture(name, dense);
        if (disk.empty()) continue;
        SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(disk.data(), static_cast<int>(disk.size())), 1);
        if (!s) continue;
        set.files[kPng].push_back(encodePng(s));
        set.files[kQoi].push_back(encodeQoi(s));
        set.files[kWebp].push_back(encodeWebp(s));
        set.files[kOnDisk].push_back(std::move(disk));
        for (int f = 0; f < kFormats; ++f) {
            set.bytes[f] += set.files[f].back().size();
            if (!samePixels(s, set.files[f].back()))
                std::fprintf(stderr, "bench_decode: %s in format %d does not decode to the same pixels\n",
                             name.c_str(), f);
        }
        SDL_FreeSurface(s);
    }
    return set;
}

void decodeAll(benchmark::State& state, bool dense, Format format) {
    const Set& set = pictures(dense);
    const std::vector<Bytes>& files = set.files[format];
    for (auto _ : state) {
        for (const Bytes& file : files) {
            SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
            benchmark::DoNotOptimize(s);
            SDL_FreeSurface(s);
        }
    }
    state.counters["pictures"] = static_cast<double>(files.size());
    state.counters["KiB"] = static_cast<double>(set.bytes[format]) / 1024;
}

#define DECODE(FORMAT, DENSE, NAME)                       \
    void BM_DecodeFirstFrame##NAME(benchmark::State& s) { \
        decodeAll(s, DENSE, FORMAT);                      \
    }                                                     \
    BENCHMARK(BM_DecodeFirstFrame##NAME)->Unit(benchmark::kMillisecond)

DECODE(kOnDisk, false, OnDisk1x);
DECODE(kPng, false, Png1x);
DECODE(kQoi, false, Qoi1x);
DECODE(kWebp, false, Webp1x);
DECODE(kOnDisk, true, OnDisk2x);
DECODE(kPng, true, Png2x);
DECODE(kQoi, true, Qoi2x);
DECODE(kWebp, true, Webp2x);

}  // namespace
