#pragma once
// DrawingSurface: the raster a map is drawn on, then saved as a BMP file.
//
// One drawing run: SetWidth, SetHeight, SetBackColor, Clear, SetPenWidth(1), pixels and
// lines, then GetImage and save. Coordinates are pixels, (0, 0) top-left, y downward,
// 16-bit like every coordinate in the map format. Drawing outside the raster is clipped.
// A failing operation throws corvane::Failure and leaves the raster's content as it was.

#include <cstdint>

#include "platform/color_value.h"
#include "platform/image_view.h"

namespace corvane {

class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;

  // Sizes in pixels, >= 1. A resize discards the picture: every pixel takes the
  // background colour.
  virtual void SetWidth(std::int16_t pixels) = 0;
  virtual void SetHeight(std::int16_t pixels) = 0;
  virtual void SetBackColor(ColorValue color) = 0;
  // Every pixel takes the background colour.
  virtual void Clear() = 0;
  virtual void SetPenWidth(std::int16_t pixels) = 0;
  virtual void SetPixel(std::int16_t x, std::int16_t y, ColorValue color) = 0;
  // Every pixel of the straight line from (x1, y1) to (x2, y2), both ends included.
  virtual void DrawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                        ColorValue color) = 0;
  // The picture as drawn so far; valid until the next operation on the surface.
  virtual ImageView GetImage() const = 0;
};

}  // namespace corvane
