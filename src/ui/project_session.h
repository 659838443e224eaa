// ProjectSession: the project a window edits. It knows the project file last
// loaded or saved and the job as that file holds it, so it can tell whether
// the job has unsaved changes (the "*" of the title) and ask before they go;
// it loads and saves through the window's dialogs and keeps the recent
// projects behind the load button's arrow.
//
// The session holds no control: it reads the job through `job` and puts a
// loaded project into the controls through `apply`, so that the controls'
// handlers run as a user's changes would run them.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/posix_file_system.h"
#include "project/project_reader.h"
#include "settings/job_settings.h"

class QMenu;
class QToolButton;
class QWidget;

namespace catalix {

class JobText;
class WindowDialogs;

class ProjectSession : public QObject {
  Q_OBJECT

 public:
  // The job as the controls hold it.
  using JobSource = std::function<TJobSettings()>;
  // Puts the values of a project read whole into the controls.
  using ProjectApplier = std::function<void(const ProjectText& project)>;

  // The session of `window` (the parent of its message boxes), with a new
  // job. `fs`, `text` and `dialogs` must outlive the session.
  ProjectSession(QWidget& window, JobSource job, ProjectApplier apply, PosixFileSystem& fs,
                 const JobText& text, WindowDialogs& dialogs);

  // The project file (host path; empty for a new job).
  QString File() const { return file_; }
  // True while the job differs from the project file (from the start state
  // for a new job).
  bool IsModified() const;
  // The window's title: the project's name with "*" while modified.
  QString Title() const;
  // The projects loaded or saved last, newest first (at most 10).
  static QStringList Recent();

  // The job as it stands is what the project `file` holds (empty: a new job).
  void MarkSaved(const QString& file);
  // Puts the job in the controls.
  using JobStarter = std::function<void(const ProjectText* ready)>;
  // A new job, once unsaved changes may go (MayDiscard): `start` puts it in
  // the controls, the fresh job with the project read from the host path
  // `ready` on top (null for none, when `ready` is empty), and the session
  // has a new, untitled job, unmodified. A ready-made project is read whole
  // before `start` runs: when it cannot be read, the error report box says
  // why and nothing changes. False when nothing changed; canStart otherwise.
  bool New(const QString& ready, const JobStarter& start);
  // Loads the project file at the host path `file`; a failure is shown in
  // the error report box, the values applied before it stay, and false is
  // returned. canStart follows a load that read the whole file.
  bool Load(const QString& file);
  // The load button: once unsaved changes may go (MayDiscard), the open
  // dialog, then Load; cancelled, canStart.
  void LoadChosen();
  // Save as: the save dialog, then the write; canStart unless the write
  // failed (its error box is the last word).
  void SaveChosen();
  // Save: the project file written in place without a question, or with no
  // file yet SaveChosen; canStart unless the write failed.
  void Save();
  // Asks Save / Discard / Cancel about unsaved changes; true when the job
  // may go.
  bool MayDiscard();
  // Gives `load` the menu of the recent projects on its arrow.
  void AddRecentMenu(QToolButton* load);

 public slots:
  // A setting may have changed: the title follows once the changes of the
  // moment are done.
  void JobChanged();

 signals:
  // The title may have changed.
  void titleChanged();
  // A project was loaded or saved, or its dialog cancelled.
  void canStart();

 private:
  // Writes the job to the project `file`; false (after the error box) when
  // that failed.
  bool SaveTo(const QString& file);
  // Reads the project file `file` whole; nullopt after the error box.
  std::optional<ProjectText> Read(const QString& file);
  // The save dialog, then SaveTo; false when cancelled or failed.
  bool SaveAs();
  void FillRecentMenu(QMenu* menu);

  QWidget& window_;
  JobSource job_;
  ProjectApplier apply_;
  PosixFileSystem& fs_;
  const JobText& text_;
  WindowDialogs& dialogs_;
  QString file_;
  TJobSettings saved_job_;
  bool title_scheduled_ = false;
};

}  // namespace catalix
