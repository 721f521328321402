#pragma once
// QtCommonDialog: the shared dialog shown as Qt's file and colour dialogs.
//
// - ShowOpen / ShowSave open in initial_dir with file_name preset (a bare name is taken
//   inside initial_dir), titled `title`, offering `filter`. After the user chose a file,
//   file_name holds its absolute path.
// - ShowSave asks before an existing file is replaced only when flags has
//   kDialogOverwritePrompt; without it nothing asks.
// - ShowColor starts at `color` when flags has kDialogColorPreset, and stores the chosen
//   colour in `color`.
// - Cancelling any of them throws corvane::Failure ("the save dialog was cancelled") and
//   leaves every property as it was.
//
//   QtCommonDialog dialog(&window);
//   dialog.Properties().filter = "Bitmap file (*.bmp)|*.bmp";
//   dialog.Properties().flags = kDialogOverwritePrompt;
//   dialog.ShowSave();  // file_name is now e.g. "/home/me/maze.bmp"

#include <QString>
#include <string_view>

#include "platform/common_dialog.h"

class QWidget;

namespace corvane {

class QtCommonDialog final : public CommonDialog {
 public:
  // parent: the window the dialogs are modal to; may be null.
  explicit QtCommonDialog(QWidget* parent = nullptr) : parent_(parent) {}

  void ShowOpen() override;
  void ShowSave() override;
  void ShowColor() override;

 private:
  enum class FileDialogKind { kOpen, kSave };
  void ShowFile(FileDialogKind kind);

  QWidget* parent_;
};

// The filter text "description|pattern[|description|pattern...]" as Qt's name filters,
// joined by ";;": "Bitmap file (*.bmp)|*.bmp" stays "Bitmap file (*.bmp)", since its
// description already shows the pattern; "Maps|*.txt;*.map" becomes "Maps (*.txt *.map)".
// A description without a pattern is kept as it is (Qt then shows every file).
QString QtNameFilters(std::string_view filter);

}  // namespace corvane
