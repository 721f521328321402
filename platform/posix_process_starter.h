#pragma once
// PosixProcessStarter: posix_spawn with an argument vector, then waitpid.

#include "platform/process_starter.h"

namespace corvane {

class PosixProcessStarter final : public ProcessStarter {
 public:
  ProcessOutcome RunAndWait(const std::filesystem::path& program,
                            const std::vector<std::string>& args) override;
};

}  // namespace corvane
