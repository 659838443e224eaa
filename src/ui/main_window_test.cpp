#include "ui/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include "platform/drive_map.h"
#include "testing/test_fresh_project.h"
#include "testing/window_test_support.h"
#include "ui/file_dialog.h"
#include "ui/list_editor.h"
#include "ui/source_dir_dialog.h"

namespace catalix {

namespace {

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Types `text` into `w` character by character, as a keyboard would.
void Type(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The start state of a control that holds a setting: that of a fresh job.
int Fresh(bool TJobSettings::*member) { return TJobSettings{}.*member ? 1 : 0; }
QString Fresh(std::string TJobSettings::*member) {
  return QString::fromStdString(TJobSettings{}.*member);
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

  QTemporaryDir tmp_;
  ShownMessage message_;

  static void Click(TForm1& w, const QString& name) { Find<QAbstractButton>(w, name)->click(); }

  // Confirms the next file dialog with `file` (answering the dialog's own
  // question with yes).
  void ConfirmFileDialog(const QString& file) {
    AnswerModal<FileDialog>([this, file](FileDialog* d) {
      ChooseFile(d, file);
      AnswerMessage(message_, QMessageBox::Yes);
      d->accept();
    });
  }
  static void CancelFileDialog() {
    AnswerModal<FileDialog>([](FileDialog* d) { d->reject(); });
  }
  void Save(TForm1& w, const QString& file) {
    ConfirmFileDialog(file);
    w.Button7Click();
  }
  // Loads through the load button; unsaved changes are discarded when asked.
  static void DiscardIfAsked(TForm1& w) {
    if (w.IsModified())
      AnswerModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
  }
  void Load(TForm1& w, const QString& file) {
    DiscardIfAsked(w);
    AnswerModal<FileDialog>([file](FileDialog* d) {
      ChooseFile(d, file);
      d->accept();
    });
    w.Button8Click();
  }
  QString Path(const QString& name) const { return tmp_.filePath(name); }

 private slots:
  void initTestCase() { PrepareWindowTest(tmp_); }

  void init() { message_ = ShownMessage(); }

  // Every control of the window with its kind, caption and state at start.
  void controlsAtStart_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("checked");  // -1: not a switch
    auto row = [](const char* name, const char* kind, const QString& caption, bool enabled,
                  int checked = -1) {
      QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << caption
                          << enabled << checked;
    };
    row("GroupBox9", "QGroupBox", QStringLiteral("Источник"), true);
    row("SpeedButton9", "QToolButton", QString(), true);
    row("startfrom", "QLineEdit", QString(), true);
    row("singlelist", "QGroupBox", QStringLiteral("Записать в"), true);
    row("SpeedButton3", "QToolButton", QString(), true);
    row("singlename", "QLineEdit", QString(), true);
    row("baselabel", "QLabel", QStringLiteral("Имя файлов"), false);
    row("basename", "QLineEdit", QString(), false);
    row("crlf", "QCheckBox", QStringLiteral("Концы строк CR LF (Windows)"), true, Fresh(&TJobSettings::crlf));
    row("GroupBox2", "QGroupBox", QStringLiteral("Пуск"), true);
    row("start", "QToolButton", QString(), true);
    row("newJob", "QToolButton", QString(), true);
    row("SpeedButton1", "QToolButton", QString(), true);
    row("SpeedButton2", "QToolButton", QString(), true);
    row("SpeedButton5", "QToolButton", QString(), true);
    row("SpeedButton4", "QToolButton", QString(), true, 0);
    row("bexpert", "QToolButton", QString(), true, 0);
    row("liststyle", "QGroupBox", QStringLiteral("Дерево"), true);
    row("GroupBox11", "QGroupBox", QStringLiteral("Отступы"), true);
    row("subdir", "QCheckBox", QStringLiteral("Субкаталоги"), true, Fresh(&TJobSettings::subdir));
    row("list4dir0", "QRadioButton", QStringLiteral("Общий список"), false, Fresh(&TJobSettings::list4dir0));
    row("list4dir1", "QRadioButton", QStringLiteral("В каждом каталоге"), false, Fresh(&TJobSettings::list4dir1));
    row("skipempty", "QCheckBox", QStringLiteral("Пропускать пустые"), false, Fresh(&TJobSettings::skipempty));
    row("dirlines", "QCheckBox", QStringLiteral("Строки каталогов"), false, Fresh(&TJobSettings::dirlines));
    row("maxlevlab", "QLabel", QStringLiteral("Max уровень вложенности для каталогов"), false);
    row("maxlev", "catalix::LevelSpinBox", Fresh(&TJobSettings::maxlev), false);
    row("indent", "QCheckBox", QStringLiteral("Делать отступы"), false, Fresh(&TJobSettings::indent));
    row("ind_space", "QRadioButton", QStringLiteral("Пробел"), false, Fresh(&TJobSettings::ind_space));
    row("ind_tab", "QRadioButton", QStringLiteral("Табулятор"), false, Fresh(&TJobSettings::ind_tab));
    row("ind_user", "QRadioButton", QString(), false, Fresh(&TJobSettings::ind_user));
    row("ind_text", "QLineEdit", QString(), false);
    row("GroupBox1", "QGroupBox", QStringLiteral("Формат пути"), true);
    row("slash1", "QRadioButton", QString(), true, Fresh(&TJobSettings::slash1));
    row("slash2", "QRadioButton", QString(), true, Fresh(&TJobSettings::slash2));
    row("doubleslash", "QCheckBox", QString(), true, Fresh(&TJobSettings::doubleslash));
    row("Label4", "QLabel", QStringLiteral("//"), true);  // a fresh job writes "/"
    row("Label15", "QLabel", QStringLiteral("->"), true);
    row("Label13", "QLabel", QStringLiteral("/"), true);
    row("cntgroup", "QGroupBox", QStringLiteral("Счетчик"), true);
    row("Label16", "QLabel", QStringLiteral("Начальное значение"), true);
    row("cntstart", "QLineEdit", Fresh(&TJobSettings::cntstart), true);
    row("Label17", "QLabel", QStringLiteral("Шаг"), true);
    row("cntstep", "QLineEdit", Fresh(&TJobSettings::cntstep), true);
    row("cntall", "QRadioButton", QStringLiteral("Сквозной"), false, Fresh(&TJobSettings::cntall));
    row("cntdir", "QRadioButton", QStringLiteral("По каталогам"), false, Fresh(&TJobSettings::cntdir));
    row("valuegroup", "QGroupBox", QStringLiteral("Значения"), true);
    row("valueforlabel", "QLabel", QStringLiteral("Пишутся для"), true);
    row("valuefor", "QComboBox", QString(), true);
    row("entryseplabel", "QLabel", QStringLiteral("Между записями"), true);
    row("entrysep", "QLineEdit", Fresh(&TJobSettings::entrysep), true);
    row("orderlabel", "QLabel", QStringLiteral("Порядок файлов"), true);
    row("order", "QComboBox", QString(), true);
    row("orderdesc", "QCheckBox", QStringLiteral("По убыванию"), true, Fresh(&TJobSettings::orderdesc));
    row("datefmtlabel", "QLabel", QStringLiteral("Формат <FDATE>"), true);
    row("datefmt", "QLineEdit", Fresh(&TJobSettings::datefmt), true);
    row("GroupBox8", "QGroupBox", QStringLiteral("Шаблоны для каталогов"), true);
    row("subfolderlinelabel", "QLabel", QStringLiteral("Строка подпапки в списке папки"), true);
    row("subfolderline", "QLineEdit", Fresh(&TJobSettings::subfolderline), true);
    row("GroupBox7", "QGroupBox", QStringLiteral("Шаблоны для файлов"), true);
    row("Label14", "QLabel", QStringLiteral("<CUTTEXT> между"), true);
    row("cutstart", "QLineEdit", QString(), true);
    row("Label18", "QLabel", QStringLiteral("и"), true);
    row("cutend", "QLineEdit", QString(), true);
    row("GroupBox4", "QGroupBox", QStringLiteral("Заменить..."), true);
    row("GroupBox5", "QGroupBox", QStringLiteral("...на"), true);
    row("Splitter1", "QSplitter", QString(), true);
    row("GroupBox10", "QGroupBox", QStringLiteral("Включить"), true);
    row("GroupBox6", "QGroupBox", QStringLiteral("Исключить"), true);
    row("Splitter2", "QSplitter", QString(), true);
    row("titlememo", "catalix::JobMemo", QString(), true);
    row("Panel6", "QLabel", QStringLiteral("Добавить в начало списка"), true);
    row("titleload", "QToolButton", QString(), true);
    row("tagscomm1", "QCheckBox", QStringLiteral("<!--<TAG>-->"), true, Fresh(&TJobSettings::tagscomm1));
    row("footermemo", "catalix::JobMemo", QString(), true);
    row("Panel7", "QLabel", QStringLiteral("Добавить в конец списка"), true);
    row("footerload", "QToolButton", QString(), true);
    row("tagscomm", "QCheckBox", QStringLiteral("<!--<TAG>-->"), true, Fresh(&TJobSettings::tagscomm));
    for (const ListEditorNames& n : ListEditorTable()) {
      for (const QString& name : {n.box, n.edit})
        QTest::newRow(qPrintable(name))
            << name << QString::fromLatin1(name == n.box ? "QListWidget" : "QLineEdit") << QString()
            << true << -1;
      for (const QString& name : {n.dn, n.up, n.del, n.add, n.modif})
        QTest::newRow(qPrintable(name))
            << name << QStringLiteral("QToolButton") << QString() << false << -1;
    }
  }
  void controlsAtStart() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(int, checked);
    TForm1 w;
    QWidget* c = Find<QWidget>(w, name);
    QCOMPARE(QString::fromLatin1(c->metaObject()->className()), kind);
    QString shown;
    if (auto* g = qobject_cast<QGroupBox*>(c)) shown = g->title();
    if (auto* b = qobject_cast<QAbstractButton*>(c)) shown = b->text();
    if (auto* l = qobject_cast<QLabel*>(c)) shown = l->text();
    if (auto* e = qobject_cast<QLineEdit*>(c)) shown = e->text();
    if (auto* s = qobject_cast<QSpinBox*>(c)) shown = s->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(c)) shown = m->toPlainText();
    if (auto* list = qobject_cast<QListWidget*>(c)) QCOMPARE(list->count(), 0);
    QCOMPARE(shown, caption);
    QCOMPARE(c->isEnabled(), enabled);
    if (checked >= 0) {
      auto* b = qobject_cast<QAbstractButton*>(c);
      QVERIFY(b && b->isCheckable());
      QCOMPARE(int(b->isChecked()), checked);
    }
  }

  void windowAndPages() {
    TForm1 w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Catalix v.4.1."));
    QCOMPARE(w.minimumSize(), QSize(400, 270));
    QCOMPARE(w.size(), QSize(400, 270));
    w.show();
    w.resize(300, 200);
    QCOMPARE(w.size(), QSize(400, 270));

    auto pages = [](QTabWidget* t) {
      QStringList names;
      for (int i = 0; i < t->count(); ++i) {
        names << t->widget(i)->objectName();
        if (!t->tabText(i).isEmpty() || t->tabIcon(i).isNull()) names << QStringLiteral("?");
      }
      return names;
    };
    auto* outer = Find<QTabWidget>(w, QStringLiteral("PageControl1"));
    auto* inner = Find<QTabWidget>(w, QStringLiteral("PageControl2"));
    QCOMPARE(pages(outer), (QStringList{QStringLiteral("TabSheet1"), QStringLiteral("dirTab"),
                                        QStringLiteral("fileTab"), QStringLiteral("replTab"),
                                        QStringLiteral("exclTab"), QStringLiteral("TabSheet6"),
                                        QStringLiteral("TabSheet7")}));
    QCOMPARE(pages(inner), (QStringList{QStringLiteral("TabSheet2"), QStringLiteral("TabSheet3"),
                                        QStringLiteral("TabSheet4")}));
    QCOMPARE(outer->currentWidget()->objectName(), QStringLiteral("TabSheet1"));
    QCOMPARE(inner->currentWidget()->objectName(), QStringLiteral("TabSheet2"));
    // The pages fill the window; the preview is off at first.
    QVERIFY(!Find<QToolButton>(w, QStringLiteral("previewButton"))->isChecked());
    QVERIFY(!Find<QWidget>(w, QStringLiteral("previewPane"))->isVisible());
    QCOMPARE(outer->size(), w.centralWidget()->size());

    // Every icon button says what it does (window_desktop_test); besides them
    // only filetext, the pickers and their marks carry a tooltip (the start
    // group's labels carry theirs); the file dialogs are windows of their own.
    const QStringList named = {QStringLiteral("ReadyDir"), QStringLiteral("ReadyFile"),
                               QStringLiteral("dirtags"), QStringLiteral("filetags"),
                               QStringLiteral("inclhelp"), QStringLiteral("titletags"),
                               QStringLiteral("footertags"), QStringLiteral("maxlev"),
                               QStringLiteral("maxlevlab")};
    QStringList tips;
    for (QWidget* c : w.findChildren<QWidget*>())
      if (c->window() == &w && !c->toolTip().isEmpty() && !qobject_cast<QToolButton*>(c))
        tips << c->objectName() + QLatin1Char('=') + c->toolTip();
    tips.removeIf([&named](const QString& t) {
      const QString name = t.section(QLatin1Char('='), 0, 0);
      return name == QStringLiteral("Label19") || name == QStringLiteral("codepage") ||
             named.contains(name) || named.contains(name.chopped(std::min<qsizetype>(4, name.size())));
    });
    QCOMPARE(tips, QStringList{QStringLiteral("filetext=Маска строки ")});

    // The lists, their edit fields and the memos are monospaced; the cut-text
    // fields are not.
    QStringList mono{QStringLiteral("titlememo"), QStringLiteral("footermemo")};
    for (const ListEditorNames& n : ListEditorTable()) mono << n.box << n.edit;
    for (const QString& name : mono)
      QVERIFY2(QFontInfo(Find<QWidget>(w, name)->font()).fixedPitch(), qPrintable(name));
    for (const char* name : {"cutstart", "cutend", "basename"})
      QVERIFY(!QFontInfo(Find<QWidget>(w, QString::fromLatin1(name))->font()).fixedPitch());

    // The memos: no word wrap, a vertical scroll bar.
    for (const char* name : {"titlememo", "footermemo"}) {
      auto* m = Find<QPlainTextEdit>(w, QString::fromLatin1(name));
      QCOMPARE(m->lineWrapMode(), QPlainTextEdit::NoWrap);
      QCOMPARE(m->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
    // The level field: 0 to 100, no wrap-around, changed only by its arrows.
    auto* level = Find<QSpinBox>(w, QStringLiteral("maxlev"));
    QCOMPARE(level->minimum(), 0);
    QCOMPARE(level->maximum(), 100);
    QVERIFY(!level->wrapping());
    // The start group's toggles stay pressed until clicked again.
    for (const char* name : {"SpeedButton4", "bexpert"})
      QVERIFY(Find<QToolButton>(w, QString::fromLatin1(name))->isCheckable());
  }

  void enablingRules() {
    TForm1 w;
    auto enabled = [&w](std::initializer_list<const char*> names) {
      QString states;
      for (const char* n : names)
        states += Find<QWidget>(w, QString::fromLatin1(n))->isEnabled() ? QLatin1Char('1')
                                                                        : QLatin1Char('0');
      return states;
    };
    const auto tree = {"list4dir0", "list4dir1", "cntall", "cntdir",
                       "skipempty", "dirlines", "maxlevlab", "maxlev", "indent"};
    const auto ind = {"ind_space", "ind_tab", "ind_user", "ind_text"};
    const auto base = {"basename", "baselabel"};
    auto* subdir = Find<QCheckBox>(w, QStringLiteral("subdir"));
    auto* indent = Find<QCheckBox>(w, QStringLiteral("indent"));

    subdir->setChecked(true);
    QCOMPARE(enabled(tree), QStringLiteral("111111111"));
    QCOMPARE(enabled(ind), QStringLiteral("1111"));
    QCOMPARE(enabled(base), QStringLiteral("00"));  // list4dir0 is checked
    Find<QRadioButton>(w, QStringLiteral("list4dir1"))->setChecked(true);
    QCOMPARE(enabled(base), QStringLiteral("11"));

    // subdir off disables basename though list4dir1 stays checked.
    subdir->setChecked(false);
    QCOMPARE(enabled(tree), QStringLiteral("000000000"));
    QCOMPARE(enabled(ind), QStringLiteral("0000"));
    QCOMPARE(enabled(base), QStringLiteral("00"));
    QVERIFY(Find<QRadioButton>(w, QStringLiteral("list4dir1"))->isChecked());
    // ... and subdir on again with list4dir1 checked enables it.
    subdir->setChecked(true);
    QCOMPARE(enabled(base), QStringLiteral("11"));

    // The rule that ran last holds: indent off disables the unit, subdir
    // toggled enables it again whatever indent says.
    indent->setChecked(false);
    QCOMPARE(enabled(ind), QStringLiteral("0000"));
    subdir->setChecked(false);
    subdir->setChecked(true);
    QCOMPARE(enabled(ind), QStringLiteral("1111"));
    QVERIFY(!indent->isChecked());
    indent->setChecked(true);
    indent->setChecked(false);
    QCOMPARE(enabled(ind), QStringLiteral("0000"));
    // indent on enables the unit even without subdir.
    subdir->setChecked(false);
    indent->setChecked(true);
    QCOMPARE(enabled(ind), QStringLiteral("1111"));
    QCOMPARE(enabled(tree), QStringLiteral("000000000"));
    // A disabled control keeps its value.
    QVERIFY(Find<QCheckBox>(w, QStringLiteral("skipempty"))->isChecked());
  }

  // A handler runs when its control's state changes and only then: setting a
  // switch to the state it has runs nothing.
  void handlersRunOnChangeOnly() {
    TForm1 w;
    auto* subdir = Find<QCheckBox>(w, QStringLiteral("subdir"));
    auto* list4dir0 = Find<QRadioButton>(w, QStringLiteral("list4dir0"));
    list4dir0->setEnabled(true);
    subdir->setChecked(false);  // already off: subdirClick does not run
    QVERIFY(list4dir0->isEnabled());
    subdir->click();
    subdir->click();
    QVERIFY(!list4dir0->isEnabled());

    // A radio button turned off (by its neighbour) runs nothing.
    auto* label4 = Find<QLabel>(w, QStringLiteral("Label4"));
    Find<QRadioButton>(w, QStringLiteral("slash1"))->click();
    Find<QRadioButton>(w, QStringLiteral("slash2"))->click();
    QCOMPARE(label4->text(), QStringLiteral("//"));
    QCOMPARE(Find<QLabel>(w, QStringLiteral("Label13"))->text(), QStringLiteral("/"));
    label4->setText(QStringLiteral("mark"));
    Find<QRadioButton>(w, QStringLiteral("slash2"))->setChecked(true);
    QCOMPARE(label4->text(), QStringLiteral("mark"));
    Find<QRadioButton>(w, QStringLiteral("slash1"))->click();
    QCOMPARE(label4->text(), QStringLiteral("\\\\"));
    QCOMPARE(Find<QLabel>(w, QStringLiteral("Label13"))->text(), QStringLiteral("\\"));
  }

  void mirroredCommentSwitches() {
    TForm1 w;
    auto* title = Find<QCheckBox>(w, QStringLiteral("tagscomm1"));
    auto* footer = Find<QCheckBox>(w, QStringLiteral("tagscomm"));
    footer->click();
    QVERIFY(title->isChecked());
    title->click();
    QVERIFY(!footer->isChecked());
    QVERIFY(!title->isChecked());
  }

  void basenameRunsCanStart() {
    TForm1 w;
    Find<QCheckBox>(w, QStringLiteral("subdir"))->setChecked(true);
    Find<QRadioButton>(w, QStringLiteral("list4dir1"))->setChecked(true);
    auto* basename = Find<QLineEdit>(w, QStringLiteral("basename"));
    auto* label = Find<QLabel>(w, QStringLiteral("baselabel"));
    // CanStart is seen by what it sets: the label follows the rule again.
    label->setEnabled(false);
    QTest::keyClicks(basename, QStringLiteral("i"));
    QVERIFY(label->isEnabled());
  }

  void tabShowRefreshesEveryEditorOnThePage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("dirTab") << QStringLiteral("dirTab") << QStringList{QStringLiteral("dir")};
    QTest::newRow("fileTab") << QStringLiteral("fileTab") << QStringList{QStringLiteral("file")};
    QTest::newRow("replTab") << QStringLiteral("replTab")
                             << QStringList{QStringLiteral("repl0"), QStringLiteral("repl1")};
    QTest::newRow("exclTab") << QStringLiteral("exclTab")
                             << QStringList{QStringLiteral("excl"), QStringLiteral("mask")};
  }
  void tabShowRefreshesEveryEditorOnThePage() {
    QFETCH(QString, page);
    QFETCH(QStringList, keys);
    TForm1 w;
    w.show();
    // Stale button states everywhere, as a project load leaves them.
    for (const ListEditorNames& n : ListEditorTable()) {
      w.Editor(n.key)->SetEntries({QStringLiteral("a"), QStringLiteral("b")});
      w.Editor(n.key)->box()->setCurrentRow(0);
      for (QToolButton* b : w.Editor(n.key)->buttons()) b->setEnabled(false);
      QSignalBlocker blocker(w.Editor(n.key)->edit());
      w.Editor(n.key)->edit()->setText(QStringLiteral("x"));
    }
    auto* outer = Find<QTabWidget>(w, QStringLiteral("PageControl1"));
    outer->setCurrentWidget(Find<QWidget>(w, page));
    for (const ListEditorNames& n : ListEditorTable()) {
      const bool refreshed = keys.contains(n.key);
      ListEditor* e = w.Editor(n.key);
      QCOMPARE(e->dn()->isEnabled(), refreshed);
      QVERIFY(!e->up()->isEnabled());
      QCOMPARE(e->del()->isEnabled(), refreshed);
      QCOMPARE(e->add()->isEnabled(), refreshed);
      QCOMPARE(e->modif()->isEnabled(), refreshed);
    }
  }

  void addAndDeleteRunCanStart() {
    TForm1 w;
    Find<QCheckBox>(w, QStringLiteral("subdir"))->setChecked(true);
    Find<QRadioButton>(w, QStringLiteral("list4dir1"))->setChecked(true);
    auto* label = Find<QLabel>(w, QStringLiteral("baselabel"));
    ListEditor* e = w.Editor(QStringLiteral("file"));
    label->setEnabled(false);
    e->edit()->setText(QStringLiteral("<NAME>"));
    e->add()->click();
    QVERIFY(label->isEnabled());
    label->setEnabled(false);
    e->box()->setCurrentRow(0);
    e->del()->click();
    QVERIFY(label->isEnabled());
    label->setEnabled(false);
    e->modif()->setEnabled(true);
    e->ItemModif();
    QVERIFY(!label->isEnabled());
  }

  // ---- The source directory chooser ----

  void sourceChooser() {
    TForm1 w;
    QDir(tmp_.path()).mkpath(QStringLiteral("music/rock"));
    auto* startfrom = Find<QLineEdit>(w, QStringLiteral("startfrom"));
    Find<QCheckBox>(w, QStringLiteral("subdir"))->setChecked(true);
    Find<QRadioButton>(w, QStringLiteral("list4dir1"))->setChecked(true);
    auto* label = Find<QLabel>(w, QStringLiteral("baselabel"));
    auto opening = [&] {
      QString shown;
      AnswerModal<SourceDirDialog>([&shown](SourceDirDialog* d) {
        shown = d->findChild<QLineEdit*>(QStringLiteral("path"))->text();
        d->reject();
      });
      Click(w, QStringLiteral("SpeedButton9"));
      return shown;
    };
    const QString here = QDir::homePath();  // the chooser shows host paths

    // Empty, or a directory that is gone: the home folder. An existing
    // one: there. Cancelled: nothing changes and CanStart does not run.
    label->setEnabled(false);
    QCOMPARE(opening(), here);
    QVERIFY(!label->isEnabled());
    QVERIFY(startfrom->text().isEmpty());
    startfrom->setText(QStringLiteral("T:\\gone"));
    QCOMPARE(opening(), here);
    startfrom->setText(QStringLiteral("T:\\music\\rock"));
    QCOMPARE(opening(), Path(QStringLiteral("music/rock")));
    startfrom->setText(Path(QStringLiteral("music")));
    QCOMPARE(opening(), Path(QStringLiteral("music")));

    // A drive's root loses its trailing separator; CanStart runs.
    auto choose = [&](const QString& typed) {
      AnswerModal<SourceDirDialog>([typed](SourceDirDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("path"))->setText(typed);
        d->accept();
      });
      Click(w, QStringLiteral("SpeedButton9"));
    };
    // The field shows the host path; the job keeps the drive path.
    choose(QStringLiteral("T:\\"));
    QCOMPARE(startfrom->text(), tmp_.path());
    QCOMPARE(w.Settings().startfrom, "T:");
    QVERIFY(label->isEnabled());
    choose(Path(QStringLiteral("music")));
    QCOMPARE(startfrom->text(), Path(QStringLiteral("music")));
    QCOMPARE(w.Settings().startfrom, "T:\\music");
  }

  // ---- The output file chooser and the project save ----

  void outputChooser() {
    TForm1 w;
    QDir(tmp_.path()).mkpath(QStringLiteral("src"));
    auto* startfrom = Find<QLineEdit>(w, QStringLiteral("startfrom"));
    auto* singlename = Find<QLineEdit>(w, QStringLiteral("singlename"));
    startfrom->setText(QStringLiteral("T:\\src"));
    Find<QCheckBox>(w, QStringLiteral("subdir"))->setChecked(true);
    Find<QRadioButton>(w, QStringLiteral("list4dir1"))->setChecked(true);
    auto* label = Find<QLabel>(w, QStringLiteral("baselabel"));

    // The dialog as set up: title, filter, default extension, name, folder.
    QString title, folder, typed;
    QStringList filters;
    AnswerModal<FileDialog>([&](FileDialog* d) {
      title = d->windowTitle();
      filters = d->nameFilters();
      folder = d->directory().absolutePath();
      typed = d->selectedFiles().value(0);
      d->reject();
    });
    label->setEnabled(false);
    Click(w, QStringLiteral("SpeedButton3"));
    QCOMPARE(title, QStringLiteral("Сохранить список"));
    QCOMPARE(filters, (QStringList{QStringLiteral("Текст (*.txt) (*.txt)"),
                                   QStringLiteral("HTML (*.html,*.htm) (*.html *.htm)"),
                                   QStringLiteral("Все файлы (*.*) (*)"),
                                   QStringLiteral("Плей-лист (*.m3u, *.m3u8) (*.m3u *.m3u8)")}));
    QCOMPARE(folder, Path(QStringLiteral("src")));
    QCOMPARE(QFileInfo(typed).completeBaseName(), QStringLiteral("Без имени"));
    // Cancelled: singlename unchanged, CanStart ran.
    QVERIFY(singlename->text().isEmpty());
    QVERIFY(label->isEnabled());

    // Confirmed on a file that does not exist yet: asked before creating,
    // the default extension added, the host path shown.
    label->setEnabled(false);
    AnswerModal<FileDialog>([&](FileDialog* d) {
      d->selectNameFilter(d->nameFilters()[1]);
      ChooseFile(d, Path(QStringLiteral("list")));
      AnswerMessage(message_, QMessageBox::Yes);
      d->accept();
    });
    Click(w, QStringLiteral("SpeedButton3"));
    QCOMPARE(message_.shown, 1);
    QVERIFY(message_.text.contains(QStringLiteral("Создать")));
    QCOMPARE(singlename->text(), Path(QStringLiteral("list.txt")));
    QCOMPARE(w.Settings().singlename, "T:\\list.txt");
    QVERIFY(label->isEnabled());
    QVERIFY(!QFileInfo::exists(Path(QStringLiteral("list.txt"))));  // only chosen

    // "No" to the question keeps the dialog open; an existing file asks to
    // be replaced. The filter picked last is selected again, in the project
    // save too, which also opens in the source directory.
    WriteFile(Path(QStringLiteral("old.txt")), "x");
    ShownMessage no, yes;
    QString filter;
    AnswerModal<FileDialog>([&](FileDialog* d) {
      filter = d->selectedNameFilter();
      ChooseFile(d, Path(QStringLiteral("old.txt")));
      AnswerMessage(no, QMessageBox::No);
      d->accept();
      QVERIFY(d->isVisible());
      AnswerMessage(yes, QMessageBox::Yes);
      d->accept();
    });
    Click(w, QStringLiteral("SpeedButton3"));
    QCOMPARE(filter, QStringLiteral("HTML (*.html,*.htm)"));
    QVERIFY(no.text.contains(QStringLiteral("Заменить")));
    QCOMPARE(yes.shown, 1);
    QCOMPARE(singlename->text(), Path(QStringLiteral("old.txt")));

    QString suffix;
    AnswerModal<FileDialog>([&](FileDialog* d) {
      title = d->windowTitle();
      filters = d->nameFilters();
      filter = d->selectedNameFilter();
      folder = d->directory().absolutePath();
      suffix = d->defaultSuffix();
      typed = d->selectedFiles().value(0);
      d->reject();
    });
    Click(w, QStringLiteral("SpeedButton2"));
    QCOMPARE(title, QStringLiteral("Сохранить настройки"));
    QCOMPARE(suffix, QStringLiteral("cxl"));
    QCOMPARE(QFileInfo(typed).fileName(), QStringLiteral("Без имени.cxl"));
    QCOMPARE(filters, (QStringList{QStringLiteral("Файл Catalix (*.cxl) (*.cxl)"),
                                   QStringLiteral("Все файлы (*.*) (*)")}));
    QCOMPARE(filter, QStringLiteral("Все файлы (*.*)"));
    QCOMPARE(folder, Path(QStringLiteral("src")));

    // A folder that does not exist is refused, the dialog stays open.
    ShownMessage missing;
    AnswerModal<FileDialog>([&](FileDialog* d) {
      ChooseFile(d, Path(QStringLiteral("nowhere/list.txt")));
      AnswerMessage(missing);
      d->accept();
      QVERIFY(d->isVisible());
      d->reject();
    });
    Click(w, QStringLiteral("SpeedButton3"));
    QCOMPARE(missing.shown, 1);
    QCOMPARE(singlename->text(), Path(QStringLiteral("old.txt")));
  }

  // Size and place are remembered per user, nothing of the job.
  void geometryIsRemembered() {
    {
      TForm1 w;
      w.show();
      w.resize(620, 480);
      Find<QLineEdit>(w, QStringLiteral("cntstart"))->setText(QStringLiteral("9"));
      AnswerMessage(message_, QMessageBox::Discard);  // the edited job is not kept
      QVERIFY(w.close());
    }
    TForm1 again;
    QCOMPARE(again.size(), QSize(620, 480));
    QCOMPARE(Find<QLineEdit>(again, QStringLiteral("cntstart"))->text(), QStringLiteral("0"));
    again.resize(400, 270);
    again.close();
  }

  void freshWindowSavesTheDefaultProject() {
    TForm1 w;
    Save(w, Path(QStringLiteral("fresh.cxl")));
    QCOMPARE(ReadFile(Path(QStringLiteral("fresh.cxl"))),
             QByteArray::fromStdString(FreshProjectFile()));
  }

  // ---- Project load ----

  void loadAndSaveAreByteIdentical_data() {
    QTest::addColumn<QByteArray>("project");
    const QDir examples(QStringLiteral(CATALIX_SOURCE_DIR "/examples"));
    for (const QString& f : examples.entryList({QStringLiteral("*.cxl")}))
      QTest::newRow(qPrintable(f)) << ReadFile(examples.filePath(f));
    // Every value away from its default, Cyrillic bytes, blanks, empty entries,
    // line feeds inside a text, a list entry and a memo line.
    QTest::newRow("everything") << QByteArray(
        "[tree]\r\n1\r\n0\r\n1\r\n0\r\n1\r\n1\r\n7\r\n[source]\r\nT:\\\xcc\xf3\xe7\xfb\xea\xe0\r\n"
        "[target]\r\nT:\\out.txt\r\n index.htm \r\n0\r\n0\r\n0\r\n1\r\n--\r\n[counter]\r\n"
        "+5\r\n-2\r\n0\r\n1\r\n[slash]\r\n0\r\n1\r\n1\r\n[filecut]\r\n<b>\nx\r\n</b>\r\n"
        "[dirpattern]\r\n<1DIR>\r\n\r\n  <2DIR>\\<1DIR>\r\n[filepattern]\r\n<NAME>\t<EXT>\r\n"
        "<#> <SIZE>\nwith a line feed\r\n[replace0]\r\n01: a\r\n07: \xe0\r\n[replace1]\r\n"
        "01: b\r\n[include]\r\n*.mp3\r\n*.txt\r\n[exclude]\r\ntmp\r\n[title]\r\n<html>\r\n"
        "\r\na line\nfeed\r\n[footer]\r\n</html>\r\n\r\n");
    // A JSON list: its title and footer open and close the array, the values
    // are JSON strings and a comma stands between two entries.
    QTest::newRow("JSON") << QByteArray::fromStdString(FreshProjectFile())
                                 .replace("[title]\r\n", "[title]\r\n{\"files\":[\r\n")
                                 .replace("[footer]\r\n", "[footer]\r\n]}\r\n")
                                 .replace("[order]\r\n",
                                          "[values]\r\njson\r\n[entrysep]\r\n,\r\n[order]\r\n");
    // A UTF-8 project (the window starts in Windows-1251 here): Japanese,
    // Cyrillic and an emoji, which Windows-1251 could not hold.
    QTest::newRow("UTF-8") << QByteArray::fromStdString(FreshProjectFile())
                                  .replace("[source]\r\n", "[source]\r\nT:\\\xe5\x86\x99\xe7\x9c\x9f")
                                  .replace("[filepattern]\r\n",
                                           "[filepattern]\r\n<NAME> \xd0\xbc\xd1\x83\xd0\xb7\xd1\x8b"
                                           "\xd0\xba\xd0\xb0 \xf0\x9f\x8e\xb5\r\n");
  }

  // The code page is chosen on the main page; a switch keeps the texts as
  // characters and is refused when one cannot be held. A loaded project
  // whose bytes show a code page makes it the job's.
  void codePageChoice() {
    TForm1 w;
    auto* codepage = Find<QComboBox>(w, QStringLiteral("codepage"));
    auto* basename = Find<QLineEdit>(w, QStringLiteral("basename"));
    QCOMPARE(codepage->currentText(), QStringLiteral("WINDOWS-1251"));  // the test's environment
    QVERIFY(codepage->findText(QStringLiteral("UTF-8")) >= 0);
    basename->setText(QStringLiteral("\u044f.html"));  // "я"
    QCOMPARE(w.Settings().basename, "\xff.html");
    codepage->setCurrentIndex(codepage->findText(QStringLiteral("UTF-8")));
    QCOMPARE(w.Settings().basename, "\xd1\x8f.html");
    basename->setText(QStringLiteral("\u5199.html"));  // "写", now taken
    QCOMPARE(w.Settings().basename, "\xe5\x86\x99.html");

    AnswerMessage(message_);
    codepage->setCurrentIndex(codepage->findText(QStringLiteral("WINDOWS-1251")));
    QCOMPARE(message_.shown, 1);
    // The field by the name the user knows.
    QVERIFY2(message_.text.contains(QStringLiteral("Имя файлов")), qPrintable(message_.text));
    QVERIFY(message_.text.contains(QStringLiteral("WINDOWS-1251")));
    QCOMPARE(codepage->currentText(), QStringLiteral("UTF-8"));
    QCOMPARE(w.Settings().basename, "\xe5\x86\x99.html");

    // A project of the Windows-1251 program loads with its texts, in its
    // code page; an ASCII one keeps the choice.
    WriteFile(Path(QStringLiteral("cp1251.cxl")), "[target]\r\n\r\n\xff.html\r\n");
    Load(w, Path(QStringLiteral("cp1251.cxl")));
    QCOMPARE(codepage->currentText(), QStringLiteral("WINDOWS-1251"));
    QCOMPARE(basename->text(), QStringLiteral("\u044f.html"));
    WriteFile(Path(QStringLiteral("ascii.cxl")), "[target]\r\n\r\nindex.html\r\n");
    Load(w, Path(QStringLiteral("ascii.cxl")));
    QCOMPARE(codepage->currentText(), QStringLiteral("WINDOWS-1251"));
  }
  void loadAndSaveAreByteIdentical() {
    QFETCH(QByteArray, project);
    WriteFile(Path(QStringLiteral("in.cxl")), project);
    TForm1 w;
    Load(w, Path(QStringLiteral("in.cxl")));
    Save(w, Path(QStringLiteral("out.cxl")));
    QCOMPARE(ReadFile(Path(QStringLiteral("out.cxl"))), project);
  }

  // Loaded values go into the controls as the user would set them, so the
  // handlers run in file order.
  void loadRunsTheHandlers() {
    WriteFile(Path(QStringLiteral("p.cxl")),
              "[tree]\r\n1\r\n1\r\n1\r\n0\r\n1\r\n0\r\n200\r\n[target]\r\n\r\n\r\n0\r\n0\r\n0\r\n"
              "0\r\n\r\n[slash]\r\n0\r\n1\r\n0\r\n[counter]\r\n5\r\n");
    TForm1 w;
    Find<QCheckBox>(w, QStringLiteral("tagscomm1"))->setChecked(true);
    Load(w, Path(QStringLiteral("p.cxl")));
    // list4dir1 read later wins; subdir on, so basename is enabled.
    QVERIFY(Find<QRadioButton>(w, QStringLiteral("list4dir1"))->isChecked());
    QVERIFY(!Find<QRadioButton>(w, QStringLiteral("list4dir0"))->isChecked());
    QVERIFY(Find<QLineEdit>(w, QStringLiteral("basename"))->isEnabled());
    // Both comment switches end with the tagscomm1 line.
    QVERIFY(!Find<QCheckBox>(w, QStringLiteral("tagscomm"))->isChecked());
    QVERIFY(!Find<QCheckBox>(w, QStringLiteral("tagscomm1"))->isChecked());
    // indent off after subdir on: indentClick ran last.
    QVERIFY(!Find<QWidget>(w, QStringLiteral("ind_text"))->isEnabled());
    // No indentation unit is on.
    for (const char* n : {"ind_space", "ind_tab", "ind_user"})
      QVERIFY(!Find<QRadioButton>(w, QString::fromLatin1(n))->isChecked());
    QCOMPARE(Find<QLabel>(w, QStringLiteral("Label4"))->text(), QStringLiteral("//"));
    // The level keeps its text; its arrows start from the top of the range.
    const TJobSettings job = w.Settings();
    QCOMPARE(job.maxlev, std::string("200"));
    QCOMPARE(Find<QSpinBox>(w, QStringLiteral("maxlev"))->value(), 100);
    // A file cut short after cntstart: cntstep empty, cntall and cntdir off.
    QCOMPARE(job.cntstart, std::string("5"));
    QCOMPARE(job.cntstep, std::string());
    QVERIFY(!job.cntall && !job.cntdir);
    // A project that names no line end keeps the CR LF of the Windows-1251
    // program, which a fresh window's LF gives way to.
    auto* crlf = Find<QCheckBox>(w, QStringLiteral("crlf"));
    QVERIFY(crlf->isChecked() && job.crlf);
    crlf->click();
    QVERIFY(!w.Settings().crlf);
    // The arrows step the number from the field's value.
    auto* level = Find<QSpinBox>(w, QStringLiteral("maxlev"));
    level->stepBy(-1);
    QCOMPARE(w.Settings().maxlev, std::string("99"));
  }

  void loadStopsAtABadLevel() {
    WriteFile(Path(QStringLiteral("bad.cxl")),
              "[source]\r\nT:\\a\r\n[tree]\r\n1\r\n0\r\n1\r\n1\r\n0\r\n0\r\nabc\r\n"
              "[target]\r\nT:\\x.txt\r\n");
    TForm1 w;
    Find<QCheckBox>(w, QStringLiteral("subdir"))->setChecked(true);
    Find<QRadioButton>(w, QStringLiteral("list4dir1"))->setChecked(true);
    // A state no handler of the file would touch: only a final CanStart would.
    auto* label = Find<QLabel>(w, QStringLiteral("baselabel"));
    label->setEnabled(false);
    AnswerMessage(message_);
    QVERIFY(!w.LoadProjectFile(Path(QStringLiteral("bad.cxl"))));
    QCOMPARE(message_.text, QStringLiteral("'abc' is not a valid integer value."));
    QCOMPARE(message_.caption, QStringLiteral("Catalix"));
    QCOMPARE(message_.icon, QMessageBox::Critical);
    QCOMPARE(Find<QLineEdit>(w, QStringLiteral("startfrom"))->text(), Path(QStringLiteral("a")));
    QCOMPARE(Find<QSpinBox>(w, QStringLiteral("maxlev"))->text(), QStringLiteral("abc"));
    QVERIFY(Find<QLineEdit>(w, QStringLiteral("singlename"))->text().isEmpty());
    QVERIFY(!label->isEnabled());  // CanStart did not run

    // A missing file: the platform's message, CanStart not run either.
    message_ = ShownMessage();
    AnswerMessage(message_);
    QVERIFY(!w.LoadProjectFile(Path(QStringLiteral("missing.cxl"))));
    QCOMPARE(message_.text, QStringLiteral("File not found."));
    QVERIFY(!label->isEnabled());

    // Cancelled: nothing read, CanStart runs.
    DiscardIfAsked(w);
    CancelFileDialog();
    w.Button8Click();
    QVERIFY(label->isEnabled());
  }

  // Project files are files of the user's machine: saved and loaded by their
  // host paths even where no drive of the job covers them.
  void projectOutsideEveryDriveSavesAndLoads() {
    const QByteArray drives = qgetenv("CATALIX_DRIVES");
    QDir(tmp_.path()).mkdir(QStringLiteral("z"));
    qputenv("CATALIX_DRIVES", "Z=" + Path(QStringLiteral("z")).toUtf8());
    {
      TForm1 w;
      Find<QCheckBox>(w, QStringLiteral("subdir"))->setChecked(true);
      Save(w, Path(QStringLiteral("outside.cxl")));
      QVERIFY(ReadFile(Path(QStringLiteral("outside.cxl"))).startsWith("[tree]\r\n1\r\n"));
      TForm1 again;
      Load(again, Path(QStringLiteral("outside.cxl")));
      QVERIFY(Find<QCheckBox>(again, QStringLiteral("subdir"))->isChecked());
    }
    qputenv("CATALIX_DRIVES", drives);
  }

  void openDialogAsDesigned() {
    TForm1 w;
    QString title, suffix;
    QStringList filters;
    AnswerModal<FileDialog>([&](FileDialog* d) {
      title = d->windowTitle();
      suffix = d->defaultSuffix();
      filters = d->nameFilters();
      d->reject();
    });
    Click(w, QStringLiteral("SpeedButton1"));
    QCOMPARE(title, QStringLiteral("Открыть"));
    QCOMPARE(suffix, QStringLiteral("cxl"));
    QCOMPARE(filters, (QStringList{QStringLiteral("Файлы Catalix (*.cxl) (*.cxl)"),
                                   QStringLiteral("Текст (*.txt) (*.txt)"),
                                   QStringLiteral("HTML (*.html, *.htm) (*.html *.htm)"),
                                   QStringLiteral("Все файлы (*.*) (*)")}));
  }

  // A file that cannot be created: the platform's message in the error
  // report box, and no CanStart.
  void saveFailureIsReported() {
    TForm1 w;
    Find<QCheckBox>(w, QStringLiteral("subdir"))->setChecked(true);
    Find<QRadioButton>(w, QStringLiteral("list4dir1"))->setChecked(true);
    auto* label = Find<QLabel>(w, QStringLiteral("baselabel"));
    label->setEnabled(false);
    ShownMessage error;
    AnswerModal<FileDialog>([&](FileDialog* d) {
      ChooseFile(d, QStringLiteral("/proc/catalix-test.cxl"));  // drive Z
      AnswerMessage(message_, QMessageBox::Yes);
      AnswerMessage(error);
      d->accept();
    });
    w.Button7Click();
    // Not a folder for the next dialogs to open in: its files block readers.
    QSettings().remove(QStringLiteral("dialogs/save"));
    QCOMPARE(error.icon, QMessageBox::Critical);
    QCOMPARE(error.caption, QStringLiteral("Catalix"));
    QVERIFY2(error.text.endsWith(QLatin1Char('.')), qPrintable(error.text));
    QVERIFY(!label->isEnabled());
  }

  // ---- Characters the job code page cannot hold ----

  void refusesWhatTheCodePageCannotHold() {
    TForm1 w;
    w.show();
    auto* edit = Find<QLineEdit>(w, QStringLiteral("filetext"));
    edit->setFocus();
    Type(edit, QStringLiteral("a\u2713b\u0416"));
    QCOMPARE(edit->text(), QStringLiteral("ab\u0416"));
    QVERIFY(QToolTip::text().contains(QStringLiteral("\u2713")));
    QVERIFY(QToolTip::text().contains(QStringLiteral("WINDOWS-1251")));

    auto* memo = Find<QPlainTextEdit>(w, QStringLiteral("titlememo"));
    memo->setFocus();
    Type(memo, QStringLiteral("x\u20acy"));  // the euro sign is in 1251
    QApplication::clipboard()->setText(QStringLiteral("\u4e2d-\u00e9-z"));
    memo->paste();
    QCOMPARE(memo->toPlainText(), QStringLiteral("x\u20acy--z"));
    QCOMPARE(w.Settings().titlememo, std::vector<std::string>{std::string("x\x88y--z")});
  }
};

}  // namespace catalix

QTEST_MAIN(catalix::MainWindowTest)
#include "main_window_test.moc"
