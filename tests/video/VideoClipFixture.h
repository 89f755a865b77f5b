#pragma once
// Small clips made for the video tests with the clip tool's encoder: `frames` pictures of a size,
// each a flat colour whose red channel counts the frame (so a decoded frame tells its index).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/jigsaw_video/ClipEncoder.h"

namespace videotest {

inline uint8_t RedOf(int frame) { return uint8_t(std::min(255, 20 + frame * 18)); }

inline std::vector<uint8_t> MakeClip(int frames, int w = 64, int h = 48, int rate = 24) {
  clips::ClipEncoder enc;
  clips::ClipSettings s;
  s.width = w, s.height = h, s.frameRate = rate, s.bitRate = 400'000;
  std::string error;
  std::vector<uint8_t> file;
  EXPECT_TRUE(enc.Begin(s, error)) << error;
  std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
  for (int f = 0; f < frames; ++f) {
    for (size_t i = 0; i < px.size(); i += 4) px[i] = RedOf(f), px[i + 1] = 90, px[i + 2] = 160, px[i + 3] = 255;
    EXPECT_TRUE(enc.Add(px.data(), error)) << error;
  }
  EXPECT_TRUE(enc.Finish(file, error)) << error;
  return file;
}

}  // namespace videotest
