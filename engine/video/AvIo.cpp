/*
 * Stateless helpers for FFmpeg's error codes and in-memory seeks; Seek changes nothing but the
 * caller's position.
 */
#include "engine/video/AvIo.h"

#include "engine/video/AvLibrary.h"

#include <cstdio>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
}

namespace engine::avio {

std::string ErrorText(int code) {
  const av::Api* api = av::Load();
  if (!api) return "error " + std::to_string(code);
  char buf[AV_ERROR_MAX_STRING_SIZE] = {0};
  api->av_strerror(code, buf, sizeof buf);
  return buf;
}

int64_t Seek(size_t& pos, size_t size, int64_t offset, int whence, bool allowPastEnd) {
  // A size query moves nothing, so it is answered before `pos` is touched.
  if (whence & AVSEEK_SIZE) return int64_t(size);
  int64_t base = 0;
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = int64_t(pos); break;
    case SEEK_END: base = int64_t(size); break;
    default: return AVERROR(EINVAL);
  }
  const int64_t to = base + offset;
  // With 100 bytes, SEEK_END and -10 give 90; SEEK_END and 1 give 101, refused unless
  // `allowPastEnd`.
  if (to < 0 || (!allowPastEnd && to > int64_t(size))) return AVERROR(EINVAL);
  pos = size_t(to);
  return to;
}

}  // namespace engine::avio
