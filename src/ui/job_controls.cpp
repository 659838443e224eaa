/*
 * Moves values between the window's widgets and a job's settings, with the setting's name serving
 * as the widget's objectName and its kind choosing the widget class. JobControls reads the widgets
 * through Texts() and converts what it finds to job text; ControlsSink goes the other way, one
 * value at a time as a project is loaded. A list may live in a ListEditor or in a plain memo, and
 * EditorOf() settles which on each access.
 */
#include "ui/job_controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "ui/level_spin_box.h"
#include "ui/list_editor.h"

namespace catalix {

namespace {

constexpr QChar kLineSeparator(0x2028);

// The window must hold a widget of type T under the setting's name, because callers dereference
// the result without a check of their own.
template <typename T>
T* Control(QWidget& window, Setting s) {
  T* control = window.findChild<T*>(ControlName(s));
  Q_ASSERT(control);
  return control;
}

// The editor of a list setting, or nullptr for a memo.
ListEditor* EditorOf(QWidget& window, Setting s) {
  // An editor is matched by the name of its box, not by its own objectName.
  for (ListEditor* e : window.findChildren<ListEditor*>())
    if (e->names().box == ControlName(s)) return e;
  return nullptr;
}

}  // namespace

bool IsPathSetting(Setting s) { return s == Setting::startfrom || s == Setting::singlename; }

QString ControlName(Setting s) {
  const std::string_view name = NameOf(s);
  return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QStringList MemoLines(const QPlainTextEdit& memo) {
  QStringList lines;
  const QTextDocument* doc = memo.document();
  for (QTextBlock b = doc->begin(); b != doc->end(); b = b.next()) {
    QString line = b.text();
    line.replace(kLineSeparator, QLatin1Char('\n'));
    lines << line;
  }
  // The text "a", line end, "b", line end has three blocks, the last one empty, and gives two
  // lines. Just one block is dropped, so an empty line the user put at the end survives; an empty
  // memo gives no lines.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

void AppendMemoLine(QPlainTextEdit& memo, const QString& line) {
  QString text = line;
  // A raw line feed would start a new block and split the entry in two; MemoLines() turns the
  // separator back into a line feed.
  text.replace(QLatin1Char('\n'), kLineSeparator);
  // Each line is followed by a line end, so an empty last line stays a line.
  QTextCursor cursor(memo.document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(text + QLatin1Char('\n'));
}

QStringList JobControls::Texts(Setting s) const {
  // The value lies in the item's data; the caption shown beside it is not read.
  if (s == Setting::valuefor || s == Setting::order)
    return {Control<QComboBox>(window_, s)->currentData().toString()};
  if (KindOf(s) == SettingKind::kText)
    return {s == Setting::maxlev ? Control<LevelSpinBox>(window_, s)->Text()
                                 : Control<QLineEdit>(window_, s)->text()};
  const ListEditor* editor = EditorOf(window_, s);
  return editor ? editor->Entries() : MemoLines(*Control<QPlainTextEdit>(window_, s));
}

TJobSettings JobControls::Read() const {
  TJobSettings job;
  for (Setting s : AllSettings()) {
    switch (KindOf(s)) {
      case SettingKind::kSwitch:
        job.*SwitchMember(s) = Control<QAbstractButton>(window_, s)->isChecked();
        break;
      case SettingKind::kText:
        // Path fields show host paths, so they need the drive mapping as well as the code page
        // conversion.
        job.*TextMember(s) = IsPathSetting(s) ? text_.PathToJob(Texts(s).first())
                                              : text_.ToJob(Texts(s).first());
        break;
      case SettingKind::kList: {
        const QStringList entries = Texts(s);
        TextList& list = job.*ListMember(s);
        list.reserve(entries.size());
        for (const QString& e : entries) list.push_back(text_.ToJob(e));
        break;
      }
    }
  }
  return job;
}

std::optional<Setting> JobControls::FirstUnholdable(const CodePage& code_page) const {
  for (Setting s : AllSettings()) {
    // Switches carry no text, and Texts() has no case for them.
    if (KindOf(s) == SettingKind::kSwitch) continue;
    for (const QString& text : Texts(s))
      if (!code_page.CanHold(text.toStdString())) return s;
  }
  return std::nullopt;
}

void ControlsSink::SetSwitch(Setting s, bool on) {
  auto* button = Control<QAbstractButton>(window_, s);
  if (!on && button->isChecked() && button->autoExclusive()) {
    // Qt keeps one radio button of a group checked; a project may turn off
    // every one.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
    return;
  }
  button->setChecked(on);
}

void ControlsSink::SetText(Setting s, const std::string& text) {
  if (s == Setting::valuefor || s == Setting::order) {
    // A form or an order this program does not know is the first, as a run
    // takes it.
    auto* box = Control<QComboBox>(window_, s);
    // findData() returns -1 for an unknown value, which max() turns into index 0.
    box->setCurrentIndex(std::max(0, box->findData(text_.FromJob(text))));
  } else if (s == Setting::maxlev)
    Control<LevelSpinBox>(window_, s)->SetLoadedText(text_.FromJob(text));
  else
    Control<QLineEdit>(window_, s)->setText(IsPathSetting(s) ? text_.PathFromJob(text)
                                                             : text_.FromJob(text));
}

void ControlsSink::ClearList(Setting s) {
  if (ListEditor* editor = EditorOf(window_, s))
    editor->Clear();
  else
    Control<QPlainTextEdit>(window_, s)->clear();
}

void ControlsSink::AppendToList(Setting s, const std::string& entry) {
  if (ListEditor* editor = EditorOf(window_, s))
    editor->Append(text_.FromJob(entry));
  else
    AppendMemoLine(*Control<QPlainTextEdit>(window_, s), text_.FromJob(entry));
}

void ControlsSink::SetMaxlevud(int32_t position) {
  auto* level = Control<LevelSpinBox>(window_, Setting::maxlev);
  // The text is taken before setValue() and put back last, because changing the number may rewrite
  // what the field shows. The level's text must therefore be loaded before this call.
  const QString text = level->Text();
  level->setValue(position);  // clamped to the field's range
  level->SetLoadedText(text);
}

}  // namespace catalix
