// Qt's own dialog texts come in Russian once the translation is installed.
#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QPushButton>
#include <QtTest>

#include "ui/qt_translation.h"

namespace catalix {

// Checks the installed translation through the button texts of a real dialog button box.
class QtTranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void dialogButtonsSpeakRussian() {
    // Without the Russian file there is nothing to load, so the test is skipped rather than
    // failed.
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_ru.qm")))
      QSKIP("Qt's translations are not installed (qt6-translations-l10n)");
    QVERIFY(InstallQtTranslation(*QCoreApplication::instance()));
    // Made after the installation, so the buttons take their texts from the new translator.
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                             QDialogButtonBox::Yes | QDialogButtonBox::No);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    // text() keeps the "&" that marks the shortcut letter.
    QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Да"));
    QCOMPARE(buttons.button(QDialogButtonBox::No)->text(), QStringLiteral("&Нет"));
  }
};

}  // namespace catalix

QTEST_MAIN(catalix::QtTranslationTest)
#include "qt_translation_test.moc"
