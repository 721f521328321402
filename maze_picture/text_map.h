#pragma once
// TextMap: a maze drawn in text, one line per row, one byte per column.
//
// A line ends at CR LF, at a lone LF or at a lone CR; a terminator at the very end of
// the file does not begin a further line. Only "+", "-", "|", "#" and " " mean anything.
//
// The two passes over a file:
// - FindMapSize: with the size known, takes it unchecked; otherwise scans the file:
//   MapCols is the first line's length (a first line over 32767 characters fails), MapRows
//   the number of lines, from the first on, that have that length (a 32768th fails). A
//   file with no line leaves MapCols as it was and sets MapRows to 0.
// - ReadMapLines: replaces MapLines by MapRows rows read from the file's start. Reading
//   past the end of the file fails. A row is kept only up to MapCols characters: nothing
//   beyond can ever be looked at.
// Failures throw corvane::Failure naming the file and the cause; values already set stay.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct TextMap {
  std::int16_t MapCols = 0;
  std::int16_t MapRows = 0;
  std::vector<std::string> MapLines;  // row y is MapLines[y - 1]

  // The character at column x, row y (both 1-based) as a text of one character, or the
  // empty text outside the map or beyond the end of a short row. Never fails.
  std::string_view MapCharAt(std::int16_t x, std::int16_t y) const {
    if (x < 1 || x > MapCols || y < 1 || y > MapRows) return {};
    // A load that fails while sizing the picture has set MapRows but not yet replaced the
    // rows: there may be fewer of them than MapRows says.
    if (static_cast<std::size_t>(y) > MapLines.size()) return {};
    const std::string& line = MapLines[static_cast<std::size_t>(y - 1)];
    if (static_cast<std::size_t>(x) > line.size()) return {};
    return std::string_view(line).substr(static_cast<std::size_t>(x - 1), 1);
  }
};

void FindMapSize(TextMap& map, const std::filesystem::path& path, bool size_known,
                 std::int16_t columns, std::int16_t rows);
void ReadMapLines(TextMap& map, const std::filesystem::path& path);

}  // namespace corvane
