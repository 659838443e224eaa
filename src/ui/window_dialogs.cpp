/*
 * Runs a window's open and save file dialogs and remembers the last used folder of each in
 * QSettings. Both kinds set filter and title just before showing, then go through Run, which
 * yields the chosen path or nullopt on cancel. Lists and projects share one save dialog, along
 * with its start folder and filter index, so RunSave sets the suffix again on each call.
 */
#include "ui/window_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "ui/captions.h"
#include "ui/file_dialog.h"

namespace catalix {

namespace {

const QString kSaveFolderKey = QStringLiteral("dialogs/save");
const QString kOpenFolderKey = QStringLiteral("dialogs/open");

}  // namespace

WindowDialogs::WindowDialogs(QWidget* window)
    : save_(new FileDialog(window, QFileDialog::AcceptSave)),
      open_(new FileDialog(window, QFileDialog::AcceptOpen)) {
  save_->setObjectName(QStringLiteral("SaveDialog1"));
  open_->setObjectName(QStringLiteral("OpenDialog1"));
  open_->setDefaultSuffix(text::ProjectSuffix());
}

// An empty folder falls back to the one stored under folder_key. Cancelling leaves the settings
// untouched; accepting /a/b/c.txt stores /a/b.
std::optional<QString> WindowDialogs::Run(FileDialog& dialog, const QString& folder,
                                          const QString& folder_key, const QString& file_name) {
  QSettings settings;
  dialog.setDirectory(folder.isEmpty() ? settings.value(folder_key).toString() : folder);
  dialog.selectFile(file_name);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QString file = dialog.ChosenFile();
  settings.setValue(folder_key, QFileInfo(file).absolutePath());
  return file;
}

std::optional<QString> WindowDialogs::ChooseFileToOpen() {
  // Filter and title in the language of the moment; the filter chosen is kept.
  open_->SetFilter(text::OpenFilter(), std::max(0, open_->FilterIndex()));
  open_->setWindowTitle(text::OpenTitle());
  const QString last = QSettings().value(kOpenFolderKey).toString();
  // A remembered folder that has since been deleted gives way to the home folder.
  const QString folder = !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath();
  return Run(*open_, folder, kOpenFolderKey, QString());
}

std::optional<QString> WindowDialogs::RunSave(const QString& filter, const QString& suffix,
                                              const QString& title) {
  save_->SetFilter(filter, save_filter_index_);
  save_->setDefaultSuffix(suffix);
  save_->setWindowTitle(title);
  std::optional<QString> file = Run(*save_, save_folder_, kSaveFolderKey, text::UntitledName());
  // Updated on acceptance only, so a cancelled dialog keeps the earlier filter.
  if (file) save_filter_index_ = save_->FilterIndex();
  return file;
}

std::optional<QString> WindowDialogs::ChooseList(const QString& folder) {
  // Outlives this call: a later ChooseProjectToSave starts in the same folder.
  save_folder_ = folder;
  return RunSave(text::ListFilter(), text::ListDefaultSuffix(), text::ListSaveTitle());
}

std::optional<QString> WindowDialogs::ChooseProjectToSave() {
  return RunSave(text::ProjectSaveFilter(), text::ProjectSuffix(), text::ProjectSaveTitle());
}

}  // namespace catalix
