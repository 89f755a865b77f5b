#pragma once
// FFmpeg's libraries, opened when a clip is first decoded rather than at start: they bring about a
// hundred shared libraries with them, which every start would otherwise load and relocate though
// most runs play no clip. The headers give the types; the functions come from this table.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace engine::av {

struct Api {
#define ENGINE_AV_FUNCTIONS(X)                                                                                  \
  X(av_find_best_stream) X(av_find_input_format) X(av_read_frame) X(av_seek_frame) X(avformat_alloc_context)     \
  X(avformat_close_input) X(avformat_find_stream_info) X(avformat_open_input) X(avio_alloc_context)              \
  X(avio_context_free) X(avcodec_alloc_context3) X(avcodec_flush_buffers) X(avcodec_free_context) X(avcodec_open2) \
  X(avcodec_parameters_to_context) X(avcodec_receive_frame) X(avcodec_send_packet) X(av_packet_alloc)            \
  X(av_packet_free) X(av_packet_unref) X(av_frame_alloc) X(av_frame_free) X(av_frame_unref) X(av_free)           \
  X(av_freep) X(av_log_set_callback) X(av_malloc) X(av_strerror) X(sws_freeContext) X(sws_getCachedContext)      \
  X(sws_scale)
#define ENGINE_AV_FIELD(name) decltype(&::name) name = nullptr;
  ENGINE_AV_FUNCTIONS(ENGINE_AV_FIELD)
#undef ENGINE_AV_FIELD
};

/// The libraries' functions, opened on the first call (once per process); nullptr (logged once) when
/// a library or one of its functions is missing, and clips then fail to open.
const Api* Load();

}  // namespace engine::av
