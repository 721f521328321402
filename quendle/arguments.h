#pragma once
// ParseArguments: what a command line asks of quendle.
//
//   quendle [--seed N] [--algorithm NAME] HEIGHT WIDTH
//   quendle --help
//   quendle --version
//
// HEIGHT and WIDTH come in that order, each a whole number of cells from 1 to 16383 in
// decimal digits. The options may stand before, between or after them, also written
// --seed=N and --algorithm=NAME; each may be given once. N is a decimal number from 0 to
// 18446744073709551615; NAME one of kAlgorithms (generate.h). "--" ends the options.
// --help (-h) and --version answer at once, whatever follows them.
//
// Anything else is a UsageError whose message names the fault, e.g.
//   {"3", "0"}            -> "WIDTH must be at least 1, not 0"
//   {"3", "4", "--fast"}  -> "unknown option '--fast'"
//
//   const std::string_view args[] = {"20", "30", "--seed", "7"};
//   auto parsed = ParseArguments(args);   // Request{kGenerate, 20, 30, 7, kBacktracker}

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "quendle/generate.h"

namespace quendle {

struct Request {
  enum class Action { kGenerate, kHelp, kVersion };
  Action action = Action::kGenerate;
  std::uint32_t height = 0;
  std::uint32_t width = 0;
  std::optional<std::uint64_t> seed;  // none: take a fresh one
  Algorithm algorithm = Algorithm::kBacktracker;

  friend bool operator==(const Request&, const Request&) = default;
};

struct UsageError {
  std::string message;
};

// arguments: the command line without the program's name.
std::variant<Request, UsageError> ParseArguments(std::span<const std::string_view> arguments);

// "usage: quendle [--seed N] [--algorithm NAME] HEIGHT WIDTH", the line under a fault.
std::string_view UsageLine();
// The text of --help, and of --version ("quendle 0.1.0"); each ends with a line end.
std::string HelpText();
std::string VersionText();

// The one line printed before a maze is made, so that it can be made again: "seed N".
std::string SeedLine(std::uint64_t seed);

}  // namespace quendle
