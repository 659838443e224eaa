// WindowDialogs: the main window's two file dialogs and what they remember.
// The save dialog `SaveDialog1` serves the output chooser and the project
// save alike: the filter entry confirmed last in either use is selected in
// the next, and the folder the output chooser set stays for the project
// save. The open dialog `OpenDialog1` loads projects and title and footer
// files. Each remembers the folder it confirmed last (QSettings).
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace catalix {

class FileDialog;

class WindowDialogs {
 public:
  // Creates the two dialogs as children of `window`.
  explicit WindowDialogs(QWidget* window);

  // The open dialog, in the folder it confirmed last, else in the home
  // folder. The chosen host file, or nullopt when cancelled.
  std::optional<QString> ChooseFileToOpen();
  // The save dialog as the output chooser, opening in the host directory
  // `folder` (the folder used last when empty), which later saves keep.
  std::optional<QString> ChooseList(const QString& folder);
  // The save dialog for a project, in the folder the output chooser set
  // last.
  std::optional<QString> ChooseProjectToSave();

 private:
  // Runs `dialog` modally in `folder` (the folder used last, remembered
  // under `folder_key`, when empty) with `file_name` typed in; the chosen
  // file when confirmed.
  static std::optional<QString> Run(FileDialog& dialog, const QString& folder,
                                    const QString& folder_key, const QString& file_name);
  std::optional<QString> RunSave(const QString& filter, const QString& suffix,
                                 const QString& title);

  FileDialog* save_;
  FileDialog* open_;
  int save_filter_index_ = 0;  // confirmed last, in either use of the save dialog
  QString save_folder_;        // the output chooser's folder, kept for the project save
};

}  // namespace catalix
