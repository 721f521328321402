/*
 * Judges a pair of maps in stages, each resting on the one before, and returns at the first fault.
 * SplitLines settles the sizes, so that the later stages can index by row and column without
 * leaving the text. One sweep then compares each character of the maze with Expected and feeds the
 * open inner walls to a union-find, which shows loops and cells cut off. Only in a maze proven to
 * be a tree is the path unique, so the search for it comes last; it draws the solution map that
 * the given one must equal.
 */
#include "quendle/tests/maze_checker.h"

#include <numeric>
#include <queue>
#include <vector>

namespace quendle::testing {
namespace {

// Map positions count characters from 0, not cells: cell (r, c) stands at row 2r + 1, column 2c +
// 1.
std::string At(std::size_t y, std::size_t x) {
  return " at map row " + std::to_string(y) + ", column " + std::to_string(x);
}

// The map's lines without their CR LF, or a fault.
std::string SplitLines(std::string_view text, std::size_t rows, std::size_t cols, std::vector<std::string_view>& lines) {
  // Checked before any line is cut, since substr throws when it starts beyond the end. Example: 2
  // x 3 cells need 5 lines of 7 + 2 bytes, 45 in all.
  if (text.size() != rows * (cols + 2)) {
    return "size " + std::to_string(text.size()) + " bytes instead of " + std::to_string(rows * (cols + 2));
  }
  for (std::size_t y = 0; y < rows; ++y) {
    const std::string_view line = text.substr(y * (cols + 2), cols + 2);
    if (line.substr(cols) != "\r\n") return "line " + std::to_string(y) + " does not end with CR LF";
    // A view into text, not a copy: the caller's text must outlive lines.
    lines.push_back(line.substr(0, cols));
  }
  return "";
}

// The character a maze map must have at (y, x); may_be_open tells whether " " will do
// instead (an inner wall, or the place of the entrance or the exit).
char Expected(std::size_t y, std::size_t x, std::size_t rows, std::size_t cols, bool& may_be_open) {
  may_be_open = false;
  // Parity tells what a place is: both even a junction, both odd a cell, one of each a wall.
  if (y % 2 == 0 && x % 2 == 0) return '+';
  if (y % 2 == 1 && x % 2 == 1) {
    may_be_open = true;
    return ' ';
  }
  if (y % 2 == 0) {
    // In the top and bottom rows only the entrance and the exit may be open. A closed one passes
    // here as a plain wall and is reported after the sweep.
    if (y == 0) may_be_open = x == 1;
    else if (y == rows - 1) may_be_open = x == cols - 2;
    else may_be_open = true;
    return '-';
  }
  may_be_open = x != 0 && x != cols - 1;
  return '|';
}

// Groups of joined cells; a root is its own parent. There is no method to join two groups: the
// caller hangs one root below the other.
struct UnionFind {
  std::vector<std::size_t> parent;
  explicit UnionFind(std::size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), std::size_t{0}); }
  // Shortens the chain while climbing, hanging each cell it visits from its grandparent, so even a
  // lookup writes to parent.
  std::size_t Root(std::size_t x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  }
};

}  // namespace

std::string FindMazeFault(std::string_view maze, std::string_view solution, std::uint32_t height,
                          std::uint32_t width) {
  // Widened before doubling, so the sums are not done in 32 bits. Both sides must be at least 1,
  // or cells - 1 below would wrap round.
  const std::size_t rows = 2 * std::size_t{height} + 1, cols = 2 * std::size_t{width} + 1;
  std::vector<std::string_view> m, s;
  if (std::string fault = SplitLines(maze, rows, cols, m); !fault.empty()) return "maze: " + fault;
  if (std::string fault = SplitLines(solution, rows, cols, s); !fault.empty()) return "solution: " + fault;

  // Every character, and every open wall joins two cells that were not yet joined.
  const std::size_t cells = std::size_t{height} * width;
  UnionFind joined(cells);
  std::size_t passages = 0;
  for (std::size_t y = 0; y < rows; ++y) {
    for (std::size_t x = 0; x < cols; ++x) {
      bool may_be_open = false;
      const char wanted = Expected(y, x, rows, cols, may_be_open);
      const char got = m[y][x];
      const bool open = got == ' ';
      if (got != wanted && !(may_be_open && open)) {
        return std::string("maze: '") + got + "' instead of '" + wanted + "'" + (may_be_open ? " or ' '" : "") + At(y, x);
      }
      // Openings in the outer wall lead out of the maze and join no two cells, so they are kept
      // from the union-find.
      const bool inner_wall = (y + x) % 2 == 1 && y > 0 && y < rows - 1 && x > 0 && x < cols - 1;
      if (!inner_wall || !open) continue;
      // The two cells beside this open wall.
      const std::size_t a = y % 2 == 0 ? (y / 2 - 1) * width + x / 2 : y / 2 * width + (x / 2 - 1);
      // In a maze 3 cells wide, the wall at (2, 1) gives a = 0 and b = 3, one cell above the
      // other; the wall at (3, 4) gives a = 4 and b = 5, side by side.
      const std::size_t b = y % 2 == 0 ? a + width : a + 1;
      const std::size_t ra = joined.Root(a), rb = joined.Root(b);
      // Cells with one root are already connected, so another opening between them makes a second
      // way.
      if (ra == rb) return "maze: a loop closes" + At(y, x);
      joined.parent[ra] = rb;
      ++passages;
    }
  }
  if (m[0][1] != ' ') return "maze: no entrance" + At(0, 1);
  if (m[rows - 1][cols - 2] != ' ') return "maze: no exit" + At(rows - 1, cols - 2);
  // Without loops, each passage lowers the number of groups by one, so cells - 1 passages leave
  // exactly one. Fewer leave some cell apart from cell 0, and the scan names the first.
  if (passages != cells - 1) {
    for (std::size_t i = 0; i < cells; ++i) {
      if (joined.Root(i) != joined.Root(0)) {
        return "maze: cell (" + std::to_string(i / width) + ", " + std::to_string(i % width) + ") cannot be reached";
      }
    }
  }

  // The one path, by breadth-first search over the maze text.
  std::vector<std::size_t> came_from(cells, cells);
  std::queue<std::size_t> todo;
  // The value cells, one past the last index, marks a cell not yet reached. The start is its own
  // predecessor, so the search does not enter it again.
  came_from[0] = 0;
  todo.push(0);
  while (!todo.empty()) {
    const std::size_t i = todo.front();
    todo.pop();
    const std::size_t r = i / width, c = i % width, y = 2 * r + 1, x = 2 * c + 1;
    // All four steps are worked out before exists is looked at. In the top row i - width wraps
    // round, which unsigned arithmetic allows, and the test below reads exists first so that it is
    // never used as an index.
    const struct {
      bool exists;
      std::size_t wall_y, wall_x, next;
    } steps[4] = {{r > 0, y - 1, x, i - width},
                  {c + 1 < width, y, x + 1, i + 1},
                  {r + 1 < height, y + 1, x, i + width},
                  {c > 0, y, x - 1, i - 1}};
    for (const auto& step : steps) {
      if (step.exists && m[step.wall_y][step.wall_x] == ' ' && came_from[step.next] == cells) {
        came_from[step.next] = i;
        todo.push(step.next);
      }
    }
  }
  std::vector<std::string> path_map(m.begin(), m.end());
  // The two openings lie outside the outermost cells, so the walk from cell to cell below would
  // not mark them.
  path_map[0][1] = '#';
  path_map[rows - 1][cols - 2] = '#';
  // Walks back from the exit. The end is tested inside the loop, after the mark, so that cell 0
  // gets its "#" too, also when it is the only cell.
  for (std::size_t i = cells - 1;; i = came_from[i]) {
    const std::size_t y = 2 * (i / width) + 1, x = 2 * (i % width) + 1;
    path_map[y][x] = '#';
    if (i == 0) break;
    const std::size_t j = came_from[i], yj = 2 * (j / width) + 1, xj = 2 * (j % width) + 1;
    // The wall between two neighbours lies midway: cells at (1, 5) and (3, 5) give (2, 5).
    path_map[(y + yj) / 2][(x + xj) / 2] = '#';
  }
  for (std::size_t y = 0; y < rows; ++y) {
    for (std::size_t x = 0; x < cols; ++x) {
      if (s[y][x] != path_map[y][x]) {
        return std::string("solution: '") + s[y][x] + "' instead of '" + path_map[y][x] + "'" + At(y, x);
      }
    }
  }
  return "";
}

// Passing an earlier digest as hash carries on from it, so two texts in turn give the digest of
// both joined together.
std::uint64_t Fnv1a64(std::string_view text, std::uint64_t hash) {
  for (const char c : text) {
    // Where char is signed, a byte from 0x80 up would otherwise be extended with ones and change
    // the upper bits as well.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211u;
  }
  return hash;
}

}  // namespace quendle::testing
