// catalix-run's messages in the user's language, through gettext: the texts
// are written in English in the code, and the catalogue of the locale's
// language (po/LANG.po, built into share/locale/LANG/LC_MESSAGES/
// catalix-run.mo) gives their words. A text without a translation shows in
// English. Translations are UTF-8 whatever the locale's character set.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace catalix {

// Takes the language from the locale (LC_ALL, LC_MESSAGES, LANG; LANGUAGE
// first, as gettext reads it) and opens the catalogue beside the program:
// ../share/locale from its folder, which holds the build's catalogue in the
// build tree and the installed one after installing.
void StartTranslation();

// The text of `english` in the language of the messages.
std::string Tr(std::string_view english);
// The plural form for `n` of a text with its singular and plural English.
std::string TrPlural(std::string_view one, std::string_view many, int64_t n);
// Marks a text of a table for the catalogue; Tr turns it into words later.
constexpr const char* TrNoop(const char* english) { return english; }

// `text` with %1, %2, ... replaced by `args` in order.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> args);

}  // namespace catalix
