/*
 * Answers every question about a setting from one constant table that ties its enum value to its
 * name and its member. A lookup by value indexes the table directly, which a compile-time check of
 * the row order makes possible; a lookup by name scans it. Callers take the kind first, then ask
 * the accessor for that kind and apply the member pointer to a record of their own.
 */
#include "project/setting.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace catalix {

namespace {

using J = TJobSettings;

struct Info {
  Setting setting;
  std::string_view name;
  // One of these three pointers is set in each row, and which one it is gives the setting's kind.
  bool J::*flag;
  std::string J::*text;
  TextList J::*list;
};

// One identifier supplies enumerator, name and member, so the three cannot disagree:
// CATALIX_TEXT(maxlev) pairs Setting::maxlev with "maxlev" and &J::maxlev.
#define CATALIX_SWITCH(n) \
  { Setting::n, #n, &J::n, nullptr, nullptr }
#define CATALIX_TEXT(n) \
  { Setting::n, #n, nullptr, &J::n, nullptr }
#define CATALIX_LIST(n) \
  { Setting::n, #n, nullptr, nullptr, &J::n }

// In the order of the enum, so that a setting indexes its own row.
constexpr Info kInfo[] = {
    CATALIX_SWITCH(subdir),    CATALIX_SWITCH(list4dir0), CATALIX_SWITCH(list4dir1),
    CATALIX_SWITCH(skipempty), CATALIX_SWITCH(tagscomm),  CATALIX_SWITCH(tagscomm1),
    CATALIX_SWITCH(indent),    CATALIX_SWITCH(ind_space), CATALIX_SWITCH(ind_tab),
    CATALIX_SWITCH(ind_user),  CATALIX_SWITCH(cntall),    CATALIX_SWITCH(cntdir),
    CATALIX_SWITCH(slash1),    CATALIX_SWITCH(slash2),    CATALIX_SWITCH(doubleslash),
    CATALIX_TEXT(maxlev),      CATALIX_TEXT(startfrom),   CATALIX_TEXT(singlename),
    CATALIX_TEXT(basename),    CATALIX_TEXT(ind_text),    CATALIX_TEXT(cntstart),
    CATALIX_TEXT(cntstep),     CATALIX_TEXT(cutstart),    CATALIX_TEXT(cutend),
    CATALIX_LIST(dirbox1),     CATALIX_LIST(filebox1),    CATALIX_LIST(repl0box),
    CATALIX_LIST(repl1box),    CATALIX_LIST(mask1box),    CATALIX_LIST(excl1box),
    CATALIX_LIST(titlememo),   CATALIX_LIST(footermemo),  CATALIX_SWITCH(crlf),
    CATALIX_TEXT(valuefor),    CATALIX_TEXT(entrysep),    CATALIX_TEXT(datefmt),
    CATALIX_TEXT(subfolderline), CATALIX_TEXT(order), CATALIX_SWITCH(orderdesc),
    CATALIX_TEXT(thumbsize),
    CATALIX_SWITCH(dirlines),
};

#undef CATALIX_SWITCH
#undef CATALIX_TEXT
#undef CATALIX_LIST

constexpr bool RowsFollowEnum() {
  for (size_t i = 0; i < std::size(kInfo); ++i)
    if (static_cast<size_t>(kInfo[i].setting) != i) return false;
  // The loop finds a swapped or skipped row, but a row missing at the end, such as `dirlines`,
  // shows only in the count.
  return std::size(kInfo) == static_cast<size_t>(Setting::kCount);
}
static_assert(RowsFollowEnum());

// There is no range check: `kCount` would index one past the last row.
const Info& InfoOf(Setting s) { return kInfo[static_cast<size_t>(s)]; }

constexpr Setting kListChoice[] = {Setting::list4dir0, Setting::list4dir1};
constexpr Setting kIndentUnit[] = {Setting::ind_space, Setting::ind_tab, Setting::ind_user};
constexpr Setting kCounterRun[] = {Setting::cntall, Setting::cntdir};
constexpr Setting kSlashStyle[] = {Setting::slash1, Setting::slash2};

}  // namespace

std::span<const Setting> AllSettings() {
  // Static storage keeps the returned span valid after the call.
  static constexpr auto kAll = [] {
    std::array<Setting, std::size(kInfo)> all{};
    for (size_t i = 0; i < all.size(); ++i) all[i] = kInfo[i].setting;
    return all;
  }();
  return kAll;
}

SettingKind KindOf(Setting s) {
  const Info& info = InfoOf(s);
  if (info.flag) return SettingKind::kSwitch;
  return info.text ? SettingKind::kText : SettingKind::kList;
}

std::string_view NameOf(Setting s) { return InfoOf(s).name; }

std::optional<Setting> SettingNamed(std::string_view name) {
  for (const Info& info : kInfo)
    if (info.name == name) return info.setting;
  return std::nullopt;
}

// The result views one of the constant arrays above, so it outlives the call. `doubleslash` is in
// no group and gives an empty span, although it shares a section with `slash1` and `slash2`.
std::span<const Setting> RadioGroupOf(Setting s) {
  for (std::span<const Setting> group :
       {std::span<const Setting>(kListChoice), std::span<const Setting>(kIndentUnit),
        std::span<const Setting>(kCounterRun), std::span<const Setting>(kSlashStyle)}) {
    for (Setting member : group)
      if (member == s) return group;
  }
  return {};
}

bool TJobSettings::*SwitchMember(Setting s) {
  // With NDEBUG the check is gone, and a setting of another kind yields a null member pointer that
  // must not be applied.
  assert(InfoOf(s).flag);
  return InfoOf(s).flag;
}

std::string TJobSettings::*TextMember(Setting s) {
  assert(InfoOf(s).text);
  return InfoOf(s).text;
}

TextList TJobSettings::*ListMember(Setting s) {
  assert(InfoOf(s).list);
  return InfoOf(s).list;
}

}  // namespace catalix
