#pragma once
// DrawSegment: one wall or path piece as a bundle of one-pixel strokes: the stroke on
// the given points (set pixel, line, set pixel), then line_size - 1 strokes shifted by
// -1, +1, -1, +1 across it. Across means in x when x1 == x2 (a single pixel counts as
// vertical), in y otherwise; so line sizes 4 and 5 draw the pixels of line size 3.
// Coordinate sums are 16-bit with overflow detection.

#include <cstdint>

#include "platform/color_value.h"
#include "platform/drawing_surface.h"

namespace corvane {

void DrawSegment(DrawingSurface& surface, std::int16_t line_size, std::int16_t x1,
                 std::int16_t y1, std::int16_t x2, std::int16_t y2, ColorValue color);

}  // namespace corvane
