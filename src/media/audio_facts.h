// Audio facts of a file read with TagLib: the common tag fields and the
// properties of the audio stream, for the <audio...> tags. TagLib picks the
// reader by extension and content (MP3 with ID3v2, ID3v1 or APE tags, FLAC,
// Ogg Vorbis, Opus, MP4/M4A, WAV and AIFF, WavPack, Monkey's Audio, ...).
#pragma once

#include <string>

#include "platform/byte_stream.h"
#include "platform/code_page.h"

namespace catalix {

struct AudioFacts {
  // Texts in the job code page ("?" where it cannot hold a character);
  // empty when the file has no tag or the field is not set.
  std::string title, artist, album, comment, genre;
  std::string year, track;  // "" rather than 0
  // The stream's properties; all 0 when no audio was found.
  bool has_audio = false;
  int seconds = 0;  // whole seconds, rounded down
  int bitrate = 0;  // kbit/s
  int rate = 0;     // Hz
  int channels = 0;
  // The reader stopped at a probe limit (media/probe_stream.h): the file is
  // no audio file a reader could read within it, and every fact is empty.
  bool past_probe_limit = false;
};

// The facts of the file in `stream`. `name` (its full name) serves the
// choice by extension. A file that is no audio file TagLib knows gives
// empty facts; so does one the reader cannot read within the probe limits,
// marked past_probe_limit. ID3v1 texts, which name no encoding, are taken as the job
// code page, as the <mp3...> tags take them. Throws what a read of `stream`
// throws.
AudioFacts ReadAudioFacts(ByteStream& stream, const std::string& name, const CodePage& code_page);

// `seconds` as m:ss, or h:mm:ss from an hour up.
std::string AudioLength(int seconds);

// The audio facts of files parsed ahead of the lines that take them (by a
// run's read-ahead, on its own threads).
class AudioFactsAhead {
 public:
  virtual ~AudioFactsAhead() = default;
  // The facts of the file `name` when they were parsed ahead; nullptr when
  // they were not, and the caller reads the file itself. Throws what
  // opening the file would throw when it could not be opened. The facts
  // stay valid until the next call.
  virtual const AudioFacts* Find(const std::string& name) = 0;
};

}  // namespace catalix
