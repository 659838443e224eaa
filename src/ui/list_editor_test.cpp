#include "ui/list_editor.h"

#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace catalix {

namespace {

// One editor of the table, with its controls in a bare widget.
struct Fixture {
  explicit Fixture(const QString& key) {
    for (const ListEditorNames& n : ListEditorTable())
      if (n.key == key) editor = new ListEditor(n, QFont(), &parent);
    // As the window does when the editor's page is shown.
    editor->BoxClick();
    editor->TextChange();
  }
  void Type(const QString& text) { editor->edit()->setText(text); }
  void Add(const QString& text) {
    Type(text);
    editor->add()->click();
  }
  void Select(int row) { editor->box()->setCurrentRow(row); }
  // Enabled states of down, up, delete, add, modify as "dudam" letters
  // (a dash for a disabled button).
  QString Buttons() const {
    QString s;
    const QString letters = QStringLiteral("dudam");
    const QList<QToolButton*> b = editor->buttons();
    for (int i = 0; i < b.size(); ++i) s += b[i]->isEnabled() ? letters[i] : QLatin1Char('-');
    return s;
  }

  QWidget parent;
  ListEditor* editor = nullptr;
};

}  // namespace

class ListEditorTest : public QObject {
  Q_OBJECT

 private slots:
  void pairNumbers_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("number");
    QTest::newRow("1") << 1 << QStringLiteral("01: ");
    QTest::newRow("12") << 12 << QStringLiteral("12: ");
    QTest::newRow("100") << 100 << QStringLiteral("00: ");
    QTest::newRow("123") << 123 << QStringLiteral("23: ");
  }
  void pairNumbers() {
    QFETCH(int, position);
    QFETCH(QString, number);
    QCOMPARE(PairNumber(position), number);
  }

  // Add, modify, delete, up and down behave alike in the four plain editors.
  void plainEditors_data() {
    QTest::addColumn<QString>("key");
    for (const char* key : {"dir", "file", "mask", "excl"})
      QTest::newRow(key) << QString::fromLatin1(key);
  }
  void plainEditors() {
    QFETCH(QString, key);
    Fixture f(key);
    QSignalSpy canStart(f.editor, &ListEditor::canStart);

    // Blanks only keep add and modify disabled; blanks around text are kept.
    f.Type(QStringLiteral("  \t "));
    QVERIFY(!f.editor->add()->isEnabled());
    f.Add(QStringLiteral(" a "));
    QCOMPARE(f.editor->Entries(), QStringList{QStringLiteral(" a ")});
    QVERIFY(f.editor->edit()->text().isEmpty());
    QCOMPARE(canStart.count(), 1);
    f.Add(QStringLiteral("b"));
    f.Add(QStringLiteral("c"));
    // Adding does not select the new entry.
    QVERIFY(f.editor->box()->selectedItems().isEmpty());
    QCOMPARE(f.Buttons(), QStringLiteral("-----"));

    // First entry: up disabled; last: down disabled; one entry: both.
    f.Select(0);
    QCOMPARE(f.Buttons(), QStringLiteral("d-d--"));
    f.Select(2);
    QCOMPARE(f.Buttons(), QStringLiteral("-ud--"));

    // Up moves the text and the selection with it.
    f.editor->up()->click();
    QCOMPARE(f.editor->Entries(),
             (QStringList{QStringLiteral(" a "), QStringLiteral("c"), QStringLiteral("b")}));
    QCOMPARE(f.editor->box()->currentRow(), 1);
    f.editor->dn()->click();
    QCOMPARE(f.editor->Entries(),
             (QStringList{QStringLiteral(" a "), QStringLiteral("b"), QStringLiteral("c")}));
    QCOMPARE(f.editor->box()->currentRow(), 2);

    // Selecting leaves modify as the last text change set it; a double
    // click copies the entry and enables modify.
    QCOMPARE(f.Buttons(), QStringLiteral("-ud--"));
    f.Select(1);
    f.editor->Box2Click();
    QCOMPARE(f.editor->edit()->text(), QStringLiteral("b"));
    QCOMPARE(f.Buttons(), QStringLiteral("dudam"));
    f.Type(QStringLiteral("B"));
    f.editor->modif()->click();
    QCOMPARE(f.editor->Entries(),
             (QStringList{QStringLiteral(" a "), QStringLiteral("B"), QStringLiteral("c")}));
    QCOMPARE(f.editor->box()->currentRow(), 1);
    QVERIFY(f.editor->edit()->text().isEmpty());
    QCOMPARE(canStart.count(), 3);  // modify runs no CanStart

    // Delete: the next entry is selected, so that delete goes on.
    f.editor->del()->click();
    QCOMPARE(f.editor->Entries(), (QStringList{QStringLiteral(" a "), QStringLiteral("c")}));
    QCOMPARE(f.editor->box()->currentRow(), 1);
    QCOMPARE(f.Buttons(), QStringLiteral("-ud--"));
    QCOMPARE(canStart.count(), 4);
    f.editor->box()->clearSelection();
    QCOMPARE(f.Buttons(), QStringLiteral("-----"));

    // Without a selection: modify only empties the field, delete and the
    // moves change nothing.
    f.Type(QStringLiteral("x"));
    f.editor->ItemModif();
    f.editor->ItemDel();
    f.editor->ItemUp();
    f.editor->ItemDn();
    QCOMPARE(f.editor->Entries(), (QStringList{QStringLiteral(" a "), QStringLiteral("c")}));
    QVERIFY(f.editor->edit()->text().isEmpty());

    // One entry: up and down disabled, delete enabled.
    f.Select(0);
    f.editor->del()->click();
    f.Select(0);
    QCOMPARE(f.Buttons(), QStringLiteral("--d--"));
  }

  void replacementPairs() {
    Fixture r0(QStringLiteral("repl0"));
    Fixture r1(QStringLiteral("repl1"));
    r0.Add(QStringLiteral("abc"));
    r1.Add(QStringLiteral("x"));
    QCOMPARE(r0.editor->Entries(), QStringList{QStringLiteral("01: abc")});
    QCOMPARE(r1.editor->Entries(), QStringList{QStringLiteral("01: x")});

    Fixture f(QStringLiteral("repl0"));
    for (const char* t : {"a", "b", "c"}) f.Add(QString::fromLatin1(t));
    QCOMPARE(f.editor->Entries(), (QStringList{QStringLiteral("01: a"), QStringLiteral("02: b"),
                                               QStringLiteral("03: c")}));
    // Up keeps the numbers in place and moves the texts.
    f.Select(2);
    f.editor->up()->click();
    QCOMPARE(f.editor->Entries(), (QStringList{QStringLiteral("01: a"), QStringLiteral("02: c"),
                                               QStringLiteral("03: b")}));
    QCOMPARE(f.editor->box()->currentItem()->text(), QStringLiteral("02: c"));
    // A double click copies the text without its number; modify renumbers.
    f.editor->Box2Click();
    QCOMPARE(f.editor->edit()->text(), QStringLiteral("c"));
    f.Type(QStringLiteral("d"));
    f.editor->modif()->click();
    QCOMPARE(f.editor->Entries(), (QStringList{QStringLiteral("01: a"), QStringLiteral("02: d"),
                                               QStringLiteral("03: b")}));
    // Delete renumbers the rest.
    f.editor->del()->click();
    QCOMPARE(f.editor->Entries(), (QStringList{QStringLiteral("01: a"), QStringLiteral("02: b")}));
    // Delete without a selection still renumbers (loaded entries keep
    // their numbers until then).
    f.editor->SetEntries({QStringLiteral("07: a"), QStringLiteral("09: b")});
    f.editor->ItemDel();
    QCOMPARE(f.editor->Entries(), (QStringList{QStringLiteral("01: a"), QStringLiteral("02: b")}));
    // The other list is never touched.
    QCOMPARE(r1.editor->Entries(), QStringList{QStringLiteral("01: x")});
  }

  void hundredthPairIsZero() {
    Fixture f(QStringLiteral("repl1"));
    QStringList entries;
    for (int i = 1; i <= 99; ++i) entries << PairNumber(i) + QStringLiteral("t");
    f.editor->SetEntries(entries);
    f.Add(QStringLiteral("last"));
    QCOMPARE(f.editor->Entries().last(), QStringLiteral("00: last"));
  }

  void restIsCutTo255() {
    Fixture f(QStringLiteral("repl0"));
    const QString longText(300, QLatin1Char('x'));
    f.editor->SetEntries({QStringLiteral("01: ") + longText, QStringLiteral("02: y")});
    f.Select(1);
    f.editor->up()->click();
    QCOMPARE(f.editor->Entries()[0], QStringLiteral("01: y"));
    QCOMPARE(f.editor->Entries()[1], QStringLiteral("02: ") + QString(255, QLatin1Char('x')));
    // A plain editor keeps long entries whole when moving them.
    Fixture p(QStringLiteral("file"));
    p.editor->SetEntries({longText, QStringLiteral("y")});
    p.Select(1);
    p.editor->up()->click();
    QCOMPARE(p.editor->Entries()[1], longText);
  }

  // A load or a picker changes the entries without running the handlers:
  // the buttons keep their states, moving past the end changes nothing.
  void programChangesRunNoHandler() {
    Fixture f(QStringLiteral("mask"));
    f.editor->SetEntries({QStringLiteral("a"), QStringLiteral("b")});
    f.Select(1);
    QCOMPARE(f.Buttons(), QStringLiteral("-ud--"));
    f.editor->Clear();
    f.editor->Append(QStringLiteral("z"));
    QCOMPARE(f.Buttons(), QStringLiteral("-ud--"));
    f.editor->up()->click();
    QCOMPARE(f.editor->Entries(), QStringList{QStringLiteral("z")});
    QCOMPARE(f.Buttons(), QStringLiteral("-----"));
  }

  // Masks typed as a mask group shows them become one entry each; a mask
  // that can match no listed file is flagged in the field, with the reason.
  void typedMasks_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("flagged");
    QTest::newRow("group form") << QStringLiteral("*.mp3,*.flac;*.ogg")
                                << QStringList{QStringLiteral("*.mp3"), QStringLiteral("*.flac"),
                                               QStringLiteral("*.ogg")}
                                << false;
    QTest::newRow("blanks and empty parts")
        << QStringLiteral(" *.mp3 , ;*.opus,") << QStringList{QStringLiteral("*.mp3"), QStringLiteral("*.opus")}
        << false;
    QTest::newRow("one mask as typed") << QStringLiteral(" a ") << QStringList{QStringLiteral(" a ")}
                                       << false;
    QTest::newRow("a folder in it") << QStringLiteral("music/*.mp3")
                                    << QStringList{QStringLiteral("music/*.mp3")} << true;
    QTest::newRow("a backslash in a group") << QStringLiteral("*.jpg,a\\*.png")
                                            << QStringList{QStringLiteral("*.jpg"), QStringLiteral("a\\*.png")}
                                            << true;
    QTest::newRow("hidden names") << QStringLiteral(".mp3") << QStringList{QStringLiteral(".mp3")}
                                  << true;
  }
  void typedMasks() {
    QFETCH(QString, typed);
    QFETCH(QStringList, entries);
    QFETCH(bool, flagged);
    Fixture f(QStringLiteral("mask"));
    QVERIFY(f.editor->maskWarning());
    QVERIFY(!f.editor->maskWarning()->isVisible());
    f.Type(typed);
    QCOMPARE(f.editor->maskWarning()->isVisible(), flagged);
    if (flagged) QVERIFY(f.editor->maskWarning()->toolTip().contains(QStringLiteral("matches nothing")));
    f.editor->add()->click();
    QCOMPARE(f.editor->Entries(), entries);
    QVERIFY(!f.editor->maskWarning()->isVisible());  // the field is empty again
    // Other lists take the text as one entry.
    Fixture files(QStringLiteral("file"));
    QVERIFY(!files.editor->maskWarning());
    files.Add(QStringLiteral("*.mp3,*.ogg"));
    QCOMPARE(files.editor->Entries(), QStringList{QStringLiteral("*.mp3,*.ogg")});
  }

  void trimmedTextIgnoresControlCharacters() {
    QCOMPARE(TrimControls(QStringLiteral("\x01 a b\t\x1f")), QStringLiteral("a b"));
    QCOMPARE(TrimControls(QStringLiteral("\u00a0")), QStringLiteral("\u00a0"));
  }
};

}  // namespace catalix

QTEST_MAIN(catalix::ListEditorTest)
#include "list_editor_test.moc"
