/*
 * Lets the user pick a host directory by drive, tree, place or typed path. The path field holds
 * the candidate: the other controls write into it, and accept() reads it back. ShowDir() moves the
 * drive list, the tree and the path together, for the opening directory, the places and picked
 * completions, while DriveChosen() and TreeMoved() follow a single control. accept() maps the text
 * to a host path, asks Refusal(), creates a missing directory if the user agrees, and then stores
 * and remembers the result.
 */
#include "ui/source_dir_dialog.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/errors.h"
#include "platform/host_path.h"
#include "ui/captions.h"
#include "ui/job_text.h"
#include "ui/source_dir_dialog_places.h"

namespace catalix {

namespace {

QString DriveItemText(char letter, const std::string& host) {
  return QStringLiteral("%1:  %2").arg(QChar(QLatin1Char(letter)), QString::fromStdString(host));
}

// The host directory a place item moves the chooser to (none on a heading).
constexpr int kPlaceRole = Qt::UserRole;

QListWidgetItem* Heading(QListWidget* list, const QString& text) {
  auto* item = new QListWidgetItem(text, list);
  // Without flags the heading cannot be selected, and as it carries no kPlaceRole data,
  // PlaceChosen() passes over it.
  item->setFlags(Qt::NoItemFlags);
  QFont font = item->font();
  font.setBold(true);
  item->setFont(font);
  return item;
}

QStyle::StandardPixmap PlaceIcon(SourcePlace::Kind kind) {
  switch (kind) {
    case SourcePlace::Kind::kHome: return QStyle::SP_DirHomeIcon;
    case SourcePlace::Kind::kRecent: return QStyle::SP_DirIcon;
    case SourcePlace::Kind::kVolume: return QStyle::SP_DriveHDIcon;
  }
  // Reached only by a value outside the enumeration, since each enumerator returns above.
  return QStyle::SP_DirIcon;
}

// The opening directory: `host_dir`, else the source folder used last, else
// home.
QString OpeningDir(const QString& host_dir) {
  QStringList candidates = RecentSourceFolders();
  // An empty `host_dir` must be left out, as QDir would take it for the working folder; a relative
  // one is made absolute against that folder.
  if (!host_dir.isEmpty()) candidates.prepend(QDir(host_dir).absolutePath());
  for (const QString& dir : candidates)
    if (QFileInfo(dir).isDir()) return QDir::cleanPath(dir);
  return QDir::homePath();
}

}  // namespace

SourceDirDialog::SourceDirDialog(const DriveMap& drives, const CodePage& code_page,
                                 const QString& host_dir, QWidget* parent)
    : QDialog(parent),
      drives_(drives),
      code_page_(code_page),
      drive_list_(new QComboBox(this)),
      model_(new QFileSystemModel(this)),
      tree_(new QTreeView(this)),
      places_(new QListWidget(this)),
      path_(new QLineEdit(this)),
      problem_(new QLabel(this)) {
  setWindowTitle(text::SourceDirTitle());
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);

  drive_list_->setObjectName(QStringLiteral("drives"));
  // The letter is kept as a QChar in the item's data, the same type ShowDir() searches for with
  // findData().
  for (const auto& [letter, host] : drives_.drives())
    drive_list_->addItem(DriveItemText(letter, host), QChar(QLatin1Char(letter)));

  model_->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
  model_->setReadOnly(true);
  // The tree stays as it was shown while folders come and go under it.
  model_->setOption(QFileSystemModel::DontWatchForChanges);
  tree_->setObjectName(QStringLiteral("tree"));
  tree_->setModel(model_);
  tree_->setHeaderHidden(true);
  // Column 0 is the name; the model's other columns (size, type, date) are hidden. The model must
  // be set before this, as the columns come from it.
  for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);

  places_->setObjectName(QStringLiteral("places"));
  places_->setIconSize(QSize(16, 16));
  places_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  places_->setTextElideMode(Qt::ElideMiddle);
  FillPlaces();

  path_->setObjectName(QStringLiteral("path"));
  CompleteFolders();
  problem_->setObjectName(QStringLiteral("problem"));
  problem_->setWordWrap(true);
  problem_->hide();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &SourceDirDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &SourceDirDialog::reject);

  auto* drive_side = new QVBoxLayout;
  drive_side->addWidget(drive_list_);
  drive_side->addWidget(tree_, 1);
  auto* browse = new QHBoxLayout;
  browse->addWidget(places_, 1);
  browse->addLayout(drive_side, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(browse, 1);
  layout->addWidget(path_);
  layout->addWidget(problem_);
  layout->addWidget(buttons);
  resize(600, 460);

  // Runs after the lists and the tree are filled, as it looks up the drive's item and the model's
  // index.
  ShowDir(OpeningDir(host_dir));

  // Connected after the opening directory is shown: the handlers follow the
  // user's moves only.
  connect(drive_list_, &QComboBox::currentIndexChanged, this, &SourceDirDialog::DriveChosen);
  // setModel() gave the tree this selection model; another setModel() would replace it and leave
  // this connection behind.
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &SourceDirDialog::TreeMoved);
  // textEdited comes from the user's edits, not from setText(), so the handlers that set the path
  // call ClearProblem() themselves.
  connect(path_, &QLineEdit::textEdited, this, &SourceDirDialog::ClearProblem);
  // A click on the place already selected changes no selection, so itemClicked is needed beside
  // itemSelectionChanged. A click on another place runs PlaceChosen() for both signals, with the
  // same result.
  connect(places_, &QListWidget::itemClicked, this, &SourceDirDialog::PlaceChosen);
  // Arrow keys select a place; the focus coming into the list does not.
  connect(places_, &QListWidget::itemSelectionChanged, this, [this] {
    if (!places_->selectedItems().isEmpty()) PlaceChosen(places_->selectedItems().first());
  });
  // A typed path goes into the path field, and Enter (the default button)
  // takes it.
  setTabOrder(path_, tree_);
  path_->setFocus();
}

QString SourceDirDialog::chosenDir() const { return chosen_; }

std::optional<QString> SourceDirDialog::Choose(QWidget* parent, const DriveMap& drives,
                                               const CodePage& code_page, const QString& host_dir) {
  SourceDirDialog dialog(drives, code_page, host_dir, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.chosenDir();
}

void SourceDirDialog::accept() {
  const QString typed = path_->text().trimmed();
  if (typed.isEmpty()) return Refuse(text::SourceDirNoPath());
  // A colon in second place marks a drive path: "Z:\home" and the bare "Z:" pass, "music" does not
  // and is refused below for lacking a leading "/" too.
  const bool has_drive = typed.size() >= 2 && typed[1] == QLatin1Char(':');
  if (!has_drive && !typed.startsWith(QLatin1Char('/'))) return Refuse(text::SourceDirNotFull());
  QString host;
  try {
    // cleanPath() resolves "." and ".." and drops a trailing "/", which Refusal() and chosenDir()
    // promise or expect.
    host = QDir::cleanPath(QString::fromStdString(drives_.ToHost(typed.toStdString())));
  } catch (const IoError&) {
    return Refuse(text::SourceDirUnmapped(typed[0]));
  }
  // Asked before the directory is created, so that no directory is made which could not be chosen
  // afterwards.
  if (const QString problem = Refusal(drives_, code_page_, host); !problem.isEmpty())
    return Refuse(problem);
  // Refusal() has turned away an existing path that is no directory, so what exists here is a
  // directory.
  if (!QFileInfo::exists(host)) {
    if (QMessageBox::question(this, text::SourceDirTitle(), text::AskCreateDir(host),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
      return;
    // mkpath() makes the missing parents too, and fails for instance when a plain file stands on
    // the way.
    if (!QDir().mkpath(host)) return Refuse(text::DirNotCreated(host));
  }
  // The one place chosen_ is set: after a refusal or a "no" it keeps its former value, empty in a
  // new dialog.
  chosen_ = host;
  RememberSourceFolder(host);
  ClearProblem();
  QDialog::accept();
}

QString SourceDirDialog::Refusal(const DriveMap& drives, const CodePage& code_page,
                                 const QString& host) {
  const DrivePathOfHost drive = HostToDrivePath(drives, code_page, host.toStdString());
  if (drive.problem == DrivePathProblem::kNoDrive) return text::NotOnDrive(host);
  if (drive.problem == DrivePathProblem::kCodePage)
    return text::NotInCodePage(host, QString::fromStdString(code_page.name()));
  // A path that does not exist passes, which lets accept() offer to create it.
  if (QFileInfo(host).exists() && !QFileInfo(host).isDir()) return text::NotADirectory(host);
  return QString();
}

QString SourceDirDialog::DrivePathOf(const DriveMap& drives, const QString& host) {
  QString path = QString::fromStdString(drives.FromHost(host.toStdString()));
  // A drive's root comes back as the bare "M:" and is made "M:\"; an empty string, for a path no
  // drive covers, stays empty.
  if (path.size() == 2) path += QLatin1Char('\\');
  return path;
}

void SourceDirDialog::ShowDrive(char letter) {
  const QString host = QString::fromStdString(drives_.drives().at(letter));
  // setRootPath() returns the index of `host` and starts its listing in the background, so the
  // rows may come in later. `letter` must be a mapped drive.
  tree_->setRootIndex(model_->setRootPath(host));
}

void SourceDirDialog::ShowDir(const QString& host) {
  QString path = DrivePathOf(host);
  QString dir = host;
  if (path.isEmpty()) {  // no drive covers it: open at the first drive's root
    // With no drive to show, the path field is left as it is.
    if (drive_list_->count() == 0) return;
    const char letter = drive_list_->itemData(0).toChar().toLatin1();
    dir = QString::fromStdString(drives_.drives().at(letter));
    path = DrivePathOf(dir);
  }
  const char letter = path[0].toLatin1();
  // Once the signals are connected, a change of drive runs DriveChosen(), which drops the tree's
  // current row and writes the drive's root into the path field. The steps below must therefore
  // come after it. ShowDrive() is still called, for the constructor, where nothing is connected
  // yet, and for a drive that was current already.
  drive_list_->setCurrentIndex(drive_list_->findData(QChar(QLatin1Char(letter))));
  ShowDrive(letter);
  const QModelIndex index = model_->index(dir);
  // The tree's root has no row of its own, so for a drive's root there is nothing to select.
  if (index.isValid() && index != tree_->rootIndex()) {
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index);
  }
  // Set last, so that the field ends with `dir` whatever the handlers wrote on the way.
  path_->setText(dir);
}

void SourceDirDialog::DriveChosen(int index) {
  // The combo box gives -1 when no item is current.
  if (index < 0) return;
  const char letter = drive_list_->itemData(index).toChar().toLatin1();
  ShowDrive(letter);
  {
    // Drops the row selected on the former drive without the currentChanged signal TreeMoved()
    // listens to.
    const QSignalBlocker blocker(tree_->selectionModel());
    tree_->setCurrentIndex(QModelIndex());
  }
  path_->setText(QString::fromStdString(drives_.drives().at(letter)));
  ClearProblem();
}

void SourceDirDialog::TreeMoved(const QModelIndex& current) {
  if (!current.isValid()) return;
  path_->setText(model_->filePath(current));
  ClearProblem();
}

void SourceDirDialog::FillPlaces() {
  // Starting at kHome gives home no heading. A heading goes in where the kind changes: home,
  // recent, recent, volume gets one before the first recent folder and one before the volume. This
  // relies on SourcePlaces() keeping each kind together.
  SourcePlace::Kind last = SourcePlace::Kind::kHome;
  for (const SourcePlace& place : SourcePlaces()) {
    // Skipped before the headings are looked at, so a group with no covered place gets no heading.
    if (DrivePathOf(place.host).isEmpty()) continue;  // no drive covers it: it cannot be chosen
    if (place.kind != last && place.kind == SourcePlace::Kind::kRecent)
      Heading(places_, text::PlacesRecent());
    if (place.kind != last && place.kind == SourcePlace::Kind::kVolume)
      Heading(places_, text::PlacesMounted());
    last = place.kind;
    auto* item =
        new QListWidgetItem(style()->standardIcon(PlaceIcon(place.kind)), place.label, places_);
    item->setData(kPlaceRole, place.host);
    item->setToolTip(place.host);
  }
}

void SourceDirDialog::PlaceChosen(QListWidgetItem* item) {
  if (!item || item->data(kPlaceRole).toString().isEmpty()) return;
  ShowDir(item->data(kPlaceRole).toString());
  ClearProblem();
}

void SourceDirDialog::CompleteFolders() {
  auto* completer = new QCompleter(this);
  // A model apart from the tree's, which is rooted at one drive while a typed path may lead
  // anywhere. The completer owns it.
  auto* folders = new QFileSystemModel(completer);
  // Without QDir::Files and QDir::Hidden neither files nor hidden folders are offered.
  folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  folders->setOption(QFileSystemModel::DontWatchForChanges);
  folders->setRootPath(QString());
  completer->setModel(folders);
  path_->setCompleter(completer);
  // The folders are listed on a thread of the model's own, and the completer
  // only looks at what is listed: a path typed or pasted faster than that
  // asks for the listing of its folder, and is completed again as each
  // folder on its way comes in.
  connect(path_, &QLineEdit::textEdited, folders, [folders](const QString& typed) {
    // The model knows host paths, so a typed drive path such as "T:\mu" asks for no listing.
    if (!typed.startsWith(QLatin1Char('/'))) return;
    // path() cuts the unfinished last name: "/home/u/mu" asks for the listing of "/home/u".
    const QModelIndex folder = folders->index(QFileInfo(typed).path());
    if (folders->canFetchMore(folder)) folders->fetchMore(folder);
  });
  connect(folders, &QFileSystemModel::directoryLoaded, completer,
          [this, completer](const QString& folder) {
            const QString typed = path_->text();
            // A folder may come in late, after the focus has left or the text has changed; it
            // counts only while the typed path starts with it.
            if (!path_->hasFocus() || !typed.startsWith(folder)) return;
            // Setting the prefix filters the rows that have just come in, and complete() then
            // opens the popup on them.
            completer->setCompletionPrefix(typed);
            completer->complete();
          });
  // A completion picked moves the tree there too.
  connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
          [this](const QString& host) {
            if (QFileInfo(host).isDir()) ShowDir(QDir::cleanPath(host));
          });
}

void SourceDirDialog::Refuse(const QString& reason) {
  problem_->setText(reason);
  problem_->show();
}

// Hidden as well as emptied, so that the label takes no room in the layout.
void SourceDirDialog::ClearProblem() {
  problem_->clear();
  problem_->hide();
}

}  // namespace catalix
