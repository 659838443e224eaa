// FreshProjectFile: the project file the writer makes of TJobSettings{}, what
// a fresh window and catalix-run save, for tests to compare with. The bytes
// themselves are pinned once, in the writer's test.
#pragma once

#include <string>

#include "project/project_writer.h"
#include "testing/test_string_writer.h"

namespace catalix {

inline std::string FreshProjectFile() {
  StringWriter out;
  WriteProject(TJobSettings{}, out);
  return out.text;
}

}  // namespace catalix
