#pragma once
// QtMessageBoxes: modal QMessageBoxes without an icon, captioned "Corvane". AskYesNo
// offers Yes (the default button) and No; Escape or closing the box answers No.

#include "platform/message_box.h"

class QWidget;

namespace corvane {

class QtMessageBoxes final : public MessageBoxes {
 public:
  // parent: the window the boxes are modal to and centred on; may be null.
  explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}

  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;

 private:
  QWidget* parent_;
};

}  // namespace corvane
