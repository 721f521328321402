#include "quendle/solution.h"

#include <stdexcept>

namespace quendle {

void MarkSolution(Maze& maze) {
  // Depth first through the tree of passages. Never turning back the way it came is all
  // the bookkeeping a tree needs, and the stack is then always the path walked so far.
  const Position goal = maze.exit_cell();
  DirectionStack path(maze.cells());
  Position here = maze.entrance_cell();
  unsigned next = 0;  // the first direction not yet tried from here
  while (here != goal) {
    for (; next < 4; ++next) {
      const Direction d = kDirections[next];
      if (maze.IsOpen(here, d) && (path.empty() || d != Opposite(path.Top()))) break;
    }
    if (next < 4) {
      const Direction d = kDirections[next];
      path.Push(d);
      here = here.Step(d);
      next = 0;
    } else {
      // A dead end: back one step, and on with the next way out of the cell before.
      if (path.empty()) throw std::logic_error("the maze's exit cannot be reached from its entrance");
      const Direction came = path.Pop();
      here = here.Step(Opposite(came));
      next = static_cast<unsigned>(came) + 1;
    }
  }
  MarkPath(maze, path);
}

void MarkPath(Maze& maze, const DirectionStack& path) {
  Position here = maze.entrance_cell();
  maze.MarkPath(here);
  for (std::size_t i = 0; i < path.size(); ++i) {
    here = here.Step(path[i]);
    maze.MarkPath(here);
  }
}

}  // namespace quendle
