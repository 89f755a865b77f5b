/*
 * Reads a clip's file into memory on demand and shares the read-only bytes with whoever asks. A
 * failed read is remembered, so later calls return null without another attempt or log line, until
 * SetBytes supplies bytes directly.
 */
#include "engine/video/VideoClip.h"

#include <spdlog/spdlog.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/ContentDir.h"
#include "engine/io/Files.h"
#include "engine/reflect/Registry.h"

namespace engine {

void VideoClip::Reflect(TypeBuilder<VideoClip>& t) {
  t.Field("path", &VideoClip::path)
      .Field("width", &VideoClip::width)
      .Field("height", &VideoClip::height)
      .Field("frameRate", &VideoClip::frameRate)
      .Field("length", &VideoClip::length);
}

void VideoClip::SetBytes(std::vector<uint8_t> bytes) {
  // A new buffer takes the old one's place, so a holder of the earlier pointer keeps its bytes
  // unchanged.
  bytes_ = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  failed_ = false;
}

std::shared_ptr<const std::vector<uint8_t>> VideoClip::Bytes() {
  if (bytes_ || failed_) return bytes_;
  AssetDatabase* db = AssetDatabase::Current();
  const std::string root = db ? db->contentRoot() : std::string(ShippedContentDir());
  std::string full;
  // The check comes before the read, and `full`, not `path`, is what gets opened.
  if (!InsideFolder(root, path, full)) {
    spdlog::error("[VideoClip] '{}': file '{}' must stay under the content folder", key(), path);
    failed_ = true;
    return nullptr;
  }
  FileRead read = ReadFileSafe(full, kMaxBytes);
  if (!read.ok()) {
    spdlog::error("[VideoClip] '{}': {}", key(), read.missing() ? full + ": missing" : read.error);
    failed_ = true;
    return nullptr;
  }
  bytes_ = std::make_shared<const std::vector<uint8_t>>(read.text.begin(), read.text.end());
  return bytes_;
}

}  // namespace engine
