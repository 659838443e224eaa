#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <QtTest>

namespace catalix {

namespace {

// Every picture the window shows, by its resource name.
const char* const kIconNames[] = {
    "tab-check",  "tab-dir",    "tab-file",   "tab-repl",  "tab-excl", "tab-title",
    "tab-footer", "tab-source", "tab-tree",   "tab-tools", "folder",   "save-list",
    "open",       "diskette",   "help",       "flag-uk",   "expert",   "gear",
    "decor",      "tree-small", "arrow-down", "arrow-up",  "delete",   "add",
    "modify",     "mark-ready", "mark-tags",  "preview",   "catalix",  "new",
};

}  // namespace

class IconsTest : public QObject {
  Q_OBJECT

 private slots:
  void iconDraws_data() {
    QTest::addColumn<QString>("path");
    for (const char* name : kIconNames) {
      const QString path = QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name));
      QTest::newRow(name) << path;
    }
  }

  // Each icon loads through the SVG engine and draws something visible,
  // at the tab size and at the sizes a desktop asks of the program's icon.
  void iconDraws() {
    QFETCH(QString, path);
    const QIcon icon(path);
    QVERIFY(!icon.isNull());
    for (int size : {16, 48, 256}) {
      const QImage image = icon.pixmap(size, size).toImage();
      QCOMPARE(image.size(), QSize(size, size));
      int opaque = 0;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) opaque += qAlpha(image.pixel(x, y)) > 0;
      QVERIFY2(opaque > size * size / 20, qPrintable(path));
    }
    QVERIFY(!QPixmap(path).isNull());
  }

  // The resource holds exactly the named icons: none missing, none unused.
  void resourceHoldsTheNamedIcons() {
    QStringList expected;
    for (const char* name : kIconNames) expected << QLatin1String(name) + QStringLiteral(".svg");
    expected.sort();
    QCOMPARE(QDir(QStringLiteral(":/icons")).entryList(QDir::Files, QDir::Name), expected);
  }
};

}  // namespace catalix

QTEST_MAIN(catalix::IconsTest)
#include "icons_test.moc"
