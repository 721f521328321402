// The checker must catch what it is there for, or every other test passes for nothing.

#include "quendle/tests/maze_checker.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quendle::testing {
namespace {

// A valid 2 x 3 maze and its solution, line by line.
const char* const kMaze[] = {"+ +-+-+", "|     |", "+ +-+ +", "| |   |", "+-+-+ +"};
const char* const kSolution[] = {"+#+-+-+", "|#####|", "+ +-+#+", "| |  #|", "+-+-+#+"};

// Takes an array of exactly five lines, so a map of another height does not compile. Each line
// becomes 7 + 2 = 9 bytes, the step used in the tests below.
std::string Join(const char* const (&lines)[5]) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

struct Breakage {
  const char* what;
  bool in_solution;  // else in the maze (and then copied into the solution too)
  std::size_t y, x;
  char now;
  const char* fault;  // the start of the report
};

void PrintTo(const Breakage& b, std::ostream* os) { *os << b.what; }

class MazeCheckerTest : public ::testing::TestWithParam<Breakage> {};

// The breakages below prove something only because the unbroken pair passes.
TEST(MazeChecker, AcceptsAValidPair) { EXPECT_EQ(FindMazeFault(Join(kMaze), Join(kSolution), 2, 3), ""); }

// 3 x 2 cells would need 7 lines of 5 + 2 bytes, 49 in all.
TEST(MazeChecker, RejectsAPairOfAnotherSize) {
  EXPECT_EQ(FindMazeFault(Join(kMaze), Join(kSolution), 3, 2), "maze: size 45 bytes instead of 49");
}

TEST(MazeChecker, RejectsALineWithoutCrLf) {
  std::string maze = Join(kMaze);
  // Both bytes are replaced and none removed, so the size still fits and the check of line ends is
  // reached.
  maze[9 + 7] = '\n';  // the second line's CR
  maze[9 + 8] = ' ';
  EXPECT_EQ(FindMazeFault(maze, Join(kSolution), 2, 3), "maze: line 1 does not end with CR LF");
}

TEST_P(MazeCheckerTest, FindsTheBreakage) {
  const Breakage& b = GetParam();
  std::string maze = Join(kMaze), solution = Join(kSolution);
  const std::size_t at = b.y * 9 + b.x;
  if (b.in_solution) {
    solution[at] = b.now;
  } else {
    maze[at] = b.now;
    // The solution follows the maze except under a path mark, so that the two maps differ as
    // little as possible beyond the one breakage.
    if (solution[at] != '#') solution[at] = b.now;
  }
  // rfind from position 0 can match only at the start, so this asks whether the report begins with
  // fault.
  EXPECT_EQ(FindMazeFault(maze, solution, 2, 3).rfind(b.fault, 0), 0u)
      << b.what << ": " << FindMazeFault(maze, solution, 2, 3);
}

// The loop is made by opening (2, 3) but reported at (3, 4): the sweep goes row by row, and that
// is the last wall of the ring it meets. Closing (3, 4) shuts the only way into cell (1, 1).
INSTANTIATE_TEST_SUITE_P(
    Breakages, MazeCheckerTest,
    ::testing::Values(Breakage{"a loop", false, 2, 3, ' ', "maze: a loop closes at map row 3, column 4"},
                      Breakage{"a walled-in cell", false, 3, 4, '|', "maze: cell (1, 1) cannot be reached"},
                      Breakage{"a hole in the outer wall", false, 3, 6, ' ', "maze: ' ' instead of '|'"},
                      Breakage{"a closed entrance", false, 0, 1, '-', "maze: no entrance"},
                      Breakage{"a closed exit", false, 4, 5, '-', "maze: no exit"},
                      Breakage{"a foreign character", false, 1, 1, '#', "maze: '#' instead of ' '"},
                      Breakage{"a missing junction", false, 2, 2, '-', "maze: '-' instead of '+'"},
                      Breakage{"a path cell left out", true, 1, 3, ' ', "solution: ' ' instead of '#'"},
                      Breakage{"a mark off the path", true, 3, 3, '#', "solution: '#' instead of ' '"},
                      Breakage{"an unmarked exit", true, 4, 5, ' ', "solution: ' ' instead of '#'"}));

TEST(Fnv1a64, HasItsPublishedValues) {
  EXPECT_EQ(Fnv1a64(""), 0xcbf29ce484222325u);
  EXPECT_EQ(Fnv1a64("a"), 0xaf63dc4c8601ec8cu);
  EXPECT_EQ(Fnv1a64("foobar"), 0x85944171f73967e8u);
}

}  // namespace
}  // namespace quendle::testing
