// Fuzz target: any bytes as the texts of the window's four controls, read by the
// settings rules and then by the input tests of Build Maze and Open Text Map.
//
// The input: byte 0 answers the large-maze question (bit 0: Yes); the rest is the width,
// height, grid size and line size texts, separated by line feeds (missing ones empty).
//
// A finding is a sanitizer report or one of these not holding:
// - LeadingNumber never fails, is never NaN, and equals the C library's strtod of the
//   number a plain reading of the rule finds at the text's start;
// - ReadSetting yields the rounded number or throws Int16Overflow naming the setting,
//   exactly when the number lies outside -32768.5 .. 32767.5 (ties to even); for numbers
//   of a few digits it equals exact decimal rounding;
// - no failure leaves a command; each ends with the message, question or dialog that
//   its rules and their order give, and stores the settings it has read.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "maze_picture/int16.h"
#include "ui/commands.h"
#include "ui/settings.h"
#include "ui/tests/fakes.h"

namespace corvane::fuzz {
namespace {

[[noreturn]] void Finding(const char* what, const std::string& detail) {
  std::fprintf(stderr, "FINDING: %s %s\n", what, detail.c_str());
  std::abort();
}
#define FUZZ_CHECK(condition, detail) \
  do {                                 \
    if (!(condition)) Finding(#condition, detail); \
  } while (false)

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text.substr(0, 200)).append(1, '"');
  return quoted;
}

// The number at the start of a text, read plainly: blanks (space, tab), a sign, ASCII
// digits with at most one point. Its integer digits without leading zeros, and its
// fraction digits.
struct WrittenNumber {
  bool found = false;
  bool negative = false;
  std::string text;  // sign, digits and point as written: what strtod is given
  std::string whole, fraction;
};

WrittenNumber ReadWrittenNumber(std::string_view text) {
  WrittenNumber n;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    n.negative = text[i] == '-';
    n.text += text[i++];
  }
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      n.found = true;
      (point ? n.fraction : n.whole) += c;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    n.text += c;
  }
  n.whole.erase(0, n.whole.find_first_not_of('0') == std::string::npos
                       ? n.whole.size()
                       : n.whole.find_first_not_of('0'));
  return n;
}

// Exact decimal rounding to nearest, ties to even, for numbers of at most 6 integer and
// 9 fraction digits (plenty for the 16-bit range and exact in 64 bits); nullopt beyond.
std::optional<std::int64_t> ExactRounding(const WrittenNumber& n) {
  if (!n.found) return 0;
  if (n.whole.size() > 6 || n.fraction.size() > 9) return std::nullopt;
  std::int64_t whole = n.whole.empty() ? 0 : std::stoll(n.whole);
  std::int64_t numerator = 0, denominator = 1;
  for (const char c : n.fraction) {
    numerator = numerator * 10 + (c - '0');
    denominator *= 10;
  }
  if (2 * numerator > denominator || (2 * numerator == denominator && whole % 2 != 0)) ++whole;
  return n.negative ? -whole : whole;
}

void CheckReading(std::string_view text) {
  const WrittenNumber written = ReadWrittenNumber(text);
  double value = 0;
  try {
    value = LeadingNumber(text);
  } catch (...) {
    Finding("LeadingNumber never fails", Quoted(text));
  }
  FUZZ_CHECK(!std::isnan(value), Quoted(text));
  if (!written.found) {
    FUZZ_CHECK(value == 0, Quoted(text));
  } else {
    const double expected = std::strtod(written.text.c_str(), nullptr);
    const bool both_tiny = std::fabs(expected) < DBL_MIN && std::fabs(value) < DBL_MIN;
    FUZZ_CHECK(value == expected || both_tiny, Quoted(text) + " reads as " + std::to_string(value));
  }

  const bool overflows = !(value >= -32768.5 && value < 32767.5);
  std::optional<std::int16_t> setting;
  try {
    setting = ReadSetting(text, "line size");
  } catch (const Int16Overflow& overflow) {
    FUZZ_CHECK(std::string_view(overflow.what()).find("line size") != std::string_view::npos,
               overflow.what());
  } catch (...) {
    Finding("ReadSetting fails only with Int16Overflow", Quoted(text));
  }
  FUZZ_CHECK(setting.has_value() != overflows, Quoted(text));
  if (!setting) return;
  FUZZ_CHECK(std::fabs(*setting - value) <= 0.5, Quoted(text));
  if (const auto exact = ExactRounding(written)) {
    FUZZ_CHECK(*setting == *exact, Quoted(text) + " gives " + std::to_string(*setting));
  }
}

std::optional<std::int16_t> Reading(const std::string& text) {
  try {
    return ReadSetting(text, "setting");
  } catch (const Int16Overflow&) {
    return std::nullopt;
  }
}

using testing::EventLog;

const char* const kQuestionEvent =
    "ask You are about to make a very large maze.  It might take a really long time and your "
    "computer might not respond for a while.  Do you wish to continue?";

// What Build Maze must do with these texts when every dialog is cancelled; and what it
// stores.
EventLog ExpectedBuildMaze(const std::vector<std::string>& texts, bool yes,
                           std::int16_t& grid_stored, std::int16_t& line_stored) {
  const EventLog trapped = {"failure", "enable", "normal"};
  const auto width = Reading(texts[0]), height = Reading(texts[1]);
  if (!width || !height) return trapped;
  if (*width < 2 || *height < 2) return {"message Invalid dimension."};
  const auto grid = Reading(texts[2]);
  if (!grid) return trapped;
  grid_stored = *grid;
  const auto line = Reading(texts[3]);
  if (!line) return trapped;
  line_stored = *line;
  if (!IsValidGridSize(*grid)) return {"message Invalid grid size."};
  if (!IsValidLineSize(*line)) return {"message Invalid line size."};
  const long cells = static_cast<long>(*width) * *height;
  if (cells > 32767) return trapped;
  EventLog log;
  if (cells > 2500) {
    log.push_back(kQuestionEvent);
    if (!yes) return log;
  }
  log.insert(log.end(), {"dialog save Save the maze as:", "failure", "enable", "normal"});
  return log;
}

EventLog ExpectedOpenTextMap(const std::vector<std::string>& texts, std::int16_t& grid_stored,
                             std::int16_t& line_stored) {
  const EventLog trapped = {"failure", "normal"};
  const auto grid = Reading(texts[2]);
  if (!grid) return trapped;
  grid_stored = *grid;
  const auto line = Reading(texts[3]);
  if (!line) return trapped;
  line_stored = *line;
  if (!IsValidGridSize(*grid)) return {"message Invalid grid size."};
  if (!IsValidLineSize(*line)) return {"message Invalid line size."};
  return {"dialog open Open a maze text file", "failure", "normal"};
}

std::string Joined(const EventLog& log) {
  std::string text;
  for (const auto& event : log) text.append(event.substr(0, 40)).append(" | ");
  return text;
}

template <class Command>
void CheckCommand(const std::vector<std::string>& texts, bool yes, Command command,
                  const EventLog& expected, std::int16_t grid, std::int16_t line) {
  testing::FakeHost f;
  f.controls.texts = {{TextControl::kWidth, texts[0]},
                      {TextControl::kHeight, texts[1]},
                      {TextControl::kGridSize, texts[2]},
                      {TextControl::kLineSize, texts[3]}};
  f.messages.answer_yes = yes;
  f.state.settings.GridSize = -7;  // what an earlier command stored
  f.state.settings.LineSize = -7;
  try {
    command(f.state, f.host);
  } catch (const std::exception& e) {
    Finding("a failure left the command", e.what());
  }
  FUZZ_CHECK(f.log == expected, Joined(f.log) + " instead of " + Joined(expected));
  FUZZ_CHECK(f.state.settings.GridSize == grid, std::to_string(f.state.settings.GridSize));
  FUZZ_CHECK(f.state.settings.LineSize == line, std::to_string(f.state.settings.LineSize));
}

int FuzzOneText(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const bool yes = (in.Byte() & 1) != 0;
  const std::string_view rest = in.Rest();
  std::vector<std::string> texts;
  for (std::size_t start = 0; texts.size() < 4;) {
    const std::size_t end = std::min(rest.find('\n', start), rest.size());
    texts.emplace_back(start < rest.size() ? rest.substr(start, end - start) : std::string_view());
    start = end + 1;
  }
  for (const auto& text : texts) CheckReading(text);

  std::int16_t grid = -7, line = -7;
  const EventLog build = ExpectedBuildMaze(texts, yes, grid, line);
  CheckCommand(texts, yes, BuildMaze, build, grid, line);
  grid = line = -7;
  const EventLog open = ExpectedOpenTextMap(texts, grid, line);
  CheckCommand(texts, yes, OpenTextMap, open, grid, line);
  return 0;
}

}  // namespace
}  // namespace corvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return corvane::fuzz::FuzzOneText(data, size);
}
