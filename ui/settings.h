#pragma once
// How a command turns a control's text into a setting, and the ranges it accepts.
//
// The text-to-number rule: the decimal number written at the start of the text, read up
// to the first character that cannot continue it; no number there reads as 0. Our
// notation, where the rule leaves it open:
// - leading blanks (spaces and tabs) are skipped;
// - an optional sign "+" or "-", then digits with at most one decimal point ".";
// - no exponent and no radix prefix: "1e3" reads as 1 and "0x10" as 0;
// - no blanks inside the number: "1 2" reads as 1; only ASCII digits count.
// Then rounding to nearest, ties to even, into 16 bits; outside -32768..32767 fails.
//   "10px" -> 10, "1,5" -> 1, "2.5" -> 2, "3.5" -> 4, "" -> 0, "40000" -> overflow.

#include <cstdint>
#include <string_view>

namespace corvane {

inline constexpr const char* kInvalidDimension = "Invalid dimension.";
inline constexpr const char* kInvalidGridSize = "Invalid grid size.";
inline constexpr const char* kInvalidLineSize = "Invalid line size.";

// The number at the start of text, by the rule above. Never fails; a number too long for
// a double reads as an infinity.
double LeadingNumber(std::string_view text);

// LeadingNumber rounded into 16 bits. Throws corvane::Int16Overflow naming `what`.
std::int16_t ReadSetting(std::string_view text, std::string_view what);

constexpr bool IsValidDimension(std::int16_t cells) { return cells >= 2; }
constexpr bool IsValidGridSize(std::int16_t pixels) { return pixels >= 3 && pixels <= 25; }
constexpr bool IsValidLineSize(std::int16_t strokes) { return strokes >= 1 && strokes <= 5; }

}  // namespace corvane
