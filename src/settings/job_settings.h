// TJobSettings: every setting that governs one run of the list generator,
// each named after the main-window control that holds it. A plain value;
// the window fills it, project files store and restore it, a run reads it.
//
// Texts are single-byte strings in the job code page. Each one-of group is
// one boolean per button: a fresh record has exactly one of each group set,
// a loaded project file may set several or none, and a run reads each member
// on its own. Integers are held as the text of their edit fields and are
// converted when a run needs them.
#pragma once

#include <string>
#include <vector>

namespace catalix {

using TextList = std::vector<std::string>;

struct TJobSettings {
  // Source and target.
  std::string startfrom;   // start directory: drive letter, colon, path
  std::string singlename;  // output list (single directory, common list)
  std::string basename;    // file name of the list written into every directory

  // Tree walk; has an effect only with `subdir`.
  bool subdir = false;       // list the whole subdirectory tree
  bool list4dir0 = true;     // one common list in `singlename` ...
  bool list4dir1 = false;    // ... or one list named `basename` per directory
  bool skipempty = true;     // a directory whose listing is empty gets no lines
  std::string maxlev = "0";  // deepest listed level (start directory 1), 0 = no limit
  bool indent = true;        // indent directory and file lines by depth
  bool ind_space = true;     // indentation unit: one blank ...
  bool ind_tab = false;      // ... one tab character ...
  bool ind_user = false;     // ... or the text of `ind_text`
  std::string ind_text;
  bool cntall = true;   // the counter runs on through the whole run ...
  bool cntdir = false;  // ... or restarts at `cntstart` in every directory

  // Templates.
  TextList dirbox1;      // directory templates by level; the last serves deeper levels
  TextList filebox1;     // file templates by level; a run needs at least one
  std::string cutstart;  // start marker of <CUTTEXT>
  std::string cutend;    // end marker of <CUTTEXT>

  // Path format and counter.
  // A fresh job writes "/", the separator of this platform's paths, as its
  // code page is this platform's; a loaded project keeps its own choice.
  bool slash1 = false;       // separators stay backslashes ...
  bool slash2 = true;        // ... or become "/" in generated lines
  bool doubleslash = false;  // collapse doubled backslashes in file lines
  std::string cntstart = "0";
  std::string cntstep = "1";

  // Replacements ("01: " prefixed entries), include masks, exclusions.
  TextList repl0box;
  TextList repl1box;
  TextList mask1box;
  TextList excl1box;

  // Title and footer.
  TextList titlememo;
  TextList footermemo;
  bool tagscomm1 = false;  // comment form of title/footer tags; always equal
  bool tagscomm = false;   // to each other in the window; the generator reads tagscomm

  // Settings beyond those of the program's Windows-1251 form: a fresh job
  // takes this platform's choice, a project that does not name one gets the
  // behaviour of that program (project_format.h).
  bool crlf = false;  // lists end their lines with CR LF, not LF
  std::string valuefor = "plain";  // the form of every value tag: plain, html, xml, json or csv
  std::string entrysep;  // written between two entry lines of a list, never after the last
  std::string datefmt = "%Y-%m-%d %H:%M:%S";  // the strftime format of <FDATE>
  // With a list in every folder: the line each folder's list gets for every
  // child folder with a list of its own (<SUBLINK>, ...); empty: none.
  std::string subfolderline;
  // The order of a folder's files (generator/file_order.h): name, natural,
  // track, taken, modified or size; descending with `orderdesc`.
  std::string order = "natural";
  bool orderdesc = false;
  // The largest width and height of the thumbnails <thumbURL> makes, in pixels.
  std::string thumbsize = "200";
  bool dirlines = true;  // a tree's directories get their lines (off: files alone)

  // The code page of the job's texts, names and lists (an iconv name such as
  // "UTF-8" or "WINDOWS-1251"); empty: the locale's character set. No
  // project row: a project's bytes show the code page it was saved in.
  std::string codepage;

  bool operator==(const TJobSettings&) const = default;
};

}  // namespace catalix
