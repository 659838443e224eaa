#include "cli/translation.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/program_folder.h"

namespace catalix {

namespace {

constexpr const char* kDomain = "catalix-run";

// The language the environment asks messages in: the first of LC_ALL,
// LC_MESSAGES and LANG that is set, as setlocale reads them.
std::string AskedLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return {};
}

// The folder of the catalogues: ../share/locale from the program's folder,
// else the one of the installation.
std::string LocaleFolder() {
  const std::optional<std::string> folder = ProgramFolder();
  if (!folder) return CATALIX_INSTALLED_LOCALEDIR;
  return *folder + "/" + CATALIX_LOCALEDIR_FROM_BINDIR;
}

}  // namespace

void StartTranslation() {
  // Only the messages follow the locale: numbers and the job's code page do
  // not. A language whose locale is not installed still gets its messages,
  // which need no more of the locale than UTF-8.
  if (!std::setlocale(LC_MESSAGES, "")) {
    std::setlocale(LC_MESSAGES, "C.UTF-8");
    const char* language = std::getenv("LANGUAGE");
    const std::string asked = AskedLanguage();
    if (!(language && *language) && !asked.empty()) ::setenv("LANGUAGE", asked.c_str(), 1);
  }
  ::bindtextdomain(kDomain, LocaleFolder().c_str());
  ::bind_textdomain_codeset(kDomain, "UTF-8");
  ::textdomain(kDomain);
}

// gettext answers with its argument where the catalogue has no text: the
// answer is copied while the argument lives.
std::string Tr(std::string_view english) {
  const std::string key(english);
  return ::dgettext(kDomain, key.c_str());
}

std::string TrPlural(std::string_view one, std::string_view many, int64_t n) {
  const std::string singular(one), plural(many);
  return ::dngettext(kDomain, singular.c_str(), plural.c_str(),
                     static_cast<unsigned long>(n < 0 ? -n : n));
}

std::string Fill(std::string_view text, std::initializer_list<std::string_view> args) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t k = i + 1 < text.size() ? static_cast<size_t>(text[i + 1] - '1') : args.size();
    if (text[i] == '%' && k < args.size()) {
      out += args.begin()[k];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace catalix
