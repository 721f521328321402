#include "quendle/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quendle {
namespace {

TEST(Random, ASeedGivesItsOwnSequenceAndTheSameOneEachTime) {
  for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, ~std::uint64_t{0}}) {
    Random a(seed), b(seed), other(seed + 1);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
      const std::uint64_t x = a.Next();
      EXPECT_EQ(x, b.Next());
      differs = differs || x != other.Next();
    }
    EXPECT_TRUE(differs) << seed;
  }
}

// Each value of a small bound about equally often: a biased or off-by-one draw shows.
TEST(Random, BelowIsUniformAndInRange) {
  Random random(2024);
  for (const std::uint32_t bound : {1u, 2u, 3u, 4u, 7u}) {
    std::vector<int> seen(bound);
    const int draws = 7000 * static_cast<int>(bound);
    for (int i = 0; i < draws; ++i) {
      const std::uint32_t x = random.Below(bound);
      ASSERT_LT(x, bound);
      ++seen[x];
    }
    for (const int count : seen) EXPECT_NEAR(count, 7000, 7000 * 0.05) << "bound " << bound;
  }
  // Large bounds, where the rejection of the biased products matters, stay in range too.
  for (const std::uint32_t bound : {0x80000001u, 0xC0000000u, 0xFFFFFFFFu}) {
    for (int i = 0; i < 1000; ++i) ASSERT_LT(random.Below(bound), bound);
  }
}

}  // namespace
}  // namespace quendle
