// TFormE: the assistant, a small tool window on top that tells the user what
// is still missing before a run can start. Closing it only hides it.
#pragma once

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;

namespace catalix {

struct TJobSettings;

// The advice for a job: the lines of the assistant's memo (each message one
// line, the empty lines between them included). It names what a run still
// lacks in the order the start checks look at it: the source directory, the
// output file or the per-directory list name, a file template; when nothing
// is missing, the congratulation and the pointer to the help.
QStringList Advice(const TJobSettings& settings);

class TFormE : public QWidget {
  Q_OBJECT

 public:
  // Hidden, 200 x 400 at the top-left of the primary screen's available
  // area; a tool window that stays on top.
  explicit TFormE(QWidget* parent = nullptr);

  // Rebuilds the advice from `settings` into the memo, one message a line,
  // whether the window is shown or not.
  void FormShow(const TJobSettings& settings);
  QPlainTextEdit* memo() const { return memo_; }

 signals:
  // The window was closed, by its close button or by close() (it is hidden
  // now; hide() alone does not emit): the main window releases its
  // assistant toggle.
  void closedByUser();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QPlainTextEdit* memo_;  // objectName "Memo1"
};

}  // namespace catalix
