#include "ui/preview_dock.h"

#include <QEvent>
#include <QMainWindow>
#include <QSettings>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <utility>

namespace catalix {

namespace {

const QString kPreviewKey = QStringLiteral("window/preview");

// The preview needs about this much room; a window lower than the second
// grows by the first when it is shown.
constexpr int kGrowBy = 200;
constexpr int kTallEnough = 470;
// From this width on the preview stands beside the pages.
constexpr int kBesideWidth = 1200;
// The least the preview gets below the pages until the user drags it.
constexpr int kBelowAtLeast = 200;

}  // namespace

PreviewDock::PreviewDock(QMainWindow& window, QSplitter& panes, QWidget& pages, QToolButton& button,
                         PreviewPane* pane, JobSource job)
    : QObject(&window),
      window_(window),
      panes_(panes),
      pages_(pages),
      button_(button),
      pane_(pane),
      job_(std::move(job)) {
  panes_.addWidget(pane_);
  // The preview is off unless the user left it on.
  const bool on = QSettings().value(kPreviewKey, false).toBool();
  button_.setChecked(on);
  pane_->setVisible(on);
  connect(&button_, &QToolButton::clicked, this, &PreviewDock::Toggle);
  // The preview may shrink to nothing; it keeps the height the user drags it
  // to while the window has room for it.
  panes_.setCollapsible(0, false);
  panes_.setCollapsible(1, true);
  pane_->setMinimumHeight(0);
  connect(&panes_, &QSplitter::splitterMoved, this, [this] {
    (panes_.orientation() == Qt::Horizontal ? dragged_beside_ : dragged_below_) =
        panes_.sizes().value(1);
  });
  panes_.installEventFilter(this);
}

PreviewDock::~PreviewDock() { delete pane_; }

void PreviewDock::Toggle() {
  const bool on = button_.isChecked();
  QSettings().setValue(kPreviewKey, on);
  if (on && !pane_->isVisible() && window_.height() < kTallEnough &&
      window_.width() < kBesideWidth && !window_.isMaximized() && !window_.isFullScreen())
    window_.resize(window_.width(), window_.height() + kGrowBy);
  pane_->setVisible(on);
  Fit();
  if (on) Schedule();
}

void PreviewDock::Schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    scheduled_ = false;
    pane_->SetJob(job_());
  });
}

void PreviewDock::Fit() {
  if (!pane_->isVisible() || panes_.count() < 2) return;
  const bool beside = panes_.width() >= kBesideWidth;
  panes_.setOrientation(beside ? Qt::Horizontal : Qt::Vertical);
  // The pages keep their minimum; the preview gets the size the user gave
  // it, or what is left, possibly nothing.
  const QSize extent = panes_.size() - QSize(panes_.handleWidth(), panes_.handleWidth());
  const int total = beside ? extent.width() : extent.height();
  if (total <= 0) return;
  const QSize least = pages_.minimumSizeHint();
  const int need = std::min(total, beside ? least.width() : least.height());
  const int pages = std::max(need, total - Wanted(total));
  panes_.setSizes({pages, total - pages});
}

int PreviewDock::Wanted(int total) const {
  if (panes_.orientation() == Qt::Horizontal) return dragged_beside_ ? dragged_beside_ : total / 2;
  return dragged_below_ ? dragged_below_ : std::max(kBelowAtLeast, total / 3);
}

bool PreviewDock::eventFilter(QObject* watched, QEvent* event) {
  // At once, and again after the splitter has shared out the new size
  // itself.
  if (watched == &panes_ && event->type() == QEvent::Resize) {
    Fit();
    QTimer::singleShot(0, this, &PreviewDock::Fit);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace catalix
