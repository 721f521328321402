#include "quendle/random.h"

#include <chrono>
#include <random>

namespace quendle {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

}  // namespace

Random::Random(std::uint64_t seed) {
  // SplitMix64 never yields four zero words in a row, the one state xoshiro cannot leave.
  for (std::uint64_t& word : state_) word = SplitMix64(seed);
}

std::uint64_t FreshSeed() {
  try {
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
  } catch (const std::exception&) {
    // No random source on this system: the clock is different for every run that matters.
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::uint64_t mix = static_cast<std::uint64_t>(ticks);
    return SplitMix64(mix);
  }
}

}  // namespace quendle
