#include "quendle/carve.h"

#include <utility>
#include <vector>

#include "quendle/direction_stack.h"
#include "quendle/packed_array.h"
#include "quendle/solution.h"

namespace quendle {
namespace {

// One of the count directions in choices, at random; no draw when there is no choice,
// which saves time on the many corridor cells.
Direction PickOne(const Direction* choices, std::uint32_t count, Random& random) {
  return count == 1 ? choices[0] : choices[random.Below(count)];
}

}  // namespace

void CarveBacktracker(Maze& maze, Random& shared_random) {
  // A copy of its own lets the compiler keep the generator's state in registers: the
  // writes to the bit arrays could otherwise change it, for all the compiler knows.
  Random random = shared_random;
  // The visited marks have a border of marked cells all round, so that finding the
  // unvisited neighbours needs no test of the edges; the walk moves a number in each grid.
  const std::size_t width = maze.width(), cells = maze.cells();
  const std::size_t stride = width + 2;
  BitArray visited(stride * (maze.height() + 2));
  for (std::size_t c = 0; c < stride; ++c) {
    visited.Mark(c);
    visited.Mark(stride * (maze.height() + 1) + c);
  }
  for (std::size_t r = 1; r <= maze.height(); ++r) {
    visited.Mark(stride * r);
    visited.Mark(stride * r + width + 1);
  }
  // Steps by direction (up, right, down, left), negative ones as their wrap-around.
  const std::size_t mark_step[4] = {0 - stride, 1, stride, 0 - std::size_t{1}};
  const std::size_t cell_step[4] = {0 - width, 1, width, 0 - std::size_t{1}};
  // For each set of unvisited neighbours (bit d for direction d): how many, and which.
  static constexpr auto kChoices = [] {
    struct Choices {
      std::uint8_t count[16] = {};
      Direction nth[16][4] = {};
    } table;
    for (unsigned set = 0; set < 16; ++set) {
      for (unsigned d = 0; d < 4; ++d) {
        if ((set >> d) & 1) table.nth[set][table.count[set]++] = kDirections[d];
      }
    }
    return table;
  }();

  DirectionStack trail(cells);  // the steps from the entrance to here
  std::size_t mark = stride + 1, cell = 0;
  const std::size_t exit_index = maze.Index(maze.exit_cell());
  visited.Mark(mark);
  if (cell == exit_index) MarkPath(maze, trail);
  for (std::size_t unvisited = cells - 1; unvisited > 0;) {
    const unsigned open = (visited.Test(mark - stride) ? 0u : 1u) | (visited.Test(mark + 1) ? 0u : 2u) |
                          (visited.Test(mark + stride) ? 0u : 4u) | (visited.Test(mark - 1) ? 0u : 8u);
    if (open == 0) {
      const auto back = static_cast<unsigned>(Opposite(trail.Pop()));
      mark += mark_step[back];
      cell += cell_step[back];
      continue;
    }
    const std::uint32_t count = kChoices.count[open];
    const Direction d = kChoices.nth[open][random.Below(count)];
    maze.Open(cell, d);
    mark += mark_step[static_cast<unsigned>(d)];
    cell += cell_step[static_cast<unsigned>(d)];
    visited.Mark(mark);
    trail.Push(d);
    --unvisited;
    // Depth first from the entrance, the trail on first reaching the exit is the path.
    if (cell == exit_index) MarkPath(maze, trail);
  }
  shared_random = random;
}

void CarvePrim(Maze& maze, Random& random) {
  const std::size_t cells = maze.cells();
  BitArray in_maze(cells);
  BitArray listed(cells);              // ever put on the frontier
  std::vector<std::uint32_t> frontier;  // cells outside the maze next to it
  const auto join = [&](Position p) {
    in_maze.Mark(maze.Index(p));
    for (const Direction d : kDirections) {
      if (!maze.HasNeighbour(p, d)) continue;
      const std::size_t n = maze.Index(p.Step(d));
      if (!in_maze.Test(n) && !listed.Test(n)) {
        listed.Mark(n);
        frontier.push_back(static_cast<std::uint32_t>(n));
      }
    }
  };
  join(maze.At(random.Below(static_cast<std::uint32_t>(cells))));
  while (!frontier.empty()) {
    const std::uint32_t pick = random.Below(static_cast<std::uint32_t>(frontier.size()));
    const Position p = maze.At(frontier[pick]);
    frontier[pick] = frontier.back();
    frontier.pop_back();
    Direction choices[4];
    std::uint32_t count = 0;
    for (const Direction d : kDirections) {
      if (maze.HasNeighbour(p, d) && in_maze.Test(maze.Index(p.Step(d)))) choices[count++] = d;
    }
    maze.Open(p, PickOne(choices, count, random));
    join(p);
  }
  MarkSolution(maze);
}

void CarveKruskal(Maze& maze, Random& random) {
  const std::size_t cells = maze.cells();
  const std::uint32_t height = maze.height(), width = maze.width();
  // A wall is its cell's number times 2, plus 1 for the wall below rather than the one
  // on the right; below 2^29 for every size.
  std::vector<std::uint32_t> walls;
  walls.reserve(2 * cells - height - width);
  for (std::uint32_t r = 0; r < height; ++r) {
    for (std::uint32_t c = 0; c < width; ++c) {
      const auto i = static_cast<std::uint32_t>(maze.Index({r, c}));
      if (c + 1 < width) walls.push_back(2 * i);
      if (r + 1 < height) walls.push_back(2 * i + 1);
    }
  }
  for (std::size_t k = walls.size(); k > 1; --k) {  // Fisher-Yates
    std::swap(walls[k - 1], walls[random.Below(static_cast<std::uint32_t>(k))]);
  }

  // A union-find forest of the connected cells, one word per cell: a cell's parent, or
  // for a root kRoot plus the size of its tree. Union by size and path halving keep the
  // trees flat, which matters because every step is a cache miss on a large grid.
  constexpr std::uint32_t kRoot = std::uint32_t{1} << 31;
  std::vector<std::uint32_t> links(cells, kRoot | 1);
  const auto root = [&links](std::uint32_t x) {
    for (;;) {
      const std::uint32_t parent = links[x];
      if (parent & kRoot) return x;
      const std::uint32_t grandparent = links[parent];
      if (grandparent & kRoot) return parent;
      links[x] = grandparent;
      x = grandparent;
    }
  };
  std::size_t joins_left = cells - 1;
  for (const std::uint32_t wall : walls) {
    if (joins_left == 0) break;
    const std::uint32_t a = wall / 2;
    const bool below = (wall & 1) != 0;
    std::uint32_t big = root(a), small = root(below ? a + width : a + 1);
    if (big == small) continue;
    if (links[big] < links[small]) std::swap(big, small);  // both carry kRoot
    links[big] += links[small] & ~kRoot;
    links[small] = big;
    maze.Open(a, below ? Direction::kDown : Direction::kRight);
    --joins_left;
  }
  MarkSolution(maze);
}

void CarveWilson(Maze& maze, Random& random) {
  const std::size_t cells = maze.cells();
  BitArray in_tree(cells);
  PackedArray<2> way_out(cells);  // the direction in which the walk last left each cell
  in_tree.Mark(random.Below(static_cast<std::uint32_t>(cells)));
  for (std::size_t start = 0; start < cells; ++start) {
    if (in_tree.Test(start)) continue;
    // Walk at random until the tree is hit. A cell keeps only its latest way out, so
    // following the ways out from the start afterwards is the walk with its loops erased.
    Position p = maze.At(start);
    for (std::size_t i = start; !in_tree.Test(i); i = maze.Index(p)) {
      Direction d;
      do {
        d = static_cast<Direction>(random.Below(4));
      } while (!maze.HasNeighbour(p, d));
      way_out.Set(i, static_cast<unsigned>(d));
      p = p.Step(d);
    }
    p = maze.At(start);
    for (std::size_t i = start; !in_tree.Test(i); i = maze.Index(p)) {
      in_tree.Mark(i);
      const auto d = static_cast<Direction>(way_out.Get(i));
      maze.Open(p, d);
      p = p.Step(d);
    }
  }
  MarkSolution(maze);
}

}  // namespace quendle
