/*
 * Checks rounding to 16 bits, the range limits and the overflow message. A value table drives the
 * rounding cases; the other tests probe both sides of the limits and read the exception's text and
 * value.
 */
#include "maze_picture/int16.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct RoundCase {
  double value;
  int expected;
};
void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.value; }

class RoundToInt16Test : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToInt16Test, RoundsToNearestWithTiesToEven) {
  EXPECT_EQ(RoundToInt16(GetParam().value, "value"), GetParam().expected);
}

// 32767.4 and -32768.5 lie beyond the integer limits yet round back into range; the lower tie goes
// to -32768 because that is even.
INSTANTIATE_TEST_SUITE_P(Values, RoundToInt16Test,
                         ::testing::Values(RoundCase{2.5, 2}, RoundCase{3.5, 4},
                                           RoundCase{7.5, 8}, RoundCase{0.5, 0},
                                           RoundCase{1.5, 2}, RoundCase{2.4999, 2},
                                           RoundCase{2.5001, 3}, RoundCase{-2.5, -2},
                                           RoundCase{-3.5, -4}, RoundCase{-0.4, 0},
                                           RoundCase{32767.4, 32767},
                                           RoundCase{-32768.5, -32768},
                                           RoundCase{-32768.0, -32768}));

TEST(RoundToInt16Test, FailsOutsideTheRange) {
  // 32767.5 is a tie whose even neighbour is 32768, so it fails. Infinity and NaN must be caught
  // before the cast to long long, which is undefined for them.
  for (double value : {32767.5, 32768.0, -32768.6, -32769.0, 1e300,
                       std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_THROW(RoundToInt16(value, "grid size"), Int16Overflow) << value;
  }
}

TEST(Checked16Test, NamesTheValueAndTheLimit) {
  try {
    // 10923 + 2 = 10925 fits, so the product 32775 is what overflows and gets named.
    Mul16(Add16(10923, 2, "picture width in cells"), 3, "picture width in pixels");
    FAIL() << "no overflow";
  } catch (const Int16Overflow& overflow) {
    EXPECT_STREQ(overflow.what(), "picture width in pixels is 32775, above the 16-bit limit 32767");
    EXPECT_EQ(overflow.Value(), 32775);
  }
  EXPECT_THROW(Sub16(-32768, 1, "x"), Int16Overflow);
  EXPECT_EQ(Add16(32766, 1, "x"), 32767);
  EXPECT_EQ(Mul16(-128, 256, "x"), -32768);
}

}  // namespace
}  // namespace corvane
