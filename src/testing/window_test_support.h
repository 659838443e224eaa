// Test helpers of the window's tests: their environment, finding controls,
// answering the window's modal dialogs from the test.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ui/language.h"

namespace catalix {

// The environment of a window test: drive T is `tmp`, the default job code
// page Windows-1251 (the tests pin its bytes), no size, place or folder
// remembered from an earlier run, and the Russian interface chosen (as with
// the flag button), whatever the locale of the machine.
inline void PrepareWindowTest(const QTemporaryDir& tmp) {
  QStandardPaths::setTestModeEnabled(true);
  // Settings of this process alone: the same test program run at the same
  // time from another build would share the test mode's folder.
  static QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  QSettings().clear();
  RememberLanguage(Language::kRussian);
  ShowLanguage(Language::kRussian);
  if (!tmp.isValid()) qFatal("no temporary folder");
  qputenv("CATALIX_DRIVES", "T=" + tmp.path().toUtf8());
  qputenv("CATALIX_CODEPAGE", "WINDOWS-1251");
}

// The control `name` of `w`; the test ends when there is none.
template <typename T>
T* Find(QWidget& w, const QString& name) {
  T* c = w.findChild<T*>(name);
  if (!c) qFatal("no control %s", qPrintable(name));
  return c;
}

// Calls `answer` with the next modal widget of type T as soon as it is open
// and active, as the user meets it: its focused field has the keyboard
// (polled from the event loop the dialog runs). A file dialog answered before
// it is active would keep the file selected the last time it was open rather
// than take the name typed into its field.
template <typename T>
void AnswerModal(std::function<void(T*)> answer) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    T* w = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!w || !w->isVisible() || !w->isActiveWindow()) return;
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
  name->setFocus();  // typed into the field: the file selected before is let go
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
