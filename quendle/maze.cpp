/*
 * Rejects a bad side before allocating the three bit arrays, whose initial zeros mean walls
 * standing.
 */
#include "quendle/maze.h"

#include <stdexcept>
#include <string>

namespace quendle {
namespace {

std::uint32_t CheckedSide(std::uint32_t side, const char* name) {
  if (side < 1 || side > Maze::kMaxSide) {
    throw std::invalid_argument(std::string("maze ") + name + " must be 1 to 16383 cells, not " +
                                std::to_string(side));
  }
  return side;
}

}  // namespace

// cells() reads height_ and width_, so the class must keep declaring both before the arrays.
Maze::Maze(std::uint32_t height, std::uint32_t width)
    : height_(CheckedSide(height, "height")),
      width_(CheckedSide(width, "width")),
      right_(cells()),
      down_(cells()),
      path_(cells()) {}

}  // namespace quendle
