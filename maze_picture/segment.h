#pragma once
// DrawSegment: one wall or path piece as a bundle of one-pixel strokes: the stroke on
// the given points (set pixel, line, set pixel), then line_size - 1 strokes shifted by
// -1, +1, -1, +1 across it. Across means in x when x1 == x2 (a single pixel counts as
// vertical), in y otherwise; so line sizes 4 and 5 draw the pixels of line size 3. A
// segment costs 3 x line_size surface operations. Coordinate sums and the stroke counter
// are 16-bit with overflow detection (corvane::Int16Overflow); strokes drawn before a
// failure stay.
//
//   line size 2, (10, 20)-(15, 20): pixels x = 10..15 in rows 20 and 19.

#include <cstdint>

#include "maze_picture/int16.h"
#include "platform/color_value.h"
#include "platform/drawing_surface.h"
#include "platform/raster.h"

namespace corvane {

void DrawSegment(DrawingSurface& surface, std::int16_t line_size, std::int16_t x1,
                 std::int16_t y1, std::int16_t x2, std::int16_t y2, ColorValue color);

// The same on a surface of a known type, so a final raster's calls can be inlined.
template <class Surface>
void DrawSegmentOn(Surface& surface, std::int16_t line_size, std::int16_t x1, std::int16_t y1,
                   std::int16_t x2, std::int16_t y2, ColorValue color) {
  surface.SetPixel(x1, y1, color);
  surface.DrawLine(x1, y1, x2, y2, color);
  surface.SetPixel(x2, y2, color);
  const std::int16_t last = Sub16(line_size, 1, "line size - 1");
  for (std::int16_t i = 1; i <= last; i = Add16(i, 1, "stroke counter")) {
    const std::int16_t e = (i % 2 != 0) ? -1 : 1;
    if (x1 == x2) {
      const std::int16_t a = Add16(x1, e, "stroke x"), b = Add16(x2, e, "stroke x");
      surface.SetPixel(a, y1, color);
      surface.DrawLine(a, y1, b, y2, color);
      surface.SetPixel(b, y2, color);
    } else {
      const std::int16_t a = Add16(y1, e, "stroke y"), b = Add16(y2, e, "stroke y");
      surface.SetPixel(x1, a, color);
      surface.DrawLine(x1, a, x2, b, color);
      surface.SetPixel(x2, b, color);
    }
  }
}

// On the raster, whose lines include both ends, a stroke's end pixels lie on its line and
// strokes of one colour may be drawn in any order: each distinct stroke is one line, the
// repeats of line sizes 4 and 5 are skipped. The picture is the same, pixel for pixel.
// Slanted segments, and strokes whose coordinates would overflow, take the general path,
// which fails exactly where it should.
inline void DrawSegmentOn(IndexedRaster& raster, std::int16_t line_size, std::int16_t x1,
                          std::int16_t y1, std::int16_t x2, std::int16_t y2, ColorValue color) {
  const std::int16_t last = Sub16(line_size, 1, "line size - 1");
  const bool vertical = x1 == x2;
  const int across = vertical ? x1 : y1;
  const int low = last >= 1 ? -1 : 0, high = last >= 2 ? 1 : 0;
  if ((!vertical && y1 != y2) || across + low < -32768 || across + high > 32767) {
    DrawSegmentOn<DrawingSurface>(raster, line_size, x1, y1, x2, y2, color);
    return;
  }
  for (int e = low; e <= high; ++e) {
    const auto shift = [e](std::int16_t v) { return static_cast<std::int16_t>(v + e); };
    if (vertical) {
      raster.DrawLine(shift(x1), y1, shift(x2), y2, color);
    } else {
      raster.DrawLine(x1, shift(y1), x2, shift(y2), color);
    }
  }
}

}  // namespace corvane
