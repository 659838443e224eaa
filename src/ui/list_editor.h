// ListEditor: one editor of a list of the job (templates, replacement pairs,
// include masks, exclusions): a list box, an edit field and the buttons down,
// up, delete, add and modify. The window uses six, one per list, told apart
// by their names only.
//
// The two replacement editors keep a pair number in front of each entry they
// write: "01: " for the first, "02: " for the second, ..., "00: " for the
// hundredth; where they take the text after the number (moving, renumbering,
// copying into the edit field), they take at most 255 characters of it.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QFont;
class QListWidget;
class QUndoStack;
class QLineEdit;
class QToolButton;
class QWidget;

namespace catalix {

// The objectNames of one editor's controls.
struct ListEditorNames {
  QString key;  // the name key: "dir", "file", "repl0", "repl1", "mask", "excl"
  QString box, edit, dn, up, del, add, modif;
  bool pairs;  // a replacement editor
};

// The six editors of the window, in the order of their pages.
const QList<ListEditorNames>& ListEditorTable();

// The pair number of position `position` (from 1): two digits and ": ".
QString PairNumber(int position);
// The text of a replacement entry after its pair number, at most 255
// characters.
QString PairRest(const QString& entry);

class ListEditor : public QObject {
  Q_OBJECT

 public:
  // Creates the editor's controls as children of `parent` (the window lays
  // them out); the list box and the edit field show `mono`.
  ListEditor(const ListEditorNames& names, const QFont& mono, QWidget* parent);

  const ListEditorNames& names() const { return names_; }
  QListWidget* box() const { return box_; }
  QLineEdit* edit() const { return edit_; }
  QToolButton* dn() const { return dn_; }
  QToolButton* up() const { return up_; }
  QToolButton* del() const { return del_; }
  QToolButton* add() const { return add_; }
  QToolButton* modif() const { return modif_; }
  // A row of the five buttons, down, up, delete, add, modify.
  QList<QToolButton*> buttons() const { return {dn_, up_, del_, add_, modif_}; }

  // Puts the editor's controls in the keyboard's order: list, edit field,
  // add, modify, delete, up, down. Called once they are laid out.
  void OrderFocus();

  // The mask editor's flag in its field: shown, with the reasons in its
  // tooltip, while a typed mask can match nothing.
  QAction* maskWarning() const { return mask_warning_; }

  // The handlers, bound to the editor's controls.
  void ItemAdd();
  void ItemModif();
  void ItemDel();
  void ItemUp();
  void ItemDn();
  void BoxClick();
  void Box2Click();
  void TextChange();

  // The entries, and changing them as a project load or a picker does:
  // no handler runs, the buttons keep their states.
  QStringList Entries() const;
  void Clear();
  void Append(const QString& entry);
  void SetEntries(const QStringList& entries);
  // A picker's group: the entries of `entries` not yet in the list are
  // added at its end, as one change that can be undone.
  void AddEntries(const QStringList& entries);

  // Every change a user makes to the entries (add, modify, delete, move, a
  // picker's group) goes onto `stack` as one change to undo and redo; the
  // changes of a project load or SetEntries do not. Null: none recorded.
  void SetUndoStack(QUndoStack* stack) { undo_ = stack; }
  // Puts `entries` back with the entry `row` selected (-1: none), as an
  // undo or redo does: the buttons follow, canStart is sent.
  void Restore(const QStringList& entries, int row);

 protected:
  // Ctrl+Z and Ctrl+Shift+Z in the edit field go to the window's undo of
  // the lists when the field has nothing of its own to undo or redo.
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  // After add and delete: the window runs CanStart.
  void canStart();
  // The entries changed in any way.
  void entriesChanged();

 private:
  // The selected row, -1 when no entry is selected.
  int Selected() const;
  // Exchanges the entries at `from` and `to` (a replacement editor keeps the
  // numbers in place) and selects `to`.
  void Move(int from, int to);
  // Runs `change` and records what it did to the entries as one undoable
  // change named `what`.
  template <typename Change>
  void Recorded(const QString& what, Change change);

  ListEditorNames names_;
  QListWidget* box_;
  QLineEdit* edit_;
  QToolButton* dn_;
  QToolButton* up_;
  QToolButton* del_;
  QToolButton* add_;
  QToolButton* modif_;
  QUndoStack* undo_ = nullptr;
  QAction* mask_warning_ = nullptr;  // the mask editor's flag in its field
};

// `text` without leading and trailing characters of code 32 and below.
QString TrimControls(const QString& text);

// The include masks of a typed text: split at commas and semicolons, as a
// mask group is, each trimmed, the empty ones left out. The mask editor's
// add takes a text with either as these masks.
QStringList TypedMasks(const QString& text);
// Why the include mask `mask` can match no listed file (a name holds no
// folder separator; a name beginning with "." is hidden, never listed);
// empty when it can match one.
QString MaskProblem(const QString& mask);

}  // namespace catalix
