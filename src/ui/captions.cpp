/*
 * Holds the texts the user interface shows and hands them out in the language now in use. Tables
 * keep the English source texts beside control names, and the functions look a name up and
 * translate at the moment of the call, so asking again after a change of language gives the new
 * text. Messages with values in them are translated first and filled in afterwards, which keeps
 * the place markers part of the translation key. Lookups by an unknown name give a null string.
 */
#include "ui/captions.h"

#include <QCoreApplication>

#include "ui/language.h"

namespace catalix {

namespace {

// The translation context of every text of this file.
class Captions {
  // Gives the class a tr() whose context is "Captions". The QT_TRANSLATE_NOOP marks in the tables
  // name the same context, and a text marked under another one would not be found.
  Q_DECLARE_TR_FUNCTIONS(Captions)
};

// A table row holds plain literals, so the tables can be constexpr. QT_TRANSLATE_NOOP leaves a
// literal as it is and marks it for lupdate; the translation itself waits for CaptionOf. Rows of
// kFixedCaptions carry no mark and are shown as written.
struct Caption {
  const char* name;    // the control's objectName
  const char* source;  // its caption, translated when shown
};

// The captions of the controls, in the order they are put in place.
constexpr Caption kCaptions[] = {
    {"liststyle", QT_TRANSLATE_NOOP("Captions", "Tree")},
    {"subdir", QT_TRANSLATE_NOOP("Captions", "Subdirs")},
    {"list4dir0", QT_TRANSLATE_NOOP("Captions", "Common list")},
    {"list4dir1", QT_TRANSLATE_NOOP("Captions", "In each dir")},
    {"skipempty", QT_TRANSLATE_NOOP("Captions", "Skip empty")},
    {"dirlines", QT_TRANSLATE_NOOP("Captions", "Directory lines")},
    {"indent", QT_TRANSLATE_NOOP("Captions", "Indent")},
    {"ind_space", QT_TRANSLATE_NOOP("Captions", "Space")},
    {"ind_tab", QT_TRANSLATE_NOOP("Captions", "Tab")},
    {"maxlevlab", QT_TRANSLATE_NOOP("Captions", "Max subdirectories level")},
    {"GroupBox1", QT_TRANSLATE_NOOP("Captions", "Path mode")},
    {"GroupBox9", QT_TRANSLATE_NOOP("Captions", "Source")},
    {"singlelist", QT_TRANSLATE_NOOP("Captions", "Write to")},
    {"baselabel", QT_TRANSLATE_NOOP("Captions", "Files name")},
    {"crlf", QT_TRANSLATE_NOOP("Captions", "CR LF line ends (Windows)")},
    {"cntgroup", QT_TRANSLATE_NOOP("Captions", "Counter")},
    {"Label16", QT_TRANSLATE_NOOP("Captions", "Start from")},
    {"Label17", QT_TRANSLATE_NOOP("Captions", "Step")},
    {"cntall", QT_TRANSLATE_NOOP("Captions", "Common")},
    {"cntdir", QT_TRANSLATE_NOOP("Captions", "For each dir")},
    {"GroupBox2", QT_TRANSLATE_NOOP("Captions", "Start")},
    {"GroupBox8", QT_TRANSLATE_NOOP("Captions", "Directories pattern")},
    {"GroupBox7", QT_TRANSLATE_NOOP("Captions", "Files pattern")},
    {"GroupBox4", QT_TRANSLATE_NOOP("Captions", "Replace...")},
    {"GroupBox5", QT_TRANSLATE_NOOP("Captions", "...with")},
    {"GroupBox10", QT_TRANSLATE_NOOP("Captions", "Include")},
    {"GroupBox6", QT_TRANSLATE_NOOP("Captions", "Exclude")},
    {"Panel6", QT_TRANSLATE_NOOP("Captions", "List title")},
    {"Panel7", QT_TRANSLATE_NOOP("Captions", "List footer")},
    {"Label14", QT_TRANSLATE_NOOP("Captions", "String from text between")},
    {"Label18", QT_TRANSLATE_NOOP("Captions", "and")},
    {"valuegroup", QT_TRANSLATE_NOOP("Captions", "Values")},
    {"valueforlabel", QT_TRANSLATE_NOOP("Captions", "Written for")},
    {"entryseplabel", QT_TRANSLATE_NOOP("Captions", "Between entries")},
    {"datefmtlabel", QT_TRANSLATE_NOOP("Captions", "<FDATE> format")},
    {"thumbsizelabel", QT_TRANSLATE_NOOP("Captions", "Thumbnails")},
    {"orderlabel", QT_TRANSLATE_NOOP("Captions", "Order of files")},
    {"orderdesc", QT_TRANSLATE_NOOP("Captions", "Descending")},
    {"subfolderlinelabel", QT_TRANSLATE_NOOP("Captions", "Subfolder line in a folder's list")},
    {"GroupBox11", QT_TRANSLATE_NOOP("Captions", "Indents")},
};

// Captions that are the same in every language.
constexpr Caption kFixedCaptions[] = {
    {"tagscomm1", "<!--<TAG>-->"},
    {"tagscomm", "<!--<TAG>-->"},
    {"Label4", "\\\\"},
    {"Label15", "->"},
    {"Label13", "\\"},
    // The example path beside slash1 and the example address beside slash2.
    {"slash1drive", "c:"},
    {"slash1sep1", "\\"},
    {"slash1path", "path"},
    {"slash1sep2", "\\"},
    {"slash1file", "filename.ext"},
    {"slash2scheme", "http:"},
    {"slash2sep1", "//"},
    {"slash2host", "www.host.com"},
    {"slash2sep2", "/"},
    {"slash2file", "index.html"},
};

}  // namespace

// Names the controls of the translated table alone, in its order. The fixed captions are left out,
// as a change of language does not touch them, though CaptionOf knows them too.
QStringList CaptionedControls() {
  QStringList names;
  for (const Caption& c : kCaptions) names << QLatin1String(c.name);
  return names;
}

// The whole name has to match, case included, so "tagscomm" and "tagscomm1" are told apart. The
// translated table is searched first and would win if a name stood in both.
QString CaptionOf(const QString& name) {
  for (const Caption& c : kCaptions)
    if (name == QLatin1String(c.name)) return Captions::tr(c.source);
  for (const Caption& c : kFixedCaptions)
    if (name == QLatin1String(c.name)) return QLatin1String(c.source);
  return QString();
}

namespace text {

QString WindowCaption() { return QStringLiteral("Catalix v.4.1."); }
QString ApplicationName() { return QStringLiteral("Catalix"); }
QString MessageCaption() { return QStringLiteral("Catalix"); }

// The blank at the end belongs to the source text: without it the lookup of the translation would
// miss.
QString FileTextTooltip() { return Captions::tr("String mask "); }

// The backslash literal is escaped: four in the source are two in the text.
QString DoubleSeparator(bool forward) {
  return forward ? QStringLiteral("//") : QStringLiteral("\\\\");
}
QString SingleSeparator(bool forward) {
  return forward ? QStringLiteral("/") : QStringLiteral("\\");
}

// Captions and patterns take turns between bars, with semicolons between the patterns of one
// entry: "Text (*.txt)" goes with "*.txt". QFileDialog takes another form, with ";;" between
// entries, so this text does not fit it as it stands. A translation has to keep the bars and the
// patterns.
QString ListFilter() {
  return Captions::tr(
      "Text (*.txt)|*.txt|HTML (*.html,*.htm)|*.html;*.htm|All files (*.*)|*.*|"
      "Play list (*.m3u, *.m3u8)|*.m3u;*.m3u8");
}
QString ListSaveTitle() { return Captions::tr("Save list"); }
// Without a dot, as QFileDialog's default suffix is usually given.
QString ListDefaultSuffix() { return QStringLiteral("txt"); }
QString ProjectSaveFilter() { return Captions::tr("Catalix file (*.cxl)|*.cxl|All files (*.*)|*.*"); }
QString ProjectSaveTitle() { return Captions::tr("Save settings"); }
QString ProjectSuffix() { return QStringLiteral("cxl"); }
QString OpenFilter() {
  return Captions::tr(
      "Catalix files (*.cxl)|*.cxl|Text (*.txt)|*.txt|HTML (*.html, *.htm)|*.html;*.htm|"
      "All files (*.*)|*.*");
}
QString OpenTitle() { return Captions::tr("Open"); }
QString UntitledName() { return Captions::tr("Untitled"); }
QString SaveAsItem() { return Captions::tr("Save as..."); }
QString LevelTooltip() { return Captions::tr("How deep into subfolders the run goes: 0 = no limit"); }
// The static list is built once and holds the source texts, not their translations, so a tip asked
// for after a change of language comes in the new one.
QString PickerTooltip(const QString& name) {
  static const QList<std::pair<const char*, const char*>> tips = {
      {"ReadyDir", QT_TRANSLATE_NOOP("Captions", "Ready-made folder lines: the one picked is added to the list")},
      {"ReadyFile", QT_TRANSLATE_NOOP("Captions", "Ready-made file lines: the one picked is added to the list")},
      {"dirtags", QT_TRANSLATE_NOOP("Captions", "Tags of folder lines: the one picked goes in at the cursor")},
      {"filetags", QT_TRANSLATE_NOOP("Captions", "Tags of file lines: the one picked goes in at the cursor")},
      {"inclhelp", QT_TRANSLATE_NOOP("Captions", "Groups of masks: the one picked is added to the masks")},
      {"titletags", QT_TRANSLATE_NOOP("Captions", "Tags of title lines: the one picked goes in at the cursor")},
      {"footertags", QT_TRANSLATE_NOOP("Captions", "Tags of footer lines: the one picked goes in at the cursor")},
  };
  for (const auto& [picker, tip] : tips)
    if (name == QLatin1String(picker)) return Captions::tr(tip);
  return QString();
}
QString MaskHoldsSeparator(const QString& mask) {
  // The value goes in after the translation: a mask set into the text before tr() would change the
  // key, and no translation would be found.
  return Captions::tr("%1 matches nothing: a file name holds no / or \\.").arg(mask);
}
QString MaskOfHiddenNames(const QString& mask) {
  return Captions::tr("%1 matches nothing: names beginning with . are hidden and not listed.")
      .arg(mask);
}

QString AskReplace(const QString& file) {
  return Captions::tr("File %1 already exists.\nReplace it?").arg(file);
}
QString AskCreate(const QString& file) {
  return Captions::tr("File %1 does not exist.\nCreate it?").arg(file);
}
QString FolderMissing(const QString& folder) {
  return Captions::tr("Folder %1 does not exist.").arg(folder);
}

QString SourceDirTitle() { return Captions::tr("Choose a folder"); }
QString SourceDirNoPath() { return Captions::tr("Type or choose a folder."); }
QString SourceDirNotFull() {
  return Captions::tr("Type a full path, for example /home or Z:\\home.");
}
QString SourceDirUnmapped(QChar letter) {
  return Captions::tr("Drive %1: is not mapped in CATALIX_DRIVES.").arg(letter);
}
QString NotADirectory(const QString& path) {
  return Captions::tr("%1 is not a folder.").arg(path);
}
QString AskCreateDir(const QString& path) {
  return Captions::tr("Folder %1 does not exist.\nCreate it?").arg(path);
}
QString DirNotCreated(const QString& path) {
  return Captions::tr("Folder %1 could not be created.").arg(path);
}
QString PlaceHome() { return Captions::tr("Home"); }
QString PlaceRootVolume() { return Captions::tr("File system"); }
QString PlacesRecent() { return Captions::tr("Recent folders"); }
QString PlacesMounted() { return Captions::tr("Mounted drives"); }

QString RestartForRussian() {
  return Captions::tr("The Russian interface comes when the program is started again.");
}

// Catalix has no home page of its own on the web: its home page is the
// help that comes with it.
QString HomePageCaption() { return QStringLiteral("cxhelp.html"); }

QString AssistantTitle() { return Captions::tr("Assistant"); }
QString AdviceStart() { return Captions::tr("Let us see what you have done here..."); }
// The control's caption is taken from the table and not repeated in the text, so the advice names
// "Source" just as the window shows it, in the same language. A control renamed in kCaptions has
// to be renamed here as well, or the quotes would stand empty.
QString NoSourceAdvice() {
  return Captions::tr(
      "Name the folder holding the files you want in the list. This is done on the main page, "
      "in \"%1\": press the button with the folder and choose a folder.")
      .arg(CaptionOf(QStringLiteral("GroupBox9")));
}
QString NoOutputAdvice() {
  return Captions::tr(
      "Make a file your list of files is written to. This is done on the main page, in \"%1\": "
      "press the button and give any file name.")
      .arg(CaptionOf(QStringLiteral("singlelist")));
}
QString NoCommonListAdvice() {
  return Captions::tr(
      "As you asked for a list of the subfolders too, now name the file your list is written "
      "to. This is done on the main page, in \"%1\": press the button and give any file name.")
      .arg(CaptionOf(QStringLiteral("singlelist")));
}
// In English the two places become "Write to" and "Files name". Both go in with one arg() call,
// which does not search the inserted captions for further markers.
QString NoBaseNameAdvice() {
  return Captions::tr(
      "If you want a list of files in every subfolder, name the file the lists are called. "
      "Write the name in \"%1\", on the line \"%2\".")
      .arg(CaptionOf(QStringLiteral("singlelist")), CaptionOf(QStringLiteral("baselabel")));
}
QString NoFileTemplateAdvice() {
  return Captions::tr(
      "Most important is to make at least one template for files. This is done on the page of "
      "the file templates. Read the help on the tags and add your template to the list, or "
      "choose a ready-made one.");
}
QString BadBaseNameAdvice() {
  return Captions::tr(
      "The file name of the lists in every folder must not hold \\ or /: each list is written "
      "into its own folder. Correct the name in \"%1\", on the line \"%2\".")
      .arg(CaptionOf(QStringLiteral("singlelist")), CaptionOf(QStringLiteral("baselabel")));
}
QString AllFilledAdvice() {
  return Captions::tr("Congratulations! You have filled in everything right. Now press Start.");
}
QString ReadHelpAdvice() {
  return Captions::tr(
      "You can make your list richer with the settings there are. To learn more of what the "
      "program can do, read the help.");
}

// The short message for a problem, where the assistant gives a longer advice. A missing target has
// one text here, whatever the list mode. The switch has no default, so a compiler can warn when a
// new problem has no case; the return after it serves values outside the enumeration.
QString StartProblemMessage(StartProblem problem) {
  switch (problem) {
    case StartProblem::kNoSource: return Captions::tr("No folder holding the files is given");
    case StartProblem::kNoTarget: return Captions::tr("No name of the list file is given");
    case StartProblem::kNoBasename:
      return Captions::tr("No file name of the lists in every folder is given");
    case StartProblem::kBadBasename:
      return Captions::tr("The file name of the lists in every folder must not hold \\ or /");
    case StartProblem::kNoTemplate: return Captions::tr("No template for files is made");
  }
  return QString();
}

QString CodePageTooltip() { return Captions::tr("Code page of the lists and the project file"); }
QString CodePageRefused(const QString& control, const QString& code_page) {
  return Captions::tr(
             "The text in the field %1 holds characters the code page %2 does not have. The "
             "code page is not changed.")
      .arg(control, code_page);
}

QString NotOnDrive(const QString& path) {
  return Captions::tr("%1 lies on no drive of CATALIX_DRIVES.").arg(path);
}
// A path may hold a percent sign and a digit. For the file "a%2b.txt", one arg() call with both
// values leaves the name whole, while two calls in a row would put the code page into the middle
// of it.
QString NotInCodePage(const QString& path, const QString& code_page) {
  return Captions::tr("The name %1 cannot be written in the code page %2.").arg(path, code_page);
}
QString PreviewBlanksCaption() { return Captions::tr("Show blanks and tabs"); }
// %n is filled in by tr() itself, which also picks the plural form the language needs. It takes
// the count as an int, hence the cast. Without a loaded translation, 3 gives "first 3 line(s)".
QString PreviewLineLimit(qsizetype lines) {
  return Captions::tr("first %n line(s)", nullptr, int(lines));
}
QString PreviewStartListLineLimit(qsizetype lines) {
  return Captions::tr("first %n line(s) of the start directory's list", nullptr, int(lines));
}
// The one second is part of the text and not a value passed in, so whoever changes the time limit
// of the preview has to change this sentence and its translations too.
QString PreviewTimeLimit() { return Captions::tr("stopped after 1 second of walking"); }
QString PreviewCancelled() { return Captions::tr("cancelled"); }
QString PreviewStartList() { return Captions::tr("the start directory's list"); }

// The arguments come in the other order than the parameters: %1 is the code page, %2 the
// characters. A single call matters here, since the refused characters may themselves hold a
// marker.
QString Refused(const QString& characters, const QString& code_page) {
  return Captions::tr("Not in the code page %1: %2").arg(code_page, characters);
}

namespace {

struct Tooltip {
  const char* name;  // the button, or for a list editor button the end of its name
  const char* source;
  // Shown as it is, without translation. A button with no shortcut has an empty string and not a
  // null pointer, because TooltipText reads the first character.
  const char* shortcut;
};

// The window's icon buttons.
constexpr Tooltip kTooltips[] = {
    {"SpeedButton9", QT_TRANSLATE_NOOP("Captions", "Choose the source folder"), ""},
    {"SpeedButton3", QT_TRANSLATE_NOOP("Captions", "Choose the list file"), ""},
    {"start", QT_TRANSLATE_NOOP("Captions", "Start: write the list"), "F5, Ctrl+Enter"},
    {"newJob", QT_TRANSLATE_NOOP("Captions", "New job; the arrow offers ready-made jobs"),
     "Ctrl+N"},
    {"SpeedButton1", QT_TRANSLATE_NOOP("Captions", "Open a project; the arrow lists recent projects"),
     "Ctrl+O"},
    {"SpeedButton2", QT_TRANSLATE_NOOP("Captions", "Save the project; the arrow saves it as another"),
     "Ctrl+S"},
    {"SpeedButton5", QT_TRANSLATE_NOOP("Captions", "Help"), "F1"},
    {"SpeedButton4", QT_TRANSLATE_NOOP("Captions", "English / Russian interface"), ""},
    {"bexpert", QT_TRANSLATE_NOOP("Captions", "Assistant: what a run still lacks"), ""},
    {"previewButton", QT_TRANSLATE_NOOP("Captions", "Show or hide the list preview"), ""},
    {"titleload", QT_TRANSLATE_NOOP("Captions", "Load the list title from a file"), ""},
    {"footerload", QT_TRANSLATE_NOOP("Captions", "Load the list footer from a file"), ""},
    {"stopButton", QT_TRANSLATE_NOOP("Captions", "Stop"), "Esc"},
};

// The five buttons of every list editor, by the end of their names.
constexpr Tooltip kEditorTooltips[] = {
    {"dn", QT_TRANSLATE_NOOP("Captions", "Move down"), ""},
    {"up", QT_TRANSLATE_NOOP("Captions", "Move up"), ""},
    {"del", QT_TRANSLATE_NOOP("Captions", "Delete the selected entry"), "Delete"},
    {"add", QT_TRANSLATE_NOOP("Captions", "Add the entry typed below"), "Enter"},
    {"modif", QT_TRANSLATE_NOOP("Captions", "Replace the selected entry with the one typed"), ""},
};

// Adds the shortcut in brackets: "Stop" with "Esc" becomes "Stop (Esc)", and a button without one
// keeps the bare text.
QString TooltipText(const Tooltip& t) {
  QString tip = Captions::tr(t.source);
  if (*t.shortcut) tip += QStringLiteral(" (%1)").arg(QString::fromUtf8(t.shortcut));
  return tip;
}

// Looks for the whole name first, then for a list editor's prefix followed by one of the five
// endings: "mask1del" is "mask1" and "del" and gives "Delete the selected entry". A known prefix
// with another ending finds nothing. The pointer leads into a constexpr table and stays valid for
// the whole run of the program.
const Tooltip* TooltipOf(const QString& name) {
  for (const Tooltip& t : kTooltips)
    if (name == QLatin1String(t.name)) return &t;
  // The prefixes of the six list editors; a new editor needs its own here before its buttons get
  // tooltips.
  for (const char* prefix : {"dir1", "file1", "repl0", "repl1", "mask1", "excl1"})
    if (name.startsWith(QLatin1String(prefix)))
      for (const Tooltip& t : kEditorTooltips)
        if (name == QLatin1String(prefix) + QLatin1String(t.name)) return &t;
  return nullptr;
}

}  // namespace

QString ButtonTooltip(const QString& name) {
  const Tooltip* t = TooltipOf(name);
  return t ? TooltipText(*t) : QString();
}

// The tooltip's text without the shortcut: for "start" it is "Start: write the list", where
// ButtonTooltip adds " (F5, Ctrl+Enter)".
QString ButtonName(const QString& name) {
  const Tooltip* t = TooltipOf(name);
  return t ? Captions::tr(t->source) : QString();
}

// Two texts are nested: the speed and the folder are filled in first, and the result goes into the
// place after the count. The folder is the last value put into the inner text, so a marker in its
// name is not taken for a place to fill.
QString StatusRunning(qint64 entries, qint64 per_second, const QString& folder) {
  return Captions::tr("%n entry(s) written  %1", nullptr, int(entries))
      .arg(Captions::tr("%1 per second  %2").arg(per_second).arg(folder));
}
// One tr() call handles a single count, so files, folders and lists are translated apart, each
// with its own plural, and then joined. The time has one decimal, with the decimal sign of the
// interface's locale. Without a translation, 3, 1, 1 and 2.5 give "3 file(s), 1 folder(s), 1
// list(s)" and the seconds.
QString StatusDone(qint64 files, qint64 folders, qint64 lists, double seconds) {
  return Captions::tr("%1, %2, %3, %4 s")
      .arg(Captions::tr("%n file(s)", nullptr, int(files)),
           Captions::tr("%n folder(s)", nullptr, int(folders)),
           Captions::tr("%n list(s)", nullptr, int(lists)),
           ShownLocale().toString(seconds, 'f', 1));
}
QString StatusInexact(qint64 names) {
  return Captions::tr("%n name(s) written inexactly", nullptr, int(names));
}
QString StatusSkipped(qint64 lists) {
  return Captions::tr("%n list(s) skipped", nullptr, int(lists));
}
// The orders of a folder's files: each setting value with its caption.
QList<std::pair<QString, QString>> OrderItems() {
  // Pairs the setting's value, which stays the same in every language, with a caption translated
  // at the call. What is stored should be the first, never the second, or it would depend on the
  // language.
  const auto item = [](const char* name, const char* caption) {
    return std::pair{QString::fromLatin1(name), Captions::tr(caption)};
  };
  return {item("name", QT_TRANSLATE_NOOP("Captions", "by name")),
          item("natural", QT_TRANSLATE_NOOP("Captions", "natural (numbers as numbers)")),
          item("track", QT_TRANSLATE_NOOP("Captions", "by track number")),
          item("taken", QT_TRANSLATE_NOOP("Captions", "by date taken")),
          item("modified", QT_TRANSLATE_NOOP("Captions", "by modification time")),
          item("size", QT_TRANSLATE_NOOP("Captions", "by size"))};
}
// Uses %1 and not %n: the wording does not change with the number, and the 64-bit count goes in
// without a cast.
QString PassedOverCaption(qint64 entries) {
  return Captions::tr("%1 passed over or inexact").arg(entries);
}
QString PassedOverHead() { return Captions::tr("What the run passed over or wrote inexactly:"); }
QString PassedOverTooltip() {
  return Captions::tr("Show every entry passed over or written inexactly, and why");
}
// The system's error is added for the two unreadable kinds alone; the other reasons ignore it.
// Their source texts end in a blank, which a translation has to keep, as the error follows
// directly.
QString PassedOverReasonText(PassedOverReason reason, const QString& error) {
  switch (reason) {
    case PassedOverReason::kUnreadableFolder:
      return Captions::tr("folder passed over, it cannot be read: ") + error;
    case PassedOverReason::kFolderLink: return Captions::tr("a link to a folder, not walked");
    case PassedOverReason::kUnreadableFile:
      return Captions::tr("file passed over, it cannot be read: ") + error;
    case PassedOverReason::kRefusedLink:
      return Captions::tr("a link to another user's file, not followed");
    case PassedOverReason::kInexactName:
      return Captions::tr("written with ? where the code page cannot hold it");
  }
  return {};
}
// A list is replaced only once it is written whole: a run that stops leaves
// every list it had not finished as it was.
QString StatusFailed(const QString& error) {
  return Captions::tr("Failed: %1; every list not written whole was left as it was").arg(error);
}
QString StatusCancelled() {
  return Captions::tr("Stopped; every list not written whole was left as it was");
}
QString AskStopRun() {
  return Captions::tr("A run is writing the lists. Stop it and close the window? The lists "
                      "not written whole are left as they were.");
}
// The second argument tells this "Stop" from the tooltip of stopButton, which has the same source
// text but no such note. The two are separate entries for the translator, and changing the note
// loses the translation.
QString StopCaption() { return Captions::tr("Stop", "the button of a run"); }
QString OpenListCaption() { return Captions::tr("Open list"); }
QString ShowFolderCaption() { return Captions::tr("Show folder"); }
QString NotOpened(const QString& file) {
  return Captions::tr("No program could open %1.").arg(file);
}

// A project "songs" with changes gives "Catalix v.4.1. - songs*". Without a project name there is
// no star either, even when the job is modified.
QString TitleWithProject(const QString& project_name, bool modified) {
  if (project_name.isEmpty()) return WindowCaption();
  return WindowCaption() + QStringLiteral(" - ") + project_name +
         (modified ? QStringLiteral("*") : QString());
}
QString AskSaveChanges(const QString& project_name) {
  // A job without a project name cannot be named in the question, so it is asked about as "the
  // job".
  if (project_name.isEmpty()) return Captions::tr("The job has changed. Save it as a project?");
  return Captions::tr("%1 has changed. Save the changes?").arg(project_name);
}
QString NoRecentProjects() { return Captions::tr("No recent projects"); }

// %1 stands twice in the text, and one arg() call fills both places: the line with the file and
// the example command.
QString HelpNotOpened(const QString& file) {
  return Captions::tr(
             "The help could not be opened: no browser started for\n%1\n\nOpen this file in a "
             "web browser by hand, e.g. xdg-open \"%1\".")
      .arg(file);
}

}  // namespace text
}  // namespace catalix
