#pragma once
// CommonDialog: the one shared file and colour dialog. Its properties keep their values
// between uses; each caller sets what it needs, then shows the dialog, then reads back
// file_name or color.
//
// A Show that the user cancels, or that cannot be shown, throws corvane::Failure and
// leaves file_name and color as they were.

#include <cstdint>
#include <string>

#include "platform/color_value.h"

namespace corvane {

struct DialogProperties {
  std::string initial_dir;
  std::string title;
  std::string filter;     // "description|pattern", e.g. "Bitmap file (*.bmp)|*.bmp"
  std::string file_name;  // a preset before a file dialog; the chosen full path after it
  std::int32_t flags = 0;
  ColorValue color = 0;
};

// Flag of a save dialog: ask before an existing file is overwritten.
inline constexpr std::int32_t kDialogOverwritePrompt = 2;
// Flag of the colour dialog: start at `color`.
inline constexpr std::int32_t kDialogColorPreset = 1;

class CommonDialog {
 public:
  virtual ~CommonDialog() = default;

  DialogProperties& Properties() { return properties_; }
  const DialogProperties& Properties() const { return properties_; }

  virtual void ShowOpen() = 0;
  virtual void ShowSave() = 0;
  virtual void ShowColor() = 0;

 private:
  DialogProperties properties_;
};

}  // namespace corvane
