/*
 * Checks the filter translation as plain text, and the file and colour dialogs by driving real
 * ones. The Show calls block in exec(), so a test first queues an answer with AnswerNextModal; the
 * dialog's event loop then runs it, and it inspects the dialog and accepts or rejects it. Once the
 * call has returned or thrown, the test looks at the properties. The file tests share a fixture
 * with preset properties, which single tests override.
 */
#include "platform/qt/qt_common_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <optional>

#include "platform/failure.h"
#include "platform/qt/tests/modal_answer.h"
#include "testing/temp_dir.h"

namespace corvane {
namespace {

using testing::AnswerNextModal;

// QFileDialog::accept is protected; QDialog's is the same virtual, public.
void Accept(QDialog& dialog) { dialog.accept(); }

struct FilterCase {
  const char* filter;
  const char* qt_filters;
};
// GoogleTest finds this by its name and signature to describe a row; without it a failing row
// would show up as raw bytes.
void PrintTo(const FilterCase& c, std::ostream* out) { *out << '"' << c.filter << '"'; }

class QtNameFiltersTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(QtNameFiltersTest, ConvertsDescriptionPatternPairs) {
  EXPECT_EQ(QtNameFilters(GetParam().filter).toStdString(), GetParam().qt_filters);
}

// "Pictures (bitmaps)" ends in parentheses that are not its pattern, so the pattern must still be
// added. "|*.txt" lacks a description and "Anything" a pattern.
INSTANTIATE_TEST_SUITE_P(
    Filters, QtNameFiltersTest,
    ::testing::Values(
        // The description already shows its pattern: shown once, and Qt still finds it.
        FilterCase{"Bitmap file (*.bmp)|*.bmp", "Bitmap file (*.bmp)"},
        FilterCase{"Plain text file (*.txt)|*.txt", "Plain text file (*.txt)"},
        FilterCase{"Maps|*.txt;*.map", "Maps (*.txt *.map)"},
        FilterCase{"Pictures (bitmaps)|*.bmp", "Pictures (bitmaps) (*.bmp)"},
        FilterCase{"Bitmap file (*.bmp)|*.bmp|All files|*.*",
                   "Bitmap file (*.bmp);;All files (*.*)"},
        FilterCase{"|*.txt", "*.txt"}, FilterCase{"Anything", "Anything"},
        FilterCase{"", ""}));

// Each test gets its own folder, which the dialogs open in.
class QtFileDialogTest : public ::testing::Test {
 protected:
  // Presets a complete save. file_name is a bare name on purpose: a full path afterwards shows
  // that initial_dir was applied.
  QtFileDialogTest() {
    DialogProperties& p = dialog.Properties();
    p.initial_dir = folder.path().string();
    p.title = "Save the maze as:";
    p.filter = "Bitmap file (*.bmp)|*.bmp";
    p.file_name = "maze.bmp";
    p.flags = kDialogOverwritePrompt;
  }
  QString InFolder(const char* name) const { return QString::fromStdString((folder / name).string()); }

  corvane::testing::TempDir folder;
  QtCommonDialog dialog;
};

TEST_F(QtFileDialogTest, SaveDialogShowsEveryPropertyAndYieldsTheFullPath) {
  // Must be queued before ShowSave, which does not return until the dialog is closed. The lambda
  // runs inside that call, so what it captures by reference is still alive.
  AnswerNextModal<QFileDialog>([&](QFileDialog& shown) {
    EXPECT_EQ(shown.windowTitle(), "Save the maze as:");
    EXPECT_EQ(shown.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(shown.nameFilters(), QStringList{"Bitmap file (*.bmp)"});
    EXPECT_EQ(shown.directory().absolutePath(), QString::fromStdString(folder.path().string()));
    EXPECT_EQ(shown.selectedFiles(), QStringList{InFolder("maze.bmp")});
    Accept(shown);
  });
  dialog.ShowSave();
  EXPECT_EQ(dialog.Properties().file_name, (folder / "maze.bmp").string());
}

TEST_F(QtFileDialogTest, CancelledSaveDialogFailsAndKeepsTheFileName) {
  AnswerNextModal<QFileDialog>([](QFileDialog& shown) { shown.reject(); });
  EXPECT_THROW(dialog.ShowSave(), Failure);
  // Still the bare name, since ShowFile assigns file_name only after an accepted dialog.
  EXPECT_EQ(dialog.Properties().file_name, "maze.bmp");
}

// Whether choosing a file that exists already brings up a question, for each flags value.
class QtOverwritePromptTest : public QtFileDialogTest,
                              public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(QtOverwritePromptTest, AsksBeforeReplacingOnlyWithTheFlag) {
  // The file has to exist already, or there would be nothing to replace and no question with any
  // flags.
  folder.Write("maze.bmp", "old");
  dialog.Properties().flags = GetParam();
  bool asked = false;
  // A question, if one comes, is modal inside accept(): answer it from the loop it runs.
  // The timer dies with the test, so when nothing asks it cannot fire into the next one.
  QTimer question_watch;
  question_watch.setSingleShot(true);
  QObject::connect(&question_watch, &QTimer::timeout, [&] {
    // With no question up, the cast gives null and asked stays false.
    if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      asked = true;
      question->button(QMessageBox::Yes)->click();
    }
  });
  AnswerNextModal<QFileDialog>([&](QFileDialog& shown) {
    // Started before Accept, because a question blocks inside accept() and code after that line
    // would run too late to answer it.
    question_watch.start(0);
    Accept(shown);
  });
  dialog.ShowSave();
  EXPECT_EQ(asked, GetParam() == kDialogOverwritePrompt);
  EXPECT_EQ(dialog.Properties().file_name, (folder / "maze.bmp").string());
}

// kDialogColorPreset is there to show that a flag meant for another dialog does not bring up the
// question.
INSTANTIATE_TEST_SUITE_P(Flags, QtOverwritePromptTest,
                         ::testing::Values(0, kDialogOverwritePrompt, kDialogColorPreset));

TEST_F(QtFileDialogTest, OpenDialogTakesAnExistingFile) {
  // ExistingFile mode accepts only a file that is really there.
  folder.Write("walls.txt", "+-+\n");
  DialogProperties& p = dialog.Properties();
  p.title = "Open a maze text file";
  p.filter = "Plain text file (*.txt)|*.txt";
  // With no preset name, the path checked at the end can only come from the selection made in the
  // dialog.
  p.file_name.clear();
  AnswerNextModal<QFileDialog>([&](QFileDialog& shown) {
    EXPECT_EQ(shown.windowTitle(), "Open a maze text file");
    EXPECT_EQ(shown.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(shown.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(shown.nameFilters(), QStringList{"Plain text file (*.txt)"});
    shown.selectFile(InFolder("walls.txt"));
    Accept(shown);
  });
  dialog.ShowOpen();
  // p refers to the dialog's own properties, so it shows what ShowOpen stored.
  EXPECT_EQ(p.file_name, (folder / "walls.txt").string());
}

TEST(QtColorDialogTest, StartsAtTheColourWithTheFlagAndStoresTheChoice) {
  QtCommonDialog dialog;
  dialog.Properties().color = 0x336699;  // red 0x99, green 0x66, blue 0x33
  dialog.Properties().flags = kDialogColorPreset;
  AnswerNextModal<QColorDialog>([](QColorDialog& shown) {
    EXPECT_EQ(shown.currentColor(), QColor(0x99, 0x66, 0x33));
    // Three different channel values, none of them from the preset: swapped channels or an
    // unchanged colour would fail the check below.
    shown.setCurrentColor(QColor(1, 2, 3));
    Accept(shown);
  });
  dialog.ShowColor();
  EXPECT_EQ(dialog.Properties().color, MakeColor(1, 2, 3));
}

TEST(QtColorDialogTest, CancelledColourDialogFailsAndKeepsTheColour) {
  QtCommonDialog dialog;
  dialog.Properties().color = kRed;
  dialog.Properties().flags = kDialogColorPreset;
  AnswerNextModal<QColorDialog>([](QColorDialog& shown) {
    // Changes the colour before rejecting, so that storing the dialog's current colour despite the
    // cancel would be noticed.
    shown.setCurrentColor(Qt::green);
    shown.reject();
  });
  EXPECT_THROW(dialog.ShowColor(), Failure);
  EXPECT_EQ(dialog.Properties().color, kRed);
}

}  // namespace
}  // namespace corvane
