/*
 * Looks algorithms up by name or value in kAlgorithms, and carves a maze that starts fully walled,
 * drawing from one Random seeded per call.
 */
#include "quendle/generate.h"

#include "quendle/carve.h"
#include "quendle/random.h"

namespace quendle {

std::optional<Algorithm> AlgorithmNamed(std::string_view name) {
  for (const AlgorithmInfo& info : kAlgorithms) {
    if (info.name == name) return info.algorithm;
  }
  return std::nullopt;
}

std::string_view NameOf(Algorithm algorithm) {
  for (const AlgorithmInfo& info : kAlgorithms) {
    if (info.algorithm == algorithm) return info.name;
  }
  return "?";
}

Maze Generate(Algorithm algorithm, std::uint32_t height, std::uint32_t width, std::uint64_t seed) {
  Maze maze(height, width);
  Random random(seed);
  // A value outside the four enumerators matches no case, and the maze comes back with every wall
  // standing.
  switch (algorithm) {
    case Algorithm::kBacktracker: CarveBacktracker(maze, random); break;
    case Algorithm::kPrim: CarvePrim(maze, random); break;
    case Algorithm::kKruskal: CarveKruskal(maze, random); break;
    case Algorithm::kWilson: CarveWilson(maze, random); break;
  }
  return maze;
}

}  // namespace quendle
