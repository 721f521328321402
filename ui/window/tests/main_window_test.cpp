/*
 * Drives the real window through its named child widgets, menu items and key events, with fakes
 * standing in for the dialog, the message boxes and the generator process. A test queues answers
 * in a fake, triggers a control, then reads the shared log, the window's state or the widgets to
 * see what the command did. Each test gets a new window from the fixture, and the parameterized
 * suites run one body over a table of placements, colours or keys. Tests that depend on keyboard
 * focus must first show and activate the window.
 */
#include "ui/window/main_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/commands.h"
#include "ui/settings.h"
#include "ui/tests/fakes.h"

namespace corvane {
namespace {

using testing::EventLog;
using testing::FakeDialog;
using testing::FakeMessages;
using testing::FakeProcesses;

// A window on fakes of the dialog, the message boxes and the generator, which record
// into one log.
class WindowTest : public ::testing::Test {
 protected:
  // Raw pointers to the fakes are taken before ownership moves into the window, so that tests can
  // still set answers and read records. They are valid only while the window lives; after
  // window.reset() they must not be used.
  WindowTest() {
    WindowCollaborators fakes;
    auto fake_dialog = std::make_unique<FakeDialog>(log);
    auto fake_messages = std::make_unique<FakeMessages>(log);
    auto fake_processes = std::make_unique<FakeProcesses>(log);
    dialog = fake_dialog.get();
    messages = fake_messages.get();
    processes = fake_processes.get();
    fakes.dialog = std::move(fake_dialog);
    fakes.messages = std::move(fake_messages);
    fakes.processes = std::move(fake_processes);
    fakes.program_dir = "/opt/corvane/bin";
    fakes.report_failure = [this](std::string_view cause) { failures.emplace_back(cause); };
    window = std::make_unique<frmMain>(std::move(fakes));
  }

  template <class Widget>
  Widget& Find(const char* name) const {
    // findChild searches the whole tree below the window by object name and type. It accepts any
    // QObject, which is why menu actions can be found the same way as widgets.
    auto* widget = window->findChild<Widget*>(QString::fromLatin1(name));
    // A reference cannot stand for "not found", so a wrong name throws, and GoogleTest reports the
    // exception as a failure of that test.
    if (widget == nullptr) throw std::runtime_error(std::string("no widget ") + name);
    return *widget;
  }
  QAction& Item(const char* name) const { return Find<QAction>(name); }

  // QApplication::focusWidget() is null while no window of the program is active, so the keyboard
  // tests wait here before sending any key.
  void ShowActive() {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  long Count(const std::string& event) const { return std::count(log.begin(), log.end(), event); }

  // Members are destroyed in reverse order. The log and the failures come before the window, so
  // the fakes and the callback it owns can still reach them while it closes.
  EventLog log;
  FakeDialog* dialog = nullptr;
  FakeMessages* messages = nullptr;
  FakeProcesses* processes = nullptr;
  std::vector<std::string> failures;
  std::unique_ptr<frmMain> window;
};

// --- Layout: the design's pixels at 96 dpi, scaled by the screen's density ----------

struct Placement {
  // Serves both as the object name to look up and as the suffix of the test's name.
  const char* name;
  const char* caption;  // nullptr: none checked
  int left, top, width, height;
};
// GoogleTest finds this overload by argument type and prints the control's name instead of the raw
// bytes of the struct.
void PrintTo(const Placement& p, std::ostream* out) { *out << p.name; }

class LayoutTest : public WindowTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(LayoutTest, ControlLiesAtItsScaledDesignPlace) {
  const Placement& p = GetParam();
  // Each number is rounded on its own, with halves going away from zero: at scale 1.5 a width of
  // 33 becomes 49.5 and then 50. The window must round the same way, or the rectangles differ by a
  // pixel.
  const auto scaled = [&](int pixels) {
    return static_cast<int>(std::lround(pixels * window->DesignScale()));
  };
  const QWidget& widget = Find<QWidget>(p.name);
  EXPECT_EQ(widget.parentWidget(), window->centralWidget());
  EXPECT_EQ(widget.geometry(),
            QRect(scaled(p.left), scaled(p.top), scaled(p.width), scaled(p.height)));
  // The text is read through Qt's property system, so one check serves labels, line edits and
  // buttons without a cast.
  if (p.caption != nullptr) {
    EXPECT_EQ(widget.property("text").toString(), p.caption);
  }
}

// Names returned by the last argument must be unique and hold only letters, digits and
// underscores, which the control names do.
INSTANTIATE_TEST_SUITE_P(
    Design, LayoutTest,
    ::testing::Values(Placement{"lblLabels_2", "Width", 8, 0, 33, 17},
                      Placement{"txtDim_0", "10", 48, 0, 33, 19},
                      Placement{"lblLabels_0", "Grid Size:", 96, 0, 49, 17},
                      Placement{"cboGridSize", nullptr, 152, 0, 49, 21},
                      Placement{"lblLabels_4", "px", 208, 0, 17, 17},
                      Placement{"lblLabels_3", "Height:", 8, 24, 33, 17},
                      Placement{"txtDim_1", "10", 48, 24, 33, 19},
                      Placement{"lblLabels_1", "Line Size:", 96, 24, 49, 17},
                      Placement{"cboLineSize", nullptr, 152, 24, 49, 21},
                      Placement{"lblLabels_5", "px", 208, 24, 17, 17},
                      Placement{"cmdMakeMaze", "Build Maze", 224, 16, 81, 25},
                      // Below the client area: never visible. Load empties the caption.
                      Placement{"lblFileDesc", "", 8, 64, 105, 17},
                      Placement{"picPaint", nullptr, 128, 64, 33, 33}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(WindowTest, LayoutClientAreaSitsBelowTheMenuBarAtAFixedSize) {
  ShowActive();
  const double scale = window->DesignScale();
  // The whole scale from design pixels to the screen's: ours times Qt's device ratio.
  if (const char* expected = std::getenv("CORVANE_TEST_SCREEN_SCALE")) {
    // Checked only when the environment variable is set, so a run on an unknown screen relies on
    // the dpi check below alone. At 120 dpi that one expects 120 / 96 = 1.25.
    EXPECT_DOUBLE_EQ(scale * window->devicePixelRatioF(), std::atof(expected));
  }
  EXPECT_DOUBLE_EQ(scale, window->logicalDpiY() / 96.0);

  const QWidget* client = window->centralWidget();
  // At scale 1.25 the client area is 309 * 1.25 = 386.25, rounded to 386, by 70 pixels.
  const QSize client_size(static_cast<int>(std::lround(309 * scale)),
                          static_cast<int>(std::lround(56 * scale)));
  EXPECT_EQ(client->size(), client_size);
  // QRect::bottom() is the last row inside the rectangle, so a menu bar 22 pixels high ends at row
  // 21 and the client area starts at 22.
  EXPECT_EQ(client->y(), window->menuBar()->geometry().bottom() + 1);
  EXPECT_EQ(window->size(), QSize(client_size.width(), client->y() + client_size.height()));
  // Equal minimum and maximum sizes are what keep the user from resizing the window.
  EXPECT_EQ(window->minimumSize(), window->size());
  EXPECT_EQ(window->maximumSize(), window->size());
  // Both rectangles are in the client area's coordinates. The two controls start at design row 64,
  // past its height of 56, so they stay out of sight without being hidden.
  for (const char* hidden : {"lblFileDesc", "picPaint"}) {
    EXPECT_FALSE(client->rect().intersects(Find<QWidget>(hidden).geometry())) << hidden;
  }
  // Every caption fits its box in the font chosen for them.
  for (const QLabel* label : client->findChildren<QLabel*>()) {
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
        << label->objectName().toStdString();
  }
}

TEST_F(WindowTest, LayoutWindowIsCaptionedCorvaneWithOnlyACloseButton) {
  EXPECT_EQ(window->windowTitle(), "Corvane");
  const Qt::WindowFlags flags = window->windowFlags();
  // Window flags mix a type with separate hint bits, so the type is masked out before comparing.
  // CustomizeWindowHint turns off the default title bar hints, leaving just those asked for.
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  const QIcon icon = window->windowIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
}

TEST_F(WindowTest, LayoutInputsHaveTheirAlignmentAndLists) {
  for (const char* name : {"txtDim_0", "txtDim_1"}) {
    EXPECT_EQ(Find<QLineEdit>(name).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight)
        << name;
  }
  const auto items = [](const QComboBox& box) {
    QStringList texts;
    for (int i = 0; i < box.count(); ++i) texts << box.itemText(i);
    return texts;
  };
  const QComboBox& grid = Find<QComboBox>("cboGridSize");
  const QComboBox& line = Find<QComboBox>("cboLineSize");
  EXPECT_EQ(items(grid), QStringList({"5", "10", "15"}));
  EXPECT_EQ(items(line), QStringList({"1", "2", "3"}));
  EXPECT_EQ(grid.currentText(), "5");
  EXPECT_EQ(line.currentText(), "1");
  for (const QComboBox* box : {&grid, &line}) {
    EXPECT_TRUE(box->isEditable());
    // Without NoInsert, Return in an editable combo box would add the typed text to the list. The
    // key tests below rely on the count staying at 3.
    EXPECT_EQ(box->insertPolicy(), QComboBox::NoInsert);
  }
  EXPECT_TRUE(Find<QPushButton>("cmdMakeMaze").isDefault());
}

TEST_F(WindowTest, LayoutTabVisitsTheInputsThenTheButtonAndWrapsAround) {
  ShowActive();
  Find<QLineEdit>("txtDim_0").setFocus();
  QStringList visited;
  // Four Tabs reach the other controls and the fifth must come back to the starting one. The key
  // goes to the current focus widget each time, since focus moves on every turn.
  for (int i = 0; i < 5; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    // An editable combo box's focus lies in its line edit.
    if (qobject_cast<QComboBox*>(focus->parentWidget())) focus = focus->parentWidget();
    visited << focus->objectName();
  }
  EXPECT_EQ(visited,
            QStringList({"txtDim_1", "cboGridSize", "cboLineSize", "cmdMakeMaze", "txtDim_0"}));
}

TEST_F(WindowTest, MenusHoldTheirItemsWithSaveHiddenAndDisabled) {
  QStringList menus;
  for (const QAction* menu : window->menuBar()->actions()) menus << menu->text();
  EXPECT_EQ(menus, QStringList({"&File", "&Color"}));

  // Visibility and enabled state are appended to the caption, so one list comparison covers the
  // order, text and state of the items. A hidden or disabled item cannot slip through as a plain
  // caption.
  const auto items = [&](const char* menu) {
    QStringList texts;
    for (const QAction* item : Find<QMenu>(menu).actions()) {
      texts << item->text() + (item->isVisible() ? "" : " hidden") +
                   (item->isEnabled() ? "" : " disabled");
    }
    return texts;
  };
  EXPECT_EQ(items("mnuFile"), QStringList({"&Open Text Map...", "&Save hidden disabled"}));
  EXPECT_EQ(items("mnuColor"), QStringList({"&Background", "&Wall", "&Path"}));
}

// The dialog must start in the program directory given by the fixture, and cancelling must leave
// the file description empty.
TEST_F(WindowTest, OpenTextMapItemRunsTheOpenCommand) {
  dialog->file_answers = {std::nullopt};  // cancelled: the command ends quietly
  Item("mnuFiles_0").trigger();
  ASSERT_EQ(dialog->shown.size(), 1u);
  EXPECT_EQ(dialog->shown[0].title, "Open a maze text file");
  EXPECT_EQ(dialog->shown[0].initial_dir, "/opt/corvane/bin");
  EXPECT_EQ(Find<QLabel>("lblFileDesc").text(), "");
}

// --- The Color menu: the dialog starts at each setting's colour, index by index ------

struct ColorCase {
  const char* item;
  ColorValue start;
  // A pointer to member lets the same body read whichever of the three colours the row names.
  ColorValue RenderSettings::*setting;
};
void PrintTo(const ColorCase& c, std::ostream* out) { *out << c.item; }

class ColorMenuTest : public WindowTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ColorMenuTest, DialogStartsAtTheSettingsColourAndStoresTheChoice) {
  const ColorCase& c = GetParam();
  // This colour differs from all three starting colours, so a choice stored in the wrong setting
  // leaves the expected one unchanged and fails the test.
  dialog->color_answers = {MakeColor(1, 2, 3)};
  Item(c.item).trigger();
  ASSERT_EQ(dialog->shown.size(), 1u);
  EXPECT_EQ(dialog->shown[0].color, c.start);
  EXPECT_EQ(dialog->shown[0].flags, kDialogColorPreset);
  EXPECT_EQ(window->State().settings.*c.setting, MakeColor(1, 2, 3));
}

INSTANTIATE_TEST_SUITE_P(
    AfterStart, ColorMenuTest,
    ::testing::Values(ColorCase{"mnuColors_0", kWhite, &RenderSettings::BackColor},
                      ColorCase{"mnuColors_1", kBlack, &RenderSettings::WallColor},
                      ColorCase{"mnuColors_2", kRed, &RenderSettings::PathColor}),
    [](const auto& row) { return std::string(row.param.item); });

// --- Return and Enter press "Build Maze" once, wherever the focus is -----------------

struct EnterCase {
  const char* focus;
  Qt::Key key;
  // The Enter key of the numeric pad arrives with the keypad modifier, and code that asks for no
  // modifiers would miss it.
  Qt::KeyboardModifiers modifiers;
};
void PrintTo(const EnterCase& c, std::ostream* out) {
  *out << c.focus << (c.key == Qt::Key_Return ? " Return" : " Enter");
}

class EnterTest : public WindowTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterTest, PressesBuildMazeExactlyOnce) {
  ShowActive();
  // With this width every press ends in one message, so the number of log entries is the number of
  // presses.
  Find<QLineEdit>("txtDim_0").setText("1");  // Build Maze answers "Invalid dimension."
  Find<QWidget>(GetParam().focus).setFocus();
  // The key goes to whichever widget holds the focus, as real typing would, and that need not be
  // the named control itself.
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus, GetParam().key, GetParam().modifiers);
  // Holding the key down presses nothing more.
  QKeyEvent repeated(QEvent::KeyPress, GetParam().key, GetParam().modifiers, QString(), true);
  QApplication::sendEvent(focus, &repeated);
  // Comparing the whole log catches a second press as well as a missing one.
  EXPECT_EQ(log, EventLog{"message " + std::string(kInvalidDimension)});
  EXPECT_EQ(Find<QComboBox>("cboGridSize").count(), 3);
  EXPECT_EQ(Find<QComboBox>("cboLineSize").count(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EnterTest,
    ::testing::ValuesIn([] {
      // Five controls with two keys each give ten cases, named like txtDim_0Return.
      std::vector<EnterCase> cases;
      for (const char* focus : {"txtDim_0", "txtDim_1", "cboGridSize", "cboLineSize", "cmdMakeMaze"}) {
        cases.push_back({focus, Qt::Key_Return, Qt::NoModifier});
        cases.push_back({focus, Qt::Key_Enter, Qt::KeypadModifier});
      }
      return cases;
    }()),
    [](const auto& row) {
      return std::string(row.param.focus) + (row.param.key == Qt::Key_Return ? "Return" : "Enter");
    });

TEST_F(WindowTest, TypingIntoAComboBoxKeepsTheTextAndAddsNoItem) {
  ShowActive();
  QComboBox& grid = Find<QComboBox>("cboGridSize");
  grid.setFocus();
  // The old text is selected first so that the typed digit replaces "5" instead of being added to
  // it.
  grid.lineEdit()->selectAll();
  QTest::keyClicks(grid.lineEdit(), "1");  // "10" and "15" in the list complete nothing
  EXPECT_EQ(grid.currentText(), "1");
  QTest::keyClick(grid.lineEdit(), Qt::Key_Return);
  EXPECT_EQ(log, EventLog{"message " + std::string(kInvalidGridSize)});
  EXPECT_EQ(grid.count(), 3);
  EXPECT_EQ(grid.currentText(), "1");
  // The refused size is not rolled back: the settings hold the typed 1 even after the message.
  EXPECT_EQ(window->State().settings.GridSize, 1);
}

TEST_F(WindowTest, ReturnInAnOpenComboListPicksTheItemOnly) {
  ShowActive();
  QComboBox& grid = Find<QComboBox>("cboGridSize");
  grid.setFocus();
  grid.showPopup();
  QAbstractItemView* list = grid.view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  // Row 2 is the third item, "15". The key is then sent to the list, which has to consume it
  // without passing it on to the button.
  list->setCurrentIndex(grid.model()->index(2, 0));
  QTest::keyClick(list, Qt::Key_Return);
  // Gives the closing popup time to handle its pending events, so that a late press of the button
  // would show in the log.
  QTest::qWait(50);
  EXPECT_EQ(grid.currentText(), "15");
  EXPECT_EQ(log, EventLog{});
}

// --- What the commands use of the window ---------------------------------------------

TEST_F(WindowTest, ControlsReadTheirOwnTexts) {
  Find<QLineEdit>("txtDim_0").setText("30");
  Find<QLineEdit>("txtDim_1").setText("20");
  // Neither text is a plain whole number, which shows that Text() returns what was typed,
  // unparsed. All four texts differ, so controls mixed up with one another would be noticed.
  Find<QComboBox>("cboGridSize").setEditText("7px");
  Find<QComboBox>("cboLineSize").setEditText("2,5");
  EXPECT_EQ(window->Text(TextControl::kWidth), "30");
  EXPECT_EQ(window->Text(TextControl::kHeight), "20");
  EXPECT_EQ(window->Text(TextControl::kGridSize), "7px");
  EXPECT_EQ(window->Text(TextControl::kLineSize), "2,5");
  window->SetFileDescription("Maze Size:\r\n10 x 5");
  EXPECT_EQ(Find<QLabel>("lblFileDesc").text(), "Maze Size:\r\n10 x 5");
}

TEST_F(WindowTest, BusyCursorIsSetAndRestoredOnceWhateverTheCalls) {
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  window->SetBusyCursor(true);
  // Qt keeps override cursors on a stack. A second push here would need two restores, and the
  // single false below would leave the wait cursor on.
  window->SetBusyCursor(true);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  window->SetBusyCursor(false);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // A restore with nothing set must not upset the next call, so the window is made busy once more
  // before it is closed.
  window->SetBusyCursor(false);
  window->SetBusyCursor(true);
  window.reset();  // a window closed while busy leaves no busy cursor behind
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WindowTest, BuildMazeDisablesTheWindowWhileTheGeneratorRuns) {
  // Both flags start at the opposite of what is expected, so the test also fails if the generator
  // is never run.
  bool enabled_while_running = true;
  bool busy_while_running = false;
  // The fake calls this in place of running a process, which is the moment to look at the window
  // and the cursor.
  processes->behaviour = [&] {
    enabled_while_running = window->isEnabled();
    busy_while_running = QApplication::overrideCursor() != nullptr;
    return ProcessOutcome{true, 1, 0};  // fails: the command ends through its trap
  };
  dialog->file_answers = {"/tmp/m.bmp", "/tmp/s.bmp"};
  Find<QPushButton>("cmdMakeMaze").click();
  EXPECT_EQ(processes->program, std::filesystem::path("/opt/corvane/bin") / kGeneratorFileName);
  // The arguments are the starting texts of the width and height boxes, which this test leaves
  // alone.
  EXPECT_EQ(processes->args, (std::vector<std::string>{"10", "10"}));
  EXPECT_FALSE(enabled_while_running);
  EXPECT_TRUE(busy_while_running);
  // The failed run has to undo both the disabling and the busy cursor, report one cause, and never
  // show the final message.
  EXPECT_TRUE(window->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(failures.size(), 1u);
  EXPECT_EQ(Count("message " + std::string(kDone)), 0);
}

}  // namespace
}  // namespace corvane
