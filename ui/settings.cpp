#include "ui/settings.h"

#include <charconv>
#include <limits>

#include "maze_picture/int16.h"

namespace corvane {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double LeadingNumber(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  // The longest run of digits with at most one decimal point.
  const std::size_t begin = pos;
  bool point = false, digits = false;
  while (pos < text.size()) {
    if (IsDigit(text[pos])) {
      digits = true;
    } else if (text[pos] == '.' && !point) {
      point = true;
    } else {
      break;
    }
    ++pos;
  }
  if (!digits) return 0.0;
  double value = 0.0;
  const char* first = text.data() + begin;
  const char* last = text.data() + pos;
  const auto result = std::from_chars(first, last, value, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond a double's range: huge when a whole part other than zeros is written,
    // otherwise a fraction too small to tell from 0.
    const std::string_view whole(first, static_cast<std::size_t>(last - first));
    const std::string_view integer_part = whole.substr(0, whole.find('.'));
    const bool huge = integer_part.find_first_not_of('0') != std::string_view::npos;
    value = huge ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}

std::int16_t ReadSetting(std::string_view text, std::string_view what) {
  return RoundToInt16(LeadingNumber(text), what);
}

}  // namespace corvane
