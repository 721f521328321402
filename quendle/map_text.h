#pragma once
// The text map of a maze: 2 x height + 1 lines of 2 x width + 1 characters, each line
// ended by CR LF. Rows and columns of the map count from 0; a map position with an even
// row and an even column is "+", between two of them in a row stands "-" (wall) or " "
// (open), between two in a column "|" or " ", and every cell is " ". Cell (r, c) is map
// position (2r + 1, 2c + 1). The outer wall has two openings: the entrance above the
// top-left cell (map row 0, column 1) and the exit below the bottom-right cell (map row
// 2 x height, column 2 x width - 1).
//
// The solution map is the same with "#" on every cell and every open wall of the path
// from the entrance to the exit, the two openings included.
//
//   Maze maze = Generate(Algorithm::kWilson, 1, 2, 7);
//   MapText(maze, MapKind::kMaze)      == "+ +-+\r\n|   |\r\n+-+ +\r\n"
//   MapText(maze, MapKind::kSolution)  == "+#+-+\r\n|###|\r\n+-+#+\r\n"

#include <cstddef>
#include <cstdint>
#include <string>

#include "quendle/maze.h"

namespace quendle {

enum class MapKind { kMaze, kSolution };

// Characters in one map line, its CR LF included.
constexpr std::size_t MapLineBytes(std::uint32_t width) { return 2 * std::size_t{width} + 3; }
constexpr std::uint32_t MapLineCount(std::uint32_t height) { return 2 * height + 1; }

// Writes line row (0 <= row < MapLineCount(height)) of the maze map, its CR LF included,
// to out, which must have room for MapLineBytes(width) characters.
void WriteMapLine(const Maze& maze, std::uint32_t row, char* out);

// Turns line row of the maze map, as WriteMapLine left it in line, into the same line of
// the solution map. Touches only the places of the path, which are few in most lines.
void MarkPathOnLine(const Maze& maze, std::uint32_t row, char* line);

// The whole map as one text, for small mazes and tests; files are written line by line.
std::string MapText(const Maze& maze, MapKind kind);

}  // namespace quendle
