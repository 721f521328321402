#pragma once
// PixelGridSurface: a plain reference drawing surface for tests. One ColorValue per
// pixel, no palette, no tricks, and a log of every operation, so a test can check both
// what was drawn and in which order.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/drawing_surface.h"
#include "platform/failure.h"

namespace corvane::testing {

class PixelGridSurface : public DrawingSurface {
 public:
  PixelGridSurface(int width = 1, int height = 1) { Resize(width, height); }

  void SetWidth(std::int16_t pixels) override {
    log.push_back("width " + std::to_string(pixels));
    Resize(pixels, height_);
  }
  void SetHeight(std::int16_t pixels) override {
    log.push_back("height " + std::to_string(pixels));
    Resize(width_, pixels);
  }
  void SetBackColor(ColorValue color) override {
    log.push_back("back " + std::to_string(color));
    back_ = color;
  }
  void Clear() override {
    log.push_back("clear");
    pixels_.assign(pixels_.size(), back_);
  }
  void SetPenWidth(std::int16_t pixels) override { log.push_back("pen " + std::to_string(pixels)); }
  void SetPixel(std::int16_t x, std::int16_t y, ColorValue color) override {
    log.push_back("pixel " + Point(x, y));
    Put(x, y, color);
  }
  void DrawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                ColorValue color) override {
    log.push_back("line " + Point(x1, y1) + "-" + Point(x2, y2));
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i <= steps; ++i) {  // exact for the horizontal and vertical lines used
      const int x = x1 + (steps == 0 ? 0 : (x2 - x1) * i / steps);
      const int y = y1 + (steps == 0 ? 0 : (y2 - y1) * i / steps);
      Put(x, y, color);
    }
  }
  ImageView GetImage() const override { throw Failure("PixelGridSurface has no image view"); }

  int Width() const { return width_; }
  int Height() const { return height_; }
  ColorValue At(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
  }
  // The picture as rows of characters: '.' for the background, the given letter for each
  // other colour, e.g. {{kBlack, 'W'}, {kRed, 'P'}}.
  std::vector<std::string> Picture(ColorValue wall, char wall_letter = 'W',
                                   ColorValue path = kRed, char path_letter = 'P') const {
    std::vector<std::string> rows;
    for (int y = 0; y < height_; ++y) {
      std::string row;
      for (int x = 0; x < width_; ++x) {
        const ColorValue c = At(x, y);
        row += c == back_ ? '.' : c == wall ? wall_letter : c == path ? path_letter : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }

  std::vector<std::string> log;

 private:
  static std::string Point(int x, int y) {
    std::string text = "(";  // built by appending: GCC 12 warns falsely on "(" + string
    text += std::to_string(x);
    text += ',';
    text += std::to_string(y);
    text += ')';
    return text;
  }
  void Resize(int width, int height) {
    if (width < 1 || height < 1) throw Failure("PixelGridSurface: size below 1");
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), back_);
  }
  void Put(int x, int y, ColorValue color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)] = color;
  }

  int width_ = 0;
  int height_ = 0;
  ColorValue back_ = kWhite;
  std::vector<ColorValue> pixels_;
};

}  // namespace corvane::testing
