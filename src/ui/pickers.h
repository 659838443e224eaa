// The pickers' items and what picking one does to a text: ready-made
// templates, tags to insert at the caret, ready-made include-mask groups.
// The items are shown as they stand; the functions work on their text.
#pragma once

#include <QString>
#include <QStringList>

class QLineEdit;

namespace catalix {

class ListEditor;

QStringList ReadyDirItems();
QStringList ReadyFileItems();
QStringList DirTagItems();
QStringList FileTagItems();
// The tags of title and footer lines, the picker of both pages.
QStringList ListTagItems();
QStringList InclHelpItems();

// The template of a ready-made item: everything after its first " - ", at
// most 255 characters, unchanged.
QString ReadyTemplate(const QString& item);
// `text` with the tag of `item` inserted before position `caret` (the
// characters before the selection), the rest after it cut to 255
// characters; `trim` removes blanks around the tag (file tags do, directory
// tags do not). A selection is not replaced: the tag goes in before it. A
// caret outside the text counts as its nearer end.
QString InsertTag(const QString& text, int caret, const QString& item, bool trim);
// The include masks of a ready-made mask group item: the text after its
// first "-" (at most 255 characters, blanks and control characters at the
// ends removed), split at the commas. These are added to the mask list.
QStringList MaskGroup(const QString& item);

// Picking an item: the ready-made template of `item` is added to the list of
// `editor` at once (through its field, as the add button adds), so that a
// run takes it; the tag of `item` goes in at the caret of `edit`
// (InsertTag), and the caret after it.
void PutReadyTemplate(ListEditor& editor, const QString& item);
void InsertPickedTag(QLineEdit& edit, const QString& item, bool trim);

}  // namespace catalix
