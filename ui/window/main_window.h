#pragma once
// frmMain: the program's only window. It owns the whole state (the render settings and
// the current text map), the off-screen drawing surface picPaint, the shared dialog
// MyDialog, the message boxes and the generator's process starter, and hands them to the
// commands as their host.
//
// - Layout: a fixed window, without minimize or maximize button, whose client area below
//   the menu bar is 309 x 56 design pixels; every position and size is in design pixels
//   at 96 dots per inch, scaled by the screen's logical density (DesignScale()).
// - Events: the "Build Maze" button runs BuildMaze, and so does Return or Enter in any
//   of the window's controls, exactly once per key press (an open combo list keeps the
//   Return that picks its item). The File menu's items run FileMenuClick and the Color
//   menu's items ColorMenuClick, each with the item's index.
// - Widgets bear the names of the design as object names ("txtDim_0", "cboGridSize",
//   "cmdMakeMaze", "lblLabels_3", "mnuFiles_1", ...), so they can be found by name.
//
//   corvane::frmMain window;               // the real program's collaborators
//   window.show();
//
//   corvane::WindowCollaborators fakes;     // a test's
//   fakes.messages = std::make_unique<FakeMessages>();
//   corvane::frmMain tested(std::move(fakes));

#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/raster.h"
#include "ui/command_host.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane {

// What the window works with; each one left empty gets the real program's.
struct WindowCollaborators {
  std::unique_ptr<CommonDialog> dialog;       // QtCommonDialog, modal to the window
  std::unique_ptr<MessageBoxes> messages;     // QtMessageBoxes, modal to the window
  std::unique_ptr<ProcessStarter> processes;  // PosixProcessStarter
  // The dialogs' initial folder and the generator's; OwnExecutableDir() when empty
  // (the constructor then throws corvane::Failure if that cannot be found).
  std::filesystem::path program_dir;
  // Where a command's trap reports its cause; "corvane: <cause>" on stderr when empty.
  std::function<void(std::string_view cause)> report_failure;
};

class frmMain final : public QMainWindow, public WindowControls {
  Q_OBJECT

 public:
  explicit frmMain(WindowCollaborators collaborators = {}, QWidget* parent = nullptr);
  ~frmMain() override;

  // WindowControls: the texts of txtDim(0), txtDim(1), cboGridSize and cboLineSize as
  // UTF-8; the caption of lblFileDesc; the whole window's enabled state; the
  // application's busy cursor (setting the state it already has changes nothing).
  std::string Text(TextControl control) const override;
  void SetFileDescription(const std::string& caption) override;
  void SetWindowEnabled(bool enabled) override;
  void SetBusyCursor(bool busy) override;

  const WindowState& State() const { return state_; }
  // Widget pixels per design pixel: the screen's logical dots per inch / 96. Where Qt
  // scales the screen by a device pixel ratio instead, that ratio comes on top.
  double DesignScale() const { return scale_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  void FitFontToCaptions();
  void Load();
  int Scaled(int design_pixels) const;

  WindowState state_;
  IndexedRaster picPaint_{33, 33};
  std::unique_ptr<CommonDialog> MyDialog_;
  std::unique_ptr<MessageBoxes> messages_;
  std::unique_ptr<ProcessStarter> processes_;
  CommandHost host_;
  double scale_ = 1.0;
  bool busy_cursor_ = false;

  // Owned by the window as their Qt parent.
  QLineEdit* txtDim_[2] = {};
  QComboBox* cboGridSize_ = nullptr;
  QComboBox* cboLineSize_ = nullptr;
  QPushButton* cmdMakeMaze_ = nullptr;
  QLabel* lblLabels_[6] = {};
  QLabel* lblFileDesc_ = nullptr;
  QAction* mnuFiles_[2] = {};
};

}  // namespace corvane
