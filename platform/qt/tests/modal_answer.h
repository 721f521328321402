#pragma once
// AnswerNextModal<T>(answer): once the next modal dialog is up, hands it to answer, which
// inspects it and closes it. A modal widget of another type fails the test and is
// rejected, so a wrong dialog never leaves a test waiting.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <typeinfo>

namespace corvane::testing {

template <class Dialog>
void AnswerNextModal(std::function<void(Dialog&)> answer) {
  QTimer::singleShot(0, [answer = std::move(answer)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<Dialog*>(modal)) {
      answer(*dialog);
      return;
    }
    ADD_FAILURE() << "expected a modal " << typeid(Dialog).name() << ", found "
                  << (modal ? modal->metaObject()->className() : "none");
    if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
  });
}

}  // namespace corvane::testing
