#pragma once
// Direction: the four ways out of a cell, as 2-bit values so that a path can be stored in
// two bits per step. Up is towards row 0, Left towards column 0.

#include <cstdint>

namespace quendle {

enum class Direction : std::uint8_t { kUp = 0, kRight = 1, kDown = 2, kLeft = 3 };

inline constexpr Direction kDirections[] = {Direction::kUp, Direction::kRight, Direction::kDown,
                                            Direction::kLeft};

constexpr Direction Opposite(Direction d) {
  return static_cast<Direction>(static_cast<std::uint8_t>(d) ^ 2u);
}

// A cell position; rows grow downward, columns to the right.
struct Position {
  std::uint32_t row = 0;
  std::uint32_t col = 0;

  // The neighbour in direction d; the caller makes sure it exists.
  constexpr Position Step(Direction d) const {
    switch (d) {
      case Direction::kUp: return {row - 1, col};
      case Direction::kRight: return {row, col + 1};
      case Direction::kDown: return {row + 1, col};
      case Direction::kLeft: return {row, col - 1};
    }
    return *this;
  }
  friend constexpr bool operator==(Position, Position) = default;
};

}  // namespace quendle
