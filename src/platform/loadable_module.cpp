/*
 * Finds functions in shared modules opened on demand. Symbol lookups try what is already linked
 * in, then go through one mutex-guarded table of handles, which are never closed, so addresses
 * handed out stay valid.
 */
#include "platform/loadable_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "platform/errors.h"
#include "platform/program_folder.h"

namespace catalix {

namespace {

// lib/catalix/modules beside the folder of the running program.
std::filesystem::path ModuleFolder() {
  const std::filesystem::path program = ProgramFolder().value_or(".");
  return program.parent_path() / "lib" / "catalix" / "modules";
}

void* Load(const std::string& module) {
  const std::string path = (ModuleFolder() / module).string();
  // RTLD_LOCAL keeps the module's symbols out of the RTLD_DEFAULT search in ModuleSymbol.
  void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    throw Error("cannot load the module " + module + " (" + path + "): " + (why ? why : "?"));
  }
  return handle;
}

// The handle of `module`, loaded at the first call.
void* Handle(const std::string& module) {
  static std::mutex mutex;
  static std::map<std::string, void*> loaded;
  // Held during the load too, so a second caller waits for the finished handle instead of seeing
  // the null placeholder.
  const std::lock_guard lock(mutex);
  auto [place, added] = loaded.try_emplace(module, nullptr);
  if (added) {
    try {
      place->second = Load(module);
    } catch (...) {
      // Without this the null entry would pass for a loaded module; erased, the next call tries
      // again.
      loaded.erase(place);
      throw;
    }
  }
  return place->second;
}

}  // namespace

void LoadModule(const std::string& module) { Handle(module); }

void* ModuleSymbol(const std::string& module, const char* symbol) {
  if (void* linked = dlsym(RTLD_DEFAULT, symbol)) return linked;
  void* found = dlsym(Handle(module), symbol);
  if (!found) throw Error("the module " + module + " lacks " + symbol);
  return found;
}

}  // namespace catalix
