/*
 * Builds the controls of a list editor, keeps its buttons and warning in step with the selection
 * and the typed text, and turns clicks and keys into changes of the list box. The list box itself
 * holds the entries; Entries() reads them back, and no second copy is kept. A user's change runs
 * inside Recorded(), which compares the entries before and after and pushes an EntriesChange; undo
 * and redo then go through Restore(). Program changes such as SetEntries() block the list box's
 * signals, so the selection handler stays out, while entriesChanged still comes from the model.
 * BoxClick() sets up, down and delete; TextChange() sets add and modify.
 */
#include "ui/list_editor.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QUndoStack>
#include <algorithm>
#include <iterator>

#include "ui/captions.h"

namespace catalix {

namespace {

// The names of an editor whose five buttons are named `buttons` followed by
// "dn", "up", "del", "add" and "modif".
ListEditorNames Names(const char* key, const char* box, const char* edit, const char* buttons,
                      bool pairs) {
  const QLatin1String b(buttons);
  return {QLatin1String(key),       QLatin1String(box),         QLatin1String(edit),
          b + QLatin1String("dn"),  b + QLatin1String("up"),    b + QLatin1String("del"),
          b + QLatin1String("add"), b + QLatin1String("modif"), pairs};
}

}  // namespace

const QList<ListEditorNames>& ListEditorTable() {
  // Built on the first call and kept until the program ends, so a reference to it or to one of its
  // rows stays valid.
  static const QList<ListEditorNames> table = {
      Names("dir", "dirbox1", "dirtext", "dir1", false),
      Names("file", "filebox1", "filetext", "file1", false),
      Names("repl0", "repl0box", "repl0text", "repl0", true),
      Names("repl1", "repl1box", "repl1text", "repl1", true),
      Names("mask", "mask1box", "masktext", "mask1", false),
      Names("excl", "excl1box", "excltext", "excl1", false),
  };
  return table;
}

QString PairNumber(int position) {
  // The remainder keeps the number at two digits, so the prefix has the four characters that
  // PairRest() and Move() cut off: 7 gives "07: ", 100 gives "00: " and 123 gives "23: ".
  return QStringLiteral("%1: ").arg(position % 100, 2, 10, QLatin1Char('0'));
}

// Cuts by position, without checking that a number is there: "02: b" gives "b", and an entry of
// four characters or fewer gives an empty text.
QString PairRest(const QString& entry) { return entry.mid(4, 255); }

QString TrimControls(const QString& text) {
  // Not QString::trimmed(), which would also strip a no-break space (code 160) and leave a control
  // character such as code 1 in place.
  qsizetype begin = 0, end = text.size();
  while (begin < end && text.at(begin).unicode() <= 32) ++begin;
  while (end > begin && text.at(end - 1).unicode() <= 32) --end;
  return text.mid(begin, end - begin);
}

QStringList TypedMasks(const QString& text) {
  QStringList masks;
  // The split keeps empty parts, which the test below drops after trimming: " *.mp3 , ;*.opus,"
  // has four parts and gives the two masks "*.mp3" and "*.opus".
  for (const QString& part : text.split(QRegularExpression(QStringLiteral("[,;]")))) {
    const QString mask = TrimControls(part);
    if (!mask.isEmpty()) masks << mask;
  }
  return masks;
}

QString MaskProblem(const QString& mask) {
  // Only the first reason found is returned, so a mask like "./a" is reported for its separator
  // and not for its leading dot.
  if (mask.contains(QLatin1Char('/')) || mask.contains(QLatin1Char('\\')))
    return text::MaskHoldsSeparator(mask);
  if (mask.startsWith(QLatin1Char('.'))) return text::MaskOfHiddenNames(mask);
  return QString();
}

namespace {

QToolButton* EditorButton(const QString& name, const QString& icon, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setIcon(QIcon(QStringLiteral(":/icons/") + icon));
  b->setAutoRaise(true);
  return b;
}

// One change a user made to an editor's entries: the entries and the
// selected row before and after it. The change is done when it is pushed;
// the first redo, which the stack sends at once, finds it done.
class EntriesChange : public QUndoCommand {
 public:
  // Holds the editor by reference, so the editor must still exist whenever the stack undoes or
  // redoes this command.
  EntriesChange(ListEditor& editor, const QString& what, QStringList before, int before_row,
                QStringList after, int after_row)
      : QUndoCommand(what),
        editor_(editor),
        before_(std::move(before)),
        after_(std::move(after)),
        before_row_(before_row),
        after_row_(after_row) {}

  // Puts back the whole list rather than reversing a single step, which lets one command class
  // serve add, modify, delete, move and group alike.
  void undo() override { editor_.Restore(before_, before_row_); }
  void redo() override {
    if (done_) {
      done_ = false;
      return;
    }
    editor_.Restore(after_, after_row_);
  }

 private:
  ListEditor& editor_;
  QStringList before_, after_;
  int before_row_, after_row_;
  bool done_ = true;
};

}  // namespace

ListEditor::ListEditor(const ListEditorNames& names, const QFont& mono, QWidget* parent)
    : QObject(parent), names_(names) {
  setObjectName(names.key + QStringLiteral("Editor"));
  box_ = new QListWidget(parent);
  box_->setObjectName(names.box);
  box_->setSelectionMode(QAbstractItemView::SingleSelection);
  box_->setFont(mono);
  edit_ = new QLineEdit(parent);
  edit_->setObjectName(names.edit);
  edit_->setFont(mono);
  dn_ = EditorButton(names.dn, QStringLiteral("arrow-down.svg"), parent);
  up_ = EditorButton(names.up, QStringLiteral("arrow-up.svg"), parent);
  del_ = EditorButton(names.del, QStringLiteral("delete.svg"), parent);
  add_ = EditorButton(names.add, QStringLiteral("add.svg"), parent);
  modif_ = EditorButton(names.modif, QStringLiteral("modify.svg"), parent);

  connect(add_, &QToolButton::clicked, this, &ListEditor::ItemAdd);
  connect(modif_, &QToolButton::clicked, this, &ListEditor::ItemModif);
  connect(del_, &QToolButton::clicked, this, &ListEditor::ItemDel);
  connect(up_, &QToolButton::clicked, this, &ListEditor::ItemUp);
  connect(dn_, &QToolButton::clicked, this, &ListEditor::ItemDn);
  // Sent by the list box itself, so a QSignalBlocker on box_ keeps BoxClick() from running.
  connect(box_, &QListWidget::itemSelectionChanged, this, &ListEditor::BoxClick);
  connect(box_, &QListWidget::itemDoubleClicked, this, &ListEditor::Box2Click);
  connect(edit_, &QLineEdit::textChanged, this, &ListEditor::TextChange);
  edit_->installEventFilter(this);
  // Only this editor gets the action. Elsewhere mask_warning_ stays null, and ItemAdd() and
  // TextChange() use that to tell whether they handle masks.
  if (names.key == QLatin1String("mask")) {
    mask_warning_ = edit_->addAction(
        edit_->style()->standardIcon(QStyle::SP_MessageBoxWarning), QLineEdit::TrailingPosition);
    mask_warning_->setObjectName(QStringLiteral("maskWarning"));
    mask_warning_->setVisible(false);
  }

  // Enter in the edit field adds the entry, Delete in the list box removes
  // the selected one: each only where its button would act.
  connect(edit_, &QLineEdit::returnPressed, this, [this] {
    if (add_->isEnabled()) add_->click();
  });
  // Limited to the list box itself, so that Delete in the edit field still removes a character.
  auto* remove = new QShortcut(QKeySequence::Delete, box_, nullptr, nullptr, Qt::WidgetShortcut);
  connect(remove, &QShortcut::activated, this, [this] {
    if (del_->isEnabled()) del_->click();
  });

  // The model reports every change of the entries, also those made with the
  // list box's signals blocked.
  QAbstractItemModel* model = box_->model();
  // One user action can send entriesChanged several times: Move() sets two texts, and after the
  // first of them both rows of a plain editor hold the same text.
  connect(model, &QAbstractItemModel::rowsInserted, this, &ListEditor::entriesChanged);
  connect(model, &QAbstractItemModel::rowsRemoved, this, &ListEditor::entriesChanged);
  connect(model, &QAbstractItemModel::rowsMoved, this, &ListEditor::entriesChanged);
  connect(model, &QAbstractItemModel::dataChanged, this, &ListEditor::entriesChanged);
  connect(model, &QAbstractItemModel::modelReset, this, &ListEditor::entriesChanged);
}

bool ListEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Left unaccepted, the key reaches the window's shortcut.
    if ((key->matches(QKeySequence::Undo) && !edit_->isUndoAvailable()) ||
        (key->matches(QKeySequence::Redo) && !edit_->isRedoAvailable()))
      return true;
  }
  return QObject::eventFilter(watched, event);
}

void ListEditor::OrderFocus() {
  // From the list to the edit field and on to the buttons, the ones used
  // most first.
  QWidget* order[] = {box_, edit_, add_, modif_, del_, up_, dn_};
  for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

int ListEditor::Selected() const {
  // Asks for the selection and not for the current row, because a row can stay current after
  // clearSelection().
  const QList<QListWidgetItem*> items = box_->selectedItems();
  return items.isEmpty() ? -1 : box_->row(items.first());
}

template <typename Change>
void ListEditor::Recorded(const QString& what, Change change) {
  // The entries and the row must be read before the change runs. The change runs with or without a
  // stack; a command is pushed only if the entries differ afterwards, so a mere change of
  // selection leaves no undo step.
  const QStringList before = Entries();
  const int before_row = Selected();
  change();
  if (undo_ && Entries() != before)
    undo_->push(new EntriesChange(*this, what, before, before_row, Entries(), Selected()));
}

void ListEditor::ItemAdd() {
  if (!edit_->text().isEmpty()) {
    Recorded(QStringLiteral("add"), [this] {
      // Masks typed as a group shows them, with commas or semicolons,
      // become one entry each; any other text is the one entry typed.
      const QString typed = edit_->text();
      // A single mask skips TypedMasks() and keeps its blanks, so " a " is stored as typed.
      const bool group = mask_warning_ && typed.contains(QRegularExpression(QStringLiteral("[,;]")));
      const QStringList entries = group ? TypedMasks(typed) : QStringList{typed};
      for (QString entry : entries) {
        // The count grows with each entry added, so the number is that of the row the entry is
        // about to take.
        if (names_.pairs) entry = PairNumber(box_->count() + 1) + entry;
        box_->addItem(entry);
      }
    });
    // Without an undo history of its own, so that Ctrl+Z there undoes the add.
    edit_->setText(QString());
  }
  // Adding sends no selection signal, yet a selected last entry now has one below it, so down has
  // to be enabled here.
  BoxClick();
  emit canStart();
}

void ListEditor::ItemModif() {
  if (!edit_->text().isEmpty()) {
    const int row = Selected();
    if (row >= 0)
      Recorded(QStringLiteral("modify"), [this, row] {
        QString entry = edit_->text();
        // The number comes from the row and not from the old entry: a loaded "07: a" in the first
        // row becomes "01: " and the typed text.
        if (names_.pairs) entry = PairNumber(row + 1) + entry;
        box_->item(row)->setText(entry);
      });
    // Emptied even when no row was selected; the resulting textChanged runs TextChange(), which
    // disables add and modify.
    edit_->setText(QString());
  }
  BoxClick();
}

void ListEditor::ItemDel() {
  Recorded(QStringLiteral("delete"), [this] {
    const int row = Selected();
    if (row >= 0) {
      box_->clearSelection();
      // takeItem() hands the item over to the caller, so it has to be deleted here.
      delete box_->takeItem(row);
      // Taking out the current row can make the view select a neighbour; this clears that choice
      // before the row below is picked.
      box_->clearSelection();
    }
    // Runs without a selection too, so loaded "07: a" and "09: b" become "01: a" and "02: b".
    // Being inside Recorded(), the renumbering is undone together with the delete.
    if (names_.pairs)
      for (int i = 0; i < box_->count(); ++i) {
        QListWidgetItem* item = box_->item(i);
        item->setText(PairNumber(i + 1) + PairRest(item->text()));
      }
    // The next entry (the last one after deleting the last) is selected,
    // so that Delete pressed again goes on deleting.
    if (row >= 0 && box_->count() > 0)
      box_->setCurrentRow(std::min(row, box_->count() - 1), QItemSelectionModel::ClearAndSelect);
  });
  BoxClick();
  emit canStart();
}

// Both rows must exist, which ItemUp() and ItemDn() check first. The items stay where they are and
// only their texts change places.
void ListEditor::Move(int from, int to) {
  QListWidgetItem* a = box_->item(from);
  QListWidgetItem* b = box_->item(to);
  const QString moving = a->text(), other = b->text();
  if (names_.pairs) {
    // Moving row 1 of "01: a", "02: b" to row 0 gives "01: b", "02: a": each row keeps its own
    // first four characters.
    b->setText(other.left(4) + PairRest(moving));
    a->setText(moving.left(4) + PairRest(other));
  } else {
    b->setText(moving);
    a->setText(other);
  }
  box_->setCurrentRow(to, QItemSelectionModel::ClearAndSelect);
}

void ListEditor::ItemUp() {
  // Checked again although the button may be enabled: Clear() and Append() leave the buttons as
  // they were, so a click can arrive with nothing selected.
  const int row = Selected();
  if (row > 0) Recorded(QStringLiteral("up"), [this, row] { Move(row, row - 1); });
  BoxClick();
}

void ListEditor::ItemDn() {
  const int row = Selected();
  if (row >= 0 && row + 1 < box_->count())
    Recorded(QStringLiteral("down"), [this, row] { Move(row, row + 1); });
  BoxClick();
}

// Leaves modify alone, which keeps the state that the last TextChange() gave it.
void ListEditor::BoxClick() {
  const int row = Selected();
  up_->setEnabled(row > 0);
  dn_->setEnabled(row >= 0 && row < box_->count() - 1);
  del_->setEnabled(row >= 0);
}

void ListEditor::Box2Click() {
  const int row = Selected();
  if (row >= 0) {
    const QString entry = box_->item(row)->text();
    edit_->setText(names_.pairs ? PairRest(entry) : entry);
  }
  // Called directly because setText() with the text already in the field sends no textChanged,
  // while modify may still have to follow a new selection.
  TextChange();
}

void ListEditor::TextChange() {
  if (mask_warning_) {
    QStringList problems;
    for (const QString& mask : TypedMasks(edit_->text()))
      if (const QString problem = MaskProblem(mask); !problem.isEmpty()) problems << problem;
    mask_warning_->setToolTip(problems.join(QLatin1Char('\n')));
    mask_warning_->setVisible(!problems.isEmpty());
  }
  // Trimmed for this test only: a field of blanks enables neither button, but blanks around a text
  // remain part of the entry.
  const bool filled = !TrimControls(edit_->text()).isEmpty();
  add_->setEnabled(filled);
  modif_->setEnabled(filled && Selected() >= 0);
}

QStringList ListEditor::Entries() const {
  QStringList entries;
  entries.reserve(box_->count());
  for (int i = 0; i < box_->count(); ++i) entries << box_->item(i)->text();
  return entries;
}

void ListEditor::Clear() {
  const QSignalBlocker blocker(box_);
  box_->clear();
}

// The entry is stored as given; a replacement editor's caller supplies the pair number itself.
void ListEditor::Append(const QString& entry) {
  const QSignalBlocker blocker(box_);
  box_->addItem(entry);
}

void ListEditor::SetEntries(const QStringList& entries) {
  const QSignalBlocker blocker(box_);
  box_->clear();
  box_->addItems(entries);
}

void ListEditor::AddEntries(const QStringList& entries) {
  Recorded(QStringLiteral("group"), [this, &entries] {
    // Taken once before adding, so entries are compared with the old list only: a text that occurs
    // twice in the group and not in the list is added twice.
    const QStringList present = Entries();
    const QSignalBlocker blocker(box_);
    for (const QString& entry : entries)
      if (!present.contains(entry)) box_->addItem(entry);
  });
}

void ListEditor::Restore(const QStringList& entries, int row) {
  {
    // Blocked only within this scope, so that BoxClick() runs once, after both the entries and the
    // selection are back.
    const QSignalBlocker blocker(box_);
    box_->clear();
    box_->addItems(entries);
    if (row >= 0 && row < box_->count())
      box_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  }
  BoxClick();
  // Modify depends on the selection as well as on the text, and the selection may just have
  // changed without a signal.
  TextChange();
  emit canStart();
}

}  // namespace catalix
