// TFormE: the assistant, a small tool window on top that tells the user what
// is still missing before a run can start. Closing it only hides it.
#pragma once

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;

namespace catalix {

struct TJobSettings;

// The advice for a job: the lines of the assistant's memo (each message one
// line, the empty lines between them included).
QStringList Advice(const TJobSettings& settings);

class TFormE : public QWidget {
  Q_OBJECT

 public:
  explicit TFormE(QWidget* parent = nullptr);

  // Rebuilds the advice from `settings`, whether the window is shown or not.
  void FormShow(const TJobSettings& settings);
  QPlainTextEdit* memo() const { return memo_; }

 signals:
  // The user closed the window (it is hidden now): the main window releases
  // its assistant toggle.
  void closedByUser();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QPlainTextEdit* memo_;  // objectName "Memo1"
};

}  // namespace catalix
