/*
 * Turns the words of a command line into a Request or a UsageError, and builds the texts that go
 * with it: usage, help, version and seed line. ParseArguments walks the words once, handling
 * options as they come and only collecting the two numbers, which ParseSide checks after the loop.
 * The first fault found ends the work and is returned as a value, with a message ready to print.
 * Nothing here prints or keeps state between calls.
 */
#include "quendle/arguments.h"

#include <algorithm>
#include <charconv>

#include "quendle/maze.h"

#ifndef QUENDLE_VERSION
// A build that defines this must give a string literal, quotes included, since VersionText joins
// it to a std::string.
#define QUENDLE_VERSION "unknown"
#endif

namespace quendle {
namespace {

// Empty text is refused, and so are signs, spaces and forms such as "0x10". Comparing with '0' and
// '9' keeps the answer independent of the locale.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append(1, '\'').append(text).append(1, '\'');
  return quoted;
}

// A side of the maze, or the fault in its text; name is "HEIGHT" or "WIDTH".
std::variant<std::uint32_t, UsageError> ParseSide(std::string_view text, std::string_view name) {
  const std::string label(name);
  // A negative number is recognised here just to get a message of its own; a lone "-" isn't one
  // and is reported as no whole number.
  const bool negative = text.size() > 1 && text[0] == '-' && AllDigits(text.substr(1));
  if (!negative && !AllDigits(text)) {
    return UsageError{label + " must be a whole number of cells, not " + Quoted(text)};
  }
  const std::string_view digits = negative ? text.substr(1) : text;
  // Looking for a digit other than 0 works at any length. It comes before the negative test, so
  // "-0" is told that it must be at least 1.
  const bool zero = digits.find_first_not_of('0') == std::string_view::npos;
  if (zero) return UsageError{label + " must be at least 1, not " + std::string(text)};
  if (negative) return UsageError{label + " must not be negative: " + std::string(text)};
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Only digits are left, so overflow is the one way to fail. It has to be tested separately:
  // from_chars then leaves value at 0, which would pass the comparison with kMaxSide.
  if (error != std::errc() || value > Maze::kMaxSide) {
    return UsageError{label + " must be at most " + std::to_string(Maze::kMaxSide) + ", not " + std::string(text)};
  }
  return static_cast<std::uint32_t>(value);
}

// Returns nothing for empty text, a sign or a number above 2^64 - 1, so 18446744073709551616 is
// refused rather than wrapped to 0.
std::optional<std::uint64_t> ParseSeed(std::string_view text) {
  std::uint64_t value = 0;
  if (!AllDigits(text)) return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string AlgorithmChoices() {
  std::string names;
  const std::size_t count = std::size(kAlgorithms);
  for (std::size_t i = 0; i < count; ++i) {
    // The last name is joined with " or " and those before it with commas, as in "a, b or c"; two
    // names give "a or b".
    if (i > 0) names += i + 1 == count ? " or " : ", ";
    names += kAlgorithms[i].name;
  }
  return names;
}

// A word that starts an option rather than a number: "-5" and "-2.5" are (bad) numbers.
bool LooksLikeOption(std::string_view word) {
  return word.size() > 1 && word[0] == '-' && !(word[1] >= '0' && word[1] <= '9') && word[1] != '.';
}

}  // namespace

std::variant<Request, UsageError> ParseArguments(std::span<const std::string_view> arguments) {
  Request request;
  std::string_view sides[2];
  std::size_t side_count = 0;
  bool algorithm_given = false;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view word = arguments[i];
    if (options_ended || !LooksLikeOption(word)) {
      // Checked before storing, as sides has room for two words.
      if (side_count == 2) {
        return UsageError{"unexpected argument " + Quoted(word) + " after HEIGHT and WIDTH"};
      }
      sides[side_count++] = word;
      continue;
    }
    if (word == "--") {
      options_ended = true;
      continue;
    }
    // --name=value or --name value
    const std::size_t equals = word.find('=');
    const std::string_view name = word.substr(0, equals);
    // No value and an empty value are different: "--seed" takes the next word, while "--seed=" has
    // an empty value and is refused by ParseSeed.
    std::optional<std::string_view> value;
    if (equals != std::string_view::npos) value = word.substr(equals + 1);

    if (name == "--help" || name == "-h" || name == "--version") {
      if (value) return UsageError{std::string(name) + " takes no value"};
      request.action = name == "--version" ? Request::Action::kVersion : Request::Action::kHelp;
      // Returns before the numbers are checked, so "0 0 --help" still gives the help; a fault met
      // earlier in the loop, as in "--fast --help", wins.
      return request;
    }
    if (name != "--seed" && name != "--algorithm") return UsageError{"unknown option " + Quoted(word)};
    if (!value) {
      if (i + 1 == arguments.size()) return UsageError{std::string(name) + " needs a value"};
      // The next word is taken whatever it looks like, so "--seed --help" reports a bad seed and
      // shows no help. Advancing i keeps the word from being read again as an argument.
      value = arguments[++i];
    }
    if (name == "--seed") {
      // This tests whether a seed is present, not its value, so a first seed of 0 counts as given.
      if (request.seed) return UsageError{"--seed is given twice"};
      request.seed = ParseSeed(*value);
      if (!request.seed) {
        return UsageError{"--seed needs a whole number from 0 to 18446744073709551615, not " + Quoted(*value)};
      }
    } else {
      // The algorithm has a default from the start, so its value can't tell whether the option was
      // seen; hence the separate flag.
      if (algorithm_given) return UsageError{"--algorithm is given twice"};
      algorithm_given = true;
      const std::optional<Algorithm> algorithm = AlgorithmNamed(*value);
      if (!algorithm) return UsageError{"unknown algorithm " + Quoted(*value) + " (" + AlgorithmChoices() + ")"};
      request.algorithm = *algorithm;
    }
  }
  if (side_count == 0) return UsageError{"missing HEIGHT and WIDTH"};
  if (side_count == 1) return UsageError{"missing WIDTH"};
  const char* const names[2] = {"HEIGHT", "WIDTH"};
  std::uint32_t values[2] = {0, 0};
  // HEIGHT goes first, so when both are wrong the message is about HEIGHT.
  for (std::size_t s = 0; s < 2; ++s) {
    auto parsed = ParseSide(sides[s], names[s]);
    if (const auto* fault = std::get_if<UsageError>(&parsed)) return *fault;
    values[s] = std::get<std::uint32_t>(parsed);
  }
  request.height = values[0];
  request.width = values[1];
  return request;
}

std::string_view UsageLine() { return "usage: quendle [--seed N] [--algorithm NAME] HEIGHT WIDTH"; }

std::string HelpText() {
  std::string text = std::string(UsageLine()) +
                     "\n"
                     "\n"
                     "Makes a perfect maze of HEIGHT x WIDTH cells, each from 1 to 16383: every cell\n"
                     "can be reached, and between any two cells there is exactly one path. Writes it\n"
                     "into the current folder as two text maps, \"maze.txt\" and \"solution.txt\", the\n"
                     "second with \"#\" on the path from the entrance (top left) to the exit (bottom\n"
                     "right). The two are replaced together or, when writing fails, not at all.\n"
                     "\n"
                     "Prints the seed it used as one line, \"seed N\": --seed N with the same size and\n"
                     "algorithm makes the same maze again, byte for byte, on any machine.\n"
                     "\n"
                     "Options, before or after the numbers:\n"
                     "  --seed N          make the maze of seed N, 0 to 18446744073709551615\n"
                     "                    (without it, a random seed)\n"
                     "  --algorithm NAME  how to make the maze:\n";
  for (const AlgorithmInfo& info : kAlgorithms) {
    std::string name(info.name);
    // Six spaces and 14 characters bring the summary to column 20, in line with the option texts.
    // A name of 14 characters or more pushes its summary right but keeps one space before it.
    name.resize(std::max<std::size_t>(name.size() + 1, 14), ' ');
    text += "      " + name + std::string(info.summary) + "\n";
  }
  text +=
      "  -h, --help        show this text\n"
      "  --version         show the version\n"
      "\n"
      "Exit status: 0 when both files are written; 1 when they cannot be (the cause is\n"
      "printed, earlier files stay as they were); 2 for wrong arguments (nothing written).\n";
  return text;
}

std::string VersionText() { return std::string("quendle ") + QUENDLE_VERSION + "\n"; }

// The number is printed in plain decimal over the full 64-bit range, which is the form ParseSeed
// reads back.
std::string SeedLine(std::uint64_t seed) { return "seed " + std::to_string(seed) + "\n"; }

}  // namespace quendle
