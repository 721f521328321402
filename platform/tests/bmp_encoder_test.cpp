/*
 * Encodes small pictures into memory and checks the BMP bytes against values worked out by hand.
 * Pictures are drawn on an IndexedRaster, whose GetImage() view goes to EncodeBmp; a sink collects
 * the bytes, or counts calls and throws. The view points into the raster, so the raster has to
 * live until encoding is over. Beyond the bytes, the tests fix how the sink is called: the header
 * and palette first, then pieces of the pixel memory, and no call at all for an image that is
 * refused.
 */
#include "platform/bmp_encoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/raster.h"
#include "platform/tests/test_support.h"

namespace corvane {
namespace {

constexpr ColorValue kBlue = MakeColor(0, 0, 255);
constexpr ColorValue kGreen = MakeColor(0, 255, 0);

// An "F" in red with a green middle bar, on blue: 5 pixels wide, so every stored row
// has 3 bytes of padding, and nothing about it is symmetric.
const std::vector<std::string> kLetterF = {
    "BBBBB",  //
    "BRRRB",  //
    "BRBBB",  //
    "BRGGB",  //
    "BRBBB",  //
    "BRBBB",  //
    "BBBBB",
};

// Clear() must follow SetBackColor(): it is what makes blue the only palette entry, index 0. The
// drawing order then fixes red as 1 and green as 2, which the palette and row tests rely on.
IndexedRaster LetterF() {
  IndexedRaster raster(5, 7);
  raster.SetBackColor(kBlue);
  raster.Clear();
  raster.DrawLine(1, 1, 1, 5, kRed);
  raster.DrawLine(1, 1, 3, 1, kRed);
  raster.DrawLine(2, 3, 3, 3, kGreen);
  return raster;
}

// Joins all the sink's pieces into one file image. The default chunk of 1 MiB is larger than any
// picture drawn here.
std::vector<std::uint8_t> Encode(const ImageView& image, std::size_t chunk_bytes = 1 << 20) {
  std::vector<std::uint8_t> bytes;
  EncodeBmp(
      image,
      [&](std::span<const std::uint8_t> b) { bytes.insert(bytes.end(), b.begin(), b.end()); },
      chunk_bytes);
  return bytes;
}

// Little-endian: bytes 0x13, 0x0B give 0x0B13 = 2835. The result is 32 bits wide so that U32 can
// shift it by 16, and at() throws on a file that is too short instead of reading past its end.
std::uint32_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b.at(at) | std::uint32_t{b.at(at + 1)} << 8;
}
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}

TEST(BmpEncoder, WritesTheHeadersFieldByField) {
  const IndexedRaster raster = LetterF();
  const std::vector<std::uint8_t> bytes = Encode(raster.GetImage());
  // File header, info header and three palette entries of 4 bytes: 66 bytes before the first
  // pixel.
  const std::uint32_t pixel_offset = 14 + 40 + 3 * 4;
  // Five pixels are padded to 8 bytes a row, times 7 rows: 56 bytes, so the file has 122.
  const std::uint32_t pixel_bytes = 8 * 7;
  // Fatal on a mismatch, because the unchecked bytes[...] reads below depend on the size.
  ASSERT_EQ(bytes.size(), pixel_offset + pixel_bytes);
  // BITMAPFILEHEADER
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(U32(bytes, 2), bytes.size()) << "bfSize";
  EXPECT_EQ(U32(bytes, 6), 0u) << "bfReserved";
  EXPECT_EQ(U32(bytes, 10), pixel_offset) << "bfOffBits";
  // BITMAPINFOHEADER
  EXPECT_EQ(U32(bytes, 14), 40u) << "biSize";
  EXPECT_EQ(U32(bytes, 18), 5u) << "biWidth";
  EXPECT_EQ(U32(bytes, 22), 7u) << "biHeight: positive, rows bottom-up";
  EXPECT_EQ(U16(bytes, 26), 1u) << "biPlanes";
  EXPECT_EQ(U16(bytes, 28), 8u) << "biBitCount";
  EXPECT_EQ(U32(bytes, 30), 0u) << "biCompression: BI_RGB";
  EXPECT_EQ(U32(bytes, 34), pixel_bytes) << "biSizeImage";
  // 2835 pixels per metre is 72 per inch: 2835 * 0.0254 = 72.009.
  EXPECT_EQ(U32(bytes, 38), 2835u) << "biXPelsPerMeter";
  EXPECT_EQ(U32(bytes, 42), 2835u) << "biYPelsPerMeter";
  EXPECT_EQ(U32(bytes, 46), 3u) << "biClrUsed";
  EXPECT_EQ(U32(bytes, 50), 0u) << "biClrImportant";
  // The palette in drawing order, each colour blue, green, red, 0.
  const std::vector<std::uint8_t> palette(bytes.begin() + 54, bytes.begin() + pixel_offset);
  EXPECT_EQ(palette, (std::vector<std::uint8_t>{0xFF, 0, 0, 0,     // blue
                                                0, 0, 0xFF, 0,     // red
                                                0, 0xFF, 0, 0}));  // green
  // The size and the header can also be asked for on their own and must agree with the full
  // encoding; the header includes the palette.
  EXPECT_EQ(BmpFileSize(raster.GetImage()), bytes.size());
  EXPECT_EQ(BmpHeader(raster.GetImage()),
            std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + pixel_offset));
}

TEST(BmpEncoder, WritesTheRowsBottomUpAndPadded) {
  // The temporary raster lives to the end of this statement, long enough for Encode to copy the
  // bytes its view points to.
  const std::vector<std::uint8_t> bytes = Encode(LetterF().GetImage());
  // A letter's position is its palette index: B is 0, R is 1, G is 2.
  const std::string index_of = "BRG";  // palette order: background, then as drawn
  std::vector<std::uint8_t> expected;
  // Walked backwards because the first row in the file is the bottom row of the picture.
  for (auto row = kLetterF.rbegin(); row != kLetterF.rend(); ++row) {
    for (const char c : *row) expected.push_back(static_cast<std::uint8_t>(index_of.find(c)));
    expected.insert(expected.end(), 3, 0);
  }
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 66, bytes.end()), expected);
}

TEST(BmpEncoder, AFullPaletteHas256Quads) {
  IndexedRaster raster(16, 16);
  // White already holds index 0, so 255 more colours fill the palette exactly. Drawing them in
  // order of n gives colour n the index n; pixel (0, 0) is skipped and stays white. For n = 200
  // the pixel is (8, 12).
  for (int n = 1; n < 256; ++n) {
    raster.SetPixel(static_cast<std::int16_t>(n % 16), static_cast<std::int16_t>(n / 16),
                    MakeColor(static_cast<std::uint8_t>(n), 0, 0));
  }
  const std::vector<std::uint8_t> bytes = Encode(raster.GetImage());
  EXPECT_EQ(U32(bytes, 10), 14u + 40 + 1024) << "bfOffBits";
  EXPECT_EQ(U32(bytes, 46), 256u) << "biClrUsed";
  EXPECT_EQ(bytes.size(), 14u + 40 + 1024 + 256);
  // Quad 200 is the colour with red 200: bytes 0, 0, 200, 0.
  EXPECT_EQ(bytes[54 + 4 * 200 + 2], 200);
  EXPECT_EQ(bytes[54 + 4 * 200 + 0], 0);
}

// The pixel rows go out as spans of the image's own memory, never as a copy, in chunks
// no larger than asked; together they are the same file.
TEST(BmpEncoder, HandsOnTheImageMemoryInChunks) {
  // Rows of 37 pixels are padded to 40 bytes, so the pixel memory is 40 * 29 = 1160 bytes.
  IndexedRaster raster(37, 29);
  raster.DrawLine(0, 0, 36, 28, kRed);
  const ImageView image = raster.GetImage();
  const std::vector<std::uint8_t> whole = Encode(image, 0);
  const std::uint8_t* begin = image.bottom_up_rows;
  const std::uint8_t* end = begin + image.stride * 29;
  // One byte, a size that does not divide a row, exactly one row, exactly the whole picture, and
  // more than there is.
  for (const std::size_t chunk :
       {std::size_t{1}, std::size_t{7}, std::size_t{40}, std::size_t{1160}, std::size_t{100000}}) {
    std::vector<std::uint8_t> bytes;
    int calls = 0;
    EncodeBmp(
        image,
        [&](std::span<const std::uint8_t> b) {
          // The first call carries the header and palette, which are not part of the image memory,
          // so the size and address checks start with the second.
          if (calls++ > 0) {
            EXPECT_LE(b.size(), chunk);
            EXPECT_TRUE(b.data() >= begin && b.data() + b.size() <= end) << "a copy";
          }
          bytes.insert(bytes.end(), b.begin(), b.end());
        },
        chunk);
    EXPECT_EQ(bytes, whole) << chunk;
    // One header call plus the pixel bytes divided by the chunk, rounded up: for 7 that is 1 + 166
    // = 167 calls, for 100000 it is 2.
    EXPECT_EQ(calls, 1 + static_cast<int>((1160 + chunk - 1) / chunk)) << chunk;
  }
}

TEST(BmpEncoder, ASinkFailurePassesThroughAndStops) {
  const IndexedRaster raster = LetterF();
  int calls = 0;
  EXPECT_THROW(EncodeBmp(
                   raster.GetImage(),
                   [&](std::span<const std::uint8_t>) {
                     // With chunks of 8 bytes the 56 pixel bytes would take seven calls after the
                     // header. Failing on the first of them and ending at a count of 2 shows that
                     // nothing more is sent.
                     if (++calls == 2) throw Failure("disk full");
                   },
                   8),
               Failure);
  EXPECT_EQ(calls, 2);
}

struct BadImage {
  const char* name;
  friend void PrintTo(const BadImage& c, std::ostream* out) { *out << c.name; }
  // Filled in the order width, height, stride, {palette, number of colours}, rows.
  ImageView image;
};

class BmpEncoderRefuses : public ::testing::TestWithParam<BadImage> {};

// A refusal after the header had gone out would leave a partial file behind, so the sink must not
// be called even once. BmpFileSize has to refuse the same images.
TEST_P(BmpEncoderRefuses, BeforeTheSinkSeesAByte) {
  bool called = false;
  EXPECT_THROW(EncodeBmp(GetParam().image, [&](std::span<const std::uint8_t>) { called = true; }),
               Failure);
  EXPECT_FALSE(called);
  EXPECT_THROW(BmpFileSize(GetParam().image), Failure);
}

// 257 entries, so the case with one colour too many still points at memory that exists.
const ColorValue kPalette[257] = {};
// Enough for the 2 x 2 cases, which need at most 8 bytes. The 65536 x 65536 case claims 4 GiB of
// it and so must be refused from its sizes alone, before a pixel is read.
const std::uint8_t kPixels[64] = {};

// The 2 x 2 cases depart in one respect from a valid image with stride 4 and one colour.
// UnpaddedRows has stride 2, where a row of 2 pixels needs 4 bytes.
INSTANTIATE_TEST_SUITE_P(
    BmpEncoder, BmpEncoderRefuses,
    ::testing::Values(BadImage{"NoWidth", {0, 2, 0, {kPalette, 1}, kPixels}},
                      BadImage{"NoHeight", {2, 0, 4, {kPalette, 1}, kPixels}},
                      BadImage{"NegativeHeight", {2, -2, 4, {kPalette, 1}, kPixels}},
                      BadImage{"NoPalette", {2, 2, 4, {kPalette, 0}, kPixels}},
                      BadImage{"TooManyColours", {2, 2, 4, {kPalette, 257}, kPixels}},
                      BadImage{"UnpaddedRows", {2, 2, 2, {kPalette, 1}, kPixels}},
                      BadImage{"NoPixels", {2, 2, 4, {kPalette, 1}, nullptr}},
                      // A file over 4 GiB: its sizes do not fit the header's fields.
                      BadImage{"TooLarge", {65536, 65536, 65536, {kPalette, 1}, kPixels}}),
    testing::CaseName());

}  // namespace
}  // namespace corvane
