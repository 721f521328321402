#pragma once
// The command line of corvane-cli:
//   corvane-cli render MAP OUT [--grid TEXT] [--line TEXT] [--background RRGGBB]
//                              [--wall RRGGBB] [--path RRGGBB]
//   corvane-cli build WIDTH HEIGHT [--grid TEXT] [--line TEXT] [--maze FILE]
//                                  [--solution FILE] [--background RRGGBB] [--wall RRGGBB]
//                                  [--path RRGGBB] [--seed N]
//   corvane-cli --help | --version
// An option's value follows it ("--grid 10") or is joined with "=" ("--grid=10"); "--"
// ends the options. Colours are six hex digits, red first, with or without a leading '#'.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/color_value.h"

namespace corvane::cli {

struct CommonOptions {
  std::string grid = "5";  // the window's initial combo box texts
  std::string line = "1";
  ColorValue background = kWhite;
  ColorValue wall = kBlack;
  ColorValue path = kRed;
};

struct RenderRequest {
  std::string map;
  std::string out;
  CommonOptions common;
};

struct BuildRequest {
  std::string width;
  std::string height;
  std::string maze = "maze.bmp";
  std::string solution = "solution.bmp";
  std::optional<std::string> seed;  // decimal digits
  CommonOptions common;
};

struct HelpRequest {};
struct VersionRequest {};

// A usage error: what is wrong, for one line on standard error.
struct UsageError {
  std::string message;
};

using Request = std::variant<RenderRequest, BuildRequest, HelpRequest, VersionRequest, UsageError>;

// args excludes the program name.
Request ParseCommandLine(std::span<const std::string_view> args);

// "RRGGBB" or "#RRGGBB" -> 0x00BBGGRR; nullopt for anything else.
std::optional<ColorValue> ParseColor(std::string_view text);

std::string UsageText();

}  // namespace corvane::cli
