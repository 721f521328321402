#pragma once
// IndexedRaster: the in-memory drawing surface. One byte per pixel, an index into a
// small palette of the colours drawn since the last Clear (at most 256), stored in the
// bottom-up, 4-byte-padded row layout of an 8-bit BMP file. Holds the largest picture
// the map format allows, 32766 x 32766 pixels, in about 1 GiB.
//
// Horizontal and vertical lines are span fills. A 257th distinct colour since the last
// Clear throws corvane::Failure.

#include <cstdint>
#include <vector>

#include "platform/drawing_surface.h"

namespace corvane {

class IndexedRaster final : public DrawingSurface {
 public:
  // The picture starts width x height pixels of white; both >= 1.
  IndexedRaster(std::int16_t width, std::int16_t height);

  void SetWidth(std::int16_t pixels) override;
  void SetHeight(std::int16_t pixels) override;
  void SetBackColor(ColorValue color) override;
  void Clear() override;
  void SetPenWidth(std::int16_t pixels) override;
  void SetPixel(std::int16_t x, std::int16_t y, ColorValue color) override;
  void DrawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                ColorValue color) override;
  ImageView GetImage() const override;

  int Width() const { return width_; }
  int Height() const { return height_; }
  ColorValue BackColor() const { return back_color_; }
  ColorValue PixelAt(int x, int y) const { return GetImage().At(x, y); }

 private:
  void Resize(int width, int height);
  std::uint8_t IndexOf(ColorValue color);
  std::uint8_t* Row(int y) {
    return pixels_.data() + static_cast<std::size_t>(height_ - 1 - y) * stride_;
  }
  void FillSpan(int y, int x_from, int x_to, std::uint8_t index);
  void FillColumn(int x, int y_from, int y_to, std::uint8_t index);

  int width_ = 0;
  int height_ = 0;
  std::size_t stride_ = 0;
  ColorValue back_color_ = kWhite;
  std::vector<ColorValue> palette_;
  ColorValue last_color_ = 0;  // one-entry cache in front of the palette search
  std::uint8_t last_index_ = 0;
  bool last_valid_ = false;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace corvane
