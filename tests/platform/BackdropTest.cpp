#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Backdrop.h"

namespace {

using plat::BackdropLight;
using plat::BackdropLook;
using plat::PixelImage;

BackdropLook Look(BackdropLight light, float vignette = 0.3f) {
    BackdropLook look;
    look.centre = 0x20a060;
    look.rim = 0x102030;
    look.light = light;
    look.vignette = vignette;
    return look;
}

std::uint32_t At(const std::vector<std::uint32_t>& pixels, int width, int x, int y) {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
}

int Green(std::uint32_t p) {
    return static_cast<int>((p >> 8) & 0xff);
}

// The picture is the middle of the square: a narrower screen shows the same pixels as the middle
// of a wider one at the same scale, whatever the light.
TEST(BackdropTest, ANarrowScreenShowsTheMiddleOfAWideOne) {
    for (BackdropLight light : {BackdropLight::Radial, BackdropLight::Vertical, BackdropLight::Diagonal}) {
        std::vector<std::uint32_t> wide, narrow;
        plat::composeBackdrop(Look(light), {}, 1, 0.5f, 400, 400, wide);
        plat::composeBackdrop(Look(light), {}, 1, 0.5f, 226, 400, narrow);
        for (int y = 0; y < 400; y += 37)
            for (int x = 0; x < 226; x += 15)
                ASSERT_EQ(At(narrow, 226, x, y), At(wide, 400, x + 87, y)) << x << "," << y;
    }
}

TEST(BackdropTest, TheLightFallsAsItsKindSays) {
    const int side = 200;  // the whole square at a quarter of its natural size
    std::vector<std::uint32_t> px;
    plat::composeBackdrop(Look(BackdropLight::Radial), {}, 1, 0.25f, side, side, px);
    EXPECT_NEAR(Green(At(px, side, 100, 100)), 0xa0, 1) << "the centre colour in the middle";
    EXPECT_LT(Green(At(px, side, 0, 0)), 0x30) << "towards the rim colour, darkened, at a corner";
    EXPECT_EQ(At(px, side, 20, 70), At(px, side, 179, 70)) << "mirrored left to right";
    EXPECT_EQ(At(px, side, 70, 20), At(px, side, 70, 179)) << "and top to bottom";

    plat::composeBackdrop(Look(BackdropLight::Vertical, 0), {}, 1, 0.25f, side, side, px);
    EXPECT_GT(Green(At(px, side, 100, 0)), Green(At(px, side, 100, 199))) << "light at the top";
    EXPECT_EQ(At(px, side, 0, 50), At(px, side, 199, 50)) << "the same across a row";

    plat::composeBackdrop(Look(BackdropLight::Diagonal, 0), {}, 1, 0.25f, side, side, px);
    EXPECT_GT(Green(At(px, side, 0, 0)), Green(At(px, side, 199, 199))) << "light at the top left";
    EXPECT_EQ(At(px, side, 150, 20), At(px, side, 20, 150)) << "the same along a falling diagonal";
}

// The pattern layer lies over the light and under the vignette, sampled at its own density.
TEST(BackdropTest, ThePatternLayerLiesBetweenLightAndVignette) {
    PixelImage layer;
    layer.width = layer.height = 1600;  // density 2 over the 800-unit square
    layer.rgba.assign(4u * 1600u * 1600u, 0);
    for (int y = 780; y < 820; ++y)
        for (int x = 780; x < 820; ++x)
            std::fill_n(layer.rgba.begin() + 4 * (y * 1600 + x), 4, std::uint8_t{255});  // opaque white
    std::vector<std::uint32_t> px;
    BackdropLook look = Look(BackdropLight::Radial);
    look.hasPattern = true;
    std::vector<std::uint32_t> plain;
    plat::composeBackdrop(look, {}, 2, 1, 800, 800, plain);
    plat::composeBackdrop(look, layer, 2, 1, 800, 800, px);
    EXPECT_EQ(At(px, 800, 400, 400) & 0xffffff, 0xffffffu)
        << "opaque white in the middle, outside the vignette";
    EXPECT_EQ(At(px, 800, 300, 400), At(plain, 800, 300, 400)) << "the light alone where the layer is clear";

    look.hasPattern = false;
    plat::composeBackdrop(look, layer, 2, 1, 800, 800, px);
    EXPECT_EQ(px, plain) << "a look without a pattern ignores a layer";
}

// Damaged sizes, scales and layers give a plain table or nothing, never a fault.
TEST(BackdropTest, BadSizesAndLayersAreHarmless) {
    std::vector<std::uint32_t> px{1, 2, 3};
    BackdropLook look = Look(BackdropLight::Radial);
    look.hasPattern = true;
    plat::composeBackdrop(look, {}, 1, 1, 0, 100, px);
    EXPECT_TRUE(px.empty());
    plat::composeBackdrop(look, {}, 1, 1, -5, -5, px);
    EXPECT_TRUE(px.empty());
    PixelImage shortLayer;
    shortLayer.width = shortLayer.height = 100;
    shortLayer.rgba.assign(10, 255);  // fewer pixels than it claims
    std::vector<std::uint32_t> plain;
    plat::composeBackdrop(look, {}, 1, 1, 50, 50, plain);
    plat::composeBackdrop(look, shortLayer, 1, 1, 50, 50, px);
    EXPECT_EQ(px, plain);
    for (float scale : {0.0f, -1.0f, NAN, INFINITY}) {
        plat::composeBackdrop(look, {}, 1, scale, 20, 20, px);
        EXPECT_EQ(px.size(), 400u) << scale;
    }
    look.spotCount = 99;  // more than it holds
    plat::composeBackdrop(look, {}, 1, 1, 20, 20, px);
    EXPECT_EQ(px.size(), 400u);
}

}  // namespace
