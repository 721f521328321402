#pragma once
// MessageBoxes: modal message boxes without an icon, captioned with the program's title.

#include <string>

namespace corvane {

inline constexpr const char* kProgramTitle = "Corvane";

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows text with an OK button and waits until the user closes it.
  virtual void ShowMessage(const std::string& text) = 0;
  // Shows text with Yes and No buttons; true for Yes.
  virtual bool AskYesNo(const std::string& text) = 0;
};

}  // namespace corvane
