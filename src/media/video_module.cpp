#include "media/video_module.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/log.h>
}

#include <climits>
#include <cmath>
#include <exception>
#include <mutex>

#include "media/probe_stream.h"

namespace catalix {

namespace {

// The containers probed: demuxer names as libavformat matches them (the
// entry "mov" stands for mov, mp4, m4a, 3gp; "matroska" for WebM too).
constexpr const char* kContainers = "mov,matroska,avi,mpegts,mpeg,flv,asf,ogg";
constexpr int kBufferBytes = 32 * 1024;

// libavformat's reads and seeks, served by the caller's stream. A failed read is
// kept, libavformat sees an I/O error, and the caller rethrows it.
struct Io {
  ByteStream& stream;
  std::exception_ptr failure;
};

int IoRead(void* opaque, uint8_t* buffer, int size) {
  auto& io = *static_cast<Io*>(opaque);
  if (io.failure) return AVERROR(EIO);
  try {
    const size_t n = io.stream.Read(buffer, static_cast<size_t>(size));
    return n == 0 ? AVERROR_EOF : static_cast<int>(n);
  } catch (...) {
    io.failure = std::current_exception();
    return AVERROR(EIO);
  }
}

int64_t IoSeek(void* opaque, int64_t offset, int whence) {
  auto& io = *static_cast<Io*>(opaque);
  try {
    const int64_t size = io.stream.Size();
    if (whence & AVSEEK_SIZE) return size;
    int64_t base = 0;
    if ((whence & ~AVSEEK_FORCE) == SEEK_CUR) base = io.stream.Position();
    if ((whence & ~AVSEEK_FORCE) == SEEK_END) base = size;
    if (base + offset < 0) return AVERROR(EINVAL);
    io.stream.Seek(base + offset);
    return base + offset;
  } catch (...) {
    io.failure = std::current_exception();
    return AVERROR(EIO);
  }
}

// No demuxer may open another file (a play list's entries, a reference).
int RefuseOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
  return AVERROR(EPERM);
}

// The first video stream that is not a cover picture; nullptr when none.
const AVStream* VideoStream(const AVFormatContext& format) {
  for (unsigned i = 0; i < format.nb_streams; ++i) {
    const AVStream* stream = format.streams[i];
    if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
        !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
      return stream;
  }
  return nullptr;
}

bool HasSize(const AVStream* stream) {
  return stream && stream->codecpar->width > 0 && stream->codecpar->height > 0;
}

// Whether the display matrix turns the picture a quarter.
bool Turned(const AVStream& stream) {
  const uint8_t* matrix = av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
  if (!matrix) return false;
  const double angle = av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
  if (!std::isfinite(angle)) return false;
  const long quarters = std::lround(angle / 90.0);
  return quarters % 2 != 0;
}

// The length in whole seconds; 0 when unknown or beyond an int.
int Seconds(const AVFormatContext& format, const AVStream& stream) {
  double seconds = -1;
  if (format.duration != AV_NOPTS_VALUE && format.duration >= 0)
    seconds = static_cast<double>(format.duration) / AV_TIME_BASE;
  else if (stream.duration != AV_NOPTS_VALUE && stream.duration >= 0 && stream.time_base.den > 0)
    seconds = static_cast<double>(stream.duration) * av_q2d(stream.time_base);
  return seconds >= 0 && seconds < INT_MAX ? static_cast<int>(seconds) : 0;
}

VideoFacts FactsOf(AVFormatContext& format) {
  const AVStream* stream = VideoStream(format);
  // Containers that give their streams only with their packets (MPEG-TS,
  // MPEG-PS) are read further, within the probe size.
  if (!HasSize(stream) && avformat_find_stream_info(&format, nullptr) >= 0)
    stream = VideoStream(format);
  VideoFacts facts;
  if (!HasSize(stream)) return facts;
  facts.has_video = true;
  facts.stored_width = stream->codecpar->width;
  facts.stored_height = stream->codecpar->height;
  const bool turned = Turned(*stream);
  facts.width = turned ? facts.stored_height : facts.stored_width;
  facts.height = turned ? facts.stored_width : facts.stored_height;
  facts.seconds = Seconds(format, *stream);
  facts.codec = avcodec_get_name(stream->codecpar->codec_id);
  return facts;
}

}  // namespace

}  // namespace catalix

void CatalixReadVideoFacts(catalix::ByteStream& stream, catalix::VideoFacts& facts) {
  using namespace catalix;
  static std::once_flag quiet;
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
  Io io{stream, nullptr};
  auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferBytes));
  AVIOContext* avio =
      buffer ? avio_alloc_context(buffer, kBufferBytes, 0, &io, IoRead, nullptr, IoSeek) : nullptr;
  if (!avio) av_free(buffer);
  AVFormatContext* format = avio ? avformat_alloc_context() : nullptr;
  if (format) {
    format->pb = avio;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    format->io_open = RefuseOpen;
    format->probesize = kProbeLimit;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", kContainers, 0);
    if (avformat_open_input(&format, nullptr, nullptr, &options) == 0) {
      facts = FactsOf(*format);
      avformat_close_input(&format);
    } else {
      format = nullptr;  // freed by the failed open
    }
    av_dict_free(&options);
  }
  if (avio) av_freep(&avio->buffer);
  avio_context_free(&avio);
  if (io.failure) std::rethrow_exception(io.failure);
}

