/*
 * Forwards to the general stroke-by-stroke template, even when the surface is really a raster.
 */
#include "maze_picture/segment.h"

namespace corvane {

void DrawSegment(DrawingSurface& surface, std::int16_t line_size, std::int16_t x1,
                 std::int16_t y1, std::int16_t x2, std::int16_t y2, ColorValue color) {
  DrawSegmentOn(surface, line_size, x1, y1, x2, y2, color);
}

}  // namespace corvane
