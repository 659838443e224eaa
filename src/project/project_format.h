// The layout of a project file, shared by its writer and its reader.
//
// A project file is single-byte text, one value per line, every line ended
// by CR LF. It is made of fourteen sections, each a header line followed by
// its values. The first six sections hold a fixed number of value lines
// (switches as "1" or "0", texts as held); the last eight hold one list each,
// one entry per line, ending where the next header begins. Values are never
// quoted or escaped, so a list entry that starts with "[" or ends with "]"
// ends its list and cannot be loaded back.
//
// Fixed sections never grow: they are read by position, so a value appended
// to one would be read from the next section's header in every project saved
// before, and that section's values would be lost without a word. A new
// value goes into a new section after "[footer]", the last one; a reader
// that does not know a header skips it and its lines, so older readers load
// newer files. A file without such a section is read with the value the
// Windows-1251 program behaves by (ProjectSection::unnamed), which a fresh
// job may differ from. ReadProjectTest pins today's layout.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "project/setting.h"

namespace catalix {

inline constexpr std::string_view kSwitchOn = "1";
inline constexpr std::string_view kSwitchOff = "0";

struct ProjectSection {
  std::string_view header;         // e.g. "[tree]", compared exactly
  std::span<const Setting> lines;  // a fixed section's value lines in file order
  Setting list;                    // a list section's list (when `lines` is empty)
  // For a section after "[footer]": the value lines that a project which
  // does not name it is read with, the behaviour of the Windows-1251 program.
  // Such a section is written only when its values differ from these, so
  // that every project of that program is saved back byte for byte. Empty
  // for the fourteen sections of that program.
  std::span<const std::string_view> unnamed = {};

  constexpr bool IsList() const { return lines.empty(); }
  constexpr bool IsAddition() const { return !unnamed.empty(); }
};

// "[tree]" may also come without its last line, `maxlev`: a line in its
// place that holds a "[" anywhere is taken for the next header.
inline constexpr Setting kTreeLines[] = {Setting::subdir,    Setting::list4dir0, Setting::list4dir1,
                                         Setting::skipempty, Setting::tagscomm,  Setting::tagscomm1,
                                         Setting::maxlev};
inline constexpr Setting kSourceLines[] = {Setting::startfrom};
inline constexpr Setting kTargetLines[] = {
    Setting::singlename, Setting::basename, Setting::indent,  Setting::ind_space,
    Setting::ind_tab,    Setting::ind_user, Setting::ind_text};
inline constexpr Setting kCounterLines[] = {Setting::cntstart, Setting::cntstep, Setting::cntall,
                                            Setting::cntdir};
inline constexpr Setting kSlashLines[] = {Setting::slash1, Setting::slash2, Setting::doubleslash};
inline constexpr Setting kFilecutLines[] = {Setting::cutstart, Setting::cutend};

// The sections after "[footer]", each with the values a project without it reads as.
inline constexpr Setting kLineEndLines[] = {Setting::crlf};
inline constexpr std::string_view kLineEndUnnamed[] = {kSwitchOn};  // CR LF
inline constexpr Setting kValuesLines[] = {Setting::valuefor};
inline constexpr std::string_view kValuesUnnamed[] = {"plain"};
inline constexpr Setting kEntrySepLines[] = {Setting::entrysep};
inline constexpr std::string_view kEntrySepUnnamed[] = {""};
inline constexpr Setting kDateFormatLines[] = {Setting::datefmt};
inline constexpr std::string_view kDateFormatUnnamed[] = {"%Y-%m-%d %H:%M:%S"};
inline constexpr Setting kSubfoldersLines[] = {Setting::subfolderline};
inline constexpr std::string_view kSubfoldersUnnamed[] = {""};
inline constexpr Setting kOrderLines[] = {Setting::order, Setting::orderdesc};
inline constexpr std::string_view kOrderUnnamed[] = {"name", kSwitchOff};
inline constexpr Setting kThumbLines[] = {Setting::thumbsize};
inline constexpr std::string_view kThumbUnnamed[] = {"200"};
inline constexpr Setting kDirLinesLines[] = {Setting::dirlines};
inline constexpr std::string_view kDirLinesUnnamed[] = {kSwitchOn};

// Every section in the order the writer produces them.
inline constexpr ProjectSection kProjectSections[] = {
    {"[tree]", kTreeLines, {}},
    {"[source]", kSourceLines, {}},
    {"[target]", kTargetLines, {}},
    {"[counter]", kCounterLines, {}},
    {"[slash]", kSlashLines, {}},
    {"[filecut]", kFilecutLines, {}},
    {"[dirpattern]", {}, Setting::dirbox1},
    {"[filepattern]", {}, Setting::filebox1},
    {"[replace0]", {}, Setting::repl0box},
    {"[replace1]", {}, Setting::repl1box},
    {"[include]", {}, Setting::mask1box},
    {"[exclude]", {}, Setting::excl1box},
    {"[title]", {}, Setting::titlememo},
    {"[footer]", {}, Setting::footermemo},
    {"[lineend]", kLineEndLines, {}, kLineEndUnnamed},
    {"[values]", kValuesLines, {}, kValuesUnnamed},
    {"[entrysep]", kEntrySepLines, {}, kEntrySepUnnamed},
    {"[dateformat]", kDateFormatLines, {}, kDateFormatUnnamed},
    {"[subfolders]", kSubfoldersLines, {}, kSubfoldersUnnamed},
    {"[order]", kOrderLines, {}, kOrderUnnamed},
    {"[thumbnails]", kThumbLines, {}, kThumbUnnamed},
    {"[dirlines]", kDirLinesLines, {}, kDirLinesUnnamed},
};

// No header is longer than this; a longer line is never a header.
inline constexpr size_t kLongestHeader = 13;  // "[filepattern]"

// The section whose header is exactly `line`, or nullptr.
const ProjectSection* FindSection(std::string_view line);

}  // namespace catalix
