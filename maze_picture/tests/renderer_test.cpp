/*
 * Checks the picture of a text map, both as the sequence of drawing calls and as final pixels.
 * Most tests build a map in memory or from a temporary file, draw it on a PixelGridSurface and
 * inspect its log or its pixels. The join tests use grid size 4 and line size 1, where each
 * half-segment is exactly one logged line, so the log shows which joins were made and in what
 * order. One test draws the same map on an IndexedRaster and compares it pixel by pixel.
 */
#include "maze_picture/renderer.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/case_name.h"

#include "maze_picture/int16.h"
#include "platform/failure.h"
#include "platform/raster.h"
#include "testing/pixel_grid_surface.h"
#include "testing/temp_dir.h"

namespace corvane {
namespace {

using ::corvane::testing::PixelGridSurface;
using ::corvane::testing::TempDir;

// The wall and path colours differ, so the colour of a shared pixel tells which piece was drawn
// last.
constexpr ColorValue kWall = 0x00AA00;
constexpr ColorValue kPath = 0x0000CC;

RenderSettings Settings(std::int16_t grid, std::int16_t line) {
  RenderSettings settings;
  settings.GridSize = grid;
  settings.LineSize = line;
  settings.BackColor = kWhite;
  settings.WallColor = kWall;
  settings.PathColor = kPath;
  return settings;
}

// The first row sets MapCols, and RenderMap ignores what a longer row holds beyond it. Both counts
// are taken before the rows are moved into the map, since the vector's contents cannot be relied
// on afterwards.
TextMap Map(std::vector<std::string> rows) {
  TextMap map;
  map.MapRows = static_cast<std::int16_t>(rows.size());
  map.MapCols = rows.empty() ? 0 : static_cast<std::int16_t>(rows[0].size());
  map.MapLines = std::move(rows);
  return map;
}

// The line operation of the half-segment from an edge of cell (x, y) to its centre at
// grid size 4 (cell k: pixels 4k..4k+3, centre 4k+2).
std::string Half(int x, int y, char edge) {
  // The edge point shares one coordinate with the centre and moves the other to the cell's first
  // or last pixel. Half(2, 1, 'r') starts at (11,6) and ends at (10,6), the same direction in
  // which the renderer draws.
  const int cx = 4 * x + 2, cy = 4 * y + 2;
  int ex = cx, ey = cy;
  if (edge == 't') ey = 4 * y;
  if (edge == 'b') ey = 4 * y + 3;
  if (edge == 'l') ex = 4 * x;
  if (edge == 'r') ex = 4 * x + 3;
  return "line (" + std::to_string(ex) + "," + std::to_string(ey) + ")-(" + std::to_string(cx) +
         "," + std::to_string(cy) + ")";
}

// Keeps the line operations in their logged order and drops the rest, such as the end pixels set
// before and after each line.
std::vector<std::string> Lines(const std::vector<std::string>& log) {
  std::vector<std::string> lines;
  for (const std::string& op : log) {
    if (op.rfind("line", 0) == 0) lines.push_back(op);
  }
  return lines;
}

struct JoinCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<std::string> halves;  // in drawing order
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// JoinCase.
void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

class JoinTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinTest, DrawsExactlyTheseHalfSegments) {
  const TextMap map = Map(GetParam().rows);
  PixelGridSurface surface(4 * (map.MapCols + 2), 4 * (map.MapRows + 2));
  RenderMap(map, Settings(4, 1), surface);
  EXPECT_EQ(Lines(surface.log), GetParam().halves);
}

// The order of the halves matters: cells go row by row, and within a cell top, bottom, left,
// right. In "PathRunsToTheMapEdge" row 1 is the top row but not the last of two, so its five cells
// each draw top, left and right, 15 halves in all, and no bottom.
INSTANTIATE_TEST_SUITE_P(
    Maps, JoinTest,
    ::testing::Values(
        JoinCase{"WallRow", {"+-+"}, {Half(1, 1, 'r'), Half(2, 1, 'l'), Half(2, 1, 'r'), Half(3, 1, 'l')}},
        JoinCase{"JunctionTableOrder", {" | ", "-+-", " | "},
                 {Half(2, 1, 'b'), Half(1, 2, 'r'), Half(2, 2, 't'), Half(2, 2, 'b'), Half(2, 2, 'l'),
                  Half(2, 2, 'r'), Half(3, 2, 'l'), Half(2, 3, 't')}},
        JoinCase{"LonePlusDrawsNothing", {"   ", " + ", "   "}, {}},
        JoinCase{"LonePathAwayFromBorderDrawsNothing", {"   ", " # ", "   "}, {}},
        JoinCase{"WallsJoinOnlyAlongTheirDirection", {"-|", "+-", "|+"}, {Half(1, 2, 'b'), Half(1, 2, 'r'), Half(2, 2, 'l'), Half(1, 3, 't')}},
        JoinCase{"PathNeverJoinsWalls", {" - ", "|#+", " | "}, {}},
        JoinCase{"PathRunsToTheMapEdge", {"#####", "     "},
                 {Half(1, 1, 't'), Half(1, 1, 'l'), Half(1, 1, 'r'), Half(2, 1, 't'), Half(2, 1, 'l'),
                  Half(2, 1, 'r'), Half(3, 1, 't'), Half(3, 1, 'l'), Half(3, 1, 'r'), Half(4, 1, 't'),
                  Half(4, 1, 'l'), Half(4, 1, 'r'), Half(5, 1, 't'), Half(5, 1, 'l'), Half(5, 1, 'r')}},
        JoinCase{"WallsInTheBorderDoNotReachOut", {"+", "|"}, {Half(1, 1, 'b'), Half(1, 2, 't')}},
        JoinCase{"OtherCharactersMeanNothing", {"     ", " +a+ ", " \t#x ", " |?| ", "     "}, {}}),
    ::corvane::testing::CaseName());

TEST(RenderMapTest, ClosedSquareAtGridFour) {
  const TextMap map = Map({"+-+", "| |", "+-+"});
  PixelGridSurface surface(1, 1);
  surface.SetWidth(20);
  surface.SetHeight(20);
  RenderMap(map, Settings(4, 1), surface);
  std::vector<std::string> expected(20, std::string(20, '.'));
  // The centres of cells 1 and 3 are pixels 6 and 14, so the sides run along these rows and
  // columns, and the halves of the cells between them close every gap.
  for (int i = 6; i <= 14; ++i) {
    expected[6][static_cast<std::size_t>(i)] = expected[14][static_cast<std::size_t>(i)] = 'W';
    expected[static_cast<std::size_t>(i)][6] = expected[static_cast<std::size_t>(i)][14] = 'W';
  }
  EXPECT_EQ(surface.Picture(kWall), expected);
  // The first two entries come from SetWidth and SetHeight above; RenderMap's own setup calls
  // follow.
  const std::vector<std::string> first(surface.log.begin() + 2, surface.log.begin() + 5);
  EXPECT_EQ(first, (std::vector<std::string>{"back 16777215", "clear", "pen 1"}));
}

TEST(RenderMapTest, AtGridThreeTheLaterPieceWinsWhereStrokesMeet) {
  // Even cells' centres are their last pixels, so a thick stroke reaches into the next
  // cell: pixel column 9 belongs to cell 3 and is touched by columns 2 and 3.
  auto pixel = [](std::vector<std::string> rows, int x, int y) {
    const TextMap map = Map(std::move(rows));
    PixelGridSurface surface(3 * (map.MapCols + 2), 3 * (map.MapRows + 2));
    RenderMap(map, Settings(3, 3), surface);
    return surface.At(x, y);
  };
  // With line size 3, column 2 has its centre at 8 and covers x = 7..9, while column 3 has its
  // centre at 10 and covers 9..11. Both therefore paint x = 9. The row cases below share y = 9 in
  // the same way.
  EXPECT_EQ(pixel({" |#", " |#", " |#"}, 9, 7), kPath);  // later column over earlier
  EXPECT_EQ(pixel({" #|", " #|", " #|"}, 9, 7), kWall);
  EXPECT_EQ(pixel({"   ", "---", "###"}, 4, 9), kPath);  // row below over row above
  EXPECT_EQ(pixel({"   ", "###", "---"}, 4, 9), kWall);
}

TEST(RenderMapTest, EmptyMapLeavesTheSurfaceCleared) {
  TempDir dir;
  TextMap map;
  map.MapCols = 7;
  PixelGridSurface surface(3, 3);
  LoadAndDrawMap(map, Settings(5, 1), surface, dir.Write("empty.txt", ""), false, 0, 0);
  EXPECT_EQ(map.MapRows, 0);
  EXPECT_EQ(surface.Width(), 45);   // MapCols unchanged: (7 + 2) x 5
  EXPECT_EQ(surface.Height(), 10);  // 2 x GridSize
  EXPECT_TRUE(Lines(surface.log).empty());
  EXPECT_EQ(surface.log.back(), "pen 1");
}

TEST(LoadAndDrawMapTest, PictureSideLimitAtGridTwentyFive) {
  TempDir dir;
  const auto file = dir.Write("wide.txt", std::string(1309, ' ') + "\n");
  TextMap map;
  PixelGridSurface surface;
  LoadAndDrawMap(map, Settings(25, 1), surface, file, true, 1308, 1);
  EXPECT_EQ(surface.Width(), 32750);
  try {
    LoadAndDrawMap(map, Settings(25, 1), surface, file, true, 1309, 1);
    FAIL() << "no overflow";
  } catch (const Int16Overflow& overflow) {
    EXPECT_STREQ(overflow.what(), "picture width in pixels is 32775, above the 16-bit limit 32767");
  }
  // (10921 + 2) x 3 = 32769, so the height overflows before the rows are read; that the file has a
  // single line plays no part.
  EXPECT_THROW(LoadAndDrawMap(map, Settings(3, 1), surface, file, true, 1, 10921), Int16Overflow);
}

TEST(LoadAndDrawMapTest, MissingRowFailsAfterSizingBeforeDrawing) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 20; ++i) bytes += std::string(21, '-') + "\r\n";
  TextMap map;
  PixelGridSurface surface;
  // The file has 20 rows but 21 are asked for. The sides are set first, (21 + 2) x 5 = 115, and
  // reading the rows fails before RenderMap can log its background, clear and pen calls.
  EXPECT_THROW(LoadAndDrawMap(map, Settings(5, 1), surface, dir.Write("maze.txt", bytes), true, 21, 21),
               Failure);
  EXPECT_EQ(surface.log, (std::vector<std::string>{"width 115", "height 115"}));
}

TEST(LoadAndDrawMapTest, ShortRowsActAsEmptyNeighbours) {
  TempDir dir;
  const auto file = dir.Write("maze.txt", "+-+-+\n+\n+-+-+\n");
  TextMap map;
  PixelGridSurface surface;
  LoadAndDrawMap(map, Settings(4, 1), surface, file, true, 5, 3);
  // Row 2 holds one "+", which joins the "+" above and below it; the "+" in column 3
  // finds nothing below it.
  const auto lines = Lines(surface.log);
  // Counts exact matches, so a half drawn twice fails the test just as a missing one does.
  auto drawn = [&](const std::string& half) {
    return std::count(lines.begin(), lines.end(), half);
  };
  EXPECT_EQ(drawn(Half(1, 2, 't')), 1);
  EXPECT_EQ(drawn(Half(1, 2, 'b')), 1);
  EXPECT_EQ(drawn(Half(1, 2, 'r')), 0);
  EXPECT_EQ(drawn(Half(3, 1, 'b')), 0);
  EXPECT_EQ(lines.size(), 20u);  // 9 in each wall row, 2 in row 2
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// The raster is drawn on through an inlined fast path; it must give exactly the picture
// the plain reference surface gives, overlaps at grid 3 included.
TEST(RenderMapTest, RasterPathMatchesTheReferenceSurface) {
  // The fixed seed gives the same map on every run. Unsigned arithmetic wraps by definition, and
  // the shift by 16 skips the low bits, which repeat quickly in a generator of this kind. The
  // remainder by 10 picks one of the ten characters and never the terminating zero.
  std::uint32_t state = 12345;
  auto next = [&state] { return state = state * 1103515245u + 12345u; };
  const char kChars[] = "+-|# #+-|x";
  std::vector<std::string> rows(23, std::string(31, ' '));
  for (auto& row : rows) {
    for (char& c : row) c = kChars[(next() >> 16) % 10];
  }
  const TextMap map = Map(rows);
  // Line size 5 checks that the raster may skip the repeated strokes, line size 2 has a stroke on
  // one side only, and line size 1 has no shifted strokes.
  for (auto [grid, line] : {std::pair{3, 3}, {3, 5}, {4, 2}, {7, 1}}) {
    const RenderSettings settings = Settings(static_cast<std::int16_t>(grid), static_cast<std::int16_t>(line));
    const int width = grid * (map.MapCols + 2), height = grid * (map.MapRows + 2);
    PixelGridSurface reference(width, height);
    RenderMap(map, settings, reference);
    IndexedRaster raster(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
    RenderMap(map, settings, raster);
    int differences = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) differences += reference.At(x, y) != raster.PixelAt(x, y);
    }
    EXPECT_EQ(differences, 0) << "grid " << grid << ", line " << line;
  }
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// After a load that failed while sizing, MapRows can exceed the rows held.
TEST(RenderMapTest, RowsMissingFromTheMapDrawNothing) {
  TextMap map = Map({"+-+", "| |"});
  // Rows 3 to 40 have no text and are read as empty, so each "|" in row 2 finds nothing below it.
  // The 200 pixels of height hold all (40 + 2) x 4 = 168.
  map.MapRows = 40;
  PixelGridSurface surface(20, 200);
  RenderMap(map, Settings(4, 1), surface);
  // "+-+" joins 4 halves; each "+" over a "|", and each "|" under a "+", one more.
  EXPECT_EQ(Lines(surface.log).size(), 8u);
}

}  // namespace
}  // namespace corvane
