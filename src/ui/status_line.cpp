/*
 * Turns the events of a run into one line of text and a set of buttons on a QStatusBar. RunStarted
 * stores the list's path and starts the clock, Progress and RunEnded measure against that clock,
 * and each of the three ends in Show. Show keeps the whole text in full_, from which Elide cuts
 * what the label displays, again on each resize of the label. The buttons act on what the last run
 * left behind: OpenList reads list_, ShowPassedOver reads passed_. SetBusy stands apart: starting
 * or ending a run here does not touch the Stop button or the busy bar.
 */
#include "ui/status_line.h"

#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QResizeEvent>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>
#include <utility>

#include "platform/errors.h"
#include "ui/captions.h"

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
  // For "T:\music\rock\a.mp3" the last backslash is at 13, which gives "T:\music\rock". For
  // "T:\a.mp3" it is at 2 and is kept, since "T:" without it is not the drive's root. A caption
  // with no backslash comes back whole.
  const qsizetype slash = caption.lastIndexOf(QLatin1Char('\\'));
  if (slash < 0) return caption;
  return caption.left(slash == 2 ? slash + 1 : slash);
}

// The height of a line of the status bar's text.
int LineHeight(QWidget* bar) { return bar->fontMetrics().height() + 2; }

}  // namespace

// The bar is the QObject parent of this object as well as of the widgets, so it deletes them all
// and the raw pointers need no cleanup here.
StatusLine::StatusLine(QStatusBar* bar, UrlOpener open_url)
    : QObject(bar),
      open_url_(std::move(open_url)),
      text_(new QLabel(bar)),
      stop_(LineButton(bar, QStringLiteral("stopButton"))),
      open_list_(LineButton(bar, QStringLiteral("openListButton"), QStringLiteral("tab-file.svg"))),
      show_folder_(
          LineButton(bar, QStringLiteral("showFolderButton"), QStringLiteral("folder.svg"))),
      passed_over_(LineButton(bar, QStringLiteral("passedOverButton"))),
      busy_(new QProgressBar(bar)) {
  bar->setObjectName(QStringLiteral("statusLine"));
  bar->setSizeGripEnabled(false);
  bar->setContentsMargins(2, 0, 2, 0);
  text_->setObjectName(QStringLiteral("statusText"));
  // A long folder is cut at the window's edge instead of widening it.
  text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // The filter lets this object see the label's resizes without a QLabel subclass.
  text_->installEventFilter(this);
  bar->addPermanentWidget(busy_);
  // A run's length is not known ahead: the bar only shows that it goes on.
  busy_->setObjectName(QStringLiteral("runProgress"));
  busy_->setRange(0, 0);
  busy_->setTextVisible(false);
  busy_->setMaximumSize(80, LineHeight(bar));
  busy_->hide();
  text_->setMinimumWidth(0);
  bar->addWidget(text_, 1);
  // The order here is the order on screen, left to right, after the busy bar. Each button is
  // hidden explicitly, so showing the window does not bring it up.
  for (QToolButton* b : {stop_, passed_over_, open_list_, show_folder_}) {
    bar->addPermanentWidget(b);
    b->hide();
  }
  connect(stop_, &QToolButton::clicked, this, &StatusLine::stopRequested);
  connect(open_list_, &QToolButton::clicked, this, [this] { OpenList(false); });
  connect(show_folder_, &QToolButton::clicked, this, [this] { OpenList(true); });
  connect(passed_over_, &QToolButton::clicked, this, &StatusLine::ShowPassedOver);
  // The buttons were made without words, so this has to run once they all exist.
  Retranslate();
}

// Renews only the fixed words. The status text and the count on the passed-over button keep their
// language until the next call that sets them.
void StatusLine::Retranslate() {
  stop_->setText(text::StopCaption());
  passed_over_->setToolTip(text::PassedOverTooltip());
  for (auto [b, caption] : {std::pair{open_list_, text::OpenListCaption()},
                            std::pair{show_folder_, text::ShowFolderCaption()}}) {
    b->setText(caption);
    b->setToolTip(caption);
  }
}

// Emptying passed_ here matters for a run that fails or is cancelled: RunEnded does not fill it
// then, and the entries of an earlier run would be offered again.
void StatusLine::RunStarted(const QString& list) {
  list_ = list;
  passed_.clear();
  passed_over_->hide();
  open_list_->hide();
  show_folder_->hide();
  clock_.start();
  Show(text::StatusRunning(0, 0, QString()));
}

void StatusLine::Progress(const QString& caption, qint64 entries) {
  // At least 1 ms, because a first call within the same millisecond would divide by zero. The rate
  // is the average since RunStarted: 120 entries after 400 ms give 120 * 1000 / 400 = 300 per
  // second.
  const qint64 ms = std::max<qint64>(clock_.elapsed(), 1);
  Show(text::StatusRunning(entries, entries * 1000 / ms, FolderOf(caption)));
}

// Cancelling wins over an error. An error together with skipped lists still counts as a run that
// ended, so its counts are shown and the error goes to the tooltip; only an error without skipped
// lists reads as a failure.
void StatusLine::RunEnded(const QString& error, bool cancelled, const RunSummary& summary) {
  QString status;
  if (cancelled) {
    status = text::StatusCancelled();
  } else if (!error.isEmpty() && summary.skipped_lists.empty()) {
    // Only the first line fits the status: "Disk full.\nlist ..." gives "Disk full.".
    status = text::StatusFailed(error.section(QLatin1Char('\n'), 0, 0).trimmed());
  } else {
    const RunSummary& s = summary;
    status =
        text::StatusDone(s.files, s.folders, s.lists, double(clock_.elapsed()) / 1000.0);
    if (s.inexact_names > 0)
      status += QStringLiteral("; ") + text::StatusInexact(s.inexact_names);
    if (!s.skipped_lists.empty())
      status +=
          QStringLiteral("; ") + text::StatusSkipped(qint64(s.skipped_lists.size()));
    passed_ = s.passed_over;
  }
  passed_over_->setText(text::PassedOverCaption(qint64(passed_.size())));
  passed_over_->setVisible(!passed_.empty());
  // A failure's whole report (the lists it left as they were) in the tooltip.
  Show(status);
  // Has to follow Show, which sets the tooltip to the status alone.
  if (!error.isEmpty()) text_->setToolTip(status + QLatin1Char('\n') + error);
  // The disk is asked, not the outcome: after a failure or a cancel the buttons still appear if a
  // file stands at that path.
  const bool list = !list_.isEmpty() && QFileInfo(list_).isFile();
  open_list_->setVisible(list);
  show_folder_->setVisible(list);
}

void StatusLine::ShowPassedOver() {
  QString lines;
  for (const PassedOver& entry : passed_) {
    const QString path =
        path_text_ ? path_text_(entry.path) : QString::fromStdString(entry.path);
    lines += path + QStringLiteral(": ") +
             text::PassedOverReasonText(
                 entry.reason, QString::fromStdString(ErrorReport(entry.error))) +
             QLatin1Char('\n');
  }
  // open() returns at once, so the box may outlive this call and even the next RunStarted. It
  // holds its own text, not a view of passed_, and deletes itself when closed.
  auto* box = new QMessageBox(QMessageBox::Information, text::MessageCaption(),
                              text::PassedOverHead(), QMessageBox::Ok, text_->window());
  box->setObjectName(QStringLiteral("passedOverBox"));
  box->setDetailedText(lines);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void StatusLine::SetBusy(bool busy) {
  stop_->setVisible(busy);
  busy_->setVisible(busy);
}

void StatusLine::Show(const QString& text) {
  full_ = text;
  text_->setToolTip(text);
  // Read out whole, as the tooltip shows it.
  text_->setAccessibleName(text);
  Elide();
}

void StatusLine::Elide() {
  // Always cuts from full_, never from the label's own text, so that widening the window brings
  // the lost words back.
  text_->setText(text_->fontMetrics().elidedText(full_, Qt::ElideRight, text_->width()));
}

bool StatusLine::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_ && event->type() == QEvent::Resize) Elide();
  // The event is passed on, so the label still handles its own resize.
  return QObject::eventFilter(watched, event);
}

void StatusLine::OpenList(bool folder) {
  const QString target = folder ? QFileInfo(list_).absolutePath() : list_;
  // An empty open_url_ counts as not opened; calling an empty std::function would throw.
  if (!open_url_ || !open_url_(QUrl::fromLocalFile(target)))
    QMessageBox::warning(text_->window(), text::MessageCaption(),
                         text::NotOpened(target));
}

}  // namespace catalix
