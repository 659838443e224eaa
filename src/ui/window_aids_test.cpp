// The window's aids wired in: the language toggle and the English captions,
// the assistant, the pickers, loading the title and footer, the help and
// contact links, the preview toggle.
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include "testing/window_test_support.h"
#include "ui/assistant.h"
#include "ui/captions.h"
#include "ui/file_dialog.h"
#include "ui/list_editor.h"
#include "ui/main_window.h"
#include "ui/pickers.h"

namespace catalix {

// Records the addresses handed to the desktop.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened << url; }
};

class WindowAidsTest : public QObject {
  Q_OBJECT

  QTemporaryDir tmp_;
  UrlCatcher urls_;

  QString Marker() const { return tmp_.filePath(QStringLiteral("eng.ini")); }
  static QString Caption(TForm1& w, const QString& name) {
    QWidget* c = Find<QWidget>(w, name);
    if (auto* g = qobject_cast<QGroupBox*>(c)) return g->title();
    if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->text();
    return qobject_cast<QLabel*>(c)->text();
  }
  static QStringList Advice(TForm1& w) {
    return w.assistant()->memo()->toPlainText().split(QLatin1Char('\n'));
  }
  static void Pick(TForm1& w, const QString& picker, int index) {
    auto* p = Find<QComboBox>(w, picker);
    p->setCurrentIndex(index);
    emit p->activated(index);
  }

 private slots:
  void initTestCase() {
    PrepareWindowTest(tmp_);
    for (const char* scheme : {"file", "https", "mailto"})
      QDesktopServices::setUrlHandler(QLatin1String(scheme), &urls_, "open");
  }
  void cleanupTestCase() {
    for (const char* scheme : {"file", "https", "mailto"})
      QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
  }
  void init() {
    QFile::remove(Marker());
    RememberLanguage(Language::kRussian);
  }

  void englishWithAMarker() {
    QFile(Marker()).open(QIODevice::WriteOnly);
    TForm1 w(tmp_.path());
    QCOMPARE(Caption(w, QStringLiteral("liststyle")), QStringLiteral("Tree"));
    QCOMPARE(Caption(w, QStringLiteral("GroupBox11")), QStringLiteral("Indents"));
    QVERIFY(Find<QToolButton>(w, QStringLiteral("SpeedButton4"))->isChecked());
    QVERIFY(Find<QToolButton>(w, QStringLiteral("bexpert"))->isEnabled());
    QCOMPARE(w.windowTitle(), QStringLiteral("Catalix v.4.1."));
    // The assistant speaks English too, and names the English captions.
    Find<QToolButton>(w, QStringLiteral("bexpert"))->click();
    QCOMPARE(Advice(w).first(), QStringLiteral("Let us see what you have done here..."));
    QVERIFY(Advice(w).join(QLatin1Char('\n')).contains(QStringLiteral("\"Source\"")));
  }

  // English chosen earlier without a marker: releasing the flag removes
  // nothing, says Russian comes at the next start, and the next start is.
  void aRememberedChoiceNeedsNoMarker() {
    RememberLanguage(Language::kEnglish);
    {
      TForm1 w(tmp_.path());
      QCOMPARE(Caption(w, QStringLiteral("subdir")), QStringLiteral("Subdirs"));
      ShownMessage shown;
      AnswerMessage(shown);
      Find<QToolButton>(w, QStringLiteral("SpeedButton4"))->click();
      QCOMPARE(shown.text,
               QStringLiteral("The Russian interface comes when the program is started again."));
    }
    TForm1 w(tmp_.path());
    QCOMPARE(Caption(w, QStringLiteral("subdir")), QStringLiteral("Субкаталоги"));
    QVERIFY(!Find<QToolButton>(w, QStringLiteral("SpeedButton4"))->isChecked());
  }

  void aMarkerThatCannotBeOpenedCountsAsAbsent() {
    QDir(tmp_.path()).mkdir(QStringLiteral("eng.ini"));
    TForm1 w(tmp_.path());
    QDir(tmp_.path()).rmdir(QStringLiteral("eng.ini"));
    QCOMPARE(Caption(w, QStringLiteral("liststyle")), QStringLiteral("Дерево"));
    QVERIFY(!Find<QToolButton>(w, QStringLiteral("SpeedButton4"))->isChecked());
  }

  void languageToggle() {
    TForm1 w(tmp_.path());
    w.show();
    auto* bexpert = Find<QToolButton>(w, QStringLiteral("bexpert"));
    auto* toggle = Find<QToolButton>(w, QStringLiteral("SpeedButton4"));
    bexpert->click();
    QVERIFY(w.assistant()->isVisible());

    // Pressed: English at once, the assistant closed, its toggle up and
    // disabled, the marker there and empty.
    toggle->click();
    QCOMPARE(Caption(w, QStringLiteral("subdir")), QStringLiteral("Subdirs"));
    QVERIFY(!w.assistant()->isVisible());
    QVERIFY(!bexpert->isChecked());
    QVERIFY(!bexpert->isEnabled());
    QVERIFY(QFileInfo::exists(Marker()));
    QCOMPARE(QFileInfo(Marker()).size(), 0);

    // Released: the marker gone, the restart message (in the language
    // shown), English stays.
    ShownMessage shown;
    AnswerMessage(shown);
    toggle->click();
    QCOMPARE(shown.text,
             QStringLiteral("The Russian interface comes when the program is started again."));
    QCOMPARE(shown.caption, QStringLiteral("Catalix"));
    QCOMPARE(shown.icon, QMessageBox::NoIcon);
    QVERIFY(!QFileInfo::exists(Marker()));
    QVERIFY(bexpert->isEnabled());
    QCOMPARE(Caption(w, QStringLiteral("subdir")), QStringLiteral("Subdirs"));

    // Released after the marker was removed behind the program's back: the
    // I/O error instead of the restart message.
    toggle->click();
    QFile::remove(Marker());
    ShownMessage error;
    AnswerMessage(error);
    toggle->click();
    QCOMPARE(error.text, QStringLiteral("File not found."));
    QCOMPARE(error.icon, QMessageBox::Critical);
    QVERIFY(bexpert->isEnabled());
  }

  // Pressing the toggle when the marker cannot be created (a folder bears its
  // name): the platform's message, the assistant closed and its toggle up and
  // disabled, the captions Russian.
  void languageMarkerThatCannotBeCreated() {
    QVERIFY(QDir(tmp_.path()).mkdir(QStringLiteral("eng.ini")));
    TForm1 w(tmp_.path());
    w.show();
    auto* bexpert = Find<QToolButton>(w, QStringLiteral("bexpert"));
    bexpert->click();
    ShownMessage error;
    AnswerMessage(error);
    Find<QToolButton>(w, QStringLiteral("SpeedButton4"))->click();
    QDir(tmp_.path()).rmdir(QStringLiteral("eng.ini"));
    QCOMPARE(error.shown, 1);
    QCOMPARE(error.icon, QMessageBox::Critical);
    QCOMPARE(error.caption, QStringLiteral("Catalix"));
    QCOMPARE(Caption(w, QStringLiteral("subdir")), QStringLiteral("Субкаталоги"));
    QVERIFY(!w.assistant()->isVisible());
    QVERIFY(!bexpert->isChecked());
    QVERIFY(!bexpert->isEnabled());
  }

  void assistantFollowsTheJob() {
    TForm1 w(tmp_.path());
    w.show();
    auto* bexpert = Find<QToolButton>(w, QStringLiteral("bexpert"));
    QVERIFY(!w.assistant()->isVisible());
    bexpert->click();
    QVERIFY(w.assistant()->isVisible());
    QStringList advice = Advice(w);
    QCOMPARE(advice.size(), 7);  // A, then B, C and F, each after an empty line
    QVERIFY(advice[2].startsWith(QStringLiteral("Укажите каталог")));
    QVERIFY(advice[4].startsWith(QStringLiteral("Необходимо создать файл")));
    QVERIFY(advice[6].startsWith(QStringLiteral("Самое главное")));

    // A source, a per-directory tree, a template: only E is left, and the
    // first character typed into basename removes it at once.
    Find<QLineEdit>(w, QStringLiteral("startfrom"))->setText(QStringLiteral("T:"));
    Find<QCheckBox>(w, QStringLiteral("subdir"))->click();
    Find<QAbstractButton>(w, QStringLiteral("list4dir1"))->click();
    ListEditor* files = w.Editor(QStringLiteral("file"));
    files->edit()->setText(QStringLiteral("<NAME>"));
    files->add()->click();
    advice = Advice(w);
    QCOMPARE(advice.size(), 3);
    QVERIFY(advice[2].startsWith(QStringLiteral("Если Вы хотите создать списки")));
    Find<QLineEdit>(w, QStringLiteral("basename"))->setText(QStringLiteral(" "));
    QVERIFY(Advice(w)[2].startsWith(QStringLiteral("Поздравляю!")));

    // Closing the assistant releases its toggle; pressing shows it again.
    w.assistant()->close();
    QVERIFY(!bexpert->isChecked());
    bexpert->click();
    QVERIFY(w.assistant()->isVisible());
    bexpert->click();
    QVERIFY(!w.assistant()->isVisible());
  }

  void pickers() {
    TForm1 w(tmp_.path());
    for (const char* name :
         {"ReadyDir", "dirtags", "ReadyFile", "filetags", "inclhelp", "titletags", "footertags"}) {
      auto* p = Find<QComboBox>(w, QLatin1String(name));
      QCOMPARE(p->currentIndex(), -1);
      QVERIFY(!p->isEditable());
      QCOMPARE(QFontInfo(p->font()).fixedPitch(), QByteArray(name) != "inclhelp");
    }
    ListEditor* files = w.Editor(QStringLiteral("file"));
    ListEditor* dirs = w.Editor(QStringLiteral("dir"));

    // A ready-made template is added to the list at once, and the assistant
    // no longer asks for a file template.
    files->edit()->setText(QStringLiteral("typed"));
    Pick(w, QStringLiteral("ReadyFile"), 5);
    QCOMPARE(files->Entries(),
             QStringList{QStringLiteral("<a href=\"<urlRELPATH><urlFILENAME>\"><htmlmp3TITLE></a><BR>")});
    QVERIFY(files->edit()->text().isEmpty());
    QVERIFY(!Advice(w).join(QLatin1Char('\n')).contains(QStringLiteral("шаблон для файлов")));

    // A file tag goes in at the caret, trimmed; a directory tag untrimmed.
    files->edit()->setText(QStringLiteral("ab"));
    files->edit()->setCursorPosition(1);
    Pick(w, QStringLiteral("filetags"), 1);
    QCOMPARE(files->edit()->text(), QStringLiteral("a<PATH>b"));
    dirs->edit()->clear();
    Pick(w, QStringLiteral("dirtags"), 1);
    QCOMPARE(dirs->edit()->text(), QStringLiteral("<PATH> "));
    dirs->edit()->clear();
    Pick(w, QStringLiteral("dirtags"), 0);
    QCOMPARE(dirs->edit()->text(), QStringLiteral("<DRIVE>"));
    Pick(w, QStringLiteral("ReadyDir"), 2);
    QCOMPARE(dirs->Entries(), QStringList{QStringLiteral("<2DIR>\\<1DIR>")});

    // A title or footer tag goes in at the memo's cursor, trimmed, before a
    // selection, which stays.
    auto* title = Find<QPlainTextEdit>(w, QStringLiteral("titlememo"));
    title->setPlainText(QStringLiteral("ab\ncd"));
    QTextCursor at = title->textCursor();
    at.setPosition(4);
    at.setPosition(5, QTextCursor::KeepAnchor);
    title->setTextCursor(at);
    Pick(w, QStringLiteral("titletags"), 6);
    QCOMPARE(title->toPlainText(), QStringLiteral("ab\nc<FILES>d"));
    QCOMPARE(title->textCursor().position(), 11);
    QCOMPARE(w.Settings().titlememo, (TextList{"ab", "c<FILES>d"}));
    auto* footer = Find<QPlainTextEdit>(w, QStringLiteral("footermemo"));
    footer->clear();
    Pick(w, QStringLiteral("footertags"), 11);
    QCOMPARE(footer->toPlainText(), QStringLiteral("<NEWEST>"));

    // The arrow keys on the closed list insert one tag per step.
    files->edit()->clear();
    auto* tags = Find<QComboBox>(w, QStringLiteral("filetags"));
    tags->setCurrentIndex(4);
    QTest::keyClick(tags, Qt::Key_Down);
    QTest::keyClick(tags, Qt::Key_Down);
    QCOMPARE(files->edit()->text(), QStringLiteral("<EXT><#>"));

    // A mask group is added to the include masks.
    ListEditor* masks = w.Editor(QStringLiteral("mask"));
    masks->SetEntries({QStringLiteral("*.old")});
    Pick(w, QStringLiteral("inclhelp"), 0);
    QCOMPARE(masks->Entries(),
             QStringList{QStringLiteral("*.old")} + MaskGroup(InclHelpItems().first()));
    QCOMPARE(masks->Entries().mid(1, 3), (QStringList{QStringLiteral("*.jpg"),
                                                      QStringLiteral("*.jpeg"),
                                                      QStringLiteral("*.gif")}));
  }

  void titleAndFooterFromFiles() {
    TForm1 w(tmp_.path());
    const QString file = tmp_.filePath(QStringLiteral("title.txt"));
    {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("<html>\n\xcf\xf0\xe8\xe2\xe5\xf2\r\n\n");
    }
    auto* title = Find<QPlainTextEdit>(w, QStringLiteral("titlememo"));
    AnswerModal<FileDialog>([&](FileDialog* d) {
      ChooseFile(d, file);
      d->accept();
    });
    Find<QToolButton>(w, QStringLiteral("titleload"))->click();
    QCOMPARE(w.Settings().titlememo, (TextList{"<html>", "\xcf\xf0\xe8\xe2\xe5\xf2", ""}));
    QCOMPARE(title->toPlainText(), QStringLiteral("<html>\nПривет\n\n"));

    // Cancelled: unchanged. A missing file: the message, the memo unchanged.
    AnswerModal<FileDialog>([](FileDialog* d) { d->reject(); });
    Find<QToolButton>(w, QStringLiteral("titleload"))->click();
    QCOMPARE(w.Settings().titlememo.size(), 3u);
    ShownMessage error;
    AnswerModal<FileDialog>([&](FileDialog* d) {
      ChooseFile(d, tmp_.filePath(QStringLiteral("none.txt")));
      AnswerMessage(error);
      d->accept();
    });
    Find<QToolButton>(w, QStringLiteral("footerload"))->click();
    QCOMPARE(error.text, QStringLiteral("Cannot open file %1.")
                             .arg(tmp_.filePath(QStringLiteral("none.txt"))));
    QVERIFY(w.Settings().footermemo.empty());
    QCOMPARE(w.Settings().titlememo.size(), 3u);

    // A UTF-8 file in this Windows-1251 job: read as UTF-8; what the code
    // page cannot hold is refused, as when typed.
    {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write("\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xe5\x86\x99\r\n");
    }
    AnswerModal<FileDialog>([&](FileDialog* d) {
      ChooseFile(d, file);
      d->accept();
    });
    Find<QToolButton>(w, QStringLiteral("titleload"))->click();
    QCOMPARE(w.Settings().titlememo, (TextList{"\xcf\xf0\xe8\xe2\xe5\xf2 "}));
    QCOMPARE(QToolTip::text(), QStringLiteral("Нет в кодовой странице WINDOWS-1251: \u5199"));
  }

  void helpAndLinks() {
    TForm1 w(tmp_.path());
    urls_.opened.clear();
    // No help file: nothing opened, and a message names the file and how to
    // open it by hand.
    const QString help = tmp_.filePath(QStringLiteral("cxhelp.html"));
    ShownMessage shown;
    AnswerMessage(shown);
    Find<QToolButton>(w, QStringLiteral("SpeedButton5"))->click();
    QVERIFY(urls_.opened.isEmpty());
    QCOMPARE(shown.shown, 1);
    QVERIFY2(shown.text.contains(help) && shown.text.contains(QStringLiteral("xdg-open")),
             qPrintable(shown.text));
    // A help file that no browser opens: the same message.
    QFile(help).open(QIODevice::WriteOnly);
    w.SetUrlOpener([](const QUrl&) { return false; });
    AnswerMessage(shown);
    Find<QToolButton>(w, QStringLiteral("SpeedButton5"))->click();
    QCOMPARE(shown.shown, 2);
    QVERIFY(shown.text.contains(help));
    w.SetUrlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); });
    Find<QToolButton>(w, QStringLiteral("SpeedButton5"))->click();
    // The home page is the help that comes with the program; there is no
    // mail label, as there is no address to write to.
    auto* home = Find<QLabel>(w, QStringLiteral("Label19"));
    emit home->linkActivated(QString());
    QCOMPARE(urls_.opened.size(), 2);
    // Opened at the part of the language shown.
    QUrl at_russian = QUrl::fromLocalFile(help);
    at_russian.setFragment(QStringLiteral("ru"));
    for (const QUrl& opened : urls_.opened) QCOMPARE(opened, at_russian);
    QCOMPARE(home->toolTip(), help);
    QVERIFY(home->text().contains(QStringLiteral(">cxhelp.html<")));
    QVERIFY(!w.findChild<QLabel*>(QStringLiteral("Label3")));
    // Green underlined text under a hand cursor.
    QTextDocument caption;
    caption.setHtml(home->text());
    const QTextCharFormat format = caption.begin().begin().fragment().charFormat();
    QVERIFY(format.fontUnderline());
    QCOMPARE(format.foreground().color(), QColor(QStringLiteral("green")));
    QCOMPARE(home->cursor().shape(), Qt::PointingHandCursor);
  }

  void previewToggle() {
    {
      TForm1 w(tmp_.path());
      w.show();
      auto* button = Find<QToolButton>(w, QStringLiteral("previewButton"));
      auto* pane = Find<QWidget>(w, QStringLiteral("previewPane"));
      QVERIFY(!pane->isVisible());
      button->click();
      QVERIFY(pane->isVisible());
      // The pane follows the job.
      ListEditor* files = w.Editor(QStringLiteral("file"));
      Find<QLineEdit>(w, QStringLiteral("startfrom"))->setText(QStringLiteral("T:"));
      Find<QLineEdit>(w, QStringLiteral("singlename"))->setText(QStringLiteral("T:\\out.txt"));
      files->edit()->setText(QStringLiteral("seen <NAME>"));
      files->add()->click();
      auto* text = Find<QPlainTextEdit>(w, QStringLiteral("preview"));
      QTRY_VERIFY_WITH_TIMEOUT(text->toPlainText().contains(QStringLiteral("seen ")), 5000);
    }
    // Remembered for the next window.
    TForm1 again(tmp_.path());
    QVERIFY(Find<QToolButton>(again, QStringLiteral("previewButton"))->isChecked());
    Find<QToolButton>(again, QStringLiteral("previewButton"))->click();
    TForm1 third(tmp_.path());
    QVERIFY(!Find<QToolButton>(third, QStringLiteral("previewButton"))->isChecked());
  }
};

}  // namespace catalix

QTEST_MAIN(catalix::WindowAidsTest)
#include "window_aids_test.moc"
