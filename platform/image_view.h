#pragma once
// ImageView: a read-only look at a palette picture, laid out the way an 8-bit BMP file
// stores its pixels, so saving needs no copy.
//
// - palette: 1 to 256 colours; every pixel is an index into it.
// - rows are stored bottom-up: the first stored row is the picture's last (y = height-1).
// - each stored row is `stride` bytes, `width` indices then zero padding; stride is
//   width rounded up to a multiple of 4.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/color_value.h"

namespace corvane {

struct ImageView {
  int width = 0;
  int height = 0;
  std::size_t stride = 0;
  std::span<const ColorValue> palette;
  const std::uint8_t* bottom_up_rows = nullptr;  // stride * height bytes

  // The colour of pixel (x, y), y = 0 the top row. 0 <= x < width, 0 <= y < height.
  ColorValue At(int x, int y) const {
    const std::size_t row = static_cast<std::size_t>(height - 1 - y);
    return palette[bottom_up_rows[row * stride + static_cast<std::size_t>(x)]];
  }
};

// Bytes one stored row takes: width rounded up to a multiple of 4.
constexpr std::size_t PaddedRowBytes(int width) {
  return (static_cast<std::size_t>(width) + 3u) & ~std::size_t{3};
}

}  // namespace corvane
