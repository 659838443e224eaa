#include "ui/pickers.h"

#include <QLineEdit>
#include <algorithm>

#include "ui/list_editor.h"

namespace catalix {

namespace {

// The separator between an item's label and its value.
constexpr QStringView kSeparator = u" - ";
// The longest text the edit fields take from an item.
constexpr qsizetype kMaxPicked = 255;

QStringList ItemsOf(std::initializer_list<QStringView> items) {
  QStringList list;
  list.reserve(qsizetype(items.size()));
  for (QStringView item : items) list << item.toString();
  return list;
}

}  // namespace

QStringList ReadyDirItems() {
  return ItemsOf({
      u"Полный путь - <DRIVE>:<PATH>\\",
      u"Последний каталог - <1DIR>",
      u"Последние два каталога - <2DIR>\\<1DIR>",
  });
}

QStringList ReadyFileItems() {
  return ItemsOf({
      u"Список файлов длинный - <DRIVE>:<PATH>\\<FILENAME>",
      u"Список файлов короткий - <FILENAME>",
      u"Список файлов короткий с счетчиком - # <FILENAME>",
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
}

// In the descriptions of <xDIR> and <xD> the letter after "где" is the
// Cyrillic \u0445 (it looks like x); the x in the tags and in the description
// of <CUTxDIR> is the Latin one.
QStringList DirTagItems() {
  // "<PATH>" and "<xDIR>" carry two blanks before the separator, so that the
  // untrimmed insertion puts one blank after them.
  return ItemsOf({
      u"<DRIVE> - имя диска без двоеточия",
      u"<PATH>  - полный путь без концевого слеша",
      u"<xDIR>  - имя каталога по уровню вложенности, где \u0445=1...9",
  });
}

// Each tag padded with blanks to 12 characters, so the separators stand in
// one column in a monospaced font; the audio, image and web tags that follow
// the first ones stand in a column of their own, at 15.
QStringList FileTagItems() {
  return ItemsOf({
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
      u"<imgWIDTH>      - ширина картинки в точках",
      u"<imgHEIGHT>     - высота картинки в точках",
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
      u"<HSIZE>         - размер для человека, единицы IEC: 1.4 MiB",
      u"<SISIZE>        - размер для человека, единицы SI: 1.5 MB",
      u"<ISODATE>       - время изменения ISO 8601, местное со смещением",
      u"<UTCDATE>       - время изменения ISO 8601 в UTC",
      u"<FDATE>         - время изменения в формате strftime задания",
      u"<MODE>          - права доступа, как в ls -l",
      u"<OWNER>         - владелец файла",
      u"<GROUP>         - группа файла",
      u"<MIME>          - тип содержимого (MIME), например image/png",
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
}

QStringList InclHelpItems() {
  return ItemsOf({
      u"Графические файлы - *.jpg,*.jpeg,*.gif",
      u"MP3 - *.mp3",
      u"Файлы HTML - *.html,*.htm",
  });
}

QString ReadyTemplate(const QString& item) {
  // p: the 1-based position of the separator, 0 when there is none.
  const qsizetype p = item.indexOf(kSeparator) + 1;
  return item.mid(p + 2, kMaxPicked);
}

QString InsertTag(const QString& text, int caret, const QString& item, bool trim) {
  const qsizetype p = item.indexOf(kSeparator) + 1;
  QString tag = item.left(std::max<qsizetype>(p - 1, 0));
  if (trim) tag = TrimControls(tag);
  const qsizetype c = std::clamp<qsizetype>(caret, 0, text.size());
  return text.left(c) + tag + text.mid(c, kMaxPicked);
}

QStringList MaskGroup(const QString& item) {
  // The value begins after the first hyphen, wherever it stands.
  const qsizetype p = item.indexOf(QLatin1Char('-')) + 1;
  const QString value = TrimControls(item.mid(p, kMaxPicked));
  if (value.isEmpty()) return {};
  return value.split(QLatin1Char(','));
}

void PutReadyTemplate(ListEditor& editor, const QString& item) {
  editor.edit()->setText(ReadyTemplate(item));
  editor.ItemAdd();
}

void InsertPickedTag(QLineEdit& edit, const QString& item, bool trim) {
  const QString before = edit.text();
  // The caret: the characters before the selection.
  const int caret = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
  const QString after = InsertTag(before, caret, item, trim);
  // The text after the caret, as much of it as InsertTag keeps.
  const int rest = int(std::min<qsizetype>(before.size() - caret, kMaxPicked));
  edit.setText(after);
  edit.setCursorPosition(int(after.size()) - rest);
}

}  // namespace catalix
