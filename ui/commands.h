#pragma once
// The window's commands, written once for every front end. Each arms its trap first: a
// failure (corvane::Failure or any std::exception) ends it silently for the user, runs
// its closing step and is handed to host.report_failure. A broken input rule shows its
// message and ends the command before any dialog, cursor change or file access.

#include <cstdint>
#include <string>

#include "ui/command_host.h"

namespace corvane {

inline constexpr const char* kErrorReadingFile = "Error reading from file.";
inline constexpr const char* kDone = "Done =)";
inline constexpr const char* kLargeMazeQuestion =
    "You are about to make a very large maze.  It might take a really long time and your "
    "computer might not respond for a while.  Do you wish to continue?";
inline constexpr std::int32_t kLargeMazeCells = 2500;

// The generator's file name, in the program's own folder.
#ifdef _WIN32
inline constexpr const char* kGeneratorFileName = "quendle.exe";
#else
inline constexpr const char* kGeneratorFileName = "quendle";
#endif

// "Maze Size:" CR LF "<(cols-1)/2> x <(rows-1)/2>", halves written as "4.5".
std::string MazeSizeText(std::int16_t map_cols, std::int16_t map_rows);

void OpenTextMap(WindowState& state, CommandHost& host);
void SaveMazeBitmap(WindowState& state, CommandHost& host);
void BuildMaze(WindowState& state, CommandHost& host);
// The File menu: index 0 OpenTextMap, 1 SaveMazeBitmap, anything else nothing.
void FileMenuClick(WindowState& state, CommandHost& host, std::int16_t index);
// The Color menu: index 0 BackColor, 1 WallColor, 2 PathColor.
void ColorMenuClick(WindowState& state, CommandHost& host, std::int16_t index);

}  // namespace corvane
