#include "media/audio_facts.h"

#include <taglib/fileref.h>
#include <taglib/id3v1tag.h>
#include <taglib/tag.h>

#include <cstdio>

#include "media/taglib_stream.h"

namespace catalix {

namespace {

// The code page of the read in progress on this thread, for ID3v1 texts.
thread_local const CodePage* id3v1_code_page = nullptr;

// ID3v1 texts decoded from the job code page instead of Latin-1.
class JobCodePageId3v1 : public TagLib::ID3v1::StringHandler {
 public:
  TagLib::String parse(const TagLib::ByteVector& data) const override {
    std::string bytes(data.data(), data.size());
    bytes.resize(bytes.find('\0') == std::string::npos ? bytes.size() : bytes.find('\0'));
    if (!id3v1_code_page) return TagLib::String(bytes, TagLib::String::Latin1).stripWhiteSpace();
    return TagLib::String(id3v1_code_page->ToUtf8(bytes), TagLib::String::UTF8).stripWhiteSpace();
  }
};

// Sets the handler once, for every thread: it reads the thread's code page.
void InstallId3v1Handler() {
  static const JobCodePageId3v1 handler;
  static const bool installed = (TagLib::ID3v1::Tag::setStringHandler(&handler), true);
  (void)installed;
}

std::string Text(const TagLib::String& text, const CodePage& code_page) {
  if (text.isEmpty()) return {};
  return code_page.FromUtf8(text.to8Bit(true));
}

std::string Number(unsigned value) { return value == 0 ? std::string() : std::to_string(value); }

}  // namespace

AudioFacts ReadAudioFacts(ByteStream& stream, const std::string& name, const CodePage& code_page) {
  InstallId3v1Handler();
  TagLibStream io(stream, name);
  AudioFacts facts;
  {
    id3v1_code_page = &code_page;
    struct Reset {
      ~Reset() { id3v1_code_page = nullptr; }
    } reset;
    const TagLib::FileRef file(&io, true, TagLib::AudioProperties::Average);
    io.RethrowFailure();
    if (file.isNull()) return facts;
    if (const TagLib::Tag* tag = file.tag()) {
      facts.title = Text(tag->title(), code_page);
      facts.artist = Text(tag->artist(), code_page);
      facts.album = Text(tag->album(), code_page);
      facts.comment = Text(tag->comment(), code_page);
      facts.genre = Text(tag->genre(), code_page);
      facts.year = Number(tag->year());
      facts.track = Number(tag->track());
    }
    const TagLib::AudioProperties* audio = file.audioProperties();
    if (audio && audio->sampleRate() > 0) {
      facts.has_audio = true;
      facts.seconds = audio->lengthInSeconds();
      facts.bitrate = audio->bitrate();
      facts.rate = audio->sampleRate();
      facts.channels = audio->channels();
    }
  }
  return facts;
}

std::string AudioLength(int seconds) {
  char text[32];
  if (seconds >= 3600)
    std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
  else
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

}  // namespace catalix
