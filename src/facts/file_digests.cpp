#include "facts/file_digests.h"

#include "facts/digest_module.h"
#include "platform/loadable_module.h"
#include "platform/read_check.h"

namespace catalix {

namespace {

// The stream the module reads, polling the read check of the thread before
// each of its reads (a MiB each).
class PolledStream : public ByteStream {
 public:
  explicit PolledStream(ByteStream& stream) : stream_(stream) {}
  int64_t Size() override { return stream_.Size(); }
  int64_t Position() const override { return stream_.Position(); }
  void Seek(int64_t position) override { stream_.Seek(position); }
  size_t Read(void* buffer, size_t count) override {
    PollReadCheck();
    return stream_.Read(buffer, count);
  }

 private:
  ByteStream& stream_;
};

}  // namespace

FileDigests ReadDigests(ByteStream& stream, DigestSet which) {
  using Entry = decltype(&CatalixReadDigests);
  static const auto read = reinterpret_cast<Entry>(ModuleSymbol(kDigestModule, kDigestEntry));
  PolledStream polled(stream);
  FileDigests digests;
  read(polled, which, digests);
  return digests;
}

}  // namespace catalix
