// The loadable modules of the program: the readers that need large library
// families (FFmpeg, libvips) live in small shared modules, libcatalix-NAME.so,
// so that a run that reads no video and makes no thumbnail starts without
// loading those libraries. A module is looked up in lib/catalix/modules beside
// the program's own folder (bin/../lib/catalix/modules), in the build tree as
// in an installed copy.
#pragma once

#include <string>

namespace catalix {

// The address of `symbol` in the module file `module` (e.g.
// "libcatalix-video.so"). A program that links the module itself (tests, the
// fuzzer) gets the linked one; otherwise the module is loaded the first time
// it is asked for and stays loaded. Throws Error naming the module when it is
// missing or lacks the symbol. Safe to call from several threads.
void* ModuleSymbol(const std::string& module, const char* symbol);

// Loads `module` now, as the first ModuleSymbol of it would. Throws Error
// naming the module when it is missing. Safe to call from several threads.
void LoadModule(const std::string& module);

}  // namespace catalix
