// TForm1's status line: during a run the entries written and the folder at
// hand with a Stop button; after it what was written, with the list to open
// and its folder to show; after a failure or a cancel what happened.
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>
#include <utility>

#include "generator/run_observer.h"
#include "platform/errors.h"
#include "ui/captions.h"
#include "ui/main_window.h"
#include "ui/run_controller.h"

namespace catalix {

namespace {

// A button of the status line: its words, or where `icon` is given, that
// picture with the words as its tooltip (the counts need the room).
QToolButton* LineButton(QWidget* parent, const QString& name, const QString& icon = QString()) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setAutoRaise(true);
  if (icon.isEmpty()) {
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  } else {
    b->setIcon(QIcon(QStringLiteral(":/icons/") + icon));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  }
  // No taller than a line of text: the status line stays slim.
  b->setMaximumHeight(b->fontMetrics().height() + 2);
  return b;
}

// The folder of the progress text "Z:\path\name": "Z:\path".
QString FolderOf(const QString& caption) {
  const qsizetype slash = caption.lastIndexOf(QLatin1Char('\\'));
  if (slash < 0) return caption;
  return caption.left(slash == 2 ? slash + 1 : slash);
}

}  // namespace

void TForm1::BuildStatusLine() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("statusLine"));
  bar->setSizeGripEnabled(false);
  bar->setContentsMargins(2, 0, 2, 0);
  statusText_ = new QLabel(bar);
  statusText_->setObjectName(QStringLiteral("statusText"));
  // A long folder is cut at the window's edge instead of widening it.
  statusText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  statusText_->setMinimumWidth(0);
  stopButton_ = LineButton(bar, QStringLiteral("stopButton"));
  openListButton_ =
      LineButton(bar, QStringLiteral("openListButton"), QStringLiteral("tab-file.svg"));
  showFolderButton_ =
      LineButton(bar, QStringLiteral("showFolderButton"), QStringLiteral("folder.svg"));
  bar->addWidget(statusText_, 1);
  for (QToolButton* b : {stopButton_, openListButton_, showFolderButton_}) {
    bar->addPermanentWidget(b);
    b->hide();
  }
  connect(stopButton_, &QToolButton::clicked, run_, &RunController::Cancel);
  connect(openListButton_, &QToolButton::clicked, this, [this] { OpenRunList(false); });
  connect(showFolderButton_, &QToolButton::clicked, this, [this] { OpenRunList(true); });
  ApplyStatusCaptions();
}

void TForm1::ApplyStatusCaptions() {
  stopButton_->setText(text::StopCaption(english_));
  for (auto [b, caption] : {std::pair{openListButton_, text::OpenListCaption(english_)},
                            std::pair{showFolderButton_, text::ShowFolderCaption(english_)}}) {
    b->setText(caption);
    b->setToolTip(caption);
  }
}

void TForm1::StatusRunStarted(const TJobSettings& job) {
  // The list to open afterwards: the common list, or with one list per
  // folder the start folder's own.
  run_list_.clear();
  try {
    const std::string list =
        job.subdir && job.list4dir1 ? job.startfrom + '\\' + job.basename : job.singlename;
    run_list_ = QString::fromStdString(fs_.HostPath(list));
  } catch (const Error&) {
  }
  openListButton_->hide();
  showFolderButton_->hide();
  statusText_->setText(text::StatusRunning(0, QString(), english_));
  run_clock_.start();
}

void TForm1::StatusProgress(const QString& caption, qint64 entries) {
  statusText_->setText(text::StatusRunning(entries, FolderOf(caption), english_));
}

void TForm1::StatusRunEnded(const QString& error, bool cancelled) {
  QString status;
  if (cancelled) {
    status = text::StatusCancelled(english_);
  } else if (!error.isEmpty()) {
    status = text::StatusFailed(error.section(QLatin1Char('\n'), 0, 0).trimmed(), english_);
  } else {
    const RunSummary& s = run_->summary();
    status = text::StatusDone(s.files, s.folders, s.lists, double(run_clock_.elapsed()) / 1000.0,
                              english_);
    if (s.inexact_names > 0)
      status += QStringLiteral("; ") + text::StatusInexact(s.inexact_names, english_);
    if (!s.skipped_lists.empty())
      status +=
          QStringLiteral("; ") + text::StatusSkipped(qint64(s.skipped_lists.size()), english_);
  }
  statusText_->setText(status);
  statusText_->setToolTip(status);
  const bool list = !run_list_.isEmpty() && QFileInfo(run_list_).isFile();
  openListButton_->setVisible(list);
  showFolderButton_->setVisible(list);
}

void TForm1::OpenRunList(bool folder) {
  const QString target = folder ? QFileInfo(run_list_).absolutePath() : run_list_;
  if (!OpenUrl(QUrl::fromLocalFile(target)))
    QMessageBox::warning(this, text::MessageCaption(), text::NotOpened(target, english_));
}

bool TForm1::OpenUrl(const QUrl& url) { return open_url_ && open_url_(url); }

}  // namespace catalix
