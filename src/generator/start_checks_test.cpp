#include "generator/start_checks.h"

#include <gtest/gtest.h>

#include "platform/code_page.h"

namespace catalix {
namespace {

TEST(StartChecksTest, MessagesAreTheWindows1251BytesOfTheRussianTexts) {
  const CodePage cp("WINDOWS-1251");
  EXPECT_EQ(cp.FromUtf8("Не указан каталог, где находятся файлы"), kNoSourceMessage);
  EXPECT_EQ(cp.FromUtf8("Не указано имя конечного файла для списка"), kNoTargetMessage);
  EXPECT_EQ(cp.FromUtf8("Не указано имя файла для списков по каталогам"), kNoBasenameMessage);
  EXPECT_EQ(cp.FromUtf8("Не создан шаблон для файлов"), kNoTemplateMessage);
  EXPECT_EQ(cp.FromUtf8("Имя файла для списков по каталогам не должно содержать \\ и /"),
            kBadBasenameMessage);
}

// A complete job, changed by each case.
TJobSettings Complete() {
  TJobSettings s;
  s.startfrom = "C:\\music";
  s.singlename = "C:\\list.txt";
  s.basename = "index.html";
  s.filebox1 = {"<NAME>"};
  return s;
}

TEST(StartChecksTest, CollectsEveryFailedCheckInOrder) {
  const std::string cr = "\r";
  static const struct {
    const char* what;
    void (*change)(TJobSettings&);
    std::string report;
  } cases[] = {
      {"complete", [](TJobSettings&) {}, ""},
      {"no source", [](TJobSettings& s) { s.startfrom.clear(); }, std::string(kNoSourceMessage)},
      {"single dir needs singlename only",
       [](TJobSettings& s) {
         s.singlename.clear();
         s.basename.clear();
         s.list4dir0 = false;
         s.list4dir1 = true;
       },
       std::string(kNoTargetMessage)},
      {"common list needs singlename",
       [](TJobSettings& s) {
         s.subdir = true;
         s.singlename.clear();
         s.basename.clear();
       },
       std::string(kNoTargetMessage)},
      {"per-directory lists need basename",
       [](TJobSettings& s) {
         s.subdir = true;
         s.list4dir0 = false;
         s.list4dir1 = true;
         s.singlename.clear();
         s.basename.clear();
       },
       std::string(kNoBasenameMessage)},
      {"three messages, none for the output file",
       [](TJobSettings& s) {
         s = TJobSettings{};
         s.subdir = true;
         s.list4dir0 = false;
         s.list4dir1 = true;
       },
       std::string(kNoSourceMessage) + cr + std::string(kNoBasenameMessage) + cr +
           std::string(kNoTemplateMessage)},
      {"basename with a backslash",
       [](TJobSettings& s) {
         s.subdir = true;
         s.list4dir0 = false;
         s.list4dir1 = true;
         s.basename = "..\\index.html";
       },
       std::string(kBadBasenameMessage)},
      {"basename with a slash, and no template",
       [](TJobSettings& s) {
         s.subdir = true;
         s.list4dir0 = false;
         s.list4dir1 = true;
         s.basename = "../x";
         s.filebox1.clear();
       },
       std::string(kBadBasenameMessage) + cr + std::string(kNoTemplateMessage)},
      {"a slash in basename does not matter for a common list",
       [](TJobSettings& s) {
         s.subdir = true;
         s.basename = "../x";
       },
       ""},
  };
  for (const auto& c : cases) {
    TJobSettings s = Complete();
    c.change(s);
    EXPECT_EQ(CheckStart(s), c.report) << c.what;
  }
}

}  // namespace
}  // namespace catalix
