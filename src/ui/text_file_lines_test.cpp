/*
 * Feeds byte strings and files to the line splitter and the file reader and compares the resulting
 * lists of lines. Splitting is driven by a table of byte strings with no file involved. Reading,
 * its failures and the size limit run against an in-memory file system, and a last case repeats
 * reading and failure on a temporary host directory. Each test builds its own file system, so the
 * tests share no state and can run in any order.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/memory_file_system.h"
#include "platform/posix_file_system.h"
#include "ui/text_file_lines.h"

namespace catalix {

namespace {

// Latin-1 maps each byte to one character, so different bytes can't compare equal after the
// conversion.
QStringList Strings(const TextList& lines) {
  QStringList list;
  for (const std::string& line : lines) list << QString::fromLatin1(line);
  return list;
}

}  // namespace

class TextFileLinesTest : public QObject {
  Q_OBJECT

 private slots:
  void split_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    const auto ab = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // No bytes give no lines at all, not one empty line.
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("no line end") << QByteArray("a") << QStringList{QStringLiteral("a")};
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << ab;
    QTest::newRow("LF alone") << QByteArray("a\nb\n") << ab;
    QTest::newRow("CR alone") << QByteArray("a\rb\r") << ab;
    QTest::newRow("last line without end") << QByteArray("a\r\nb") << ab;
    QTest::newRow("LF CR is two line ends")
        << QByteArray("a\n\rb") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    // Read as CR LF, LF, CR: three ends, each closing an empty line, with nothing left over for a
    // fourth.
    QTest::newRow("empty lines kept")
        << QByteArray("\r\n\n\r") << QStringList{QString(), QString(), QString()};
    QTest::newRow("blanks, tabs and byte 26 kept")
        << QByteArray(" a\t\x1a \n") << QStringList{QStringLiteral(" a\t\x1a ")};
  }

  // Qt Test runs this once per row of split_data; the QFETCH names and types must match its
  // columns.
  void split() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(Strings(SplitTextLines(bytes.toStdString())), lines);
  }

  // Bytes of the job code page come through unchanged.
  void codePageBytesKept() {
    MemoryFileSystem fs;
    fs.AddFile("C:\\title.txt", "\xcf\xf0\xe8\xe2\xe5\xf2\n<b>\xff</b>");
    const TextList lines = ReadTextFileLines(fs, "C:\\title.txt");
    QCOMPARE(lines, (TextList{"\xcf\xf0\xe8\xe2\xe5\xf2", "<b>\xff</b>"}));
  }

  void cannotOpenOrRead() {
    MemoryFileSystem fs;
    fs.AddFile("C:\\bad.txt", "0123456789");
    // The file exists but fails at its first byte, and must give the same error as a missing one.
    fs.FailReadsAfter("C:\\bad.txt", 0);
    for (const std::string name : {"C:\\missing.txt", "C:\\bad.txt"}) {
      try {
        ReadTextFileLines(fs, name);
        QFAIL("no error");
      } catch (const StreamOpenError& e) {
        QCOMPARE(QString::fromStdString(e.what()),
                 QStringLiteral("Cannot open file ") + QString::fromStdString(name));
      }
    }
  }

  void tooLargeForAMemo() {
    MemoryFileSystem fs;
    // The limit is inclusive: exactly kMaxMemoFileBytes loads, as one line since it has no line
    // end, and one byte more is refused.
    fs.AddFile("C:\\limit.txt", std::string(kMaxMemoFileBytes, 'a'));
    fs.AddFile("C:\\big.txt", std::string(kMaxMemoFileBytes + 1, 'a'));
    QCOMPARE(ReadTextFileLines(fs, "C:\\limit.txt").size(), size_t(1));
    try {
      ReadTextFileLines(fs, "C:\\big.txt");
      QFAIL("no error");
    } catch (const MemoCapacityError& e) {
      QCOMPARE(QString::fromStdString(e.what()),
               QStringLiteral("File C:\\big.txt is larger than 16 MiB and cannot be loaded"));
    }
  }

  // Through the host's file system: a file, and a directory that no stream
  // can read.
  void hostFiles() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("footer.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("</table>\n</body>\r\n");
    // Closing flushes the buffered bytes to disk before the reader opens the file.
    file.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));

    // Drive T: stands for the temporary directory, so T:\footer.txt is the file just written.
    PosixFileSystem fs(DriveMap("T=" + QFile::encodeName(dir.path()).toStdString()), CodePage());
    QCOMPARE(ReadTextFileLines(fs, "T:\\footer.txt"), (TextList{"</table>", "</body>"}));
    QVERIFY_THROWS_EXCEPTION(StreamOpenError, ReadTextFileLines(fs, "T:\\sub"));
  }
};

}  // namespace catalix

QTEST_MAIN(catalix::TextFileLinesTest)
#include "text_file_lines_test.moc"
