/*
 * Resolves the module's entry once, on the first call, and lets it read through a limited view of
 * the stream.
 */
#include "media/video_facts.h"

#include "media/probe_stream.h"
#include "media/video_module.h"
#include "platform/loadable_module.h"

namespace catalix {

VideoFacts ReadVideoFacts(ByteStream& stream) {
  using Entry = decltype(&CatalixReadVideoFacts);
  static const auto read = reinterpret_cast<Entry>(ModuleSymbol(kVideoModule, kVideoEntry));
  ProbeStream probe(stream, kBlockLimit);
  VideoFacts facts;
  read(probe, facts);
  // Facts from a cut-short probe are dropped whole.
  if (probe.past_limit()) {
    facts = VideoFacts();
    facts.past_probe_limit = true;
  }
  return facts;
}

}  // namespace catalix
