// The clip driver of the rock-pushing bot: idle cycle, once-only sounds, the win follow-up clip and
// the awaitable start.
#include <gtest/gtest.h>

#include "tests/scene_bots/BotFixture.h"

namespace botstest {
namespace {

// Tests the clip driver on a bare bot, with the bot, its clip player and the driver on one object.
// SetUp leaves that object inactive, so a test can fill in clips and sounds first and then
// activate it. Results are read from the player's current clip and the driver's sound count.
class Driver : public BotFixture {
 protected:
  void SetUp() override {
    BotFixture::SetUp();
    bot = Object<game::NewBot>("Bot");
    player = bot->gameObject()->AddComponent<game::BotClipPlayer>();
    driver = bot->gameObject()->AddComponent<game::BotAnimatorController>();
    sounds = NewAsset<game::PlaySoundEvent>();
    driver->playSoundEvent = sounds;
  }
  game::NewBot* bot = nullptr;
  game::BotClipPlayer* player = nullptr;
  game::BotAnimatorController* driver = nullptr;
  game::PlaySoundEvent* sounds = nullptr;
};

TEST_F(Driver, IdleCyclesOnceOnlySoundsAndTheWinFollowUp) {
  auto* first = Clip("Walk1", 2, 2);
  auto* loop = Clip("Walk2", 2, 2);
  auto* other = Clip("Push", 2, 2);
  driver->idleFirstAnim = T(first);
  driver->idleLoopAnim = T(loop);
  // The entry wraps the same clip as idleLoopAnim in a transition of its own, so the clip is what
  // ties the sound to the idle loop. It is copied into the list, so its fields are set first.
  auto once = Entry(loop);
  once.soundMode = game::SoundPlayMode::Single;
  once.singleSound = NewAsset<game::SoundData>();
  once.playSoundOnlyOnceEver = true;
  driver->animationSoundConfigs = {once};
  driver->winAnim = T(Clip("Kick", 2, 4, false));  // 0.5 s, then the follow-up
  driver->winAnim2 = T(Clip("Win", 2, 2));
  bot->gameObject()->SetActive(true);
  driver->Setup(bot);
  Frames(1);

  driver->PlayIdle();
  EXPECT_EQ(driver->GetCurrentAnimName(), "Walk1");
  driver->PlayIdle();
  EXPECT_EQ(driver->GetCurrentAnimName(), "Walk2");
  // 0.3 s into a one-second loop, a restart would show as a changed time.
  Run(0.3f);
  const double t = player->CurrentState()->time;
  driver->PlayIdle();
  EXPECT_EQ(player->CurrentState()->time, t) << "the current clip is not restarted";
  EXPECT_EQ(driver->SoundsRaised(), 1u);
  // Another clip goes in between so that the loop really starts a second time.
  driver->Play(T(other));
  driver->Play(T(loop));
  EXPECT_EQ(driver->SoundsRaised(), 1u) << "a once-only sound is heard the first time only";

  driver->PlayWin();
  EXPECT_EQ(Playing(player), "Kick");
  // 0.6 s is past the 0.5 s of Kick.
  Run(0.6f);
  EXPECT_EQ(Playing(player), "Win");
}

TEST_F(Driver, StartGameWithoutClipsCompletesAfterItsWait) {
  driver->timeNextStartAnim = 2;
  bot->gameObject()->SetActive(true);
  Frames(1);
  bool done = false;
  // The lambda captures nothing: it is a temporary, gone while the routine still waits, whereas
  // parameters are kept in the coroutine's own frame.
  engine::StartRoutine(bot, [](game::BotAnimatorController* d, bool* flag) -> engine::Routine {
    co_await d->StartGame();
    *flag = true;
  }(driver, &done));
  // 1.9 s and then 2.1 s bracket the two-second wait.
  Run(1.9f);
  EXPECT_FALSE(done);
  Run(0.2f);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace botstest
