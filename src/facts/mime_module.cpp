/*
 * Asks libmagic for the type of a buffer, through a handle that each thread opens at its first
 * call and closes when it ends.
 */
#include "facts/mime_module.h"

#include <magic.h>

namespace {

struct Magic {
  magic_t cookie = magic_open(MAGIC_MIME_TYPE | MAGIC_ERROR);
  // Members are initialised in order, so cookie must stay declared before loaded.
  bool loaded = cookie && magic_load(cookie, nullptr) == 0;
  ~Magic() {
    if (cookie) magic_close(cookie);
  }
};

}  // namespace

void CatalixMimeTypeOf(const char* head, size_t size, std::string& type) {
  thread_local Magic magic;
  if (!magic.loaded) return;
  if (size == 0) {
    type = "inode/x-empty";
    return;
  }
  const char* found = magic_buffer(magic.cookie, head, size);
  if (found) type = found;
}
