// The shipped skeleton bot (prefabs/scene/bots/bot_skeleton over skeletons/bot): its animation
// driver's moods over the skeleton's animation names, and the data-driven bot playing its actions
// through the plain animator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonModel.h"
#include "gameplay/LevelBase.h"
#include "scene/bots/BotControllers.h"
#include "tests/scene_bots/BotFixture.h"

namespace botstest {
namespace {

// Loads the shipped prefab for each test and finds the bot on its root, and the skeleton and the
// mood driver on its Body child. Tests call the driver directly or raise the game's own events,
// let time run, and then read which animation track 0 plays and which sounds were raised.
class SkeletonBot : public BotFixture {
 protected:
  void SetUp() override {
    BotFixture::SetUp();
    root = engine::SceneLoader::Instantiate("prefabs/scene/bots/bot_skeleton", scene);
    ASSERT_NE(root, nullptr);
    bot = root->GetComponent<game::BotController4>();
    engine::GameObject* body = root->Find("Body");
    ASSERT_TRUE(bot && body);
    skeleton = body->GetComponent<engine::SkeletonAnimation>();
    driver = body->GetComponent<game::BotAnimationController2>();
    ASSERT_TRUE(skeleton && driver);
    sounds = Content<game::PlaySoundEvent>("sounds/events/play_sound");
    ASSERT_NE(sounds, nullptr);
    // the sounds raised (an empty payload, which the sound player ignores, is left out)
    soundSub = sounds->Listen([this](game::SoundData* const& s) {
      if (s) heard.push_back(s->key());
    });
  }
  // Null until the skeleton has a state and something plays on track 0; Playing turns that into an
  // empty name.
  engine::TrackEntry* Entry() const { return skeleton->state() ? skeleton->state()->GetCurrent(0).Get() : nullptr; }
  std::string Playing() const { return Entry() ? Entry()->animation().name : std::string(); }
  // Needs an existing animation state, so call it only after frames have run.
  float TimeScale() const { return skeleton->state()->timeScale; }
  /// Silences the data-driven bot so the driver's moods are seen alone.
  void DriverOnly() {
    bot->SetEnabled(false);
    Frames(1);
    // Drops what was raised during start-up, so that later sound counts begin at zero.
    heard.clear();
  }

  engine::GameObject* root = nullptr;
  game::BotController4* bot = nullptr;
  engine::SkeletonAnimation* skeleton = nullptr;
  game::BotAnimationController2* driver = nullptr;
  game::PlaySoundEvent* sounds = nullptr;
  game::Subscription soundSub;
  std::vector<std::string> heard;
};

TEST_F(SkeletonBot, EveryNamedAnimationIsInTheSkeletonAndEachClipLastsAsLongAsItsAnimation) {
  auto* data = Content<engine::SkeletonData>("skeletons/bot");
  ASSERT_TRUE(data && data->valid());
  const auto model = data->model();
  // the driver's moods
  std::vector<std::string> names{driver->idleFirstAnim, driver->idleLoopAnim, driver->winIdleAnim, driver->winIdle2Anim,
                                 driver->winIdle3Anim, driver->winAnim, driver->winAnim2, driver->loseAnim};
  names.insert(names.end(), driver->retreatAnims.begin(), driver->retreatAnims.end());
  names.insert(names.end(), driver->pushAnims.begin(), driver->pushAnims.end());
  // EXPECT and not ASSERT: a single run lists each missing name.
  for (const std::string& n : names) EXPECT_NE(model->FindAnimation(n), nullptr) << n;
  // the bot's clips: in the animator mode a clip names an animation and its length is the hold
  std::vector<const game::AnimationSoundConfig*> entries{&bot->match};
  for (const auto& info : bot->botActionInfos) {
    ASSERT_TRUE(info.BotAction);
    // The entries are pointers into the actions' own lists, not copies, so those lists must not
    // change while the entries are in use.
    for (const auto& e : info.BotAction->animationStartConfigs) entries.push_back(&e);
    for (const auto& e : info.BotAction->animationLoopConfigs) entries.push_back(&e);
  }
  // The match entry is there from the start, so this asks for at least three more from the actions
  // and keeps the loop below from passing on an almost empty list.
  ASSERT_GT(entries.size(), 3u);
  for (const auto* e : entries) {
    ASSERT_TRUE(e->transition.clip);
    const engine::Animation* a = model->FindAnimation(e->ClipName());
    ASSERT_NE(a, nullptr) << e->ClipName();
    EXPECT_NEAR(e->transition.clip->length(), a->duration, 1e-4) << e->ClipName();
  }
}

TEST_F(SkeletonBot, DriverMoodsPlayTheirAnimationsOnTrackZeroWithoutRestartingTheCurrentOne) {
  DriverOnly();
  using Op = void (*)(game::BotAnimationController2&);
  // One call on the driver and what track 0 must show right after it. Lambdas without captures
  // convert to the plain function pointer.
  struct Step {
    Op op;
    const char* anim;
    bool loop;
    bool restarted;  // a new track entry (false: the current one goes on)
  };
  // The rows depend on their order, as each is compared with the entry the row before left behind.
  // The second win idle asks for the dance that already plays and so keeps its entry.
  // ResetIdleCycle leaves the track alone and only makes the next idle begin with the look again.
  const Step steps[] = {
      {[](game::BotAnimationController2& d) { d.PlayIdle(); }, "look", true, true},  // the first idle after creation
      {[](game::BotAnimationController2& d) { d.PlayIdle(); }, "idle", true, true},
      {[](game::BotAnimationController2& d) { d.PlayIdle(); }, "idle", true, false},
      {[](game::BotAnimationController2& d) { d.PlayRetreat(); }, "worry", true, true},
      {[](game::BotAnimationController2& d) { d.PlayPush(); }, "cheer", true, true},
      {[](game::BotAnimationController2& d) { d.PlayWinIdle(); }, "dance", true, true},
      {[](game::BotAnimationController2& d) { d.PlayWinIdle2(); }, "dance", true, false},
      {[](game::BotAnimationController2& d) { d.PlayWinIdle3(); }, "idle", true, true},
      {[](game::BotAnimationController2& d) { d.PlayLose(); }, "sad", true, true},
      {[](game::BotAnimationController2& d) { d.PlayWin(); }, "jump", false, true},
      {[](game::BotAnimationController2& d) { d.PlayWin(); }, "jump", false, true},  // the win always starts again
      {[](game::BotAnimationController2& d) { d.ResetIdleCycle(); }, "jump", false, false},
      {[](game::BotAnimationController2& d) { d.PlayIdle(); }, "look", true, true},
  };
  // The first row expects a new entry, so it relies on real entry ids not being 0.
  uint64_t last = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.anim);
    s.op(*driver);
    ASSERT_NE(Entry(), nullptr);
    EXPECT_EQ(Playing(), s.anim);
    EXPECT_EQ(Entry()->loop(), s.loop);
    // Ids are compared because a restarted animation has the same name as the one it replaces.
    EXPECT_EQ(Entry()->id() != last, s.restarted);
    EXPECT_EQ(driver->CurrentAnimName(), s.anim);
    last = Entry()->id();
    // Short on purpose: the last jump runs for only 0.2 s before the idle replaces it, so its
    // follow-up dance does not come into the table.
    Run(0.1f);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"sounds/win_jingle", "sounds/win_jingle"})) << "the jump's sound, per win";
}

TEST_F(SkeletonBot, TheWinJumpIsFollowedByTheDanceAtItsEndUnlessAnotherMoodCameFirst) {
  DriverOnly();
  const engine::Animation* a = Content<engine::SkeletonData>("skeletons/bot")->model()->FindAnimation("jump");
  ASSERT_NE(a, nullptr);
  // Read from the skeleton, so the times below follow the data when the animation changes length.
  const float jump = a->duration;
  driver->PlayWin();
  // The two checks stand 0.1 s before and 0.1 s after the jump's end.
  Run(jump - 0.1f);
  EXPECT_EQ(Playing(), "jump");
  Run(0.2f);
  EXPECT_EQ(Playing(), "dance");
  EXPECT_TRUE(Entry()->loop());
  EXPECT_EQ(driver->CurrentAnimName(), "dance");

  driver->PlayWin();
  Run(0.3f);
  driver->PlayLose();  // cancels the follow-up of the running jump
  // Now 0.3 s past the moment at which the dance would have come.
  Run(jump);
  EXPECT_EQ(Playing(), "sad");

  driver->winAnim2.clear();  // a win without a follow-up holds its last pose
  driver->PlayWin();
  Run(jump + 0.2f);
  // The driver still names the jump after its end, since no follow-up mood replaced it.
  EXPECT_EQ(driver->CurrentAnimName(), "jump");
  EXPECT_NE(Playing(), "dance");
}

TEST_F(SkeletonBot, TheWinIdleSoundRepeatsUntilTheNextMood) {
  DriverOnly();
  driver->winIdleAnim = "jump";  // the shipped animation that has a sound
  driver->PlayWinIdle();
  // Sounds fall at 0, 2 and 4 s; the extra 0.1 s keeps the third clear of the edge.
  Run(4.1f);
  EXPECT_EQ(heard.size(), 3u) << "on entering, then every two seconds";
  driver->PlayWinIdle2();
  // Long enough for two more sounds if the first win idle's repetition were still running.
  Run(4.1f);
  EXPECT_EQ(heard.size(), 3u) << "the second win idle starts no sound routine";
}

TEST_F(SkeletonBot, ActionsPlayThroughThePlainAnimatorAtTheirSpeedForTheirHold) {
  auto* speeds = NewAsset<game::Charactor3DAnimationConfigs>();
  // Only the look is listed; the idle has no entry and plays at speed 1.
  speeds->animations = {{"look", 2.f}};
  bot->configs = speeds;
  Frames(2);
  // The calm action: the idle held over two plays (4 s), the look for one play at double speed (1 s).
  struct Expect { float at; const char* anim; float timeScale; };
  // Times count from the start of the loop. The idle holds until 4 s and the look until 5 s, so
  // the samples lie on both sides of each change, and the last one shows that the time scale goes
  // back to 1 with the idle.
  const Expect timeline[] = {{0.1f, "idle", 1}, {3.9f, "idle", 1}, {4.2f, "look", 2}, {4.8f, "look", 2}, {5.3f, "idle", 1}};
  float now = 0;
  for (const Expect& e : timeline) {
    SCOPED_TRACE(e.at);
    // Run takes a duration, so only the step from the previous sample is passed.
    Run(e.at - now);
    now = e.at;
    EXPECT_EQ(Playing(), e.anim);
    EXPECT_FLOAT_EQ(TimeScale(), e.timeScale);
  }
}

TEST_F(SkeletonBot, AMatchCheersCallsTheTransitionsCallbacksAtOnceAndCoolsDown) {
  Frames(2);
  std::vector<int> calls;
  // Replaces the shipped callbacks with ones that record their order.
  bot->match.transition.events = {[&] { calls.push_back(1); }, [&] { calls.push_back(2); }};
  bot->match.transition.onEnd = [&] { calls.push_back(3); };
  auto* match = Content<game::GameObjectGameEvent>("events/board/match_mid");
  ASSERT_NE(match, nullptr);
  // Puts the match inside the idle's 4 s hold, so that the idle is what has to come back after the
  // cheer.
  Run(1);
  match->Raise(root);
  Frames(1);
  EXPECT_EQ(Playing(), "cheer");
  EXPECT_TRUE(bot->IsMatch());
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3})) << "the timed events in order, then the end, as the clip starts";
  EXPECT_EQ(heard, (std::vector<std::string>{"sounds/pop"}));
  Run(1.1f);  // the cheer's one play
  EXPECT_FALSE(bot->IsMatch());
  EXPECT_EQ(Playing(), "idle") << "the action's clip comes back";
  match->Raise(root);  // within the cheer's two seconds of cooldown
  Frames(1);
  EXPECT_EQ(Playing(), "idle");
  // About 2.1 s after the first match the cooldown is over. The ignored match came only 1 s ago,
  // so it did not start the cooldown again.
  Run(1);
  match->Raise(root);
  Frames(1);
  EXPECT_EQ(Playing(), "cheer");
}

TEST_F(SkeletonBot, TheWinGoesToTheDriverAndTheBotLetsItStay) {
  Run(1.5f);
  // Raising the shipped event instead of calling the driver also covers the prefab's wiring to it.
  Content<game::LevelWinEvent>("level/events/level_win")->Raise(game::LevelWinInfo{});
  Frames(1);
  EXPECT_EQ(Playing(), "jump");
  Run(8);  // longer than any hold of the bot's actions
  // The jump has ended and its follow-up plays; a bot that still ran its actions would have put
  // the idle or the look back by now.
  EXPECT_EQ(Playing(), "dance");
}

TEST_F(SkeletonBot, TheLossGoesToTheDriverAndTheBotLetsItStay) {
  Run(1.5f);
  Content<game::GameEvent>("level/events/level_lose_finish")->Raise();
  Frames(1);
  EXPECT_EQ(Playing(), "sad");
  Run(8);
  // The loss has no follow-up, so the same animation is expected after the long wait.
  EXPECT_EQ(Playing(), "sad");
}

}  // namespace
}  // namespace botstest
