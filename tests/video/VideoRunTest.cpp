// The game program headless: a script opens the first board from the museum (the jigsaw tab) with
// a full wallet, autoplay places all 105 pieces, and the completed board's clip plays in the video
// popup before the completion popup opens; the board is stored complete.
#include <gtest/gtest.h>

#include "support/ProgramRun.h"

namespace {

TEST(VideoRun, ACompletedBoardPlaysItsClipBeforeTheCompletionPopup) {
  programrun::ProgramRun run("jigsaw_video_run");
  run.Plant({{"rewards/owners/piece", int64_t(105)}, {"rewards/owners/total_piece", int64_t(105)}});
  const char* openBoard = R"({"t": 7.0, "tap": [642, 1815]}
{"t": 8.0, "tap": [540, 1330]}
)";
  ASSERT_EQ(run.Run(openBoard, 120, "--seed 7 --autoplay"), 0) << run.Err();
  const std::string out = run.Out();
  const size_t complete = out.find("jigsaw ChapterSprite1_Board1 complete");
  ASSERT_NE(complete, std::string::npos) << out;
  const size_t video = out.find("popup VideoPopup", complete);
  ASSERT_NE(video, std::string::npos) << "the clip plays at the completion\n" << out;
  EXPECT_NE(out.find("popup PuzzleCompletePopup", video), std::string::npos) << "the completion popup follows the clip\n" << out;
  bool stored = false;
  for (auto& [key, value] : run.Stored())
    if (key.rfind("PUZZLE_BOARD:", 0) == 0 && key.size() > 9 && key.substr(key.size() - 9) == ":complete")
      stored = stored || (std::holds_alternative<bool>(value) && std::get<bool>(value));
  EXPECT_TRUE(stored) << "the board is stored complete";
}

}  // namespace
