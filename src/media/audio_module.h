// The entry of libcatalix-audio.so, the module that reads audio facts with
// TagLib (media/audio_facts.h loads it the first time a run reads them).
#pragma once

#include <string>
#include <string_view>

#include "media/audio_facts.h"
#include "platform/byte_stream.h"

namespace catalix {
inline constexpr const char* kAudioModule = "libcatalix-audio.so";
inline constexpr const char* kAudioEntry = "CatalixReadAudioFacts";

// The job code page as the module sees it (it links nothing of the engine):
// the tag texts are given in it, ID3v1 texts are taken from it.
class AudioTextPage {
 public:
  virtual ~AudioTextPage() = default;
  virtual bool ascii_compatible() const = 0;
  virtual std::string ToUtf8(std::string_view text) const = 0;
  virtual std::string FromUtf8(std::string_view utf8) const = 0;
};
}  // namespace catalix

// Puts the facts of the file in `stream` in `facts`, as ReadAudioFacts gives
// them. Throws what a read of `stream` throws.
extern "C" __attribute__((visibility("default"))) void CatalixReadAudioFacts(
    catalix::ByteStream& stream, const std::string& name, const catalix::AudioTextPage& page,
    catalix::AudioFacts& facts);
