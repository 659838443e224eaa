// Setting: names every value a project file stores, each after the window
// control that holds it, with its kind and the TJobSettings member behind it.
// The project writer and reader work through these names, so that a window
// can receive loaded values control by control (ProjectSink).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/job_settings.h"

namespace catalix {

enum class Setting {
  // Switches: check boxes and radio buttons.
  subdir,
  list4dir0,
  list4dir1,
  skipempty,
  tagscomm,
  tagscomm1,
  indent,
  ind_space,
  ind_tab,
  ind_user,
  cntall,
  cntdir,
  slash1,
  slash2,
  doubleslash,
  // Texts, the three numbers included.
  maxlev,
  startfrom,
  singlename,
  basename,
  ind_text,
  cntstart,
  cntstep,
  cutstart,
  cutend,
  // Lists and memos.
  dirbox1,
  filebox1,
  repl0box,
  repl1box,
  mask1box,
  excl1box,
  titlememo,
  footermemo,
  // Beyond the fourteen sections of the Windows-1251 program, each in a
  // section of its own after "[footer]".
  crlf,
  valuefor,
  entrysep,
  datefmt,
  subfolderline,
  order,
  orderdesc,
  thumbsize,
  dirlines,
  // Not a setting: the number of settings, so that a loop over them takes in
  // one appended anywhere before it.
  kCount,
};

// Every setting, in the order of the enumeration (switches, texts, lists,
// then those after the fourteen sections).
std::span<const Setting> AllSettings();

enum class SettingKind { kSwitch, kText, kList };

SettingKind KindOf(Setting s);

// The setting whose control is named `name` exactly; nullopt when none is.
std::optional<Setting> SettingNamed(std::string_view name);

// The control's name, e.g. "list4dir0".
std::string_view NameOf(Setting s);

// The buttons of the radio group that `s` belongs to, `s` among them; empty
// when `s` is no radio button.
std::span<const Setting> RadioGroupOf(Setting s);

// The member of TJobSettings that holds `s`.
// REQUIRES: KindOf(s) is the kind the function is named after.
bool TJobSettings::*SwitchMember(Setting s);
std::string TJobSettings::*TextMember(Setting s);
TextList TJobSettings::*ListMember(Setting s);

}  // namespace catalix
