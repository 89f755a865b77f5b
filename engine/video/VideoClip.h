#pragma once
// VideoClip: a video asset, a WebM file under the content root named by the asset:
//   {"type": "VideoClip", "path": "videos/ChapterSprite1_Board1.webm", "width": 360, "height": 360,
//    "frameRate": 24, "length": 2.5}
// The size, rate and length are what the file holds (the clip tool writes both), for layout before the
// file is read; the player trusts only the file itself. Players read the file through Bytes(), never
// by a path of their own: a path that leaves the content folder, a missing file and one bigger than
// kMaxBytes are refused and logged with "[VideoClip]".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

template <class T>
class TypeBuilder;

class VideoClip : public Asset {
 public:
  static constexpr size_t kMaxBytes = 16 * 1024 * 1024;

  std::string path;  // content-relative file
  int width = 0, height = 0;
  float frameRate = 0;
  float length = 0;  // seconds

  static void Reflect(TypeBuilder<VideoClip>& t);

  /// The file's bytes (read on first use and kept); nullptr, logged once, when it cannot be read.
  std::shared_ptr<const std::vector<uint8_t>> Bytes();
  /// Uses `bytes` as the clip's file (clips made in code, tests).
  void SetBytes(std::vector<uint8_t> bytes);

 private:
  std::shared_ptr<const std::vector<uint8_t>> bytes_;
  bool failed_ = false;
};

}  // namespace engine
