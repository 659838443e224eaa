// TForm1's projects: the unsaved mark in the title and the question before
// unsaved work goes, the recent projects on the load button, and folders and
// project files handed over by the desktop (drops, `catalix ARG`).
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QUrl>

#include "ui/captions.h"
#include "ui/main_window.h"
#include "ui/run_controller.h"

namespace catalix {

namespace {

const QString kRecentKey = QStringLiteral("projects/recent");
constexpr qsizetype kRecentCount = 10;

// Remembers `file` as the project used last.
void AddRecent(const QString& file) {
  QSettings settings;
  QStringList recent = settings.value(kRecentKey).toStringList();
  const QString absolute = QFileInfo(file).absoluteFilePath();
  recent.removeAll(absolute);
  recent.prepend(absolute);
  settings.setValue(kRecentKey, recent.mid(0, kRecentCount));
}

// The one local file or folder a drag carries; empty for anything else.
QString DroppedPath(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return QString();
  const QUrl url = data->urls().first();
  if (!url.isLocalFile()) return QString();
  const QFileInfo info(url.toLocalFile());
  if (info.isDir()) return info.absoluteFilePath();
  if (info.isFile() && info.suffix().compare(text::ProjectSuffix(), Qt::CaseInsensitive) == 0)
    return info.absoluteFilePath();
  return QString();
}

}  // namespace

QStringList TForm1::RecentProjects() { return QSettings().value(kRecentKey).toStringList(); }

bool TForm1::IsModified() const { return !(Settings() == saved_job_); }

void TForm1::MarkSaved(const QString& file) {
  saved_job_ = Settings();
  if (!file.isEmpty()) {
    project_file_ = QFileInfo(file).absoluteFilePath();
    AddRecent(project_file_);
  }
  UpdateTitle();
}

void TForm1::UpdateTitle() {
  // A run's caption stays while it goes on.
  if (run_->IsRunning()) return;
  setWindowTitle(text::TitleWithProject(QFileInfo(project_file_).fileName(), IsModified()));
}

bool TForm1::MayDiscardJob() {
  if (!IsModified()) return true;
  QMessageBox box(QMessageBox::Question, text::MessageCaption(),
                  text::AskSaveChanges(QFileInfo(project_file_).fileName(), english_),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
    case QMessageBox::Save:
      return project_file_.isEmpty() ? SaveProjectAs() : SaveProjectTo(project_file_);
    case QMessageBox::Discard: return true;
    default: return false;
  }
}

void TForm1::BuildRecentMenu() {
  auto* load = findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
  recent_menu_ = new QMenu(load);
  recent_menu_->setObjectName(QStringLiteral("recentProjects"));
  load->setMenu(recent_menu_);
  load->setPopupMode(QToolButton::MenuButtonPopup);
  // Filled anew each time it opens, from what this user loaded or saved.
  connect(recent_menu_, &QMenu::aboutToShow, this, [this] {
    recent_menu_->clear();
    const QStringList recent = RecentProjects();
    if (recent.isEmpty())
      recent_menu_->addAction(text::NoRecentProjects(english_))->setEnabled(false);
    for (const QString& file : recent) {
      QAction* a = recent_menu_->addAction(QDir::toNativeSeparators(file));
      a->setData(file);
      connect(a, &QAction::triggered, this, [this, file] { LoadProjectFile(file); });
    }
  });
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!run_->IsRunning() && !DroppedPath(event->mimeData()).isEmpty())
    event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QString path = DroppedPath(event->mimeData());
  if (path.isEmpty() || run_->IsRunning()) return;
  event->acceptProposedAction();
  OpenArgument(path);
}

}  // namespace catalix
