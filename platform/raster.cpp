#include "platform/raster.h"

#include <cstdio>
#include <string>

#include "platform/failure.h"

namespace corvane {
namespace {

constexpr std::size_t kMaxColors = 256;

void CheckSide(const char* side, std::int16_t pixels) {
  if (pixels < 1) {
    throw Failure(std::string("picture ") + side + " must be at least 1 pixel, not " +
                  std::to_string(pixels));
  }
}

std::string ColorText(ColorValue color) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", RedOf(color), GreenOf(color), BlueOf(color));
  return text;
}

}  // namespace

IndexedRaster::IndexedRaster(std::int16_t width, std::int16_t height) {
  CheckSide("width", width);
  CheckSide("height", height);
  palette_.reserve(kMaxColors);
  Resize(width, height);
}

void IndexedRaster::SetWidth(std::int16_t pixels) {
  CheckSide("width", pixels);
  Resize(pixels, height_);
}

void IndexedRaster::SetHeight(std::int16_t pixels) {
  CheckSide("height", pixels);
  Resize(width_, pixels);
}

void IndexedRaster::SetBackColor(ColorValue color) { back_color_ = color & 0xFFFFFFu; }

void IndexedRaster::Clear() {
  ResetPalette();
  if (!blank_) {
    std::memset(pixels_.get(), 0, stride_ * static_cast<std::size_t>(height_));
    blank_ = true;
  }
}

void IndexedRaster::SetPenWidth(std::int16_t pixels) {
  if (pixels != 1) {
    throw Failure("pen width " + std::to_string(pixels) +
                  " is not supported: lines are 1 pixel wide");
  }
}

ImageView IndexedRaster::GetImage() const {
  return ImageView{width_, height_, stride_, palette_,
                   reinterpret_cast<const std::uint8_t*>(pixels_.get())};
}

void IndexedRaster::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  const std::size_t stride = PaddedRowBytes(width);
  const std::size_t bytes = stride * static_cast<std::size_t>(height);
  // Free first, so that growing to 1 GiB never holds two pictures at once.
  pixels_.reset();
  width_ = 0;
  stride_ = 0;
  height_ = height;
  ResetPalette();
  blank_ = true;
  if (width == 0 || height == 0) return;  // still empty after a failed resize
  // calloc: large blocks come from the system already zeroed (the background, index 0),
  // so a fresh picture costs no fill until something is drawn.
  auto* memory = static_cast<Index*>(std::calloc(bytes, 1));
  if (memory == nullptr) {
    throw Failure("cannot hold a picture of " + std::to_string(width) + " x " +
                  std::to_string(height) + " pixels: out of memory");
  }
  pixels_.reset(memory);
  width_ = width;
  stride_ = stride;
}

void IndexedRaster::ResetPalette() {
  palette_.assign(1, back_color_);
  cached_color_ = back_color_;
  cached_index_ = Index{0};
}

IndexedRaster::Index IndexedRaster::FindOrAddColor(ColorValue color) {
  std::size_t i = 0;
  while (i < palette_.size() && palette_[i] != color) ++i;
  if (i == palette_.size()) {
    if (i == kMaxColors) {
      throw Failure("a picture holds at most 256 colours; " + ColorText(color) +
                    " would be the 257th since the picture was cleared");
    }
    palette_.push_back(color);
  }
  cached_color_ = color;
  cached_index_ = static_cast<Index>(i);
  if (i != 0) blank_ = false;  // the caller is about to store a non-zero byte
  return cached_index_;
}

void IndexedRaster::DrawSlanted(int x1, int y1, int x2, int y2, ColorValue color) {
  // Wholly beside the raster: nothing to walk.
  if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= width_ && x2 >= width_) ||
      (y1 >= height_ && y2 >= height_)) {
    return;
  }
  // Bresenham over the whole line, plotting what lies inside. int holds every step:
  // coordinates are 16-bit, so |dx|, |dy| <= 65535. The renderer never draws slanted
  // lines, so clipping by test is fast enough.
  const int dx = x2 > x1 ? x2 - x1 : x1 - x2;
  const int dy = y2 > y1 ? y1 - y2 : y2 - y1;  // <= 0
  const int step_x = x1 < x2 ? 1 : -1;
  const int step_y = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  bool have_index = false;
  Index index{0};
  for (int x = x1, y = y1;;) {
    if (Inside(x, y)) {
      if (!have_index) {
        index = IndexOf(color);  // may throw: nothing has been drawn yet
        have_index = true;
      }
      Row(y)[x] = index;
    }
    if (x == x2 && y == y2) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += step_x;
    }
    if (twice <= dx) {
      error += dx;
      y += step_y;
    }
  }
}

}  // namespace corvane
