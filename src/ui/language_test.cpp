// The language at start and the translations put in place: the program's
// texts, their plural forms and Qt's own dialog texts follow the language.
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QLibraryInfo>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/captions.h"
#include "ui/language.h"
#include "ui/language_marker.h"

namespace catalix {

class LanguageTest : public QObject {
  Q_OBJECT

  QTemporaryDir exe_, config_;

  LanguageMarker Marker() const { return LanguageMarker(exe_.path(), config_.path()); }

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config_.path());
  }
  void init() {
    QSettings().clear();
    QFile::remove(Marker().ExePath());
  }

  void theLocaleChoosesWithoutMarkerOrChoice_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("russian");
    QTest::newRow("ru_RU") << "ru_RU" << true;
    QTest::newRow("ru_UA") << "ru_UA" << true;
    QTest::newRow("en_US") << "en_US" << false;
    QTest::newRow("C") << "C" << false;
    QTest::newRow("de_DE") << "de_DE" << false;
    QTest::newRow("uk_UA") << "uk_UA" << false;
  }
  void theLocaleChoosesWithoutMarkerOrChoice() {
    QFETCH(QString, locale);
    QFETCH(bool, russian);
    QCOMPARE(StartLanguage(Marker(), QLocale(locale)) == Language::kRussian, russian);
  }

  void theMarkerForcesEnglishOverChoiceAndLocale() {
    RememberLanguage(Language::kRussian);
    QString error;
    QVERIFY(Marker().Create(error));
    QCOMPARE(StartLanguage(Marker(), QLocale(QStringLiteral("ru_RU"))), Language::kEnglish);
  }

  void theRememberedChoiceBeatsTheLocale() {
    RememberLanguage(Language::kRussian);
    QCOMPARE(StartLanguage(Marker(), QLocale(QStringLiteral("en_US"))), Language::kRussian);
    RememberLanguage(Language::kEnglish);
    QCOMPARE(StartLanguage(Marker(), QLocale(QStringLiteral("ru_RU"))), Language::kEnglish);
  }

  // The locale of the process itself, as ctest gives it in the runs
  // language_from_locale_* (LC_MESSAGES before LANG, as for every program).
  void theProcessLocaleChooses() {
    const QByteArray expected = qgetenv("CATALIX_EXPECTED_LANGUAGE");
    if (expected.isEmpty()) QSKIP("run by ctest with a locale of its own");
    QCOMPARE(StartLanguage(Marker()) == Language::kRussian, expected == "ru");
  }

  // The program's texts, with their plural forms and decimal sign, in both
  // languages, and back again.
  void textsFollowTheLanguageShown() {
    ShowLanguage(Language::kRussian);
    QCOMPARE(CaptionOf(QStringLiteral("liststyle")), QStringLiteral("Дерево"));
    QCOMPARE(text::StatusDone(1, 3, 5, 0.24),
             QStringLiteral("1 файл, 3 папки, 5 списков, 0,2 с"));
    QCOMPARE(text::StatusDone(21, 12, 1002, 10.0),
             QStringLiteral("21 файл, 12 папок, 1002 списка, 10,0 с"));
    ShowLanguage(Language::kEnglish);
    QCOMPARE(CaptionOf(QStringLiteral("liststyle")), QStringLiteral("Tree"));
    QCOMPARE(text::StatusDone(1, 3, 1, 1234.5),
             QStringLiteral("1 file, 3 folders, 1 list, 1234.5 s"));
    QCOMPARE(text::PreviewLineLimit(1), QStringLiteral("first 1 line"));
    QCOMPARE(text::StatusRunning(1, 4, QStringLiteral("/a")),
             QStringLiteral("1 entry written  4 per second  /a"));
    QCOMPARE(text::StatusSkipped(2), QStringLiteral("2 lists skipped"));
    ShowLanguage(Language::kRussian);
    QCOMPARE(text::PreviewLineLimit(200), QStringLiteral("первые 200 строк"));
  }

  // Qt's own buttons speak Russian only while the interface does.
  void qtsOwnTextsFollowTheLanguage() {
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_ru.qm")))
      QFAIL("Qt's translations are not installed (qt6-translations-l10n)");
    auto cancel = [] {
      QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
      return buttons.button(QDialogButtonBox::Cancel)->text() + QLatin1Char('|') +
             buttons.button(QDialogButtonBox::Yes)->text();
    };
    // The kind of a folder in a file dialog's listing, which Qt's own Russian
    // lacks.
    const QFileInfo folder(QDir::tempPath());
    ShowLanguage(Language::kRussian);
    QCOMPARE(cancel(), QStringLiteral("Отмена|&Да"));
    QCOMPARE(QFileIconProvider().type(folder), QStringLiteral("Папка"));
    ShowLanguage(Language::kEnglish);
    QCOMPARE(cancel(), QStringLiteral("Cancel|&Yes"));
    QCOMPARE(QFileIconProvider().type(folder), QStringLiteral("Folder"));
  }
};

}  // namespace catalix

QTEST_MAIN(catalix::LanguageTest)
#include "language_test.moc"
