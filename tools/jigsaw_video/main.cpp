// jigsaw_video CONTENT_DIR: renders every shipped jigsaw board's completion clip into CONTENT_DIR/videos.
#include <cstdio>

extern "C" {
#include <libavutil/log.h>
}

#include "tools/jigsaw_video/CompletionClip.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: jigsaw_video CONTENT_DIR\n");
    return 2;
  }
  av_log_set_level(AV_LOG_ERROR);
  std::string error;
  if (!clips::WriteAllClips(argv[1], error)) {
    std::fprintf(stderr, "jigsaw_video: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
