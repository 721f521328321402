// corvane-cli: the window's commands from the command line.

#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "cli/cli_host.h"
#include "cli/cli_options.h"
#include "platform/process_starter.h"

#ifndef CORVANE_VERSION
// Used when the build defines no version. It has to be a string literal, since main joins it to
// the neighbouring literals.
#define CORVANE_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  using namespace corvane::cli;
  const Request request = ParseCommandLine(args);
  try {
    // Usage errors, help and version are answered before the program's folder is looked up, so
    // they do not depend on that lookup.
    if (const auto* error = std::get_if<UsageError>(&request)) {
      std::cerr << "corvane-cli: " << error->message << '\n';
      return 2;
    }
    if (std::holds_alternative<HelpRequest>(request)) {
      std::cout << UsageText();
      return 0;
    }
    if (std::holds_alternative<VersionRequest>(request)) {
      std::cout << "corvane-cli " CORVANE_VERSION "\n";
      return 0;
    }
    const auto program_dir = corvane::OwnExecutableDir();
    if (const auto* render = std::get_if<RenderRequest>(&request)) {
      return RunRender(*render, program_dir, std::cout, std::cerr);
    }
    // Render was handled above, so only a build is left; a new alternative in Request would make
    // std::get throw here.
    return RunBuild(std::get<BuildRequest>(request), program_dir, std::cout, std::cerr);
  } catch (const std::exception& failure) {
    std::cerr << "corvane-cli: " << failure.what() << '\n';
    return 1;
  }
}
