// Feeds arbitrary bytes to the project reader. Beyond not crashing, hanging
// or growing without bound, it checks that what loads is saved and loaded
// back unchanged whenever no list entry starts with "[" or ends with "]".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/text_reader.h"
#include "project/project_reader.h"
#include "project/project_writer.h"
#include "testing/test_string_writer.h"

namespace {

using namespace catalix;

bool Loads(std::string bytes, TJobSettings& settings) {
  TextReader in(std::make_unique<MemoryStream>(std::move(bytes)));
  SettingsSink sink(settings);
  try {
    ReadProject(in, sink);
    return true;
  } catch (const ConvertError&) {
    return false;
  }
}

bool Reloadable(const TJobSettings& s) {
  for (const TextList* list : {&s.dirbox1, &s.filebox1, &s.repl0box, &s.repl1box, &s.mask1box,
                               &s.excl1box, &s.titlememo, &s.footermemo})
    for (const std::string& entry : *list)
      if (!entry.empty() && (entry.front() == '[' || entry.back() == ']')) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TJobSettings loaded;
  if (!Loads(std::string(reinterpret_cast<const char*>(data), size), loaded)) return 0;
  if (!Reloadable(loaded)) return 0;
  StringWriter out;
  WriteProject(loaded, out);
  TJobSettings again;
  if (!Loads(out.text, again) || !(again == loaded)) std::abort();
  return 0;
}
