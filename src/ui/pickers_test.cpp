/*
 * Checks the picker lists and the text functions that work on their items, as table-driven QtTest
 * cases. initTestCase switches to Russian before any table is built, which the expected texts
 * depend on. The first table pins five whole lists; later tests take single items from them by
 * position, so both the wording and the order of the lists matter here. From those items, and from
 * a few made-up ones, the remaining tests check where an item is split, what is trimmed, what is
 * cut at 255 characters and where a tag lands in a text.
 */
#include <QtTest>

#include "ui/pickers.h"
#include "ui/language.h"

namespace catalix {

namespace {

// Builds the expected lists from plain u"" literals, so that the tables need no wrapper around
// each text. fromUtf16 without a length reads up to the terminating zero, so an item must not hold
// a zero character itself.
QStringList List(std::initializer_list<const char16_t*> items) {
  QStringList list;
  for (const char16_t* item : items) list << QString::fromUtf16(item);
  return list;
}

}  // namespace

// QtTest runs the private slots in the order of their declaration and calls a slot named with
// _data before its namesake to fill that one's rows. Names therefore carry meaning here: renaming
// one slot of such a pair cuts it off from its table.
class PickersTest : public QObject {
  Q_OBJECT

 private slots:
  // The texts in Russian, as the Russian interface shows them.
  void initTestCase() { ShowLanguage(Language::kRussian); }
  // One row for each list, the actual one first and the expected one second, in the order of the
  // columns. ListTagItems has no row; only the column of its separators is checked, in
  // tagColumnsAndLetters.
  void items_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("ReadyDir") << ReadyDirItems()
                              << List({
                                     u"Полный путь - <HOSTPATH>/",
                                     u"Последний каталог - <1DIR>",
                                     u"Последние два каталога - <2DIR>\\<1DIR>",
                                 });
    // ReadyTemplate cuts at the first " - ", so no name may hold that sequence itself. "(sha256sum
    // -c)" may stand in a name because no blank follows its minus, and "Плей-лист" because no
    // blanks surround its hyphen. The two blanks between <SHA256> and <SUMSNAME> belong to the
    // template: sha256sum expects them in its lines.
    QTest::newRow("ReadyFile")
        << ReadyFileItems()
        << List({
               u"Список файлов длинный - <HOSTPATH>/<FILENAME>",
               u"Список файлов короткий - <FILENAME>",
               u"Список файлов короткий с счетчиком - <#> <FILENAME>",
               u"Ссылки на файлы - <a href=\"<urlRELPATH><urlFILENAME>\"><htmlNAME></a><BR>",
               u"Галерея картинок - <img src=\"<urlRELPATH><urlFILENAME>\" alt=\"<htmlNAME>\"><BR>",
               u"Список MP3 - <a href=\"<urlRELPATH><urlFILENAME>\"><htmlmp3TITLE></a><BR>",
               u"Плей-лист M3U8 - #EXTINF:<audioSECONDS>,<audioCAPTION><EOL><m3uENTRY>",
               u"Галерея с размерами - <a href=\"<urlRELPATH><urlFILENAME>\"><img src=\"<urlRELPATH><urlFILENAME>\" width=\"<imgWIDTH>\" height=\"<imgHEIGHT>\" alt=\"<htmlNAME>\"></a>",
               u"Запись JSON (значения для JSON, между записями «,») - {\"path\":\"<RELPATH><FILENAME>\",\"size\":<SIZE>,\"modified\":\"<UTCDATE>\"}",
               u"Строка CSV (значения для CSV) - \"<RELPATH><FILENAME>\",<SIZE>,<UTCDATE>",
               u"Строка таблицы Markdown - | <mdFILENAME> | <mdRELPATH> | <HSIZE> | <ISODATE> |",
               u"Строка SHA256SUMS (sha256sum -c) - <SUMSFLAG><SHA256>  <SUMSNAME>",
               u"Дорожка XSPF (значения для XML) - <track><location><urlRELPATH><urlFILENAME></location><title><audioCAPTION></title></track>",
               u"Запись PLS - File<#>=<RELPATH><FILENAME><EOL>Title<#>=<audioCAPTION><EOL>Length<#>=<audioSECONDS>",
           });
    QTest::newRow("dirtags")
        << DirTagItems()
        << List({
               u"<DRIVE> - имя диска без двоеточия",
               u"<PATH>  - полный путь без концевого слеша",
               u"<xDIR>  - имя каталога по уровню вложенности, где \u0445=1...9",
               u"<TREEDIR> - папка от начальной папки вниз",
               u"<htmlTREEDIR> - папка от начальной вниз для текста HTML",
               u"<HOSTPATH> - папка по её пути на этом компьютере: /home/u/music",
           });
    // The order is relied on further down: items 1 to 6, 12 and 34 are picked by index, and the
    // separator column changes at item 23, <audioTITLE>. An item put in before one of these shifts
    // them, and the indices in the other tests must move along.
    QTest::newRow("filetags")
        << FileTagItems()
        << List({
               u"<DRIVE>      - имя диска без двоеточия",
               u"<PATH>       - полный путь без концевого слеша",
               u"<xDIR>       - имя каталога по уровню вложенности, где \u0445=1...9",
               u"<xD>         - имя каталога по уровню вложенности, где \u0445=1...9",
               u"<NAME>       - имя файла",
               u"<EXT>        - тип файла без точки",
               u"<#>          - счетчик",
               u"<SIZE>       - размер файла в байтах",
               u"<KSIZE>      - размер файла в К-байтах (1024 байт)",
               u"<MSIZE>      - размер файла в М-байтах (1024 К-байт)",
               u"<DATE>       - дата файла",
               u"<TIME>       - время файла",
               u"<CUTxDIR>    - обрезает x каталогов слева, где x=1...9",
               u"<RUSNAME>    - имя файла переведенное транслитом на русский по буквам.",
               u"<CUTTEXT>    - строка из текста файла",
               u"<TAB>        - вставляет табулятор",
               u"<mp3ALBUM>   - название альбома из заголовка MP3-файла",
               u"<mp3ARTIST>  - название артиста из заголовка MP3-файла",
               u"<mp3COMMENT> - коментарии из заголовка MP3-файла",
               u"<mp3TITLE>   - заглавие из заголовка MP3-файла",
               u"<mp3YEAR>    - год из заголовка MP3-файла",
               u"<mp3TRACK>   - номер записи",
               u"<mp3GENRE>   - жанр",
               u"<audioTITLE>    - название из тегов звукового файла (MP3, FLAC, Ogg, Opus, M4A...)",
               u"<audioARTIST>   - исполнитель из тегов звукового файла",
               u"<audioALBUM>    - альбом из тегов звукового файла",
               u"<audioYEAR>     - год из тегов звукового файла",
               u"<audioTRACK>    - номер дорожки (пусто, если его нет)",
               u"<audioGENRE>    - жанр из тегов звукового файла",
               u"<audioCOMMENT>  - комментарий из тегов звукового файла",
               u"<audioLENGTH>   - длительность, м:сс или ч:мм:сс",
               u"<audioSECONDS>  - длительность в целых секундах (для #EXTINF)",
               u"<audioBITRATE>  - битрейт, кбит/с",
               u"<audioRATE>     - частота дискретизации, Гц",
               u"<audioCHANNELS> - число каналов",
               u"<audioCAPTION>  - название для плеера: исполнитель - название, без тегов имя файла",
               u"<imgWIDTH>      - ширина картинки, как её показывают (с поворотом EXIF)",
               u"<imgHEIGHT>     - высота картинки, как её показывают (с поворотом EXIF)",
               u"<imgRAWWIDTH>   - ширина, как картинка записана в файле",
               u"<imgRAWHEIGHT>  - высота, как картинка записана в файле",
               u"<imgTAKEN>      - дата и время съемки из EXIF",
               u"<RELPATH>       - путь папки от папки списка, с косой после каждого имени",
               u"<urlNAME>       - имя файла для ссылки (URL)",
               u"<urlEXT>        - тип файла для ссылки (URL)",
               u"<urlPATH>       - путь для ссылки (URL), через /",
               u"<urlRELPATH>    - путь от папки списка для ссылки (URL)",
               u"<TREEPATH>      - путь папки от начальной, с косой после каждого имени",
               u"<urlTREEPATH>   - путь от начальной папки для ссылки (URL)",
               u"<htmlNAME>      - имя файла для текста HTML",
               u"<htmlEXT>       - тип файла для текста HTML",
               u"<htmlPATH>      - путь для текста HTML",
               u"<FILENAME>      - полное имя файла, точка только при расширении",
               u"<urlFILENAME>   - полное имя файла для ссылки (URL)",
               u"<htmlFILENAME>  - полное имя файла для текста HTML",
               u"<m3uENTRY>      - запись плей-листа: путь от папки списка и полное имя, #1 как ./#1",
               u"<vidWIDTH>      - ширина кадра видео, как его показывают (с поворотом)",
               u"<vidHEIGHT>     - высота кадра видео, как его показывают (с поворотом)",
               u"<vidSECONDS>    - длительность видео в целых секундах",
               u"<vidLENGTH>     - длительность видео, м:сс или ч:мм:сс",
               u"<vidCODEC>      - кодек видео (h264, vp9, ...)",
               u"<thumbURL>      - ссылка на миниатюру картинки в .thumbs (URL)",
               u"<thumbWIDTH>    - ширина миниатюры",
               u"<thumbHEIGHT>   - высота миниатюры",
               u"<HSIZE>         - размер для человека, единицы IEC: 1.4 MiB",
               u"<SISIZE>        - размер для человека, единицы SI: 1.5 MB",
               u"<ISODATE>       - время изменения ISO 8601, местное со смещением",
               u"<UTCDATE>       - время изменения ISO 8601 в UTC",
               u"<FDATE>         - время изменения в формате strftime задания",
               u"<MODE>          - права доступа, как в ls -l",
               u"<OWNER>         - владелец файла",
               u"<GROUP>         - группа файла",
               u"<MIME>          - тип содержимого (MIME), например image/png",
               u"<HOSTPATH>      - папка по её пути на этом компьютере: /home/u/music",
               u"<SHA256>        - контрольная сумма SHA-256 всего файла",
               u"<SHA1>          - контрольная сумма SHA-1",
               u"<MD5>           - контрольная сумма MD5",
               u"<CRC32>         - контрольная сумма CRC-32",
               u"<XXH128>        - быстрая контрольная сумма XXH128",
               u"<SUMSNAME>      - путь от папки списка для файла сумм (sha256sum -c)",
               u"<SUMSFLAG>      - \\ в начале строки суммы, если имя экранировано",
               u"<jsonNAME>      - имя для строки JSON; так же json, xml, html, csv, sh, md перед любым тегом значения",
               u"<xmlNAME>       - имя для текста и атрибутов XML",
               u"<csvNAME>       - имя для поля CSV в кавычках",
               u"<shNAME>        - имя как слово командной строки",
               u"<mdNAME>        - имя для текста и таблиц Markdown",
               u"<EOL>           - конец строки: одна запись в несколько строк",
           });
    // MaskGroup takes the text after the first "-", with or without blanks around it, so the name
    // of a group must not hold a hyphen. A name such as "Плей-лист", harmless among the ready-made
    // templates, would here turn its second half into a mask.
    QTest::newRow("inclhelp") << InclHelpItems()
                              << List({
                                     u"Графические файлы - *.jpg,*.jpeg,*.gif,*.png,*.webp,*.bmp,*.tif,*.tiff",
                                     u"MP3 - *.mp3",
                                     u"Файлы HTML - *.html,*.htm",
                                     u"Звуковые файлы - *.mp3,*.mp2,*.m4a,*.m4b,*.ogg,*.oga,*.opus,*.spx,*.flac,*.wav,*.aif,*.aiff,*.aifc,*.wv,*.ape,*.mpc,*.tta,*.wma,*.asf",
                                     u"Видеофайлы - *.mp4,*.m4v,*.mov,*.mkv,*.webm,*.avi,*.ts,*.m2ts,*.mts,*.mpg,*.mpeg,*.vob,*.flv,*.wmv,*.ogv",
                                 });
  }

  // Every item as the user reads it, in order.
  void items() {
    // QFETCH looks a column up by its name and type, so both must match the addColumn calls. The
    // local `items` hides the slot of the same name.
    QFETCH(QStringList, items);
    QFETCH(QStringList, expected);
    QCOMPARE(items, expected);
  }

  // What the eye cannot tell apart: the separators of the tag pickers stand
  // in one column (the media and web tags after the first ones in one of
  // their own), and the x of "где х" is Cyrillic while the tags' x is Latin.
  void tagColumnsAndLetters() {
    // The first 23 items, <DRIVE> to <mp3GENRE>, are padded to 12 characters, the width of
    // <mp3COMMENT>, their longest tag. From <audioTITLE> on the width is 15, that of
    // <audioCHANNELS>. indexOf finds the first separator, so the second " - " in the description
    // of <audioCAPTION> does not disturb the check.
    const QStringList filetags = FileTagItems();
    for (qsizetype i = 0; i < filetags.size(); ++i)
      QCOMPARE(filetags[i].indexOf(QStringLiteral(" - ")), i < 23 ? 12 : 15);
    // These tags all keep to the narrow column of 12; a longer tag would push its separator out of
    // line and fail here.
    for (const QString& item : ListTagItems()) QCOMPARE(item.indexOf(QStringLiteral(" - ")), 12);
    const QStringList dirtags = DirTagItems();
    // <DRIVE> has seven characters and a single blank before the minus, so the separator starts at
    // 7. <PATH> and <xDIR> have six and get a second blank, which brings their separators to 7 as
    // well.
    QCOMPARE(dirtags[0].indexOf(QStringLiteral(" - ")), 7);
    QVERIFY(dirtags[1].startsWith(QStringLiteral("<PATH>  - ")));
    QVERIFY(dirtags[2].startsWith(QStringLiteral("<xDIR>  - ")));
    // The directory tag <xDIR> and the file tags <xDIR> and <xD> mix the alphabets: Latin x inside
    // the tag, Cyrillic in the description. A comparison by eye would pass either letter in either
    // place.
    for (const QString& item : {dirtags[2], FileTagItems()[2], FileTagItems()[3]}) {
      QVERIFY(item.contains(QStringLiteral("где \u0445=1...9")));
      QVERIFY(item.startsWith(QLatin1Char('<')) && item[1] == QLatin1Char('x'));
    }
    // <CUTxDIR> is the exception: its description has the Latin x, so it stays out of the loop
    // above.
    QVERIFY(FileTagItems()[12].contains(QStringLiteral("где x=1...9")));
  }

  // Real items and made-up ones side by side: the real ones show that quotes and angle brackets
  // come through unchanged, the made-up ones reach the cases that the lists do not contain.
  void readyTemplate_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("result");
    QTest::newRow("mp3 list, inner quotes kept")
        << ReadyFileItems()[5]
        << QStringLiteral("<a href=\"<urlRELPATH><urlFILENAME>\"><htmlmp3TITLE></a><BR>");
    // The name "Плей-лист M3U8" has a hyphen of its own. A split at the first bare "-", as
    // MaskGroup does it, would return "лист M3U8 - #EXTINF..." instead of the template.
    QTest::newRow("play list")
        << ReadyFileItems()[6]
        << QStringLiteral("#EXTINF:<audioSECONDS>,<audioCAPTION><EOL><m3uENTRY>");
    // The separator meant here is the slash that ends the template, not the " - " of the item.
    QTest::newRow("trailing separator kept") << ReadyDirItems()[0] << QStringLiteral("<HOSTPATH>/");
    QTest::newRow("first separator only") << QStringLiteral("a - b - c") << QStringLiteral("b - c");
    // The limit counts from the start of the template, not of the item. The item has 304
    // characters; were its first 255 taken before the split, only 251 letters would be left.
    QTest::newRow("at most 255 characters")
        << QStringLiteral("x - ") + QString(300, QLatin1Char('a'))
        << QString(255, QLatin1Char('a'));
  }

  void readyTemplate() {
    QFETCH(QString, item);
    QFETCH(QString, result);
    QCOMPARE(ReadyTemplate(item), result);
  }

  // The expected results follow from the padding of the items: what stands before " - " is the tag
  // with its blanks, and `trim` decides whether these blanks reach the text.
  void insertTag_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("trim");
    QTest::addColumn<QString>("result");
    // The same tag from both lists: the file item has "<PATH>" and six blanks before its
    // separator, the directory item "<PATH>" and one. That is why the first needs trimming and the
    // second shows what happens without it.
    const QString filePath = FileTagItems()[1];
    const QString dirPath = DirTagItems()[1];
    const QString dirDrive = DirTagItems()[0];
    QTest::newRow("file tag trimmed, between two letters")
        << QStringLiteral("ab") << 1 << filePath << true << QStringLiteral("a<PATH>b");
    QTest::newRow("dir tag keeps its blank")
        << QString() << 0 << dirPath << false << QStringLiteral("<PATH> ");
    QTest::newRow("dir drive has no blank")
        << QString() << 0 << dirDrive << false << QStringLiteral("<DRIVE>");
    QTest::newRow("at the start") << QStringLiteral("ab") << 0 << filePath << true
                                  << QStringLiteral("<PATH>ab");
    QTest::newRow("at the end") << QStringLiteral("ab") << 2 << filePath << true
                                << QStringLiteral("ab<PATH>");
    // Position 9 in a text of two characters counts as 2, so the tag is appended and the text is
    // not padded with blanks.
    QTest::newRow("caret past the end")
        << QStringLiteral("ab") << 9 << filePath << true << QStringLiteral("ab<PATH>");
    // Item 34 is <audioCHANNELS>, which fills the wider column completely. A tag read at the fixed
    // width of 12 would come out as "<audioCHANNE", so the end of the tag has to be searched for
    // in each item.
    QTest::newRow("a long new tag, trimmed")
        << QStringLiteral("ab") << 1 << FileTagItems()[34] << true
        << QStringLiteral("a<audioCHANNELS>b");
    // Only the part behind the caret is limited. Of the 300 letters 45 are lost, while "ab" and
    // the tag stay whole, so the result has 2 + 6 + 255 = 263 characters and is longer than the
    // limit itself.
    QTest::newRow("rest cut to 255")
        << QStringLiteral("ab") + QString(300, QLatin1Char('c')) << 2 << filePath << true
        << QStringLiteral("ab<PATH>") + QString(255, QLatin1Char('c'));
  }

  void insertTag() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, item);
    QFETCH(bool, trim);
    QFETCH(QString, result);
    QCOMPARE(InsertTag(text, caret, item, trim), result);
  }

  // Picking tag after tag, each at the end of what the previous one left.
  void stepsInsertOneTagEach() {
    // mid(4, 3) gives <NAME>, <EXT> and <#>. The caret is the length of the text so far, 0, then
    // 6, then 11, so each tag must land behind the previous one with no blank between them. The
    // cast is there because size() is wider than the int that InsertTag takes.
    QString text;
    for (const QString& item : FileTagItems().mid(4, 3))
      text = InsertTag(text, int(text.size()), item, true);
    QCOMPARE(text, QStringLiteral("<NAME><EXT><#>"));
  }

  // Besides filling the rows, this function checks some masks directly. QVERIFY leaves the
  // function when it fails, so the rows below it would then not be added.
  void maskGroup_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("masks");
    const QStringList items = InclHelpItems();
    QTest::newRow("pictures") << items[0]
                              << QStringList{QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                                             QStringLiteral("*.gif"), QStringLiteral("*.png"),
                                             QStringLiteral("*.webp"), QStringLiteral("*.bmp"),
                                             QStringLiteral("*.tif"), QStringLiteral("*.tiff")};
    // Every format the program reads has its group.
    for (const char* mask : {"*.flac", "*.ogg", "*.opus", "*.m4a"})
      QVERIFY(MaskGroup(items[3]).contains(QLatin1String(mask)));
    // Only the membership of these masks is checked here; the exact wording and order of the group
    // are pinned by the inclhelp row of items_data.
    for (const char* mask : {"*.mp4", "*.mkv", "*.webm", "*.avi", "*.mov"})
      QVERIFY(MaskGroup(items[4]).contains(QLatin1String(mask)));
    QTest::newRow("mp3") << items[1] << QStringList{QStringLiteral("*.mp3")};
    QTest::newRow("html") << items[2]
                          << QStringList{QStringLiteral("*.html"), QStringLiteral("*.htm")};
    // A tab follows the minus, so the item holds no " - " and still has to be split. Of "\t*.a,*.b
    // \r" the tab, the blank and the carriage return at the ends go, and the comma then gives two
    // masks.
    QTest::newRow("control characters trimmed")
        << QStringLiteral("x -\t*.a,*.b \r")
        << QStringList{QStringLiteral("*.a"), QStringLiteral("*.b")};
    // After the minus only a blank is left, which trims to an empty text. The result must be an
    // empty list: QString::split alone would turn an empty text into a list of one empty string,
    // and thus into an empty mask.
    QTest::newRow("no value") << QStringLiteral("x - ") << QStringList();
  }

  void maskGroup() {
    QFETCH(QString, item);
    QFETCH(QStringList, masks);
    QCOMPARE(MaskGroup(item), masks);
  }
};

}  // namespace catalix

// The macro stands outside the namespace and so needs the qualified class name. The .moc file has
// to be included after the class, because a Q_OBJECT class defined in a .cpp file gets its
// meta-object code from there.
QTEST_MAIN(catalix::PickersTest)
#include "pickers_test.moc"
