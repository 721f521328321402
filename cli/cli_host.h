#pragma once
// Running the window's commands without a window: the dialogs yield the file names given
// on the command line, the large-maze question is answered Yes, messages go to standard
// error ("Done =)" to standard output), and a failure the window would end silently is
// printed as one line naming its cause.
//
// Exit status: 0 success; 2 a broken input rule; 1 any other failure.

#include <filesystem>
#include <ostream>

#include "cli/cli_options.h"

namespace corvane::cli {

int RunRender(const RenderRequest& request, const std::filesystem::path& program_dir,
              std::ostream& out, std::ostream& err);
int RunBuild(const BuildRequest& request, const std::filesystem::path& program_dir,
             std::ostream& out, std::ostream& err);

}  // namespace corvane::cli
