#include "platform/loadable_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "platform/errors.h"

namespace catalix {

namespace {

// lib/catalix/modules beside the folder of the running program.
std::filesystem::path ModuleFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return program.parent_path().parent_path() / "lib" / "catalix" / "modules";
}

void* Load(const std::string& module) {
  const std::string path = (ModuleFolder() / module).string();
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    throw Error("cannot load the module " + module + " (" + path + "): " + (why ? why : "?"));
  }
  return handle;
}

}  // namespace

void* ModuleSymbol(const std::string& module, const char* symbol) {
  if (void* linked = dlsym(RTLD_DEFAULT, symbol)) return linked;
  static std::mutex mutex;
  static std::map<std::string, void*> loaded;
  void* handle = nullptr;
  {
    const std::lock_guard lock(mutex);
    auto [place, added] = loaded.try_emplace(module, nullptr);
    if (added) {
      try {
        place->second = Load(module);
      } catch (...) {
        loaded.erase(place);
        throw;
      }
    }
    handle = place->second;
  }
  void* found = dlsym(handle, symbol);
  if (!found) throw Error("the module " + module + " lacks " + symbol);
  return found;
}

}  // namespace catalix
