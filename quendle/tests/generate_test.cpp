// Every algorithm, several seeds and the shapes that break generators, judged by the
// independent checker; then reproducibility, and what sets the algorithms apart.

#include "quendle/generate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <tuple>

#include "quendle/map_text.h"
#include "quendle/tests/maze_checker.h"

namespace quendle {

// Where the test names look for it: beside Algorithm.
void PrintTo(Algorithm a, std::ostream* os) { *os << NameOf(a); }

namespace {

using testing::FindMazeFault;
using testing::Fnv1a64;

struct Shape {
  std::uint32_t height, width;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.height << " x " << s.width; }

constexpr Algorithm kAll[] = {Algorithm::kBacktracker, Algorithm::kPrim, Algorithm::kKruskal, Algorithm::kWilson};
// One cell; one row; one column; the smallest square; taller than wide (swapped sides
// show); wide, with rows that do not start on a word of bits.
constexpr Shape kShapes[] = {{1, 1}, {1, 9}, {9, 1}, {2, 2}, {30, 20}, {300, 400}};
constexpr std::uint64_t kSeeds[] = {0, 1, 0xFFFFFFFFFFFFFFFF};

class EveryMaze : public ::testing::TestWithParam<std::tuple<Algorithm, Shape, std::uint64_t>> {};

TEST_P(EveryMaze, IsPerfectAndItsSolutionIsTheOnePath) {
  const auto [algorithm, shape, seed] = GetParam();
  const Maze maze = Generate(algorithm, shape.height, shape.width, seed);
  EXPECT_EQ(FindMazeFault(MapText(maze, MapKind::kMaze), MapText(maze, MapKind::kSolution), shape.height,
                          shape.width),
            "");
}

std::string CaseName(const ::testing::TestParamInfo<EveryMaze::ParamType>& param_info) {
  const auto& [algorithm, shape, seed] = param_info.param;
  return std::string(NameOf(algorithm)) + "_" + std::to_string(shape.height) + "x" + std::to_string(shape.width) +
         "_seed" + std::to_string(seed);
}

INSTANTIATE_TEST_SUITE_P(AlgorithmsShapesSeeds, EveryMaze,
                         ::testing::Combine(::testing::ValuesIn(kAll), ::testing::ValuesIn(kShapes),
                                            ::testing::ValuesIn(kSeeds)),
                         CaseName);

std::uint64_t DigestOf(const Maze& maze) {
  return Fnv1a64(MapText(maze, MapKind::kSolution), Fnv1a64(MapText(maze, MapKind::kMaze)));
}

// Pinned digests of both files for 30 x 20 cells, seed 20240613. A different compiler,
// library or platform must give the same; a change here changes every maze ever shared
// by its seed, so it must be deliberate.
TEST(Generate, AFixedSeedGivesFixedFiles) {
  const std::map<Algorithm, std::uint64_t> pinned = {
      {Algorithm::kBacktracker, 0x0e95f270cf42e8e6u},
      {Algorithm::kPrim, 0x166fd93afe28598au},
      {Algorithm::kKruskal, 0x42299033038e4696u},
      {Algorithm::kWilson, 0xf010c197d3b7c462u},
  };
  for (const auto& [algorithm, digest] : pinned) {
    EXPECT_EQ(DigestOf(Generate(algorithm, 30, 20, 20240613)), digest) << NameOf(algorithm);
  }
}

TEST(Generate, AnotherSeedGivesAnotherMaze) {
  for (const Algorithm algorithm : kAll) {
    EXPECT_NE(DigestOf(Generate(algorithm, 30, 20, 1)), DigestOf(Generate(algorithm, 30, 20, 2))) << NameOf(algorithm);
  }
}

TEST(Generate, RefusesSidesOutsideOneTo16383) {
  EXPECT_THROW(Generate(Algorithm::kBacktracker, 0, 5, 1), std::invalid_argument);
  EXPECT_THROW(Generate(Algorithm::kBacktracker, 5, 16384, 1), std::invalid_argument);
}

// The share of dead-end cells (one way out) in a 100 x 100 maze: the backtracker's long
// corridors have few, the others many. Mixing the algorithms up shows here.
double DeadEndShare(const Maze& maze) {
  int dead_ends = 0;
  for (std::uint32_t r = 0; r < maze.height(); ++r) {
    for (std::uint32_t c = 0; c < maze.width(); ++c) {
      int ways = 0;
      for (const Direction d : kDirections) ways += maze.IsOpen({r, c}, d) ? 1 : 0;
      dead_ends += ways == 1 ? 1 : 0;
    }
  }
  return dead_ends / static_cast<double>(maze.cells());
}

TEST(Generate, EachAlgorithmHasItsOwnCharacter) {
  const struct {
    Algorithm algorithm;
    double low, high;
  } expected[] = {{Algorithm::kBacktracker, 0.05, 0.15},
                  {Algorithm::kPrim, 0.30, 0.42},
                  {Algorithm::kKruskal, 0.27, 0.33},
                  {Algorithm::kWilson, 0.27, 0.32}};
  for (const auto& e : expected) {
    const double share = DeadEndShare(Generate(e.algorithm, 100, 100, 5));
    EXPECT_GE(share, e.low) << NameOf(e.algorithm);
    EXPECT_LE(share, e.high) << NameOf(e.algorithm);
  }
}

// A 2 x 3 grid has 15 perfect mazes. Wilson's must all come about equally often: a
// chi-square test over 15000 seeds (fixed, so the test always gives the same verdict).
TEST(Generate, WilsonMakesEveryPerfectMazeEquallyLikely) {
  std::map<std::string, int> seen;
  const int runs = 15000;
  for (int seed = 0; seed < runs; ++seed) {
    ++seen[MapText(Generate(Algorithm::kWilson, 2, 3, static_cast<std::uint64_t>(seed)), MapKind::kMaze)];
  }
  ASSERT_EQ(seen.size(), 15u);
  double chi_square = 0;
  for (const auto& [text, count] : seen) chi_square += std::pow(count - runs / 15.0, 2) / (runs / 15.0);
  EXPECT_LT(chi_square, 36.1);  // 14 degrees of freedom, p = 0.001
}

}  // namespace
}  // namespace quendle
