/*
 * Encodes RGBA pictures of one size into a VP8 WebM clip held in memory. Begin sets up encoder,
 * muxer and colour conversion in a State, Add converts and sends one picture at a time, and Finish
 * drains the encoder, closes the file and hands over its bytes. Encode is the shared step that
 * moves finished packets from encoder to muxer, whose output reaches the byte vector through
 * State::Write. Add and Finish fail unless a Begin has succeeded since the last finished clip.
 */
#include "tools/jigsaw_video/ClipEncoder.h"

#include "engine/video/AvIo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace clips {
namespace {

std::string AvText(int code) { return engine::avio::ErrorText(code); }

}  // namespace

// The muxer writes into a growing buffer that it may seek in (it fills in the length and the index
// at the end).
struct ClipEncoder::State {
  ClipSettings settings;
  std::vector<uint8_t> file;
  // Where the next write lands; after a seek this can lie before the end of the file.
  size_t pos = 0;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  SwsContext* sws = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  // Number of the next picture, used as its timestamp in units of one frame.
  int64_t next = 0;

  // Also cleans up after a Begin that stopped halfway, so members may still be null. The format
  // context goes before the I/O context it points to, and the buffer is freed through io because
  // libavformat may have replaced the one first allocated.
  ~State() {
    if (sws) sws_freeContext(sws);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    if (format) avformat_free_context(format);
    if (io) {
      av_freep(&io->buffer);
      avio_context_free(&io);
    }
  }
  static int Write(void* opaque, uint8_t* buf, int size) {
    auto* s = static_cast<State*>(opaque);
    // Grows only when the write passes the end; a write after seeking back overwrites bytes in
    // place.
    if (s->pos + size_t(size) > s->file.size()) s->file.resize(s->pos + size_t(size));
    std::memcpy(s->file.data() + s->pos, buf, size_t(size));
    s->pos += size_t(size);
    return size;
  }
  static int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto* s = static_cast<State*>(opaque);
    return engine::avio::Seek(s->pos, s->file.size(), offset, whence, true);
  }
};

// Constructor and destructor are defined here because State is a complete type only in this file.
ClipEncoder::ClipEncoder() = default;
ClipEncoder::~ClipEncoder() = default;

// Everything is built in a local State and stored in s_ only at the end, so a failure at any step
// frees the parts and leaves the encoder not started. A clip still in progress is dropped first.
bool ClipEncoder::Begin(const ClipSettings& settings, std::string& error) {
  s_.reset();
  // YUV 4:2:0 stores colour at half the width and height, hence the even sizes.
  if (settings.width <= 0 || settings.height <= 0 || settings.width % 2 || settings.height % 2 || settings.frameRate <= 0) {
    error = "the clip needs an even width and height and a frame rate";
    return false;
  }
  auto s = std::make_unique<State>();
  s->settings = settings;
  const AVCodec* vp8 = avcodec_find_encoder_by_name("libvpx");
  if (!vp8) return error = "no VP8 encoder in this libavcodec", false;
  constexpr int kBuffer = 64 * 1024;
  auto* buffer = static_cast<uint8_t*>(av_malloc(kBuffer));
  // The callbacks keep this State pointer; it stays valid when ownership moves to s_ because the
  // object itself does not move.
  s->io = buffer ? avio_alloc_context(buffer, kBuffer, 1, s.get(), nullptr, &State::Write, &State::Seek) : nullptr;
  if (!s->io) {
    av_free(buffer);
    return error = "out of memory", false;
  }
  if (int r = avformat_alloc_output_context2(&s->format, nullptr, "webm", nullptr); r < 0)
    return error = "no WebM muxer (" + AvText(r) + ")", false;
  s->format->pb = s->io;
  s->format->flags |= AVFMT_FLAG_CUSTOM_IO | AVFMT_FLAG_BITEXACT;
  s->codec = avcodec_alloc_context3(vp8);
  if (!s->codec) return error = "out of memory", false;
  s->codec->width = settings.width;
  s->codec->height = settings.height;
  s->codec->time_base = AVRational{1, settings.frameRate};
  s->codec->framerate = AVRational{settings.frameRate, 1};
  s->codec->pix_fmt = AV_PIX_FMT_YUV420P;
  s->codec->bit_rate = settings.bitRate;
  s->codec->gop_size = settings.frameRate * 2;
  s->codec->thread_count = 1;
  s->codec->flags |= AV_CODEC_FLAG_BITEXACT;
  // Must be set before the codec is opened, as must the options below.
  if (s->format->oformat->flags & AVFMT_GLOBALHEADER) s->codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  av_opt_set(s->codec->priv_data, "deadline", "good", 0);
  av_opt_set_int(s->codec->priv_data, "cpu-used", 1, 0);
  av_opt_set_int(s->codec->priv_data, "auto-alt-ref", 0, 0);
  if (int r = avcodec_open2(s->codec, vp8, nullptr); r < 0) return error = "the VP8 encoder does not start (" + AvText(r) + ")", false;
  s->stream = avformat_new_stream(s->format, nullptr);
  if (!s->stream) return error = "out of memory", false;
  s->stream->time_base = s->codec->time_base;
  s->stream->avg_frame_rate = s->codec->framerate;
  if (int r = avcodec_parameters_from_context(s->stream->codecpar, s->codec); r < 0)
    return error = "bad stream parameters (" + AvText(r) + ")", false;
  // The muxer may replace the stream's time base here, which is why Encode rescales each packet.
  if (int r = avformat_write_header(s->format, nullptr); r < 0) return error = "the header cannot be written (" + AvText(r) + ")", false;
  s->frame = av_frame_alloc();
  s->packet = av_packet_alloc();
  if (!s->frame || !s->packet) return error = "out of memory", false;
  s->frame->format = AV_PIX_FMT_YUV420P;
  s->frame->width = settings.width;
  s->frame->height = settings.height;
  if (int r = av_frame_get_buffer(s->frame, 0); r < 0) return error = "out of memory (" + AvText(r) + ")", false;
  s->sws = sws_getContext(settings.width, settings.height, AV_PIX_FMT_RGBA, settings.width, settings.height, AV_PIX_FMT_YUV420P,
                          SWS_BILINEAR | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr);
  if (!s->sws) return error = "no RGBA to YUV conversion", false;
  s_ = std::move(s);
  return true;
}

bool ClipEncoder::Encode(bool flush, std::string& error) {
  State& s = *s_;
  // A null frame tells the encoder that no more input follows and makes it release what it still
  // holds.
  int r = avcodec_send_frame(s.codec, flush ? nullptr : s.frame);
  if (r < 0) return error = "the encoder refuses a frame (" + AvText(r) + ")", false;
  for (;;) {
    r = avcodec_receive_packet(s.codec, s.packet);
    // One frame may yield no packet or several: EAGAIN means more input is needed, EOF that the
    // drain is complete.
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
    if (r < 0) return error = "the encoder fails (" + AvText(r) + ")", false;
    // With a millisecond time base, frame 3 at 30 frames per second moves from 3 to 100.
    av_packet_rescale_ts(s.packet, s.codec->time_base, s.stream->time_base);
    s.packet->stream_index = s.stream->index;
    r = av_interleaved_write_frame(s.format, s.packet);
    if (r < 0) return error = "a frame cannot be written (" + AvText(r) + ")", false;
  }
}

bool ClipEncoder::Add(const uint8_t* rgba, std::string& error) {
  if (!s_) return error = "the clip was not started", false;
  State& s = *s_;
  // The encoder may still refer to the previous picture's buffer, so it must not be overwritten in
  // place.
  if (int r = av_frame_make_writable(s.frame); r < 0) return error = "out of memory (" + AvText(r) + ")", false;
  const uint8_t* src[4] = {rgba, nullptr, nullptr, nullptr};
  // Rows must be tightly packed, width * 4 bytes each.
  const int srcStride[4] = {s.settings.width * 4, 0, 0, 0};
  sws_scale(s.sws, src, srcStride, 0, s.settings.height, s.frame->data, s.frame->linesize);
  s.frame->pts = s.next++;
  return Encode(false, error);
}

bool ClipEncoder::Finish(std::vector<uint8_t>& file, std::string& error) {
  if (!s_) return error = "the clip was not started", false;
  if (!Encode(true, error)) return false;
  if (int r = av_write_trailer(s_->format); r < 0) return error = "the trailer cannot be written (" + AvText(r) + ")", false;
  // Pushes bytes still in the I/O buffer through Write before the vector is moved out.
  avio_flush(s_->io);
  file = std::move(s_->file);
  s_.reset();
  return true;
}

}  // namespace clips
