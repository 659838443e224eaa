// Values made from an entry's name for the lines readers show or open: the
// file's whole name, its play-list entry, its display title, and the charset
// a list declares.
#pragma once

#include <string>
#include <string_view>

namespace catalix {

// The file's name as the folder holds it: `name`, then "." and `ext` only
// when there is an extension.
std::string WholeFileName(std::string_view name, std::string_view ext);

// The play-list entry of the file `relative` (its path from the list, "\"
// between names): as it is, unless a play-list reader could take it for
// something else: an entry beginning with "#" (a comment), with a blank (a
// reader trims it), or holding ":" before its first "\" or "/" (a URL
// scheme or a drive) is written after ".\", so "#1 Hit.mp3" is ".\#1 Hit.mp3".
std::string PlayListEntry(std::string_view relative);

// The title a player shows for a track: "artist - title" from the tags; the
// title alone without an artist; "artist - " the file name without an
// extension, `name`, without a title; `name` without either. A tag of blanks
// alone counts as none. One line: a line break or another control character
// of a tag is a blank, so that no tag's text becomes a line of the list.
// Never empty for a non-empty `name`.
std::string DisplayTitle(std::string_view artist, std::string_view title, std::string_view name);

// The charset name a list declares for the job code page `code_page` (an
// iconv name): "utf-8" for UTF-8, otherwise the name in lower case
// ("windows-1251").
std::string CharsetName(std::string_view code_page);

}  // namespace catalix
