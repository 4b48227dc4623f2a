// Making a table at the screen's pixels, as the game does when a table is first drawn: its pattern
// layer read from the file of the density that suits the screen, then the light, the layer and the
// vignette computed over every pixel. Both steps are on the path to the first frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "board/TableLooks.h"
#include "platform/Backdrop.h"
#include "platform/sdl/SdlBackend.h"

namespace {

struct Screen {
    int width, height, density;
};
constexpr Screen kScreens[] = {{540, 960, 1}, {1080, 1920, 2}};

std::string layerFile(int table, int density) {
    return std::string(KLONDIKE_ASSETS_DIR) + "/" + assets::backgroundPatternName(table) +
           (density > 1 ? "@2x" : "") + ".png";
}

void BM_ReadPatternLayer(benchmark::State& state) {
    const Screen& s = kScreens[state.range(0)];
    std::string error;
    auto backend = plat::sdl::SdlBackend::openOffscreen(s.width, s.height, KLONDIKE_ASSETS_DIR, error);
    if (!backend) return state.SkipWithError(error.c_str());
    for (auto _ : state) {
        plat::PixelImage layer;
        if (!backend->readPixels(layerFile(0, s.density), layer)) return state.SkipWithError("no layer");
        benchmark::DoNotOptimize(layer.rgba.data());
    }
}
BENCHMARK(BM_ReadPatternLayer)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// range(0): the screen; range(1): the table (0 felt, radial with a dense pattern; 21 aurora, the
// soft spots and no layer).
void BM_ComposeTable(benchmark::State& state) {
    const Screen& s = kScreens[state.range(0)];
    const int table = static_cast<int>(state.range(1));
    std::string error;
    auto backend = plat::sdl::SdlBackend::openOffscreen(s.width, s.height, KLONDIKE_ASSETS_DIR, error);
    if (!backend) return state.SkipWithError(error.c_str());
    plat::PixelImage layer;
    if (assets::kTableLooks[table].hasPattern) backend->readPixels(layerFile(table, s.density), layer);
    const float scale = static_cast<float>(s.height) / plat::kBackdropSide;
    std::vector<std::uint32_t> pixels;
    for (auto _ : state) {
        plat::composeBackdrop(assets::kTableLooks[table], layer, static_cast<float>(s.density), scale,
                              s.width, s.height, pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_ComposeTable)->ArgsProduct({{0, 1}, {0, 21}})->Unit(benchmark::kMillisecond);

}  // namespace
