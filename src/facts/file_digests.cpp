#include "facts/file_digests.h"

#include <openssl/evp.h>
#include <xxhash.h>
#include <zlib.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/read_check.h"

namespace catalix {

namespace {

constexpr char kHex[] = "0123456789abcdef";

std::string Hex(const unsigned char* bytes, size_t count) {
  std::string out(count * 2, '0');
  for (size_t i = 0; i < count; ++i) {
    out[2 * i] = kHex[bytes[i] >> 4];
    out[2 * i + 1] = kHex[bytes[i] & 15];
  }
  return out;
}

struct EvpFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
struct XxhFree {
  void operator()(XXH3_state_t* state) const { XXH3_freeState(state); }
};

// One EVP digest being fed.
class EvpDigest {
 public:
  explicit EvpDigest(const EVP_MD* md) : ctx_(EVP_MD_CTX_new()) {
    if (!ctx_ || EVP_DigestInit_ex(ctx_.get(), md, nullptr) != 1)
      throw std::runtime_error("OpenSSL digest unavailable");
  }
  void Update(const void* data, size_t size) { EVP_DigestUpdate(ctx_.get(), data, size); }
  std::string Final() {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_DigestFinal_ex(ctx_.get(), out, &size);
    return Hex(out, size);
  }

 private:
  std::unique_ptr<EVP_MD_CTX, EvpFree> ctx_;
};

}  // namespace

FileDigests ReadDigests(ByteStream& stream, DigestSet which) {
  auto wants = [&](Digest d) { return (which & DigestBit(d)) != 0; };
  std::unique_ptr<EvpDigest> evp[3];
  const EVP_MD* const mds[3] = {EVP_sha256(), EVP_sha1(), EVP_md5()};
  for (int i = 0; i < 3; ++i)
    if (wants(static_cast<Digest>(i))) evp[i] = std::make_unique<EvpDigest>(mds[i]);
  uLong crc = crc32(0, nullptr, 0);
  std::unique_ptr<XXH3_state_t, XxhFree> xxh;
  if (wants(Digest::kXxh128)) {
    xxh.reset(XXH3_createState());
    XXH3_128bits_reset(xxh.get());
  }

  // One MiB at a time, the step of the read check.
  std::vector<unsigned char> buffer(static_cast<size_t>(kReadCheckBytes));
  stream.Seek(0);
  for (;;) {
    PollReadCheck();
    const size_t got = stream.Read(buffer.data(), buffer.size());
    if (got == 0) break;
    for (auto& d : evp)
      if (d) d->Update(buffer.data(), got);
    if (wants(Digest::kCrc32)) crc = crc32_z(crc, buffer.data(), got);
    if (xxh) XXH3_128bits_update(xxh.get(), buffer.data(), got);
  }

  FileDigests digests;
  for (int i = 0; i < 3; ++i)
    if (evp[i]) digests.hex[i] = evp[i]->Final();
  if (wants(Digest::kCrc32)) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(crc >> 24),
                                    static_cast<unsigned char>(crc >> 16),
                                    static_cast<unsigned char>(crc >> 8),
                                    static_cast<unsigned char>(crc)};
    digests.hex[static_cast<int>(Digest::kCrc32)] = Hex(bytes, 4);
  }
  if (xxh) {
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(xxh.get()));
    digests.hex[static_cast<int>(Digest::kXxh128)] = Hex(canonical.digest, sizeof canonical.digest);
  }
  return digests;
}

}  // namespace catalix
