/*
 * Tests IndexedRaster through its public calls and reads the results back, as colours with PixelAt
 * or as raw bytes and palette with GetImage. For the drawing cases one parameterised test runs a
 * table of calls on a fresh raster, turns it into text with Picture and compares that with rows
 * written by hand, so a clipping mistake shows as a wrong letter. ExpectZeroPadding adds what the
 * text can't show, the bytes past the right edge of each stored row. The other tests cover slanted
 * lines by measurement, the storage layout, the palette limit, clearing, resizing and refused
 * values. Each test builds its own rasters, so their order doesn't matter.
 */
#include "platform/raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/tests/test_support.h"

namespace corvane {
namespace {

// The ends of the coordinate range. From kMin to kMax is 65535 steps, too many for a signed 16-bit
// number, so lines between them catch a length or difference that is kept in the coordinate type.
constexpr std::int16_t kMin = std::numeric_limits<std::int16_t>::min();
constexpr std::int16_t kMax = std::numeric_limits<std::int16_t>::max();
// These have to stay constexpr, because Picture uses them as case labels.
constexpr ColorValue kGreen = MakeColor(0, 255, 0);
constexpr ColorValue kBlue = MakeColor(0, 0, 255);

// The picture as text, one string per row from the top: '.' white, R, G, B, K black.
std::vector<std::string> Picture(const IndexedRaster& raster) {
  std::vector<std::string> rows;
  for (int y = 0; y < raster.Height(); ++y) {
    std::string row;
    for (int x = 0; x < raster.Width(); ++x) {
      switch (raster.PixelAt(x, y)) {
        case kWhite: row += '.'; break;
        case kRed: row += 'R'; break;
        case kGreen: row += 'G'; break;
        case kBlue: row += 'B'; break;
        case kBlack: row += 'K'; break;
        // No expected picture contains '?', so a colour outside the five fails the comparison
        // instead of passing for background.
        default: row += '?'; break;
      }
    }
    rows.push_back(row);
  }
  return rows;
}

// Every byte between a row's last pixel and the next row is zero, as BMP files want.
void ExpectZeroPadding(const IndexedRaster& raster) {
  const ImageView image = raster.GetImage();
  // A failed ASSERT leaves only this helper and the calling test goes on. It stops here because
  // the offsets below are built from the stride and would point at the wrong bytes.
  ASSERT_EQ(image.stride, PaddedRowBytes(image.width));
  for (int row = 0; row < image.height; ++row) {
    // At a width of 6 the stride is 8 and x takes the values 6 and 7; at a width divisible by 4
    // there is no padding and the loop does nothing.
    for (std::size_t x = static_cast<std::size_t>(image.width); x < image.stride; ++x) {
      EXPECT_EQ(image.bottom_up_rows[static_cast<std::size_t>(row) * image.stride + x], 0)
          << "stored row " << row << ", byte " << x;
    }
  }
}

// One row of the drawing table: the calls to make and the picture they must leave. The cases fill
// it by position, so the order of the fields matters.
struct DrawCase {
  const char* name;
  // GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
  // failure would show the struct as a dump of bytes.
  friend void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.name; }
  std::function<void(IndexedRaster&)> draw;
  std::vector<std::string> expected;  // on a 6 x 4 white raster: rows need padding
};

class DrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawTest, DrawsExactlyTheClippedPixels) {
  IndexedRaster raster(6, 4);
  GetParam().draw(raster);
  EXPECT_EQ(Picture(raster), GetParam().expected);
  // A pixel written one column too far, at x = 6, would land in the padding and leave the picture
  // as expected, so the comparison above isn't enough by itself.
  ExpectZeroPadding(raster);
}

const std::vector<std::string> kEmpty = {"......", "......", "......", "......"};

INSTANTIATE_TEST_SUITE_P(
    Raster, DrawTest,
    ::testing::Values(
        DrawCase{"PixelInside",
                 [](IndexedRaster& r) { r.SetPixel(2, 1, kRed); },
                 {"......", "..R...", "......", "......"}},
        DrawCase{"PixelsAtTheCorners",
                 [](IndexedRaster& r) {
                   // Four different colours, so that a picture mirrored or turned upside down
                   // can't match.
                   r.SetPixel(0, 0, kRed);
                   r.SetPixel(5, 0, kGreen);
                   r.SetPixel(0, 3, kBlue);
                   r.SetPixel(5, 3, kBlack);
                 },
                 {"R....G", "......", "......", "B....K"}},
        DrawCase{"PixelsJustOutside",
                 [](IndexedRaster& r) {
                   // One step past each of the four sides, then both ends of the coordinate range.
                   // In a plain row * stride + x calculation (6, 0) would hit padding, while the
                   // two with a bad y would fall outside the stored rows.
                   r.SetPixel(-1, 0, kRed);
                   r.SetPixel(6, 0, kRed);
                   r.SetPixel(0, -1, kRed);
                   r.SetPixel(0, 4, kRed);
                   r.SetPixel(kMin, kMin, kRed);
                   r.SetPixel(kMax, kMax, kRed);
                 },
                 kEmpty},
        DrawCase{"Horizontal",
                 [](IndexedRaster& r) { r.DrawLine(1, 1, 4, 1, kRed); },
                 {"......", ".RRRR.", "......", "......"}},
        DrawCase{"HorizontalRightToLeft",
                 [](IndexedRaster& r) { r.DrawLine(4, 1, 1, 1, kRed); },
                 {"......", ".RRRR.", "......", "......"}},
        DrawCase{"HorizontalSinglePixel",
                 [](IndexedRaster& r) { r.DrawLine(2, 2, 2, 2, kRed); },
                 {"......", "......", "..R...", "......"}},
        DrawCase{"HorizontalThroughTheWholeRange",
                 [](IndexedRaster& r) { r.DrawLine(kMax, 3, kMin, 3, kRed); },
                 {"......", "......", "......", "RRRRRR"}},
        DrawCase{"HorizontalClippedLeft",
                 [](IndexedRaster& r) { r.DrawLine(-3, 0, 1, 0, kRed); },
                 {"RR....", "......", "......", "......"}},
        DrawCase{"HorizontalClippedRight",
                 [](IndexedRaster& r) { r.DrawLine(4, 0, 200, 0, kRed); },
                 {"....RR", "......", "......", "......"}},
        DrawCase{"HorizontalOutside",
                 [](IndexedRaster& r) {
                   // The first four lines have a y outside the raster. The last two lie on the
                   // valid row 1 and can be rejected only by their x range: one ends at -1, the
                   // other starts at 6.
                   r.DrawLine(0, -1, 5, -1, kRed);
                   r.DrawLine(0, 4, 5, 4, kRed);
                   r.DrawLine(kMin, kMin, kMax, kMin, kRed);
                   r.DrawLine(kMin, kMax, kMax, kMax, kRed);
                   r.DrawLine(-9, 1, -1, 1, kRed);
                   r.DrawLine(6, 1, 9, 1, kRed);
                 },
                 kEmpty},
        DrawCase{"Vertical",
                 [](IndexedRaster& r) { r.DrawLine(3, 0, 3, 2, kRed); },
                 {"...R..", "...R..", "...R..", "......"}},
        DrawCase{"VerticalBottomToTop",
                 [](IndexedRaster& r) { r.DrawLine(3, 3, 3, 1, kRed); },
                 {"......", "...R..", "...R..", "...R.."}},
        DrawCase{"VerticalThroughTheWholeRange",
                 [](IndexedRaster& r) { r.DrawLine(5, kMin, 5, kMax, kRed); },
                 {".....R", ".....R", ".....R", ".....R"}},
        DrawCase{"VerticalOutside",
                 [](IndexedRaster& r) {
                   // The same split for columns: four lines with a bad x, then two in the valid
                   // column 1 that end just above the raster or start just below it.
                   r.DrawLine(-1, 0, -1, 3, kRed);
                   r.DrawLine(6, 0, 6, 3, kRed);
                   r.DrawLine(kMin, kMin, kMin, kMax, kRed);
                   r.DrawLine(kMax, kMin, kMax, kMax, kRed);
                   r.DrawLine(1, -9, 1, -1, kRed);
                   r.DrawLine(1, 4, 1, 9, kRed);
                 },
                 kEmpty},
        DrawCase{"Diagonal",
                 [](IndexedRaster& r) { r.DrawLine(0, 0, 3, 3, kRed); },
                 {"R.....", ".R....", "..R...", "...R.."}},
        DrawCase{"DiagonalThroughTheWholeRange",
                 [](IndexedRaster& r) { r.DrawLine(kMin, kMin, kMax, kMax, kRed); },
                 {"R.....", ".R....", "..R...", "...R.."}},
        DrawCase{"ShallowRisingToTheLeft",
                 [](IndexedRaster& r) { r.DrawLine(5, 0, 0, 3, kRed); },
                 {".....R", "...RR.", ".RR...", "R....."}},
        // The part inside is the part of the whole line, not a line between clipped ends.
        DrawCase{"ShallowStartingOutside",
                 [](IndexedRaster& r) { r.DrawLine(-2, 0, 7, 3, kRed); },
                 {"......", "RRR...", "...RRR", "......"}},
        DrawCase{"SlantedOutside",
                 [](IndexedRaster& r) {
                   // In the first line x never reaches 0; in the next two y stays negative over a
                   // run of 65535 steps along x.
                   r.DrawLine(-9, -1, -1, 3, kRed);
                   r.DrawLine(kMin, kMin, kMax, kMin + 1, kRed);
                   r.DrawLine(kMax, kMin, kMin, -1, kRed);
                   // The bounding box of this line covers the whole raster, so comparing the ends
                   // with the edges can't reject it. On the line x + y is -5 throughout, while
                   // inside the raster it is at least 0.
                   r.DrawLine(-10, 5, 5, -10, kRed);  // passes by the top-left corner
                 },
                 kEmpty},
        DrawCase{"LaterDrawingWins",
                 [](IndexedRaster& r) {
                   // All three calls meet at (2, 1), which turns red, then blue, then green; the
                   // rest of row 1 stays red and the rest of column 2 blue, which gives "RRGRRR"
                   // in that row.
                   r.DrawLine(0, 1, 5, 1, kRed);
                   r.DrawLine(2, 0, 2, 3, kBlue);
                   r.SetPixel(2, 1, kGreen);
                 },
                 {"..B...", "RRGRRR", "..B...", "..B..."}}),
    testing::CaseName());

// A slanted line, whatever its direction, is the pixels nearest to the ideal line: one
// per step along its longer axis, both ends included.
TEST(RasterSlantedLine, IsTheNearestPixelsFromEndToEnd) {
  struct Ends {
    int x1, y1, x2, y2;
  };
  // The first eight run in the eight octants, both ways along each slope, since steep, shallow,
  // rising and falling lines can take different paths through a line algorithm. The last four are
  // extremes: a single step on the short axis over 63 on the long one, a line of two pixels, and
  // one close to 45 degrees.
  const Ends cases[] = {{2, 3, 40, 11},  {40, 11, 2, 3},  {3, 2, 11, 40},  {11, 40, 3, 2},
                        {50, 5, 10, 30}, {10, 30, 50, 5}, {5, 50, 30, 10}, {30, 10, 5, 50},
                        {0, 0, 63, 1},   {0, 63, 1, 0},   {7, 7, 8, 8},    {1, 60, 62, 2}};
  for (const Ends& e : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "(" << e.x1 << ", " << e.y1 << ")-(" << e.x2 << ", " << e.y2 << ")");
    IndexedRaster raster(64, 64);
    raster.DrawLine(static_cast<std::int16_t>(e.x1), static_cast<std::int16_t>(e.y1),
                    static_cast<std::int16_t>(e.x2), static_cast<std::int16_t>(e.y2), kRed);
    const int dx = e.x2 - e.x1, dy = e.y2 - e.y1;
    // The longer axis is also the divisor further down. No case has equal ends, so it is never 0;
    // a single point added to the table would divide by zero.
    const bool x_major = std::abs(dx) >= std::abs(dy);
    const int steps = x_major ? std::abs(dx) : std::abs(dy);
    int drawn = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        if (raster.PixelAt(x, y) != kRed) continue;
        ++drawn;
        // Distance along the shorter axis from the ideal line at this pixel.
        const double off = x_major ? y - (e.y1 + dy * double(x - e.x1) / dx)
                                   : x - (e.x1 + dx * double(y - e.y1) / dy);
        EXPECT_LE(std::abs(off), 0.5 + 1e-9) << "pixel (" << x << ", " << y << ")";
      }
    }
    // Nearness alone would also accept a line with gaps, or one with both pixels of a tie; the
    // exact count excludes these.
    EXPECT_EQ(drawn, steps + 1);
    EXPECT_EQ(raster.PixelAt(e.x1, e.y1), kRed);
    EXPECT_EQ(raster.PixelAt(e.x2, e.y2), kRed);
  }
}

TEST(RasterLayout, RowsAreStoredBottomUpWithPaddedStride) {
  // Widths 1 to 9 take in every remainder of division by 4, so the padding is 3, 2, 1 and 0 bytes
  // in turn: width 5 has stride 8, width 8 also has 8, and width 9 has 12.
  for (std::int16_t width = 1; width <= 9; ++width) {
    IndexedRaster raster(width, 3);
    raster.SetPixel(0, 0, kRed);                                      // top left
    raster.SetPixel(static_cast<std::int16_t>(width - 1), 2, kBlue);  // bottom right
    const ImageView image = raster.GetImage();
    ASSERT_EQ(image.stride, static_cast<std::size_t>((width + 3) / 4 * 4)) << width;
    // Stored bytes are palette indexes, so each is looked up before it is compared with a colour.
    const auto at = [&](std::size_t offset) { return image.palette[image.bottom_up_rows[offset]]; };
    // With 3 rows stored from the bottom, the top row of the picture starts at offset 2 * stride
    // and the bottom row at 0.
    EXPECT_EQ(at(2 * image.stride), kRed) << width;                      // last stored row
    EXPECT_EQ(at(static_cast<std::size_t>(width - 1)), kBlue) << width;  // first stored row
    ExpectZeroPadding(raster);
  }
}

// Draws the n-th of many distinct colours (none of them white) at a pixel of its own.
ColorValue NthColor(int n) { return MakeColor(static_cast<std::uint8_t>(n), 7, 9); }

TEST(RasterPalette, HoldsTheColoursDrawnSinceClear) {
  IndexedRaster raster(20, 20);
  // A new raster already holds its white background, which takes one palette entry.
  EXPECT_EQ(raster.GetImage().palette.size(), 1u);
  raster.SetPixel(1, 1, kRed);
  raster.DrawLine(0, 5, 9, 5, kRed);
  raster.SetPixel(2, 2, kRed | 0xFF000000u);  // the top byte is no part of the colour
  raster.SetPixel(3, 3, kBlue);
  raster.SetPixel(4, 4, kRed);
  const ImageView image = raster.GetImage();
  // Entries stand in the order of first use after the background, and a repeated colour, with or
  // without its top byte, adds none.
  EXPECT_EQ(std::vector<ColorValue>(image.palette.begin(), image.palette.end()),
            (std::vector<ColorValue>{kWhite, kRed, kBlue}));
  EXPECT_EQ(raster.PixelAt(2, 2), kRed);
}

TEST(RasterPalette, The257thColourFailsAndChangesNothing) {
  // White and 255 drawn colours fill the 256 entries. At 16 per row they end at (14, 15), so row
  // 16 stays white and shows any trace of a failed draw.
  IndexedRaster raster(16, 17);
  for (int n = 0; n < 255; ++n) {
    raster.SetPixel(static_cast<std::int16_t>(n % 16), static_cast<std::int16_t>(n / 16),
                    NthColor(n));
  }
  ASSERT_EQ(raster.GetImage().palette.size(), 256u);
  const ColorValue extra = MakeColor(1, 2, 3);
  try {
    raster.SetPixel(5, 16, extra);
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_NE(std::string(failure.what()).find("256 colours"), std::string::npos) << failure.what();
  }
  // A horizontal, a vertical and a slanted line, since each may be drawn by code of its own. The
  // last two begin on pixels already coloured, so a line that failed halfway would have
  // overwritten (3, 0), which is checked below.
  EXPECT_THROW(raster.DrawLine(0, 16, 15, 16, extra), Failure);
  EXPECT_THROW(raster.DrawLine(3, 0, 3, 16, extra), Failure);
  EXPECT_THROW(raster.DrawLine(0, 0, 15, 16, extra), Failure);
  EXPECT_EQ(Picture(raster).back(), "................");
  EXPECT_EQ(raster.PixelAt(3, 0), NthColor(3));
  EXPECT_EQ(raster.GetImage().palette.size(), 256u);
  // Colours it already holds still draw; a draw wholly outside needs no new slot.
  raster.SetPixel(5, 16, NthColor(7));
  EXPECT_EQ(raster.PixelAt(5, 16), NthColor(7));
  // The palette is still full here, so these pass only if clipping comes before the search for a
  // palette entry.
  EXPECT_NO_THROW(raster.SetPixel(-1, 0, extra));
  EXPECT_NO_THROW(raster.DrawLine(0, -5, 15, -5, extra));
  // Clear starts the palette over.
  raster.Clear();
  raster.SetPixel(5, 16, extra);
  EXPECT_EQ(raster.PixelAt(5, 16), extra);
  EXPECT_EQ(raster.GetImage().palette.size(), 2u);
}

TEST(RasterClear, FillsWithTheBackgroundAndResetsThePalette) {
  IndexedRaster raster(5, 3);
  raster.DrawLine(0, 1, 4, 1, kRed);
  raster.SetBackColor(kBlue);  // takes effect at the next Clear
  EXPECT_EQ(Picture(raster), (std::vector<std::string>{".....", "RRRRR", "....."}));
  raster.Clear();
  EXPECT_EQ(Picture(raster), (std::vector<std::string>{"BBBBB", "BBBBB", "BBBBB"}));
  const ImageView image = raster.GetImage();
  EXPECT_EQ(std::vector<ColorValue>(image.palette.begin(), image.palette.end()),
            std::vector<ColorValue>{kBlue});
  EXPECT_EQ(raster.BackColor(), kBlue);
  // White was dropped from the palette by Clear and has to be added again as a second entry.
  raster.SetPixel(0, 0, kWhite);
  EXPECT_EQ(raster.PixelAt(0, 0), kWhite);
  raster.Clear();
  EXPECT_EQ(raster.PixelAt(0, 0), kBlue);
  ExpectZeroPadding(raster);
}

TEST(RasterSize, ResizingDiscardsThePicture) {
  IndexedRaster raster(4, 4);
  raster.SetBackColor(kGreen);
  raster.DrawLine(0, 0, 3, 0, kRed);
  raster.SetWidth(4);  // the size it has: nothing changes
  raster.SetHeight(4);
  EXPECT_EQ(raster.PixelAt(3, 0), kRed);
  raster.SetWidth(7);
  EXPECT_EQ(raster.Width(), 7);
  EXPECT_EQ(raster.Height(), 4);
  // This pixel exists only at the new width, so it shows that the 7 x 4 raster can be drawn on
  // before the next resize discards it.
  raster.SetPixel(6, 3, kRed);
  raster.SetHeight(2);
  // The pending background colour is applied by a resize too, not just by Clear.
  EXPECT_EQ(Picture(raster), (std::vector<std::string>{"GGGGGGG", "GGGGGGG"}));
  EXPECT_EQ(raster.GetImage().palette.size(), 1u);
  ExpectZeroPadding(raster);
}

TEST(RasterSize, HoldsTheLargestPicture) {
  IndexedRaster raster(1, 1);
  // At the full size the pixels take 32768 * 32766 bytes, just under 1 GiB, so this test needs far
  // more memory than the others.
  raster.SetWidth(32766);
  raster.SetHeight(32766);
  raster.SetPixel(0, 0, kRed);
  raster.SetPixel(32765, 0, kGreen);
  raster.SetPixel(0, 32765, kBlue);
  raster.SetPixel(32765, 32765, kBlack);
  raster.SetPixel(32766, 32766, kBlack);  // just outside
  const ImageView image = raster.GetImage();
  EXPECT_EQ(image.stride, 32768u);
  EXPECT_EQ(image.At(0, 0), kRed);
  EXPECT_EQ(image.At(32765, 0), kGreen);
  EXPECT_EQ(image.At(0, 32765), kBlue);
  EXPECT_EQ(image.At(32765, 32765), kBlack);
  EXPECT_EQ(image.At(1, 1), kWhite);
  // Index 4 because white has 0 and red, green, blue and black were added in that order; the draw
  // outside the raster added nothing.
  EXPECT_EQ(image.bottom_up_rows[32765], 4);  // bottom right, first stored row
  raster.SetWidth(5);
  raster.SetHeight(5);
  EXPECT_EQ(raster.PixelAt(0, 0), kWhite);
}

class RasterBadSize : public ::testing::TestWithParam<std::int16_t> {};

TEST_P(RasterBadSize, IsRefusedAndChangesNothing) {
  const std::int16_t bad = GetParam();
  EXPECT_THROW(IndexedRaster(bad, 5), Failure);
  EXPECT_THROW(IndexedRaster(5, bad), Failure);
  IndexedRaster raster(3, 2);
  // The pixel shows that a refused size leaves the contents alone as well as the dimensions.
  raster.SetPixel(1, 1, kRed);
  EXPECT_THROW(raster.SetWidth(bad), Failure);
  EXPECT_THROW(raster.SetHeight(bad), Failure);
  EXPECT_EQ(Picture(raster), (std::vector<std::string>{"...", ".R."}));
}

INSTANTIATE_TEST_SUITE_P(Raster, RasterBadSize,
                         ::testing::Values(std::int16_t{0}, std::int16_t{-1}, kMin));

TEST(RasterPen, OnlyWidthOneIsAccepted) {
  IndexedRaster raster(3, 3);
  EXPECT_NO_THROW(raster.SetPenWidth(1));
  // Beside the neighbours of 1 this tries a negative width and the largest one; each must throw,
  // not be rounded to a width that works.
  for (const std::int16_t width : std::initializer_list<std::int16_t>{0, 2, 3, -1, kMax}) {
    EXPECT_THROW(raster.SetPenWidth(width), Failure) << width;
  }
}

}  // namespace
}  // namespace corvane
