#pragma once
// Generate: a perfect maze (every cell reachable, exactly one path between any two cells)
// of height x width cells, made by one of four algorithms from a seed, with its solution
// path marked. The same algorithm, size and seed give the same maze on every platform.
//
//   Maze maze = Generate(Algorithm::kBacktracker, 20, 30, 12345);
//
// Sides 1 to Maze::kMaxSide; outside that std::invalid_argument. std::bad_alloc when the
// memory runs out. Memory per cell, besides the maze's own three bits:
//   backtracker  3 bits at most (visited mark; the stack of steps, which is also the path)
//   prim         2 bits (two marks) and 4 bytes per cell on the frontier
//   kruskal      12 bytes (a shuffled list of all walls, a union-find forest)
//   wilson       3 bits (in-tree mark, the walk's way out of each cell)
// and for all but the backtracker, afterwards, at most 2 bits to search the path.

#include <cstdint>
#include <optional>
#include <string_view>

#include "quendle/maze.h"

namespace quendle {

enum class Algorithm { kBacktracker, kPrim, kKruskal, kWilson };

struct AlgorithmInfo {
  Algorithm algorithm;
  std::string_view name;     // as given to --algorithm
  std::string_view summary;  // what its mazes look like, for --help
};

inline constexpr AlgorithmInfo kAlgorithms[] = {
    {Algorithm::kBacktracker, "backtracker", "long winding corridors, few dead ends (the default)"},
    {Algorithm::kPrim, "prim", "many short dead ends branching everywhere"},
    // Kruskal's random order does not make all mazes equally likely: of the 15 perfect
    // mazes of 2 x 3 cells the most frequent comes about 1.25 times as often as the rarest.
    {Algorithm::kKruskal, "kruskal", "walls removed in random order: many short dead ends"},
    {Algorithm::kWilson, "wilson", "every perfect maze of the size equally likely"},
};

// The algorithm of the given name (exact, lower case), or nothing.
std::optional<Algorithm> AlgorithmNamed(std::string_view name);
std::string_view NameOf(Algorithm algorithm);

Maze Generate(Algorithm algorithm, std::uint32_t height, std::uint32_t width, std::uint64_t seed);

}  // namespace quendle
