#pragma once
// Turning a text map into its picture.
//
// RenderMap: sets the surface's background, clears it, sets pen width 1, then visits
// every cell row by row from the top, each row left to right. A wall character joins
// its wall neighbours along its own direction ("+" up/down to "|"/"+", left/right to
// "-"/"+"; "-" only left/right; "|" only up/down); "#" joins neighbouring "#" and, in
// the map's outer rows and columns, the map's edge. Each join is a half-segment from the
// cell's edge to its centre; where strokes of two pieces meet, the later one wins.
//
// LoadAndDrawMap: FindMapSize, sizes the surface to (MapCols + 2) x (MapRows + 2) cells
// (a side above 32767 pixels fails), ReadMapLines, RenderMap. Failures throw
// corvane::Failure; what was already set or drawn stays.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "maze_picture/render_settings.h"
#include "maze_picture/text_map.h"
#include "platform/drawing_surface.h"

namespace corvane {

constexpr bool IsHorizontalWall(std::string_view text) { return text == "-" || text == "+"; }
constexpr bool IsVerticalWall(std::string_view text) { return text == "|" || text == "+"; }

void RenderMap(const TextMap& map, const RenderSettings& settings, DrawingSurface& surface);

void LoadAndDrawMap(TextMap& map, const RenderSettings& settings, DrawingSurface& surface,
                    const std::filesystem::path& path, bool size_known, std::int16_t columns,
                    std::int16_t rows);

}  // namespace corvane
