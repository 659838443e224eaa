// TForm1: the main window. Every setting of a job lives in the control that
// bears its name; the window drives the engine's checks, run, project save
// and load, and holds no rule of its own about them.
//
// The window lays out the pages (main_window_pages.cpp), keeps the enabling
// rules and owns its parts, to which its handlers forward: the project
// session (ProjectSession: file, saved job, unsaved mark, recent projects),
// the file dialogs (WindowDialogs), the status line (StatusLine), the live
// preview below the pages (PreviewDock) and the run (RunController).
//
// Handlers bear the names of the controls and events they serve
// (subdirClick, SpeedButton3Click, ...) and run on every change of their
// control's state, whether the user or the program made it, and only then.
#pragma once

#include <QFont>
#include <QPointer>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/errors.h"
#include "platform/posix_file_system.h"
#include "project/project_reader.h"
#include "settings/job_settings.h"
#include "ui/job_controls.h"
#include "ui/job_text.h"
#include "ui/language.h"
#include "ui/window_dialogs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QUrl;
class QShortcut;
class QTabWidget;
class QToolButton;
class QUndoStack;

namespace catalix {

class LevelSpinBox;
class ListEditor;
class PreviewDock;
class ProjectSession;
class RunController;
struct ReadyJob;
class StatusLine;
class TFormE;

// The font of the list boxes, their edit fields, the memos and the template
// and tag pickers: fixed pitch, with Cyrillic letters.
QFont MonoFont();

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // The window of the program, its executable folder the application's.
  explicit TForm1(QWidget* parent = nullptr);
  // The window with the executable folder `exe_dir`, where the language
  // marker "eng.ini" and the help lie.
  explicit TForm1(const QString& exe_dir, QWidget* parent = nullptr);
  // The same, with runs started from the window going through `run_fs`
  // instead of the window's own file system (tests put doubles there).
  // `run_fs` must outlive the window.
  TForm1(const QString& exe_dir, FileSystem& run_fs, QWidget* parent = nullptr);
  ~TForm1() override;

  // The job as the controls hold it.
  TJobSettings Settings() const;
  // The same in the code page chosen, for a run or a preview.
  TJobSettings JobToRun() const;
  // Loads the project file at the host path `file` into the window, as the
  // load button does once its dialog is confirmed: CanStart runs after a
  // load that read the whole file; a failure is shown in the error report
  // box, the values applied before it stay, and false is returned.
  bool LoadProjectFile(const QString& file);
  // What `catalix ARG` and a drop on the window do with the host path `arg`:
  // a folder becomes the source directory (SetSourceDir), anything else is
  // loaded as a project (LoadProjectFile). False when it was refused.
  bool OpenArgument(const QString& arg);
  // Makes the host directory `host_dir` the source directory, as the
  // source chooser would take it: a folder outside every drive, or whose
  // name the job code page cannot hold, is refused with the chooser's
  // message in a message box, and false is returned.
  bool SetSourceDir(const QString& host_dir);

  // The desktop's handler of files and folders (QDesktopServices by
  // default); false when nothing could open `url`. Tests put their own.
  using UrlOpener = std::function<bool(const QUrl& url)>;
  void SetUrlOpener(UrlOpener opener) { open_url_ = std::move(opener); }

  // The project file last loaded or saved (host path; empty for a new job),
  // and whether the job differs from it (from the start state for a new
  // job).
  QString ProjectFile() const;
  bool IsModified() const;
  // The projects loaded or saved last, newest first (at most 10).
  static QStringList RecentProjects();
  // True while the English captions are in place.
  bool english() const { return english_; }

  // The list editor of name key `key` ("dir", "file", "repl0", "repl1",
  // "mask", "excl").
  ListEditor* Editor(const QString& key) const;
  // Public for those outside the window that look into it, and for no
  // handler: jobText() for the window run tests (the window's conversion
  // while a run converts its own), IsRunning() for the window run tests,
  // assistant() (created hidden with the main window) for the window aids
  // tests and tools/screenshot_tool.cpp.
  const JobText& jobText() const { return text_; }
  bool IsRunning() const;
  TFormE* assistant() const { return FormE_; }

 public slots:
  void subdirClick();
  void CanStart();
  void indentClick();
  void slash1Click();
  void slash2Click();
  void tagscomm1Click();
  void tagscommClick();
  void SpeedButton9Click();  // source directory chooser
  void SpeedButton3Click();  // output file chooser
  void Button4Click();       // start
  void Button7Click();       // project save as: the save dialog
  void SpeedButton2Click();  // project save: in place once it has a file
  void Button8Click();       // project load
  void NewJob();             // the new button, Ctrl+N: the fresh job
  // Refreshes the buttons of every list editor on `page`.
  void TabShow(QWidget* page);

  // The pickers, the title and footer loading.
  void ReadyDirClick();
  void ReadyFileClick();
  void dirtagsClick();
  void filetagsClick();
  // The tag picker of the title or footer page named by `sender`.
  void ListTagsClick(QObject* sender);
  void inclhelpClick();
  // Loads the memo named by `sender` ("title...", "footer...") from a file.
  void LoadColont(QObject* sender);
  // The language toggle and the English captions.
  void SpeedButton4Click();
  void seteng();
  // Puts every text of the window in the language shown.
  void Retranslate();
  // The accessible names of the controls without a caption of their own.
  void ApplyAccessibleNames();
  // The name the user knows the control `control` by: its accessible name or
  // the title of its group.
  QString FieldName(const QString& control) const;
  // The assistant toggle, the help and the two contact labels.
  void bexpertClick();
  void Button5Click();
  void Image1Click();  // the home-page label: the help, as Button5Click opens it
  // Shows or hides the live preview.
  void previewButtonClick();
  // The code page chosen in `codepage`: switches the job to it, or refuses
  // and says which text it cannot hold.
  void codepageChange();

 signals:
  // A setting may have changed (a control's value, a list, a memo).
  void jobChanged();
  // A run started from the window is over (see RunController::finished).
  void runFinished(const QString& error, bool cancelled);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A folder or a project file dropped from a file manager.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // `run_fs` null: runs go through the window's own file system.
  TForm1(const QString& exe_dir, FileSystem* run_fs, QWidget* parent);

  // Building the pages (main_window_pages.cpp).
  void BuildPages();
  QWidget* BuildTabSheet2();
  QWidget* BuildTabSheet3();
  QWidget* BuildTabSheet4();
  QWidget* BuildDirTab();
  QWidget* BuildFileTab();
  QWidget* BuildReplTab();
  QWidget* BuildExclTab();
  // A memo page; its comment switch, named `comment`, goes to `comment_box`.
  QWidget* BuildMemoTab(const QString& page, const QString& memo, const QString& bar,
                        const QString& load, const QString& comment, QCheckBox*& comment_box);
  void ConnectHandlers();
  // The language test of the start.
  void FormCreate();
  void ConnectAids();
  QWidget* BuildPicker(QWidget* bar, const QString& name, const QStringList& items, bool ready,
                       bool mono);
  QWidget* BuildLinks(QWidget* parent);
  // Puts the values of `project` into the controls, in the code page its
  // bytes show when they show one.
  void ApplyProject(const ProjectText& project);

  // The engine name (drive path in the job code page) of a host file; an
  // error box and nullopt when no drive covers it or the code page cannot
  // hold it.
  std::optional<std::string> EngineName(const QString& host_file);
  // Takes a path typed or pasted into the source or the list field as its
  // chooser takes a choice; a refused one gives the chooser's message and
  // the field its last taken text back. False when one was refused.
  bool TakeTypedPaths();
  bool TakeTypedSource();
  bool TakeTypedList();
  // The host directory of a path field's text (a host path, or a drive path
  // typed in); empty when it names no directory.
  QString HostDir(const QString& path) const;
  // Makes `name` the job's code page (the window's, its runs' and the
  // preview's). With `refuse_unholdable`, a text of the controls that the
  // code page cannot hold refuses the switch with a message naming it and
  // false is returned.
  bool SwitchCodePage(const std::string& name, bool refuse_unholdable);
  // Selects the job's code page in `codepage` (adding it when missing),
  // without running its handler.
  void ShowCodePage();
  // The error box of the report of `what` (job code page bytes).
  void ShowErrorReport(const std::string& what);
  // The error box of the failure `e`, with the path it names as the user
  // knows it.
  void ShowErrorReport(const Error& e);
  void SetBusy(bool busy);
  // During a run the pages stay readable (tabs, lists, texts to select and
  // copy); every control that would change the job or start again is off,
  // and back as it was afterwards.
  void LockJob(bool locked);
  void OnRunFinished(const QString& error, bool cancelled);
  // The title of the project, unless a run's caption holds it.
  void UpdateTitle();

  // The keyboard: shortcuts of the start group, tooltips of the icon
  // buttons in the interface language.
  void ConnectKeys();
  // The save button's arrow: "Save as".
  void BuildSaveMenu();
  void ApplyTooltips();

  // The host path of the list a run of `job` writes, the one to open after
  // it: the common list, or with one list per folder the start folder's own.
  // Empty when it has none.
  QString RunListOf(const TJobSettings& job) const;
  // Opens `url` through the desktop's handler; false when nothing opened it.
  bool OpenUrl(const QUrl& url);

  // Whole jobs (main_window_jobs.cpp): the new button and its menu of
  // ready-made jobs.
  void BuildNewMenu();
  // Once unsaved changes may go: the fresh job, or with `job` the fresh job
  // with the ready-made project on top, its code page, the source folder
  // chosen and its list in that folder; a new, untitled job either way.
  // False when nothing changed.
  bool StartJob(const ReadyJob* job);

  QString exe_dir_;
  // The window's own file system: projects, title and footer files, the
  // list to open after a run, and the run's files. Its names are in the
  // job's code page, set with text_'s.
  PosixFileSystem fs_;
  // The one holder of the job's code page: the controls' conversions, and
  // with JobToRun every run and preview, which make their own converters.
  JobText text_;
  JobControls controls_;
  std::unique_ptr<WindowDialogs> dialogs_;
  RunController* run_ = nullptr;
  TFormE* FormE_ = nullptr;
  ProjectSession* session_ = nullptr;
  // The changes made to the list editors, for Ctrl+Z and Ctrl+Shift+Z;
  // emptied when a project or a new job replaces the lists.
  QUndoStack* undo_ = nullptr;
  StatusLine* status_ = nullptr;
  PreviewDock* preview_ = nullptr;

  QTabWidget* PageControl1_ = nullptr;
  QTabWidget* PageControl2_ = nullptr;
  QCheckBox* subdir_ = nullptr;
  QRadioButton* list4dir0_ = nullptr;
  QRadioButton* list4dir1_ = nullptr;
  QCheckBox* skipempty_ = nullptr;
  QCheckBox* dirlines_ = nullptr;
  QLabel* maxlevlab_ = nullptr;
  LevelSpinBox* maxlev_ = nullptr;
  QCheckBox* indent_ = nullptr;
  QRadioButton* ind_space_ = nullptr;
  QRadioButton* ind_tab_ = nullptr;
  QRadioButton* ind_user_ = nullptr;
  QLineEdit* ind_text_ = nullptr;
  QRadioButton* cntall_ = nullptr;
  QRadioButton* cntdir_ = nullptr;
  QRadioButton* slash1_ = nullptr;
  QRadioButton* slash2_ = nullptr;
  QLabel* Label4_ = nullptr;
  QLabel* Label13_ = nullptr;
  QLineEdit* startfrom_ = nullptr;
  QLineEdit* singlename_ = nullptr;
  QLabel* baselabel_ = nullptr;
  QLineEdit* basename_ = nullptr;
  QCheckBox* tagscomm1_ = nullptr;
  QCheckBox* tagscomm_ = nullptr;
  QToolButton* SpeedButton4_ = nullptr;
  QToolButton* bexpert_ = nullptr;
  QToolButton* previewButton_ = nullptr;
  QComboBox* codepage_ = nullptr;
  QShortcut* cancel_key_ = nullptr;
  QList<QShortcut*> job_keys_;  // shortcuts off during a run
  QList<ListEditor*> editors_;
  // What LockJob turned off or made read-only, to turn back.
  QList<QPointer<QWidget>> locked_;
  QList<QPointer<QWidget>> read_only_;

  bool closing_ = false;  // the window was closed during a run
  bool english_ = false;
  Language language_ = Language::kEnglish;
  // Whether there is a marker eng.ini to remove when the toggle is released.
  bool has_marker_ = false;
  UrlOpener open_url_;
};

}  // namespace catalix
