// The idle-and-react bot, the idle-cycle bot and the data-driven bot: selection, holds, match
// reactions and the end of the level.
#include <gtest/gtest.h>

#include "scene/bots/BotControllers.h"
#include "tests/scene_bots/BotFixture.h"

namespace botstest {
namespace {

using game::AnimationSoundConfig;

// Covers three kinds of bot: one that picks its action from a list by a state value, one that
// idles and reacts to matches, and one that cycles through idles. Bot4 builds the first kind with
// an action config per given point; tests then fill in the clips and switch the object on. From
// there timing is driven with Run, and the checks read the clip being played or the StartTime
// stamps on the entries. Clip lengths are frames divided by frames per second, so Clip("Two", 4,
// 2) lasts 2 s.
class ActionBot : public BotFixture {
 protected:
  game::BotController4* Bot4(std::vector<float> points) {
    bot4 = Object<game::BotController4>("Bot4");
    engine::GameObject* o = bot4->gameObject();
    player = o->AddComponent<game::BotClipPlayer>();
    bot4->clipPlayer.Set(player);
    matchEvent = NewAsset<game::GameObjectGameEvent>();
    bot4->onMatchMidEvent = matchEvent;
    for (float p : points) {
      auto* cfg = o->CreateChild("Action")->AddComponent<game::BotActionConfig>();
      // An entry holds its point, its action config and whether it is locked. Entries start
      // unlocked.
      bot4->botActionInfos.push_back({p, cfg, false});
    }
    return bot4;
  }
  // Reads through the object reference, so it gives null once the config has been destroyed.
  game::BotActionConfig* Action(size_t i) { return bot4->botActionInfos[i].BotAction.Get(); }

  game::BotController4* bot4 = nullptr;
  game::BotClipPlayer* player = nullptr;
  game::GameObjectGameEvent* matchEvent = nullptr;
};

TEST_F(ActionBot, SelectionTakesTheSmallestPointAtOrAboveTheStateAndFallsBackToTheFirst) {
  auto* b = Bot4({0.3f, 0.6f, 1.0f, 1.5f});
  // For 0.45 the points at or above are 0.6, 1.0 and 1.5, and the smallest is entry 1. A state of
  // 1.2 is expected to fall back to entry 0 even with 1.5 in the list.
  const std::pair<float, int> cases[] = {{-1, 0}, {0, 0}, {0.3f, 0}, {0.45f, 1}, {0.6f, 1}, {0.61f, 2}, {1.0f, 2}, {1.2f, 0}};
  for (auto [state, want] : cases) {
    b->ChangeState(state);
    EXPECT_EQ(b->InfoIndex(), want) << state;
  }
  auto* twins = Bot4({0.5f, 0.5f});
  twins->ChangeState(0.2f);
  EXPECT_EQ(twins->InfoIndex(), 1) << "of equal points the later entry wins";
}

TEST_F(ActionBot, TheStateValueSwitchesActionsAfterTheCheckDelayButNeverALockedOne) {
  auto* b = Bot4({0.5f, 1.0f, 0.2f});
  auto* fill = NewAsset<game::FloatVariable>();
  b->statePointValue = fill;
  b->botActionInfos[1].IsLock = true;
  const char* names[] = {"A0", "A1", "A2"};
  for (size_t i = 0; i < 3; ++i) Action(i)->animationLoopConfigs = {Entry(Clip(names[i], 2, 2))};
  b->gameObject()->SetActive(true);
  Frames(2);  // the empty start list takes a frame
  EXPECT_EQ(fill->Value(), -1.f);
  // The bot opens with its first entry. By the selection rule a state of -1 would give entry 2,
  // whose point 0.2 is the smallest.
  EXPECT_EQ(Playing(player), "A0");
  fill->SetValue(0.8f);
  Run(0.5f);
  EXPECT_EQ(Playing(player), "A0") << "the state value is not looked at for the first second";
  // 1.1 s after the start the check delay is over, and 0.8 selects the entry at 1.0.
  Run(0.6f);
  EXPECT_EQ(b->Current(), &b->botActionInfos[1]);
  EXPECT_EQ(Playing(player), "A1");
  // 0.1 would select the entry at 0.2, but the current entry is locked and cannot be left.
  fill->SetValue(0.1f);
  Run(2);
  EXPECT_EQ(b->Current(), &b->botActionInfos[1]) << "a locked action stays for the rest of the level";
}

TEST_F(ActionBot, AClipHoldsForWholePlaysCoveringItsPlayTimeAndAMatchPausesTheHold) {
  auto* b = Bot4({1});
  auto* action = Action(0);
  action->canMatchAction = true;
  AnimationSoundConfig two = Entry(Clip("Two", 4, 2));  // 2 s
  two.playTime = 5;
  // The list receives a copy, so setting playTime to 0 on the local entry further down does not
  // shorten the hold being timed.
  action->animationLoopConfigs = {two};
  b->match = Entry(Clip("Cheer", 2, 2));  // 1 s
  b->match.cooldown = 10;
  // A play time of 5 s needs three whole plays of the 2 s clip, so the hold is 6 s. With no play
  // time it is a single play.
  EXPECT_NEAR(b->HoldSeconds(two), 6, 1e-4);
  two.playTime = 0;
  EXPECT_NEAR(b->HoldSeconds(two), 2, 1e-4);

  b->gameObject()->SetActive(true);
  Frames(2);
  // A reference into the list, so new start stamps show up here. The list must not be resized
  // while it is in use.
  AnimationSoundConfig& held = action->animationLoopConfigs[0];
  ASSERT_TRUE(held.IsPlayed);
  const double t0 = held.StartTime;
  Run(3);
  EXPECT_NEAR(held.StartTime, t0, 1e-6);
  // Steps until the entry is stamped again, which marks the end of the hold. The limit of 300
  // frames stops the loop if that never happens.
  for (int i = 0; i < 300 && held.StartTime == t0; ++i) Frames(1);
  const double second = held.StartTime;
  EXPECT_NEAR(second - t0, 6, 3 * kDt) << "three plays of 2 s";

  Run(2);  // 2 s into the next hold
  matchEvent->Raise(nullptr);
  EXPECT_TRUE(b->IsMatch());
  EXPECT_EQ(Playing(player), "Cheer");
  Run(0.5f);
  // Half a second into the 1 s cheer. If this match restarted it, the cheer would still be running
  // at the check below.
  matchEvent->Raise(nullptr);
  Run(0.6f);
  EXPECT_FALSE(b->IsMatch());
  EXPECT_EQ(Playing(player), "Two") << "the action's clip comes back";
  const double replay = held.StartTime;
  EXPECT_NEAR(replay - second, 3, 3 * kDt);
  // Now 6.9 s after the hold began. A hold that ignored the pause would have ended at 6 s, while
  // one restarted in full would last until 9 s.
  Run(3.8f);
  EXPECT_NEAR(held.StartTime, replay, 1e-6) << "the paused hold still has its remaining time to run";
  Run(0.4f);
  EXPECT_NEAR(held.StartTime - second, 7, 4 * kDt) << "2 s, a 1 s pause, then the remaining 4 s";

  // About 5.3 s after the first match, still inside its 10 s cooldown.
  matchEvent->Raise(nullptr);
  EXPECT_FALSE(b->IsMatch()) << "the match reaction cools down for 10 s";
}

TEST_F(ActionBot, AStartListSkipsItsCoolingLastEntryAndTheLoopListTakesOver) {
  auto* b = Bot4({1});
  auto* action = Action(0);
  action->animationStartConfigs = {Entry(Clip("S1", 1, 2)), Entry(Clip("S2", 1, 2)), Entry(Clip("S3", 1, 2))};
  action->animationStartConfigs[2].IsPlayed = true;
  // Marked as played at time 0 with a cooldown of 100 s, so S3 is still cooling when its turn
  // comes.
  action->animationStartConfigs[2].StartTime = 0;
  action->animationStartConfigs[2].cooldown = 100;
  action->animationLoopConfigs = {Entry(Clip("L", 1, 2))};
  b->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(Playing(player), "S1");
  Run(0.55f);
  EXPECT_EQ(Playing(player), "S2");
  // 1.15 s in, S1 and S2 have used their 0.5 s each. S3 would be playing now if it were not
  // skipped.
  Run(0.6f);
  EXPECT_EQ(Playing(player), "L");
}

TEST_F(ActionBot, WinStopsTheActionRunsTheWinGroupsAndTheWinAction) {
  auto* b = Bot4({1});
  Action(0)->animationLoopConfigs = {Entry(Clip("Idle", 2, 2))};
  auto* winAction = b->gameObject()->CreateChild("Win")->AddComponent<game::BotActionConfig>();
  winAction->animationLoopConfigs = {Entry(Clip("Dance", 2, 2))};
  b->win.Set(winAction);
  b->delayWinAnim = 0.5f;
  auto* step = b->gameObject()->CreateChild("Step")->AddComponent<TimedTestStep>();
  b->winGroups = {{game::ActionPlayMode::Sequential, {step}}};
  b->gameObject()->SetActive(true);
  Frames(1);
  b->HandleLevelWin({"normal", 1});
  // The loss arrives right after the win and must not replace it: the first result holds.
  b->HandleLevelLose();
  Run(0.3f);
  // The win groups wait for the 0.5 s delay, so the step has not run at 0.3 s and has run once at
  // 0.6 s.
  EXPECT_EQ(step->executions, 0);
  Run(0.3f);
  EXPECT_EQ(step->executions, 1);
  EXPECT_EQ(Playing(player), "Dance");
}

TEST_F(ActionBot, AnActionConfigDestroyedWhilePlayingIsLetGo) {
  auto* b = Bot4({1});
  AnimationSoundConfig e = Entry(Clip("Loop", 2, 2));
  e.isActionWhenPlaying = true;
  e.timePlayAction = 0.5f;
  e.animationAction = NewAsset<game::AnimationAction>();
  Action(0)->animationLoopConfigs = {e};
  b->gameObject()->SetActive(true);
  // Runs past the 0.5 s mark, so the entry's timed action has begun before its config is
  // destroyed.
  Run(1);
  engine::Destroy(Action(0)->gameObject());
  Run(1);
  b->gameObject()->SetActive(false);  // stops the current entry's action: must not reach the freed list
  EXPECT_EQ(Action(0), nullptr) << "the destroyed config is gone from the bot's list";
}

TEST_F(ActionBot, ABotWithoutActionsWarnsAndStaysStill) {
  auto* b = Bot4({});
  b->gameObject()->SetActive(true);
  Run(2);
  matchEvent->Raise(nullptr);
  EXPECT_EQ(player->CurrentState(), nullptr);
}

class ReactBot : public BotFixture {};

TEST_F(ReactBot, OneReactionPerEightSecondsWithAOnceOnlySoundAndWinCutsTheReactionShort) {
  auto* b = Object<game::BotController>("Bot");
  auto* player = b->gameObject()->AddComponent<game::BotClipPlayer>();
  b->clipPlayer.Set(player);
  auto* match = NewAsset<game::GameObjectGameEvent>();
  b->onMatchMidEvent = match;
  auto* sounds = NewAsset<game::PlaySoundEvent>();
  auto* cheerSound = NewAsset<game::SoundData>();
  int cheers = 0;
  auto sub = sounds->Listen([&](game::SoundData* const& s) { cheers += s == cheerSound; });
  b->playSoundEvent = sounds;
  b->idleMainList = {Entry(Clip("Idle", 2, 2))};
  b->match = Entry(Clip("Cheer", 2, 2));
  b->match.soundMode = game::SoundPlayMode::Single;
  b->match.singleSound = cheerSound;
  // Tied to the entry and not to a single reaction, so the second cheer below plays its clip
  // without the sound.
  b->match.playSoundOnlyOnceEver = true;
  b->win = Entry(Clip("Win", 2, 2, false));
  b->delayWinAnim = 1;
  b->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(Playing(player), "Idle");
  match->Raise(nullptr);
  EXPECT_EQ(Playing(player), "Cheer");
  Run(1);
  match->Raise(nullptr);
  // 3.1 s after the first match. The reaction's clip lasts 3 s, but IsMatch stays true for the
  // whole 8 s window, unlike in the list-driven bot, where it ends with the clip.
  Run(2.1f);
  EXPECT_EQ(Playing(player), "Idle") << "back to idling after 3 s";
  EXPECT_TRUE(b->IsMatch()) << "further matches ignored until 8 s";
  Run(6);
  match->Raise(nullptr);
  EXPECT_EQ(Playing(player), "Cheer") << "a match 9 s after the first reacts again";
  EXPECT_EQ(cheers, 1) << "the once-only sound is heard at the first reaction only";
  Run(2);
  b->HandleLevelWin({"normal", 1});
  // The win came 2 s into the second reaction. By now, 3.5 s in, the usual return to idling would
  // be due, so seeing Win shows it was cancelled.
  Run(1.5f);
  EXPECT_EQ(Playing(player), "Win") << "the idle loop is not restarted";
  b->HandleLevelLose();
  EXPECT_EQ(Playing(player), "Win");
}

TEST_F(ReactBot, ZeroLengthIdlesStillYieldEachFrame) {
  auto* b = Object<game::BotController>("Bot");
  // A wait of zero seconds must still give up the frame.
  b->idleMainDuration = 0;
  b->gameObject()->SetActive(true);
  const double start = Now();
  Run(1);  // an idle loop whose waits did not yield would never return here
  EXPECT_NEAR(Now() - start, 1.0, 0.05) << "the frames went on with the idle loop running";
  EXPECT_FALSE(b->IsMatch());
}

TEST_F(ReactBot, IdleCycleBotPlaysItsIdlesEveryFiveSeconds) {
  auto* b = Object<game::BotController3>("Bot3");
  auto* player = b->gameObject()->AddComponent<game::BotClipPlayer>();
  b->clipPlayer.Set(player);
  b->idles = {Entry(Clip("I0", 2, 2)), Entry(Clip("I1", 2, 2)), Entry(Clip("I2", 2, 2))};
  b->lose = Entry(Clip("Lose", 2, 2));
  b->gameObject()->SetActive(true);
  Frames(1);
  std::vector<std::string> seen{Playing(player)};
  // Four samples over three idles, so the last one shows the wrap back to I0.
  for (int i = 0; i < 3; ++i) {
    Run(5);
    seen.push_back(Playing(player));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"I0", "I1", "I2", "I0"}));
  b->HandleLevelLose();
  EXPECT_EQ(Playing(player), "Lose");
  // Longer than one 5 s cycle, so a cycle still running would have replaced the lose clip.
  Run(6);
  EXPECT_EQ(Playing(player), "Lose");
}

}  // namespace
}  // namespace botstest
