// The digests of a file's whole content: SHA-256, SHA-1 and MD5 through
// OpenSSL's libcrypto (EVP, which takes the CPU's SHA instructions), CRC-32
// through zlib, XXH128 through libxxhash.
#pragma once

#include <cstdint>
#include <string>

#include "platform/byte_stream.h"

namespace catalix {

enum class Digest : uint8_t { kSha256, kSha1, kMd5, kCrc32, kXxh128, kCount };

// A set of digests, one bit per Digest.
using DigestSet = uint8_t;
constexpr DigestSet DigestBit(Digest d) { return static_cast<DigestSet>(1u << static_cast<int>(d)); }

// The digests of one file as lower-case hex ("" for those not asked for).
struct FileDigests {
  std::string hex[static_cast<int>(Digest::kCount)];
  const std::string& of(Digest d) const { return hex[static_cast<int>(d)]; }
};

// Reads `stream` from its start to its end once, feeding every digest of
// `which`, and polls the read check of the thread (PollReadCheck) every MiB.
// Throws what the stream's reads and the check throw.
FileDigests ReadDigests(ByteStream& stream, DigestSet which);

}  // namespace catalix
