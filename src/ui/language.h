// The interface language: which one the window starts in, and putting its
// translations in place (the window's texts and Qt's own dialogs and buttons).
//
// The texts of the program are written in English; every other language
// comes from its translation catalix_LANG built into the program (Russian:
// catalix_ru). Another language is one more translation file (see the README).
#pragma once

#include <QLocale>
#include <QString>

namespace catalix {

class LanguageMarker;

// Russian and English, the two of the flag button, or the locale's own
// language when the program has a translation into it.
enum class Language { kRussian, kEnglish, kLocale };

// The language at start: English when the marker eng.ini is present; else the
// one last chosen with the flag button; else the locale's: Russian for a
// Russian locale, the locale's own for another one the program is translated
// into, English for every other.
Language StartLanguage(const LanguageMarker& marker, const QLocale& locale = QLocale::system());

// Remembers the flag button's choice for the next start.
void RememberLanguage(Language language);

// Puts the translations of `language` into the application in place of the
// earlier ones: the program's own and, but for English, Qt's (so a file dialog
// or a Yes/No button speaks the language shown). Widgets get a LanguageChange
// event.
void ShowLanguage(Language language);

// The language put in place last (English before any).
Language ShownLanguage();

// The locale of numbers shown in the interface language (a decimal comma in
// Russian), without group separators.
QLocale ShownLocale();

}  // namespace catalix
