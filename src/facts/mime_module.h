// The entry of libcatalix-mime.so, the module that asks libmagic for a MIME
// type (facts/mime_type.h loads it the first time a run asks for one).
#pragma once

#include <cstddef>
#include <string>

namespace catalix {
inline constexpr const char* kMimeModule = "libcatalix-mime.so";
inline constexpr const char* kMimeEntry = "CatalixMimeTypeOf";
}  // namespace catalix

// Puts libmagic's MIME type of the `size` bytes at `head` in `type`
// ("inode/x-empty" for none); leaves
// `type` empty when libmagic or its database is missing. One magic handle
// per thread, loaded at its first use.
extern "C" __attribute__((visibility("default"))) void CatalixMimeTypeOf(
    const char* head, size_t size, std::string& type);
