#pragma once
// WriteMazeFiles: writes the two text maps of a maze (map_text.h), "maze.txt" and
// "solution.txt", into a folder: both or, on failure, neither.
//
// Each map goes to a temporary file in the same folder (".maze.txt.XXXXXX",
// ".solution.txt.XXXXXX"), line by line through a large buffer, every write checked.
// Both files are flushed to disk and closed, and only then renamed over the two names;
// last the folder itself is flushed, so the renames survive a crash too. New files get
// the usual permissions, 0666 less the umask. Memory: a buffer of about 1 MB.
//
// Failure: WriteError, naming the file and the cause,
//   "cannot write maze.txt: No space left on device"
// after both temporary files have been removed; earlier files of those names keep their
// content. A name that is taken by a folder fails before anything is written. Two
// failures come too late for that: flushing the folder after both renames (the new files
// are in place, and the message says so), and the second rename itself failing after
// the first succeeded (an I/O error; the new "maze.txt" then stands beside the earlier
// "solution.txt").
//
//   WriteMazeFiles(Generate(Algorithm::kPrim, 20, 30, seed), ".");
//
// POSIX only (mkstemp, fsync, rename).

#include <filesystem>
#include <stdexcept>

#include "platform/failure.h"
#include "quendle/maze.h"

namespace quendle {

using WriteError = corvane::Failure;

void WriteMazeFiles(const Maze& maze, const std::filesystem::path& folder);

// Has SIGINT, SIGTERM and SIGHUP remove the temporary files of a WriteMazeFiles in
// progress before they end the process as usual. Signals that are ignored stay ignored.
// For a program's main, before the first WriteMazeFiles.
void RemoveTemporaryFilesOnSignals();

}  // namespace quendle
