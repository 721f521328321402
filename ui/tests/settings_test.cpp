/*
 * Checks how ReadSetting turns typed text into a 16-bit whole number. Each table row pairs a text
 * with its expected value or with an expected overflow, and a single parameterised test runs them
 * all.
 */
#include "ui/settings.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "maze_picture/int16.h"

namespace corvane {
namespace {

struct TextCase {
  std::string text;
  std::optional<int> value;  // nullopt: the reading overflows
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter. The cut at 20
// characters keeps the 400-digit rows readable in the output.
void PrintTo(const TextCase& c, std::ostream* os) { *os << "\"" << c.text.substr(0, 20) << "\""; }

class ReadSettingTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReadSettingTest, ReadsTheNumberAtTheStart) {
  const TextCase& c = GetParam();
  // Tests whether a value is present, not whether it is nonzero: a row expecting 0 still takes the
  // equality branch.
  if (c.value) {
    EXPECT_EQ(ReadSetting(c.text, "grid size"), *c.value);
  } else {
    EXPECT_THROW(ReadSetting(c.text, "grid size"), Int16Overflow);
  }
}

// The range applies to the rounded number: 32767.49 rounds to 32767 and fits, 32767.5 ties to the
// even 32768 and overflows, while -32768.5 ties to -32768 and fits. Length alone is no overflow,
// as 400 zeros before 12 still read as 12.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadSettingTest,
    ::testing::Values(
        // Rounding to nearest, ties to even.
        TextCase{"2.5", 2}, TextCase{"3.5", 4}, TextCase{"24.5", 24}, TextCase{"25.5", 26},
        TextCase{"0.5", 0}, TextCase{"1.5", 2}, TextCase{"1.4", 1}, TextCase{"5.5", 6},
        TextCase{"-2.5", -2}, TextCase{"-0.5", 0},
        // Read up to the first character that cannot continue the number.
        TextCase{"10px", 10}, TextCase{"1,5", 1}, TextCase{"1.2.3", 1}, TextCase{"5.", 5},
        TextCase{".5", 0}, TextCase{".6", 1}, TextCase{"+3", 3}, TextCase{"-3", -3},
        TextCase{"--3", 0}, TextCase{"+-3", 0}, TextCase{"1e3", 1}, TextCase{"0x10", 0},
        TextCase{"1 2", 1}, TextCase{"  7", 7}, TextCase{"\t8", 8}, TextCase{"- 3", 0},
        // No number at the start.
        TextCase{"", 0}, TextCase{"px", 0}, TextCase{"abc", 0}, TextCase{".", 0},
        TextCase{"-", 0}, TextCase{"\xd9\xa1\xd9\xa2", 0} /* Arabic-Indic 12 */,
        TextCase{"\xc2\xbd", 0} /* one half sign */,
        // The 16-bit range.
        TextCase{"32767", 32767}, TextCase{"32767.49", 32767}, TextCase{"-32768", -32768},
        TextCase{"-32768.5", -32768}, TextCase{"32767.5", std::nullopt},
        TextCase{"40000", std::nullopt}, TextCase{"-32769", std::nullopt},
        TextCase{std::string(400, '9'), std::nullopt},
        TextCase{std::string(400, '0') + "12", 12},
        TextCase{"0." + std::string(400, '0') + "1", 0}));

}  // namespace
}  // namespace corvane
