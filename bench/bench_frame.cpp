// One full frame drawn offscreen at 1080 x 1920 through the SDL backend: the table background,
// 52 card pictures laid out like a deal in progress, and a HUD bar with icons and texts.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "board/TableLooks.h"
#include "platform/Backdrop.h"
#include "platform/sdl/SdlBackend.h"

namespace {

namespace fs = std::filesystem;
using plat::Color;
using plat::DrawQuad;
using plat::DrawText;
using plat::Rect;

constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;
constexpr int kCards = 52;
constexpr int kColumns = 7;
constexpr float kCardWidth = 140;  // screen pixels, a seventh of the width less the gaps
constexpr float kCardHeight = 196;
constexpr float kColumnGap = 10;
constexpr float kFaceUpStep = 52;  // vertical offset of a card on the one below
constexpr float kTableTop = 420;
constexpr float kHudHeight = 150;
constexpr const char* kHudIcons[] = {"ui/btn_settings", "ui/btn_new_game", "ui/btn_hint", "ui/btn_undo",
                                     "ui/btn_back"};
constexpr int kHudIconCount = static_cast<int>(std::size(kHudIcons));
constexpr float kIconSize = 110;
// Stand-in pictures when the art has not been generated: a card's natural 100 x 140 at 3x.
constexpr int kStandInCardWidth = 300;
constexpr int kStandInCardHeight = 420;
constexpr int kStandInIcon = 128;

// The picture file for an asset name, as the game looks it up; empty when there is none.
std::string findAsset(const fs::path& assets, const std::string& name) {
    for (const char* suffix : {"", "@2x", "@3x", "@4x"}) {
        fs::path p = assets / (name + suffix + ".png");
        std::error_code ec;
        if (fs::exists(p, ec)) return p.string();
    }
    return {};
}

// A flat picture written to the temp folder, so the bench runs before the art exists.
std::string standIn(const std::string& name, int width, int height, Uint32 argb) {
    fs::path p = fs::temp_directory_path() / ("klondike-bench-" + name + ".png");
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_FillRect(s, nullptr, argb);
        IMG_SavePNG(s, p.string().c_str());
        SDL_FreeSurface(s);
    }
    return p.string();
}

struct Scene {
    std::unique_ptr<plat::sdl::SdlBackend> backend;
    int background = -1;
    std::vector<int> cards;  // by card value
    int bar = -1;
    std::vector<int> icons;
    int missing = 0;  // pictures replaced by stand-ins

    int load(const fs::path& assets, const std::string& name, int w, int h, Uint32 argb) {
        std::string path = findAsset(assets, name);
        if (path.empty()) {
            ++missing;
            path = standIn(name.substr(name.find('/') + 1), w, h, argb);
        }
        return backend->loadTexture(path).id;
    }
};

Scene makeScene() {
    Scene s;
    std::string error;
    fs::path assets = KLONDIKE_ASSETS_DIR;
    s.backend = plat::sdl::SdlBackend::openOffscreen(kScreenWidth, kScreenHeight, assets.string(), error);
    if (!s.backend) return s;
    // The table as the game makes it: at the screen's pixels from its numbers and pattern layer.
    plat::sdl::SdlBackend* backend = s.backend.get();
    const std::string layer = (assets / (assets::backgroundPatternName(0) + "@2x.png")).string();
    s.background = backend
                       ->makeTexture("table", kScreenWidth, kScreenHeight, true,
                                     [backend, layer](auto& pixels) {
                                         plat::PixelImage pattern;
                                         backend->readPixels(layer, pattern);
                                         plat::composeBackdrop(assets::kTableLooks[0], pattern, 2,
                                                               kScreenHeight / plat::kBackdropSide,
                                                               kScreenWidth, kScreenHeight, pixels);
                                     })
                       .id;
    for (int v = 0; v < kCards; ++v) {
        char name[32];
        if (v < 40)
            std::snprintf(name, sizeof name, "cards/face_%02d", v);
        else
            std::snprintf(name, sizeof name, "courts/set_00_%02d", v - 40);
        s.cards.push_back(s.load(assets, name, kStandInCardWidth, kStandInCardHeight, 0xfffafafa));
    }
    s.bar = s.load(assets, "ui/bar", kStandInIcon, kStandInIcon, 0x73000000);
    for (const char* name : kHudIcons)
        s.icons.push_back(s.load(assets, name, kStandInIcon, kStandInIcon, 0xffffffff));
    return s;
}

void drawFrame(plat::sdl::SdlBackend& b, const Scene& s, int frame) {
    b.beginFrame({0.11f, 0.36f, 0.23f, 1});
    DrawQuad bg;
    bg.texture = s.background;
    bg.dst = {0, 0, kScreenWidth, kScreenHeight};
    b.draw(bg);

    // Seven tableau columns of 1..7 cards, the other 24 in the stock corner, one card moving.
    int value = 0;
    for (int c = 0; c < kColumns; ++c) {
        for (int i = 0; i <= c; ++i, ++value) {
            DrawQuad q;
            q.texture = s.cards[value];
            q.dst = {kColumnGap + c * (kCardWidth + 2 * kColumnGap / 3), kTableTop + i * kFaceUpStep,
                     kCardWidth, kCardHeight};
            b.draw(q);
        }
    }
    for (; value < kCards; ++value) {
        DrawQuad q;
        q.texture = s.cards[value];
        float lift = value == kCards - 1 ? static_cast<float>(frame % 60) * 10 : 0;
        q.dst = {kScreenWidth - kCardWidth - kColumnGap - (value - 28) * 0.5f, 200 + lift, kCardWidth,
                 kCardHeight};
        b.draw(q);
    }

    // The HUD: a translucent bar, round icons and the clock and move texts.
    DrawQuad bar;
    bar.texture = s.bar;
    bar.dst = {0, kScreenHeight - kHudHeight, kScreenWidth, kHudHeight};
    b.draw(bar);
    for (int i = 0; i < kHudIconCount; ++i) {
        DrawQuad icon;
        icon.texture = s.icons[i];
        icon.dst = {(i + 0.5f) * kScreenWidth / kHudIconCount - kIconSize / 2,
                    kScreenHeight - kHudHeight + (kHudHeight - kIconSize) / 2, kIconSize, kIconSize};
        b.draw(icon);
    }
    DrawText clock;
    clock.text = "Time 03:" + std::to_string(10 + frame % 50);
    clock.size = 44;
    clock.bold = true;
    clock.box = {40, 60, 400, 80};
    clock.align = plat::TextAlign::Left;
    b.draw(clock);
    DrawText moves = clock;
    moves.text = "Move 57";
    moves.box = {kScreenWidth - 440.0f, 60, 400, 80};
    moves.align = plat::TextAlign::Right;
    b.draw(moves);
    b.endFrame();
}

void BM_FullFrameOffscreen(benchmark::State& state) {
    Scene scene = makeScene();
    if (!scene.backend) {
        state.SkipWithError("no offscreen backend");
        return;
    }
    int frame = 0;
    for (auto _ : state) drawFrame(*scene.backend, scene, frame++);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frame), benchmark::Counter::kIsRate);
    state.counters["stand_ins"] = scene.missing;
}
BENCHMARK(BM_FullFrameOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
