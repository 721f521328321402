#pragma once
// The four ways of opening passages in a maze whose walls all stand, until it is perfect,
// and then marking its solution path. Each draws only from the Random it is given.
// Generate (generate.h) chooses among them.

#include "quendle/maze.h"
#include "quendle/random.h"

namespace quendle {

// Depth first from the entrance cell, to a random unvisited neighbour at each step,
// back along the way it came at a dead end. Its trail on first reaching the exit cell is
// the solution path, so it needs no search for it.
void CarveBacktracker(Maze& maze, Random& random);

// Grows the maze from a random cell: a random cell of the frontier joins it through a
// random wall to the maze, until no frontier is left.
void CarvePrim(Maze& maze, Random& random);

// Takes every inner wall once in random order and removes it when the cells on its two
// sides are not yet connected.
void CarveKruskal(Maze& maze, Random& random);

// Loop-erased random walks from each cell outside the maze until they hit it; yields
// every perfect maze with the same probability.
void CarveWilson(Maze& maze, Random& random);

}  // namespace quendle
