#include "facts/digest_module.h"

#include <openssl/evp.h>
#include <xxhash.h>
#include <zlib.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/read_check.h"  // kReadCheckBytes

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

// The implementations of the EVP digests, fetched once: EVP_sha256() and the
// like fetch theirs at every initialisation, under a lock of the library's
// that the read-ahead's workers then contend for, file after file.
const EVP_MD* FetchedMd(int index) {
  static const EVP_MD* const mds[3] = {EVP_MD_fetch(nullptr, "SHA256", nullptr),
                                       EVP_MD_fetch(nullptr, "SHA1", nullptr),
                                       EVP_MD_fetch(nullptr, "MD5", nullptr)};
  return mds[index];
}

// One EVP digest being fed, in a context of the thread's kept for its next
// file.
class EvpDigest {
 public:
  explicit EvpDigest(int index) {
    thread_local std::unique_ptr<EVP_MD_CTX, EvpFree> contexts[3];
    std::unique_ptr<EVP_MD_CTX, EvpFree>& ctx = contexts[index];
    if (!ctx) ctx.reset(EVP_MD_CTX_new());
    ctx_ = ctx.get();
    const EVP_MD* md = FetchedMd(index);
    if (!ctx_ || !md || EVP_DigestInit_ex(ctx_, md, nullptr) != 1)
      throw std::runtime_error("OpenSSL digest unavailable");
  }
  void Update(const void* data, size_t size) { EVP_DigestUpdate(ctx_, data, size); }
  std::string Final() {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_DigestFinal_ex(ctx_, out, &size);
    return Hex(out, size);
  }

 private:
  EVP_MD_CTX* ctx_ = nullptr;
};

// The thread's read buffer, one step of the read check long: made once, and
// never filled with anything but what is read.
unsigned char* ReadBuffer() {
  thread_local const std::unique_ptr<unsigned char[]> buffer(
      new unsigned char[static_cast<size_t>(kReadCheckBytes)]);
  return buffer.get();
}

}  // namespace

}  // namespace catalix

void CatalixReadDigests(catalix::ByteStream& stream, catalix::DigestSet which,
                        catalix::FileDigests& digests) {
  using namespace catalix;
  auto wants = [&](Digest d) { return (which & DigestBit(d)) != 0; };
  std::optional<EvpDigest> evp[3];
  for (int i = 0; i < 3; ++i)
    if (wants(static_cast<Digest>(i))) evp[i].emplace(i);
  uLong crc = crc32(0, nullptr, 0);
  std::unique_ptr<XXH3_state_t, XxhFree> xxh;
  if (wants(Digest::kXxh128)) {
    xxh.reset(XXH3_createState());
    XXH3_128bits_reset(xxh.get());
  }

  // One MiB at a time, the step of the read check.
  unsigned char* const buffer = ReadBuffer();
  stream.Seek(0);
  for (;;) {
    const size_t got = stream.Read(buffer, static_cast<size_t>(kReadCheckBytes));
    if (got == 0) break;
    for (auto& d : evp)
      if (d) d->Update(buffer, got);
    if (wants(Digest::kCrc32)) crc = crc32_z(crc, buffer, got);
    if (xxh) XXH3_128bits_update(xxh.get(), buffer, got);
  }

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
}
