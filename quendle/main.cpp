// quendle HEIGHT WIDTH: makes a perfect maze and writes "maze.txt" and "solution.txt" into
// the working directory. The options and exit statuses are in arguments.h.

#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "quendle/arguments.h"
#include "quendle/generate.h"
#include "quendle/maze_files.h"
#include "quendle/random.h"

namespace {

constexpr int kDone = 0, kNotWritten = 1, kWrongArguments = 2;

void Print(std::FILE* stream, const std::string& text) {
  std::fputs(text.c_str(), stream);
  std::fflush(stream);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quendle;
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto parsed = ParseArguments(arguments);
  if (const auto* fault = std::get_if<UsageError>(&parsed)) {
    Print(stderr, "quendle: " + fault->message + "\n" + std::string(UsageLine()) + "\n" +
                      "Try 'quendle --help' for more.\n");
    return kWrongArguments;
  }
  const Request& request = std::get<Request>(parsed);
  if (request.action == Request::Action::kHelp) {
    Print(stdout, HelpText());
    return kDone;
  }
  if (request.action == Request::Action::kVersion) {
    Print(stdout, VersionText());
    return kDone;
  }

#ifdef SIGXFSZ
  // Beyond a file size limit, write() then fails with EFBIG and the failure is handled
  // like a full disk, instead of the signal ending the process with its files half done.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  RemoveTemporaryFilesOnSignals();

  const std::uint64_t seed = request.seed ? *request.seed : FreshSeed();
  Print(stdout, SeedLine(seed));
  try {
    const Maze maze = Generate(request.algorithm, request.height, request.width, seed);
    WriteMazeFiles(maze, ".");
  } catch (const WriteError& e) {
    Print(stderr, std::string("quendle: ") + e.what() + "\n");
    return kNotWritten;
  } catch (const std::bad_alloc&) {
    Print(stderr, "quendle: not enough memory for a maze of " + std::to_string(request.height) + " x " +
                      std::to_string(request.width) + " cells\n");
    return kNotWritten;
  } catch (const std::exception& e) {
    Print(stderr, std::string("quendle: ") + e.what() + "\n");
    return kNotWritten;
  }
  return kDone;
}
