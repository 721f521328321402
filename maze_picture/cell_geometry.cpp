#include "maze_picture/cell_geometry.h"

#include "maze_picture/int16.h"

namespace corvane {

// The steps are taken in this order on purpose: each partial result must fit 16 bits.
std::int16_t CellStart(std::int16_t k, std::int16_t grid_size) {
  const std::int16_t before = Sub16(k, 1, "cell index - 1");
  return Add16(Mul16(before, grid_size, "cell offset in pixels"), grid_size,
               "cell start in pixels");
}

std::int16_t CellEnd(std::int16_t k, std::int16_t grid_size) {
  const std::int16_t end_of_previous =
      Sub16(Mul16(k, grid_size, "cell index x grid size"), 1, "cell end in pixels");
  return Add16(end_of_previous, grid_size, "cell end in pixels");
}

std::int16_t CellCenter(std::int16_t k, std::int16_t grid_size) {
  const std::int16_t offset =
      Mul16(Sub16(k, 1, "cell index - 1"), grid_size, "cell offset in pixels");
  // Exact in double: G/2 is a half at most, and every sum stays far below 2^53.
  const double centre = grid_size / 2.0 + offset + grid_size;
  return RoundToInt16(centre, "cell centre in pixels");
}

}  // namespace corvane
