/*
 * Turns a double into 16 bits and words the message for a value that does not fit. RoundToInt16
 * rejects NaN and distant values, rounds in long long and leaves the exact limits to Checked16.
 */
#include "maze_picture/int16.h"

#include <cmath>
#include <string>

namespace corvane {
namespace {

std::string FormatValue(double value) {
  if (std::isnan(value)) return "not a number";
  if (std::isinf(value)) return value > 0 ? "infinitely large" : "infinitely small";
  // Below 1e18 the cast fits long long, and 32775.0 prints as "32775" without decimals.
  if (value == std::trunc(value) && std::fabs(value) < 1e18) {
    return std::to_string(static_cast<long long>(value));
  }
  std::string text = std::to_string(value);
  return text;
}

}  // namespace

Int16Overflow::Int16Overflow(std::string_view what, double value)
    : Failure(std::string(what) + " is " + FormatValue(value) +
              (value > 0 ? ", above the 16-bit limit 32767"
                         : (std::isnan(value) ? ", outside the 16-bit range"
                                              : ", below the 16-bit limit -32768"))),
      value_(value) {}

void ThrowInt16Overflow(std::string_view what, double value) { throw Int16Overflow(what, value); }

std::int16_t RoundToInt16(double value, std::string_view what) {
  // Both ties pass here: -32768.5 then rounds to -32768, but 32767.5 rounds to 32768 and fails in
  // Checked16.
  if (std::isnan(value) || value < -32768.5 || value > 32767.5) ThrowInt16Overflow(what, value);
  double rounded = std::floor(value);
  const double fraction = value - rounded;
  long long whole = static_cast<long long>(rounded);
  if (fraction > 0.5 || (fraction == 0.5 && (whole & 1) != 0)) ++whole;
  return Checked16(whole, what);
}

}  // namespace corvane
