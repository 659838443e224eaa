// FileDialog: the file dialog (the desktop's own where there is one), set up
// as the window's save and open dialogs. Filters are given as
// "description|patterns|description|..." and shown by their descriptions; the
// save dialog asks before replacing an existing file and before creating a new
// one, and wants an existing folder.
#pragma once

#include <QFileDialog>
#include <QStringList>

namespace catalix {

class FileDialog : public QFileDialog {
  Q_OBJECT

 public:
  FileDialog(QWidget* parent, AcceptMode mode);

  // Sets the filters; the entry at `index` (counted from 0) is selected, the
  // first one when there is no such entry.
  void SetFilter(const QString& filter, int index);
  // The position of the selected filter entry.
  int FilterIndex() const;

  // The chosen file, after exec() returned Accepted.
  QString ChosenFile() const;

 public slots:
  void accept() override;

 private:
  QStringList shown_;  // the filters' descriptions
};

// Qt's name filters for "description|patterns|...": each description shown
// as it stands, its ";"-separated patterns matched ("*.*" matching every name).
QStringList NameFilters(const QString& filter);

}  // namespace catalix
