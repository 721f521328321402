#pragma once
// 16-bit signed arithmetic with overflow detection, used for every size, count and
// coordinate of a map and its picture.
//
// Each operation names what it computes; an overflow throws Int16Overflow, whose what()
// says which value overflowed and by how much, e.g.
//   "picture width in pixels is 32775, above the 16-bit limit 32767".

#include <cstdint>
#include <string_view>

#include "platform/failure.h"

namespace corvane {

class Int16Overflow : public Failure {
 public:
  Int16Overflow(std::string_view what, double value);
  double Value() const { return value_; }

 private:
  double value_;
};

[[noreturn]] void ThrowInt16Overflow(std::string_view what, double value);

// value as 16 bits; throws outside -32768..32767.
inline std::int16_t Checked16(long long value, std::string_view what) {
  if (value < -32768 || value > 32767) ThrowInt16Overflow(what, static_cast<double>(value));
  return static_cast<std::int16_t>(value);
}
inline std::int16_t Add16(std::int16_t a, std::int16_t b, std::string_view what) {
  return Checked16(static_cast<long long>(a) + b, what);
}
inline std::int16_t Sub16(std::int16_t a, std::int16_t b, std::string_view what) {
  return Checked16(static_cast<long long>(a) - b, what);
}
inline std::int16_t Mul16(std::int16_t a, std::int16_t b, std::string_view what) {
  return Checked16(static_cast<long long>(a) * b, what);
}

// Rounds to the nearest integer, ties to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2),
// into 16 bits. Throws outside -32768..32767, and for NaN.
std::int16_t RoundToInt16(double value, std::string_view what);

}  // namespace corvane
