// Test helpers: answering the window's modal dialogs from the test.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

namespace catalix {

// Calls `answer` with the next modal widget of type T as soon as it is open
// (polled from the event loop the dialog runs).
template <typename T>
void AnswerModal(std::function<void(T*)> answer) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    T* w = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!w || !w->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    answer(w);
  });
  timer->start();
}

// Types the full path `file` into the file name field of the dialog `d`
// (selectFile leaves a focused field alone).
inline void ChooseFile(QFileDialog* d, const QString& file) {
  QLineEdit* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (!name) qFatal("the file dialog has no file name field");
  name->setText(file);
}

// What a message box showed.
struct ShownMessage {
  QString caption, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int shown = 0;
};

// Answers the next message box with `button`, recording it in `shown`.
inline void AnswerMessage(ShownMessage& shown,
                          QMessageBox::StandardButton button = QMessageBox::Ok) {
  AnswerModal<QMessageBox>([&shown, button](QMessageBox* box) {
    shown.caption = box->windowTitle();
    shown.text = box->text();
    shown.icon = box->icon();
    ++shown.shown;
    box->button(button)->click();
  });
}

}  // namespace catalix
