#pragma once
// The pixel work of composeBackdrop, compiled for speed (several pixels a step, floats taken to be
// finite): it trusts its arguments, which composeBackdrop has checked and bounded.

#include <cstdint>

#include "platform/Backdrop.h"

namespace plat {

// `out` holds width x height pixels; `layered` says `pattern` is a whole layer to lay in. Every
// float is finite, scale and density within 1e-3 .. 1e3, spot radii above 0, spotCount within
// the spots.
void composeBackdropRows(const BackdropLook& look, const PixelImage& pattern, bool layered,
                         float patternDensity, float scale, int width, int height, std::uint32_t* out);

}  // namespace plat
