/*
 * Builds a new QMessageBox for each call and blocks in exec() until it is answered; the result is
 * the standard button that closed it. Both public methods go through one helper and differ in
 * their buttons and in their use of that result.
 */
#include "platform/qt/qt_message_boxes.h"

#include <QMessageBox>

namespace corvane {
namespace {

int ShowBox(QWidget* parent, const std::string& text, QMessageBox::StandardButtons buttons,
            QMessageBox::StandardButton default_button) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kProgramTitle),
                  QString::fromStdString(text), buttons, parent);
  box.setTextFormat(Qt::PlainText);  // "Done =)" and friends are never markup
  box.setDefaultButton(default_button);
  return box.exec();
}

}  // namespace

void QtMessageBoxes::ShowMessage(const std::string& text) {
  ShowBox(parent_, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtMessageBoxes::AskYesNo(const std::string& text) {
  return ShowBox(parent_, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
         QMessageBox::Yes;
}

}  // namespace corvane
