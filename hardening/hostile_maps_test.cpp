// Hostile map files: each fails as the loader's rules say, or is drawn exactly like the
// plain map it stands for. Their cost in time and memory is measured by
// bench/hostile_maps.sh; here only what can be seen of it without a clock: rows keep no
// more than can be looked at.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "maze_picture/renderer.h"
#include "platform/bmp_encoder.h"
#include "platform/failure.h"
#include "platform/raster.h"
#include "testing/temp_dir.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using ::corvane::testing::TempDir;
using ::testing::HasSubstr;

RenderSettings Settings() {
  RenderSettings settings;
  settings.GridSize = 5;
  settings.LineSize = 2;
  return settings;
}

// A map of a maze of width x height cells with every wall standing, the entrance on the
// path, and rows ended by `eol`.
std::string Maze(int width, int height, const std::string& eol = "\r\n") {
  std::string text;
  for (int row = 0; row <= 2 * height; ++row) {
    for (int col = 0; col <= 2 * width; ++col) {
      const bool even_row = row % 2 == 0, even_col = col % 2 == 0;
      text += even_row && even_col ? '+' : even_row ? '-' : even_col ? '|' : '#';
    }
    text += eol;
  }
  return text;
}

struct Loaded {
  TextMap map;
  IndexedRaster raster{1, 1};
  std::string failure;  // empty: drawn
  std::vector<std::uint8_t> bmp;
};

// LoadAndDrawMap by scan (columns 0) or with the size given, then the BMP file's bytes.
Loaded Load(const fs::path& file, std::int16_t columns = 0, std::int16_t rows = 0) {
  Loaded loaded;
  loaded.map.MapCols = 99;
  loaded.map.MapRows = 99;
  try {
    LoadAndDrawMap(loaded.map, Settings(), loaded.raster, file, columns != 0, columns, rows);
    EncodeBmp(loaded.raster.GetImage(), [&](std::span<const std::uint8_t> bytes) {
      loaded.bmp.insert(loaded.bmp.end(), bytes.begin(), bytes.end());
    });
  } catch (const Failure& failure) {
    loaded.failure = failure.what();
  }
  return loaded;
}

class HostileMapTest : public ::testing::Test {
 protected:
  // Draws `bytes` and the plain map `plain` the same way; both must succeed with the same
  // size and the same picture.
  void ExpectDrawnAs(const std::string& bytes, const std::string& plain, std::int16_t columns = 0,
                     std::int16_t rows = 0) {
    const Loaded hostile = Load(dir_.Write("hostile.txt", bytes), columns, rows);
    const Loaded expected = Load(dir_.Write("plain.txt", plain), columns, rows);
    ASSERT_EQ(hostile.failure, "");
    ASSERT_EQ(expected.failure, "");
    EXPECT_EQ(hostile.map.MapCols, expected.map.MapCols);
    EXPECT_EQ(hostile.map.MapRows, expected.map.MapRows);
    EXPECT_TRUE(hostile.bmp == expected.bmp) << "the pictures differ";
  }

  TempDir dir_;
};

TEST_F(HostileMapTest, AFirstLineOfTenMillionCharactersFailsTheScan) {
  const std::string huge(10'000'000, '-');
  const Loaded scanned = Load(dir_.Write("map.txt", huge + "\r\n" + Maze(10, 10)));
  EXPECT_THAT(scanned.failure, HasSubstr("is longer than 32767 characters"));
  EXPECT_EQ(scanned.map.MapCols, 99);  // the length never fitted
  EXPECT_EQ(scanned.raster.Width(), 1);
}

// With the size given (Build Maze), the same line is only a row, cut to MapCols.
TEST_F(HostileMapTest, AFirstLineOfTenMillionCharactersIsCutWithTheSizeGiven) {
  std::string maze = Maze(10, 10);
  const std::string huge_first_row = maze.substr(0, 21) + std::string(10'000'000, '-');
  maze.replace(0, 21, huge_first_row);
  const Loaded loaded = Load(dir_.Write("map.txt", maze), 21, 21);
  ASSERT_EQ(loaded.failure, "");
  EXPECT_EQ(loaded.map.MapLines[0], "+-+-+-+-+-+-+-+-+-+-+");
  EXPECT_LT(loaded.map.MapLines[0].capacity(), 1024u) << "the rest of the line was kept";
  ExpectDrawnAs(maze, Maze(10, 10), 21, 21);
}

TEST_F(HostileMapTest, HundredThousandLinesOfEqualLengthOverflowTheRowCount) {
  std::string lines;
  for (int i = 0; i < 100'000; ++i) lines += "+-+\r\n";
  const Loaded scanned = Load(dir_.Write("map.txt", lines));
  EXPECT_THAT(scanned.failure, HasSubstr("has more than 32767 rows"));
  EXPECT_EQ(scanned.map.MapCols, 3);   // set by the first line
  EXPECT_EQ(scanned.map.MapRows, 99);  // never set
  // With the size given, only the rows asked for are read.
  ExpectDrawnAs(lines, "+-+\r\n+-+\r\n+-+\r\n+-+\r\n+-+\r\n", 3, 5);
}

// Every byte is one character: NUL and the other control bytes take their column and
// are drawn as nothing, like any character without a meaning.
TEST_F(HostileMapTest, NulAndControlBytesAreCharactersWithoutMeaning) {
  const std::string odd("\0\x01\x07\x08\x0b\x0c\x1b\x7f\x80\xff", 10);
  std::string hostile = Maze(6, 4), plain = hostile;
  std::size_t next = 0;
  for (std::size_t at = 0; at < hostile.size(); ++at) {
    if (hostile[at] == '#' || hostile[at] == '|') {  // pieces that would be drawn
      hostile[at] = odd[next++ % odd.size()];
      plain[at] = ' ';
    }
  }
  ExpectDrawnAs(hostile, plain);
  const Loaded loaded = Load(dir_.Write("nul.txt", hostile));
  EXPECT_EQ(loaded.map.MapCols, 13);
  EXPECT_EQ(loaded.map.MapRows, 9);
  EXPECT_EQ(loaded.map.MapCharAt(1, 2), std::string(1, '\0'));
  EXPECT_EQ(loaded.map.MapCharAt(2, 2), "\x01");
}

TEST_F(HostileMapTest, LoneCarriageReturnsEndLines) {
  ExpectDrawnAs(Maze(5, 3, "\r"), Maze(5, 3));
}

TEST_F(HostileMapTest, MixedLineEndsEachEndOneLine) {
  const std::string plain = Maze(5, 3);  // 7 lines of 11
  std::string mixed;
  const char* const ends[] = {"\r\n", "\n", "\r", "\n", "\r\n", "\r", ""};
  for (int line = 0; line < 7; ++line) mixed += plain.substr(static_cast<std::size_t>(line) * 13, 11) + ends[line];
  ExpectDrawnAs(mixed, plain);
}

// LF then CR is two line ends, with an empty line between them: the scan stops there.
TEST_F(HostileMapTest, LineFeedThenCarriageReturnIsAnEmptyLine) {
  const Loaded loaded = Load(dir_.Write("map.txt", "+-+\n\r| |\n\r+-+\n\r"));
  EXPECT_EQ(loaded.failure, "");
  EXPECT_EQ(loaded.map.MapCols, 3);
  EXPECT_EQ(loaded.map.MapRows, 1);
}

TEST_F(HostileMapTest, ARowFarLongerThanTheGivenSizeIsCut) {
  std::string maze = Maze(10, 10);
  const std::size_t row_five = 4 * 23;
  maze.insert(row_five + 21, std::string(5'000'000, '+'));
  const Loaded loaded = Load(dir_.Write("map.txt", maze), 21, 21);
  ASSERT_EQ(loaded.failure, "");
  EXPECT_EQ(loaded.map.MapLines[4].size(), 21u);
  EXPECT_LT(loaded.map.MapLines[4].capacity(), 1024u) << "the rest of the row was kept";
  ExpectDrawnAs(maze, Maze(10, 10), 21, 21);
}

}  // namespace
}  // namespace corvane
