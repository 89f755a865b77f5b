// The video popup over the shipped game: a completed board plays its clip (a decoded frame on show,
// the music paused, the skip button after a second, the end card after two) before the completion
// popup, and whatever way the popup leaves (the clip's end, the skip, a dismissal by its manager) the
// sounds come back exactly once and the completion popup follows.
#include "jigsaw_board/JigsawFixture.h"
#include "engine/video/VideoPlayer.h"
#include "jigsaw/JigsawToolPopups.h"
#include "jigsaw/video/VideoPopup.h"
#include "jigsaw/video/VideoUI.h"
#include "shell/popups/PopupManager.h"
#include "shell/sound/AudioService.h"

namespace {

namespace fs = std::filesystem;

class VideoPopupTest : public jigsawtest::JigsawPlayTest {
 protected:
  void SetUp() override {
    JigsawPlayTest::SetUp();
    UseGameContent();
    StartGame();
    pauseSub_ = assets().Load<game::GameEvent>("sounds/events/pause_all_sounds")->Listen([this] { ++pauses; });
    resumeSub_ = assets().Load<game::GameEvent>("sounds/events/resume_all_sounds")->Listen([this] { ++resumes; });
  }
  game::PopupManagerBase* Menu() { return game::PopupManagerRegister::Get(game::EPopupManagerType::Menu); }
  game::VideoPopup* Video() { return Menu()->GetPopup<game::VideoPopup>(); }
  game::PuzzleCompletePopup* Complete() { return Menu()->GetPopup<game::PuzzleCompletePopup>(); }
  bool Showing(game::PopupBase* p) { return p && p->gameObject()->activeSelf(); }
  engine::VideoPlayer* Player() { return Video()->videoUI.Get()->videoPlayer.Get(); }
  /// Whether the home screen's music plays (a looping sound of the audio service that is not paused).
  bool MusicPlays() {
    engine::GameObject* o = world().Find("AudioService");
    auto* service = o ? o->GetComponent<game::AudioService>() : nullptr;
    if (!service) return false;
    for (game::AudioComponent* a : service->activeAudios)
      if (a->IsLooping() && a->IsPlaying()) return true;
    return false;
  }
  /// Completes the first board from its play popup and runs until the video popup has shown.
  game::PuzzleBoardData* CompleteFirstBoard() {
    SetWallet(0);
    game::PuzzleGamePlay* popup = Open(0);
    EXPECT_NE(popup, nullptr);
    if (!popup) return nullptr;
    game::PuzzleBoardData* board = popup->CurrentBoard();
    popup->boardController.Get()->OnBoardCompleted();
    for (int i = 0; i < 120 && !(Showing(Video()) && Video()->IsShown()); ++i) Frames(1);
    return board;
  }
  int pauses = 0, resumes = 0;
  game::Subscription pauseSub_, resumeSub_;
};

TEST_F(VideoPopupTest, ACompletedBoardPlaysItsClipWithTheMusicPausedThenTheCompletionPopupFollows) {
  RunUntil(Now() + 1);
  EXPECT_TRUE(MusicPlays()) << "the home screen's music plays before";
  game::PuzzleBoardData* board = CompleteFirstBoard();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->VideoClip);
  game::VideoPopup* video = Video();
  ASSERT_TRUE(Showing(video)) << "the video popup opens at the completion";
  EXPECT_EQ(video->clip.Get(), board->VideoClip.Get());
  EXPECT_FALSE(Showing(Complete())) << "the completion popup waits for the clip";
  EXPECT_EQ(pauses, 1);
  EXPECT_FALSE(MusicPlays()) << "the music pauses while the clip plays";
  engine::VideoPlayer* player = Player();
  EXPECT_TRUE(player->isPrepared());
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(player->texture().width(), 480);
  EXPECT_EQ(player->texture().height(), 276);
  EXPECT_FALSE(video->buttonSkip.Get()->activeSelf()) << "no skip button in the first second";
  engine::GameObject* banner = video->gameObject()->Find("Panel/EndCard/Banner");
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->activeSelf());
  RunUntil(Now() + 1.1);
  EXPECT_TRUE(video->buttonSkip.Get()->activeSelf()) << "the skip button after a second";
  Shot("jigsaw_video_popup.png");
  EXPECT_FALSE(banner->activeSelf()) << "the end card waits two seconds";
  RunUntil(Now() + 1);
  EXPECT_TRUE(banner->activeSelf());
  Shot("jigsaw_video_end_card.png");
  for (int i = 0; i < 300 && !Showing(Complete()); ++i) Frames(1);
  EXPECT_FALSE(Showing(video)) << "the clip's end closes the popup";
  ASSERT_TRUE(Showing(Complete())) << "the completion popup follows the clip";
  EXPECT_EQ(Complete()->currentBoardData.Get(), board);
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(resumes, 1);
  EXPECT_TRUE(MusicPlays()) << "the music is back";
  ExpectNoNewErrors();
}

TEST_F(VideoPopupTest, EveryWayOutResumesTheSoundsOnceAndTheCompletionPopupFollows) {
  struct Case {
    const char* name;
    double after;  // seconds into the clip
    std::function<void(game::VideoPopup*, game::PopupManagerBase*)> leave;
  } cases[] = {
      {"the clip's end, reported twice", 0.5,
       [](game::VideoPopup* v, game::PopupManagerBase*) {
         v->OnVideoFinished();
         v->Finished();
       }},
      {"the skip button, tapped twice", 1.2,
       [](game::VideoPopup* v, game::PopupManagerBase*) {
         v->Skip();
         v->Skip();
       }},
      {"the manager dismisses every popup, before the skip shows", 0.4,
       [](game::VideoPopup*, game::PopupManagerBase* m) { m->DismissAll(); }},
      {"a plain close and then the clip's end", 0.3,
       [](game::VideoPopup* v, game::PopupManagerBase*) {
         v->Close();
         v->OnVideoFinished();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts on the home screen with the first board not yet done.
    if (Showing(Complete())) Complete()->Close();
    RunUntil(Now() + 1);
    Boards()->AllBoards()[0]->ResetProgress();
    Boards()->AllBoards()[0]->SetUnlock(true);
    pauses = resumes = 0;
    ASSERT_NE(CompleteFirstBoard(), nullptr);
    game::VideoPopup* video = Video();
    ASSERT_TRUE(Showing(video));
    EXPECT_EQ(pauses, 1);
    RunUntil(Now() + c.after);
    const double position = Player()->time();
    c.leave(video, Menu());
    for (int i = 0; i < 300 && !Showing(Complete()); ++i) Frames(1);
    EXPECT_FALSE(Showing(video));
    EXPECT_EQ(resumes, 1) << "the paused sounds come back once";
    EXPECT_FALSE(video->SoundsPaused());
    EXPECT_TRUE(Showing(Complete())) << "the completion popup follows";
    if (std::string(c.name).rfind("the skip", 0) == 0) {
      EXPECT_NEAR(Player()->time(), position, 1e-9) << "a skipped clip stays paused";
    }
    RunUntil(Now() + 1.5);
    if (c.after < 1) {
      EXPECT_FALSE(video->buttonSkip.Get()->activeSelf()) << "no reveal runs after an early close";
    }
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);
  }
  ExpectNoNewErrors();
}

TEST_F(VideoPopupTest, ABoardWhoseClipIsDamagedStillReachesTheCompletionPopupWithTheSoundsBack) {
  // The shipped file cut to its first kilobyte (read on first play, so after the start).
  const fs::path clip = content_ / "videos" / "ChapterSprite1_Board1.webm";
  fs::resize_file(clip, 1024);
  testsupport::ExpectLoggedError("[VideoPlayer]");
  ASSERT_NE(CompleteFirstBoard(), nullptr);
  for (int i = 0; i < 300 && !Showing(Complete()); ++i) Frames(1);
  EXPECT_FALSE(Showing(Video())) << "a clip that fails counts as ended";
  EXPECT_TRUE(Showing(Complete())) << "the completion popup still follows";
  EXPECT_EQ(pauses, resumes) << "no sound is left paused";
}

}  // namespace
