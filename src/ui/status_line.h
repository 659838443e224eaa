// StatusLine: the words at the foot of the window. During a run it shows the
// entries written and the folder at hand with a Stop button; after it what
// was written, with two buttons that open the list and show its folder
// through the desktop, and where the run passed over entries or wrote names
// inexactly a button that shows them all with the reasons; after a failure
// or a cancel, what happened.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>

#include "generator/run_observer.h"

class QLabel;
class QProgressBar;
class QStatusBar;
class QToolButton;
class QUrl;

namespace catalix {

class StatusLine : public QObject {
  Q_OBJECT

 public:
  // Opens a file or folder through the desktop; false when nothing opened it.
  using UrlOpener = std::function<bool(const QUrl& url)>;

  // Fills `bar` (which owns the line's widgets) and opens the list and its
  // folder through `open_url`.
  StatusLine(QStatusBar* bar, UrlOpener open_url);

  // Puts the buttons' words in the language shown.
  void Retranslate();
  // How the list of passed-over entries shows an entry's drive path (an
  // engine text): by default its bytes as they are.
  using PathText = std::function<QString(const std::string& path)>;
  void SetPathText(PathText path_text) { path_text_ = std::move(path_text); }

  // A run began that writes `list` (a host path; empty when it names none):
  // the list the open buttons offer once it exists.
  void RunStarted(const QString& list);
  // The progress caption of the entry at hand ("Z:\path\name") and the
  // entries written so far.
  void Progress(const QString& caption, qint64 entries);
  // The run is over (see RunController::finished); `summary` counts what a
  // run that ended normally made.
  void RunEnded(const QString& error, bool cancelled, const RunSummary& summary);
  // The Stop button and the busy bar are there exactly while a run goes on.
  void SetBusy(bool busy);
  // The whole text of the line (shown cut at the window's edge, whole in
  // its tooltip).
  QString Text() const { return full_; }

 protected:
  // Cuts the text anew when the line's width changes.
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  // The Stop button was pressed.
  void stopRequested();

 private:
  // Opens the list, or with `folder` the folder that holds it; a message box
  // when the desktop could not.
  void OpenList(bool folder);
  // Opens a box with every passed-over entry of the last run and its reason.
  void ShowPassedOver();
  // Shows `text`, cut with "..." where the line is too narrow.
  void Show(const QString& text);
  void Elide();

  UrlOpener open_url_;
  QLabel* text_;
  QToolButton* stop_;
  QToolButton* open_list_;
  QToolButton* show_folder_;
  QToolButton* passed_over_;
  QProgressBar* busy_;
  QString full_;
  PathText path_text_;
  std::vector<PassedOver> passed_;  // of the last run that ended normally
  QString list_;
  QElapsedTimer clock_;
};

}  // namespace catalix
