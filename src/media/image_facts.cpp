#include "media/image_facts.h"

#include "media/picture_module.h"
#include "media/probe_stream.h"
#include "platform/loadable_module.h"

namespace catalix {

ImageFacts ReadImageFacts(ByteStream& stream, bool size, bool taken) {
  using Entry = decltype(&CatalixReadImageFacts);
  static const auto read = reinterpret_cast<Entry>(ModuleSymbol(kPictureModule, kPictureEntry));
  // The module's reads are polled here, against the read check of this thread.
  ProbeStream polled(stream, kBlockLimit);
  ImageFacts facts;
  read(polled, size, taken, facts);
  if (polled.past_limit()) {
    facts = ImageFacts();
    facts.past_probe_limit = true;
  }
  return facts;
}

}  // namespace catalix
