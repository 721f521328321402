#pragma once
// ColorValue: a 32-bit colour with red in the low byte, green in the next and blue in
// the third (0x00BBGGRR); the top byte is not part of the colour.

#include <cstdint>

namespace corvane {

using ColorValue = std::uint32_t;

inline constexpr ColorValue kWhite = 0xFFFFFF;
inline constexpr ColorValue kBlack = 0x000000;
inline constexpr ColorValue kRed = 0x0000FF;

constexpr ColorValue MakeColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<ColorValue>(red) | (static_cast<ColorValue>(green) << 8) |
         (static_cast<ColorValue>(blue) << 16);
}
constexpr std::uint8_t RedOf(ColorValue c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t GreenOf(ColorValue c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t BlueOf(ColorValue c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }

}  // namespace corvane
