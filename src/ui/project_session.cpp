/*
 * Keeps track of the project file a window edits and of the job as that file holds it, and calls
 * the job modified when the controls now give a different one. Loading, saving and starting a new
 * job all end in MarkSaved, which copies the job from the controls, so the controls must hold the
 * new values by then. New, LoadChosen and the recent menu ask MayDiscard before they replace the
 * job; Load itself does not ask. Read and write errors end in a message box, and the saved state
 * stays as it was.
 */
#include "ui/project_session.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <utility>

#include "platform/errors.h"
#include "project/project_writer.h"
#include "ui/captions.h"
#include "ui/job_text.h"
#include "ui/window_dialogs.h"

namespace catalix {

namespace {

const QString kRecentKey = QStringLiteral("projects/recent");
constexpr qsizetype kRecentCount = 10;

// Remembers `file` as the project used last.
void AddRecent(const QString& file) {
  QSettings settings;
  QStringList recent = settings.value(kRecentKey).toStringList();
  // Taking the file out before putting it in front keeps it in the list once; an eleventh entry
  // falls off the end.
  recent.removeAll(file);
  recent.prepend(file);
  settings.setValue(kRecentKey, recent.mid(0, kRecentCount));
}

// The absolute host path (UTF-8) of a file chosen in a dialog.
std::string HostName(const QString& file) {
  return QFileInfo(file).absoluteFilePath().toStdString();
}

}  // namespace

ProjectSession::ProjectSession(QWidget& window, JobSource job, ProjectApplier apply,
                               PosixFileSystem& fs, const JobText& text, WindowDialogs& dialogs)
    : QObject(&window),
      window_(window),
      job_(std::move(job)),
      apply_(std::move(apply)),
      fs_(fs),
      text_(text),
      dialogs_(dialogs) {}

// Compares values, so a change that is undone by hand counts as unmodified again.
bool ProjectSession::IsModified() const { return !(job_() == saved_job_); }

QString ProjectSession::Title() const {
  return text::TitleWithProject(QFileInfo(file_).fileName(), IsModified());
}

QStringList ProjectSession::Recent() { return QSettings().value(kRecentKey).toStringList(); }

void ProjectSession::MarkSaved(const QString& file) {
  saved_job_ = job_();
  // An empty name leaves file_ alone; New clears it itself.
  if (!file.isEmpty()) {
    file_ = QFileInfo(file).absoluteFilePath();
    AddRecent(file_);
  }
  emit titleChanged();
}

void ProjectSession::JobChanged() {
  if (title_scheduled_) return;
  title_scheduled_ = true;
  // Runs once control is back in the event loop, so many changes in a row give one titleChanged.
  // The flag is cleared before the signal, so a change made by a handler schedules another.
  QTimer::singleShot(0, this, [this] {
    title_scheduled_ = false;
    emit titleChanged();
  });
}

std::optional<ProjectText> ProjectSession::Read(const QString& file) {
  try {
    std::unique_ptr<TextReader> in = fs_.OpenHostText(HostName(file));
    // Built inside the try, so an error while reading the text reaches the box just like one on
    // opening.
    return ProjectText(*in);
  } catch (const Error& e) {
    QMessageBox::critical(&window_, text::MessageCaption(), text_.ErrorText(e));
    return std::nullopt;
  }
}

bool ProjectSession::Load(const QString& file) {
  const std::optional<ProjectText> project = Read(file);
  if (!project) return false;
  try {
    // The file has been read whole by now. If applying fails, saved_job_ and file_ still describe
    // the previous project.
    apply_(*project);
  } catch (const Error& e) {
    QMessageBox::critical(&window_, text::MessageCaption(), text_.ErrorText(e));
    return false;
  }
  MarkSaved(file);
  emit canStart();
  return true;
}

bool ProjectSession::New(const QString& ready, const JobStarter& start) {
  if (!MayDiscard()) return false;
  std::optional<ProjectText> project;
  // Reads before start runs, so a bad ready-made project leaves the controls untouched.
  if (!ready.isEmpty() && !(project = Read(ready))) return false;
  start(project ? &*project : nullptr);
  // Must come before MarkSaved, whose titleChanged makes listeners read the new title.
  file_.clear();
  MarkSaved(QString());
  emit canStart();
  return true;
}

void ProjectSession::LoadChosen() {
  if (!MayDiscard()) {
    emit canStart();
    return;
  }
  if (const std::optional<QString> file = dialogs_.ChooseFileToOpen())
    Load(*file);
  else
    emit canStart();
}

void ProjectSession::SaveChosen() {
  // A cancelled dialog still leads to canStart; a failed write returns before it.
  if (const std::optional<QString> file = dialogs_.ChooseProjectToSave())
    if (!SaveTo(*file)) return;
  emit canStart();
}

void ProjectSession::Save() {
  if (file_.isEmpty()) return SaveChosen();
  if (SaveTo(file_)) emit canStart();
}

// Emits no canStart, because MayDiscard uses it in the middle of a larger step that goes on
// afterwards.
bool ProjectSession::SaveAs() {
  const std::optional<QString> file = dialogs_.ChooseProjectToSave();
  return file && SaveTo(*file);
}

bool ProjectSession::SaveTo(const QString& file) {
  // A project file is a file of the user's machine, not of the job: it is
  // written by its host path, whatever the drive map holds.
  try {
    std::unique_ptr<TextWriter> out = fs_.ReplaceHostText(HostName(file));
    WriteProject(job_(), *out);
    // Closed inside the try and before MarkSaved, so a write that fails at the end leaves the job
    // marked as modified.
    out->Close();
  } catch (const Error& e) {
    QMessageBox::critical(&window_, text::MessageCaption(), text_.ErrorText(e));
    return false;
  }
  MarkSaved(file);
  return true;
}

bool ProjectSession::MayDiscard() {
  if (!IsModified()) return true;
  QMessageBox box(QMessageBox::Question, text::MessageCaption(),
                  text::AskSaveChanges(QFileInfo(file_).fileName()),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &window_);
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
    // A failed write or a cancelled save dialog gives false, so the caller keeps the unsaved job.
    case QMessageBox::Save: return file_.isEmpty() ? SaveAs() : SaveTo(file_);
    case QMessageBox::Discard: return true;
    // Cancel, which is also what closing the box with Escape gives.
    default: return false;
  }
}

void ProjectSession::AddRecentMenu(QToolButton* load) {
  // The button is the menu's parent and deletes it.
  auto* menu = new QMenu(load);
  menu->setObjectName(QStringLiteral("recentProjects"));
  load->setMenu(menu);
  load->setPopupMode(QToolButton::MenuButtonPopup);
  // Filled anew each time it opens, from what this user loaded or saved.
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillRecentMenu(menu); });
}

void ProjectSession::FillRecentMenu(QMenu* menu) {
  menu->clear();
  const QStringList recent = Recent();
  if (recent.isEmpty()) menu->addAction(text::NoRecentProjects())->setEnabled(false);
  for (const QString& file : recent) {
    QAction* a = menu->addAction(QDir::toNativeSeparators(file));
    a->setData(file);
    // Captures the path by value, since the list it comes from is gone when the entry is picked.
    connect(a, &QAction::triggered, this, [this, file] {
      if (MayDiscard()) Load(file);
    });
  }
}

}  // namespace catalix
