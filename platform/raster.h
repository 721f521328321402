#pragma once
// IndexedRaster: the in-memory drawing surface. One byte per pixel, an index into a
// small palette of the colours drawn since the last Clear (at most 256), stored in the
// bottom-up, 4-byte-padded row layout of an 8-bit BMP file, so GetImage() hands the
// memory to the encoder as it is. Holds the largest picture the map format allows,
// 32766 x 32766 pixels, in about 1 GiB.
//
// - Sizes: SetWidth / SetHeight take 1..32767 and throw corvane::Failure below 1.
//   Changing the size frees the old picture before the new one is allocated, so memory
//   peaks at one picture; setting the size the raster already has changes nothing. If
//   memory runs out, the resize throws Failure and leaves an empty raster (0 pixels
//   wide) that draws nothing and cannot be saved, until the next resize succeeds.
// - Palette: Clear (and a resize) resets it to the background colour alone, index 0.
//   A 257th distinct colour since then throws Failure and changes no pixel. The top
//   byte of a ColorValue is ignored.
// - Drawing is clipped to the raster for every int16 input; a draw that lies wholly
//   outside changes nothing and takes no palette slot.
// - Lines: horizontal and vertical ones are span fills; slanted ones follow Bresenham.
//   Both ends are included.
// - SetPenWidth accepts only 1 (the only width the maps are drawn with); any other
//   width throws Failure rather than drawing lines thinner than asked for.
//
//   IndexedRaster raster(10, 10);               // white
//   raster.DrawLine(2, 5, 7, 5, kRed);          // pixels x = 2..7 of row 5
//   SaveImageAsBmp(raster.GetImage(), "a.bmp");
//
// The class is final and its drawing operations are inline, so code templated on it
// (the map renderer) draws without virtual calls.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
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
  // A pixel's byte. Its own type, not a char type: a store through it cannot alias the
  // raster's members, so drawing loops keep the sizes and the row pointer in registers.
  enum class Index : std::uint8_t {};
  struct FreeMemory {
    void operator()(Index* p) const noexcept { std::free(p); }
  };

  void Resize(int width, int height);
  void ResetPalette();
  Index IndexOf(ColorValue color) {
    color &= 0xFFFFFFu;
    return color == cached_color_ ? cached_index_ : FindOrAddColor(color);
  }
  Index FindOrAddColor(ColorValue color);  // caches the answer
  bool Inside(int x, int y) const {
    return static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(height_);
  }
  Index* Row(int y) { return pixels_.get() + static_cast<std::size_t>(height_ - 1 - y) * stride_; }
  void FillRow(int y, int x1, int x2, ColorValue color);
  void FillColumn(int x, int y1, int y2, ColorValue color);
  void DrawSlanted(int x1, int y1, int x2, int y2, ColorValue color);

  int width_ = 0;
  int height_ = 0;
  std::size_t stride_ = 0;
  ColorValue back_color_ = kWhite;
  std::vector<ColorValue> palette_;
  ColorValue cached_color_ = kWhite;  // one-entry cache in front of the palette search
  Index cached_index_{0};
  // Every byte is 0, the background: Clear has nothing to fill. True for fresh memory;
  // only a colour other than index 0 can change it, and such a colour enters the cache
  // through FindOrAddColor, which keeps the flag, so drawing itself never has to.
  bool blank_ = true;
  std::unique_ptr<Index[], FreeMemory> pixels_;
};

inline void IndexedRaster::SetPixel(std::int16_t x, std::int16_t y, ColorValue color) {
  if (!Inside(x, y)) return;
  Row(y)[x] = IndexOf(color);
}

inline void IndexedRaster::DrawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                    std::int16_t y2, ColorValue color) {
  if (y1 == y2) {
    FillRow(y1, x1, x2, color);
  } else if (x1 == x2) {
    FillColumn(x1, y1, y2, color);
  } else {
    DrawSlanted(x1, y1, x2, y2, color);
  }
}

inline void IndexedRaster::FillRow(int y, int x1, int x2, ColorValue color) {
  if (static_cast<unsigned>(y) >= static_cast<unsigned>(height_)) return;
  if (x1 > x2) std::swap(x1, x2);
  if (x1 < 0) x1 = 0;
  if (x2 >= width_) x2 = width_ - 1;
  if (x1 > x2) return;
  std::memset(Row(y) + x1, static_cast<int>(IndexOf(color)), static_cast<std::size_t>(x2 - x1 + 1));
}

inline void IndexedRaster::FillColumn(int x, int y1, int y2, ColorValue color) {
  if (static_cast<unsigned>(x) >= static_cast<unsigned>(width_)) return;
  if (y1 > y2) std::swap(y1, y2);
  if (y1 < 0) y1 = 0;
  if (y2 >= height_) y2 = height_ - 1;
  if (y1 > y2) return;
  const Index index = IndexOf(color);
  // Rows are stored bottom-up: start at the lowest address (y2) and step up in memory.
  Index* const rows = pixels_.get();
  std::size_t at =
      static_cast<std::size_t>(height_ - 1 - y2) * stride_ + static_cast<std::size_t>(x);
  for (int n = y2 - y1 + 1; n > 0; --n, at += stride_) rows[at] = index;
}

}  // namespace corvane
