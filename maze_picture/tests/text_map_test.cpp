/*
 * Runs the two passes over a map file, FindMapSize and then ReadMapLines, on small files written
 * to a temporary folder, and looks characters up with MapCharAt. The order matters: the read pass
 * takes its row count and row width from the MapCols and MapRows that the first pass stored. Many
 * tests therefore preset fields of the TextMap, to tell a value that was set from one left alone.
 * The failure tests also check what the map holds after the throw.
 */
#include "maze_picture/text_map.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/case_name.h"

#include "platform/failure.h"
#include "testing/temp_dir.h"

namespace corvane {
namespace {

using ::corvane::testing::TempDir;

struct ScanCase {
  const char* name;
  // A std::string rather than a C string, because one case contains a zero byte and passes its
  // length explicitly.
  std::string bytes;
  std::int16_t cols;  // MapCols before the load is 99
  std::int16_t rows;
  std::vector<std::string> lines;
};
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class ScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanTest, FindsTheSizeAndReadsExactlyThoseLines) {
  const ScanCase& c = GetParam();
  TempDir dir;
  const auto file = dir.Write("map.txt", c.bytes);
  TextMap map;
  // No file in the table has lines of 99 characters, so finding 99 afterwards means the scan did
  // not touch MapCols.
  map.MapCols = 99;
  FindMapSize(map, file, false, 0, 0);
  EXPECT_EQ(map.MapCols, c.cols);
  EXPECT_EQ(map.MapRows, c.rows);
  ReadMapLines(map, file);
  EXPECT_EQ(map.MapLines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ScanTest,
    ::testing::Values(
        ScanCase{"FiveLinesThenOther", "+-+-+-+\r\n|     |\r\n+ +-+ +\r\n| | | |\r\n+-+ +-+\r\n\r\nmore text\r\n", 7, 5,
                 {"+-+-+-+", "|     |", "+ +-+ +", "| | | |", "+-+ +-+"}},
        ScanCase{"SecondLineShorter", "abc\r\nab\r\nabc\r\n", 3, 1, {"abc"}},
        ScanCase{"SecondLineLonger", "abc\r\nabcd\r\n", 3, 1, {"abc"}},
        ScanCase{"TerminatedAtEnd", "ab\r\ncd\r\n", 2, 2, {"ab", "cd"}},
        ScanCase{"UnterminatedAtEnd", "ab\r\ncd", 2, 2, {"ab", "cd"}},
        ScanCase{"EmptyFileKeepsColumns", "", 99, 0, {}},
        ScanCase{"LeadingEmptyLines", "\r\n\r\n\r\nabc\r\n", 0, 3, {"", "", ""}},
        ScanCase{"LoneLineFeeds", "ab\ncd\nef", 2, 3, {"ab", "cd", "ef"}},
        ScanCase{"LoneCarriageReturns", "ab\rcd\r", 2, 2, {"ab", "cd"}},
        ScanCase{"MixedLineEnds", "ab\r\ncd\ref\ngh", 2, 4, {"ab", "cd", "ef", "gh"}},
        ScanCase{"CarriageReturnBeforeEmptyLine", "ab\r\r\ncd", 2, 1, {"ab"}},
        ScanCase{"BytesAreCharacters", std::string("a\0\t\r\n\xff\x01#\r\n", 10), 3, 2,
                 {std::string("a\0\t", 3), "\xff\x01#"}}),
    ::corvane::testing::CaseName());

TEST(ScanTest, FirstLineOfAtMost32767Characters) {
  TempDir dir;
  TextMap map;
  const auto longest = dir.Write("longest.txt", std::string(32767, '-') + "\r\n");
  FindMapSize(map, longest, false, 0, 0);
  EXPECT_EQ(map.MapCols, 32767);

  // A fresh map with MapCols 5 makes an unwanted assignment visible: the length check throws
  // before MapCols is set, so 5 must survive.
  map = TextMap{};
  map.MapCols = 5;
  const auto too_long = dir.Write("long.txt", std::string(40000, '-'));
  try {
    FindMapSize(map, too_long, false, 0, 0);
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_NE(std::string(failure.what()).find("longer than 32767 characters"), std::string::npos);
  }
  EXPECT_EQ(map.MapCols, 5);
}

TEST(ScanTest, The32768thRowOverflowsAfterTheColumnsAreSet) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 32768; ++i) bytes += "ab\n";
  TextMap map;
  // The width is stored after the first line, but the row count is kept in a local and stored only
  // when the scan ends. The throw at row 32768 therefore leaves MapCols at 2 and MapRows at its
  // initial 0.
  EXPECT_THROW(FindMapSize(map, dir.Write("tall.txt", bytes), false, 0, 0), Failure);
  EXPECT_EQ(map.MapCols, 2);
  EXPECT_EQ(map.MapRows, 0);

  // One row "ab\n" is 3 bytes, so this removes exactly the last row. The final line feed ends row
  // 32767 and does not begin another.
  bytes.resize(bytes.size() - 3);  // 32767 rows fit
  FindMapSize(map, dir.Write("fits.txt", bytes), false, 0, 0);
  EXPECT_EQ(map.MapRows, 32767);
}

TEST(SizeKnownTest, TakesTheSizeWithoutOpeningTheFile) {
  TextMap map;
  // With the size known, the function returns before it opens a file, so a missing path does not
  // matter and even -4 columns are stored unchecked.
  FindMapSize(map, "/no/such/file", true, -4, 40);
  EXPECT_EQ(map.MapCols, -4);
  EXPECT_EQ(map.MapRows, 40);
}

TEST(SizeKnownTest, ShortAndLongRowsKeepOnlyWhatCanBeLookedAt) {
  TempDir dir;
  // The rows have 11, 8 and 100 characters against a known width of 11: the short one is not
  // padded, and the long one is cut to 11.
  const auto file = dir.Write("map.txt", "+----+----+\n|  short\n" + std::string(100, '#') + "\n");
  TextMap map;
  FindMapSize(map, file, true, 11, 3);
  ReadMapLines(map, file);
  ASSERT_EQ(map.MapLines.size(), 3u);
  EXPECT_EQ(map.MapLines[1], "|  short");
  EXPECT_EQ(map.MapLines[2], std::string(11, '#'));
  EXPECT_EQ(map.MapCharAt(8, 2), "t");
  EXPECT_EQ(map.MapCharAt(9, 2), "");  // beyond the short row: nothing, not a space
  EXPECT_EQ(map.MapCharAt(11, 3), "#");
}

TEST(SizeKnownTest, TooFewLinesFailsAtTheFirstMissingRow) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 20; ++i) bytes += std::string(21, ' ') + "\r\n";
  const auto file = dir.Write("maze.txt", bytes);
  TextMap map;
  // ReadMapLines replaces the rows before it reads, so this one must be gone even though the load
  // fails.
  map.MapLines = {"old"};
  FindMapSize(map, file, true, 21, 21);
  try {
    ReadMapLines(map, file);
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_NE(std::string(failure.what()).find("ends after 20 lines; 21 expected"), std::string::npos);
  }
  // All 21 rows are created empty up front and then filled in turn. The read for row 21 finds no
  // characters and throws, which leaves 20 filled rows and an empty last one.
  ASSERT_EQ(map.MapLines.size(), 21u);  // the old rows are gone, the missing one is empty
  EXPECT_EQ(map.MapLines[19], std::string(21, ' '));
  EXPECT_EQ(map.MapLines[20], "");
}

TEST(MapFileTest, FilesThatCannotBeReadFailWithTheirCause) {
  TempDir dir;
  TextMap map;
  // Returns the failure's text, or "no failure" when nothing was thrown, so that a missing
  // exception shows up as a plain text mismatch.
  auto cause = [&](const std::filesystem::path& path) {
    try {
      FindMapSize(map, path, false, 0, 0);
    } catch (const Failure& failure) {
      return std::string(failure.what());
    }
    return std::string("no failure");
  };
  EXPECT_EQ(cause(dir / "missing.txt"),
            "cannot open map '" + (dir / "missing.txt").string() + "': No such file or directory");
  EXPECT_EQ(cause(""), "cannot open map: the file name is empty");
  // Opening a folder for reading succeeds on Linux and only the first read fails, hence "cannot
  // read" where a missing file gives "cannot open".
  EXPECT_EQ(cause(dir.path()), "cannot read map '" + dir.path().string() + "': Is a directory");
  map.MapRows = 1;
  EXPECT_THROW(ReadMapLines(map, dir / "missing.txt"), Failure);
}

TEST(MapCharAtTest, EmptyOutsideTheMap) {
  TextMap map;
  map.MapCols = 3;
  map.MapRows = 2;
  map.MapLines = {"+-+", "| |"};
  EXPECT_EQ(map.MapCharAt(1, 1), "+");
  EXPECT_EQ(map.MapCharAt(2, 2), " ");
  // The first four pairs lie one step outside each edge of the 3 x 2 map; the last two use the
  // 16-bit extremes.
  for (auto [x, y] : {std::pair{0, 1}, {4, 1}, {1, 0}, {1, 3}, {-32768, 1}, {32767, 32767}}) {
    EXPECT_EQ(map.MapCharAt(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)), "")
        << x << "," << y;
  }
}

// Build Maze at width 2, height 16383 sets MapRows 32767, then sizing the picture fails
// before the read pass: the rows of the earlier map are all the map holds.
TEST(MapCharAtTest, EmptyBeyondTheRowsAfterALoadFailedWhileSizing) {
  TempDir dir;
  const auto file = dir.Write("map.txt", "+-+\r\n| |\r\n");
  TextMap map;
  FindMapSize(map, file, false, 0, 0);
  ReadMapLines(map, file);
  // Only the size changes here: MapRows becomes 32767 while MapLines still holds the two rows read
  // before.
  FindMapSize(map, file, true, 5, 32767);  // what LoadAndDrawMap had set when it failed
  EXPECT_EQ(map.MapCharAt(1, 2), "|");
  // Row 3 passes the MapRows check, so only the comparison with MapLines.size() prevents an index
  // past the two stored rows.
  EXPECT_EQ(map.MapCharAt(1, 3), "");
  EXPECT_EQ(map.MapCharAt(5, 32767), "");
}

}  // namespace
}  // namespace corvane
