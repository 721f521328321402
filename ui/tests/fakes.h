/*
 * Stands in for the window, message boxes, dialogs and process starter, so commands run in a test
 * without a screen or a child process. The fakes write their events to one shared log by
 * reference, which turns the order of calls across them into the order of its lines. A test
 * scripts texts and answers first, runs a command against the host, then reads the log, the
 * captured dialog properties and the recorded failures.
 */
#pragma once
// Fakes of everything a command uses of the window, recording what happened in one log
// so a test can check the order of cursor, window, message and dialog events.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/raster.h"
#include "ui/command_host.h"

namespace corvane::testing {

using EventLog = std::vector<std::string>;

class FakeControls : public WindowControls {
 public:
  explicit FakeControls(EventLog& log) : log_(log) {}
  std::map<TextControl, std::string> texts = {{TextControl::kWidth, "10"},
                                              {TextControl::kHeight, "10"},
                                              {TextControl::kGridSize, "5"},
                                              {TextControl::kLineSize, "1"}};
  std::string file_description;

  // Reading a text leaves no log line. A control erased from the map makes at() throw
  // std::out_of_range.
  std::string Text(TextControl control) const override { return texts.at(control); }
  void SetFileDescription(const std::string& caption) override {
    file_description = caption;
    log_.push_back("label " + caption);
  }
  void SetWindowEnabled(bool enabled) override { log_.push_back(enabled ? "enable" : "disable"); }
  void SetBusyCursor(bool busy) override { log_.push_back(busy ? "busy" : "normal"); }

 private:
  EventLog& log_;
};

class FakeMessages : public MessageBoxes {
 public:
  explicit FakeMessages(EventLog& log) : log_(log) {}
  // Answers every question until a test changes it.
  bool answer_yes = true;
  void ShowMessage(const std::string& text) override { log_.push_back("message " + text); }
  bool AskYesNo(const std::string& text) override {
    log_.push_back("ask " + text);
    return answer_yes;
  }

 private:
  EventLog& log_;
};

// Each Show takes the next scripted answer: a file name or colour, or nullopt to cancel.
class FakeDialog : public CommonDialog {
 public:
  explicit FakeDialog(EventLog& log) : log_(log) {}
  std::deque<std::optional<std::string>> file_answers;
  std::deque<std::optional<ColorValue>> color_answers;
  std::vector<DialogProperties> shown;  // the properties as each dialog was shown
  std::function<void()> on_show;        // runs inside every Show

  void ShowOpen() override { ShowFile("open"); }
  void ShowSave() override { ShowFile("save"); }
  void ShowColor() override {
    Record("color");
    const auto answer = Next(color_answers);
    if (!answer) throw Failure("the colour dialog was cancelled");
    Properties().color = *answer;
  }

 private:
  // Logs and copies the properties before the answer is written, so an entry in shown holds what
  // the command had set, not what the user picked. The hook runs last, so lines it logs follow the
  // dialog's own line.
  void Record(const char* kind) {
    log_.push_back(std::string("dialog ") + kind + " " + Properties().title);
    shown.push_back(Properties());
    if (on_show) on_show();
  }
  // An exhausted queue gives nullopt, the same as a scripted cancel, so a dialog without a
  // scripted answer counts as cancelled.
  template <class T>
  std::optional<T> Next(std::deque<std::optional<T>>& answers) {
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
  // Recording comes first, so a cancelled dialog is still logged, and on_show can still queue the
  // answer taken here. Cancelling throws before file_name is touched.
  void ShowFile(const char* kind) {
    Record(kind);
    const auto answer = Next(file_answers);
    if (!answer) throw Failure(std::string("the ") + kind + " dialog was cancelled");
    Properties().file_name = *answer;
  }

  EventLog& log_;
};

class FakeProcesses : public ProcessStarter {
 public:
  explicit FakeProcesses(EventLog& log) : log_(log) {}
  std::function<ProcessOutcome()> behaviour = [] { return ProcessOutcome{true, 0, 0}; };
  std::filesystem::path program;
  std::vector<std::string> args;

  // Keeps only the latest program and arguments, while the log gains a line per run, such as "run
  // a b" for arguments a and b; the program path is not in it. Logging precedes behaviour, so a
  // run whose behaviour throws is still logged.
  ProcessOutcome RunAndWait(const std::filesystem::path& started,
                            const std::vector<std::string>& arguments) override {
    program = started;
    args = arguments;
    std::string line = "run";
    for (const auto& a : arguments) line += " " + a;
    log_.push_back(line);
    return behaviour();
  }

 private:
  EventLog& log_;
};

// A host of fakes around a real raster, reporting trapped failures into the log.
struct FakeHost {
  // Must stay the first member: members are initialised in declaration order, and the fakes below
  // bind references to it. The host comes after them for the same reason.
  EventLog log;
  FakeControls controls{log};
  FakeMessages messages{log};
  FakeDialog dialog{log};
  FakeProcesses processes{log};
  IndexedRaster surface{33, 33};
  std::vector<std::string> failures;
  CommandHost host{controls, messages, dialog, surface, processes, "/opt/corvane/bin",
                   [this](std::string_view cause) {
                     failures.emplace_back(cause);
                     log.push_back("failure");
                   },
                   {}};
  WindowState state;
};

}  // namespace corvane::testing
