/*
 * Turns "description|patterns|..." strings into filters of Qt's own file dialog and puts its own
 * checks before a save is accepted. SetFilter splits the string twice, into the descriptions kept
 * in shown_ and into Qt's filters, both in the same order. FilterIndex relies on that order to
 * turn the selected filter back into a position.
 */
#include "ui/file_dialog.h"

#include <QFileInfo>
#include <QMessageBox>

#include "ui/captions.h"

namespace catalix {

QStringList NameFilters(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  // A description without patterns after it is dropped. "Lists|*.txt;*.lst|All|*.*" gives "Lists
  // (*.txt *.lst)" and "All (*)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& p : patterns)
      if (p == QStringLiteral("*.*")) p = QStringLiteral("*");
    // Qt matches the patterns in the last parentheses and, with
    // HideNameFilterDetails, shows what stands before them.
    filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return filters;
}

FileDialog::FileDialog(QWidget* parent, AcceptMode mode) : QFileDialog(parent) {
  setOption(DontUseNativeDialog);
  setOption(HideNameFilterDetails);
  setOption(DontConfirmOverwrite);  // asked in accept(), in the window's words
  setAcceptMode(mode);
  setFileMode(AnyFile);
  setWindowModality(Qt::ApplicationModal);
  setSizeGripEnabled(true);
}

void FileDialog::SetFilter(const QString& filter, int index) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  shown_.clear();
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) shown_ << parts[i];
  const QStringList filters = NameFilters(filter);
  setNameFilters(filters);
  selectNameFilter(filters.value(index >= 0 && index < filters.size() ? index : 0));
}

// A selected filter not found in shown_ gives -1 from indexOf, which becomes 0, the first entry.
int FileDialog::FilterIndex() const {
  // The dialog names the selected filter by what it shows.
  return std::max<int>(0, int(shown_.indexOf(selectedNameFilter())));
}

QString FileDialog::ChosenFile() const { return selectedFiles().value(0); }

void FileDialog::accept() {
  // Returning without the base accept() keeps the dialog open, so a missing folder or a declined
  // question lets the user choose again. The folder is tested before the question is asked.
  if (acceptMode() == AcceptSave) {
    const QString file = selectedFiles().value(0);
    const QFileInfo info(file);
    if (file.isEmpty() || info.isDir()) {
      QFileDialog::accept();  // opens the folder
      return;
    }
    auto ask = [this](const QString& question) {
      return QMessageBox::question(this, text::MessageCaption(), question) == QMessageBox::Yes;
    };
    if (!info.absoluteDir().exists()) {
      QMessageBox::warning(this, text::MessageCaption(), text::FolderMissing(info.absolutePath()));
      return;
    }
    if (!ask(info.exists() ? text::AskReplace(file) : text::AskCreate(file))) return;
  }
  QFileDialog::accept();
}

}  // namespace catalix
