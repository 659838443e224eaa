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
  // The desktop's own dialog (or its portal) where the platform has one;
  // Qt's widget dialog elsewhere.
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
  if (acceptMode() == AcceptSave) {
    const QString file = selectedFiles().value(0);
    const QFileInfo info(file);
    if (file.isEmpty() || info.isDir()) {
      QFileDialog::accept();  // opens the folder
      return;
    }
    // A native dialog has closed already when it reports its choice: the
    // questions then stand over the window, and a refusal cancels the dialog
    // instead of returning to it.
    const bool native = testAttribute(Qt::WA_DontShowOnScreen);
    QWidget* over = native && parentWidget() ? parentWidget() : this;
    auto refuse = [this, native] {
      if (native) reject();
    };
    if (!info.absoluteDir().exists()) {
      QMessageBox::warning(over, text::MessageCaption(), text::FolderMissing(info.absolutePath()));
      refuse();
      return;
    }
    const QString question = info.exists() ? text::AskReplace(file) : text::AskCreate(file);
    if (QMessageBox::question(over, text::MessageCaption(), question) != QMessageBox::Yes) {
      refuse();
      return;
    }
  }
  QFileDialog::accept();
}

}  // namespace catalix
