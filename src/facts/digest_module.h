// The entry of libcatalix-digests.so, the module that feeds the digests
// through libcrypto, zlib and libxxhash (facts/file_digests.h loads it the
// first time a run asks for a digest).
#pragma once

#include "facts/file_digests.h"
#include "platform/byte_stream.h"

namespace catalix {
inline constexpr const char* kDigestModule = "libcatalix-digests.so";
inline constexpr const char* kDigestEntry = "CatalixReadDigests";
}  // namespace catalix

// Reads `stream` from its start to its end once, a MiB a read, feeding every
// digest of `which` into `digests`. Throws what the stream's reads throw.
extern "C" __attribute__((visibility("default"))) void CatalixReadDigests(
    catalix::ByteStream& stream, catalix::DigestSet which, catalix::FileDigests& digests);
