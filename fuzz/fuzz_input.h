#pragma once
// FuzzInput: takes values off the front of a fuzzer's input. Past the end every value
// reads as 0 and the rest as empty, so any input, however short, means something.
//
//   FuzzInput in(data, size);
//   const bool scan = (in.Byte() & 1) != 0;
//   const std::int16_t grid = in.Int16();
//   const std::string_view text = in.Rest();

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace corvane::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  // Little-endian; every value of the type is reachable.
  std::int16_t Int16() {
    const auto low = static_cast<unsigned>(Byte());
    const auto high = static_cast<unsigned>(Byte());
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
  }
  std::string_view Rest() {
    const std::string_view rest(reinterpret_cast<const char*>(data_) + pos_, size_ - pos_);
    pos_ = size_;
    return rest;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace corvane::fuzz
