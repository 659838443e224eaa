// Qt's own texts in the window's language: the buttons of message boxes and
// dialog button rows, the file dialog's labels and menus. The window is
// Russian, and so are its dialogs in either interface language.
#pragma once

class QCoreApplication;

namespace catalix {

// Installs Qt's Russian translation into `app` (the translator lives as long
// as `app`); false, and Qt's English texts stay, when the system has none
// (the package qt6-translations-l10n on Debian).
bool InstallQtTranslation(QCoreApplication& app);

}  // namespace catalix
