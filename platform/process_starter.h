#pragma once
// ProcessStarter: starting a program with an argument vector (never through a shell) in
// the current working directory, and waiting until it has ended.

#include <filesystem>
#include <string>
#include <vector>

namespace corvane {

struct ProcessOutcome {
  bool exited = false;  // ended by itself; otherwise killed by a signal
  int exit_status = 0;  // when exited
  int signal = 0;       // when not exited
};

class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  // Starts program with args and blocks until it has ended, however long that takes.
  // Throws corvane::Failure, naming the program and the cause, when it cannot be started.
  virtual ProcessOutcome RunAndWait(const std::filesystem::path& program,
                                    const std::vector<std::string>& args) = 0;
};

// The folder that holds the running program's own executable file.
std::filesystem::path OwnExecutableDir();

}  // namespace corvane
