// Fuzz target: any bytes as quendle's command line, the words separated by NUL bytes
// (which no argument can hold), given to ParseArguments.
//
// A finding is any exception, a sanitizer report, or one of these not holding:
// - a fault is a UsageError with a message;
// - a maze request has both sides within 1 .. 16383;
// - a maze request, written back as a plain command line (options first, options last,
//   options as --name=value), reads as the same request;
// - two words of digits alone are a request exactly when each is 1 .. 16383.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "quendle/arguments.h"
#include "quendle/generate.h"

namespace corvane::fuzz {
namespace {

[[noreturn]] void Finding(const char* what, const std::string& detail) {
  std::fprintf(stderr, "FINDING: %s %s\n", what, detail.c_str());
  std::abort();
}
#define FUZZ_CHECK(condition, detail) \
  do {                                 \
    if (!(condition)) Finding(#condition, detail); \
  } while (false)

using Parsed = std::variant<quendle::Request, quendle::UsageError>;

Parsed Parse(const std::vector<std::string>& words) {
  const std::vector<std::string_view> views(words.begin(), words.end());
  try {
    return quendle::ParseArguments(views);
  } catch (const std::exception& e) {
    Finding("ParseArguments threw", e.what());
  }
}

std::string Shown(const std::vector<std::string>& words) {
  std::string text;
  for (const auto& word : words) text.append(1, '[').append(word.substr(0, 40)).append(1, ']');
  return text;
}

bool IsDigits(const std::string& word) {
  return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
}

// 1 .. 16383 written in digits, leading zeros allowed; any length.
bool IsSide(const std::string& word) {
  if (!IsDigits(word)) return false;
  const std::string digits = word.substr(std::min(word.find_first_not_of('0'), word.size()));
  return !digits.empty() && digits.size() <= 5 && std::stoul(digits) <= 16383;
}

void CheckRoundTrip(const quendle::Request& request) {
  const std::string height = std::to_string(request.height), width = std::to_string(request.width);
  const std::string algorithm(quendle::NameOf(request.algorithm));
  std::vector<std::string> options = {"--algorithm", algorithm}, joined = {"--algorithm=" + algorithm};
  if (request.seed) {
    options.insert(options.end(), {"--seed", std::to_string(*request.seed)});
    joined.push_back("--seed=" + std::to_string(*request.seed));
  }
  std::vector<std::string> first = options, last = {height, width}, equals = joined;
  first.insert(first.end(), {height, width});
  last.insert(last.end(), options.begin(), options.end());
  equals.insert(equals.begin() + 1, {height, width});
  for (const auto& words : {first, last, equals}) {
    const Parsed again = Parse(words);
    const auto* same = std::get_if<quendle::Request>(&again);
    FUZZ_CHECK(same != nullptr && *same == request, Shown(words));
  }
}

int FuzzOneCommandLine(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> words;
  for (std::size_t start = 0; start <= bytes.size() && words.size() < 16;) {
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    words.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  if (size == 0) words.clear();

  const Parsed parsed = Parse(words);
  if (const auto* fault = std::get_if<quendle::UsageError>(&parsed)) {
    FUZZ_CHECK(!fault->message.empty(), Shown(words));
  } else {
    const auto& request = std::get<quendle::Request>(parsed);
    if (request.action == quendle::Request::Action::kGenerate) {
      FUZZ_CHECK(request.height >= 1 && request.height <= 16383, Shown(words));
      FUZZ_CHECK(request.width >= 1 && request.width <= 16383, Shown(words));
      CheckRoundTrip(request);
    }
  }
  if (words.size() == 2 && IsDigits(words[0]) && IsDigits(words[1])) {
    const auto* request = std::get_if<quendle::Request>(&parsed);
    const bool valid = IsSide(words[0]) && IsSide(words[1]);
    FUZZ_CHECK((request != nullptr) == valid, Shown(words));
    if (valid) {
      FUZZ_CHECK(request->height == std::stoul(words[0]) && request->width == std::stoul(words[1]) &&
                     !request->seed && request->algorithm == quendle::Algorithm::kBacktracker,
                 Shown(words));
    }
  }
  return 0;
}

}  // namespace
}  // namespace corvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return corvane::fuzz::FuzzOneCommandLine(data, size);
}
