// Feeds arbitrary files to the media readers through a memory stream: the
// audio facts (TagLib, chosen by the name's extension and the content), the
// picture facts (every picture format, told by the content), the video facts
// (libavformat) and the EXIF block reader. An input is an extension, a NUL
// and the file's bytes ("mp3\0..."); without a NUL among its first 9 bytes
// the whole input is the file, named without an extension. Nothing may
// crash, read out of bounds, throw or give a negative figure.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "media/audio_facts.h"
#include "media/exif_block.h"
#include "media/image_facts.h"
#include "media/video_facts.h"
#include "platform/byte_stream.h"
#include "platform/code_page.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckAudio(const catalix::AudioFacts& facts) {
  Check(facts.seconds >= 0 && facts.bitrate >= 0 && facts.rate >= 0 && facts.channels >= 0);
  Check(facts.has_audio || (facts.seconds == 0 && facts.rate == 0));
  Check(!facts.past_probe_limit || (!facts.has_audio && facts.title.empty()));
}

void CheckImage(const catalix::ImageFacts& facts) {
  Check(facts.width >= 0 && facts.height >= 0 && (facts.width == 0) == (facts.height == 0));
  Check(facts.width * int64_t{facts.height} == facts.stored_width * int64_t{facts.stored_height});
  Check(facts.orientation >= 0 && facts.orientation <= 8);
  Check(facts.taken.empty() || facts.taken.size() == 19);
}

void CheckVideo(const catalix::VideoFacts& facts) {
  Check(facts.width >= 0 && facts.height >= 0 && facts.seconds >= 0);
  Check(facts.has_video || (facts.width == 0 && facts.codec.empty()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const catalix::CodePage code_page("UTF-8");
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string name = "C:\\file";
  const size_t nul = input.substr(0, 9).find('\0');
  if (nul != std::string_view::npos) {
    name.append(1, '.').append(input.substr(0, nul));
    input.remove_prefix(nul + 1);
  }
  const std::string bytes(input);
  {
    catalix::MemoryStream stream(bytes);
    CheckAudio(catalix::ReadAudioFacts(stream, name, code_page));
  }
  {
    catalix::MemoryStream stream(bytes);
    CheckImage(catalix::ReadImageFacts(stream, true, true));
  }
  {
    catalix::MemoryStream stream(bytes);
    CheckVideo(catalix::ReadVideoFacts(stream));
  }
  const catalix::ExifFacts exif = catalix::ReadExifBlock(bytes);
  Check(exif.orientation >= 0 && exif.orientation <= 8);
  return 0;
}
