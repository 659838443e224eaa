/*
 * Checks the assistant in two ways: Advice alone, over a table of job settings, and the TFormE
 * window with its memo, its start state and its closing. The expected texts are written out here
 * in Russian and not taken from the captions, so a changed source text or a lost translation makes
 * a row fail. Initialisation therefore switches the language before the first test runs.
 */
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include "settings/job_settings.h"
#include "ui/assistant.h"
#include "ui/language.h"

// QTest::addColumn and QFETCH carry the settings in a QVariant, which needs the type declared. The
// macro specialises a Qt template and so stands outside the namespace.
Q_DECLARE_METATYPE(catalix::TJobSettings)

namespace catalix {

namespace {

// The messages as the user reads them, by key.
QString Message(char key) {
  // One letter for each message keeps the table rows short; a letter without a message gives a
  // null string.
  switch (key) {
    case 'A': return QStringLiteral("Посмотрим, что Вы тут понаделали...");
    case 'B':
      return QStringLiteral(
          "Укажите каталог, где находятся файлы, которые Вы хотите занести в список. Это делается "
          "на главной вкладке в разделе \"Источник\". Нажмите на кнопочку с папкой и выберите "
          "каталог.");
    case 'C':
      return QStringLiteral(
          "Необходимо создать файл, в который будет записан Ваш список файлов. Это делается на "
          "главной вкладке в разделе \"Записать в\". Нажмите кнопочку и укажите любое имя файла.");
    case 'D':
      return QStringLiteral(
          "Так как Вы указали программе сделать список вложенных каталогов тоже, то теперь нужно "
          "указать имя файла, в который будет записан Ваш список. Это делается на главной вкладке "
          "в разделе \"Записать в\". Нажмите кнопочку и укажите любое имя файла.");
    case 'E':
      return QStringLiteral(
          "Если Вы хотите создать списки файлов для каждого вложенного каталога, Вы должны указать "
          "имя файла, которым будут называться списки. Напишите имя в разделе \"Записать в\" в "
          "строчке \"Имя файлов\".");
    case 'F':
      return QStringLiteral(
          "Самое главное - создать хотя бы один шаблон для файлов. Это делается на вкладке "
          "шаблонов для файлов. Почитайте помощь по тегам и добавте в список свой шаблон. Либо "
          "выберите готовый.");
    case 'G':
      return QStringLiteral("Поздравляю! Вы все правильно заполнили. Теперь нажимайте на пуск.");
    case 'H':
      return QStringLiteral(
          "Вы можете сделать свой список более сложным с помощью имеющихся настроек. Что бы "
          "изучить возможности программы подробнее - почитайте помощь.");
  }
  return QString();
}

// The memo lines of `keys`: each message after an empty line, A first.
QStringList Lines(const char* keys) {
  // Lines("GH") is A, empty, G, empty, H: five lines.
  QStringList lines{Message('A')};
  for (const char* k = keys; *k; ++k) lines << QString() << Message(*k);
  return lines;
}

// A job that a run would accept in single-directory mode.
TJobSettings Complete() {
  // The output file is given by singlename, which is enough as long as subdir is off; the tree
  // rows below start from this job and take parts away.
  TJobSettings s;
  s.startfrom = "C:\\music";
  s.singlename = "C:\\list.txt";
  s.filebox1 = {"<NAME>"};
  return s;
}

}  // namespace

class AssistantTest : public QObject {
  Q_OBJECT

 private slots:
  // The texts in Russian, as the Russian interface shows them.
  void initTestCase() { ShowLanguage(Language::kRussian); }
  void advice_data() {
    QTest::addColumn<TJobSettings>("settings");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("fresh window") << TJobSettings() << Lines("BCF");
    QTest::newRow("complete") << Complete() << Lines("GH");

    // The variable is reused from row to row, so a row that does not assign it afresh builds on
    // the one before. Moving a row can change what it tests.
    TJobSettings s = Complete();
    s.startfrom = " ";
    s.singlename = " ";
    QTest::newRow("blanks count as filled") << s << Lines("GH");

    s = Complete();
    s.filebox1.clear();
    QTest::newRow("no file template") << s << Lines("F");

    s = Complete();
    s.subdir = true;
    s.singlename.clear();
    QTest::newRow("tree, common list without output") << s << Lines("D");

    // Still the tree job without an output file: with the common list off, the name of the lists
    // is asked for in its place.
    s.list4dir0 = false;
    s.list4dir1 = true;
    QTest::newRow("tree, list per directory without name") << s << Lines("E");
    s.basename = " ";
    QTest::newRow("tree, list name of one blank") << s << Lines("GH");

    // These two rows hold pairs of list modes that contradict each other. The expected letters
    // show that list4dir0 decides: off asks for the list name (E), on asks for the common file
    // (D), whatever list4dir1 says.
    s = TJobSettings();
    s.subdir = true;
    s.list4dir0 = false;
    s.list4dir1 = false;
    QTest::newRow("tree, neither list mode (a loaded project)") << s << Lines("BEF");
    s.list4dir0 = true;
    s.list4dir1 = true;
    QTest::newRow("tree, both list modes (a loaded project)") << s << Lines("BDF");
  }

  void advice() {
    QFETCH(TJobSettings, settings);
    QFETCH(QStringList, lines);
    QCOMPARE(Advice(settings), lines);
  }

  void windowAtStart() {
    TFormE form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Помошник"));
    QVERIFY(!form.isVisible());
    QVERIFY(form.windowFlags().testFlag(Qt::Tool));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(form.size(), QSize(200, 400));
    // Size and position are set by the constructor, so they can be checked without showing the
    // window.
    QCOMPARE(form.pos(), QGuiApplication::primaryScreen()->availableGeometry().topLeft());

    auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QVERIFY(memo);
    QCOMPARE(form.memo(), memo);
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  }

  // The memo follows every rebuild, hidden or shown, one message a line.
  void formShowFillsTheMemo() {
    TFormE form;
    form.FormShow(TJobSettings());
    QCOMPARE(form.memo()->toPlainText(), Lines("BCF").join(QLatin1Char('\n')));
    // A, B, C and F with three empty lines between them make 7 blocks. Wrapping long messages at
    // the window's width adds no blocks.
    QCOMPARE(form.memo()->document()->blockCount(), 7);

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.FormShow(Complete());
    QCOMPARE(form.memo()->toPlainText(), Lines("GH").join(QLatin1Char('\n')));
  }

  void closingHidesAndTellsTheMainWindow() {
    TFormE form;
    // The spy has to be connected before the window closes, or the signal would go uncounted.
    QSignalSpy closed(&form, &TFormE::closedByUser);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.close());
    QCOMPARE(closed.count(), 1);
    QVERIFY(form.isHidden());

    // Shown again it is the same window with fresh advice.
    form.FormShow(Complete());
    form.show();
    QVERIFY(form.isVisible());
    QCOMPARE(form.memo()->toPlainText(), Lines("GH").join(QLatin1Char('\n')));
  }
};

}  // namespace catalix

// The class with Q_OBJECT is defined in a .cpp file, so the generated moc code is included at the
// end, where the class is complete.
QTEST_MAIN(catalix::AssistantTest)
#include "assistant_test.moc"
