#pragma once
// FindMazeFault: an independent judge of the two text maps a maze run leaves, working on
// the text alone. It checks the size and line ends, every character, the two openings,
// that the maze is perfect (a union-find over the open walls: no loop, every cell
// joined), and that the solution map is the maze map with "#" on exactly the places of
// the one path from the entrance to the exit.
//
//   EXPECT_EQ(FindMazeFault(maze_text, solution_text, 20, 30), "");

#include <cstdint>
#include <string>
#include <string_view>

namespace quendle::testing {

// "" for a valid pair; otherwise the first fault found, with its map position.
std::string FindMazeFault(std::string_view maze, std::string_view solution, std::uint32_t height,
                          std::uint32_t width);

// FNV-1a, 64 bits: a digest of a text that is the same on every platform.
std::uint64_t Fnv1a64(std::string_view text, std::uint64_t hash = 14695981039346656037u);

}  // namespace quendle::testing
