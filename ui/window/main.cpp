// corvane: the window. Takes no arguments of its own (Qt's, such as -platform, apply).
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <exception>

#include "ui/window/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("corvane"));
  QApplication::setDesktopFileName(QStringLiteral("corvane"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/corvane/corvane.png")));
  try {
    corvane::frmMain window;
    window.show();
    return QApplication::exec();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "corvane: %s\n", failure.what());
    return 1;
  }
}
