/*
 * Drives the window's commands against fakes and checks what they did and in which order. The
 * fakes write to one shared event log, so a single comparison covers messages, dialogs, cursor
 * changes and generator runs, and also proves that nothing else happened. Maps and pictures are
 * real files in a temporary folder that is the working directory during a test. A test sets the
 * control texts, the dialog answers and the generator's behaviour, calls one command, then
 * compares the log, the stored state and the files.
 */
#include "ui/commands.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/case_name.h"

#include "testing/temp_dir.h"
#include "ui/settings.h"
#include "ui/tests/fakes.h"

namespace corvane {
namespace {

using ::corvane::testing::EventLog;
using ::corvane::testing::FakeHost;
using ::corvane::testing::ReadBytes;
using ::corvane::testing::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A text map of a maze of width x height cells with every wall standing.
std::string ClosedMaze(int width, int height, char cell = ' ') {
  // Even positions are walls and odd ones are cells, giving 2 x height + 1 lines of 2 x width + 1
  // characters. One cell is "+-+", "| |", "+-+". Passing '#' as the cell fills the cells with path
  // pieces.
  std::string text;
  for (int row = 0; row <= 2 * height; ++row) {
    for (int col = 0; col <= 2 * width; ++col) {
      const bool even_row = row % 2 == 0, even_col = col % 2 == 0;
      text += even_row && even_col ? '+' : even_row ? '-' : even_col ? '|' : cell;
    }
    text += "\r\n";
  }
  return text;
}

// Runs each test in a fresh working directory, since the generator's maps are read by
// their bare names.
class CommandTest : public ::testing::Test {
 protected:
  // previous_ is read in the initialiser list, before the body changes the directory.
  CommandTest() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path());
  }
  // Runs before the members are destroyed, so the process has left the folder by the time dir_
  // deletes it.
  ~CommandTest() override { std::filesystem::current_path(previous_); }

  // Replaces all four texts at once. Tests that don't call it rely on the fake's own texts, which
  // give a 10 x 10 maze.
  void SetTexts(const char* width, const char* height, const char* grid, const char* line) {
    f_.controls.texts = {{TextControl::kWidth, width},
                         {TextControl::kHeight, height},
                         {TextControl::kGridSize, grid},
                         {TextControl::kLineSize, line}};
  }
  // The generator writes both maps of the requested size, as the real one does.
  void GeneratorWritesMaps() {
    // Counts from the end of the arguments, where height and width stand, so that options placed
    // before them don't matter.
    f_.processes.behaviour = [this] {
      const int height = std::stoi(f_.processes.args.at(f_.processes.args.size() - 2));
      const int width = std::stoi(f_.processes.args.back());
      dir_.Write("maze.txt", ClosedMaze(width, height));
      std::string solution = ClosedMaze(width, height);
      // Index 1 is the second character of the first line, a '-' until now. The change also makes
      // the two saved pictures differ.
      solution[1] = '#';  // the entrance: a path piece in the top row
      dir_.Write("solution.txt", solution);
      return ProcessOutcome{true, 0, 0};
    };
  }

  // Declared before previous_ and f_, so it is created first and removed last.
  TempDir dir_;
  std::filesystem::path previous_;
  FakeHost f_;
};

// --- Build Maze: the input rules, in their order, each before anything else happens.

struct RuleCase {
  // Also becomes the test's name through CaseName.
  const char* name;
  const char *width, *height, *grid, *line;
  std::vector<std::string> log;  // everything the command did
  std::int16_t grid_size, line_size;  // stored afterwards
};
// Makes a failing case print its name instead of the raw bytes of the row.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class BuildMazeRuleTest : public CommandTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(BuildMazeRuleTest, EndsWithTheRuleItBreaks) {
  const RuleCase& c = GetParam();
  SetTexts(c.width, c.height, c.grid, c.line);
  // A No ends the large maze case at the question; the other rows stop before it.
  f_.messages.answer_yes = false;
  BuildMaze(f_.state, f_.host);
  // Compares the whole log, so a stray dialog or cursor change fails the case too.
  EXPECT_EQ(f_.log, c.log);
  EXPECT_EQ(f_.state.settings.GridSize, c.grid_size);
  EXPECT_EQ(f_.state.settings.LineSize, c.line_size);
}

// Written out rather than built from kLargeMazeQuestion, so a changed wording is noticed. The
// leading "ask " is the log's mark for a question.
const char* const kQuestion = "ask You are about to make a very large maze.  It might take a really long time and your computer might not respond for a while.  Do you wish to continue?";

// A bad dimension leaves both sizes at 0 because they have not been read yet, while a bad grid
// size leaves both stored. Ties round to even: 25.5 becomes 26, 0.5 becomes 0 and 5.5 becomes 6.
// 182 x 181 = 32942 is beyond 16 bits, so it fails without a question. Rows that break a rule log
// no "enable" or "normal", since the closing step is skipped.
INSTANTIATE_TEST_SUITE_P(
    Rules, BuildMazeRuleTest,
    ::testing::Values(
        RuleCase{"WidthBelowTwo", "1.4", "10", "5", "1", {"message Invalid dimension."}, 0, 0},
        RuleCase{"HeightEmpty", "10", "", "5", "1", {"message Invalid dimension."}, 0, 0},
        RuleCase{"DimensionFirst", "1", "7", "2", "9", {"message Invalid dimension."}, 0, 0},
        RuleCase{"GridBeforeLine", "5", "5", "2", "9", {"message Invalid grid size."}, 2, 9},
        RuleCase{"GridTooLarge", "5", "5", "25.5", "1", {"message Invalid grid size."}, 26, 1},
        RuleCase{"LineZero", "5", "5", "5", "0.5", {"message Invalid line size."}, 5, 0},
        RuleCase{"LineSix", "5", "5", "5", "5.5", {"message Invalid line size."}, 5, 6},
        // An overflow ends the command through the trap: the closing step runs.
        RuleCase{"WidthOverflows", "40000", "10", "5", "1", {"failure", "enable", "normal"}, 0, 0},
        RuleCase{"GridOverflows", "10", "10", "40000", "1", {"failure", "enable", "normal"}, 0, 0},
        RuleCase{"TooManyCells", "182", "181", "3", "1", {"failure", "enable", "normal"}, 3, 1},
        RuleCase{"LargeMazeNo", "51", "50", "5", "1", {kQuestion}, 5, 1}),
    ::corvane::testing::CaseName());

TEST_F(CommandTest, LargeMazeQuestionAbove2500Cells) {
  f_.messages.answer_yes = false;
  // 50 x 50 = 2500 is still allowed silently and 51 x 50 = 2550 is not. 181 x 181 = 32761 is the
  // largest square whose cell count fits 16 bits. "1.5" rounds to 2, so the last case is a valid
  // maze of 4 cells.
  for (auto [width, height, asks] :
       {std::tuple{"50", "50", false}, {"51", "50", true}, {"181", "181", true}, {"1.5", "2", false}}) {
    f_.log.clear();
    SetTexts(width, height, "5", "1");
    BuildMaze(f_.state, f_.host);
    // Guards the index below: an empty log has no first entry.
    ASSERT_FALSE(f_.log.empty());
    EXPECT_EQ(f_.log[0] == kQuestion, asks) << width << " x " << height;
  }
}

// --- Build Maze: dialogs, generator and pictures.

TEST_F(CommandTest, BuildMazeSuccessSavesBothPictures) {
  // Width and height differ so that swapping them would show in the run entry and in the picture's
  // size.
  SetTexts("30", "20", "4", "1");
  GeneratorWritesMaps();
  f_.dialog.file_answers = {(dir_ / "m.bmp").string(), (dir_ / "s.bmp").string()};
  // A wrong folder beforehand shows that the command sets its own, and on_show then moves it, as a
  // user browsing elsewhere would.
  f_.dialog.Properties().initial_dir = "/somewhere/else";
  f_.dialog.on_show = [this] { f_.dialog.Properties().initial_dir = "/moved/by/first"; };
  BuildMaze(f_.state, f_.host);

  EXPECT_THAT(f_.log, ElementsAre("dialog save Save the maze as:", "dialog save Save the solution as:",
                                  "busy", "disable", "run 20 30", "message Done =)", "enable", "normal"));
  ASSERT_EQ(f_.dialog.shown.size(), 2u);
  const DialogProperties& first = f_.dialog.shown[0];
  const DialogProperties& second = f_.dialog.shown[1];
  EXPECT_EQ(first.initial_dir, "/opt/corvane/bin");
  EXPECT_EQ(second.initial_dir, "/moved/by/first");  // set only before the first dialog
  EXPECT_EQ(first.filter, "Bitmap file (*.bmp)|*.bmp");
  EXPECT_EQ(second.filter, "Bitmap file (*.bmp)|*.bmp");
  // The recorded properties are those at opening, so this is the preset and not the answer.
  EXPECT_EQ(first.file_name, "maze.bmp");
  EXPECT_EQ(second.file_name, "solution.bmp");
  EXPECT_EQ(first.flags, 2);
  EXPECT_EQ(second.flags, 2);
  EXPECT_EQ(f_.processes.program, std::filesystem::path("/opt/corvane/bin") / kGeneratorFileName);

  // The last map drawn is the solution: 61 x 41 characters, (61 + 2) x 4 pixels wide.
  EXPECT_EQ(f_.state.map.MapCols, 61);
  EXPECT_EQ(f_.state.map.MapRows, 41);
  EXPECT_EQ(f_.surface.Width(), 252);
  // Two extra cells around the map here as well: (41 + 2) x 4 = 172.
  EXPECT_EQ(f_.surface.Height(), 172);
  const std::string maze = ReadBytes(dir_ / "m.bmp"), solution = ReadBytes(dir_ / "s.bmp");
  // The two bytes that begin a BMP file.
  EXPECT_EQ(maze.substr(0, 2), "BM");
  EXPECT_TRUE(maze != solution);  // not EXPECT_NE: it would print both pictures
  EXPECT_THAT(f_.failures, IsEmpty());
}

TEST_F(CommandTest, GeneratorOptionsGoBeforeTheSize) {
  f_.host.generator_options = {"--seed", "7"};
  GeneratorWritesMaps();
  f_.dialog.file_answers = {"m.bmp", "s.bmp"};
  BuildMaze(f_.state, f_.host);
  // The last two are the default height and width; the options keep their own order in front.
  EXPECT_THAT(f_.processes.args, ElementsAre("--seed", "7", "10", "10"));
}

struct GeneratorFault {
  const char* name;
  // In order: whether it exited, its exit status, the signal that ended it.
  ProcessOutcome outcome;
  const char* cause;
};
void PrintTo(const GeneratorFault& c, std::ostream* os) { *os << c.name; }

class GeneratorFaultTest : public CommandTest, public ::testing::WithParamInterface<GeneratorFault> {};

TEST_P(GeneratorFaultTest, FailedGeneratorNeverDrawsStaleMaps) {
  // Both maps are valid and of the requested size, so they would be drawn if the outcome were
  // ignored.
  dir_.Write("maze.txt", ClosedMaze(10, 10));  // left by an earlier run
  dir_.Write("solution.txt", ClosedMaze(10, 10, '#'));
  const ProcessOutcome outcome = GetParam().outcome;
  f_.processes.behaviour = [outcome] { return outcome; };
  f_.dialog.file_answers = {"m.bmp", "s.bmp"};
  BuildMaze(f_.state, f_.host);
  EXPECT_THAT(f_.log, ElementsAre("dialog save Save the maze as:", "dialog save Save the solution as:",
                                  "busy", "disable", "run 10 10", "failure", "enable", "normal"));
  ASSERT_EQ(f_.failures.size(), 1u);
  EXPECT_THAT(f_.failures[0], HasSubstr(GetParam().cause));
  // The first picture is missing, so the command stopped before drawing anything.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "m.bmp"));
}

INSTANTIATE_TEST_SUITE_P(Faults, GeneratorFaultTest,
                         ::testing::Values(GeneratorFault{"ExitOne", {true, 1, 0}, "failed with exit status 1"},
                                           GeneratorFault{"Killed", {false, 0, 9}, "ended by signal 9"}),
                         ::corvane::testing::CaseName());

TEST_F(CommandTest, GeneratorThatCannotStartEndsAfterBothDialogs) {
  // Throws from the run itself instead of returning an outcome. The text must reach the report
  // unchanged, and the window, already disabled, must be enabled again.
  f_.processes.behaviour = []() -> ProcessOutcome { throw Failure("cannot start quendle: No such file"); };
  f_.dialog.file_answers = {"m.bmp", "s.bmp"};
  BuildMaze(f_.state, f_.host);
  EXPECT_THAT(f_.log, ElementsAre("dialog save Save the maze as:", "dialog save Save the solution as:",
                                  "busy", "disable", "run 10 10", "failure", "enable", "normal"));
  EXPECT_THAT(f_.failures, ElementsAre("cannot start quendle: No such file"));
}

TEST_F(CommandTest, CancelledSaveDialogEndsBeforeTheGeneratorRuns) {
  // An empty answer stands for Cancel, which the command sees as a failure. Neither "busy" nor
  // "run" is logged, yet the closing step is.
  f_.dialog.file_answers = {"m.bmp", std::nullopt};
  BuildMaze(f_.state, f_.host);
  EXPECT_THAT(f_.log, ElementsAre("dialog save Save the maze as:", "dialog save Save the solution as:",
                                  "failure", "enable", "normal"));
}

TEST_F(CommandTest, MissingSolutionKeepsTheMazePicture) {
  // Reports success but writes one map of the two, so the failure comes from loading the second.
  f_.processes.behaviour = [this] {
    dir_.Write("maze.txt", ClosedMaze(10, 10));
    return ProcessOutcome{true, 0, 0};
  };
  f_.dialog.file_answers = {"m.bmp", "s.bmp"};
  BuildMaze(f_.state, f_.host);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "m.bmp"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "s.bmp"));
  ASSERT_EQ(f_.failures.size(), 1u);
  EXPECT_THAT(f_.failures[0], HasSubstr("solution.txt"));
  EXPECT_EQ(f_.log.back(), "normal");
}

TEST_F(CommandTest, ShortMazeMapFailsTheLoad) {
  f_.processes.behaviour = [this] {
    // 2 x 9 + 1 = 19 lines, while a height of 10 asks for 2 x 10 + 1 = 21.
    dir_.Write("maze.txt", ClosedMaze(10, 9));  // 19 lines where 21 are read
    // A good solution map, so the failure can come only from the maze map.
    dir_.Write("solution.txt", ClosedMaze(10, 10, '#'));
    return ProcessOutcome{true, 0, 0};
  };
  f_.dialog.file_answers = {"m.bmp", "s.bmp"};
  BuildMaze(f_.state, f_.host);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "m.bmp"));
  ASSERT_EQ(f_.failures.size(), 1u);
  EXPECT_THAT(f_.failures[0], HasSubstr("ends after 19 lines; 21 expected"));
}

TEST_F(CommandTest, TallNarrowMazePassesTheCellCountButNotThePictureSize) {
  // 2 x 16383 = 32766 cells still fit 16 bits, and so do the 32767 map rows. The two extra cells
  // around the picture make 32769, which does not fit, so the failure comes when drawing, after
  // the question was answered with yes.
  SetTexts("2", "16383", "3", "1");
  GeneratorWritesMaps();
  f_.dialog.file_answers = {"m.bmp", "s.bmp"};
  BuildMaze(f_.state, f_.host);
  EXPECT_EQ(f_.log[0], kQuestion);
  ASSERT_EQ(f_.failures.size(), 1u);
  EXPECT_THAT(f_.failures[0], HasSubstr("picture height in cells is 32769"));
}

// --- Open Text Map and Save.

TEST_F(CommandTest, OpenTextMapLabelsAndSavesTheMap) {
  dir_.Write("map.txt", ClosedMaze(10, 10));
  f_.dialog.Properties().flags = 1;  // as the colour dialog left them
  f_.dialog.file_answers = {(dir_ / "map.txt").string(), (dir_ / "map.bmp").string()};
  OpenTextMap(f_.state, f_.host);
  // The second "busy" and the first "normal" belong to the save nested inside the open command.
  EXPECT_THAT(f_.log, ElementsAre("dialog open Open a maze text file", "busy", "label Maze Size:\r\n10 x 10",
                                  "dialog save Save the maze to a bitmap file", "busy", "normal", "normal"));
  ASSERT_EQ(f_.dialog.shown.size(), 2u);
  const DialogProperties& open = f_.dialog.shown[0];
  EXPECT_EQ(open.initial_dir, "/opt/corvane/bin");
  EXPECT_EQ(open.filter, "Plain text file (*.txt)|*.txt");
  EXPECT_EQ(open.file_name, "");
  EXPECT_EQ(open.flags, 1);  // not set: kept from the previous use
  const DialogProperties& save = f_.dialog.shown[1];
  EXPECT_EQ(save.initial_dir, "/opt/corvane/bin");
  EXPECT_EQ(save.filter, "Bitmap file (*.bmp)|*.bmp");
  EXPECT_EQ(save.file_name, "");
  // The save dialog sets its own flags, replacing the 1 that the open dialog kept.
  EXPECT_EQ(save.flags, 2);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "map.bmp"));
  EXPECT_EQ(f_.state.settings.GridSize, 5);
}

TEST_F(CommandTest, SizeTextOfAHalfCellMap) {
  std::string map;
  // Eleven lines of 20 characters: 19 / 2 = 9.5 wide and 10 / 2 = 5 high. The lines are not a
  // proper maze, as the label depends on the counts alone.
  for (int i = 0; i < 11; ++i) map += std::string(20, '-') + "\n";
  dir_.Write("map.txt", map);
  // The save is cancelled, but the label was set before it and stays.
  f_.dialog.file_answers = {"map.txt", std::nullopt};
  OpenTextMap(f_.state, f_.host);
  EXPECT_EQ(f_.controls.file_description, "Maze Size:\r\n9.5 x 5");
}

TEST_F(CommandTest, TooSmallMapsAreReadErrors) {
  // One line, no line at all, one column, and two lines of unequal length.
  for (const char* bytes : {"+-+\r\n", "", "+\r\n+\r\n", "+-+\r\n+-\r\n"}) {
    f_.log.clear();
    f_.controls.file_description = "previous";
    dir_.Write("small.txt", bytes);
    f_.dialog.file_answers = {"small.txt"};
    OpenTextMap(f_.state, f_.host);
    // Shown as a message and not reported as a failure; no save dialog follows.
    EXPECT_THAT(f_.log, ElementsAre("dialog open Open a maze text file", "busy",
                                    "message Error reading from file.", "normal"))
        << bytes;
    EXPECT_EQ(f_.controls.file_description, "previous");
  }
}

TEST_F(CommandTest, UnopenableMapOnlyTogglesTheCursor) {
  f_.dialog.file_answers = {"missing.txt"};
  OpenTextMap(f_.state, f_.host);
  // The user sees no message box; the cause goes to the failure report alone.
  EXPECT_THAT(f_.log, ElementsAre("dialog open Open a maze text file", "busy", "failure", "normal"));
  EXPECT_THAT(f_.failures[0], HasSubstr("cannot open map 'missing.txt'"));
  EXPECT_EQ(f_.state.map.MapRows, 0);
}

TEST_F(CommandTest, OpenTextMapRulesComeBeforeTheDialog) {
  // Width and height are empty because opening a map doesn't read them. 30 is above the largest
  // grid size, 25.
  SetTexts("", "", "30", "1");
  OpenTextMap(f_.state, f_.host);
  EXPECT_THAT(f_.log, ElementsAre("message Invalid grid size."));
  SetTexts("", "", "5", "0");
  f_.log.clear();
  OpenTextMap(f_.state, f_.host);
  EXPECT_THAT(f_.log, ElementsAre("message Invalid line size."));
  EXPECT_EQ(f_.state.settings.GridSize, 5);
  // The refused 0 is stored all the same.
  EXPECT_EQ(f_.state.settings.LineSize, 0);
}

TEST_F(CommandTest, FailedSaveLeavesAnExistingFileAndOpenGoesOn) {
  dir_.Write("map.txt", ClosedMaze(3, 3));
  dir_.Write("keep.bmp", "old picture");
  // The folder doesn't exist, so writing the picture fails after the map was opened and drawn.
  f_.dialog.file_answers = {"map.txt", (dir_ / "no-such-folder" / "x.bmp").string()};
  OpenTextMap(f_.state, f_.host);
  EXPECT_EQ(f_.log.back(), "normal");
  // One report, not two: the nested save's trap keeps the failure from the open command.
  ASSERT_EQ(f_.failures.size(), 1u);
  EXPECT_THAT(f_.failures[0], HasSubstr("no-such-folder"));
  EXPECT_EQ(ReadBytes(dir_ / "keep.bmp"), "old picture");
}

TEST_F(CommandTest, FileMenuDispatch) {
  f_.dialog.file_answers = {std::nullopt};
  FileMenuClick(f_.state, f_.host, 1);
  EXPECT_THAT(f_.log, ElementsAre("dialog save Save the maze to a bitmap file", "failure", "normal"));
  f_.log.clear();
  // Neither index belongs to a menu entry, so not even a closing step is logged.
  FileMenuClick(f_.state, f_.host, 2);
  FileMenuClick(f_.state, f_.host, -1);
  EXPECT_THAT(f_.log, IsEmpty());
}

// --- Colours.

TEST_F(CommandTest, ColourDialogStartsAtTheCurrentColourAndKeepsItOnCancel) {
  // Answers for the back, wall and path colours in turn, with the wall dialog cancelled.
  f_.dialog.color_answers = {0x123456, std::nullopt, 0x00FF00};
  ColorMenuClick(f_.state, f_.host, 0);
  ColorMenuClick(f_.state, f_.host, 1);
  ColorMenuClick(f_.state, f_.host, 2);
  // No answer is left for this call and none is needed, since index 3 opens no dialog; the count
  // of three below confirms it.
  ColorMenuClick(f_.state, f_.host, 3);
  ASSERT_EQ(f_.dialog.shown.size(), 3u);
  EXPECT_EQ(f_.dialog.shown[0].color, kWhite);
  EXPECT_EQ(f_.dialog.shown[1].color, kBlack);
  EXPECT_EQ(f_.dialog.shown[2].color, kRed);
  for (const auto& shown : f_.dialog.shown) EXPECT_EQ(shown.flags, 1);
  EXPECT_EQ(f_.state.settings.BackColor, 0x123456u);
  // The cancelled dialog left the default in place.
  EXPECT_EQ(f_.state.settings.WallColor, kBlack);
  EXPECT_EQ(f_.state.settings.PathColor, 0x00FF00u);
}

TEST(MazeSizeTextTest, HalvesAndWholes) {
  EXPECT_EQ(MazeSizeText(21, 21), "Maze Size:\r\n10 x 10");
  EXPECT_EQ(MazeSizeText(20, 11), "Maze Size:\r\n9.5 x 5");
  // The largest 16-bit count gives 32766 / 2 = 16383, and the smallest size that opening a map
  // accepts gives 1 / 2 = 0.5.
  EXPECT_EQ(MazeSizeText(32767, 2), "Maze Size:\r\n16383 x 0.5");
}

}  // namespace
}  // namespace corvane
