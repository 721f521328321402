/*
 * Checks how DrawSegment builds a thick line out of thin strokes, using a surface that logs the
 * calls made on it. One stroke appears in the log as pixel, line, pixel, and line size 5 gives
 * five strokes. The log tests fix the order and offsets of the strokes, while the table cases
 * compare only the pixels left on the grid. The last test covers offsets that leave the 16-bit
 * range.
 */
#include "maze_picture/segment.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "maze_picture/int16.h"
#include "testing/pixel_grid_surface.h"

namespace corvane {
namespace {

using ::corvane::testing::PixelGridSurface;

TEST(DrawSegmentTest, LineSizeOneIsPixelLinePixel) {
  PixelGridSurface surface(30, 30);
  DrawSegment(surface, 1, 10, 20, 15, 20, kBlack);
  EXPECT_EQ(surface.log, (std::vector<std::string>{"pixel (10,20)", "line (10,20)-(15,20)",
                                                   "pixel (15,20)"}));
}

// The offsets run 0, -1, +1, -1, +1, so strokes four and five retrace two and three. That is why
// the table below expects the same three columns for line sizes 3, 4 and 5.
TEST(DrawSegmentTest, StrokeOffsetsAlternateFromMinusOne) {
  PixelGridSurface surface(30, 30);
  DrawSegment(surface, 5, 10, 20, 15, 20, kBlack);
  const std::vector<std::string> expected = {
      "pixel (10,20)", "line (10,20)-(15,20)", "pixel (15,20)",   // 0
      "pixel (10,19)", "line (10,19)-(15,19)", "pixel (15,19)",   // -1
      "pixel (10,21)", "line (10,21)-(15,21)", "pixel (15,21)",   // +1
      "pixel (10,19)", "line (10,19)-(15,19)", "pixel (15,19)",   // -1
      "pixel (10,21)", "line (10,21)-(15,21)", "pixel (15,21)"};  // +1
  EXPECT_EQ(surface.log, expected);
}

struct LineSizeCase {
  std::int16_t line_size;
  std::int16_t x1, y1, x2, y2;
  std::vector<std::string> picture;  // 'W' drawn, '.' not: columns 6..10, rows 2..9
};
// GoogleTest finds this by argument-dependent lookup and uses it to print a failing parameter.
void PrintTo(const LineSizeCase& c, std::ostream* os) { *os << "line size " << c.line_size; }

class LineSizeTest : public ::testing::TestWithParam<LineSizeCase> {};

TEST_P(LineSizeTest, DrawsTheStrokesAcrossTheSegment) {
  const LineSizeCase& c = GetParam();
  PixelGridSurface surface(20, 20);
  DrawSegment(surface, c.line_size, c.x1, c.y1, c.x2, c.y2, kBlack);
  const std::vector<std::string> picture = surface.Picture(kBlack);
  std::vector<std::string> cut;
  // Pixel (x, y) lands at cut[y - 2][x - 6], so (8, 3) is cut[1][2]. The blank margin around the
  // strokes makes one drawn too far out show up.
  for (std::size_t y = 2; y < 10; ++y) cut.push_back(picture[y].substr(6, 5));
  EXPECT_EQ(cut, c.picture);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineSizeTest,
    ::testing::Values(
        // Vertical (8, 3)-(8, 8): line size 3 covers columns 7, 8 and 9.
        LineSizeCase{1, 8, 3, 8, 8, {".....", "..W..", "..W..", "..W..", "..W..", "..W..", "..W..", "....."}},
        LineSizeCase{2, 8, 3, 8, 8, {".....", ".WW..", ".WW..", ".WW..", ".WW..", ".WW..", ".WW..", "....."}},
        LineSizeCase{3, 8, 3, 8, 8, {".....", ".WWW.", ".WWW.", ".WWW.", ".WWW.", ".WWW.", ".WWW.", "....."}},
        LineSizeCase{4, 8, 3, 8, 8, {".....", ".WWW.", ".WWW.", ".WWW.", ".WWW.", ".WWW.", ".WWW.", "....."}},
        LineSizeCase{5, 8, 3, 8, 8, {".....", ".WWW.", ".WWW.", ".WWW.", ".WWW.", ".WWW.", ".WWW.", "....."}},
        // Horizontal (7, 5)-(9, 5): line size 2 adds the row above.
        LineSizeCase{2, 7, 5, 9, 5, {".....", ".....", ".WWW.", ".WWW.", ".....", ".....", ".....", "....."}},
        // A single pixel counts as vertical: its strokes lie side by side in one row.
        LineSizeCase{3, 8, 5, 8, 5, {".....", ".....", ".....", ".WWW.", ".....", ".....", ".....", "....."}}));

TEST(DrawSegmentTest, SlantedSegmentShiftsInY) {
  PixelGridSurface surface(30, 30);
  DrawSegment(surface, 2, 1, 1, 4, 7, kBlack);
  // ASSERT stops the test here, because the lines below index entries 3 to 5.
  ASSERT_EQ(surface.log.size(), 6u);
  EXPECT_EQ(surface.log[3], "pixel (1,0)");
  EXPECT_EQ(surface.log[4], "line (1,0)-(4,6)");
  EXPECT_EQ(surface.log[5], "pixel (4,6)");
}

TEST(DrawSegmentTest, OverflowFailsAfterTheStrokesBeforeIt) {
  PixelGridSurface surface(2, 2);
  // The segment is horizontal, so its second stroke needs y = -32768 - 1, which does not fit 16
  // bits. The base stroke lies outside the 2 x 2 raster but is still logged.
  EXPECT_THROW(DrawSegment(surface, 2, 5, -32768, 9, -32768, kBlack), Int16Overflow);
  EXPECT_EQ(surface.log.size(), 3u);  // the base stroke was drawn
  EXPECT_THROW(DrawSegment(surface, -32768, 0, 0, 1, 0, kBlack), Int16Overflow);
}

}  // namespace
}  // namespace corvane
