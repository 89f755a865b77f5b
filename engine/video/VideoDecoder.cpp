/*
 * Decodes a clip from memory through the table of FFmpeg functions. Open builds a State step by
 * step and hands it to the decoder only when all of them have worked. Next then takes frames out
 * of the codec, feeds it packets when it runs dry, and converts each picture to RGBA. Rewind and
 * SeekTo move the demuxer, flush the codec and reset the marks for time and end; SeekTo then runs
 * Next until it passes its target. A failure on the way drops the State, so the clip must be
 * opened again.
 */
#include "engine/video/VideoDecoder.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

extern "C" {
#include <libavutil/imgutils.h>
}

#include "engine/video/AvIo.h"
#include "engine/video/AvLibrary.h"

namespace engine {
namespace {

constexpr int kIoBufferSize = 32 * 1024;

// The libraries' functions; reached only once Open has found them loaded.
const av::Api& Av() { return *av::Load(); }

// The libraries' own messages go to the debug log: every failure is reported by the decoder's caller
// with its reason, and a damaged clip must not spill lines onto stderr.
void LogFromLibrary(void*, int level, const char* fmt, va_list args) {
  // FFmpeg's levels rise with verbosity, so a larger number is a less serious message.
  if (level > AV_LOG_WARNING || !spdlog::should_log(spdlog::level::debug)) return;
  char line[512];
  // A longer message is cut to 511 characters and still ends in a zero.
  std::vsnprintf(line, sizeof line, fmt, args);
  size_t n = std::strlen(line);
  while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = 0;
  spdlog::debug("[VideoDecoder] {}", line);
}

// FFmpeg has one log callback for the whole process, so setting it once is enough. Av()
// dereferences the table, which is why Open checks av::Load() before calling this.
void RouteLibraryLog() {
  static std::once_flag once;
  std::call_once(once, [] { Av().av_log_set_callback(LogFromLibrary); });
}

}  // namespace

// All that one open clip owns. `io` keeps this object's address for its callbacks, so a State must
// not move in memory: Open moves the unique_ptr, not the object.
struct VideoDecoder::State {
  // Shared ownership keeps the buffer alive for Read even if the clip replaces its own.
  std::shared_ptr<const std::vector<uint8_t>> bytes;
  size_t pos = 0;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* sws = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  double timeBase = 0;
  double lastTime = -1;  // of the last frame handed out
  // Set once the codec has been told that no more packets will come.
  bool draining = false;

  // Also runs for a State that Open abandons half built, so pointers may still be null here; the
  // frame, packet and codec calls accept that.
  ~State() {
    if (sws) Av().sws_freeContext(sws);
    Av().av_frame_free(&frame);
    Av().av_packet_free(&packet);
    Av().avcodec_free_context(&codec);
    if (format) Av().avformat_close_input(&format);  // leaves our I/O context alone (custom I/O)
    // Freed after the format context, which reads through it. The buffer is taken from
    // `io->buffer` because FFmpeg may have replaced the one Open allocated.
    if (io) {
      Av().av_freep(&io->buffer);
      Av().avio_context_free(&io);
    }
  }

  static int Read(void* opaque, uint8_t* buf, int size) {
    auto* s = static_cast<State*>(opaque);
    // FFmpeg expects AVERROR_EOF at the end of the data, not a count of 0.
    if (s->pos >= s->bytes->size()) return AVERROR_EOF;
    const size_t n = std::min(size_t(size), s->bytes->size() - s->pos);
    std::memcpy(buf, s->bytes->data() + s->pos, n);
    s->pos += n;
    return int(n);
  }
  static int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto* s = static_cast<State*>(opaque);
    return avio::Seek(s->pos, s->bytes->size(), offset, whence, false);
  }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::IsOpen() const { return s_ != nullptr; }
void VideoDecoder::Close() {
  s_.reset();
  hasPending_ = false;
}
int VideoDecoder::width() const { return s_ ? s_->codec->width : 0; }
int VideoDecoder::height() const { return s_ ? s_->codec->height : 0; }

double VideoDecoder::frameRate() const {
  if (!s_) return 0;
  const AVRational r = s_->format->streams[s_->stream]->avg_frame_rate;
  // A rate of 24000/1001 gives about 23.976; a zero in either part counts as unknown.
  return r.num > 0 && r.den > 0 ? av_q2d(r) : 0;
}

double VideoDecoder::declaredLength() const {
  if (!s_) return 0;
  const AVStream* st = s_->format->streams[s_->stream];
  // The stream counts in its own time base and the container in microseconds: 2500 ticks of 0.001
  // s and 2500000 both give 2.5 s.
  if (st->duration > 0) return double(st->duration) * s_->timeBase;
  if (s_->format->duration > 0) return double(s_->format->duration) / AV_TIME_BASE;
  return 0;
}

// Destroys the State, so a `State&` held by the calling method dangles afterwards and the caller
// must return at once. The reason stays readable until the next Open, as Close does not clear it.
VideoDecoder::Result VideoDecoder::Fail(std::string why) {
  error_ = std::move(why);
  s_.reset();
  hasPending_ = false;
  return Result::Error;
}

bool VideoDecoder::FailOpen(std::string why) {
  Fail(std::move(why));
  return false;
}

bool VideoDecoder::Open(std::shared_ptr<const std::vector<uint8_t>> bytes) {
  Close();
  error_.clear();
  if (!av::Load()) return FailOpen("the video libraries cannot be opened");
  RouteLibraryLog();
  if (!bytes || bytes->empty()) return FailOpen("the clip is empty");
  auto s = std::make_unique<State>();
  s->bytes = std::move(bytes);
  // FFmpeg may free or reallocate this buffer, so it has to come from its own allocator.
  auto* buffer = static_cast<uint8_t*>(Av().av_malloc(kIoBufferSize));
  if (!buffer) return FailOpen("out of memory");
  s->io = Av().avio_alloc_context(buffer, kIoBufferSize, 0, s.get(), &State::Read, nullptr, &State::Seek);
  if (!s->io) {
    // With no context made, nothing else owns the buffer yet.
    Av().av_free(buffer);
    return FailOpen("out of memory");
  }
  s->format = Av().avformat_alloc_context();
  if (!s->format) return FailOpen("out of memory");
  s->format->pb = s->io;
  s->format->flags |= AVFMT_FLAG_CUSTOM_IO;
  // The game's clips are WebM: nothing else is probed.
  const AVInputFormat* webm = Av().av_find_input_format("matroska");
  if (int r = Av().avformat_open_input(&s->format, nullptr, webm, nullptr); r < 0) {
    s->format = nullptr;  // freed by the failed open
    return FailOpen("not a WebM clip (" + avio::ErrorText(r) + ")");
  }
  if (int r = Av().avformat_find_stream_info(s->format, nullptr); r < 0)
    return FailOpen("unreadable stream table (" + avio::ErrorText(r) + ")");
  const AVCodec* decoder = nullptr;
  s->stream = Av().av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (s->stream < 0 || !decoder) return FailOpen("no video stream that can be decoded");
  AVStream* st = s->format->streams[s->stream];
  s->timeBase = av_q2d(st->time_base);
  s->codec = Av().avcodec_alloc_context3(decoder);
  if (!s->codec) return FailOpen("out of memory");
  if (int r = Av().avcodec_parameters_to_context(s->codec, st->codecpar); r < 0)
    return FailOpen("bad stream parameters (" + avio::ErrorText(r) + ")");
  s->codec->thread_count = 1;  // small clips: one thread keeps the decode on the caller's
  if (int r = Av().avcodec_open2(s->codec, decoder, nullptr); r < 0)
    return FailOpen("the decoder does not start (" + avio::ErrorText(r) + ")");
  const int w = s->codec->width, h = s->codec->height;
  // Bounds the memory for a picture: 4096 x 4096 in RGBA takes 64 MiB.
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
    return FailOpen("picture size " + std::to_string(w) + "x" + std::to_string(h) + " out of range");
  s->packet = Av().av_packet_alloc();
  s->frame = Av().av_frame_alloc();
  if (!s->packet || !s->frame) return FailOpen("out of memory");
  s_ = std::move(s);
  return true;
}

VideoDecoder::Result VideoDecoder::Next(VideoFrame& out) {
  if (!s_) return Result::Error;
  // The frame SeekTo decoded past its target comes first, or it would be lost, as the codec has
  // already given it out.
  if (hasPending_) {
    std::swap(out, pending_);
    hasPending_ = false;
    return Result::Frame;
  }
  State& s = *s_;
  for (;;) {
    // Frames are taken before packets are sent, because one packet may yield none or several;
    // EAGAIN means the codec needs more input.
    int r = Av().avcodec_receive_frame(s.codec, s.frame);
    if (r == 0) {
      const int w = s.frame->width, h = s.frame->height;
      if (w != s.codec->width || h != s.codec->height || w <= 0 || h <= 0)
        return Fail("a frame changes the picture size");
      // Reuses the converter while size and format stay the same and otherwise frees it for a new
      // one, so the result must replace the old pointer.
      s.sws = Av().sws_getCachedContext(s.sws, w, h, AVPixelFormat(s.frame->format), w, h, AV_PIX_FMT_RGBA,
                                   SWS_BILINEAR, nullptr, nullptr, nullptr);
      if (!s.sws) return Fail("no conversion from the clip's pixel format");
      out.width = w;
      out.height = h;
      // Rows are packed without padding: 360 x 360 takes 1440 bytes a row and 518400 in all.
      out.rgba.resize(size_t(w) * size_t(h) * 4);
      uint8_t* dst[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
      int dstStride[4] = {w * 4, 0, 0, 0};
      Av().sws_scale(s.sws, s.frame->data, s.frame->linesize, 0, h, dst, dstStride);
      const int64_t pts = s.frame->best_effort_timestamp;
      // A frame without a timestamp repeats the previous time, or 0 if it is the first. With a
      // time base of 0.001, a timestamp of 1500 becomes 1.5 s.
      out.time = pts == AV_NOPTS_VALUE ? std::max(0.0, s.lastTime) : std::max(0.0, double(pts) * s.timeBase);
      s.lastTime = out.time;
      Av().av_frame_unref(s.frame);
      return Result::Frame;
    }
    if (r == AVERROR_EOF) {
      // A cut file reads as a clean end of its demuxer: compare with the length the header declares.
      const double declared = declaredLength(), rate = frameRate();
      // The last frame starts before the clip's end, so some gap is normal. At 24 frames a second
      // the slack is about 0.104 s: a clip of 2.5 s must reach about 2.396 s.
      const double slack = rate > 0 ? 2.5 / rate : 0.1;
      if (declared > 0 && s.lastTime + slack < declared)
        return Fail("the clip ends at " + std::to_string(std::max(0.0, s.lastTime)) + " s of its " +
                    std::to_string(declared) + " s (cut short)");
      return Result::End;
    }
    if (r != AVERROR(EAGAIN)) return Fail("a frame cannot be decoded (" + avio::ErrorText(r) + ")");
    // No packet is left to send, so asking for more input here would loop without end.
    if (s.draining) return Fail("the decoder stalls at the end");
    r = Av().av_read_frame(s.format, s.packet);
    if (r == AVERROR_EOF) {
      s.draining = true;
      // A null packet makes the codec give out the frames it still holds back.
      Av().avcodec_send_packet(s.codec, nullptr);
      continue;
    }
    if (r < 0) return Fail("the clip cannot be read (" + avio::ErrorText(r) + ")");
    if (s.packet->stream_index != s.stream) {
      // Each packet read holds a reference, which must be dropped even when another stream's
      // packet is skipped.
      Av().av_packet_unref(s.packet);
      continue;
    }
    r = Av().avcodec_send_packet(s.codec, s.packet);
    Av().av_packet_unref(s.packet);
    if (r < 0 && r != AVERROR(EAGAIN)) return Fail("a frame cannot be decoded (" + avio::ErrorText(r) + ")");
  }
}

bool VideoDecoder::Rewind() {
  if (!s_) return false;
  State& s = *s_;
  if (int r = Av().av_seek_frame(s.format, s.stream, 0, AVSEEK_FLAG_BACKWARD); r < 0)
    return FailOpen("the clip cannot seek (" + avio::ErrorText(r) + ")");
  // Drops frames left from the old position and lets a drained codec accept packets again.
  Av().avcodec_flush_buffers(s.codec);
  s.draining = false;
  s.lastTime = -1;
  hasPending_ = false;
  return true;
}

VideoDecoder::Result VideoDecoder::SeekTo(double seconds, VideoFrame& out) {
  if (!s_) return Result::Error;
  State& s = *s_;
  seconds = std::max(0.0, seconds);
  // Rounds down to a whole tick; the backward flag then picks a key frame at or before it.
  const int64_t target = s.timeBase > 0 ? int64_t(seconds / s.timeBase) : 0;
  if (int r = Av().av_seek_frame(s.format, s.stream, target, AVSEEK_FLAG_BACKWARD); r < 0)
    return Fail("the clip cannot seek (" + avio::ErrorText(r) + ")");
  Av().avcodec_flush_buffers(s.codec);
  s.draining = false;
  s.lastTime = -1;
  // Cleared before the loop, as Next would otherwise hand out the stale frame first.
  hasPending_ = false;
  // Decode from the key frame before the target to the last frame at or before it (within the
  // millisecond the clip's times are rounded to).
  constexpr double kTimeSlack = 1e-3;
  VideoFrame scratch;
  bool any = false;
  for (;;) {
    Result r = Next(scratch);
    if (r == Result::Error) return r;
    // Running out after at least one frame still succeeds: `out` holds the clip's last picture.
    if (r == Result::End) return any ? Result::Frame : Result::End;
    if (scratch.time > seconds + kTimeSlack && any) {
      // One frame too far: keep it as the next to show after `out`.
      pending_ = std::move(scratch);
      hasPending_ = true;
      return Result::Frame;
    }
    // `out` steps forward and `scratch` gets the older buffer to reuse. With frames at 0, 0.042
    // and 0.083 and a target of 0.05, `out` ends at 0.042 and 0.083 becomes pending. A first frame
    // later than the target is still taken.
    std::swap(out, scratch);
    any = true;
  }
}

}  // namespace engine
