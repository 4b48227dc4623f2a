// Picture files: lossless WebP, from the drawn pixels or from a palette made with dithering where
// that cannot be told from them.

#pragma once

#include <cairo.h>

#include <string>

namespace art {

// Writes an ARGB32 surface as a lossless WebP file. With `mayQuantise`, a picture of more than 256
// colours is stored as a dithered palette of at most 256 when that cannot be told from what was
// drawn (bounds on the largest, the frequent and the mean error as drawn over any colour, in
// Webp.cpp). Otherwise, and for pictures of few colours, the file decodes to exactly the pixels
// drawn.
bool writeWebp(cairo_surface_t* surface, const std::string& path, bool mayQuantise);

// An ARGB32 surface (premultiplied, as cairo keeps it) read from a WebP file; null when it cannot be.
cairo_surface_t* readWebp(const std::string& path);

}  // namespace art
