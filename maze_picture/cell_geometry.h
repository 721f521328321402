#pragma once
// The pixels of a map cell: cell k (1-based) of an axis covers pixels G*k .. G*k+G-1,
// G being the grid size, so the map is framed by an empty margin one cell wide.
// Every step is 16-bit with overflow detection (corvane::Int16Overflow).
//
//   G = 5: CellStart(2) = 10, CellEnd(2) = 14, CellCenter(2) = 12.

#include <cstdint>

namespace corvane {

// k >= 1; fails when G*k exceeds 32767.
std::int16_t CellStart(std::int16_t k, std::int16_t grid_size);
// k >= 1; fails when G*k + G - 1 exceeds 32767.
std::int16_t CellEnd(std::int16_t k, std::int16_t grid_size);
// G*k + G/2 rounded to nearest, ties to even: for odd G the offset from the cell's start
// alternates between (G-1)/2 and (G+1)/2. Fails when (k-1)*G or the centre exceeds 32767.
std::int16_t CellCenter(std::int16_t k, std::int16_t grid_size);

}  // namespace corvane
