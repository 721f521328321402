#include "quendle/map_text.h"

#include <algorithm>

namespace quendle {
namespace {

// Writes for each cell c of a row wall_char, or " " where it is open, at line[2c + 1];
// bits(c) yields whether cells c to c + 63 are open (Maze::RightBits or DownBits).
template <class Bits>
void WriteWalls(std::uint32_t width, Bits bits, char wall_char, char* line) {
  const char chars[2] = {wall_char, ' '};
  for (std::uint32_t c0 = 0; c0 < width; c0 += 64) {
    const std::uint64_t open = bits(c0);
    const std::uint32_t end = std::min(width - c0, 64u);
    for (std::uint32_t k = 0; k < end; ++k) line[2 * (c0 + k) + 1] = chars[(open >> k) & 1];
  }
}

}  // namespace

void WriteMapLine(const Maze& maze, std::uint32_t row, char* out) {
  const std::uint32_t height = maze.height(), width = maze.width();
  const std::size_t length = 2 * std::size_t{width} + 1;
  if (row % 2 == 1) {
    // A row of cells: "|" and then each cell followed by the wall on its right. The last
    // cell's right is never open, which yields the outer wall.
    const std::uint32_t r = row / 2;
    std::fill_n(out, length, ' ');
    out[0] = '|';
    WriteWalls(width, [&](std::uint32_t c) { return maze.RightBits({r, c}); }, '|', out + 1);
  } else {
    // A row of junctions with the walls between them: above each cell of the row below,
    // or for the first and last line the outer wall with the entrance or exit.
    const std::uint32_t below = row / 2;  // the row of cells under this line
    for (std::size_t i = 0; i < length; i += 2) out[i] = '+';
    if (below == 0 || below == height) {
      for (std::size_t i = 1; i < length; i += 2) out[i] = '-';
      out[below == 0 ? 1 : length - 2] = ' ';
    } else {
      WriteWalls(width, [&](std::uint32_t c) { return maze.DownBits({below - 1, c}); }, '-', out);
    }
  }
  out[length] = '\r';
  out[length + 1] = '\n';
}

void MarkPathOnLine(const Maze& maze, std::uint32_t row, char* line) {
  const std::uint32_t height = maze.height(), width = maze.width();
  if (row == 0) {
    line[1] = '#';  // the entrance; the path always starts in cell (0, 0)
    return;
  }
  if (row == 2 * height) {
    line[2 * width - 1] = '#';  // the exit
    return;
  }
  const std::uint32_t r = row / 2;
  if (row % 2 == 1) {
    // A path cell, and the open wall to its right when the cell there is on the path too.
    std::uint32_t previous = width;  // no path cell seen yet
    maze.ForEachOnPath(r, [&](std::uint32_t c) {
      line[2 * c + 1] = '#';
      if (previous + 1 == c && line[2 * c] == ' ') line[2 * c] = '#';
      previous = c;
    });
  } else {
    // Between rows r - 1 and r: an open wall with path cells above and below it.
    maze.ForEachOnPath(r, [&](std::uint32_t c) {
      if (line[2 * c + 1] == ' ' && maze.OnPath({r - 1, c})) line[2 * c + 1] = '#';
    });
  }
}

std::string MapText(const Maze& maze, MapKind kind) {
  const std::size_t line = MapLineBytes(maze.width());
  std::string text(line * MapLineCount(maze.height()), '\0');
  for (std::uint32_t row = 0; row < MapLineCount(maze.height()); ++row) {
    char* out = text.data() + row * line;
    WriteMapLine(maze, row, out);
    if (kind == MapKind::kSolution) MarkPathOnLine(maze, row, out);
  }
  return text;
}

}  // namespace quendle
