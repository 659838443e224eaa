// SourceDirDialog: the chooser of the source directory. A drive list of the
// mapped drives, a directory tree of the chosen drive, an editable path that
// completes typed folder names, and places beside the tree (home, the source
// folders used last, the mounted drives) that move the chooser there.
// A typed directory that does not exist is offered to be created with its
// parents (the dialog stays open on "no"); a directory that no drive covers,
// or whose name the job code page cannot hold, cannot be chosen, and the
// dialog says why.
//
// The path field shows and takes host paths ("/home/u"); a typed drive path
// ("Z:\home\u") is taken too. The dialog takes and gives host directories
// only: the chosen one is absolute and clean ("." and ".." resolved, no
// trailing "/"), a drive's root its drive's host directory. A drive path is
// never handed out: the job's field turns the host path into its drive path
// itself.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "platform/code_page.h"
#include "platform/drive_map.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QModelIndex;
class QTreeView;

namespace catalix {

class SourceDirDialog : public QDialog {
  Q_OBJECT

 public:
  // Opens at the host directory `host_dir`; when it is empty or no
  // directory, at the source folder used last, else at the home folder (the
  // process's working folder means nothing to a user who started the program
  // from a menu). `drives` and `code_page` must outlive the dialog.
  SourceDirDialog(const DriveMap& drives, const CodePage& code_page, const QString& host_dir,
                  QWidget* parent = nullptr);

  // After exec() returned Accepted: the chosen host directory
  // ("/home/u/music").
  QString chosenDir() const;

  // Shows the dialog modally, opening at the host directory `host_dir` (as
  // the constructor does). Returns the chosen host directory, or nullopt when
  // the user cancelled.
  static std::optional<QString> Choose(QWidget* parent, const DriveMap& drives,
                                       const CodePage& code_page, const QString& host_dir);

  // Why the chooser refuses the host directory `host` (absolute and clean):
  // no drive covers it, the job code page cannot hold its name, or it is no
  // directory. Empty when it may be chosen; a path that does not exist may.
  static QString Refusal(const DriveMap& drives, const CodePage& code_page, const QString& host);

  // Confirms the typed path: accepts when it names a directory that can be
  // chosen (after creating it, when the user agrees), and remembers it among
  // the recent source folders; else stays open.
  void accept() override;

 private:
  // The drive path of the host path `host` ("M:\" for a drive's root); empty
  // when no drive covers it.
  static QString DrivePathOf(const DriveMap& drives, const QString& host);
  QString DrivePathOf(const QString& host) const { return DrivePathOf(drives_, host); }
  // Roots the tree at the host directory of drive `letter`.
  void ShowDrive(char letter);
  // Shows the opening directory `host`: its drive, its place in the tree, its
  // path (the first drive's root when no drive covers `host`).
  void ShowDir(const QString& host);
  void DriveChosen(int index);
  void TreeMoved(const QModelIndex& current);
  // Lists the places a drive covers, under their headings.
  void FillPlaces();
  void PlaceChosen(QListWidgetItem* item);
  // Completes a typed host path with the folders it can lead to.
  void CompleteFolders();
  // Leaves the dialog open, saying why the path cannot be chosen.
  void Refuse(const QString& reason);
  void ClearProblem();

  const DriveMap& drives_;
  const CodePage& code_page_;
  QComboBox* drive_list_;
  QFileSystemModel* model_;
  QTreeView* tree_;
  QListWidget* places_;
  QLineEdit* path_;
  QLabel* problem_;
  QString chosen_;
};

}  // namespace catalix
