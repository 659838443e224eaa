#include "media/audio_module.h"

#include <taglib/apefooter.h>
#include <taglib/apetag.h>
#include <taglib/fileref.h>
#include <taglib/id3v1tag.h>
#include <taglib/mpegfile.h>
#include <taglib/mpegheader.h>
#include <taglib/tag.h>
#include <taglib/xingheader.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string_view>

#include "media/asf_header.h"
#include "media/header_reader.h"
#include "media/taglib_stream.h"

namespace catalix {

namespace {

bool IsAscii(std::string_view bytes) {
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The code page of the read in progress on this thread, for ID3v1 texts.
thread_local const AudioTextPage* id3v1_code_page = nullptr;

// ID3v1 texts decoded from the job code page instead of Latin-1.
class JobCodePageId3v1 : public TagLib::ID3v1::StringHandler {
 public:
  TagLib::String parse(const TagLib::ByteVector& data) const override {
    std::string_view bytes(data.data(), data.size());
    bytes = bytes.substr(0, bytes.find('\0'));
    if (!id3v1_code_page || (id3v1_code_page->ascii_compatible() && IsAscii(bytes)))
      return TagLib::String(std::string(bytes), TagLib::String::Latin1).stripWhiteSpace();
    return TagLib::String(id3v1_code_page->ToUtf8(bytes), TagLib::String::UTF8).stripWhiteSpace();
  }
};

// Sets the handler once, for every thread: it reads the thread's code page.
void InstallId3v1Handler() {
  static const JobCodePageId3v1 handler;
  static const bool installed = (TagLib::ID3v1::Tag::setStringHandler(&handler), true);
  (void)installed;
}

std::string Text(const TagLib::String& text, const AudioTextPage& code_page) {
  if (text.isEmpty()) return {};
  std::string utf8 = text.to8Bit(true);
  if (code_page.ascii_compatible() && IsAscii(utf8)) return utf8;  // the same in every such page
  return code_page.FromUtf8(utf8);
}

std::string Number(unsigned value) { return value == 0 ? std::string() : std::to_string(value); }

// TagLib's VBR header parse looks for "Xing", "Info" and "VBRI" anywhere in
// the first frame, in a generic search that costs more than the rest of an
// MPEG file's reading; a frame that holds none of them has no VBR header.
bool MayHoldVbrHeader(const TagLib::ByteVector& frame) {
  const std::string_view bytes(frame.data(), frame.size());
  for (const std::string_view id : {"Xing", "Info", "VBRI"})
    if (bytes.find(id) != std::string_view::npos) return true;
  return false;
}

struct Stream {
  int64_t milliseconds = 0;
  int bitrate = 0, rate = 0, channels = 0;
};

// `value` rounded to an int64_t; false when it is no number, negative, or
// so large that its thousandth part would not fit an int (lengths are given
// in whole seconds as an int).
bool ToMilliseconds(double value, int64_t& out) {
  if (!(value >= 0.0 && value < 1000.0 * INT_MAX)) return false;
  out = static_cast<int64_t>(value + 0.5);
  return true;
}

// The bitrates MPEG audio frames may have: the lowest of MPEG-2 Layer III
// and the highest of free format; a stream's average lies between them.
constexpr double kMinKbps = 8.0;
constexpr double kMaxKbps = 640.0;

// The properties of an MPEG stream from TagLib's headers: a VBR header (Xing,
// Info, VBRI) of the first frame gives the frame count and size; without one
// the stream is taken as constant bitrate and its length from the file's
// size less the tags, as players estimate it. TagLib's own reading looks for
// the last frame instead, byte by byte backwards from the end, which costs
// more than all else together on files whose frames it cannot find there.
// False when there is no stream, or its headers are impossible: a VBR header
// whose frames and size give an average bitrate no MPEG stream has, or a
// length too large for the facts.
bool MpegStream(TagLib::MPEG::File& file, Stream& out) {
  const long first = file.firstFrameOffset();
  if (first < 0) return false;
  const TagLib::MPEG::Header header(&file, first, false);
  if (!header.isValid() || header.sampleRate() <= 0) return false;
  out.rate = header.sampleRate();
  out.channels = header.channelMode() == TagLib::MPEG::Header::SingleChannel ? 1 : 2;
  file.seek(first);
  const TagLib::ByteVector frame = file.readBlock(static_cast<unsigned long>(header.frameLength()));
  const std::optional<TagLib::MPEG::XingHeader> vbr =
      MayHoldVbrHeader(frame) ? std::make_optional<TagLib::MPEG::XingHeader>(frame) : std::nullopt;
  if (vbr && vbr->isValid() && vbr->totalFrames() > 0 && header.samplesPerFrame() > 0) {
    const double ms = vbr->totalFrames() * 1000.0 * header.samplesPerFrame() / header.sampleRate();
    const double kbps = vbr->totalSize() * 8.0 / ms;
    if (kbps < kMinKbps || kbps > kMaxKbps || !ToMilliseconds(ms, out.milliseconds)) return false;
    out.bitrate = static_cast<int>(kbps + 0.5);
    return true;
  }
  if (header.bitrate() <= 0) return false;
  double stream = static_cast<double>(file.length() - first);
  if (file.hasID3v1Tag()) stream -= 128;
  if (file.hasAPETag()) stream -= file.APETag()->footer()->completeTagSize();
  out.bitrate = header.bitrate();
  return ToMilliseconds(std::max(0.0, stream) * 8.0 / header.bitrate(), out.milliseconds);
}

void TagFields(const TagLib::Tag* tag, const AudioTextPage& code_page, AudioFacts& facts) {
  if (!tag) return;
  facts.title = Text(tag->title(), code_page);
  facts.artist = Text(tag->artist(), code_page);
  facts.album = Text(tag->album(), code_page);
  facts.comment = Text(tag->comment(), code_page);
  facts.genre = Text(tag->genre(), code_page);
  facts.year = Number(tag->year());
  facts.track = Number(tag->track());
}

}  // namespace

}  // namespace catalix

void CatalixReadAudioFacts(catalix::ByteStream& stream, const std::string& name,
                           const catalix::AudioTextPage& code_page, catalix::AudioFacts& facts) {
  using namespace catalix;
  TagLibStream io(stream, name);
  // The start comes from the chunk TagLib reads first; an ASF file alone is
  // read again for the check of its header.
  const TagLib::ByteVector head = io.readBlock(16);
  io.seek(0);
  io.RethrowFailure();
  if (IsAsf(std::string_view(head.data(), head.size()))) {
    HeaderReader reader(stream);
    const bool fits = AsfCountsFit(reader);
    reader.Rethrow();
    if (!fits) return;
  }
  InstallId3v1Handler();
  id3v1_code_page = &code_page;
  struct Reset {
    ~Reset() { id3v1_code_page = nullptr; }
  } reset;
  // First without the stream's properties: an MPEG file gets them from
  // MpegStream, any other kind is read once more with them.
  Stream audio;
  bool mpeg = false;
  {
    const TagLib::FileRef file(&io, false);
    io.RethrowFailure();
    if (file.isNull()) {
      facts.past_probe_limit = io.past_limit();
      return;
    }
    auto* mpeg_file = dynamic_cast<TagLib::MPEG::File*>(file.file());
    // An MPEG file with an ID3v1 tag alone gives its fields straight from
    // it: what the union of its tags would give, without a search of the
    // empty ID3v2 tag for every field.
    const bool id3v1_alone = mpeg_file && mpeg_file->hasID3v1Tag() && !mpeg_file->hasID3v2Tag() &&
                             !mpeg_file->hasAPETag();
    TagFields(id3v1_alone ? mpeg_file->ID3v1Tag() : file.tag(), code_page, facts);
    if (mpeg_file) {
      mpeg = true;
      facts.has_audio = MpegStream(*mpeg_file, audio);
      io.RethrowFailure();
      if (!facts.has_audio) audio = {};
    }
  }
  if (!mpeg) {
    io.seek(0);
    const TagLib::FileRef file(&io, true, TagLib::AudioProperties::Average);
    io.RethrowFailure();
    const TagLib::AudioProperties* properties = file.isNull() ? nullptr : file.audioProperties();
    // TagLib's own arithmetic may overflow on a crafted header: a negative
    // figure is no stream.
    if (properties && properties->sampleRate() > 0 && properties->lengthInMilliseconds() >= 0 &&
        properties->bitrate() >= 0 && properties->channels() >= 0) {
      facts.has_audio = true;
      audio = {properties->lengthInMilliseconds(), properties->bitrate(), properties->sampleRate(),
               properties->channels()};
    }
  }
  if (io.past_limit()) {
    facts = AudioFacts();
    facts.past_probe_limit = true;
    return;
  }
  if (facts.has_audio) {
    facts.seconds = static_cast<int>(audio.milliseconds / 1000);
    facts.bitrate = audio.bitrate;
    facts.rate = audio.rate;
    facts.channels = audio.channels;
  }
}
