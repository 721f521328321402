#include "ui/window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "platform/posix_process_starter.h"
#include "platform/qt/qt_common_dialog.h"
#include "platform/qt/qt_message_boxes.h"
#include "ui/commands.h"

namespace corvane {
namespace {

// The design: pixels at 96 dots per inch, (0, 0) the client area's top-left corner.
struct DesignRect {
  int left, top, width, height;
};

constexpr int kClientWidth = 309;
constexpr int kClientHeight = 56;
constexpr double kDesignDpi = 96.0;  // 15 twips per pixel

struct LabelDesign {
  const char* caption;
  DesignRect rect;
};
// lblLabels, by index.
constexpr LabelDesign kLabels[6] = {
    {"Grid Size:", {96, 0, 49, 17}}, {"Line Size:", {96, 24, 49, 17}},
    {"Width", {8, 0, 33, 17}},       {"Height:", {8, 24, 33, 17}},
    {"px", {208, 0, 17, 17}},        {"px", {208, 24, 17, 17}},
};
constexpr DesignRect kTxtDim[2] = {{48, 0, 33, 19}, {48, 24, 33, 19}};
constexpr DesignRect kCboGridSize = {152, 0, 49, 21};
constexpr DesignRect kCboLineSize = {152, 24, 49, 21};
constexpr DesignRect kCmdMakeMaze = {224, 16, 81, 25};
// Both lie below the client area, which the window cannot be enlarged to show.
constexpr DesignRect kLblFileDesc = {8, 64, 105, 17};
constexpr DesignRect kPicPaint = {128, 64, 33, 33};

void ReportOnStderr(std::string_view cause) {
  std::string line(cause);
  std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  std::fprintf(stderr, "corvane: %s\n", line.c_str());
  std::fflush(stderr);
}

template <class T, class Default>
std::unique_ptr<T> OrDefault(std::unique_ptr<T> given, Default make_default) {
  return given ? std::move(given) : make_default();
}

}  // namespace

frmMain::frmMain(WindowCollaborators collaborators, QWidget* parent)
    : QMainWindow(parent),
      MyDialog_(OrDefault(std::move(collaborators.dialog),
                          [this] { return std::make_unique<QtCommonDialog>(this); })),
      messages_(OrDefault(std::move(collaborators.messages),
                          [this] { return std::make_unique<QtMessageBoxes>(this); })),
      processes_(OrDefault(std::move(collaborators.processes),
                           [] { return std::make_unique<PosixProcessStarter>(); })),
      host_{*this,
            *messages_,
            *MyDialog_,
            picPaint_,
            *processes_,
            collaborators.program_dir.empty() ? OwnExecutableDir()
                                              : std::move(collaborators.program_dir),
            collaborators.report_failure ? std::move(collaborators.report_failure)
                                         : ReportOnStderr,
            {}} {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QString::fromUtf8(kProgramTitle));
  setWindowIcon(QIcon(QStringLiteral(":/corvane/corvane.png")));
  // A fixed border with a close button only: no minimize, no maximize.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  scale_ = logicalDpiY() / kDesignDpi;

  BuildControls();
  BuildMenus();
  FitFontToCaptions();
  // The window is exactly the menu bar above the client area, and stays so.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  Load();
}

frmMain::~frmMain() { SetBusyCursor(false); }

int frmMain::Scaled(int design_pixels) const {
  return static_cast<int>(std::lround(design_pixels * scale_));
}

void frmMain::BuildControls() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("clientArea"));
  client->setFixedSize(Scaled(kClientWidth), Scaled(kClientHeight));
  setCentralWidget(client);
  const auto place = [&](QWidget* widget, const char* name, DesignRect rect) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(Scaled(rect.left), Scaled(rect.top), Scaled(rect.width),
                        Scaled(rect.height));
  };

  for (int i = 0; i < 6; ++i) {
    lblLabels_[i] = new QLabel(QString::fromUtf8(kLabels[i].caption), client);
    place(lblLabels_[i], ("lblLabels_" + std::to_string(i)).c_str(), kLabels[i].rect);
  }
  for (int i = 0; i < 2; ++i) {
    txtDim_[i] = new QLineEdit(QStringLiteral("10"), client);
    txtDim_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(txtDim_[i], ("txtDim_" + std::to_string(i)).c_str(), kTxtDim[i]);
  }
  const auto combo = [&](const char* name, DesignRect rect, QStringList items) {
    auto* box = new QComboBox(client);
    box->setEditable(true);
    // The list only offers values: typing adds nothing to it, and no completion
    // changes what was typed ("1" stays 1 in a list that holds "10").
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->addItems(items);
    box->setCurrentIndex(0);
    place(box, name, rect);
    return box;
  };
  cboGridSize_ = combo("cboGridSize", kCboGridSize, {"5", "10", "15"});
  cboLineSize_ = combo("cboLineSize", kCboLineSize, {"1", "2", "3"});

  cmdMakeMaze_ = new QPushButton(QStringLiteral("Build Maze"), client);
  cmdMakeMaze_->setDefault(true);
  place(cmdMakeMaze_, "cmdMakeMaze", kCmdMakeMaze);
  connect(cmdMakeMaze_, &QPushButton::clicked, this, [this] { BuildMaze(state_, host_); });

  lblFileDesc_ = new QLabel(QStringLiteral("Maze Specifications::"), client);
  place(lblFileDesc_, "lblFileDesc", kLblFileDesc);
  // Stands where the drawing surface lies in the design; the surface itself is the
  // in-memory raster, so this placeholder never takes the focus.
  auto* picture = new QLabel(client);
  picture->setFocusPolicy(Qt::NoFocus);
  place(picture, "picPaint", kPicPaint);

  setTabOrder(txtDim_[0], txtDim_[1]);
  setTabOrder(txtDim_[1], cboGridSize_);
  setTabOrder(cboGridSize_, cboLineSize_);
  setTabOrder(cboLineSize_, cmdMakeMaze_);
  txtDim_[0]->setFocus();

  // A push button's default acts only inside a dialog: the window takes Return and Enter
  // from each of its controls itself (see eventFilter). Not a window-wide shortcut: an
  // open combo list passes the Return that picks its item on to the shortcuts.
  for (QWidget* control : std::initializer_list<QWidget*>{
           txtDim_[0], txtDim_[1], cboGridSize_, cboGridSize_->lineEdit(), cboLineSize_,
           cboLineSize_->lineEdit(), cmdMakeMaze_}) {
    control->installEventFilter(this);
  }
}

// Return and Enter in any control press "Build Maze", once per key press, and go no
// further: a line edit or combo box never sees them.
bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      if (!key->isAutoRepeat()) cmdMakeMaze_->click();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void frmMain::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  const char* file_items[2] = {"&Open Text Map...", "&Save"};
  for (std::int16_t i = 0; i < 2; ++i) {
    mnuFiles_[i] = file->addAction(QString::fromUtf8(file_items[i]));
    mnuFiles_[i]->setObjectName(QStringLiteral("mnuFiles_%1").arg(i));
    connect(mnuFiles_[i], &QAction::triggered, this,
            [this, i] { FileMenuClick(state_, host_, i); });
  }
  mnuFiles_[1]->setVisible(false);  // the design creates "&Save" hidden

  QMenu* color = menuBar()->addMenu(QStringLiteral("&Color"));
  color->setObjectName(QStringLiteral("mnuColor"));
  const char* color_items[3] = {"&Background", "&Wall", "&Path"};
  for (std::int16_t i = 0; i < 3; ++i) {
    QAction* item = color->addAction(QString::fromUtf8(color_items[i]));
    item->setObjectName(QStringLiteral("mnuColors_%1").arg(i));
    connect(item, &QAction::triggered, this, [this, i] { ColorMenuClick(state_, host_, i); });
  }
}

// The design's captions fit their fixed boxes only in a narrow font. Keeps the system
// font where it fits; otherwise narrows it first, then makes it smaller.
void frmMain::FitFontToCaptions() {
  const auto fits = [&](const QFont& font) {
    const QFontMetrics metrics(font);
    for (const QLabel* label : lblLabels_) {
      if (metrics.horizontalAdvance(label->text()) > label->width() ||
          metrics.height() > label->height()) {
        return false;
      }
    }
    return metrics.horizontalAdvance(cmdMakeMaze_->text()) + 2 * metrics.averageCharWidth() <=
           cmdMakeMaze_->width();
  };
  QFont font = centralWidget()->font();
  const double design_size = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
  for (double size = design_size; size >= 6.0; size -= 0.5) {
    font.setPointSizeF(size);
    for (const int stretch : {int{QFont::Unstretched}, int{QFont::SemiCondensed},
                              int{QFont::Condensed}}) {
      font.setStretch(stretch);
      if (fits(font)) {
        centralWidget()->setFont(font);
        return;
      }
    }
  }
  centralWidget()->setFont(font);  // the smallest tried; captions may be clipped
}

// What the window does when it loads, before it is first shown. The colours start at
// white, black and red with the state itself.
void frmMain::Load() {
  mnuFiles_[1]->setEnabled(false);  // "&Save" is never available
  lblFileDesc_->setText(QString());
}

std::string frmMain::Text(TextControl control) const {
  switch (control) {
    case TextControl::kWidth:
      return txtDim_[0]->text().toStdString();
    case TextControl::kHeight:
      return txtDim_[1]->text().toStdString();
    case TextControl::kGridSize:
      return cboGridSize_->currentText().toStdString();
    case TextControl::kLineSize:
      return cboLineSize_->currentText().toStdString();
  }
  return {};
}

void frmMain::SetFileDescription(const std::string& caption) {
  lblFileDesc_->setText(QString::fromStdString(caption));
}

void frmMain::SetWindowEnabled(bool enabled) {
  setEnabled(enabled);
  // The command blocks the event loop next (waiting for the generator): paint the
  // disabled window now, or it would look usable all that time.
  if (!enabled && isVisible()) repaint();
}

void frmMain::SetBusyCursor(bool busy) {
  if (busy == busy_cursor_) return;
  busy_cursor_ = busy;
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

}  // namespace corvane
