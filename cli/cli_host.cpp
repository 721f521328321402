/*
 * Runs one render or build by filling a Session and handing its state and host to OpenTextMap or
 * BuildMaze. The command reads its number texts from Controls, takes file names from
 * ScriptedDialog and reports either through Messages or through the host's cause callback. Both
 * ways of reporting leave a mark in the session, so ExitStatus has its answer only after the
 * command has returned.
 */
#include "cli/cli_host.h"

#include <deque>
#include <string>
#include <utility>

#include "platform/failure.h"
#include "platform/posix_process_starter.h"
#include "platform/raster.h"
#include "ui/commands.h"
#include "ui/settings.h"

namespace corvane::cli {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitBrokenRule = 2;

class Controls final : public WindowControls {
 public:
  Controls(std::string width, std::string height, std::string grid, std::string line)
      : texts_{std::move(width), std::move(height), std::move(grid), std::move(line)} {}
  std::string Text(TextControl control) const override {
    // The enumerator's value is the index, so the constructor's order of width, height, grid, line
    // has to match TextControl.
    return texts_[static_cast<std::size_t>(control)];
  }
  // Kept rather than printed, because RunRender shows it only once the whole command has
  // succeeded.
  void SetFileDescription(const std::string& caption) override { file_description = caption; }
  void SetWindowEnabled(bool) override {}
  void SetBusyCursor(bool) override {}

  std::string file_description;

 private:
  std::string texts_[4];
};

// Messages of the commands; remembers the exit status they call for.
class Messages final : public MessageBoxes {
 public:
  Messages(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
  void ShowMessage(const std::string& text) override {
    if (text == kDone) {
      out_ << text << '\n';
      return;
    }
    err_ << text << '\n';
    // A message arrives as text alone, so its kind is found by comparison; a new input rule has to
    // be added here or it exits with 1 instead of 2.
    const bool rule = text == kInvalidDimension || text == kInvalidGridSize || text == kInvalidLineSize;
    // The higher status wins, so a later plain failure cannot turn a 2 back into a 1.
    exit_status = std::max(exit_status, rule ? kExitBrokenRule : kExitFailure);
  }
  bool AskYesNo(const std::string&) override { return true; }

  int exit_status = 0;

 private:
  std::ostream& out_;
  std::ostream& err_;
};

// Each file dialog yields the next name given on the command line.
class ScriptedDialog final : public CommonDialog {
 public:
  explicit ScriptedDialog(std::deque<std::string> names) : names_(std::move(names)) {}
  // Open and save draw on the same queue, so the names must be queued in the order in which the
  // command shows its dialogs.
  void ShowOpen() override { Answer(); }
  void ShowSave() override { Answer(); }
  void ShowColor() override { throw Failure("the command line has no colour dialog"); }

 private:
  void Answer() {
    if (names_.empty()) throw Failure("no file name left for the dialog");
    Properties().file_name = names_.front();
    names_.pop_front();
  }
  std::deque<std::string> names_;
};

// The host is built from the members declared above it, so it must stay below them. Its callback
// captures this, so a copied or moved Session would still set failed in the old object.
struct Session {
  Session(Controls c, std::deque<std::string> names, const CommonOptions& common,
          const std::filesystem::path& program_dir, std::ostream& out, std::ostream& err)
      : controls(std::move(c)),
        messages(out, err),
        dialog(std::move(names)),
        host{controls, messages, dialog, surface, processes, program_dir,
             [this, &err](std::string_view cause) {
               err << "corvane-cli: " << cause << '\n';
               failed = true;
             },
             {}} {
    state.settings.BackColor = common.background;
    state.settings.WallColor = common.wall;
    state.settings.PathColor = common.path;
  }
  // A broken rule together with a reported cause gives max(2, 1) = 2, and a cause alone gives 1.
  int ExitStatus() const { return std::max(messages.exit_status, failed ? kExitFailure : 0); }

  Controls controls;
  Messages messages;
  ScriptedDialog dialog;
  PosixProcessStarter processes;
  IndexedRaster surface{33, 33};
  bool failed = false;
  CommandHost host;
  WindowState state;
};

}  // namespace

int RunRender(const RenderRequest& request, const std::filesystem::path& program_dir,
              std::ostream& out, std::ostream& err) {
  Session session(Controls("", "", request.common.grid, request.common.line), {request.map, request.out},
                  request.common, program_dir, out, err);
  OpenTextMap(session.state, session.host);
  const int status = session.ExitStatus();
  if (status == 0) {
    // The label's line break is CR LF; a terminal wants a newline.
    const std::string& text = session.controls.file_description;
    const auto crlf = text.find("\r\n");
    // Without a CR LF, crlf is npos and this prints the whole caption.
    out << text.substr(0, crlf);
    if (crlf != std::string::npos) out << '\n' << text.substr(crlf + 2);
    out << '\n';
  }
  return status;
}

int RunBuild(const BuildRequest& request, const std::filesystem::path& program_dir,
             std::ostream& out, std::ostream& err) {
  Session session(Controls(request.width, request.height, request.common.grid, request.common.line),
                  {request.maze, request.solution}, request.common, program_dir, out, err);
  // Option and value are separate list entries; without a seed the options stay empty.
  if (request.seed) session.host.generator_options = {"--seed", *request.seed};
  BuildMaze(session.state, session.host);
  return session.ExitStatus();
}

}  // namespace corvane::cli
