// Our BMP files read back by an independent decoder, Qt's, pixel for pixel.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "platform/bmp_file.h"
#include "platform/raster.h"
#include "platform/tests/test_support.h"

namespace corvane {
namespace {

using testing::TempDir;

// Pictures whose rows need every amount of padding, with asymmetric content in many
// colours: a different colour per pixel up to the palette's 256.
class QImageRoundTrip : public ::testing::TestWithParam<int> {};

ColorValue ColorAt(int x, int y) {
  const int n = (x * 7 + y * 13) % 254;  // with background and red: 256 colours
  return MakeColor(static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(255 - n),
                   static_cast<std::uint8_t>(n * 3 % 256));
}

TEST_P(QImageRoundTrip, ReadsBackTheExactColours) {
  const int width = GetParam();
  const int height = 23;
  IndexedRaster raster(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
  raster.SetBackColor(MakeColor(10, 20, 30));
  raster.Clear();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if ((x + 2 * y) % 3 != 0) {
        raster.SetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), ColorAt(x, y));
      }
    }
  }
  raster.DrawLine(0, 0, static_cast<std::int16_t>(width - 1), 0, kRed);  // the top row
  TempDir dir;
  const auto file = dir / "round trip.bmp";
  SaveImageAsBmp(raster.GetImage(), file);

  const QImage image(QString::fromStdString(file.string()));
  ASSERT_FALSE(image.isNull());
  ASSERT_EQ(image.width(), width);
  ASSERT_EQ(image.height(), height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const QRgb seen = image.pixel(x, y);
      const ColorValue drawn = raster.PixelAt(x, y);
      ASSERT_EQ(
          MakeColor(static_cast<std::uint8_t>(qRed(seen)), static_cast<std::uint8_t>(qGreen(seen)),
                    static_cast<std::uint8_t>(qBlue(seen))),
          drawn)
          << "pixel (" << x << ", " << y << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, QImageRoundTrip, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 61));

// The letter F on blue: the top row is the stroke of the F, so a file stored top-down
// or with red and blue swapped reads back visibly wrong.
TEST(QImageRoundTrip, LetterF) {
  IndexedRaster raster(6, 5);
  raster.SetBackColor(MakeColor(0, 0, 255));
  raster.Clear();
  raster.DrawLine(1, 0, 1, 4, kRed);
  raster.DrawLine(1, 0, 4, 0, kRed);
  raster.DrawLine(2, 2, 3, 2, kRed);
  TempDir dir;
  SaveImageAsBmp(raster.GetImage(), dir / "f.bmp");
  const QImage image(QString::fromStdString((dir / "f.bmp").string()));
  ASSERT_EQ(image.size(), QSize(6, 5));
  const char* const expected[] = {".####.", ".#....", ".###..", ".#....", ".#...."};
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) {
      const QRgb want = expected[y][x] == '#' ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
      EXPECT_EQ(image.pixel(x, y), want) << "pixel (" << x << ", " << y << ")";
    }
  }
}

}  // namespace
}  // namespace corvane
