/*
 * Passes a stream and the job code page through adapters to the audio module's entry point,
 * returns the facts it fills in, and formats a length in seconds as text.
 */
#include "media/audio_facts.h"

#include <cstdio>

#include "media/audio_module.h"
#include "media/probe_stream.h"
#include "platform/loadable_module.h"

namespace catalix {

namespace {

// The job code page handed to the module.
class JobTextPage : public AudioTextPage {
 public:
  explicit JobTextPage(const CodePage& page) : page_(page) {}
  bool ascii_compatible() const override { return page_.ascii_compatible(); }
  std::string ToUtf8(std::string_view text) const override { return page_.ToUtf8(text); }
  std::string FromUtf8(std::string_view utf8) const override { return page_.FromUtf8(utf8); }

 private:
  const CodePage& page_;
};

}  // namespace

AudioFacts ReadAudioFacts(ByteStream& stream, const std::string& name, const CodePage& code_page) {
  using Entry = decltype(&CatalixReadAudioFacts);
  // Looked up on the first call and kept for later ones; threads that arrive meanwhile wait for
  // that lookup.
  static const auto read = reinterpret_cast<Entry>(ModuleSymbol(kAudioModule, kAudioEntry));
  // The module's reads are polled here, against the read check of this thread.
  ProbeStream polled(stream, kBlockLimit);
  AudioFacts facts;
  read(polled, name, JobTextPage(code_page), facts);
  // A read cut short may leave some facts filled in, so all are dropped and only the mark is set.
  if (polled.past_limit()) {
    facts = AudioFacts();
    facts.past_probe_limit = true;
  }
  return facts;
}

std::string AudioLength(int seconds) {
  char text[32];
  // 36061 gives 10 hours, 601 % 60 = 1 minute and 1 second: 10:01:01.
  if (seconds >= 3600)
    std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
  else
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

}  // namespace catalix
