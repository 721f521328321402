/*
 * Turns the argument list into one Request: a command to run, a help or version request, or a
 * UsageError with its message. ParseCommandLine settles the command word first, lets SplitArgs
 * sort the rest into positionals and name-value pairs, and then gives each pair to ApplyCommon
 * before trying the build-only names. The first problem found ends the parse. Sizes stay as text
 * here; only colours and the seed are checked.
 */
#include "cli/cli_options.h"

#include <algorithm>
#include <vector>

namespace corvane::cli {
namespace {

// Gives 0 to 15, or -1 for any other character, which ParseColor tests for before combining
// digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The empty check is needed because all_of is true for an empty range.
bool IsDecimal(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Splits args into positionals and (name, value) options; every option takes a value.
struct Split {
  // These are views into the caller's arguments, so the characters must outlive the Split; the
  // requests copy what they keep.
  std::vector<std::string_view> positionals;
  std::vector<std::pair<std::string_view, std::string_view>> options;
  std::optional<std::string> error;
};

// Names are not checked here, so an unknown option still takes a value and is refused later by
// ParseCommandLine.
Split SplitArgs(std::span<const std::string_view> args) {
  Split split;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Only a double dash marks an option, so "-5" or "-" standing alone is a positional, as is
    // everything after "--".
    if (options_ended || arg.size() < 2 || arg.substr(0, 2) != "--") {
      split.positionals.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    const std::size_t equals = arg.find('=');
    // The first '=' divides the argument: "--maze=a=b.bmp" has the value "a=b.bmp", and "--grid="
    // has an empty one.
    if (equals != std::string_view::npos) {
      split.options.emplace_back(arg.substr(0, equals), arg.substr(equals + 1));
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like, which lets "--grid -5" work but also
      // makes "--grid --line" use "--line" as the value. Advancing i keeps the value from being
      // read again as an argument.
      split.options.emplace_back(arg, args[++i]);
    } else {
      split.error = "option " + std::string(arg) + " needs a value";
      return split;
    }
  }
  return split;
}

// Applies an option both commands take; known is false when name is not one of them.
std::optional<std::string> ApplyCommon(CommonOptions& common, std::string_view name,
                                       std::string_view value, bool& known) {
  known = true;
  if (name == "--grid") {
    common.grid = value;
  } else if (name == "--line") {
    common.line = value;
  } else if (name == "--background" || name == "--wall" || name == "--path") {
    const auto color = ParseColor(value);
    if (!color) {
      return "option " + std::string(name) + " takes six hex digits RRGGBB, not '" +
             std::string(value) + "'";
    }
    (name == "--background" ? common.background : name == "--wall" ? common.wall : common.path) = *color;
  } else {
    known = false;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ColorValue> ParseColor(std::string_view text) {
  // Only one '#' is dropped, so "##FF0000" still has seven characters and fails the length test.
  if (!text.empty() && text[0] == '#') text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  std::uint8_t bytes[3];
  for (std::size_t i = 0; i < 3; ++i) {
    const int high = HexDigit(text[2 * i]), low = HexDigit(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // Two digits make one byte: "a0" gives 10 * 16 + 0 = 160.
    bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return MakeColor(bytes[0], bytes[1], bytes[2]);
}

Request ParseCommandLine(std::span<const std::string_view> args) {
  if (args.empty()) return UsageError{"no command given; try 'corvane-cli --help'"};
  const std::string_view command = args[0];
  if (command == "--help" || command == "-h" || command == "help") return HelpRequest{};
  if (command == "--version") return VersionRequest{};
  if (command != "render" && command != "build") {
    return UsageError{"unknown command '" + std::string(command) + "'; expected render or build"};
  }
  // This looks at the raw arguments before they are split, so "--help" wins over any later usage
  // error, even where it stands as an option's value or after "--".
  if (std::find(args.begin() + 1, args.end(), "--help") != args.end()) return HelpRequest{};

  Split split = SplitArgs(args.subspan(1));
  if (split.error) return UsageError{*split.error};
  const bool render = command == "render";
  if (split.positionals.size() != 2) {
    return UsageError{std::string(command) + " takes " + (render ? "MAP and OUT" : "WIDTH and HEIGHT") +
                      ", got " + std::to_string(split.positionals.size()) + " arguments"};
  }

  CommonOptions common;
  RenderRequest render_request;
  BuildRequest build_request;
  // Pairs are applied in command-line order, so when an option is repeated the last value holds.
  for (const auto& [name, value] : split.options) {
    bool known = false;
    // The error is tested before known, because a bad colour sets known to true as well.
    if (auto error = ApplyCommon(common, name, value, known)) return UsageError{*error};
    if (known) continue;
    // The build-only names are tested together with the command, so "render a b --seed 1" falls
    // through to the unknown option error.
    if (!render && name == "--maze") {
      build_request.maze = value;
    } else if (!render && name == "--solution") {
      build_request.solution = value;
    } else if (!render && name == "--seed") {
      // Only digits pass, at most 20 of them, so "-1" and "1; rm -rf /" are refused. The value is
      // never converted to a number and reaches the request exactly as typed.
      if (!IsDecimal(value) || value.size() > 20) {
        return UsageError{"option --seed takes a whole number, not '" + std::string(value) + "'"};
      }
      build_request.seed = std::string(value);
    } else {
      return UsageError{"unknown option " + std::string(name) + " for " + std::string(command)};
    }
  }
  if (render) {
    render_request.map = split.positionals[0];
    render_request.out = split.positionals[1];
    render_request.common = common;
    return render_request;
  }
  // Width and height are passed on unchecked; "build 1 10" parses, and the build command itself
  // rejects it.
  build_request.width = split.positionals[0];
  build_request.height = split.positionals[1];
  build_request.common = common;
  return build_request;
}

// The defaults quoted in this text are written by hand and must follow the initial values in
// CommonOptions and BuildRequest.
std::string UsageText() {
  return R"(Usage:
  corvane-cli render MAP OUT [options]
      Draws the text map MAP and saves the picture as the BMP file OUT.
  corvane-cli build WIDTH HEIGHT [options] [--maze FILE] [--solution FILE] [--seed N]
      Runs the maze generator for a maze of WIDTH x HEIGHT cells, then draws and saves
      the maze (default maze.bmp) and its solution (default solution.bmp). The
      generator prints the seed it used, so the same maze can be made again.
  corvane-cli --help | --version

Options:
  --grid TEXT          pixels per map character, 3 to 25 (default 5)
  --line TEXT          strokes per line, 1 to 5 (default 1)
  --background RRGGBB  background colour (default FFFFFF)
  --wall RRGGBB        wall colour (default 000000)
  --path RRGGBB        solution path colour (default FF0000)
  --seed N             build only: the generator's seed, to make a maze again

Numbers are read like the window reads its boxes: the number at the start of the
text, rounded to the nearest whole number ("10px" is 10, "2.5" is 2).

Exit status: 0 success, 1 failure (the cause is printed), 2 usage error or invalid input.
)";
}

}  // namespace corvane::cli
