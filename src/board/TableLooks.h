#pragma once
// The light of each table background: its two colours, how the light falls, the vignette and any
// soft spots. The game makes each table from these and the table's pattern layer
// (backgrounds/bg_NN_pattern) at the pixels it is drawn at; the generator draws its previews from
// the same numbers.

#include "board/AssetNames.h"
#include "platform/Backdrop.h"

namespace assets {

inline constexpr float kVignetteRadial = 0.18f;  // a radial light darkens its rim already
inline constexpr float kVignetteFlat = 0.3f;     // more for the linear gradients

constexpr plat::BackdropLook TableLook(std::uint32_t centre, std::uint32_t rim, plat::BackdropLight light,
                                       bool pattern = true) {
    plat::BackdropLook look;
    look.centre = centre;
    look.rim = rim;
    look.light = light;
    look.vignette = light == plat::BackdropLight::Radial ? kVignetteRadial : kVignetteFlat;
    look.hasPattern = pattern;
    return look;
}

// Three soft bands of green, violet and blue, turned a little anticlockwise.
constexpr plat::BackdropLook AuroraLook() {
    plat::BackdropLook look = TableLook(0x0f4448, 0x05161a, plat::BackdropLight::Radial, false);
    constexpr float kTurn = -0.35f;
    look.spotCount = 3;
    look.spots = {{{300, 300, 360, 170, kTurn, 0x2ecc8f, 0.22f},
                   {520, 420, 330, 150, kTurn, 0x7a4fd0, 0.2f},
                   {380, 560, 380, 140, kTurn, 0x1fa3b8, 0.16f}}};
    return look;
}

inline constexpr plat::BackdropLook kTableLooks[kBackgroundCount] = {
    TableLook(0x23784b, 0x0f4329, plat::BackdropLight::Radial),    // 0 green felt
    TableLook(0x2b5c99, 0x10254a, plat::BackdropLight::Radial),    // 1 blue
    TableLook(0x7a2433, 0x360d16, plat::BackdropLight::Radial),    // 2 burgundy
    TableLook(0x1c7474, 0x0a3434, plat::BackdropLight::Radial),    // 3 teal
    TableLook(0x55647a, 0x222936, plat::BackdropLight::Radial),    // 4 slate
    TableLook(0x58388a, 0x22133b, plat::BackdropLight::Radial),    // 5 purple
    TableLook(0x3b3f46, 0x15171a, plat::BackdropLight::Radial),    // 6 charcoal
    TableLook(0x1d7d5e, 0x0a382a, plat::BackdropLight::Radial),    // 7 emerald lattice
    TableLook(0x1f3c6a, 0x09152e, plat::BackdropLight::Radial),    // 8 navy hexagons
    TableLook(0x7d5233, 0x3a2313, plat::BackdropLight::Vertical),  // 9 wooden planks
    TableLook(0x3f3c80, 0x7a3f66, plat::BackdropLight::Vertical),  // 10 dusk
    TableLook(0x127080, 0x0c2a4e, plat::BackdropLight::Vertical),  // 11 ocean
    TableLook(0x66762c, 0x2b3210, plat::BackdropLight::Radial),    // 12 olive
    TableLook(0x9a4f38, 0x451e14, plat::BackdropLight::Radial),    // 13 terracotta
    TableLook(0x1b2752, 0x060a1b, plat::BackdropLight::Radial),    // 14 starry night
    TableLook(0x0f5e4a, 0x052a20, plat::BackdropLight::Radial),    // 15 deco emerald
    TableLook(0x4a6d8c, 0x1b2a3b, plat::BackdropLight::Diagonal),  // 16 steel
    TableLook(0x753866, 0x2c0f27, plat::BackdropLight::Radial),    // 17 plum
    TableLook(0x4c7838, 0x1c3114, plat::BackdropLight::Radial),    // 18 moss
    TableLook(0x891b25, 0x35070c, plat::BackdropLight::Radial),    // 19 crimson suits
    TableLook(0x45484f, 0x17181c, plat::BackdropLight::Diagonal),  // 20 graphite
    AuroraLook(),                                                  // 21 aurora
};

// A table's picker preview (kBackgroundThumbSize square): the middle 560 units of the table in a
// tile with rounded corners and a light rim, made by the game like the table.
inline constexpr plat::BackdropTile kTableThumbFrame{560,         12.0f / 120, 1.0f / 120,
                                                     11.0f / 120, 2.0f / 120,  0.5f};

// A table's pattern layer: its fine pattern on a clear ground, over the whole square.
constexpr std::string backgroundPatternName(int i) {
    return backgroundName(i) + "_pattern";
}

}  // namespace assets
