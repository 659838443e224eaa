// Every text the window shows, in one place: the captions of the controls,
// the titles, filters and questions of the dialogs, and the window's own
// messages, each in the language shown (written in English, translated
// through Qt's translations).
#pragma once

#include <QString>
#include <QStringList>

#include "generator/passed_over.h"

#include "generator/start_checks.h"

namespace catalix {

// The names of the controls whose caption (a group box's title, a button's
// or a label's text) changes with the language, in the order they are put in
// place.
QStringList CaptionedControls();

// The caption of the control `name` in the language shown; empty for a
// control without one.
QString CaptionOf(const QString& name);

namespace text {

QString WindowCaption();     // "Catalix v.4.1."
QString ApplicationName();   // "Catalix"
QString MessageCaption();    // caption of every message box: "Catalix"
QString FileTextTooltip();   // "String mask "

// Example labels beside the path-format switches (Label4, Label13 follow
// the separator style).
QString DoubleSeparator(bool forward);  // "\\" or "//"
QString SingleSeparator(bool forward);  // "\" or "/"

// The save dialog, shared by the output file and the project save, and the
// open dialog. Filters in the form "description|patterns|description|...".
QString ListFilter();
QString ListSaveTitle();
QString ListDefaultSuffix();
QString ProjectSaveFilter();
QString ProjectSaveTitle();
QString ProjectSuffix();
QString OpenFilter();
QString OpenTitle();
QString UntitledName();
QString SaveAsItem();
QString LevelTooltip();  // the subfolder level: "0 = no limit"
// What picking from the picker `name` does.
QString PickerTooltip(const QString& name);
// Why an include mask typed can match no listed file.
QString MaskHoldsSeparator(const QString& mask);
QString MaskOfHiddenNames(const QString& mask);  // the save button's arrow: "Save as..."
QString AskReplace(const QString& file);  // before replacing an existing file
QString AskCreate(const QString& file);   // before creating a file that does not exist
QString FolderMissing(const QString& folder);

// The source directory chooser: its title, and why a typed path cannot be
// chosen or must be created first.
QString SourceDirTitle();
QString SourceDirNoPath();
QString SourceDirNotFull();
QString SourceDirUnmapped(QChar letter);
QString NotADirectory(const QString& path);
QString AskCreateDir(const QString& path);
QString DirNotCreated(const QString& path);
// The chooser's places: the home folder, the root file system, the headings
// of the recent folders and of the mounted drives.
QString PlaceHome();
QString PlaceRootVolume();
QString PlacesRecent();
QString PlacesMounted();

// The assistant's title and its messages: the first line, what a run still
// lacks, and the two lines when nothing is missing.
QString AssistantTitle();
QString AdviceStart();
QString NoSourceAdvice();
QString NoOutputAdvice();
QString NoCommonListAdvice();
QString NoBaseNameAdvice();
QString NoFileTemplateAdvice();
QString BadBaseNameAdvice();
QString AllFilledAdvice();
QString ReadHelpAdvice();

// The message of a start check's reason, in the box of a refused start and
// in the preview.
QString StartProblemMessage(StartProblem problem);

// The code page chooser's tooltip, and its refusal of a code page that
// cannot hold a text of the control `control`.
QString CodePageTooltip();
QString CodePageRefused(const QString& control, const QString& code_page);

// A host path that no drive of the job covers, or whose name the job code
// page cannot hold.
QString NotOnDrive(const QString& path);
QString NotInCodePage(const QString& path, const QString& code_page);
// The language toggle released: the Russian captions come at the next start.
QString RestartForRussian();

// The home-page label, which shows the installed help: its file's name.
QString HomePageCaption();

// The live preview: its switch, and the remarks after a list that is not
// the whole list ("first 200 lines", ...).
QString PreviewBlanksCaption();
QString PreviewLineLimit(qsizetype lines);
QString PreviewStartListLineLimit(qsizetype lines);  // of the start directory's list
QString PreviewTimeLimit();
QString PreviewCancelled();
QString PreviewStartList();

// Characters refused where they were typed or pasted.
QString Refused(const QString& characters, const QString& code_page);

// The tooltip of the icon button `name` in the interface language: what it
// does and, where it has one, its shortcut. Empty for a button without one.
QString ButtonTooltip(const QString& name);
// What the icon button `name` does, without its shortcut: its accessible name.
QString ButtonName(const QString& name);

// The status line: during a run, after it, after a failure or a cancel.
// The entries written, the rate, the folder at hand.
QString StatusRunning(qint64 entries, qint64 per_second, const QString& folder);
QString StatusDone(qint64 files, qint64 folders, qint64 lists, double seconds);
QString StatusInexact(qint64 names);  // names written with "?"
QString StatusSkipped(qint64 lists);  // lists a run left out
// The button that opens the entries a run passed over or wrote inexactly,
// the head of their list, and the reason of one of them (`error` for a folder
// that cannot be read).
QString PassedOverCaption(qint64 entries);
// The orders of a folder's files: each setting value with its caption.
QList<std::pair<QString, QString>> OrderItems();
QString PassedOverHead();
QString PassedOverTooltip();
QString PassedOverReasonText(PassedOverReason reason, const QString& error);
QString StatusFailed(const QString& error);
QString StatusCancelled();
QString AskStopRun();  // closing during a run
QString StopCaption();
QString OpenListCaption();
QString ShowFolderCaption();
QString NotOpened(const QString& file);  // the desktop could not open it

// Unsaved work: the title's mark, the question on closing, recent projects.
QString TitleWithProject(const QString& project_name, bool modified);
QString AskSaveChanges(const QString& project_name);  // empty name: a new job
QString NoRecentProjects();

// The help could not be opened: the file and how to open it by hand.
QString HelpNotOpened(const QString& file);

}  // namespace text
}  // namespace catalix
