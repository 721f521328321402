#pragma once
// RenderSettings: how a map is drawn. Held by the window; the commands accept GridSize
// 3..25 and LineSize 1..5 before anything is drawn, but nothing here depends on that.

#include <cstdint>

#include "platform/color_value.h"

namespace corvane {

struct RenderSettings {
  std::int16_t GridSize = 0;  // pixels per map character
  std::int16_t LineSize = 0;  // strokes per segment
  ColorValue BackColor = kWhite;
  ColorValue WallColor = kBlack;
  ColorValue PathColor = kRed;
};

}  // namespace corvane
