#include "ui/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>
#include <memory>
#include <vector>

#include "ui/language_marker.h"

namespace catalix {

namespace {

constexpr QLatin1String kLanguageKey("language");

Language shown = Language::kEnglish;

// The translators in place; replaced as a whole on every change.
std::vector<std::unique_ptr<QTranslator>>& Installed() {
  static std::vector<std::unique_ptr<QTranslator>> translators;
  return translators;
}

QLocale LocaleOf(Language language) {
  switch (language) {
    case Language::kRussian: return QLocale(QLocale::Russian);
    case Language::kEnglish: return QLocale(QLocale::English);
    case Language::kLocale: break;
  }
  return QLocale::system();
}

constexpr QLatin1String kProgramTexts("catalix");
constexpr QLatin1String kBuiltIn(":/i18n");

// Loads `name` of `language` from `dir` and installs it; false when there is none.
bool Install(const QString& name, Language language, const QString& dir) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(LocaleOf(language), name, QStringLiteral("_"), dir)) return false;
  QCoreApplication::installTranslator(translator.get());
  Installed().push_back(std::move(translator));
  return true;
}

// Texts of Qt's file dialogs that Qt's own Russian translation lacks (the
// kinds of entries in a folder's listing); the program's translation gives
// them, as Qt asks every translation installed.
[[maybe_unused]] constexpr const char* kQtKindsWithComment[][2] = {
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Folder", "All other platforms"),
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Shortcut", "All other platforms"),
};
[[maybe_unused]] constexpr const char* kQtKinds[] = {
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Drive"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Unknown"),
};

}  // namespace

Language StartLanguage(const LanguageMarker& marker, const QLocale& locale) {
  if (marker.Present()) return Language::kEnglish;
  const QString chosen = QSettings().value(kLanguageKey).toString();
  if (chosen == QLatin1String("ru")) return Language::kRussian;
  if (chosen == QLatin1String("en")) return Language::kEnglish;
  if (locale.language() == QLocale::Russian) return Language::kRussian;
  if (locale.language() == QLocale::English || locale.language() == QLocale::C)
    return Language::kEnglish;
  QTranslator translation;
  return translation.load(locale, kProgramTexts, QStringLiteral("_"), kBuiltIn)
             ? Language::kLocale
             : Language::kEnglish;
}

void RememberLanguage(Language language) {
  QSettings().setValue(kLanguageKey, language == Language::kRussian ? QStringLiteral("ru")
                                                                    : QStringLiteral("en"));
}

void ShowLanguage(Language language) {
  for (const auto& t : Installed()) QCoreApplication::removeTranslator(t.get());
  Installed().clear();
  shown = language;
  // Dates, numbers and the names of file types in Qt's dialogs too.
  QLocale::setDefault(LocaleOf(language));
  // The program's texts, built into its resources; English plural forms too.
  Install(kProgramTexts, language, kBuiltIn);
  // Qt's own texts are English without a translation.
  if (language != Language::kEnglish)
    Install(QStringLiteral("qtbase"), language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

Language ShownLanguage() { return shown; }

QLocale ShownLocale() {
  QLocale locale = LocaleOf(shown);
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale;
}

}  // namespace catalix
