// corvane-cli as a user runs it: exit codes, what it prints, what it leaves on disk.

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/case_name.h"

#include "testing/run_program.h"
#include "testing/temp_dir.h"

namespace corvane {
namespace {

using ::corvane::testing::ProgramResult;
using ::corvane::testing::ReadBytes;
using ::corvane::testing::RunProgram;
using ::corvane::testing::TempDir;
using ::testing::HasSubstr;

// Both paths are macros that the build must define.
const std::filesystem::path kCli = CORVANE_CLI_PATH;
const std::filesystem::path kExamples = CORVANE_EXAMPLES_DIR;

// Reads four bytes, lowest first, so 87 00 00 00 in hex gives 135. The cast to unsigned char keeps
// bytes above 127 from being sign-extended, and the caller must make sure that at + 4 lies within
// the string.
std::uint32_t Le32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return value;
}

// Each test gets its own folder and the program runs there, so relative names on the command line
// land in dir_.
class CliTest : public ::testing::Test {
 protected:
  ProgramResult Cli(std::vector<std::string> args) { return RunProgram(kCli, args, dir_.path()); }
  TempDir dir_;
};

TEST_F(CliTest, RendersAnExampleAndPrintsItsSize) {
  const ProgramResult r = Cli({"render", (kExamples / "small-solution.txt").string(), "out.bmp"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(r.out, "Maze Size:\n12 x 8\n");
  EXPECT_EQ(r.err, "");
  const std::string bmp = ReadBytes(dir_ / "out.bmp");
  // Stops the test before the reads below could run past a short file; 54 bytes are the BMP file
  // header (14) plus the common info header (40).
  ASSERT_GE(bmp.size(), 54u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  // Offsets 18 and 22 hold width and height. Twelve cells take 2 * 12 + 1 = 25 characters, the
  // frame adds 2, and 27 * 5 = 135 pixels; eight cells give 19 * 5 = 95.
  EXPECT_EQ(Le32(bmp, 18), (25u + 2) * 5);  // grid 5 by default
  EXPECT_EQ(Le32(bmp, 22), (17u + 2) * 5);
}

struct FailureCase {
  const char* name;
  std::string map;  // the map file's content; empty name: no map file
  std::vector<std::string> options;
  int exit_status;
  std::string err;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class CliFailureTest : public CliTest, public ::testing::WithParamInterface<FailureCase> {};

// Whatever goes wrong, an existing OUT is left exactly as it was.
TEST_P(CliFailureTest, SaysWhyAndLeavesOutAlone) {
  const FailureCase& c = GetParam();
  dir_.Write("map.txt", c.map);
  // The old content is a marker: if OUT were truncated or replaced before the failure, the last
  // check would see it.
  dir_.Write("out.bmp", "earlier picture");
  std::vector<std::string> args = {"render", "map.txt", "out.bmp"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  const ProgramResult r = Cli(args);
  EXPECT_EQ(r.exit_status, c.exit_status);
  EXPECT_THAT(r.err, HasSubstr(c.err));
  // Exactly one line is expected, so a failure reported twice, or followed by the usage text,
  // would be caught.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ReadBytes(dir_ / "out.bmp"), "earlier picture");
}

const std::string kSquare = "+-+\r\n| |\r\n+-+\r\n";

// Grid 30 is a valid number that breaks the input rule and exits with 2, while 40000 does not fit
// 16 bits and exits with 1. For the wide picture, (1309 + 2) * 25 = 32775 is just over 32767; one
// column fewer would give 32750 and fit. BadColour is refused by the parser, before the map is
// opened.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliFailureTest,
    ::testing::Values(
        FailureCase{"GridTooLarge", kSquare, {"--grid", "30"}, 2, "Invalid grid size."},
        FailureCase{"LineZero", kSquare, {"--line", "0"}, 2, "Invalid line size."},
        FailureCase{"GridOverflows", kSquare, {"--grid", "40000"}, 1, "grid size is 40000, above the 16-bit limit 32767"},
        FailureCase{"TooSmallMap", "+-+\r\n", {}, 1, "Error reading from file."},
        FailureCase{"PictureTooWide", std::string(1309, '-') + "\r\n" + std::string(1309, '-'), {"--grid", "25"}, 1,
                    "picture width in pixels is 32775, above the 16-bit limit 32767"},
        FailureCase{"FirstLineTooLong", std::string(40000, '-'), {}, 1, "longer than 32767 characters"},
        FailureCase{"BadColour", kSquare, {"--wall", "black"}, 2, "six hex digits"}),
    ::corvane::testing::CaseName());

TEST_F(CliTest, MissingMapAndUnwritableOutNameTheirCause) {
  ProgramResult r = Cli({"render", "missing.txt", "out.bmp"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.err, "corvane-cli: cannot open map 'missing.txt': No such file or directory\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out.bmp"));

  dir_.Write("map.txt", kSquare);
  r = Cli({"render", "map.txt", "no-folder/out.bmp"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_THAT(r.err, HasSubstr("no-folder/out.bmp"));
  // Counting the folder's entries also catches a temporary file left behind by the failed save.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);  // only map.txt
}

TEST_F(CliTest, HelpVersionAndUsage) {
  ProgramResult r = Cli({"--help"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_THAT(r.out, HasSubstr("corvane-cli render MAP OUT"));
  r = Cli({"--version"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_THAT(r.out, HasSubstr("corvane-cli "));
  r = Cli({});
  EXPECT_EQ(r.exit_status, 2);
  EXPECT_THAT(r.err, HasSubstr("no command given"));
}

TEST_F(CliTest, BuildRunsTheGeneratorBesideIt) {
  const ProgramResult r = Cli({"build", "12", "8", "--seed", "5", "--maze", "m.bmp", "--solution", "s.bmp"});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  // The seed line comes first because the generator runs before the command reports that it is
  // done.
  EXPECT_EQ(r.out, "seed 5\nDone =)\n");  // the generator's seed line, so a maze can be made again
  EXPECT_EQ(ReadBytes(dir_ / "m.bmp").substr(0, 2), "BM");
  EXPECT_EQ(ReadBytes(dir_ / "s.bmp").substr(0, 2), "BM");
  EXPECT_TRUE(std::filesystem::exists(dir_ / "maze.txt"));
}

TEST_F(CliTest, BuildWithoutAGeneratorFailsWithNothingWritten) {
  // The copy stands alone in the test's folder, so nothing lies beside the executable for the
  // build to run.
  std::filesystem::copy_file(kCli, dir_ / "corvane-cli");
  const ProgramResult r = RunProgram(dir_ / "corvane-cli", {"build", "10", "10"}, dir_.path());
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_THAT(r.err, HasSubstr("quendle"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "maze.bmp"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "solution.bmp"));
}

TEST_F(CliTest, BuildInputRulesExitTwo) {
  // Two positionals satisfy the parser, so this 2 comes from the message box path. That is why the
  // text has no "corvane-cli: " in front.
  const ProgramResult r = Cli({"build", "1", "10"});
  EXPECT_EQ(r.exit_status, 2);
  EXPECT_EQ(r.err, "Invalid dimension.\n");
}

}  // namespace
}  // namespace corvane
