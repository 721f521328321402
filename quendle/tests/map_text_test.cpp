// The map text of hand-made mazes, character by character; a small asymmetric maze shows
// rows and columns swapped, walls on the wrong side and path marks out of place.

#include "quendle/map_text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "quendle/solution.h"

namespace quendle {
namespace {

struct Passage {
  Position from;
  Direction way;
};

struct HandMade {
  const char* name;
  std::uint32_t height, width;
  std::vector<Passage> passages;
  std::vector<std::string> maze, solution;  // lines without CR LF
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

void PrintTo(const HandMade& m, std::ostream* os) { *os << m.name; }

class MapTextTest : public ::testing::TestWithParam<HandMade> {};

TEST_P(MapTextTest, DrawsTheMazeAndItsPath) {
  const HandMade& m = GetParam();
  Maze maze(m.height, m.width);
  for (const Passage& p : m.passages) maze.Open(p.from, p.way);
  MarkSolution(maze);
  EXPECT_EQ(MapText(maze, MapKind::kMaze), Lines(m.maze));
  EXPECT_EQ(MapText(maze, MapKind::kSolution), Lines(m.solution));
}

using D = Direction;
INSTANTIATE_TEST_SUITE_P(
    HandMadeMazes, MapTextTest,
    ::testing::Values(
        HandMade{"one_cell", 1, 1, {}, {"+ +", "| |", "+ +"}, {"+#+", "|#|", "+#+"}},
        // The path turns right, right, down; the branch to (1, 0) and (1, 1) stays blank.
        HandMade{"two_by_three",
                 2,
                 3,
                 {{{0, 0}, D::kRight}, {{0, 2}, D::kLeft}, {{0, 0}, D::kDown}, {{1, 2}, D::kUp}, {{1, 1}, D::kRight}},
                 {"+ +-+-+", "|     |", "+ +-+ +", "| |   |", "+-+-+ +"},
                 {"+#+-+-+", "|#####|", "+ +-+#+", "| |  #|", "+-+-+#+"}},
        // Down the first column, then along the bottom: open walls beside the path
        // but not on it stay blank.
        HandMade{"three_by_two",
                 3,
                 2,
                 {{{0, 0}, D::kDown}, {{1, 0}, D::kDown}, {{2, 0}, D::kRight}, {{1, 1}, D::kLeft}, {{0, 1}, D::kDown}},
                 {"+ +-+", "| | |", "+ + +", "|   |", "+ +-+", "|   |", "+-+ +"},
                 {"+#+-+", "|#| |", "+#+ +", "|#  |", "+#+-+", "|###|", "+-+#+"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(MapText, LineSizesFitTheLargestMaze) {
  EXPECT_EQ(MapLineBytes(Maze::kMaxSide), 32767u + 2u);  // 32767 characters and CR LF
  EXPECT_EQ(MapLineCount(Maze::kMaxSide), 32767u);
}

}  // namespace
}  // namespace quendle
