#pragma once
// PackedArray<kBits>: a fixed number of small unsigned values of kBits bits each (1 or 2),
// packed into 64-bit words, all 0 at the start. A maze keeps a few bits per cell this
// way, so that even the largest grid (16383 x 16383) stays within a few hundred MB.
//
//   PackedArray<2> exits(cells);   // every value 0
//   exits.Set(7, 3);               // exits.Get(7) == 3
//
// Indexes run from 0 to size() - 1 and are not checked; values above 2^kBits - 1 are cut
// to their low kBits bits.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quendle {

template <unsigned kBits>
class PackedArray {
  static_assert(kBits == 1 || kBits == 2, "a value must divide a 64-bit word evenly");

 public:
  // One word more than the values need, so that Bits64 may always read a second word.
  explicit PackedArray(std::size_t size) : size_(size), words_(size / kPerWord + 2) {}

  std::size_t size() const { return size_; }

  unsigned Get(std::size_t index) const {
    return static_cast<unsigned>(words_[index / kPerWord] >> Shift(index)) & kMask;
  }
  void Set(std::size_t index, unsigned value) {
    std::uint64_t& word = words_[index / kPerWord];
    const unsigned shift = Shift(index);
    word = (word & ~(std::uint64_t{kMask} << shift)) | (std::uint64_t{value & kMask} << shift);
  }

  // For 1-bit arrays: the common cases without the read-modify-write of Set.
  bool Test(std::size_t index) const requires(kBits == 1) { return Get(index) != 0; }
  void Mark(std::size_t index) requires(kBits == 1) { words_[index / kPerWord] |= std::uint64_t{1} << Shift(index); }

  // For 1-bit arrays: the 64 values from first on (first < size()), value first + k in bit
  // k; positions at or beyond size() read as 0. For going through a row at word speed.
  std::uint64_t Bits64(std::size_t first) const requires(kBits == 1) {
    const std::size_t word = first / 64;
    const unsigned shift = static_cast<unsigned>(first % 64);
    const std::uint64_t low = words_[word] >> shift;
    return shift == 0 ? low : low | (words_[word + 1] << (64 - shift));
  }

  // For 1-bit arrays: calls visit(index) for every index in [first, last) whose value is 1,
  // in increasing order; skips a word of zeros at once.
  template <class Visit>
  void ForEachSet(std::size_t first, std::size_t last, Visit visit) const requires(kBits == 1) {
    for (std::size_t base = first; base < last; base += 64) {
      std::uint64_t bits = Bits64(base);
      if (last - base < 64) bits &= (std::uint64_t{1} << (last - base)) - 1;
      while (bits != 0) {
        visit(base + static_cast<std::size_t>(std::countr_zero(bits)));
        bits &= bits - 1;
      }
    }
  }

 private:
  static constexpr unsigned kPerWord = 64 / kBits;
  static constexpr unsigned kMask = (1u << kBits) - 1;
  static unsigned Shift(std::size_t index) { return static_cast<unsigned>(index % kPerWord) * kBits; }

  std::size_t size_;
  std::vector<std::uint64_t> words_;
};

using BitArray = PackedArray<1>;

}  // namespace quendle
