// SourceDirDialog: the chooser of the source directory. A drive list of the
// mapped drives, a directory tree of the chosen drive and an editable path.
// A typed directory that does not exist is offered to be created with its
// parents (the dialog stays open on "no"); a directory that no drive covers,
// or whose name the job code page cannot hold, cannot be chosen, and the
// dialog says why.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "platform/code_page.h"
#include "platform/drive_map.h"

namespace catalix {

class SourceDirDialog : public QDialog {
  Q_OBJECT

 public:
  // Opens at the host directory `host_dir` (the process's current directory
  // when it is empty or no directory).
  SourceDirDialog(const DriveMap& drives, const CodePage& code_page, const QString& host_dir,
                  QWidget* parent = nullptr);

  // After exec() returned Accepted: the chosen directory as a drive path
  // ("Z:\home\u\music", "M:\" for a drive's root), as text.
  QString chosenPath() const;

  // Shows the dialog modally, opening at the drive path `startfrom` when it
  // names an existing directory. Returns the chosen drive path, or nullopt
  // when the user cancelled.
  static std::optional<QString> Choose(QWidget* parent, const DriveMap& drives,
                                       const CodePage& code_page, const QString& startfrom);
};

}  // namespace catalix
