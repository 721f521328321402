#pragma once
// What the commands use of the window, and the window's state they work on. The Qt
// window and the command line each provide a host; tests provide fakes.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "maze_picture/render_settings.h"
#include "maze_picture/text_map.h"
#include "platform/common_dialog.h"
#include "platform/drawing_surface.h"
#include "platform/message_box.h"
#include "platform/process_starter.h"

namespace corvane {

// The window's whole state, as Load leaves it: default colours, no map.
struct WindowState {
  RenderSettings settings;
  TextMap map;
};

enum class TextControl { kWidth, kHeight, kGridSize, kLineSize };  // txtDim(0), txtDim(1), cboGridSize, cboLineSize

class WindowControls {
 public:
  virtual ~WindowControls() = default;
  virtual std::string Text(TextControl control) const = 0;
  // The caption of lblFileDesc, the label that receives an opened map's size.
  virtual void SetFileDescription(const std::string& caption) = 0;
  virtual void SetWindowEnabled(bool enabled) = 0;
  virtual void SetBusyCursor(bool busy) = 0;
};

struct CommandHost {
  WindowControls& controls;
  MessageBoxes& messages;
  CommonDialog& dialog;
  DrawingSurface& surface;
  ProcessStarter& processes;
  std::filesystem::path program_dir;  // the dialogs' initial folder and the generator's
  // Where a command's trap reports the cause of a failure it ends silently.
  std::function<void(std::string_view cause)> report_failure;
  // Extra arguments for the generator, placed before height and width (the command
  // line's --seed); empty for the window.
  std::vector<std::string> generator_options;
};

}  // namespace corvane
