#include "maze_picture/cell_geometry.h"

#include <gtest/gtest.h>

#include "maze_picture/int16.h"

namespace corvane {
namespace {

struct CellCase {
  std::int16_t grid, k, start, end, center;
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << "G=" << c.grid << " k=" << c.k; }

class CellGeometryTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellGeometryTest, TellingValues) {
  const CellCase& c = GetParam();
  EXPECT_EQ(CellStart(c.k, c.grid), c.start);
  EXPECT_EQ(CellEnd(c.k, c.grid), c.end);
  EXPECT_EQ(CellCenter(c.k, c.grid), c.center);
}

// Odd grid sizes alternate the centre between the two middle pixels (the even one wins);
// at G = 3 an even cell's centre is its last pixel.
INSTANTIATE_TEST_SUITE_P(
    Table, CellGeometryTest,
    ::testing::Values(CellCase{3, 1, 3, 5, 4}, CellCase{3, 2, 6, 8, 8}, CellCase{3, 3, 9, 11, 10},
                      CellCase{3, 4, 12, 14, 14}, CellCase{4, 1, 4, 7, 6},
                      CellCase{4, 2, 8, 11, 10}, CellCase{4, 3, 12, 15, 14},
                      CellCase{4, 4, 16, 19, 18}, CellCase{5, 1, 5, 9, 8},
                      CellCase{5, 2, 10, 14, 12}, CellCase{5, 3, 15, 19, 18},
                      CellCase{5, 4, 20, 24, 22}, CellCase{7, 1, 7, 13, 10},
                      CellCase{7, 2, 14, 20, 18}, CellCase{25, 1, 25, 49, 38},
                      CellCase{25, 2, 50, 74, 62}));

TEST(CellGeometryLimitsTest, LastCellsBeforeTheSixteenBitLimit) {
  EXPECT_EQ(CellStart(1310, 25), 32750);
  EXPECT_EQ(CellCenter(1310, 25), 32762);  // 32762.5 rounds to the even neighbour
  EXPECT_THROW(CellEnd(1310, 25), Int16Overflow);  // 32774
  EXPECT_EQ(CellEnd(1309, 25), 32749);
  EXPECT_EQ(CellStart(10922, 3), 32766);
  EXPECT_THROW(CellStart(10923, 3), Int16Overflow);  // 32769
  EXPECT_THROW(CellCenter(1311, 25), Int16Overflow);  // (k-1)*G = 32750 fits, the centre not
}

}  // namespace
}  // namespace corvane
