#pragma once
// Random: the generator's own pseudo-random numbers, xoshiro256** seeded through
// SplitMix64, with an unbiased bounded draw. Only integer operations of fixed width are
// used, so one seed gives the same numbers with every compiler, library and platform;
// that is what makes a maze reproducible from its seed.
//
//   Random random(12345);
//   std::uint32_t side = random.Below(4);   // 0, 1, 2 or 3, each equally likely
//
// Any 64-bit seed is valid (0 too). Nothing here fails.

#include <cstdint>

namespace quendle {

class Random {
 public:
  explicit Random(std::uint64_t seed);

  // The next 64 random bits.
  std::uint64_t Next() {
    const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
  }

  // A uniform draw from 0 to bound - 1; bound >= 1. Multiply-and-shift with rejection
  // of the few low products that would favour some results (Lemire's method).
  std::uint32_t Below(std::uint32_t bound) {
    std::uint64_t product = std::uint64_t{Next32()} * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
      const std::uint32_t threshold = (0u - bound) % bound;  // 2^32 mod bound
      while (low < threshold) {
        product = std::uint64_t{Next32()} * bound;
        low = static_cast<std::uint32_t>(product);
      }
    }
    return static_cast<std::uint32_t>(product >> 32);
  }

 private:
  static std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint32_t Next32() { return static_cast<std::uint32_t>(Next() >> 32); }

  std::uint64_t state_[4];
};

// A seed for a run that was given none: from the system's random source, or failing that
// from the clock.
std::uint64_t FreshSeed();

}  // namespace quendle
