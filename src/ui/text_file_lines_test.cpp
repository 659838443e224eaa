#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/posix_file_system.h"
#include "tags/test_file_system.h"
#include "ui/text_file_lines.h"

namespace catalix {

namespace {

// A stream whose reads fail, as a file on a failing disk does.
class FailingStream : public ByteStream {
 public:
  int64_t Size() override { return 10; }
  int64_t Position() const override { return 0; }
  void Seek(int64_t) override {}
  size_t Read(void*, size_t) override { throw IoError::FromErrno(EIO); }
};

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
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("no line end") << QByteArray("a") << QStringList{QStringLiteral("a")};
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << ab;
    QTest::newRow("LF alone") << QByteArray("a\nb\n") << ab;
    QTest::newRow("CR alone") << QByteArray("a\rb\r") << ab;
    QTest::newRow("last line without end") << QByteArray("a\r\nb") << ab;
    QTest::newRow("LF CR is two line ends")
        << QByteArray("a\n\rb") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    QTest::newRow("empty lines kept")
        << QByteArray("\r\n\n\r") << QStringList{QString(), QString(), QString()};
    QTest::newRow("blanks, tabs and byte 26 kept")
        << QByteArray(" a\t\x1a \n") << QStringList{QStringLiteral(" a\t\x1a ")};
  }

  void split() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(Strings(SplitTextLines(bytes.toStdString())), lines);
  }

  // Bytes of the job code page come through unchanged.
  // A file is read by what its bytes show, and given in UTF-8: Windows-1251
  // ("Привет", "я") and UTF-8 ("写真") alike.
  void filesAreReadByWhatTheyAre() {
    TestFileSystem fs;
    fs.Add("C:\\title.txt", "\xcf\xf0\xe8\xe2\xe5\xf2\n<b>\xff</b>");
    fs.Add("C:\\utf8.txt", "\xe5\x86\x99\xe7\x9c\x9f\r\n\xd1\x8f");
    fs.Add("C:\\ascii.txt", "<b>\r\n</b>");
    QCOMPARE(ReadTextFileLines(fs, "C:\\title.txt"),
             (TextList{"\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", "<b>\xd1\x8f</b>"}));
    QCOMPARE(ReadTextFileLines(fs, "C:\\utf8.txt"),
             (TextList{"\xe5\x86\x99\xe7\x9c\x9f", "\xd1\x8f"}));
    QCOMPARE(ReadTextFileLines(fs, "C:\\ascii.txt"), (TextList{"<b>", "</b>"}));
  }

  void cannotOpenOrRead() {
    TestFileSystem fs;
    fs.AddStream(
        "C:\\bad.txt", [] { return std::make_unique<FailingStream>(); }, 10);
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
    TestFileSystem fs;
    fs.Add("C:\\limit.txt", std::string(kMaxMemoFileBytes, 'a'));
    fs.Add("C:\\big.txt", std::string(kMaxMemoFileBytes + 1, 'a'));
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
    file.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));

    PosixFileSystem fs(DriveMap("T=" + QFile::encodeName(dir.path()).toStdString()), CodePage());
    QCOMPARE(ReadTextFileLines(fs, "T:\\footer.txt"), (TextList{"</table>", "</body>"}));
    QVERIFY_THROWS_EXCEPTION(StreamOpenError, ReadTextFileLines(fs, "T:\\sub"));
  }
};

}  // namespace catalix

QTEST_MAIN(catalix::TextFileLinesTest)
#include "text_file_lines_test.moc"
