// TForm1's aids around the job: the pickers, loading the title and footer
// from files, the interface language, the assistant, the help and contact
// links, and the live preview.
#include <QAbstractButton>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include "platform/text_file_lines.h"
#include "ui/assistant.h"
#include "ui/captions.h"
#include "ui/file_dialog.h"
#include "ui/language_marker.h"
#include "ui/list_editor.h"
#include "ui/main_window.h"
#include "ui/pickers.h"
#include "ui/preview_pane.h"
#include "ui/status_line.h"

namespace catalix {

namespace {

const QString kPreviewKey = QStringLiteral("window/preview");

// The item shown in the picker `name` of `window`: the one picked last.
QString Picked(const QWidget& window, const QString& name) {
  return window.findChild<QComboBox*>(name)->currentText();
}

// The caret of a tag insertion: the characters before the selection.
int Caret(const QLineEdit& edit) {
  return edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
}

// `edit` with the tag of `item` inserted at its caret; the caret goes after
// the tag.
void InsertPickedTag(QLineEdit& edit, const QString& item, bool trim) {
  const QString before = edit.text();
  const int caret = Caret(edit);
  const QString after = InsertTag(before, caret, item, trim);
  // The text after the caret, as much of it as InsertTag keeps.
  const int rest = int(std::min<qsizetype>(before.size() - caret, 255));
  edit.setText(after);
  edit.setCursorPosition(int(after.size()) - rest);
}

}  // namespace

void TForm1::FormCreate() {
  if (LanguageMarker(exe_dir_).Present()) seteng();
}

void TForm1::ConnectAids() {
  // The preview is off unless the user left it on.
  const bool preview = QSettings().value(kPreviewKey, false).toBool();
  previewButton_->setChecked(preview);
  preview_->setVisible(preview);

  auto picker = [this](const QString& name, void (TForm1::*handler)()) {
    // Every pick acts, by the mouse or by the arrow keys on the closed list.
    connect(findChild<QComboBox*>(name), &QComboBox::activated, this, handler);
  };
  picker(QStringLiteral("ReadyDir"), &TForm1::ReadyDirClick);
  picker(QStringLiteral("ReadyFile"), &TForm1::ReadyFileClick);
  picker(QStringLiteral("dirtags"), &TForm1::dirtagsClick);
  picker(QStringLiteral("filetags"), &TForm1::filetagsClick);
  picker(QStringLiteral("inclhelp"), &TForm1::inclhelpClick);
  for (const char* name : {"titleload", "footerload"}) {
    auto* b = findChild<QToolButton*>(QLatin1String(name));
    connect(b, &QToolButton::clicked, this, [this, b] { LoadColont(b); });
  }
  // The flag: English captions now, or Russian from the next start.
  connect(SpeedButton4_, &QToolButton::clicked, this, &TForm1::SpeedButton4Click);
  // The face with glasses: shows or hides the assistant.
  connect(bexpert_, &QToolButton::clicked, this, &TForm1::bexpertClick);
  connect(FormE_, &TFormE::closedByUser, this, [this] { bexpert_->setChecked(false); });
  // The book: opens the help.
  connect(findChild<QToolButton*>(QStringLiteral("SpeedButton5")), &QToolButton::clicked, this,
          &TForm1::Button5Click);
  // The eye: shows or hides the live preview.
  connect(previewButton_, &QToolButton::clicked, this, &TForm1::previewButtonClick);
  // The preview may shrink to nothing; it keeps the height the user drags it
  // to while the window has room for it.
  auto* panes = static_cast<QSplitter*>(centralWidget());
  panes->setCollapsible(0, false);
  panes->setCollapsible(1, true);
  preview_->setMinimumHeight(0);
  connect(panes, &QSplitter::splitterMoved, this,
          [this, panes] { preview_height_ = panes->sizes().value(1); });
  panes->installEventFilter(this);
  connect(this, &TForm1::jobChanged, this, &TForm1::SchedulePreview);
}

// ---- Pickers ----

namespace {

// A ready-made template added to the list of `editor`, so that a run takes
// it at once.
void PutReady(ListEditor& editor, const QString& item) {
  editor.edit()->setText(ReadyTemplate(item));
  editor.ItemAdd();
}

}  // namespace

void TForm1::ReadyDirClick() {
  PutReady(*Editor(QStringLiteral("dir")), Picked(*this, QStringLiteral("ReadyDir")));
}

void TForm1::ReadyFileClick() {
  PutReady(*Editor(QStringLiteral("file")), Picked(*this, QStringLiteral("ReadyFile")));
}

void TForm1::dirtagsClick() {
  InsertPickedTag(*Editor(QStringLiteral("dir"))->edit(), Picked(*this, QStringLiteral("dirtags")),
                  false);
}

void TForm1::filetagsClick() {
  InsertPickedTag(*Editor(QStringLiteral("file"))->edit(),
                  Picked(*this, QStringLiteral("filetags")), true);
}

void TForm1::inclhelpClick() {
  Editor(QStringLiteral("mask"))->SetEntries(MaskGroup(Picked(*this, QStringLiteral("inclhelp"))));
}

void TForm1::LoadColont(QObject* sender) {
  const QString memo_name = sender->objectName().contains(QLatin1String("title"))
                                ? QStringLiteral("titlememo")
                                : QStringLiteral("footermemo");
  auto* memo = findChild<QPlainTextEdit*>(memo_name);
  if (!RunOpenDialog()) return;
  const std::optional<std::string> name = EngineName(OpenDialog1_->ChosenFile());
  if (!name) return;
  TextList lines;
  try {
    lines = ReadTextFileLines(fs_, *name);
  } catch (const Error& e) {
    ShowErrorReport(e);
    return;
  }
  // What the job's code page cannot hold is refused, as when typed.
  memo->clear();
  QString refused;
  for (const std::string& line : lines) {
    QString line_refused;
    AppendMemoLine(*memo, text_.Holdable(QString::fromStdString(line), line_refused));
    for (const QChar c : line_refused)
      if (!refused.contains(c)) refused += c;
  }
  if (!refused.isEmpty()) text_.ShowRefusal(memo, refused);
}

// ---- Interface language ----

void TForm1::seteng() {
  english_ = true;
  ApplyTooltips();
  status_->SetEnglish(true);
  for (const ControlCaption& c : EnglishCaptions()) {
    QWidget* w = findChild<QWidget*>(c.name);
    if (c.name == SpeedButton4_->objectName()) {
      SpeedButton4_->setChecked(true);  // shown pressed; its handler does not run
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      g->setTitle(c.english);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      b->setText(c.english);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      l->setText(c.english);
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
    seteng();
  } else {
    bexpert_->setEnabled(true);
    if (!marker.Remove(error)) {
      ShowErrorReport(text_.ToJob(error));
      return;
    }
    QMessageBox box(QMessageBox::NoIcon, text::MessageCaption(), text::RestartForRussian(),
                    QMessageBox::Ok, this);
    box.exec();
  }
}

// ---- Assistant, help, links ----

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
  // Beside the executable in the build, in the data folder once installed.
  QString help = QDir(exe_dir_).filePath(QStringLiteral("cxhelp.html"));
  if (!QFileInfo::exists(help)) {
    const QString installed =
        QDir(exe_dir_).filePath(QStringLiteral("../share/catalix/cxhelp.html"));
    const QString located = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                   QStringLiteral("catalix/cxhelp.html"));
    help = QFileInfo::exists(installed) ? QDir::cleanPath(installed) : located;
  }
  if (help.isEmpty()) help = QDir(exe_dir_).filePath(QStringLiteral("cxhelp.html"));
  // Said when it cannot be opened: which file, and how to open it by hand.
  if (!QFileInfo::exists(help) || !OpenUrl(QUrl::fromLocalFile(help)))
    QMessageBox::warning(this, text::MessageCaption(),
                         text::HelpNotOpened(QDir::toNativeSeparators(help), english_));
}

void TForm1::Label3Click() { QDesktopServices::openUrl(QUrl(text::SupportMailLink())); }

void TForm1::Image1Click() { QDesktopServices::openUrl(QUrl(text::HomePage())); }

// ---- Live preview ----

void TForm1::previewButtonClick() {
  const bool on = previewButton_->isChecked();
  QSettings().setValue(kPreviewKey, on);
  if (on && !preview_->isVisible() && height() < 470 && !isMaximized() && !isFullScreen())
    resize(width(), height() + 200);
  preview_->setVisible(on);
  FitPreview();
  if (on) SchedulePreview();
}

void TForm1::FitPreview() {
  auto* panes = static_cast<QSplitter*>(centralWidget());
  if (!preview_->isVisible() || panes->count() < 2) return;
  // The pages keep their minimum; the preview gets the height the user gave
  // it, or what is left, possibly nothing.
  const int total = panes->height() - panes->handleWidth();
  if (total <= 0) return;
  const int need = std::min(total, PageControl1_->minimumSizeHint().height());
  const int pages = std::max(need, total - preview_height_);
  panes->setSizes({pages, total - pages});
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // At once, and again after the splitter has shared out the new size
  // itself.
  if (watched == centralWidget() && event->type() == QEvent::Resize) {
    FitPreview();
    QTimer::singleShot(0, this, &TForm1::FitPreview);
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::SchedulePreview() {
  if (preview_scheduled_) return;
  preview_scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    preview_scheduled_ = false;
    preview_->SetJob(Settings());
  });
}

}  // namespace catalix
