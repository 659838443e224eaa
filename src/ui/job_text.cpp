/*
 * Converts between the job's code page bytes and the widgets' text, by way of UTF-8, and keeps
 * characters the code page lacks out of the input fields. Holdable() does the filtering for both
 * kinds of field: Guard() reaches it through a validator on a line edit, JobMemo from its handlers
 * for keys, input methods and pasted text and when lines are loaded. ShowRefusal() then names the
 * dropped characters in a tooltip.
 */
#include "ui/job_text.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QToolTip>
#include <QValidator>

#include "platform/host_path.h"
#include "ui/captions.h"
#include "ui/job_controls.h"

namespace catalix {

QString JobText::FromJob(std::string_view bytes) const {
  return QString::fromStdString(code_page_.ToUtf8(bytes));
}

std::string JobText::ToJob(const QString& text) const {
  return code_page_.FromUtf8(text.toStdString());
}

QString JobText::PathFromJob(std::string_view bytes) const {
  // Without drives, or when the path has no host form, the job's own spelling is shown.
  if (drives_)
    if (std::optional<std::string> host = DriveToHostPath(*drives_, code_page_, bytes))
      return QString::fromStdString(*host);
  return FromJob(bytes);
}

std::string JobText::PathToJob(const QString& text) const {
  // Text that does not start with "/" is not taken for a host path. It is converted like other
  // text, as is a host path that cannot be mapped to a drive.
  if (drives_ && text.startsWith(QLatin1Char('/'))) {
    DrivePathOfHost drive = HostToDrivePath(*drives_, code_page_, text.toStdString());
    if (drive.problem == DrivePathProblem::kNone) return std::move(drive.name);
  }
  return ToJob(text);
}

QString JobText::ErrorText(const Error& e) const {
  return QString::fromStdString(ReportWithHostPath(drives_, code_page_, ReportOf(e)));
}

bool JobText::CanHold(const QString& text) const { return code_page_.CanHold(text.toStdString()); }

// For a code page without "Ж", the text "aЖbЖ" returns "ab" and sets `refused` to a single "Ж".
QString JobText::Holdable(const QString& text, QString& refused) const {
  refused.clear();
  if (CanHold(text)) return text;
  QString kept;
  for (qsizetype i = 0; i < text.size();) {
    // One character: a surrogate pair stays together.
    const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString c = text.mid(i, n);
    if (CanHold(c))
      kept += c;
    else if (!refused.contains(c))
      refused += c;
    i += n;
  }
  return kept;
}

void JobText::ShowRefusal(QWidget* widget, const QString& refused) const {
  QToolTip::showText(widget->mapToGlobal(QPoint(0, widget->height())),
                     text::Refused(refused, QString::fromStdString(code_page_.name())), widget);
}

namespace {

// Keeps only what the code page holds; QLineEdit takes the text the
// validator leaves, so the refused characters never show.
class HoldableValidator : public QValidator {
 public:
  HoldableValidator(const JobText& text, QLineEdit* edit)
      : QValidator(edit), text_(text), edit_(edit) {}

  State validate(QString& input, int& pos) const override {
    QString refused;
    const QString kept = text_.Holdable(input, refused);
    if (!refused.isEmpty()) {
      // The caret stays after what was typed before it.
      QString refused_before;
      // Typing "Ж" after "ab" in "abcd" gives "abЖcd" with pos 3; the part before the caret
      // filters to "ab", so pos becomes 2.
      pos = int(text_.Holdable(input.left(pos), refused_before).size());
      input = kept;
      text_.ShowRefusal(edit_, refused);
    }
    // Refused characters are already cut from `input`, so the rest of the edit can stand.
    return Acceptable;
  }

 private:
  const JobText& text_;
  QLineEdit* edit_;
};

}  // namespace

void JobText::Guard(QLineEdit* edit) const {
  // The edit owns the validator, which refers to this JobText; the JobText must outlive the edit.
  edit->setValidator(new HoldableValidator(*this, edit));
}

JobMemo::JobMemo(const JobText& text, QWidget* parent) : QPlainTextEdit(parent), text_(text) {}

void JobMemo::SetLoadedLines(const std::vector<std::string>& lines) {
  clear();
  // Gathered over all the lines and shown once, since each new tooltip would replace the one
  // before.
  QString refused;
  for (const std::string& line : lines) {
    QString line_refused;
    AppendMemoLine(*this, text_.Holdable(QString::fromStdString(line), line_refused));
    for (const QChar c : line_refused)
      if (!refused.contains(c)) refused += c;
  }
  if (!refused.isEmpty()) text_.ShowRefusal(this, refused);
}

QString JobMemo::Filter(const QString& text) {
  QString refused;
  QString kept = text_.Holdable(text, refused);
  if (!refused.isEmpty()) {
    text_.ShowRefusal(this, refused);
    // The local variable hides the signal of the same name, hence `this->`.
    emit this->refused(refused);
  }
  return kept;
}

void JobMemo::keyPressEvent(QKeyEvent* event) {
  if (!event->text().isEmpty() && !text_.CanHold(event->text())) {
    // Called for its tooltip and signal; the result is dropped because the whole key press is
    // swallowed.
    Filter(event->text());
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void JobMemo::inputMethodEvent(QInputMethodEvent* event) {
  if (text_.CanHold(event->commitString())) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  // Just the committed text is filtered; the text still being composed passes unchanged.
  QInputMethodEvent filtered(event->preeditString(), event->attributes());
  filtered.setCommitString(Filter(event->commitString()), event->replacementStart(),
                           event->replacementLength());
  QPlainTextEdit::inputMethodEvent(&filtered);
}

void JobMemo::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText()) return;
  // The source is const, so a filtered copy holding plain text alone is handed on.
  QMimeData filtered;
  filtered.setText(Filter(source->text()));
  QPlainTextEdit::insertFromMimeData(&filtered);
}

}  // namespace catalix
