#include "ui/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QTabBar>
#include <QAbstractSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QUndoStack>
#include <QUrl>

#include "generator/start_checks.h"
#include "platform/errors.h"
#include "platform/host_path.h"
#include "platform/text_file_lines.h"
#include "project/project_reader.h"
#include "ui/assistant.h"
#include "ui/captions.h"
#include "ui/help_file.h"
#include "ui/language.h"
#include "ui/language_marker.h"
#include "ui/shown_captions.h"
#include "ui/level_spin_box.h"
#include "ui/list_editor.h"
#include "ui/pickers.h"
#include "ui/preview_dock.h"
#include "ui/preview_pane.h"
#include "ui/project_session.h"
#include "ui/run_controller.h"
#include "ui/source_dir_dialog.h"
#include "ui/source_dir_dialog_places.h"
#include "ui/status_line.h"

namespace catalix {

namespace {

const QString kGeometryKey = QStringLiteral("window/geometry");

// The item shown in the picker `name` of `window`: the one picked last.
QString Picked(const QWidget& window, const QString& name) {
  return window.findChild<QComboBox*>(name)->currentText();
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

TForm1::TForm1(QWidget* parent) : TForm1(QCoreApplication::applicationDirPath(), parent) {}

TForm1::TForm1(const QString& exe_dir, QWidget* parent) : TForm1(exe_dir, nullptr, parent) {}

TForm1::TForm1(const QString& exe_dir, FileSystem& run_fs, QWidget* parent)
    : TForm1(exe_dir, &run_fs, parent) {}

TForm1::TForm1(const QString& exe_dir, FileSystem* run_fs, QWidget* parent)
    : QMainWindow(parent),
      exe_dir_(exe_dir),
      fs_(PosixFileSystem::FromEnvironment()),
      text_(CodePage(fs_.code_page().name()), &fs_.drives()),
      controls_(*this, text_) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(text::WindowCaption());
  setWindowIcon(QIcon(QStringLiteral(":/icons/catalix.svg")));
  setMinimumSize(400, 270);
  // The language decides every text from here on.
  has_marker_ = LanguageMarker(exe_dir_).Present();
  language_ = StartLanguage(LanguageMarker(exe_dir_));
  ShowLanguage(language_);

  BuildPages();
  dialogs_ = std::make_unique<WindowDialogs>(this);
  undo_ = new QUndoStack(this);
  for (ListEditor* e : editors_) e->SetUndoStack(undo_);
  // The window's own file system is read ahead on threads; one a test hands
  // in is read one directory after another.
  FileSystemFactory run_threads;
  if (!run_fs) run_threads = [this] { return fs_.ForAnotherThread(); };
  run_ = new RunController(run_fs ? *run_fs : fs_, &fs_.drives(), std::move(run_threads), this);
  FormE_ = new TFormE(this);
  auto* pane = new PreviewPane(PreviewPane::PosixFiles(fs_.drives()), centralWidget());
  pane->setObjectName(QStringLiteral("previewPane"));
  pane->SetDrives(&fs_.drives());
  preview_ = new PreviewDock(*this, *static_cast<QSplitter*>(centralWidget()), *PageControl1_,
                             *previewButton_, pane, [this] { return JobToRun(); });
  status_ = new StatusLine(statusBar(), [this](const QUrl& url) { return OpenUrl(url); });
  status_->SetPathText([this](const std::string& path) { return run_->HostPathText(path); });
  session_ = new ProjectSession(
      *this, [this] { return Settings(); },
      [this](const ProjectText& project) { ApplyProject(project); }, fs_, text_, *dialogs_);
  session_->AddRecentMenu(findChild<QToolButton*>(QStringLiteral("SpeedButton1")));
  BuildNewMenu();
  BuildSaveMenu();
  ConnectHandlers();
  ConnectKeys();
  // The start state of every control of a job is that of a fresh job, set
  // as a load sets it, so that the handlers of the switches it turns on run
  // (slash1Click shows the separators of the path format); then the tree
  // options are enabled as the whole-tree switch says.
  ControlsSink start(*this, text_);
  SendSettings(TJobSettings{}, start);
  subdirClick();
  ConnectAids();
  ApplyTooltips();
  ApplyAccessibleNames();
  FormCreate();
  for (int i = 0; i < PageControl1_->count(); ++i) TabShow(PageControl1_->widget(i));
  open_url_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  setAcceptDrops(true);
  session_->MarkSaved(QString());

  // Centred at 400 x 270 unless the user's last size and place are known.
  resize(400, 270);
  if (!restoreGeometry(QSettings().value(kGeometryKey).toByteArray()))
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

TForm1::~TForm1() {
  // The run and the preview end here, while the file system and the code
  // page they use still exist (children die after the members).
  delete run_;
  delete preview_;
}

void TForm1::ConnectHandlers() {
  // The whole tree: enables the tree options.
  connect(subdir_, &QCheckBox::toggled, this, &TForm1::subdirClick);
  // Indenting: enables the indentation units.
  connect(indent_, &QCheckBox::toggled, this, &TForm1::indentClick);
  // The comment form of the title's and the footer's tags: the two boxes
  // follow each other.
  connect(tagscomm1_, &QCheckBox::toggled, this, &TForm1::tagscomm1Click);
  connect(tagscomm_, &QCheckBox::toggled, this, &TForm1::tagscommClick);
  auto whenChecked = [this](QRadioButton* radio, void (TForm1::*handler)()) {
    connect(radio, &QRadioButton::toggled, this, [this, handler](bool on) {
      if (on) (this->*handler)();
    });
  };
  whenChecked(list4dir0_, &TForm1::CanStart);  // one common list
  whenChecked(list4dir1_, &TForm1::CanStart);  // a list in every folder
  whenChecked(slash1_, &TForm1::slash1Click);  // "\" kept: the examples show it
  whenChecked(slash2_, &TForm1::slash2Click);  // "/" in lines: the examples show it
  connect(basename_, &QLineEdit::textChanged, this, &TForm1::CanStart);  // per-folder list name
  connect(codepage_, &QComboBox::currentIndexChanged, this,
          &TForm1::codepageChange);  // the job's code page

  auto clicked = [this](const QString& name, void (TForm1::*handler)()) {
    connect(findChild<QToolButton*>(name), &QToolButton::clicked, this, handler);
  };
  clicked(QStringLiteral("SpeedButton9"), &TForm1::SpeedButton9Click);  // choose the source folder
  clicked(QStringLiteral("SpeedButton3"), &TForm1::SpeedButton3Click);  // choose the output list
  connect(startfrom_, &QLineEdit::editingFinished, this, &TForm1::TakeTypedSource);
  connect(singlename_, &QLineEdit::editingFinished, this, &TForm1::TakeTypedList);
  clicked(QStringLiteral("start"), &TForm1::Button4Click);              // start the run
  clicked(QStringLiteral("SpeedButton1"), &TForm1::Button8Click);       // load a project
  clicked(QStringLiteral("SpeedButton2"), &TForm1::SpeedButton2Click);  // save the project

  for (ListEditor* e : editors_) {
    connect(e, &ListEditor::canStart, this, &TForm1::CanStart);
    connect(e, &ListEditor::entriesChanged, this, &TForm1::jobChanged);
  }
  for (QTabWidget* pages : {PageControl1_, PageControl2_})
    connect(pages, &QTabWidget::currentChanged, this,
            [this, pages](int index) { TabShow(pages->widget(index)); });

  // Every control that holds a setting reports its changes as a job change.
  for (Setting s : AllSettings()) {
    QWidget* w = findChild<QWidget*>(ControlName(s));
    if (auto* b = qobject_cast<QAbstractButton*>(w))
      connect(b, &QAbstractButton::toggled, this, &TForm1::jobChanged);
    else if (auto* l = qobject_cast<LevelSpinBox*>(w))
      connect(l, &LevelSpinBox::levelTextChanged, this, &TForm1::jobChanged);
    else if (auto* e = qobject_cast<QLineEdit*>(w))
      connect(e, &QLineEdit::textChanged, this, &TForm1::jobChanged);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
      connect(m, &QPlainTextEdit::textChanged, this, &TForm1::jobChanged);
  }

  // Characters the job code page cannot hold are refused where typed; a
  // path field is checked whole when taken instead, since a path without
  // them names another file.
  for (QLineEdit* e : findChildren<QLineEdit*>())
    if (!e->isReadOnly() && e->objectName() != QStringLiteral("qt_spinbox_lineedit") &&
        e != startfrom_ && e != singlename_)
      text_.Guard(e);

  connect(run_, &RunController::busyChanged, this, &TForm1::SetBusy);
  connect(run_, &RunController::progress, this, [this](const QString& caption, qint64 entries) {
    setWindowTitle(caption);
    status_->Progress(caption, entries);
  });
  connect(run_, &RunController::captionChanged, this, &QWidget::setWindowTitle);
  connect(run_, &RunController::finished, this, &TForm1::OnRunFinished);
  connect(status_, &StatusLine::stopRequested, run_, &RunController::Cancel);
  // Esc cancels a run; at other times the key goes where it would.
  cancel_key_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  cancel_key_->setContext(Qt::WindowShortcut);
  cancel_key_->setEnabled(false);
  connect(cancel_key_, &QShortcut::activated, run_, &RunController::Cancel);
  connect(this, &TForm1::jobChanged, session_, &ProjectSession::JobChanged);
  connect(session_, &ProjectSession::titleChanged, this, &TForm1::UpdateTitle);
  connect(session_, &ProjectSession::canStart, this, &TForm1::CanStart);

  auto picker = [this](const QString& name, void (TForm1::*handler)()) {
    // Every pick acts, by the mouse or by the arrow keys on the closed list.
    connect(findChild<QComboBox*>(name), &QComboBox::activated, this, handler);
  };
  picker(QStringLiteral("ReadyDir"), &TForm1::ReadyDirClick);
  picker(QStringLiteral("ReadyFile"), &TForm1::ReadyFileClick);
  picker(QStringLiteral("dirtags"), &TForm1::dirtagsClick);
  picker(QStringLiteral("filetags"), &TForm1::filetagsClick);
  picker(QStringLiteral("inclhelp"), &TForm1::inclhelpClick);
  for (const char* name : {"titletags", "footertags"}) {
    auto* p = findChild<QComboBox*>(QLatin1String(name));
    connect(p, &QComboBox::activated, this, [this, p] { ListTagsClick(p); });
  }
  for (const char* name : {"titleload", "footerload"}) {
    auto* b = findChild<QToolButton*>(QLatin1String(name));
    connect(b, &QToolButton::clicked, this, [this, b] { LoadColont(b); });
  }
}

void TForm1::ConnectAids() {
  // The flag: English captions now, or Russian from the next start.
  connect(SpeedButton4_, &QToolButton::clicked, this, &TForm1::SpeedButton4Click);
  // The face with glasses: shows or hides the assistant.
  connect(bexpert_, &QToolButton::clicked, this, &TForm1::bexpertClick);
  connect(FormE_, &TFormE::closedByUser, this, [this] { bexpert_->setChecked(false); });
  // The book: opens the help.
  connect(findChild<QToolButton*>(QStringLiteral("SpeedButton5")), &QToolButton::clicked, this,
          &TForm1::Button5Click);
  // Changes of the job from now on reach the preview (the start state is no
  // change).
  connect(this, &TForm1::jobChanged, preview_, &PreviewDock::Schedule);
}

void TForm1::FormCreate() {
  english_ = language_ == Language::kEnglish;
  // Pressed in English; releasing it then asks for Russian at the next start.
  SpeedButton4_->setChecked(english_);
}

void TForm1::ConnectKeys() {
  auto key = [this](const QKeySequence& keys, void (TForm1::*handler)()) {
    auto* k = new QShortcut(keys, this);
    k->setContext(Qt::WindowShortcut);
    connect(k, &QShortcut::activated, this, handler);
    job_keys_ << k;
  };
  key(QKeySequence(Qt::CTRL | Qt::Key_N), &TForm1::NewJob);
  key(QKeySequence(Qt::CTRL | Qt::Key_O), &TForm1::Button8Click);
  key(QKeySequence(Qt::CTRL | Qt::Key_S), &TForm1::SpeedButton2Click);
  key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TForm1::Button7Click);
  // Ctrl+Q closes as the window's close button does, asking the same.
  auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
  quit->setContext(Qt::WindowShortcut);
  connect(quit, &QShortcut::activated, this, &QWidget::close);
  key(QKeySequence(Qt::Key_F1), &TForm1::Button5Click);
  auto step = [this](const QKeySequence& keys, void (QUndoStack::*undo_step)()) {
    auto* k = new QShortcut(keys, this);
    k->setContext(Qt::WindowShortcut);
    connect(k, &QShortcut::activated, undo_, undo_step);
    job_keys_ << k;
  };
  step(QKeySequence(Qt::CTRL | Qt::Key_Z), &QUndoStack::undo);
  step(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &QUndoStack::redo);
  key(QKeySequence(Qt::Key_F5), &TForm1::Button4Click);
  key(QKeySequence(Qt::CTRL | Qt::Key_Return), &TForm1::Button4Click);
  key(QKeySequence(Qt::CTRL | Qt::Key_Enter), &TForm1::Button4Click);
}

void TForm1::ApplyTooltips() {
  // The level's field says what its 0 means.
  maxlev_->setToolTip(text::LevelTooltip());
  maxlevlab_->setToolTip(text::LevelTooltip());
  // The pickers and the marks beside them say what picking does.
  for (const char* name :
       {"ReadyDir", "ReadyFile", "dirtags", "filetags", "inclhelp", "titletags", "footertags"}) {
    const QString tip = text::PickerTooltip(QLatin1String(name));
    findChild<QWidget*>(QLatin1String(name))->setToolTip(tip);
    findChild<QWidget*>(QLatin1String(name) + QStringLiteral("Mark"))->setToolTip(tip);
  }
  for (QToolButton* b : findChildren<QToolButton*>()) {
    const QString tip = text::ButtonTooltip(b->objectName());
    if (tip.isEmpty()) continue;
    b->setToolTip(tip);
    b->setAccessibleName(text::ButtonName(b->objectName()));
  }
}

void TForm1::ApplyAccessibleNames() {
  // The tabs show icons only: their names go to the tooltip and to the
  // accessible name of the tab.
  const QList<std::pair<QTabWidget*, QList<const char*>>> tabs = {
      {PageControl1_, {QT_TRANSLATE_NOOP("TForm1", "Job"),
                       QT_TRANSLATE_NOOP("TForm1", "Directory templates"),
                       QT_TRANSLATE_NOOP("TForm1", "File templates"),
                       QT_TRANSLATE_NOOP("TForm1", "Replacements"),
                       QT_TRANSLATE_NOOP("TForm1", "Include and exclude"),
                       QT_TRANSLATE_NOOP("TForm1", "List title"),
                       QT_TRANSLATE_NOOP("TForm1", "List footer")}},
      {PageControl2_, {QT_TRANSLATE_NOOP("TForm1", "Source and target"),
                       QT_TRANSLATE_NOOP("TForm1", "Tree and indents"),
                       QT_TRANSLATE_NOOP("TForm1", "Path format and counter")}},
  };
  for (const auto& [pages, names] : tabs)
    for (int i = 0; i < pages->count() && i < names.size(); ++i) {
      const QString name = QCoreApplication::translate("TForm1", names[i]);
      pages->setTabToolTip(i, name);
      pages->tabBar()->setAccessibleTabName(i, name);
    }
  // The controls whose caption stands beside them, not on them.
  const QList<std::pair<const char*, const char*>> named = {
      {"ReadyDir", QT_TRANSLATE_NOOP("TForm1", "Ready-made directory templates")},
      {"ReadyFile", QT_TRANSLATE_NOOP("TForm1", "Ready-made file templates")},
      {"dirtags", QT_TRANSLATE_NOOP("TForm1", "Tags of directory lines")},
      {"filetags", QT_TRANSLATE_NOOP("TForm1", "Tags of file lines")},
      {"inclhelp", QT_TRANSLATE_NOOP("TForm1", "Groups of masks")},
      {"titletags", QT_TRANSLATE_NOOP("TForm1", "Tags of title lines")},
      {"footertags", QT_TRANSLATE_NOOP("TForm1", "Tags of footer lines")},
      {"codepage", QT_TRANSLATE_NOOP("TForm1", "Code page")},
      {"startfrom", QT_TRANSLATE_NOOP("TForm1", "Source folder")},
      {"singlename", QT_TRANSLATE_NOOP("TForm1", "List file")},
      {"basename", QT_TRANSLATE_NOOP("TForm1", "Files name")},
      {"maxlev", QT_TRANSLATE_NOOP("TForm1", "Max subdirectories level")},
      {"ind_text", QT_TRANSLATE_NOOP("TForm1", "Indent text")},
      {"titlememo", QT_TRANSLATE_NOOP("TForm1", "List title")},
      {"footermemo", QT_TRANSLATE_NOOP("TForm1", "List footer")},
  };
  for (const auto& [name, text] : named)
    if (auto* w = findChild<QWidget*>(QLatin1String(name))) w->setAccessibleName(QCoreApplication::translate("TForm1", text));
}

TJobSettings TForm1::Settings() const { return controls_.Read(); }

TJobSettings TForm1::JobToRun() const {
  TJobSettings job = Settings();
  job.codepage = text_.code_page().name();
  return job;
}

ListEditor* TForm1::Editor(const QString& key) const {
  for (ListEditor* e : editors_)
    if (e->names().key == key) return e;
  return nullptr;
}

bool TForm1::IsRunning() const { return run_->IsRunning(); }

// ---- Enabling rules and the small handlers ----

void TForm1::subdirClick() {
  const bool s = subdir_->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{list4dir0_, list4dir1_, cntall_, cntdir_,
                                                    indent_, ind_space_, ind_tab_, ind_user_,
                                                    ind_text_, skipempty_, dirlines_, maxlevlab_,
                                                    maxlev_})
    w->setEnabled(s);
  CanStart();  // enables the per-directory list name
}

void TForm1::CanStart() {
  const bool per_directory = subdir_->isChecked() && list4dir1_->isChecked();
  basename_->setEnabled(per_directory);
  baselabel_->setEnabled(per_directory);
  FormE_->FormShow(Settings());
}

void TForm1::indentClick() {
  const bool on = indent_->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{ind_space_, ind_tab_, ind_user_, ind_text_})
    w->setEnabled(on);
}

void TForm1::slash1Click() {
  Label4_->setText(text::DoubleSeparator(false));
  Label13_->setText(text::SingleSeparator(false));
}

void TForm1::slash2Click() {
  Label4_->setText(text::DoubleSeparator(true));
  Label13_->setText(text::SingleSeparator(true));
}

void TForm1::tagscomm1Click() { tagscomm_->setChecked(tagscomm1_->isChecked()); }

void TForm1::tagscommClick() { tagscomm1_->setChecked(tagscomm_->isChecked()); }

void TForm1::TabShow(QWidget* page) {
  if (!page) return;
  for (ListEditor* e : editors_)
    if (page->isAncestorOf(e->box())) {
      e->BoxClick();
      e->TextChange();
    }
}

// ---- The code page ----

void TForm1::ShowCodePage() {
  const QString name = QString::fromStdString(text_.code_page().name());
  int index = codepage_->findData(name, Qt::UserRole, Qt::MatchFixedString);
  const QSignalBlocker blocker(codepage_);
  if (index < 0) {
    codepage_->addItem(name, name);
    index = codepage_->count() - 1;
  }
  codepage_->setCurrentIndex(index);
}

QString TForm1::FieldName(const QString& control) const {
  const QWidget* w = findChild<QWidget*>(control);
  if (!w) return control;
  if (!w->accessibleName().isEmpty()) return w->accessibleName();
  // A field without a name of its own is named by the group it stands in.
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (const auto* g = qobject_cast<const QGroupBox*>(p)) return g->title();
  return control;
}

void TForm1::codepageChange() {
  const std::string name = codepage_->currentData().toString().toStdString();
  if (!SwitchCodePage(name, true)) ShowCodePage();
}

bool TForm1::SwitchCodePage(const std::string& name, bool refuse_unholdable) {
  if (name == text_.code_page().name()) return true;
  if (run_->IsRunning()) return false;  // the run converts by the code page it began with
  CodePage next(name);
  if (refuse_unholdable)
    if (const std::optional<Setting> s = controls_.FirstUnholdable(next)) {
      QMessageBox::warning(this, text::MessageCaption(),
                           text::CodePageRefused(FieldName(ControlName(*s)),
                                                 QString::fromStdString(name)));
      return false;
    }
  // Runs and previews take it with the job (JobToRun); the window's own
  // file system names the files of its dialogs in it.
  text_.SetCodePage(std::move(next));
  fs_.SetCodePage(CodePage(name));
  ShowCodePage();
  emit jobChanged();
  return true;
}

// ---- Choosers ----

QString TForm1::HostDir(const QString& path) const {
  if (path.isEmpty()) return QString();
  const QString host = text_.PathFromJob(text_.PathToJob(path));
  return QFileInfo(host).isAbsolute() && QFileInfo(host).isDir() ? host : QString();
}

std::optional<std::string> TForm1::EngineName(const QString& host_file) {
  DrivePathOfHost drive = HostToDrivePath(fs_.drives(), text_.code_page(), host_file.toStdString());
  const QString absolute = QString::fromStdString(drive.absolute);
  QString problem;
  if (drive.problem == DrivePathProblem::kNoDrive)
    problem = text::NotOnDrive(absolute);
  else if (drive.problem == DrivePathProblem::kCodePage)
    problem = text::NotInCodePage(absolute, QString::fromStdString(text_.code_page().name()));
  if (!problem.isEmpty()) {
    QMessageBox::critical(this, text::MessageCaption(), problem);
    return std::nullopt;
  }
  return std::move(drive.name);
}

void TForm1::SpeedButton9Click() {
  const std::optional<QString> chosen =
      SourceDirDialog::Choose(this, fs_.drives(), text_.code_page(), HostDir(startfrom_->text()));
  if (!chosen) return;
  startfrom_->setText(*chosen);
  CanStart();
}

bool TForm1::SetSourceDir(const QString& host_dir) {
  const QString host = QDir::cleanPath(QFileInfo(host_dir).absoluteFilePath());
  QString problem = SourceDirDialog::Refusal(fs_.drives(), text_.code_page(), host);
  if (problem.isEmpty() && !QFileInfo(host).isDir()) problem = text::NotADirectory(host);
  if (!problem.isEmpty()) {
    QMessageBox::critical(this, text::MessageCaption(), problem);
    return false;
  }
  startfrom_->setText(host);
  RememberSourceFolder(host);
  CanStart();
  return true;
}

bool TForm1::OpenArgument(const QString& arg) {
  if (QFileInfo(arg).isDir()) return SetSourceDir(arg);
  return LoadProjectFile(arg);
}

namespace {

// Gives a path field the text it last had from the program, not from typing.
void RevertTyping(QLineEdit* field) {
  while (field->isUndoAvailable()) field->undo();
  field->setModified(false);
}

}  // namespace

bool TForm1::TakeTypedPaths() { return TakeTypedSource() && TakeTypedList(); }

bool TForm1::TakeTypedSource() {
  if (!startfrom_->isModified()) return true;
  startfrom_->setModified(false);  // the message box's focus change comes back here
  const QString typed = startfrom_->text().trimmed();
  // A host path as it stands; anything else may be a drive path.
  const QString dir = QFileInfo(typed).isAbsolute() ? typed : HostDir(typed);
  if (!typed.isEmpty() && SetSourceDir(dir.isEmpty() ? typed : dir)) return true;
  RevertTyping(startfrom_);
  return false;
}

bool TForm1::TakeTypedList() {
  if (!singlename_->isModified()) return true;
  singlename_->setModified(false);
  const QString typed = singlename_->text().trimmed();
  const QFileInfo file(typed);
  if (!typed.isEmpty() && !file.absoluteDir().exists()) {
    QMessageBox::critical(this, text::MessageCaption(), text::FolderMissing(file.absolutePath()));
  } else if (!typed.isEmpty() && !file.isDir()) {
    if (std::optional<std::string> name =
            EngineName(QDir::cleanPath(file.absoluteFilePath()))) {
      singlename_->setText(text_.PathFromJob(*name));
      CanStart();
      return true;
    }
  }
  RevertTyping(singlename_);
  return false;
}

void TForm1::SpeedButton3Click() {
  if (const std::optional<QString> file = dialogs_->ChooseList(HostDir(startfrom_->text())))
    if (std::optional<std::string> name = EngineName(*file))
      singlename_->setText(text_.PathFromJob(*name));
  CanStart();
}

// ---- Projects ----

void TForm1::Button7Click() { session_->SaveChosen(); }

void TForm1::SpeedButton2Click() { session_->Save(); }

void TForm1::BuildSaveMenu() {
  auto* save = findChild<QToolButton*>(QStringLiteral("SpeedButton2"));
  auto* menu = new QMenu(save);
  menu->setObjectName(QStringLiteral("saveMenu"));
  QAction* save_as = menu->addAction(text::SaveAsItem());
  save_as->setObjectName(QStringLiteral("saveAs"));
  save_as->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  save_as->setShortcutContext(Qt::WidgetShortcut);  // the window's shortcut acts
  connect(save_as, &QAction::triggered, this, &TForm1::Button7Click);
  save->setMenu(menu);
  save->setPopupMode(QToolButton::MenuButtonPopup);
}

void TForm1::Button8Click() { session_->LoadChosen(); }

bool TForm1::LoadProjectFile(const QString& file) { return session_->Load(file); }

QString TForm1::ProjectFile() const { return session_->File(); }

bool TForm1::IsModified() const { return session_->IsModified(); }

QStringList TForm1::RecentProjects() { return ProjectSession::Recent(); }

void TForm1::ApplyProject(const ProjectText& project) {
  if (project.code_page()) SwitchCodePage(*project.code_page(), false);
  ControlsSink sink(*this, text_);
  project.Read(text_.code_page(), sink);
  undo_->clear();  // the lists are the project's now
}

void TForm1::UpdateTitle() {
  // A run's caption stays while it goes on.
  if (!run_->IsRunning()) setWindowTitle(session_->Title());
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

void TForm1::ShowErrorReport(const std::string& what) {
  QMessageBox::critical(this, text::MessageCaption(), text_.FromJob(ErrorReport(what)));
}

void TForm1::ShowErrorReport(const Error& e) {
  QMessageBox::critical(this, text::MessageCaption(), text_.ErrorText(e));
}

// ---- The run ----

void TForm1::Button4Click() {
  if (run_->IsRunning() || !TakeTypedPaths()) return;
  const TJobSettings job = JobToRun();
  const std::vector<StartProblem> problems = CheckStart(job);
  if (!problems.empty()) {
    QStringList lines;
    for (const StartProblem problem : problems) lines << text::StartProblemMessage(problem);
    const QString message = lines.join(QLatin1Char('\n'));
    QMessageBox box(QMessageBox::NoIcon, text::MessageCaption(), message, QMessageBox::Ok, this);
    box.exec();
    return;
  }
  status_->RunStarted(RunListOf(job));
  run_->Start(job);
}

QString TForm1::RunListOf(const TJobSettings& job) const {
  try {
    return QString::fromStdString(fs_.HostPath(
        job.subdir && job.list4dir1 ? job.startfrom + '\\' + job.basename : job.singlename));
  } catch (const Error&) {
    return QString();
  }
}

bool TForm1::OpenUrl(const QUrl& url) { return open_url_ && open_url_(url); }

void TForm1::SetBusy(bool busy) {
  if (busy)
    setCursor(Qt::WaitCursor);
  else
    unsetCursor();
  LockJob(busy);
  cancel_key_->setEnabled(busy);
  for (QShortcut* k : job_keys_) k->setEnabled(!busy);
  status_->SetBusy(busy);
}

void TForm1::LockJob(bool locked) {
  if (!locked) {
    for (const QPointer<QWidget>& w : std::as_const(locked_))
      if (w) w->setEnabled(true);
    for (const QPointer<QWidget>& w : std::as_const(read_only_)) {
      if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(false);
      if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setReadOnly(false);
    }
    locked_.clear();
    read_only_.clear();
    return;
  }
  QList<QWidget*> controls = PageControl1_->findChildren<QWidget*>();
  controls << findChild<QWidget*>(QStringLiteral("start"));
  for (QWidget* w : controls) {
    // The tab bars' own scroll buttons stay: the pages switch.
    if (qobject_cast<QTabBar*>(w->parentWidget())) continue;
    auto* edit = qobject_cast<QLineEdit*>(w);
    auto* memo = qobject_cast<QPlainTextEdit*>(w);
    if ((edit && !edit->isReadOnly()) || (memo && !memo->isReadOnly())) {
      if (edit) edit->setReadOnly(true);
      if (memo) memo->setReadOnly(true);
      read_only_ << w;
    } else if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                qobject_cast<QAbstractSpinBox*>(w)) &&
               w->isEnabled()) {
      w->setEnabled(false);
      locked_ << w;
    }
  }
}

void TForm1::OnRunFinished(const QString& error, bool cancelled) {
  // busyChanged(false) has come before: the window is no longer busy.
  // The run's caption goes with the run: the title names the project again.
  UpdateTitle();
  status_->RunEnded(error, cancelled, run_->summary());
  if (!error.isEmpty() && !cancelled && !closing_)
    QMessageBox::critical(this, text::MessageCaption(), error);
  emit runFinished(error, cancelled);
}

// ---- Pickers, title and footer files ----

void TForm1::ReadyDirClick() {
  PutReadyTemplate(*Editor(QStringLiteral("dir")), Picked(*this, QStringLiteral("ReadyDir")));
}

void TForm1::ReadyFileClick() {
  PutReadyTemplate(*Editor(QStringLiteral("file")), Picked(*this, QStringLiteral("ReadyFile")));
}

void TForm1::dirtagsClick() {
  InsertPickedTag(*Editor(QStringLiteral("dir"))->edit(), Picked(*this, QStringLiteral("dirtags")),
                  false);
}

void TForm1::filetagsClick() {
  InsertPickedTag(*Editor(QStringLiteral("file"))->edit(),
                  Picked(*this, QStringLiteral("filetags")), true);
}

void TForm1::ListTagsClick(QObject* sender) {
  const QString name = sender->objectName();
  auto* memo = findChild<JobMemo*>(name.startsWith(QLatin1String("title"))
                                       ? QStringLiteral("titlememo")
                                       : QStringLiteral("footermemo"));
  // The tag goes in before a selection, which stays, as in the line fields.
  QTextCursor cursor = memo->textCursor();
  cursor.setPosition(cursor.selectionStart());
  cursor.insertText(InsertTag(QString(), 0, Picked(*this, name), true));
  memo->setTextCursor(cursor);
}

void TForm1::inclhelpClick() {
  Editor(QStringLiteral("mask"))->AddEntries(MaskGroup(Picked(*this, QStringLiteral("inclhelp"))));
}

void TForm1::LoadColont(QObject* sender) {
  auto* memo = findChild<JobMemo*>(sender->objectName().contains(QLatin1String("title"))
                                       ? QStringLiteral("titlememo")
                                       : QStringLiteral("footermemo"));
  const std::optional<QString> file = dialogs_->ChooseFileToOpen();
  if (!file) return;
  const std::optional<std::string> name = EngineName(*file);
  if (!name) return;
  try {
    memo->SetLoadedLines(ReadTextFileLines(fs_, *name));
  } catch (const Error& e) {
    ShowErrorReport(e);
  }
}

// ---- Interface language ----

void TForm1::seteng() {
  english_ = true;
  language_ = Language::kEnglish;
  ShowLanguage(language_);
  Retranslate();
  SpeedButton4_->setChecked(true);  // shown pressed; its handler does not run
}

void TForm1::Retranslate() {
  ShowCaptions(*this);
  ApplyTooltips();
  ApplyAccessibleNames();
  status_->Retranslate();
  codepage_->setToolTip(text::CodePageTooltip());
  auto* order = findChild<QComboBox*>(QStringLiteral("order"));
  const auto items = text::OrderItems();
  for (int i = 0; i < order->count() && i < items.size(); ++i)
    order->setItemText(i, items[i].second);
  Editor(QStringLiteral("file"))->edit()->setToolTip(text::FileTextTooltip());
  findChild<QAction*>(QStringLiteral("saveAs"))->setText(text::SaveAsItem());
  const QList<std::pair<const char*, QStringList>> pickers = {
      {"ReadyDir", ReadyDirItems()}, {"ReadyFile", ReadyFileItems()}, {"dirtags", DirTagItems()},
      {"filetags", FileTagItems()},  {"inclhelp", InclHelpItems()}, {"titletags", ListTagItems()},
      {"footertags", ListTagItems()}};
  // Qt names the scroll buttons of a tab bar once, when it makes them; its
  // own translation gives their names anew.
  const char* const scroll_left = "Scroll Left";
  const char* const scroll_right = "Scroll Right";
  for (QTabBar* bar : findChildren<QTabBar*>())
    for (QToolButton* b : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
      if (b->objectName() == QLatin1String("ScrollLeftButton"))
        b->setAccessibleName(QTabBar::tr(scroll_left));
      else if (b->objectName() == QLatin1String("ScrollRightButton"))
        b->setAccessibleName(QTabBar::tr(scroll_right));
    }
  for (const auto& [name, items] : pickers) {
    auto* picker = findChild<QComboBox*>(QLatin1String(name));
    for (int i = 0; i < picker->count() && i < items.size(); ++i) {
      picker->setItemText(i, items[i]);
      picker->setItemData(i, items[i], Qt::ToolTipRole);
    }
  }
}

void TForm1::SpeedButton4Click() {
  const LanguageMarker marker(exe_dir_);
  QString error;
  if (SpeedButton4_->isChecked()) {
    bexpert_->setEnabled(false);
    bexpert_->setChecked(false);  // released without its handler
    FormE_->close();
    raise();
    activateWindow();
    if (!marker.Create(error)) {
      ShowErrorReport(text_.ToJob(error));
      return;
    }
    has_marker_ = true;
    RememberLanguage(Language::kEnglish);
    seteng();
  } else {
    bexpert_->setEnabled(true);
    // Only a marker there was (at start, or made by the toggle) is removed;
    // English chosen by the locale or remembered needs none.
    if (has_marker_ && !marker.Remove(error)) {
      ShowErrorReport(text_.ToJob(error));
      return;
    }
    has_marker_ = false;
    RememberLanguage(Language::kRussian);
    QMessageBox box(QMessageBox::NoIcon, text::MessageCaption(), text::RestartForRussian(),
                    QMessageBox::Ok, this);
    box.exec();
  }
}

// ---- Assistant, help, links, preview ----

void TForm1::bexpertClick() {
  if (bexpert_->isChecked()) {
    FormE_->FormShow(Settings());
    FormE_->show();
  } else {
    FormE_->close();
  }
  raise();
  activateWindow();
}

void TForm1::Button5Click() {
  const QString help = HelpFile(exe_dir_);
  // Said when it cannot be opened: which file, and how to open it by hand.
  // Opened at its part of the language shown.
  QUrl url = QUrl::fromLocalFile(help);
  url.setFragment(language_ == Language::kRussian ? QStringLiteral("ru") : QStringLiteral("en"));
  if (!QFileInfo::exists(help) || !OpenUrl(url))
    QMessageBox::warning(this, text::MessageCaption(),
                         text::HelpNotOpened(QDir::toNativeSeparators(help)));
}

void TForm1::Image1Click() { Button5Click(); }

void TForm1::previewButtonClick() { preview_->Toggle(); }

void TForm1::closeEvent(QCloseEvent* event) {
  if (run_->IsRunning()) {
    // Asked first; then the run stops after the entry at hand, the lists
    // not written whole are left as they were, and the window closes once
    // it has ended.
    QMessageBox ask(QMessageBox::Question, text::MessageCaption(), text::AskStopRun(),
                    QMessageBox::Yes | QMessageBox::No, this);
    ask.setDefaultButton(QMessageBox::No);
    if (ask.exec() != QMessageBox::Yes) {
      event->ignore();
      return;
    }
    closing_ = true;
    run_->Cancel();
    run_->Wait();
  }
  if (!session_->MayDiscard()) {
    closing_ = false;
    event->ignore();
    return;
  }
  QSettings().setValue(kGeometryKey, saveGeometry());
  event->accept();
}

}  // namespace catalix
