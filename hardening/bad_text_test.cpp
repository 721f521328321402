// Bad text in each of the four controls, through the commands the window runs: every
// text ends with the rule's message, with the trap's silent end (a number outside 16
// bits), or goes on with the number the text-to-number rule reads.
//
// Width and height go through Build Maze, whose generator here fails at once, so the
// number that went on is seen in the generator's arguments. Grid and line size go
// through Open Text Map, whose open dialog is then cancelled; the number is seen in the
// settings, stored before they are tested.

#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/commands.h"
#include "ui/tests/fakes.h"

namespace corvane {
namespace {

using ::corvane::testing::FakeHost;

enum class Ends { kMessage, kTrap, kGoesOn };

struct TextCase {
  std::string text;
  Ends ends;
  int value = 0;  // the number read: passed on, or stored before the message
};
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.text.substr(0, 24)) << (c.text.size() > 24 ? "..." : "");
}

// A test name from the row's number and the text's letters and digits: "7_12px".
std::string NameOf(const ::testing::TestParamInfo<TextCase>& info) {
  std::string name = std::to_string(info.index) + "_";
  for (const char c : info.param.text.substr(0, 16)) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) name += c;
  }
  return name;
}

TextCase Message(std::string text, int value = 0) { return {std::move(text), Ends::kMessage, value}; }
TextCase Trap(std::string text) { return {std::move(text), Ends::kTrap}; }
TextCase GoesOn(std::string text, int value) { return {std::move(text), Ends::kGoesOn, value}; }

const std::string kManyNines(5000, '9');
const std::string kManyZeros(5000, '0');
const std::string kTiny = "0." + std::string(400, '0') + "1";

// --- Width and height: Build Maze, the other dimension 2, grid 5, line 1.

class DimensionTextTest : public ::testing::TestWithParam<TextCase> {
 protected:
  // The command's events, with the other dimension "2" and the generator failing.
  std::vector<std::string> Build(TextControl control, const std::string& text) {
    f_.controls.texts[TextControl::kWidth] = "2";
    f_.controls.texts[TextControl::kHeight] = "2";
    f_.controls.texts[control] = text;
    f_.processes.behaviour = [] { return ProcessOutcome{true, 1, 0}; };
    f_.dialog.file_answers = {"maze.bmp", "solution.bmp"};
    BuildMaze(f_.state, f_.host);
    return f_.log;
  }
  void Expect(const std::vector<std::string>& log, const std::string& run) {
    const TextCase& c = GetParam();
    switch (c.ends) {
      case Ends::kMessage:
        EXPECT_THAT(log, ::testing::ElementsAre("message Invalid dimension."));
        break;
      case Ends::kTrap:
        EXPECT_THAT(log, ::testing::ElementsAre("failure", "enable", "normal"));
        break;
      case Ends::kGoesOn:
        EXPECT_THAT(log, ::testing::Contains(run));
        EXPECT_EQ(log.back(), "normal");
        break;
    }
  }
  FakeHost f_;
};

class WidthTextTest : public DimensionTextTest {};
class HeightTextTest : public DimensionTextTest {};

TEST_P(WidthTextTest, EndsOrGoesOnAsTheRulesSay) {
  const auto log = Build(TextControl::kWidth, GetParam().text);
  Expect(log, "run 2 " + std::to_string(GetParam().value));
}

TEST_P(HeightTextTest, EndsOrGoesOnAsTheRulesSay) {
  const auto log = Build(TextControl::kHeight, GetParam().text);
  Expect(log, "run " + std::to_string(GetParam().value) + " 2");
}

// Texts whose reading matters the same way for both dimensions.
const std::vector<TextCase> kDimensionTexts = {
    GoesOn("10", 10), GoesOn("2", 2), Message("1"), Message("0"), GoesOn("1.5", 2),
    Message("1.4"), GoesOn("2.5", 2), GoesOn("3.5", 4), GoesOn("+7", 7), Message("-7"),
    Message("+-7"), Message("--7"), Message("- 7"), GoesOn(" 12", 12), GoesOn("\t12", 12),
    GoesOn("12 ", 12), Message("1 2"), Message("\n12"), Message("\xc2\xa0" "12") /* no-break space */,
    Message(""), Message("   "), GoesOn("12px", 12), Message("1e3"), GoesOn("3e1", 3),
    Message("0x10"), GoesOn("0010", 10), Message("\xd9\xa1\xd9\xa2") /* Arabic-Indic 12 */,
    Message("\xc2\xbd") /* one half */, Message("\xef\xbc\x95") /* fullwidth 5 */, Message("1,5"),
    GoesOn("3,5", 3), Message(".5"), GoesOn("5.", 5), Message("NaN"), Message("inf"),
    GoesOn("16383", 16383) /* 32766 cells: asked, and Yes */, Trap("16384") /* 32768 cells */,
    Trap("32767"), Trap("32767.5"), Trap("40000"), Trap("-40000"), Trap("99999999999999999999"),
    Trap(kManyNines), GoesOn(kManyZeros + "7", 7), GoesOn("7" + std::string(5000, 'x'), 7),
    Message(kTiny), Message("1e-400")};

INSTANTIATE_TEST_SUITE_P(Texts, WidthTextTest, ::testing::ValuesIn(kDimensionTexts), NameOf);
INSTANTIATE_TEST_SUITE_P(Texts, HeightTextTest, ::testing::ValuesIn(kDimensionTexts), NameOf);

// --- Grid size and line size: Open Text Map.

class RenderSizeTextTest : public ::testing::TestWithParam<TextCase> {
 protected:
  RenderSizeTextTest() {
    f_.state.settings.GridSize = -7;  // as an earlier command left them
    f_.state.settings.LineSize = -7;
  }
  void Open(const std::string& grid, const std::string& line) {
    f_.controls.texts[TextControl::kGridSize] = grid;
    f_.controls.texts[TextControl::kLineSize] = line;
    OpenTextMap(f_.state, f_.host);  // no file answer: the open dialog is cancelled
  }
  void Expect(const char* message, std::int16_t stored) {
    const TextCase& c = GetParam();
    switch (c.ends) {
      case Ends::kMessage:
        EXPECT_THAT(f_.log, ::testing::ElementsAre(std::string("message ") + message));
        EXPECT_EQ(stored, c.value);
        break;
      case Ends::kTrap:
        EXPECT_THAT(f_.log, ::testing::ElementsAre("failure", "normal"));
        EXPECT_EQ(stored, -7);
        break;
      case Ends::kGoesOn:
        EXPECT_THAT(f_.log, ::testing::ElementsAre("dialog open Open a maze text file", "failure", "normal"));
        EXPECT_EQ(stored, c.value);
        break;
    }
  }
  FakeHost f_;
};

class GridSizeTextTest : public RenderSizeTextTest {};
class LineSizeTextTest : public RenderSizeTextTest {};

TEST_P(GridSizeTextTest, EndsOrGoesOnAsTheRulesSay) {
  Open(GetParam().text, "1");
  Expect("Invalid grid size.", f_.state.settings.GridSize);
}

TEST_P(LineSizeTextTest, EndsOrGoesOnAsTheRulesSay) {
  Open("5", GetParam().text);
  Expect("Invalid line size.", f_.state.settings.LineSize);
  EXPECT_EQ(f_.state.settings.GridSize, 5);  // read and stored first
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GridSizeTextTest,
    ::testing::Values(
        GoesOn("5", 5), GoesOn("3", 3), GoesOn("25", 25), Message("2", 2), Message("26", 26),
        Message("2.5", 2), GoesOn("3.5", 4), GoesOn("24.5", 24), Message("25.5", 26),
        GoesOn("20", 20), GoesOn("10px", 10), GoesOn("+10", 10), Message("-10", -10),
        GoesOn(" 10", 10), GoesOn("\t10", 10), Message("1e1", 1), Message("0x10", 0),
        GoesOn("010", 10), Message("", 0), Message("  ", 0), Message("\n5", 0),
        Message("\xd9\xa1\xd9\xa2", 0), Message("\xc2\xbd", 0), Message("\xef\xbc\x95", 0),
        Message("1,5", 1), GoesOn("15,5", 15), GoesOn("5\xd9\xa5", 5), Message("nan", 0),
        Trap("40000"), Trap("-32769"), Message("32767", 32767), Message("-32768", -32768),
        Trap("32767.5"), Trap(kManyNines), GoesOn(kManyZeros + "5", 5),
        GoesOn("5" + std::string(5000, 'x'), 5), Message(kTiny, 0)),
    NameOf);

INSTANTIATE_TEST_SUITE_P(
    Texts, LineSizeTextTest,
    ::testing::Values(
        GoesOn("1", 1), GoesOn("5", 5), Message("0", 0), Message("6", 6), Message("0.5", 0),
        GoesOn("1.5", 2), GoesOn("4.5", 4), Message("5.5", 6), GoesOn("2.5", 2), GoesOn("+3", 3),
        Message("-1", -1), Message("-0.5", 0), GoesOn(" 3", 3), GoesOn("3 ", 3), GoesOn("3px", 3),
        GoesOn("1e1", 1), Message("0x3", 0), GoesOn("03", 3), Message("", 0), Message(" ", 0),
        Message("\xc2\xbd", 0), Message("\xd9\xa1", 0), Message("\xef\xbc\x93", 0),
        GoesOn("2,5", 2), Trap("40000"), Trap("32768"), Message("-32768", -32768),
        Message("-32768.5", -32768) /* ties to even */, Trap("-32768.6"), Trap(kManyNines),
        GoesOn(kManyZeros + "2", 2), GoesOn("2" + std::string(5000, 'x'), 2), Message(kTiny, 0),
        GoesOn("\t\t4", 4), Message("inf", 0)),
    NameOf);

}  // namespace
}  // namespace corvane
