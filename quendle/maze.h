#pragma once
// Maze: a grid of height x width cells, the passages between neighbouring cells, and the
// cells of the solution path. It starts with every wall standing and nothing marked; the
// algorithms open passages (generate.h), the solver marks the path (solution.h), and
// map_text.h turns it into text.
//
// The entrance is above the top-left cell (0, 0) and the exit below the bottom-right cell
// (height - 1, width - 1); the outer wall is otherwise closed and cannot be opened.
//
// Storage is three bits per cell (passage to the right, passage downward, on the path),
// about 100 MB for the largest maze.
//
//   Maze maze(2, 3);
//   maze.Open({0, 0}, Direction::kRight);   // maze.IsOpen({0, 1}, Direction::kLeft)

#include <cstddef>
#include <cstdint>

#include "quendle/direction.h"
#include "quendle/packed_array.h"

namespace quendle {

class Maze {
 public:
  // Each side counts 1 to kMaxSide cells, so that a map line (2 x 16383 + 1 characters)
  // stays within 32767.
  static constexpr std::uint32_t kMaxSide = 16383;

  // Throws std::invalid_argument for a side of 0 or above kMaxSide, std::bad_alloc when
  // the memory is not there.
  Maze(std::uint32_t height, std::uint32_t width);

  std::uint32_t height() const { return height_; }
  std::uint32_t width() const { return width_; }
  std::size_t cells() const { return std::size_t{height_} * width_; }

  // The number of cell p, row by row from 0: what the algorithms index their own arrays by.
  std::size_t Index(Position p) const { return std::size_t{p.row} * width_ + p.col; }
  Position At(std::size_t index) const {
    return {static_cast<std::uint32_t>(index / width_), static_cast<std::uint32_t>(index % width_)};
  }

  // Whether p has a neighbour in direction d (false towards the outer wall).
  bool HasNeighbour(Position p, Direction d) const {
    switch (d) {
      case Direction::kUp: return p.row > 0;
      case Direction::kRight: return p.col + 1 < width_;
      case Direction::kDown: return p.row + 1 < height_;
      case Direction::kLeft: return p.col > 0;
    }
    return false;
  }

  // Whether the wall between p and its neighbour in direction d is open; false towards
  // the outer wall (the two openings there are not passages between cells).
  bool IsOpen(Position p, Direction d) const {
    switch (d) {
      case Direction::kUp: return p.row > 0 && down_.Test(Index(p) - width_);
      case Direction::kRight: return right_.Test(Index(p));
      case Direction::kDown: return down_.Test(Index(p));
      case Direction::kLeft: return p.col > 0 && right_.Test(Index(p) - 1);
    }
    return false;
  }

  // Opens the wall between p and its neighbour in direction d; HasNeighbour(p, d) must
  // hold (not checked, for speed).
  void Open(Position p, Direction d) { Open(Index(p), d); }
  // The same by cell number, for the algorithms that work on numbers.
  void Open(std::size_t index, Direction d) {
    // Without a switch: the direction is random in the algorithms, a branch on it would
    // be mispredicted half the time.
    const auto way = static_cast<unsigned>(d);
    const std::size_t wall[4] = {index - width_, index, index, index - 1};
    ((way & 1) != 0 ? right_ : down_).Mark(wall[way]);
  }

  // The passages of a row, for writing it at word speed: bit k of RightBits(p) /
  // DownBits(p) tells whether the cell k places right of p is open to the right /
  // downward. Bits beyond the row's end belong to the following row.
  std::uint64_t RightBits(Position p) const { return right_.Bits64(Index(p)); }
  std::uint64_t DownBits(Position p) const { return down_.Bits64(Index(p)); }
  // Calls visit(col) for each cell of row that is on the path, from left to right.
  template <class Visit>
  void ForEachOnPath(std::uint32_t row, Visit visit) const {
    const std::size_t first = Index({row, 0});
    path_.ForEachSet(first, first + width_, [&](std::size_t i) { visit(static_cast<std::uint32_t>(i - first)); });
  }

  bool OnPath(Position p) const { return path_.Test(Index(p)); }
  void MarkPath(Position p) { path_.Mark(Index(p)); }

  Position entrance_cell() const { return {0, 0}; }
  Position exit_cell() const { return {height_ - 1, width_ - 1}; }

 private:
  std::uint32_t height_;
  std::uint32_t width_;
  BitArray right_;  // passage from a cell to the one on its right
  BitArray down_;   // passage from a cell to the one below it
  BitArray path_;   // cell on the path from the entrance to the exit
};

}  // namespace quendle
