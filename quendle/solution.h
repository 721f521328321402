#pragma once
// The solution of a perfect maze: the one path from the entrance cell (top left) to the
// exit cell (bottom right), marked cell by cell with Maze::MarkPath. A passage belongs to
// the path exactly when the cells on both of its sides do, since in a perfect maze two
// neighbouring cells of the path that are joined by a passage are joined by nothing else.
//
//   Maze maze = ...;          // perfect: every cell reachable, no loops
//   MarkSolution(maze);       // maze.OnPath(maze.exit_cell()) == true

#include "quendle/direction_stack.h"
#include "quendle/maze.h"

namespace quendle {

// Finds and marks the path. The maze must be perfect; in a maze with loops the search may
// not end. Extra memory: two bits per cell at most. Throws std::logic_error when the
// exit cannot be reached.
void MarkSolution(Maze& maze);

// Marks the entrance cell and every cell reached from it by the steps of path, bottom first.
void MarkPath(Maze& maze, const DirectionStack& path);

}  // namespace quendle
