// SourceDirDialog over a temporary tree mapped as drive T (and U below it).
// Message boxes and the modal dialog are answered through
// QApplication::activeModalWidget().
#include <QtTest>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <functional>

#include "ui/source_dir_dialog.h"
#include "ui/source_dir_dialog_places.h"
#include "ui/language.h"

namespace catalix {
namespace {

// Calls `answer` with the active modal widget as soon as there is one of
// type T (polled, so it works whatever opens the modal loop).
template <typename T>
void AnswerModal(std::function<void(T*)> answer) {
  // Owned by the application, as this call returns before the modal loop opens. Arm it first, then
  // do what opens the dialog.
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    // With no modal widget active, or one of another type, the cast gives null and the next tick
    // tries again.
    if (auto* widget = qobject_cast<T*>(QApplication::activeModalWidget())) {
      // Stopped before `answer` runs, as an answer that waits in an event loop of its own would
      // else be called again by the next tick. The timer is still emitting here, hence
      // deleteLater() and no plain delete.
      timer->stop();
      timer->deleteLater();
      answer(widget);
    }
  });
  timer->start(10);
}

void ClickButton(QMessageBox* box, QMessageBox::StandardButton which) {
  // `which` must be a button the box was made with, as button() gives null for another. The click
  // ends the box's modal loop.
  box->button(which)->click();
}

// Takes a copy, since replace() changes the string in place: "/a/b" becomes "\a\b".
QString Native(QString host) { return host.replace(QLatin1Char('/'), QLatin1Char('\\')); }

}  // namespace

// Drives real dialogs through their named child widgets and checks the path field, the tree, the
// drive list and the result. initTestCase() builds the directory tree and the drive map once,
// init() empties the settings before each test and each data row, and a slot ending in _data
// supplies the rows of the slot named without it. What a test creates under tmp_ stays for the
// later ones unless it removes it.
class SourceDirDialogTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir tmp_;
  // Filled in initTestCase(), as the map needs the path of tmp_. The dialogs keep a reference to
  // it, so it has to outlive them.
  std::optional<DriveMap> drives_;
  // Can hold the Cyrillic folder name of the tree but not the Chinese one, which gives a name to
  // accept and a name to refuse.
  CodePage code_page_{"WINDOWS-1251"};

  // `rel` has no leading slash: "u/deep" gives the temporary directory, "/" and "u/deep".
  QString Host(const QString& rel) const { return tmp_.path() + QLatin1Char('/') + rel; }

  // These lookups use the object names set in the dialog's constructor; a name changed there gives
  // null here.
  static QComboBox* Drives(QDialog& d) { return d.findChild<QComboBox*>(QStringLiteral("drives")); }
  static QTreeView* Tree(QDialog& d) { return d.findChild<QTreeView*>(QStringLiteral("tree")); }
  static QLineEdit* Path(QDialog& d) { return d.findChild<QLineEdit*>(QStringLiteral("path")); }
  static QLabel* Problem(QDialog& d) { return d.findChild<QLabel*>(QStringLiteral("problem")); }
  static QListWidget* Places(QDialog& d) {
    return d.findChild<QListWidget*>(QStringLiteral("places"));
  }
  // The host directories of the places, in their order (headings left out).
  static QStringList PlaceDirs(QDialog& d) {
    QStringList dirs;
    // Qt::UserRole is the role FillPlaces() keeps the host directory under. A heading has no data
    // there, which reads as an empty string.
    for (int row = 0; row < Places(d)->count(); ++row)
      if (const QString dir = Places(d)->item(row)->data(Qt::UserRole).toString(); !dir.isEmpty())
        dirs << dir;
    return dirs;
  }
  // The first match is returned, so a directory listed as a recent folder and again as a volume
  // gives its recent item; null means it is not listed.
  static QListWidgetItem* PlaceOf(QDialog& d, const QString& dir) {
    for (int row = 0; row < Places(d)->count(); ++row)
      if (Places(d)->item(row)->data(Qt::UserRole).toString() == dir) return Places(d)->item(row);
    return nullptr;
  }
  static QString TreePath(QTreeView* tree, const QModelIndex& index) {
    // The static cast holds because the dialog sets its QFileSystemModel on the tree directly,
    // with no proxy model between.
    return static_cast<QFileSystemModel*>(tree->model())->filePath(index);
  }

  // Types `text` into the path field and confirms.
  static void Confirm(SourceDirDialog& d, const QString& text) {
    // setText() emits no textEdited, so neither the completion nor ClearProblem() runs before
    // accept().
    Path(d)->setText(text);
    d.accept();
  }

 private slots:
  void initTestCase() {
    ShowLanguage(Language::kRussian);  // the messages as the Russian interface shows them
    QVERIFY(tmp_.isValid());
    // The recent folders in settings of this process alone.
    static QTemporaryDir settings;
    // Affects QSettings objects made after it, so it comes before the first use of the recent
    // folders. The directory is static in order to outlast this slot.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    // U lies inside T, so a directory under "u" is covered by both. Z is not given here, yet the
    // dialog lists it, and it covers what T and U do not, such as the home folder.
    drives_.emplace("T=" + tmp_.path().toStdString() + ";U=" + tmp_.path().toStdString() + "/u");
    // mkpath() makes the parents too, so "music" and "u" come to exist with their subfolders.
    for (const QString& dir :
         {QStringLiteral("music/rock"), QStringLiteral("music/\u0440\u043e\u043a"),
          QStringLiteral("u/deep"), QStringLiteral("\u4e2d")})
      QVERIFY(QDir().mkpath(Host(dir)));
    // Stands where a directory is expected: as the typed path itself, and as a parent of a path to
    // create.
    QFile file(Host(QStringLiteral("file.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
  }

  void init() { QSettings().clear(); }  // no folder used before

  void opensAtTheHostDir() {
    SourceDirDialog d(*drives_, code_page_, Host(QStringLiteral("music/rock")));
    QCOMPARE(d.windowTitle(), QStringLiteral("Выбор каталога"));
    QVERIFY(d.isModal());
    QVERIFY(!(d.windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(Drives(d)->count(), 3);  // T, U, Z
    QCOMPARE(Drives(d)->currentText(), QStringLiteral("T:  ") + tmp_.path());
    // The tree's root is the drive's directory, while the directory asked for is the current row
    // below it.
    QCOMPARE(TreePath(Tree(d), Tree(d)->rootIndex()), tmp_.path());
    QCOMPARE(TreePath(Tree(d), Tree(d)->currentIndex()), Host(QStringLiteral("music/rock")));
    QCOMPARE(Path(d)->text(), Host(QStringLiteral("music/rock")));  // the host path
    QVERIFY(Problem(d)->isHidden());

    // Directories only, hidden ones left out.
    QVERIFY(QDir().mkpath(Host(QStringLiteral(".hidden"))));
    auto* model = static_cast<QFileSystemModel*>(Tree(d)->model());
    const QModelIndex root = Tree(d)->rootIndex();
    // Reads the rows anew at each call, which the repeated comparison below needs.
    const auto names = [model, root] {
      QStringList list;
      for (int row = 0; row < model->rowCount(root); ++row)
        list << model->fileName(model->index(row, 0, root));
      // Sorted so that the order in which the model holds the rows does not matter; the Chinese
      // name comes after the Latin ones.
      list.sort();
      return list;
    };
    // The model lists the folder in the background, so the comparison is repeated until it holds
    // or times out. file.txt and .hidden lie in the same folder and must not show up.
    QTRY_COMPARE(names(), (QStringList{QStringLiteral("music"), QStringLiteral("u"),
                                       QStringLiteral("\u4e2d")}));
  }

  // The longest mapped prefix names the opening directory.
  void opensOnTheDriveThatCoversTheDir() {
    SourceDirDialog d(*drives_, code_page_, Host(QStringLiteral("u/deep")));
    QCOMPARE(Drives(d)->currentText(), QStringLiteral("U:  ") + Host(QStringLiteral("u")));
    QCOMPARE(Path(d)->text(), Host(QStringLiteral("u/deep")));
  }

  void opensAtHome_data() {
    QTest::addColumn<QString>("drives");  // empty: the test's map
    QTest::addColumn<QString>("host_dir");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("drive");
    // Home is expected because init() has left no recent folder, which OpeningDir() would try
    // first.
    const QString home = QDir::homePath();
    const QString z = QStringLiteral("Z:");
    QTest::newRow("empty") << QString() << QString() << home << z;
    QTest::newRow("missing") << QString() << Host(QStringLiteral("nothere")) << home << z;
    QTest::newRow("a file") << QString() << Host(QStringLiteral("file.txt")) << home << z;
    // No drive covers the home folder: the first drive's root.
    QTest::newRow("uncovered") << QStringLiteral("Z=") + Host(QStringLiteral("u/deep")) +
                                      QStringLiteral(";Y=") + Host(QStringLiteral("u"))
                               << QString() << Host(QStringLiteral("u")) << QStringLiteral("Y:");
  }
  void opensAtHome() {
    QFETCH(QString, drives);
    QFETCH(QString, host_dir);
    QFETCH(QString, opened);
    QFETCH(QString, drive);
    // In the "uncovered" row Z is redefined, so nothing covers home any more. Z is named first
    // there, but the list has Y first, and the dialog opens at Y's directory, "u".
    const DriveMap map = drives.isEmpty() ? *drives_ : DriveMap(drives.toStdString());
    SourceDirDialog d(map, code_page_, host_dir);
    QCOMPARE(Path(d)->text(), opened);
    // Matched by its start, as the item's text goes on with the host directory after the letter.
    QCOMPARE(Drives(d)->currentIndex(), Drives(d)->findText(drive, Qt::MatchStartsWith));
  }

  void driveSwitchAndTreeSetThePath() {
    SourceDirDialog d(*drives_, code_page_, Host(QStringLiteral("music")));
    // The change of index runs DriveChosen(), which roots the tree at U and writes U's directory
    // into the path field.
    Drives(d)->setCurrentIndex(Drives(d)->findText(QStringLiteral("U:"), Qt::MatchStartsWith));
    QCOMPARE(TreePath(Tree(d), Tree(d)->rootIndex()), Host(QStringLiteral("u")));
    QCOMPARE(Path(d)->text(), Host(QStringLiteral("u")));

    auto* model = static_cast<QFileSystemModel*>(Tree(d)->model());
    // Setting the current index has the effect of moving there by hand: TreeMoved() writes the
    // path, and accept() takes it from the field.
    Tree(d)->setCurrentIndex(model->index(Host(QStringLiteral("u/deep"))));
    QCOMPARE(Path(d)->text(), Host(QStringLiteral("u/deep")));
    d.accept();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.chosenDir(), Host(QStringLiteral("u/deep")));
  }

  // Every form typed gives the clean host directory.
  void typedPathIsMapped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    const QString rock = Host(QStringLiteral("music/rock"));
    QTest::newRow("drive path") << QStringLiteral("T:\\music\\rock") << rock;
    // The letter is expected to match in either case, and the separator at the end to be gone from
    // the result.
    QTest::newRow("lower-case letter, trailing separator")
        << QStringLiteral("t:\\music\\rock\\") << rock;
    QTest::newRow("forward slashes") << QStringLiteral("T:/music/rock") << rock;
    QTest::newRow("dot-dot") << QStringLiteral("T:\\music\\rock\\..")
                             << Host(QStringLiteral("music"));
    // ".." stops at the drive's folder, as "C:\.." is "C:\".
    QTest::newRow("dot-dot above the drive")
        << QStringLiteral("T:\\..\\..\\music") << Host(QStringLiteral("music"));
    // The shortest text accept() takes for a drive path: two characters, the second a colon.
    QTest::newRow("drive root") << QStringLiteral("T:") << tmp_.path();
    QTest::newRow("drive root with separator")
        << QStringLiteral("U:\\") << Host(QStringLiteral("u"));
    QTest::newRow("host path") << Host(QStringLiteral("music")) << Host(QStringLiteral("music"));
    // Both are resolved at once: "music/rock/../" ends as "music", without the slash.
    QTest::newRow("host path, trailing slash and dot-dot")
        << Host(QStringLiteral("music/rock/../")) << Host(QStringLiteral("music"));
    // Z spells the whole host path, so the same directory is reached as through U, and the host
    // path given back does not tell the drives apart.
    QTest::newRow("through another drive")
        << QStringLiteral("Z:") + Native(Host(QStringLiteral("u/deep")))
        << Host(QStringLiteral("u/deep"));
    QTest::newRow("Cyrillic name") << QStringLiteral("T:\\music\\\u0440\u043e\u043a")
                                   << Host(QStringLiteral("music/\u0440\u043e\u043a"));
  }
  void typedPathIsMapped() {
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    SourceDirDialog d(*drives_, code_page_, QString());
    Confirm(d, typed);
    // Compared before the result, so a row that fails shows the reason the path was refused.
    QCOMPARE(Problem(d)->text(), QString());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.chosenDir(), chosen);
  }

  void refusedPathsSayWhy_data() {
    QTest::addColumn<QString>("drives");  // empty: the test's map
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("problem");
    // accept() trims the text first, so blanks count as no path.
    QTest::newRow("empty") << QString() << QStringLiteral("  ")
                           << QStringLiteral("Введите или выберите каталог.");
    QTest::newRow("relative") << QString() << QStringLiteral("music")
                              << QStringLiteral(
                                     "Введите полный путь, например /home или Z:\\home.");
    // No drive Q is mapped: ToHost() throws IoError, which accept() turns into a reason naming the
    // letter typed.
    QTest::newRow("unmapped drive") << QString() << QStringLiteral("Q:\\music")
                                    << QStringLiteral("Диск Q: не назначен в CATALIX_DRIVES.");
    QTest::newRow("a file") << QString() << QStringLiteral("T:\\file.txt")
                            << Host(QStringLiteral("file.txt")) +
                                   QStringLiteral(" не является каталогом.");
    // This directory exists and a drive covers it, so its name alone is the reason.
    QTest::newRow("name outside the code page")
        << QString() << QStringLiteral("T:\\\u4e2d")
        << QStringLiteral("Имя %1 не записывается в кодовой странице WINDOWS-1251.")
               .arg(Host(QStringLiteral("\u4e2d")));
    // With Z moved to "u", "/usr" lies on no drive. Refusal() checks this first, before the name
    // and before the disk.
    QTest::newRow("no drive covers it (Z redefined)")
        << QStringLiteral("T=") + tmp_.path() + QStringLiteral(";Z=") + Host(QStringLiteral("u"))
        << QStringLiteral("/usr")
        << QStringLiteral("/usr не лежит ни на одном диске CATALIX_DRIVES.");
  }
  void refusedPathsSayWhy() {
    QFETCH(QString, drives);
    QFETCH(QString, typed);
    QFETCH(QString, problem);
    // Declared before the dialog, which keeps a reference to the map and so must be destroyed
    // first.
    const DriveMap map = drives.isEmpty() ? *drives_ : DriveMap(drives.toStdString());
    SourceDirDialog d(map, code_page_, tmp_.path());
    Confirm(d, typed);
    QCOMPARE(Problem(d)->text(), problem);
    QVERIFY(!Problem(d)->isHidden());
    // A dialog that was never run has the result 0, which is Rejected; finding it unchanged shows
    // that accept() did not go through.
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(d.chosenDir(), QString());

    // Editing the path clears the reason.
    QTest::keyClick(Path(d), Qt::Key_Backspace);
    // Each row leaves at least one character in the field, so Backspace is an edit and emits
    // textEdited, which ClearProblem() is connected to.
    QCOMPARE(Problem(d)->text(), QString());
    QVERIFY(Problem(d)->isHidden());
  }

  // "No" keeps the dialog open and creates nothing; "Yes" creates the
  // directory with its parents and accepts.
  void missingDirIsCreatedOnYesOnly() {
    const QString host = Host(QStringLiteral("new/a/b"));
    SourceDirDialog d(*drives_, code_page_, tmp_.path());
    QString question;
    // Armed before Confirm(), which does not return until the question is answered.
    AnswerModal<QMessageBox>([&question](QMessageBox* box) {
      question = box->text();
      ClickButton(box, QMessageBox::No);
    });
    Confirm(d, QStringLiteral("T:\\new\\a\\b"));
    QCOMPARE(question, QStringLiteral("Каталог %1 не существует.\nСоздать его?").arg(host));
    QCOMPARE(d.result(), int(QDialog::Rejected));
    // "new" is the topmost of the three missing folders, so it would exist if any of them had been
    // made.
    QVERIFY(!QFileInfo::exists(Host(QStringLiteral("new"))));

    // The first timer went with its answer, so the second question needs one of its own. The path
    // field still holds the typed path, and accept() alone is enough.
    AnswerModal<QMessageBox>([](QMessageBox* box) { ClickButton(box, QMessageBox::Yes); });
    d.accept();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(QFileInfo(host).isDir());
    QCOMPARE(d.chosenDir(), host);
  }

  void creatingCanFail() {
    SourceDirDialog d(*drives_, code_page_, tmp_.path());
    AnswerModal<QMessageBox>([](QMessageBox* box) { ClickButton(box, QMessageBox::Yes); });
    // The path does not exist, so Refusal() lets it pass and the question is asked; mkpath() then
    // fails, as "sub" cannot be made inside a file.
    Confirm(d, QStringLiteral("T:\\file.txt\\sub"));  // a file on the way
    QCOMPARE(
        Problem(d)->text(),
        QStringLiteral("Не удалось создать каталог %1.").arg(Host(QStringLiteral("file.txt/sub"))));
    QCOMPARE(d.result(), int(QDialog::Rejected));
  }

  // Choose() opens at the host directory it is given when there is one, else
  // at the home folder; OK returns the host directory, Cancel nothing.
  void chooseOpensAtTheDir_data() {
    QTest::addColumn<QString>("host_dir");
    QTest::addColumn<QString>("opened");  // the host path shown
    QTest::addColumn<QString>("chosen_dir");
    QTest::addColumn<bool>("ok");
    const QString home = QDir::homePath();
    const QString rock = Host(QStringLiteral("music/rock"));
    QTest::newRow("existing, ok") << rock << rock << rock << true;
    // The directory is the root of U, so the tree has no row to select for it; the path field must
    // name it all the same.
    QTest::newRow("drive root, ok") << Host(QStringLiteral("u")) << Host(QStringLiteral("u"))
                                    << Host(QStringLiteral("u")) << true;
    // The rows that cancel leave `chosen_dir` empty, and it is not compared for them.
    QTest::newRow("existing, cancel")
        << Host(QStringLiteral("music")) << Host(QStringLiteral("music")) << QString() << false;
    QTest::newRow("missing") << Host(QStringLiteral("nothere")) << home << QString() << false;
    QTest::newRow("empty") << QString() << home << home << true;
  }
  // The focus is in the path field: a typed path goes there and Enter takes
  // it. The tree stays as shown while folders come and go under it.
  void typedPathAndEnter() {
    QString focused;
    // No row count is negative, so the check for more than 0 rows fails if the answer below never
    // ran.
    int rows_before = -1, rows_after = -1;
    // Runs inside the modal loop of Choose(), so what it sees goes into locals that are checked
    // once the dialog has closed.
    AnswerModal<SourceDirDialog>([&](SourceDirDialog* d) {
      QLineEdit* path = Path(*d);
      focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
      QTreeView* tree = Tree(*d);
      const auto rows = [tree] { return tree->model()->rowCount(tree->rootIndex()); };
      // The model lists a folder on a thread of its own: the rows are counted
      // once it has listed the folder shown.
      QVERIFY(QTest::qWaitFor([&rows] { return rows() > 0; }));
      rows_before = rows();
      // Made inside the folder the tree shows, where a watching model would add a row for it.
      QDir().mkpath(Host(QStringLiteral("u/appeared")));
      QTest::qWait(300);  // time a watcher would have had to report the new folder
      rows_after = rows();
      // Selected so that the keys replace the opening path and are not added to it.
      path->selectAll();
      QTest::keyClicks(path, QStringLiteral("T:\\music\\rock"));
      // Return presses the default button, OK, which runs accept() and so ends exec().
      QTest::keyClick(path, Qt::Key_Return);
    });
    const std::optional<QString> chosen =
        SourceDirDialog::Choose(nullptr, *drives_, code_page_, Host(QStringLiteral("u")));
    // Removed before the checks, since a failed check leaves the function at once and the folder
    // would stay for the later tests.
    QDir().rmdir(Host(QStringLiteral("u/appeared")));
    QCOMPARE(focused, QStringLiteral("path"));
    QVERIFY(rows_before > 0);
    QCOMPARE(rows_after, rows_before);
    QCOMPARE(chosen.value_or(QString()), Host(QStringLiteral("music/rock")));
  }

  void chooseOpensAtTheDir() {
    QFETCH(QString, host_dir);
    QFETCH(QString, opened);
    QFETCH(QString, chosen_dir);
    QFETCH(bool, ok);
    QString seen;
    AnswerModal<SourceDirDialog>([&seen, ok](SourceDirDialog* d) {
      seen = Path(*d)->text();
      auto* buttons = d->findChild<QDialogButtonBox*>();
      // Clicking the button, where a direct accept() or reject() would do, also tests the
      // connections of the button box.
      buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    const std::optional<QString> chosen =
        SourceDirDialog::Choose(nullptr, *drives_, code_page_, host_dir);
    QCOMPARE(seen, opened);
    QCOMPARE(chosen.has_value(), ok);
    // After Cancel there is no value to dereference.
    if (ok) QCOMPARE(*chosen, chosen_dir);
  }

  // The places: home, the folders used last that still exist, newest first,
  // then the mounted drives; choosing one moves the chooser there.
  void placesMoveTheChooser() {
    const QString music = Host(QStringLiteral("music")), deep = Host(QStringLiteral("u/deep"));
    // The newest is the one remembered last, so the list reads deep, gone, music. "gone" was never
    // created, and SourcePlaces() leaves it out.
    for (const QString& dir : {music, Host(QStringLiteral("gone")), deep})
      RememberSourceFolder(dir);
    SourceDirDialog d(*drives_, code_page_, Host(QStringLiteral("music/rock")));
    const QStringList dirs = PlaceDirs(d);
    // Home, two recent folders and the root volume make four; how many volumes follow depends on
    // the machine.
    QVERIFY(dirs.size() >= 4);
    // Home and "/" are listed because Z covers them; FillPlaces() drops a place without a drive.
    QCOMPARE(dirs.mid(0, 4), (QStringList{QDir::homePath(), deep, music, QStringLiteral("/")}));
    for (const QString& dir : dirs)
      QVERIFY2(!dir.startsWith(QStringLiteral("/proc")) && !dir.startsWith(QStringLiteral("/sys")),
               qPrintable(dir));
    QCOMPARE(Path(d)->text(), Host(QStringLiteral("music/rock")));  // nothing moved yet

    // By the keyboard (the selection) ...
    Places(d)->setCurrentItem(PlaceOf(d, deep));
    // Making an item current selects it as well, so itemSelectionChanged has run PlaceChosen(),
    // which moves from drive T to U.
    QCOMPARE(Path(d)->text(), deep);
    QCOMPARE(Drives(d)->currentText(), QStringLiteral("U:  ") + Host(QStringLiteral("u")));
    QCOMPARE(TreePath(Tree(d), Tree(d)->currentIndex()), deep);
    // ... and by a click, also on the place already selected.
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // Moves the tree away while the place stays selected. Clicking that place again changes no
    // selection, so itemClicked has to bring the chooser back.
    Tree(d)->setCurrentIndex(static_cast<QFileSystemModel*>(Tree(d)->model())->index(
        Host(QStringLiteral("u"))));
    QCOMPARE(Path(d)->text(), Host(QStringLiteral("u")));
    QListWidget* places = Places(d);
    // The click goes to the viewport, as visualItemRect() gives its coordinates.
    QTest::mouseClick(places->viewport(), Qt::LeftButton, {},
                      places->visualItemRect(PlaceOf(d, deep)).center());
    QCOMPARE(Path(d)->text(), deep);
    QTest::mouseClick(places->viewport(), Qt::LeftButton, {},
                      places->visualItemRect(PlaceOf(d, music)).center());
    QCOMPARE(Path(d)->text(), music);
    QCOMPARE(Drives(d)->currentText(), QStringLiteral("T:  ") + tmp_.path());

    // A heading moves nothing.
    QTest::mouseClick(places->viewport(), Qt::LeftButton, {},
                      places->visualItemRect(places->item(1)).center());
    // Row 0 is home, so row 1 is the heading of the recent folders, the first change of kind in
    // the list.
    QCOMPARE(places->item(1)->flags(), Qt::NoItemFlags);
    QCOMPARE(Path(d)->text(), music);
  }

  // A folder chosen goes first among the recent ones, once; the list keeps
  // the newest few. With no folder of the job, the chooser opens at the one
  // used last.
  void recentFolders() {
    SourceDirDialog first(*drives_, code_page_, QString());
    Confirm(first, Host(QStringLiteral("music/rock")));
    QCOMPARE(RecentSourceFolders(), QStringList{Host(QStringLiteral("music/rock"))});
    // The recent list is read while the dialog is constructed, so this one must be made after the
    // first has accepted.
    SourceDirDialog again(*drives_, code_page_, QString());
    QCOMPARE(Path(again)->text(), Host(QStringLiteral("music/rock")));
    // A refused path is not remembered.
    Confirm(again, QStringLiteral("T:\\file.txt"));
    // accept() leaves through Refuse() before it gets to RememberSourceFolder(), so the list is
    // unchanged.
    QCOMPARE(RecentSourceFolders(), QStringList{Host(QStringLiteral("music/rock"))});

    // With the limit at 8 this remembers d0 to d9: music/rock, d0 and d1 fall off, leaving d9 down
    // to d2. Remembering d5 again moves it to the front, so d9 comes second and the size stays 8.
    for (int i = 0; i < kRecentSourceFolders + 2; ++i)
      RememberSourceFolder(Host(QStringLiteral("d%1").arg(i)));
    RememberSourceFolder(Host(QStringLiteral("d5")));
    const QStringList recent = RecentSourceFolders();
    QCOMPARE(recent.size(), kRecentSourceFolders);
    QCOMPARE(recent.first(), Host(QStringLiteral("d5")));
    QCOMPARE(recent.count(Host(QStringLiteral("d5"))), 1);
    QCOMPARE(recent.at(1), Host(QStringLiteral("d%1").arg(kRecentSourceFolders + 1)));
    // None of them exists: home.
    SourceDirDialog d(*drives_, code_page_, QString());
    QCOMPARE(Path(d)->text(), QDir::homePath());
  }

  void userVolumes_data() {
    QTest::addColumn<QString>("root");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("offered");
    QTest::newRow("root") << QStringLiteral("/") << QByteArray("ext4") << true;
    QTest::newRow("home") << QStringLiteral("/home") << QByteArray("btrfs") << true;
    QTest::newRow("USB stick") << QStringLiteral("/media/u/STICK") << QByteArray("vfat") << true;
    // Offered though it lies below /run, unlike the tmpfs at /run/user/1000 further down.
    QTest::newRow("udisks under /run/media")
        << QStringLiteral("/run/media/u/DISK") << QByteArray("exfat") << true;
    QTest::newRow("network") << QStringLiteral("/mnt/nas") << QByteArray("nfs4") << true;
    // tmpfs is not among the system types, so its place decides: offered at /tmp, refused below
    // /run and /dev.
    QTest::newRow("tmpfs /tmp") << QStringLiteral("/tmp") << QByteArray("tmpfs") << true;
    QTest::newRow("proc") << QStringLiteral("/proc") << QByteArray("proc") << false;
    QTest::newRow("sysfs") << QStringLiteral("/sys") << QByteArray("sysfs") << false;
    QTest::newRow("cgroup") << QStringLiteral("/sys/fs/cgroup") << QByteArray("cgroup2") << false;
    QTest::newRow("tmpfs under /run")
        << QStringLiteral("/run/user/1000") << QByteArray("tmpfs") << false;
    QTest::newRow("/dev/shm") << QStringLiteral("/dev/shm") << QByteArray("tmpfs") << false;
    QTest::newRow("snap") << QStringLiteral("/snap/core22/1033") << QByteArray("squashfs") << false;
    // Refused by its type alone, as /media lies below none of the system folders; the snap row
    // above is refused by its place as well.
    QTest::newRow("squashfs elsewhere")
        << QStringLiteral("/media/image") << QByteArray("squashfs") << false;
    // Begins with the letters of "/run" but is a folder of its own.
    QTest::newRow("a folder named like /run") << QStringLiteral("/runner") << QByteArray("ext4")
                                              << true;
    QTest::newRow("autofs") << QStringLiteral("/net") << QByteArray("autofs") << false;
  }
  void userVolumes() {
    QFETCH(QString, root);
    QFETCH(QByteArray, type);
    QFETCH(bool, offered);
    // The answer depends on the two arguments alone, so none of these mounts has to exist on the
    // machine.
    QCOMPARE(IsUserVolume(root, type), offered);
  }

  // A typed host path is completed with folders only; a completion picked
  // moves the tree there.
  void typedPathCompletes() {
    SourceDirDialog d(*drives_, code_page_, tmp_.path());
    d.show();
    // The handler that completes again after a listing returns unless the path field has the
    // focus, which it has only in an active window.
    QApplication::setActiveWindow(&d);
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QCOMPARE(QApplication::focusWidget(), Path(d));
    QCompleter* completer = Path(d)->completer();
    QVERIFY(completer);
    const auto completions = [completer] {
      QStringList list;
      // setCurrentRow() gives false beyond the last match, which ends the loop. The completer's
      // current row moves along as the list is read.
      for (int row = 0; completer->setCurrentRow(row); ++row) list << completer->currentCompletion();
      return list;
    };
    // Typed at once, faster than the folders on its way are listed.
    Path(d)->clear();
    // Each key emits textEdited, which asks for the listing of the temporary directory if it is
    // not there yet; the popup may open only after that listing has come in.
    QTest::keyClicks(Path(d), Host(QStringLiteral("mu")));
    QTRY_VERIFY(completer->popup()->isVisible());
    QCOMPARE(completions(), QStringList{Host(QStringLiteral("music"))});

    // Folders only, no files; hidden ones left out.
    Path(d)->clear();
    QTest::keyClicks(Path(d), tmp_.path() + QLatin1Char('/'));
    // Waits for a folder known to be there. Without that, the two negative checks below would also
    // pass on a list still empty.
    QTRY_VERIFY(completions().contains(Host(QStringLiteral("u"))));
    QVERIFY(completions().contains(Host(QStringLiteral("music"))));
    QVERIFY(!completions().contains(Host(QStringLiteral("file.txt"))));
    QVERIFY(!completions().contains(Host(QStringLiteral(".hidden"))));

    // A completion picked from the list moves the tree there.
    QTest::keyClicks(Path(d), QStringLiteral("music/r"));
    QTRY_VERIFY(completer->popup()->isVisible());
    // Down goes to the first row and Return picks it. "music/r" fits rock alone, as the other
    // folder in "music" begins with a Cyrillic letter.
    QTest::keyClick(completer->popup(), Qt::Key_Down);
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    QCOMPARE(Path(d)->text(), Host(QStringLiteral("music/rock")));
    // The pick emits activated, whose handler calls ShowDir(), so the tree's current row follows
    // the path field.
    QCOMPARE(TreePath(Tree(d), Tree(d)->currentIndex()), Host(QStringLiteral("music/rock")));
  }
};

}  // namespace catalix

// Supplies main() with the application object the widgets need and runs the test slots. The class
// is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(catalix::SourceDirDialogTest)
#include "source_dir_dialog_test.moc"
