// The floor for start-up: a bare SDL program that opens the game's window (or an offscreen
// surface), decodes the pictures of a dealt board once (the table, seven faces and the backs
// under them, the bottom bar and its buttons), draws them, presents once and then sleeps until it
// is closed. Whatever the game costs beyond this is the game's own. The table is made at the
// screen's pixels as the game makes it.
//   bare_sdl ASSETS [--size WxH] [--headless [--shot PNG]] [--trace-start]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "board/TableLooks.h"
#include "platform/Backdrop.h"

namespace {

constexpr int kColumns = 7;
constexpr float kReferenceWidth = 800;  // the board's reference width, natural pixels
constexpr float kTableSide = 800;       // the table picture's natural side

double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The default table at the screen's pixels, made as the game makes it: its light computed, its
// pattern layer decoded.
SDL_Texture* table(SDL_Renderer* renderer, const std::string& assets, int width, int height) {
    const float scale = std::max(width, height) / kTableSide;
    const int density = scale > 1.5f ? 2 : 1;
    SDL_Surface* s = IMG_Load(
        (assets + "/" + assets::backgroundPatternName(0) + (density > 1 ? "@2x" : "") + ".webp").c_str());
    SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (s) SDL_FreeSurface(s);
    plat::PixelImage layer;
    if (rgba) {
        layer.width = rgba->w;
        layer.height = rgba->h;
        for (int y = 0; y < rgba->h; ++y) {
            const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
            layer.rgba.insert(layer.rgba.end(), row, row + 4 * rgba->w);
        }
        SDL_FreeSurface(rgba);
    }
    std::vector<std::uint32_t> pixels;
    plat::composeBackdrop(assets::kTableLooks[0], layer, static_cast<float>(density), scale, width, height,
                          pixels);
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                           SDL_PIXELFORMAT_RGB888);
    SDL_Texture* t = made ? SDL_CreateTextureFromSurface(renderer, made) : nullptr;
    if (made) SDL_FreeSurface(made);
    return t;
}

SDL_Texture* load(SDL_Renderer* renderer, const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        std::fprintf(stderr, "bare_sdl: cannot load %s\n", path.c_str());
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_sdl ASSETS [--size WxH] [--headless] [--trace-start]\n");
        return 2;
    }
    const std::string assets = argv[1];
    int width = 540, height = 960;
    bool headless = false, trace = false;
    std::string shot;  // headless: saved as PNG, as the game's driver saves a shot
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--size") && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        else if (!std::strcmp(argv[i], "--headless"))
            headless = true;
        else if (!std::strcmp(argv[i], "--trace-start"))
            trace = true;
        else if (!std::strcmp(argv[i], "--shot") && i + 1 < argc)
            shot = argv[++i];
    }
    SDL_Window* window = nullptr;
    SDL_Surface* offscreen = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (headless) {
        offscreen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(offscreen);
    } else {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
        window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    }
    if (!renderer) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    // The densities the game takes at this size: @2x from a board drawn above one and a half.
    const float board = width / kReferenceWidth;
    const std::string at = board > 1.5f * 0.9f ? "@2x" : "";
    SDL_Texture* bg = table(renderer, assets, width, height);
    SDL_Texture* back = load(renderer, assets + "/backs/back_00" + at + ".webp");
    std::vector<SDL_Texture*> faces;
    for (int i = 0; i < kColumns; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "/cards/face_%02d", i * 7);
        faces.push_back(load(renderer, assets + name + at + ".webp"));
    }
    SDL_Texture* bar = load(renderer, assets + "/ui/bar" + at + ".webp");
    std::vector<SDL_Texture*> buttons;
    for (const char* b : {"btn_new_game", "btn_hint", "btn_undo", "btn_settings", "btn_box"})
        buttons.push_back(load(renderer, assets + "/ui/" + b + at + ".webp"));

    SDL_RenderCopy(renderer, bg, nullptr, nullptr);
    const float cw = width / 8.0f, ch = cw * 1.4f;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r <= c; ++r) {
            SDL_FRect dst{c * (width / 7.0f) + 4, height * 0.25f + r * ch * 0.2f, cw, ch};
            SDL_RenderCopyF(renderer, r == c ? faces[c] : back, nullptr, &dst);
        }
    }
    SDL_FRect barDst{0, height - height * 0.1f, float(width), height * 0.1f};
    SDL_RenderCopyF(renderer, bar, nullptr, &barDst);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SDL_FRect dst{10 + i * (width / 5.0f), height - height * 0.09f, height * 0.08f, height * 0.08f};
        SDL_RenderCopyF(renderer, buttons[i], nullptr, &dst);
    }
    if (headless) {
        SDL_RenderFlush(renderer);
        if (!shot.empty()) IMG_SavePNG(offscreen, shot.c_str());
    } else {
        SDL_RenderPresent(renderer);
    }
    if (trace) {
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        std::fprintf(stderr, "bare_sdl: first frame presented at %.6f s (steady clock), %.1f ms of CPU\n",
                     now(), static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6);
    }
    if (!headless) {
        SDL_Event e;
        while (SDL_WaitEvent(&e))
            if (e.type == SDL_QUIT) break;
    }
    SDL_Quit();
    return 0;
}
