// Every text the window shows is in the language shown: its controls, their
// tooltips and accessible names, its menus, its dialogs, the assistant and
// every message. English shows no Cyrillic letter; Russian shows no Latin word
// but the names that stay as they are (tags, file names and patterns, formats,
// keys), and every control has an accessible name.
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "testing/window_test_support.h"
#include "ui/assistant.h"
#include "ui/captions.h"
#include "ui/file_dialog.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/pickers.h"
#include "ui/ready_jobs.h"
#include "ui/source_dir_dialog.h"

namespace catalix {

namespace {

// Latin words a Russian text keeps: the program's name, formats, systems and keys.
const QStringList kLatinInRussian = {
    QStringLiteral("Catalix"), QStringLiteral("HTML"), QStringLiteral("MP3"),
    QStringLiteral("CR"),      QStringLiteral("LF"),   QStringLiteral("Windows"),
    QStringLiteral("EXIF"),    QStringLiteral("URL"),  QStringLiteral("FLAC"),
    QStringLiteral("Ogg"),     QStringLiteral("Opus"), QStringLiteral("Max"),
    QStringLiteral("Enter"),   QStringLiteral("Esc"),  QStringLiteral("Delete"),
    QStringLiteral("English"),  // the flag's tooltip names both languages
    QStringLiteral("TXT"),     QStringLiteral("XML"),  QStringLiteral("JSON"),
    QStringLiteral("CSV"),     QStringLiteral("OK"),   QStringLiteral("Markdown"),
    QStringLiteral("XSPF"),    QStringLiteral("PLS"),  QStringLiteral("MIME"),
    QStringLiteral("ISO"),     QStringLiteral("UTC"),  QStringLiteral("IEC"),
    QStringLiteral("SI"),      QStringLiteral("MiB"),  QStringLiteral("MB"),
    QStringLiteral("strftime"), QStringLiteral("ls"),  // a function and a command
    // The value forms' prefixes, named as they are written before a tag.
    QStringLiteral("json"),    QStringLiteral("xml"),  QStringLiteral("html"),
    QStringLiteral("csv"),     QStringLiteral("sh"),   QStringLiteral("md"),
    QStringLiteral("x"),     // the digit of <xDIR> and <CUTxDIR>
    QStringLiteral("path"),  // the example path beside the separators, c:\path\filename.ext
};

// The texts of `root` and of every widget below it that show to the user or
// to a screen reader (not the job's own values: fields, lists, the preview).
QStringList TextsOf(QWidget& root) {
  QStringList texts;
  QList<QWidget*> widgets = root.findChildren<QWidget*>();
  widgets.prepend(&root);
  for (QWidget* w : widgets) {
    texts << w->windowTitle() << w->toolTip() << w->accessibleName();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) texts << b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) texts << l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) texts << g->title();
    if (auto* e = qobject_cast<QLineEdit*>(w)) texts << e->placeholderText();
    if (auto* c = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) texts << c->itemText(i);
    if (auto* t = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < t->count(); ++i)
        texts << t->tabText(i) << t->tabToolTip(i) << t->accessibleTabName(i);
    if (auto* b = qobject_cast<QToolButton*>(w); b && b->menu()) {
      emit b->menu()->aboutToShow();
      for (QAction* a : b->menu()->actions()) texts << a->text();
    }
    if (auto* f = qobject_cast<QFileDialog*>(w)) texts << f->nameFilters();
  }
  texts.removeAll(QString());
  return texts;
}

// The words of `text` that belong to the other language.
QStringList Foreign(const QString& text, Language shown) {
  if (shown == Language::kEnglish) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return cyrillic.match(text).hasMatch() ? QStringList{text} : QStringList{};
  }
  QString words = text;
  // Tags and markup, the inner ones first.
  static const QRegularExpression tag(QStringLiteral("<[^<>]*>"));
  while (words.contains(tag)) words.remove(tag);
  QStringList foreign;
  for (const QString& token : words.split(QRegularExpression(QStringLiteral("\\s+")))) {
    // File names, patterns, paths, key chords, code page and variable names.
    if (token.contains(QRegularExpression(QStringLiteral("[.*/\\\\:_=#@%|+\\-0-9\"]"))))
      continue;
    QString word = token;
    word.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
    if (!word.isEmpty() && !kLatinInRussian.contains(word)) foreign << text;
  }
  return foreign;
}

// Every message the window can show, with sample values.
QStringList Messages() {
  const QString file = QStringLiteral("/home/u/list.txt");
  QStringList m = {
      text::ListFilter(), text::ListSaveTitle(), text::ProjectSaveFilter(),
      text::ProjectSaveTitle(), text::OpenFilter(), text::OpenTitle(), text::UntitledName(),
      text::AskReplace(file), text::AskCreate(file), text::FolderMissing(file),
      text::SourceDirTitle(), text::SourceDirNoPath(), text::SourceDirNotFull(),
      text::SourceDirUnmapped(QLatin1Char('Q')), text::NotADirectory(file),
      text::AskCreateDir(file), text::DirNotCreated(file), text::AssistantTitle(),
      text::AdviceStart(), text::NoSourceAdvice(), text::NoOutputAdvice(),
      text::NoCommonListAdvice(), text::NoBaseNameAdvice(), text::NoFileTemplateAdvice(),
      text::BadBaseNameAdvice(), text::AllFilledAdvice(), text::ReadHelpAdvice(),
      text::CodePageTooltip(), text::CodePageRefused(CaptionOf(QStringLiteral("GroupBox7")),
                                                     QStringLiteral("WINDOWS-1251")),
      text::NotOnDrive(file), text::NotInCodePage(file, QStringLiteral("WINDOWS-1251")),
      text::RestartForRussian(), text::PreviewBlanksCaption(), text::PreviewLineLimit(200),
      text::PreviewStartListLineLimit(200), text::PreviewTimeLimit(), text::PreviewCancelled(),
      text::PreviewStartList(), text::Refused(QStringLiteral("\u4e2d"), QStringLiteral("UTF-8")),
      text::StatusRunning(10, 5, file), text::StatusDone(3, 2, 1, 0.5), text::StatusInexact(2),
      text::StatusSkipped(1), text::PassedOverCaption(3), text::PassedOverHead(),
      text::PassedOverTooltip(), text::StatusCancelled(), text::StopCaption(),
      text::OpenListCaption(), text::ShowFolderCaption(), text::NotOpened(file),
      text::AskSaveChanges(QString()), text::AskSaveChanges(QStringLiteral("a.cxl")),
      text::NoRecentProjects(), text::HelpNotOpened(file), text::FileTextTooltip()};
  for (const StartProblem p : {StartProblem::kNoSource, StartProblem::kNoTarget,
                               StartProblem::kNoBasename, StartProblem::kBadBasename,
                               StartProblem::kNoTemplate})
    m << text::StartProblemMessage(p);
  for (const PassedOverReason r : {PassedOverReason::kUnreadableFolder,
                                   PassedOverReason::kFolderLink, PassedOverReason::kInexactName})
    m << text::PassedOverReasonText(r, QString());
  for (const auto& [value, caption] : text::OrderItems()) m << caption;
  for (const ReadyJob& job : ReadyJobs()) m << job.Name();
  m << ReadyDirItems() << ReadyFileItems() << DirTagItems() << FileTagItems() << InclHelpItems()
    << ListTagItems();
  return m;
}

}  // namespace

class LanguageWalkTest : public QObject {
  Q_OBJECT

  QTemporaryDir tmp_;

  // Opens the dialog behind the button `name` of `w` and gives its texts.
  template <typename Dialog>
  static QStringList DialogTexts(TForm1& w, const char* name) {
    QStringList texts;
    AnswerModal<Dialog>([&texts](Dialog* d) {
      texts = TextsOf(*d);
      d->reject();
    });
    Find<QToolButton>(w, QLatin1String(name))->click();
    return texts;
  }

  // The message box the start button shows on a job that cannot start.
  static QStringList StartRefusal(TForm1& w) {
    QStringList texts;
    AnswerModal<QMessageBox>([&texts](QMessageBox* box) {
      texts = TextsOf(*box) << box->text();
      box->accept();
    });
    Find<QToolButton>(w, QStringLiteral("start"))->click();
    return texts;
  }

 private slots:
  void initTestCase() { PrepareWindowTest(tmp_); }

  void everyTextIsInTheLanguageShown_data() {
    QTest::addColumn<Language>("language");
    QTest::newRow("Russian") << Language::kRussian;
    QTest::newRow("English") << Language::kEnglish;
  }
  void everyTextIsInTheLanguageShown() {
    QFETCH(Language, language);
    RememberLanguage(language);
    TForm1 w(tmp_.path());
    w.show();
    QCOMPARE(ShownLanguage(), language);
    Find<QToolButton>(w, QStringLiteral("bexpert"))->click();  // the assistant's advice
    QStringList texts = TextsOf(w) << TextsOf(*w.assistant())
                                   << w.assistant()->memo()->toPlainText().split(u'\n');
    texts << DialogTexts<FileDialog>(w, "SpeedButton3") << DialogTexts<FileDialog>(w, "SpeedButton1")
          << DialogTexts<SourceDirDialog>(w, "SpeedButton9") << StartRefusal(w) << Messages();
    QStringList foreign;
    for (const QString& t : texts) foreign << Foreign(t, language);
    foreign.removeDuplicates();
    QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QStringLiteral("\n"))));
    RememberLanguage(Language::kRussian);
  }

  // The flag turns the window English at once, menus and pickers included.
  void theFlagTurnsEveryTextEnglish() {
    TForm1 w(tmp_.path());
    w.seteng();
    QCoreApplication::processEvents();  // the language change reaches every widget
    QStringList foreign;
    for (const QString& t : TextsOf(w)) foreign << Foreign(t, Language::kEnglish);
    QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QStringLiteral("\n"))));
  }

  // What a screen reader says of each control that takes the focus or
  // offers a choice: a name in the language shown, never empty and never the
  // group box's title shared by all the buttons in it.
  void everyControlHasAnAccessibleName_data() { everyTextIsInTheLanguageShown_data(); }
  void everyControlHasAnAccessibleName() {
    QFETCH(Language, language);
    RememberLanguage(language);
    TForm1 w(tmp_.path());
    w.show();
    QStringList unnamed;
    QStringList start_row;
    for (QWidget* c : w.findChildren<QWidget*>()) {
      if (c->focusPolicy() == Qt::NoFocus || !c->isVisibleTo(&w) ||
          qobject_cast<QTabWidget*>(c) || c->objectName() == QLatin1String("qt_spinbox_lineedit"))
        continue;
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
      const QString name = a ? a->text(QAccessible::Name) : QString();
      if (name.trimmed().isEmpty()) unnamed << c->objectName() + QLatin1Char('/') +
                                                   QLatin1String(c->metaObject()->className());
      if (c->parentWidget() && c->parentWidget()->objectName() == QLatin1String("GroupBox2") &&
          qobject_cast<QToolButton*>(c))
        start_row << name;
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char(' '))));
    // The buttons of the start row each say what they do.
    QVERIFY2(start_row.size() >= 6, qPrintable(start_row.join(QLatin1Char('|'))));
    QCOMPARE(QSet<QString>(start_row.begin(), start_row.end()).size(), start_row.size());
    for (QTabWidget* pages : w.findChildren<QTabWidget*>())
      for (int i = 0; i < pages->count(); ++i)
        QVERIFY2(!pages->tabBar()->accessibleTabName(i).isEmpty(),
                 qPrintable(pages->objectName() + QString::number(i)));
    if (language == Language::kRussian)
      QCOMPARE(Find<QToolButton>(w, QStringLiteral("previewButton"))->accessibleName(),
               QStringLiteral("Показать или скрыть предпросмотр списка"));
    RememberLanguage(Language::kRussian);
  }
};

}  // namespace catalix

QTEST_MAIN(catalix::LanguageWalkTest)
#include "language_walk_test.moc"
