// The 3D-style characters: snapshot history and rewind, the enemy's health and death, the player's
// matched win clip.
#include <gtest/gtest.h>

#include "scene/bots/Character3D.h"
#include "tests/scene_bots/BotFixture.h"

namespace botstest {
namespace {

// Tests the characters that record snapshots of their clip and position and step back through them
// when time is added, along with the enemy's health and the player's matched win. Character builds
// an inactive one wired to its own clip player and events, so a test can finish the set-up before
// activation starts the action clip and, for a repeating one, the history. Snapshots come once a
// second, so run lengths in whole seconds translate directly into history sizes.
class Rewind : public BotFixture {
 protected:
  template <class T>
  T* Character(float actionSeconds, bool repeat) {
    // Here T is the character type and hides the fixture's T method, which is why clips are
    // wrapped through T_.
    auto* c = Object<T>("Hero");
    player = c->gameObject()->template AddComponent<game::BotClipPlayer>();
    c->clipPlayer.Set(player);
    // At one frame a second the frame count equals the length in seconds; a fraction would be cut
    // off.
    c->action.Clip = T_(Clip("Run", int(actionSeconds), 1, true));
    c->allowRepeat = repeat;
    addTime = NewAsset<game::IntGameEvent>();
    lose = NewAsset<game::LevelLoseEvent>();
    c->levelAddTime = addTime;
    c->levelLose = lose;
    return c;
  }
  game::BotClipTransition T_(game::BotClip* c) { return T(c); }
  game::BotClipPlayer* player = nullptr;
  game::IntGameEvent* addTime = nullptr;
  game::LevelLoseEvent* lose = nullptr;
};

TEST_F(Rewind, AddedTimeStepsBackAsManySnapshotsAsSecondsAndRecordsOn) {
  EXPECT_EQ(game::RewindSteps(30, 1), 30) << "60 s clip, 30 s added";
  EXPECT_EQ(game::RewindSteps(10, 1), 10) << "the level goes back 10 s, so does the character";
  EXPECT_EQ(game::RewindSteps(10, 2), 5);
  // Zero over zero yields no steps instead of a division by zero.
  EXPECT_EQ(game::RewindSteps(0, 0), 0);

  auto* c = Character<game::Character3D>(60, true);
  c->gameObject()->SetActive(true);
  EXPECT_EQ(c->HistorySize(), 1u) << "a snapshot at creation";
  engine::Transform& tr = c->gameObject()->transform();
  for (int s = 1; s <= 10; ++s) {
    Run(1);
    // The move comes after the second has run, so snapshot s holds the position set one round
    // earlier: the sixth has x = 50.
    tr.SetPosition({float(s) * 10, 0});
  }
  EXPECT_EQ(c->HistorySize(), 11u);
  // Copied before the raise, which changes the history. Of indices 0 to 10 the five popped are 10
  // down to 6; number 6 is restored and put back, leaving 7.
  const game::AnimSnapshot target = c->History()[11 - 5];  // the oldest of the five popped, 6 s in
  addTime->Raise(5);
  EXPECT_EQ(c->HistorySize(), 7u) << "n - 1 fewer: the restored state is on top";
  EXPECT_EQ(tr.position().x, target.Position.x);
  EXPECT_NEAR(player->CurrentState()->NormalizedTime(), target.NormalizedTime, 1e-5);
  // The tolerance is two frames of 1/60 s, as a share of the 60 s clip.
  EXPECT_NEAR(target.NormalizedTime, 6.f / 60, 2.f / 60 / 60);

  lose->Raise(game::LevelLoseInfo{"out_of_time", 0.5f});
  Run(3);
  EXPECT_EQ(c->HistorySize(), 7u) << "no recording after the loss";
  // 100 steps exceed the 7 snapshots, so the rewind stops at the one from creation, where x was 0.
  addTime->Raise(100);
  EXPECT_EQ(c->HistorySize(), 1u) << "more steps than snapshots: the first is restored";
  EXPECT_EQ(tr.position().x, 0);
  EXPECT_TRUE(c->IsRecording()) << "added time resumes recording after a loss";
  Run(2);
  EXPECT_EQ(c->HistorySize(), 3u);
  c->gameObject()->SetActive(false);
  EXPECT_EQ(c->HistorySize(), 0u);
}

TEST_F(Rewind, AOneShotActionIsFollowedByTheIdleLoopAndIgnoresAddedTime) {
  auto* c = Character<game::Character3D>(2, false);
  // Character made the clip looping; it is changed before activation so that the action can end
  // after its 2 s.
  c->action.Clip.clip->loop = false;
  c->idleLoop.Clip = T(Clip("Idle", 2, 2));
  c->gameObject()->SetActive(true);
  EXPECT_EQ(Playing(player), "Run");
  Run(2.1f);
  EXPECT_EQ(Playing(player), "Idle");
  addTime->Raise(5);
  // A character that does not repeat keeps no history, so there is nothing to step back to.
  EXPECT_EQ(c->HistorySize(), 0u);
}

TEST_F(Rewind, EnemyLosesHealthWithThePointsAndDiesOnce) {
  auto* e = Character<game::Enemy3D>(10, true);
  auto* points = NewAsset<game::IntVariable>();
  auto* target = NewAsset<game::IntVariable>();
  target->SetValue(2);
  auto* scored = NewAsset<game::Vector2DGameEvent>();
  e->pointVariable = points;
  e->pointTargetVariable = target;
  e->onAddLevelPoint = scored;
  engine::GameObject* root = e->gameObject()->CreateChild("Root");
  e->root.Set(root);
  engine::GameObject* body = e->gameObject()->CreateChild("Body");
  auto* sprite = body->AddComponent<engine::SpriteRenderer>();
  // A colour other than white shows that the flash restores the sprite's own colour and not a
  // default.
  sprite->color = {0.2f, 0.4f, 0.6f, 1};
  e->model.Set(body);
  e->takeDameColor = {1, 0, 0, 1};
  auto* bar = e->gameObject()->CreateChild("Bar")->AddComponent<game::FillSprite>();
  e->healthUI.Set(bar);
  e->gameObject()->SetActive(true);
  // One frame lets the enemy fill its bar before the first hit.
  Frames(1);
  EXPECT_EQ(bar->fillAmount, 1.f);
  // The points are set before each raise because the enemy takes its health from the variable, not
  // from the event's vector.
  points->SetValue(1);
  scored->Raise({0, 0});
  EXPECT_TRUE(e->IsRedFlashing());
  points->SetValue(2);
  scored->Raise({0, 0});
  EXPECT_EQ(bar->fillAmount, 0.f) << "the bar still updates during a flash; at the target: hit, not dead";
  EXPECT_FALSE(e->IsDied());
  Run(0.5f);
  EXPECT_FALSE(e->IsRedFlashing());
  EXPECT_EQ(sprite->color, (engine::Color{0.2f, 0.4f, 0.6f, 1})) << "back to its own colour";
  // At 2 of 2 points the enemy was still alive, so death needs a score beyond the target. It must
  // have come by 5; which raise brings it is left open.
  for (int i = 3; i <= 5; ++i) {
    points->SetValue(i);
    scored->Raise({0, 0});
  }
  EXPECT_TRUE(e->IsDied());
  EXPECT_FALSE(root->activeSelf());
}

TEST_F(Rewind, PlayerWinStartsAtTheNearestSampledFrame) {
  std::vector<game::AnimationFrameData> frames(5);
  // Sample i lies at 0.5 i seconds and x = 10 i. For x = 26, sample 3 is 4 away and sample 2 is 6
  // away; for 25 both are 5 away and the earlier wins.
  for (int i = 0; i < 5; ++i) frames[size_t(i)] = {i, float(i) * 0.5f, {}, {float(i) * 10, 0}};
  EXPECT_EQ(game::AnimationMatcher::FindClosestFrame(frames, {26, 0}), 3);
  EXPECT_EQ(game::AnimationMatcher::FindClosestFrame(frames, {25, 0}), 2) << "the first of equally near frames";
  EXPECT_EQ(game::AnimationMatcher::FindClosestFrame({}, {25, 0}), 0);

  auto* p = Character<game::Player3D>(4, true);
  auto* runData = NewAsset<game::AnimationFrameDataSO>();
  runData->clip = p->action.Clip.clip;
  runData->frames = frames;
  p->action.FrameData = runData;
  auto* winData = NewAsset<game::AnimationFrameDataSO>();
  winData->clip = Clip("Win", 8, 2, false);  // 4 s
  winData->frames = {{0, 0, {}, {0, 0}}, {1, 1, {}, {20, 0}}, {2, 2, {}, {40, 0}}};
  p->forceWin.Clip = T(winData->clip.Get());
  p->forceWin.FrameData = winData;
  p->gameObject()->SetActive(true);
  // A looping clip's normalized time can pass 1, which would point beyond the five samples.
  player->CurrentState()->SetNormalizedTime(1.7f);
  EXPECT_EQ(p->CurrentAnimatedPosition().x, 40) << "clamped to the last frame";
  player->CurrentState()->SetNormalizedTime(0.5f);  // frame 2 of 5: x 20
  // The run stands at x = 20, which is win sample 1, taken at 1 s. The start is that sample's time
  // over the clip length, 1 / 4 = 0.25, and not its index over the frame rate.
  p->ForeWin();
  EXPECT_EQ(Playing(player), "Win");
  EXPECT_NEAR(player->CurrentState()->NormalizedTime(), 0.25f, 1e-6) << "1 s into the 4 s win clip";
}

}  // namespace
}  // namespace botstest
