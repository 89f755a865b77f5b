// The clip tool against the shipped clips: a board's clip rendered again is the shipped file, byte
// for byte, and every shipped board names a clip that plays (its size, rate and length as its asset says).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/ContentDir.h"
#include "engine/video/VideoDecoder.h"
#include "tools/jigsaw_video/CompletionClip.h"

namespace {

namespace fs = std::filesystem;

// One test renders the first board of the first chapter in memory and compares it with the file on
// disk; the other follows each shipped board from its JSON to its clip and decodes that to the
// end. Both read clips through ReadAll, which returns an empty vector when the file cannot be
// opened, so a missing clip shows as a failed comparison or a failed Open.
std::vector<uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ClipToolTest, ARenderedClipIsTheShippedFile) {
  const slicer::BoardSpec spec = slicer::ShippedChapters().front().boards.front();
  std::vector<uint8_t> file;
  std::string error;
  ASSERT_TRUE(clips::EncodeBoardClip(spec, file, error)) << error;
  EXPECT_EQ(file, ReadAll(fs::path(engine::ShippedContentDir()) / "videos" / (spec.name + ".webm")))
      << "content/videos is what tools/jigsaw_video writes (run build/jigsaw_video content)";
}

TEST(ClipToolTest, EveryShippedBoardNamesAClipThatPlaysAsItsAssetSays) {
  const fs::path content(engine::ShippedContentDir());
  int boards = 0;
  for (const auto& chapter : slicer::ShippedChapters())
    for (const auto& b : chapter.boards) {
      SCOPED_TRACE(b.name);
      ++boards;
      // The board's VideoClip value is a key: with .json added it names the asset file, whose path
      // leads to the clip, both relative to the content folder. A missing or malformed JSON file
      // makes parse throw, which fails the test.
      nlohmann::json board = nlohmann::json::parse(std::ifstream(content / "jigsaw/boards" / (b.name + ".json")));
      ASSERT_TRUE(board.contains("VideoClip"));
      nlohmann::json asset = nlohmann::json::parse(std::ifstream(content / (board["VideoClip"].get<std::string>() + ".json")));
      EXPECT_EQ(asset["type"], "VideoClip");
      const std::vector<uint8_t> bytes = ReadAll(content / asset["path"].get<std::string>());
      EXPECT_LT(bytes.size(), size_t(100 * 1024)) << "clips stay small";
      engine::VideoDecoder dec;
      ASSERT_TRUE(dec.Open(std::make_shared<const std::vector<uint8_t>>(bytes))) << dec.error();
      EXPECT_EQ(dec.width(), asset["width"].get<int>());
      EXPECT_EQ(dec.height(), asset["height"].get<int>());
      EXPECT_NEAR(dec.frameRate(), asset["frameRate"].get<double>(), 1e-6);
      EXPECT_NEAR(dec.declaredLength(), asset["length"].get<double>(), 1e-3);
      engine::VideoFrame f;
      int frames = 0;
      while (dec.Next(f) == engine::VideoDecoder::Result::Frame) ++frames;
      // A decoding error ends the loop just as the end of the clip does, so the count is what
      // catches a clip that breaks off early.
      EXPECT_EQ(frames, clips::kClipFrames) << dec.error();
    }
  // Without this, an empty board list would pass with nothing checked.
  EXPECT_GT(boards, 0);
}

}  // namespace
