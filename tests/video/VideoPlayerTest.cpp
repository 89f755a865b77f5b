// The engine's video player over clips made here: a clip decodes to its frame count, size and
// colours; the player keeps step with unscaled time, ends or loops, seeks; a clip that cannot be
// opened or decoded is logged and counts as ended.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/Registry.h"
#include "app/GameTypes.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoImage.h"
#include "engine/video/VideoPlayer.h"
#include "jigsaw/video/VideoUI.h"
#include "support/EngineFolderTest.h"
#include "support/LogCheck.h"
#include "video/VideoClipFixture.h"

namespace {

using videotest::MakeClip;
using videotest::RedOf;

// The decoder is tested on its own first, then the player inside a running engine, then VideoUI on
// top of the player. Clips come from MakeClip and reach the player either as files under a
// temporary content folder or as bytes set on the asset. The frame's red value identifies the
// picture, and the fixture's counters record how often the player reported being prepared or
// ended. Player opens nothing by itself: a test calls Play or Setup and then runs frames, since
// opening happens in a frame step.
TEST(VideoDecoderTest, AGeneratedClipDecodesToItsFrameCountSizeTimesAndColours) {
  auto bytes = std::make_shared<const std::vector<uint8_t>>(MakeClip(12));
  engine::VideoDecoder dec;
  ASSERT_TRUE(dec.Open(bytes)) << dec.error();
  EXPECT_EQ(dec.width(), 64);
  EXPECT_EQ(dec.height(), 48);
  EXPECT_NEAR(dec.frameRate(), 24, 1e-6);
  EXPECT_NEAR(dec.declaredLength(), 0.5, 1e-3);
  engine::VideoFrame f;
  int n = 0;
  engine::VideoDecoder::Result r;
  while ((r = dec.Next(f)) == engine::VideoDecoder::Result::Frame) {
    ASSERT_EQ(f.rgba.size(), size_t(64 * 48 * 4));
    EXPECT_NEAR(f.time, n / 24.0, 1e-3) << "frame " << n;
    // Byte offset of the pixel at column 32, row 24, the middle of the 64 x 48 picture: (24 * 64 +
    // 32) * 4 = 6272.
    const size_t mid = (size_t(24) * 64 + 32) * 4;
    // Red rises by 18 per frame, so a tolerance of 12 leaves room for lossy coding yet still
    // rejects a neighbour's exact colour. RedOf reaches 255 at frame 14, so longer clips cannot be
    // told apart this way to their end.
    EXPECT_NEAR(int(f.rgba[mid]), int(RedOf(n)), 12) << "frame " << n << " carries its own picture";
    EXPECT_EQ(f.rgba[mid + 3], 255);
    ++n;
  }
  // The loop also stops on an error, so the last result must be checked to know that the clip
  // really ran out.
  EXPECT_EQ(r, engine::VideoDecoder::Result::End) << dec.error();
  EXPECT_EQ(n, 12);
  // Back to the start, and a seek lands on the frame at or before its time.
  ASSERT_TRUE(dec.Rewind());
  ASSERT_EQ(dec.Next(f), engine::VideoDecoder::Result::Frame);
  EXPECT_NEAR(int(f.rgba[0]), int(RedOf(0)), 12);
  // 7.5 / 24 lies between frames 7 and 8. SeekTo hands back frame 7 itself, so the following Next
  // gives frame 8, not 7 again.
  ASSERT_EQ(dec.SeekTo(7.5 / 24, f), engine::VideoDecoder::Result::Frame);
  EXPECT_NEAR(f.time, 7 / 24.0, 1e-3);
  ASSERT_EQ(dec.Next(f), engine::VideoDecoder::Result::Frame);
  EXPECT_NEAR(f.time, 8 / 24.0, 1e-3) << "the frame after the seek follows it";
}

class VideoPlayerTest : public testsupport::EngineFolderTest<1.0f / 60> {
 protected:
  void SetUp() override {
    FreshFolder("video_player_");
    engine::RegisterEngineTypes();
    engine::EngineConfig cfg;
    // The engine reads content from this folder, so paths given to WriteContent and FileClip are
    // both relative to it.
    cfg.contentRoot = (dir_ / "content").string();
    engine_ = std::make_unique<engine::Engine>(cfg);
    scene = engine_->world().CreateScene("video");
  }
  void TearDown() override {
    // The engine goes before the folder it reads from is deleted; scene must not be used after
    // this.
    engine_.reset();
    std::filesystem::remove_all(dir_);
  }
  void WriteContent(const std::string& rel, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories((dir_ / "content" / rel).parent_path());
    std::ofstream(dir_ / "content" / rel, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  engine::VideoClip* FileClip(const std::string& key, const std::string& path) {
    auto* c = Asset<engine::VideoClip>(key);
    c->path = path;
    return c;
  }
  engine::VideoPlayer* Player(engine::VideoClip* clip) {
    engine::GameObject* o = scene->CreateObject("Player");
    auto* p = o->AddComponent<engine::VideoPlayer>();
    p->SetClip(clip);
    p->onPrepared = [this] { ++prepared; };
    p->onEndReached = [this] { ++ended; };
    return p;
  }
  int prepared = 0, ended = 0;
};

TEST_F(VideoPlayerTest, AClipPlaysInStepWithUnscaledTimeAndEndsOnceOrLoops) {
  WriteContent("videos/twelve.webm", MakeClip(12));
  engine::VideoPlayer* p = Player(FileClip("videos/twelve", "videos/twelve.webm"));
  p->Play();
  EXPECT_FALSE(p->isPrepared()) << "a clip opens at the next frame step";
  engine::Time::SetTimeScale(0);  // a paused game: the clip goes on
  Frame();
  ASSERT_TRUE(p->isPrepared());
  EXPECT_EQ(prepared, 1);
  EXPECT_TRUE(p->texture().HasFrame()) << "the first frame is shown once prepared";
  EXPECT_EQ(p->texture().width(), 64);
  EXPECT_NEAR(p->length(), 0.5, 1e-3);
  Run(0.25f);
  // The Frame call that prepared the clip already advanced it by one step, hence the extra kDt. At
  // about 0.267 s the position is 6.4 frames in, so frame 6 is on show, with a red of 128.
  EXPECT_NEAR(p->time(), 0.25 + kDt, 1e-3);
  EXPECT_NEAR(int(p->texture().frame().rgba[0]), int(RedOf(6)), 12) << "the frame due at 0.25 s";
  EXPECT_EQ(ended, 0);
  // Brings the position to about 0.567 s, past the clip's 0.5 s.
  Run(0.3f);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(p->decodedFrames(), 12);
  Run(0.5f);
  EXPECT_EQ(ended, 1) << "an ended clip reports once";

  p->isLooping = true;
  p->Prepare();
  p->Play();
  Run(1.3f);
  // 1.3 s passes the end of the 0.5 s clip twice, at 0.5 and 1.0, which adds two to the one end
  // already counted.
  EXPECT_EQ(ended, 3) << "a looping clip reports each time round";
  EXPECT_TRUE(p->isPlaying());
  EXPECT_LT(p->time(), 0.5);
}

TEST_F(VideoPlayerTest, AClipThatCannotBeOpenedOrDecodedIsLoggedAndCountsAsEnded) {
  const std::vector<uint8_t> good = MakeClip(24);
  std::vector<uint8_t> cut(good.begin(), good.begin() + long(good.size() / 2));
  std::vector<uint8_t> garbage(4000);
  // A fixed formula rather than random bytes, so that each run feeds the decoder the same input.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t((i * 131 + 7) % 251);
  std::vector<uint8_t> scrambled = good;  // the header intact, the frames' data overwritten
  for (size_t i = scrambled.size() / 3; i < scrambled.size() * 2 / 3; ++i) scrambled[i] = uint8_t(i * 37);
  WriteContent("videos/cut.webm", cut);
  WriteContent("videos/garbage.webm", garbage);
  WriteContent("videos/scrambled.webm", scrambled);
  WriteContent("videos/empty.webm", {});
  WriteContent("outside.webm", good);
  struct Case {
    const char* name;
    std::string path;
    const char* logged;
  } cases[] = {
      {"cut short", "videos/cut.webm", "[VideoPlayer]"},
      {"not a clip", "videos/garbage.webm", "[VideoPlayer]"},
      {"frames damaged", "videos/scrambled.webm", "[VideoPlayer]"},
      {"empty file", "videos/empty.webm", "[VideoPlayer]"},
      {"missing file", "videos/none.webm", "[VideoClip]"},
      {"path out of the content folder", "../outside.webm", "[VideoClip]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ExpectLoggedError(c.logged);
    // When the clip cannot supply its bytes, two errors are expected: one from the clip, then one
    // from the player that asked for them.
    if (std::string(c.logged) != "[VideoPlayer]") testsupport::ExpectLoggedError("[VideoPlayer]");
    // Players of earlier cases stay in the scene and share these counters, so a late second end
    // from one of them would also show in this case's count.
    prepared = ended = 0;
    engine::VideoPlayer* p = Player(FileClip(std::string("videos/case_") + c.name, c.path));
    p->Play();
    // Longer than the whole 24-frame clip, which lasts 1 s, so a failure partway through has time
    // to appear.
    Run(1.5f);
    EXPECT_EQ(ended, 1) << "the failure counts as the end, once";
    EXPECT_TRUE(p->failed());
    EXPECT_FALSE(p->isPlaying());
  }
}

}  // namespace

namespace {

// VideoUI over the player: the display shows the player's texture only once prepared, seeks only a
// prepared clip, and a wrapper without a player says so.
TEST_F(VideoPlayerTest, VideoUIShowsTheFirstFrameOncePreparedAndSeeksWithinTheClip) {
  // The fixture registers the engine's types only, and VideoUI is a game type.
  game::RegisterGameTypes();
  auto* clip = Asset<engine::VideoClip>("videos/half_second");
  clip->SetBytes(MakeClip(12));
  auto* tiny = Asset<engine::VideoClip>("videos/one_frame");
  tiny->SetBytes(MakeClip(1, 64, 48, 30));  // 0.033 s
  engine::GameObject* o = scene->CreateObject("Video");
  // The object stays inactive until both references are set, so that whatever runs on activation
  // finds them in place.
  o->SetActive(false);
  auto* player = o->AddComponent<engine::VideoPlayer>();
  auto* display = o->AddComponent<engine::VideoImage>();
  auto* ui = o->AddComponent<game::VideoUI>();
  ui->videoPlayer.Set(player);
  ui->videoDisplay.Set(display);
  o->SetActive(true);

  ui->Setup(clip, false);
  EXPECT_FALSE(ui->IsPrepared());
  EXPECT_FALSE(display->enabled()) << "nothing is shown before the first frame";
  ui->SkipToEnd();  // not prepared: ignored
  Frame();
  ASSERT_TRUE(ui->IsPrepared());
  EXPECT_TRUE(display->enabled());
  EXPECT_EQ(display->player.Get(), player);
  EXPECT_FALSE(player->isPlaying()) << "set up without auto-play";
  ui->SkipForward(0.2f);
  // This also proves that the early SkipToEnd was dropped: had it been kept for later, the
  // position would start at 0.45 and end at 0.5.
  EXPECT_NEAR(player->time(), 0.2, 1e-6);
  ui->SkipForward(5);
  EXPECT_NEAR(player->time(), player->length(), 1e-6) << "at most the clip's length";
  ui->SkipToEnd();
  // SkipToEnd stops 0.05 s short of the end, at 0.45 here, whereas SkipForward may go right up to
  // the length.
  EXPECT_NEAR(player->time(), player->length() - 0.05, 1e-6);
  ui->Resume();
  EXPECT_TRUE(player->isPlaying());
  ui->Stop();
  EXPECT_FALSE(player->isPlaying());
  // No frame runs between Resume and Stop, so the position has to be exactly where the skip left
  // it.
  EXPECT_NEAR(player->time(), player->length() - 0.05, 1e-6) << "a stopped clip keeps its position";

  ui->Setup(tiny, true);
  Frame();
  ASSERT_TRUE(ui->IsPrepared());
  ui->SkipToEnd();
  // 0.033 - 0.05 would be negative, so the target is held at 0.
  EXPECT_EQ(player->time(), 0) << "a clip shorter than 0.05 s skips to its start";

  // Announced before Setup, which gets a valid clip here so that the absent player is the only
  // cause of the error.
  testsupport::ExpectLoggedError("[VideoUI]");
  engine::GameObject* bare = scene->CreateObject("NoPlayer");
  bare->AddComponent<game::VideoUI>()->Setup(clip, true);  // no player: nothing happens
  Frame();
}

}  // namespace
