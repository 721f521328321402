/*
 * Drives real message boxes: a test queues its answer, then makes the call that blocks until the
 * answer clicks a button or closes the box. Caption, icon, text and buttons are checked while the
 * box is up, the returned value afterwards.
 */
#include "platform/qt/qt_message_boxes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/tests/modal_answer.h"

namespace corvane {
namespace {

using testing::AnswerNextModal;

void ExpectPlainCorvaneBox(const QMessageBox& box, const char* text) {
  EXPECT_EQ(box.windowTitle(), "Corvane");
  EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
  EXPECT_EQ(box.text(), text);
}

TEST(QtMessageBoxesTest, MessageHasOnlyAnOkButton) {
  QtMessageBoxes boxes;
  // ShowMessage returns nothing, so this flag is the proof that the checks in the answer ran.
  bool shown = false;
  AnswerNextModal<QMessageBox>([&](QMessageBox& box) {
    shown = true;
    ExpectPlainCorvaneBox(box, "Invalid dimension.");
    EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
    box.button(QMessageBox::Ok)->click();
  });
  boxes.ShowMessage("Invalid dimension.");
  EXPECT_TRUE(shown);
}

struct YesNoCase {
  // Also used as the suffix of the test's name, so it must be unique and hold only letters and
  // digits.
  const char* name;
  std::function<void(QMessageBox&)> answer;
  bool yes;
};
void PrintTo(const YesNoCase& c, std::ostream* out) { *out << c.name; }

class QtYesNoTest : public ::testing::TestWithParam<YesNoCase> {};

TEST_P(QtYesNoTest, AnswersTrueOnlyForYes) {
  QtMessageBoxes boxes;
  AnswerNextModal<QMessageBox>([](QMessageBox& box) {
    ExpectPlainCorvaneBox(box, "Go on?");
    EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No);
    // defaultButton() gives the button widget; standardButton() maps it back to its enum value.
    EXPECT_EQ(box.standardButton(box.defaultButton()), QMessageBox::Yes);
    GetParam().answer(box);
  });
  EXPECT_EQ(boxes.AskYesNo("Go on?"), GetParam().yes);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, QtYesNoTest,
    ::testing::Values(
        YesNoCase{"Yes", [](QMessageBox& b) { b.button(QMessageBox::Yes)->click(); }, true},
        YesNoCase{"No", [](QMessageBox& b) { b.button(QMessageBox::No)->click(); }, false},
        YesNoCase{"Closed", [](QMessageBox& b) { b.close(); }, false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace corvane
