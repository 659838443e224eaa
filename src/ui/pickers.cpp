/*
 * Builds the lists of ready-made choices, each a single line of text "label - value", and turns a
 * picked line back into what the edit fields need: a template, a tag put in at the caret, or a
 * list of masks. The line itself is the only link between the two halves, so the place of a text
 * before or after the first separator decides how it can be read back. ReadyTemplate and MaskGroup
 * take the value side, InsertTag takes the label side, and PutReadyTemplate and InsertPickedTag
 * apply the results to widgets. Nothing is remembered between calls.
 */
#include "ui/pickers.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <algorithm>

#include "ui/list_editor.h"

namespace catalix {

namespace {

// The separator between an item's label and its value.
constexpr QStringView kSeparator = u" - ";
// The longest text the edit fields take from an item.
constexpr qsizetype kMaxPicked = 255;

// An item: "label - value", where the label or the value is a text shown in
// the interface language and the other one is fixed (a tag, a template, masks).
struct Item {
  // The pointers refer to string literals, so an Item owns nothing and is cheap to build in a
  // braced list.
  const char16_t* fixed_label;  // the label when it is fixed, else nullptr
  // Still the source text: QT_TRANSLATE_NOOP only marks it for the translation tools, and the
  // lookup happens in Translated. It may be nullptr only when both other fields are set, as in the
  // "MP3" row.
  const char* text;             // the translated part, nullptr when there is none
  // Leaving both fixed fields nullptr would show the same translated text on both sides of the
  // separator.
  const char16_t* fixed_value;  // the value when it is fixed, else nullptr
};

// The context "Pickers" has to match the one in the QT_TRANSLATE_NOOP marks, or the lookup misses
// and the source text comes back unchanged. Qt reads the source text as UTF-8, which the curly
// quotes in the JSON label rely on.
QString Translated(const char* text) { return QCoreApplication::translate("Pickers", text); }

// Joins each row into one line, in the order given. The texts are looked up anew on each call, so
// a list built after a change of language comes out in the new one, while lists already handed out
// keep their old texts.
QStringList ItemsOf(std::initializer_list<Item> items) {
  QStringList list;
  list.reserve(qsizetype(items.size()));
  for (const Item& item : items) {
    // The conditional runs Translated only when there is no fixed label, so a row with two fixed
    // sides never passes its null text on.
    const QString label =
        item.fixed_label ? QString::fromUtf16(item.fixed_label) : Translated(item.text);
    const QString value =
        item.fixed_value ? QString::fromUtf16(item.fixed_value) : Translated(item.text);
    // The readers split at the first separator (MaskGroup at the first hyphen), so the label must
    // not contain one, in any translation. The value may: "artist - title" in the description of
    // <audioCAPTION> does no harm, as it stands after the real separator.
    list << label + kSeparator.toString() + value;
  }
  return list;
}

}  // namespace

// The value side holds the template, so these items are in the shape ReadyTemplate reads. The
// doubled backslash in the last row is a single character in the item.
QStringList ReadyDirItems() {
  return ItemsOf({
      {nullptr, QT_TRANSLATE_NOOP("Pickers", "Full path"), u"<HOSTPATH>/"},
      {nullptr, QT_TRANSLATE_NOOP("Pickers", "Last folder"), u"<1DIR>"},
      {nullptr, QT_TRANSLATE_NOOP("Pickers", "Last two folders"), u"<2DIR>\\<1DIR>"},
  });
}

// Templates again stand on the value side, and ReadyTemplate keeps at most kMaxPicked characters
// of one, so a longer template added here would lose its end.
QStringList ReadyFileItems() {
  // The label "SHA256SUMS line (sha256sum -c)" has a blank before its hyphen but none after it, so
  // it does not count as a separator. MaskGroup, which looks for a bare hyphen, would split that
  // item in the wrong place. The two blanks inside that template belong to the checksum line
  // format and must stay.
  return ItemsOf({
      {nullptr, QT_TRANSLATE_NOOP("Pickers", "File list, long"), u"<HOSTPATH>/<FILENAME>"},
      {nullptr, QT_TRANSLATE_NOOP("Pickers", "File list, short"), u"<FILENAME>"},
      {nullptr, QT_TRANSLATE_NOOP("Pickers", "File list, short, with a counter"), u"<#> <FILENAME>"},
      {nullptr, QT_TRANSLATE_NOOP("Pickers", "Links to the files"), u"<a href=\"<urlRELPATH><urlFILENAME>\"><htmlNAME></a><BR>"},
      {nullptr, QT_TRANSLATE_NOOP("Pickers", "Picture gallery"), u"<img src=\"<urlRELPATH><urlFILENAME>\" alt=\"<htmlNAME>\"><BR>"},
      {nullptr, QT_TRANSLATE_NOOP("Pickers", "MP3 list"), u"<a href=\"<urlRELPATH><urlFILENAME>\"><htmlmp3TITLE></a><BR>"},
      {nullptr, QT_TRANSLATE_NOOP("Pickers", "M3U8 play list"), u"#EXTINF:<audioSECONDS>,<audioCAPTION><EOL><m3uENTRY>"},
      {nullptr, QT_TRANSLATE_NOOP("Pickers", "Gallery with sizes"), u"<a href=\"<urlRELPATH><urlFILENAME>\"><img src=\"<urlRELPATH><urlFILENAME>\" width=\"<imgWIDTH>\" height=\"<imgHEIGHT>\" alt=\"<htmlNAME>\"></a>"},
      {nullptr, QT_TRANSLATE_NOOP("Pickers", "JSON entry (values written for JSON, “,” between entries)"), u"{\"path\":\"<RELPATH><FILENAME>\",\"size\":<SIZE>,\"modified\":\"<UTCDATE>\"}"},
      {nullptr, QT_TRANSLATE_NOOP("Pickers", "CSV record (values written for CSV)"), u"\"<RELPATH><FILENAME>\",<SIZE>,<UTCDATE>"},
      {nullptr, QT_TRANSLATE_NOOP("Pickers", "Markdown table row"), u"| <mdFILENAME> | <mdRELPATH> | <HSIZE> | <ISODATE> |"},
      {nullptr, QT_TRANSLATE_NOOP("Pickers", "SHA256SUMS line (sha256sum -c)"), u"<SUMSFLAG><SHA256>  <SUMSNAME>"},
      {nullptr, QT_TRANSLATE_NOOP("Pickers", "XSPF track (values written for XML)"), u"<track><location><urlRELPATH><urlFILENAME></location><title><audioCAPTION></title></track>"},
      {nullptr, QT_TRANSLATE_NOOP("Pickers", "PLS entry"), u"File<#>=<RELPATH><FILENAME><EOL>Title<#>=<audioCAPTION><EOL>Length<#>=<audioSECONDS>"},
  });
}

// In the Russian descriptions of <xDIR> and <xD> the letter after "где" is
// the Cyrillic \u0445 (it looks like x); the x in the tags and in the
// description of <CUTxDIR> is the Latin one.
QStringList DirTagItems() {
  // "<PATH>" and "<xDIR>" carry two blanks before the separator, so that the
  // untrimmed insertion puts one blank after them.
  return ItemsOf({
      {u"<DRIVE>", QT_TRANSLATE_NOOP("Pickers", "drive name without the colon"), nullptr},
      {u"<PATH> ", QT_TRANSLATE_NOOP("Pickers", "full path without the closing slash"), nullptr},
      {u"<xDIR> ", QT_TRANSLATE_NOOP("Pickers", "folder name by its nesting level, where x=1...9"), nullptr},
      {u"<TREEDIR>", QT_TRANSLATE_NOOP("Pickers", "folder from the start folder down"), nullptr},
      {u"<htmlTREEDIR>", QT_TRANSLATE_NOOP("Pickers", "folder from the start folder down, for HTML text"), nullptr},
      {u"<HOSTPATH>", QT_TRANSLATE_NOOP("Pickers", "folder by its path on this computer: /home/u/music"), nullptr},
  });
}

// Each tag padded with blanks to 12 characters, so the separators stand in
// one column in a monospaced font; the audio, image and web tags that follow
// the first ones stand in a column of their own, at 15.
QStringList FileTagItems() {
  // The padding is part of the label, so InsertTag without trimming puts it into the text along
  // with the tag. A new row has to fill its group's width exactly: <EXT> has 5 characters and
  // takes 7 blanks to reach 12, while <audioCHANNELS> fills all 15 by itself. The x in tags such
  // as <xDIR> is inserted as the letter, not as a digit.
  return ItemsOf({
      {u"<DRIVE>     ", QT_TRANSLATE_NOOP("Pickers", "drive name without the colon"), nullptr},
      {u"<PATH>      ", QT_TRANSLATE_NOOP("Pickers", "full path without the closing slash"), nullptr},
      {u"<xDIR>      ", QT_TRANSLATE_NOOP("Pickers", "folder name by its nesting level, where x=1...9"), nullptr},
      {u"<xD>        ", QT_TRANSLATE_NOOP("Pickers", "folder name by its nesting level, where x=1...9"), nullptr},
      {u"<NAME>      ", QT_TRANSLATE_NOOP("Pickers", "file name"), nullptr},
      {u"<EXT>       ", QT_TRANSLATE_NOOP("Pickers", "file type without the dot"), nullptr},
      {u"<#>         ", QT_TRANSLATE_NOOP("Pickers", "counter"), nullptr},
      {u"<SIZE>      ", QT_TRANSLATE_NOOP("Pickers", "file size in bytes"), nullptr},
      {u"<KSIZE>     ", QT_TRANSLATE_NOOP("Pickers", "file size in KB (1024 bytes)"), nullptr},
      {u"<MSIZE>     ", QT_TRANSLATE_NOOP("Pickers", "file size in MB (1024 KB)"), nullptr},
      {u"<DATE>      ", QT_TRANSLATE_NOOP("Pickers", "file date"), nullptr},
      {u"<TIME>      ", QT_TRANSLATE_NOOP("Pickers", "file time"), nullptr},
      {u"<CUTxDIR>   ", QT_TRANSLATE_NOOP("Pickers", "cuts x folders off the left, where x=1...9"), nullptr},
      {u"<RUSNAME>   ", QT_TRANSLATE_NOOP("Pickers", "file name transliterated into Russian letter by letter."), nullptr},
      {u"<CUTTEXT>   ", QT_TRANSLATE_NOOP("Pickers", "string from the file's text"), nullptr},
      {u"<TAB>       ", QT_TRANSLATE_NOOP("Pickers", "inserts a tab"), nullptr},
      {u"<mp3ALBUM>  ", QT_TRANSLATE_NOOP("Pickers", "album from the MP3 file's header"), nullptr},
      {u"<mp3ARTIST> ", QT_TRANSLATE_NOOP("Pickers", "artist from the MP3 file's header"), nullptr},
      {u"<mp3COMMENT>", QT_TRANSLATE_NOOP("Pickers", "comment from the MP3 file's header"), nullptr},
      {u"<mp3TITLE>  ", QT_TRANSLATE_NOOP("Pickers", "title from the MP3 file's header"), nullptr},
      {u"<mp3YEAR>   ", QT_TRANSLATE_NOOP("Pickers", "year from the MP3 file's header"), nullptr},
      {u"<mp3TRACK>  ", QT_TRANSLATE_NOOP("Pickers", "track number"), nullptr},
      {u"<mp3GENRE>  ", QT_TRANSLATE_NOOP("Pickers", "genre"), nullptr},
      {u"<audioTITLE>   ", QT_TRANSLATE_NOOP("Pickers", "title from the audio file's tags (MP3, FLAC, Ogg, Opus, M4A...)"), nullptr},
      {u"<audioARTIST>  ", QT_TRANSLATE_NOOP("Pickers", "artist from the audio file's tags"), nullptr},
      {u"<audioALBUM>   ", QT_TRANSLATE_NOOP("Pickers", "album from the audio file's tags"), nullptr},
      {u"<audioYEAR>    ", QT_TRANSLATE_NOOP("Pickers", "year from the audio file's tags"), nullptr},
      {u"<audioTRACK>   ", QT_TRANSLATE_NOOP("Pickers", "track number (empty when there is none)"), nullptr},
      {u"<audioGENRE>   ", QT_TRANSLATE_NOOP("Pickers", "genre from the audio file's tags"), nullptr},
      {u"<audioCOMMENT> ", QT_TRANSLATE_NOOP("Pickers", "comment from the audio file's tags"), nullptr},
      {u"<audioLENGTH>  ", QT_TRANSLATE_NOOP("Pickers", "length, m:ss or h:mm:ss"), nullptr},
      {u"<audioSECONDS> ", QT_TRANSLATE_NOOP("Pickers", "length in whole seconds (for #EXTINF)"), nullptr},
      {u"<audioBITRATE> ", QT_TRANSLATE_NOOP("Pickers", "bitrate, kbit/s"), nullptr},
      {u"<audioRATE>    ", QT_TRANSLATE_NOOP("Pickers", "sample rate, Hz"), nullptr},
      {u"<audioCHANNELS>", QT_TRANSLATE_NOOP("Pickers", "number of channels"), nullptr},
      {u"<audioCAPTION> ", QT_TRANSLATE_NOOP("Pickers", "caption for a player: artist - title, the file name without tags"), nullptr},
      {u"<imgWIDTH>     ", QT_TRANSLATE_NOOP("Pickers", "picture width in pixels as shown (EXIF orientation applied)"), nullptr},
      {u"<imgHEIGHT>    ", QT_TRANSLATE_NOOP("Pickers", "picture height in pixels as shown (EXIF orientation applied)"), nullptr},
      {u"<imgRAWWIDTH>  ", QT_TRANSLATE_NOOP("Pickers", "picture width as the file stores it"), nullptr},
      {u"<imgRAWHEIGHT> ", QT_TRANSLATE_NOOP("Pickers", "picture height as the file stores it"), nullptr},
      {u"<imgTAKEN>     ", QT_TRANSLATE_NOOP("Pickers", "date and time taken, from EXIF"), nullptr},
      {u"<RELPATH>      ", QT_TRANSLATE_NOOP("Pickers", "folder path from the list's folder, a slash after every name"), nullptr},
      {u"<urlNAME>      ", QT_TRANSLATE_NOOP("Pickers", "file name for a link (URL)"), nullptr},
      {u"<urlEXT>       ", QT_TRANSLATE_NOOP("Pickers", "file type for a link (URL)"), nullptr},
      {u"<urlPATH>      ", QT_TRANSLATE_NOOP("Pickers", "path for a link (URL), with /"), nullptr},
      {u"<urlRELPATH>   ", QT_TRANSLATE_NOOP("Pickers", "path from the list's folder for a link (URL)"), nullptr},
      {u"<TREEPATH>     ", QT_TRANSLATE_NOOP("Pickers", "folder path from the start folder, a slash after every name"), nullptr},
      {u"<urlTREEPATH>  ", QT_TRANSLATE_NOOP("Pickers", "path from the start folder for a link (URL)"), nullptr},
      {u"<htmlNAME>     ", QT_TRANSLATE_NOOP("Pickers", "file name for HTML text"), nullptr},
      {u"<htmlEXT>      ", QT_TRANSLATE_NOOP("Pickers", "file type for HTML text"), nullptr},
      {u"<htmlPATH>     ", QT_TRANSLATE_NOOP("Pickers", "path for HTML text"), nullptr},
      {u"<FILENAME>     ", QT_TRANSLATE_NOOP("Pickers", "full file name, a dot only with an extension"), nullptr},
      {u"<urlFILENAME>  ", QT_TRANSLATE_NOOP("Pickers", "full file name for a link (URL)"), nullptr},
      {u"<htmlFILENAME> ", QT_TRANSLATE_NOOP("Pickers", "full file name for HTML text"), nullptr},
      {u"<m3uENTRY>     ", QT_TRANSLATE_NOOP("Pickers", "play list entry: path from the list's folder and full name, #1 as ./#1"), nullptr},
      {u"<vidWIDTH>     ", QT_TRANSLATE_NOOP("Pickers", "video width as shown (its rotation applied)"), nullptr},
      {u"<vidHEIGHT>    ", QT_TRANSLATE_NOOP("Pickers", "video height as shown (its rotation applied)"), nullptr},
      {u"<vidSECONDS>   ", QT_TRANSLATE_NOOP("Pickers", "video length in whole seconds"), nullptr},
      {u"<vidLENGTH>    ", QT_TRANSLATE_NOOP("Pickers", "video length, m:ss or h:mm:ss"), nullptr},
      {u"<vidCODEC>     ", QT_TRANSLATE_NOOP("Pickers", "video codec (h264, vp9, ...)"), nullptr},
      {u"<thumbURL>     ", QT_TRANSLATE_NOOP("Pickers", "link to the picture's thumbnail in .thumbs (URL)"), nullptr},
      {u"<thumbWIDTH>   ", QT_TRANSLATE_NOOP("Pickers", "thumbnail width"), nullptr},
      {u"<thumbHEIGHT>  ", QT_TRANSLATE_NOOP("Pickers", "thumbnail height"), nullptr},
      {u"<HSIZE>        ", QT_TRANSLATE_NOOP("Pickers", "size for people, IEC units: 1.4 MiB"), nullptr},
      {u"<SISIZE>       ", QT_TRANSLATE_NOOP("Pickers", "size for people, SI units: 1.5 MB"), nullptr},
      {u"<ISODATE>      ", QT_TRANSLATE_NOOP("Pickers", "modification time, ISO 8601, local with its offset"), nullptr},
      {u"<UTCDATE>      ", QT_TRANSLATE_NOOP("Pickers", "modification time, ISO 8601 in UTC"), nullptr},
      {u"<FDATE>        ", QT_TRANSLATE_NOOP("Pickers", "modification time in the job's strftime format"), nullptr},
      {u"<MODE>         ", QT_TRANSLATE_NOOP("Pickers", "permissions as ls -l shows them"), nullptr},
      {u"<OWNER>        ", QT_TRANSLATE_NOOP("Pickers", "the file's owner"), nullptr},
      {u"<GROUP>        ", QT_TRANSLATE_NOOP("Pickers", "the file's group"), nullptr},
      {u"<MIME>         ", QT_TRANSLATE_NOOP("Pickers", "content type (MIME), e.g. image/png"), nullptr},
      {u"<HOSTPATH>     ", QT_TRANSLATE_NOOP("Pickers", "folder by its path on this computer: /home/u/music"), nullptr},
      {u"<SHA256>       ", QT_TRANSLATE_NOOP("Pickers", "SHA-256 checksum of the whole file"), nullptr},
      {u"<SHA1>         ", QT_TRANSLATE_NOOP("Pickers", "SHA-1 checksum"), nullptr},
      {u"<MD5>          ", QT_TRANSLATE_NOOP("Pickers", "MD5 checksum"), nullptr},
      {u"<CRC32>        ", QT_TRANSLATE_NOOP("Pickers", "CRC-32 checksum"), nullptr},
      {u"<XXH128>       ", QT_TRANSLATE_NOOP("Pickers", "fast XXH128 checksum"), nullptr},
      {u"<SUMSNAME>     ", QT_TRANSLATE_NOOP("Pickers", "path from the list's folder for a checksum file (sha256sum -c)"), nullptr},
      {u"<SUMSFLAG>     ", QT_TRANSLATE_NOOP("Pickers", "\\ at the start of a checksum line whose name is escaped"), nullptr},
      {u"<jsonNAME>     ", QT_TRANSLATE_NOOP("Pickers", "name for a JSON string; json, xml, html, csv, sh, md go before any value tag"), nullptr},
      {u"<xmlNAME>      ", QT_TRANSLATE_NOOP("Pickers", "name for XML text and attributes"), nullptr},
      {u"<csvNAME>      ", QT_TRANSLATE_NOOP("Pickers", "name for a quoted CSV field"), nullptr},
      {u"<shNAME>       ", QT_TRANSLATE_NOOP("Pickers", "name as a shell word"), nullptr},
      {u"<mdNAME>       ", QT_TRANSLATE_NOOP("Pickers", "name for Markdown text and tables"), nullptr},
      {u"<EOL>          ", QT_TRANSLATE_NOOP("Pickers", "line end: one entry over several lines"), nullptr},
  });
}

// Padded to 12 characters as the file tags are.
QStringList ListTagItems() {
  // <PARENTLINK> is exactly 12 characters long and so sets the width; a longer tag would mean
  // padding every row here again.
  return ItemsOf({
      {u"<DRIVE>     ", QT_TRANSLATE_NOOP("Pickers", "drive name without the colon"), nullptr},
      {u"<PATH>      ", QT_TRANSLATE_NOOP("Pickers", "full path without the closing slash"), nullptr},
      {u"<xDIR>      ", QT_TRANSLATE_NOOP("Pickers", "folder name by its nesting level, where x=1...9"), nullptr},
      {u"<CUTxDIR>   ", QT_TRANSLATE_NOOP("Pickers", "cuts x folders off the left, where x=1...9"), nullptr},
      {u"<BACKPATH>  ", QT_TRANSLATE_NOOP("Pickers", "path from the list's folder back to the start folder"), nullptr},
      {u"<#>         ", QT_TRANSLATE_NOOP("Pickers", "counter"), nullptr},
      {u"<FILES>     ", QT_TRANSLATE_NOOP("Pickers", "files in the list (title and footer alike)"), nullptr},
      {u"<FOLDERS>   ", QT_TRANSLATE_NOOP("Pickers", "folders in the list"), nullptr},
      {u"<BYTES>     ", QT_TRANSLATE_NOOP("Pickers", "bytes of the files listed"), nullptr},
      {u"<HBYTES>    ", QT_TRANSLATE_NOOP("Pickers", "bytes of the files listed, IEC units: 1.4 MiB"), nullptr},
      {u"<PLAYTIME>  ", QT_TRANSLATE_NOOP("Pickers", "playing time of the audio files listed"), nullptr},
      {u"<NEWEST>    ", QT_TRANSLATE_NOOP("Pickers", "newest modification time listed, ISO 8601"), nullptr},
      {u"<CHARSET>   ", QT_TRANSLATE_NOOP("Pickers", "the list's code page as a charset name"), nullptr},
      {u"<TREEDIR>   ", QT_TRANSLATE_NOOP("Pickers", "folder from the start folder down"), nullptr},
      {u"<PARENTLINK>", QT_TRANSLATE_NOOP("Pickers", "link to the list of the folder above"), nullptr},
      {u"<HOSTPATH>  ", QT_TRANSLATE_NOOP("Pickers", "folder by its path on this computer: /home/u/music"), nullptr},
  });
}

// Mask lists in the shape MaskGroup reads: commas without blanks, since the pieces are not trimmed
// one by one after the split. The labels are free of hyphens, and their translations need to be
// too, because MaskGroup starts the value after the first hyphen it meets.
QStringList InclHelpItems() {
  // Where a mask list runs over several literals, the compiler joins them with nothing in between,
  // so the comma at the end of a piece is needed: without it "*.wv" and "*.ape" would merge into
  // one mask.
  return ItemsOf({
      {nullptr, QT_TRANSLATE_NOOP("Pickers", "Pictures"),
       u"*.jpg,*.jpeg,*.gif,*.png,*.webp,*.bmp,*.tif,*.tiff"},
      {u"MP3", nullptr, u"*.mp3"},
      {nullptr, QT_TRANSLATE_NOOP("Pickers", "HTML files"), u"*.html,*.htm"},
      // Every audio format TagLib reads, every video container probed.
      {nullptr, QT_TRANSLATE_NOOP("Pickers", "Audio files"),
       u"*.mp3,*.mp2,*.m4a,*.m4b,*.ogg,*.oga,*.opus,*.spx,*.flac,*.wav,*.aif,*.aiff,*.aifc,*.wv,"
       u"*.ape,*.mpc,*.tta,*.wma,*.asf"},
      {nullptr, QT_TRANSLATE_NOOP("Pickers", "Video files"),
       u"*.mp4,*.m4v,*.mov,*.mkv,*.webm,*.avi,*.ts,*.m2ts,*.mts,*.mpg,*.mpeg,*.vob,*.flv,*.wmv,"
       u"*.ogv"},
  });
}

// Returns the value side of an item, cut to kMaxPicked characters. The item has to contain the
// separator, as those from ItemsOf do.
QString ReadyTemplate(const QString& item) {
  // p: the 1-based position of the separator, 0 when there is none.
  const qsizetype p = item.indexOf(kSeparator) + 1;
  // The separator is three characters long and p already stands one past its start, so two more
  // reach the value. In "Last folder - <1DIR>" the separator is at index 11, p is 12, and the copy
  // starts at index 14, the "<".
  return item.mid(p + 2, kMaxPicked);
}

// Returns the text with the item's label put in at the caret; nothing already in the text is
// replaced. With the text "abcd", the caret at 2 and a label that comes down to "<NAME>", the
// result is "ab<NAME>cd".
QString InsertTag(const QString& text, int caret, const QString& item, bool trim) {
  const qsizetype p = item.indexOf(kSeparator) + 1;
  // Without a separator p is 0 and p - 1 is negative, for which QString::left returns the whole
  // string. The lower bound of 0 makes the tag empty instead, so such an item inserts nothing.
  QString tag = item.left(std::max<qsizetype>(p - 1, 0));
  // Done after the cut, so that it works on the label's own padding; with trim off the padding
  // goes into the text as it is.
  if (trim) tag = TrimControls(tag);
  // A negative caret counts as the start of the text and one past the end as its end.
  const qsizetype c = std::clamp<qsizetype>(caret, 0, text.size());
  // The limit applies only to the part after the caret. With 300 characters and the caret at 10,
  // 290 follow it, 255 are kept and the last 35 are dropped. InsertPickedTag repeats this limit in
  // its own arithmetic, so the two must change together.
  return text.left(c) + tag + text.mid(c, kMaxPicked);
}

// Splits the value side of an item into its masks, keeping their order and any duplicates. An item
// without a hyphen is read as a value from its first character, so a bare "*.txt" gives that one
// mask.
QStringList MaskGroup(const QString& item) {
  // The value begins after the first hyphen, wherever it stands.
  const qsizetype p = item.indexOf(QLatin1Char('-')) + 1;
  // p is just past the hyphen, so the copy still begins with the separator's second blank: "MP3 -
  // *.mp3" gives p = 5 and " *.mp3". That blank counts towards kMaxPicked, and a mask list beyond
  // the limit would be cut, possibly in the middle of a mask.
  const QString value = TrimControls(item.mid(p, kMaxPicked));
  // Splitting an empty string gives a list with one empty string, so this case is answered first
  // to return a list with no masks at all.
  if (value.isEmpty()) return {};
  // Empty pieces are kept, so two commas in a row would give an empty mask between them.
  return value.split(QLatin1Char(','));
}

// Puts the picked template into the editor's field and adds it in one step, with no chance for the
// user to change it in between.
void PutReadyTemplate(ListEditor& editor, const QString& item) {
  // Replaces whatever the field held. The pointer from edit() is used unchecked, so the editor
  // must already have its field.
  editor.edit()->setText(ReadyTemplate(item));
  // Comes after setText so that the field holds the new template by the time ItemAdd runs.
  editor.ItemAdd();
}

// Inserts the item's tag into the field and leaves the caret right behind it, so that tags picked
// one after another line up in the order they were picked. Selected text is not replaced: the tag
// goes in front of it.
void InsertPickedTag(QLineEdit& edit, const QString& item, bool trim) {
  // Taken before the field changes, because both the insertion and the later caret arithmetic need
  // the old text and its length.
  const QString before = edit.text();
  // The caret: the characters before the selection.
  const int caret = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
  // The caret lies within the text here, so the clamping in InsertTag leaves it as it is and the
  // count of characters behind it below agrees with what InsertTag kept.
  const QString after = InsertTag(before, caret, item, trim);
  // The text after the caret, as much of it as InsertTag keeps.
  const int rest = int(std::min<qsizetype>(before.size() - caret, kMaxPicked));
  // setText drops the selection and moves the cursor to the end, so the caret has to be set again
  // afterwards.
  edit.setText(after);
  // Counting back from the end avoids having to know how long the tag was after trimming. For
  // "abcd" with the caret at 2 and "<NAME>" inserted, the new length is 10 and rest is 2, so the
  // caret lands at 8, just before "cd".
  edit.setCursorPosition(int(after.size()) - rest);
}

}  // namespace catalix
