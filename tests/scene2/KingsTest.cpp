// The kings on the king skeleton: reactions to level points, the delayed lose list, the 3D base's
// lists and completion by normalised time, the push phases on a "Rock" contact, the shield
// impulse, and the dark king's spawn and reversed result.
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonModel.h"
#include "engine/physics/Physics2D.h"
#include "scene/characters/Kings.h"
#include "scene/movers/LevelMovers.h"
#include "tests/scene/SceneFixture.h"
#include "ui/characters/AnimatorComponent.h"

namespace scenetest {
namespace {

using game::AnimationData;
using game::AnimationData3D;

// Plays the 2D, 3D and dark kings and checks which clip is on track 0 after events, waits and
// contacts. Figure returns an inactive object; King2D and King3D fill the clip lists, and Started
// wires the fixture's shared events, activates the king and runs one frame. Many waits are worked
// out from clip lengths read with Length. Kings built in a loop listen to the same events, so a
// round destroys its king and runs a frame before the next begins.
std::string Playing(engine::SkeletonAnimation* s) {
  engine::TrackEntryHandle e = s->state()->GetCurrent(0);
  return e ? e->animation().name : std::string();
}

class KingsTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    point = NewAsset<game::Vector2DGameEvent>();
    lose = NewAsset<game::GameEvent>();
    win = NewAsset<game::LevelWinEvent>();
  }
  engine::GameObject* Figure() {
    engine::GameObject* o = scene->CreateObject("King");
    o->SetActive(false);
    auto* s = o->AddComponent<engine::SkeletonAnimation>();
    s->skeletonData = engine_->assets().Load<engine::SkeletonData>("skeletons/king");
    return o;
  }
  // Returns 0 for a name the skeleton does not have, so a misspelt clip shortens a wait instead of
  // failing by itself.
  float Length(engine::SkeletonAnimation* s, const char* clip) {
    for (const auto& a : s->skeletonData->model()->animations)
      if (a.name == clip) return a.duration;
    return 0;
  }
  game::KingCharacter* King2D() {
    engine::GameObject* o = Figure();
    auto* animator = o->AddComponent<game::AnimatorSkeleton>();
    auto* k = o->AddComponent<game::KingCharacter>();
    k->animator.Set(animator);
    // The idle clip does not loop, so it ends and lets the looping walk of the play list take
    // over.
    k->idleAnimations = {{"idle", {}, false}};
    k->playAnimations = {{"walk", {}, true}};
    k->runtimeIdleAnimations = {{"cheer", {}, false}};
    k->loseAnimations = {{"sad", {}, false}};
    return Started(k);
  }
  game::KingCharacter3D* King3D() {
    engine::GameObject* o = Figure();
    auto* k = o->AddComponent<game::KingCharacter3D>();
    k->idleAnimations = {{"idle", {}, true}};
    k->runtimeIdleAnimations = {{"cheer", {}, false}};
    return Started(k);
  }
  /// Either king answering the test's point, lose and win events, started on its figure.
  template <class King>
  King* Started(King* k) {
    k->isUpdateAnimationInRuntime = true;
    k->onAddLevelPoint = point;
    k->onLevelLose = lose;
    k->onLevelWin = win;
    // Comes after the event fields are set, so the king finds them when it becomes active; the
    // frame after it lets the first list begin.
    k->gameObject()->SetActive(true);
    Frames(1);
    return k;
  }
  game::Vector2DGameEvent* point = nullptr;
  game::GameEvent* lose = nullptr;
  game::LevelWinEvent* win = nullptr;
};

TEST_F(KingsTest, TwoDKingReactsOncePerReactionAndRestartsItsPlayListAfterIt) {
  game::KingCharacter* k = King2D();
  auto* s = k->gameObject()->GetComponent<engine::SkeletonAnimation>();
  Run(Length(s, "idle") + 0.1f);
  EXPECT_EQ(Playing(s), "walk") << "the play list follows the idle list";
  point->Raise({0, 0});
  EXPECT_EQ(Playing(s), "cheer");
  EXPECT_TRUE(k->IsRuntimePlaying());
  const float cheer = Length(s, "cheer");
  Run(cheer / 2);
  const double halfway = s->state()->GetCurrent(0)->trackTime();
  // The track time must not change here: a restarted reaction would drop it from half the clip
  // back to 0.
  point->Raise({0, 0});  // ignored while the reaction plays
  EXPECT_NEAR(s->state()->GetCurrent(0)->trackTime(), halfway, 1e-6);
  // Ends about 0.02 s past the clip. The reaction already counts as over, though cheer stays on
  // the track until the play list returns.
  Run(cheer / 2 + 0.02f);
  EXPECT_FALSE(k->IsRuntimePlaying());
  Run(0.03f);
  EXPECT_EQ(Playing(s), "cheer") << "not yet: 0.05 s, then 0.01 s";
  // The return is due 0.05 + 0.01 = 0.06 s after the clip's end. The check before this line falls
  // at about 0.05 s, the one after it at about 0.11 s.
  Run(0.06f);
  EXPECT_EQ(Playing(s), "walk");
  point->Raise({0, 0});
  EXPECT_EQ(Playing(s), "cheer") << "the next point after the list starts it again";
}

TEST_F(KingsTest, LoseListWaitsHalfASecondAndDisablingCancelsIt) {
  for (bool disable : {false, true}) {
    SCOPED_TRACE(disable ? "disabled in between" : "left alone");
    game::KingCharacter* k = King2D();
    auto* s = k->gameObject()->GetComponent<engine::SkeletonAnimation>();
    lose->Raise();
    // Playing stops at once, while the sad clip is due 0.5 s later; the checks at 0.4 s and 0.6 s
    // lie on either side of that.
    EXPECT_FALSE(k->IsPlaying());
    Run(0.4f);
    EXPECT_NE(Playing(s), "sad");
    // Disabled at 0.4 s, with the lose list still waiting. By the time the king is enabled again
    // the 0.5 s are over, and sad must not show up late.
    if (disable) k->gameObject()->SetActive(false);
    Run(0.2f);
    if (!disable) {
      EXPECT_EQ(Playing(s), "sad");
    } else {
      k->gameObject()->SetActive(true);
      EXPECT_NE(Playing(s), "sad");
    }
    engine::Destroy(k->gameObject());
    Frames(1);
  }
}

TEST_F(KingsTest, ThreeDListsCompleteByNormalisedTime) {
  game::KingCharacter3D* k = King3D();
  auto* s = k->clipPlayer.Get();
  int steps = 0, finals = 0;
  // The step callback runs between items and the final one after the last, so three clips give 2
  // steps and 1 final.
  k->PlayAnimation(std::vector<AnimationData3D>{{"walk", {}, false}, {"push", {}, false}, {"cheer", {}, false}}, [&] { ++steps; },
                   [&] { ++finals; });
  Run(Length(s, "walk") + Length(s, "push") + Length(s, "cheer") + 0.2f);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(finals, 1);

  int done = 0;
  // From here done adds up over the plays: 1 at once, still 1 just before a full walk, 2 just
  // after it, 3 for the empty clip. A callback left over from an earlier play would spoil the
  // count.
  k->PlayAnimation(AnimationData3D{"walk", {}, true}, [&] { ++done; }, false);
  EXPECT_EQ(done, 1) << "a loop without loop checking completes at once";
  k->PlayAnimation(AnimationData3D{"walk", {}, true}, [&] { ++done; }, true);
  Run(Length(s, "walk") - 0.05f);
  EXPECT_EQ(done, 1);
  Run(0.1f);
  EXPECT_EQ(done, 2) << "after one full length";
  // No frame runs before the check, so the callback has to come from within the call.
  k->PlayAnimation(AnimationData3D{"", {}, false}, [&] { ++done; });
  EXPECT_EQ(done, 3) << "an item without a clip completes at once";
}

TEST_F(KingsTest, ThreeDKingWithoutReactionRestartsIdleEveryPoint) {
  game::KingCharacter3D* k = King3D();
  k->runtimeIdleAnimations.clear();
  auto* s = k->clipPlayer.Get();
  // Walk is put on so that the change back to idle can be seen; the king was already in idle.
  k->PlayAnimation(AnimationData3D{"walk", {}, true});
  point->Raise({0, 0});
  // The two runs of 0.04 s put the checks at 0.04 s and 0.08 s, on either side of the 0.05 s
  // delay.
  Run(0.04f);
  EXPECT_EQ(Playing(s), "walk");
  Run(0.04f);
  EXPECT_EQ(Playing(s), "idle") << "0.05 s later";
}

TEST_F(KingsTest, RockContactStartsTheMoverAndThePushPhasesLoopUntilTheWin) {
  // Layer 12 gets its name before the rock is placed on it and touches the king.
  engine::Physics2D::Current()->SetLayerName(12, "Rock");
  engine::GameObject* o = Figure();
  o->transform().SetPosition({0, 0});
  auto* body = o->AddComponent<engine::Rigidbody2D>();
  // Without gravity the king, and later the rock, stay in place and keep touching.
  body->SetGravityScale(0);
  o->AddComponent<engine::BoxCollider2D>()->size = {60, 100};
  auto* mover = o->AddComponent<game::ElementMoveDirection3D>();
  engine::GameObject* flag = scene->CreateObject("Flag");
  flag->transform().SetPosition({600, 0});
  mover->target.Set(flag);
  auto* k = o->AddComponent<game::KingCharacter3D>();
  k->idleAnimations = {{"idle", {}, true}};
  // The first phase plays walk once, then loops push for 0.5 s. The second is empty and shows no
  // clip, so idle follows push directly.
  k->pushPhases = {{"lean", {"walk", {}, false}, {"push", {}, true}, 0.5f}, {}};
  k->backToFirstAnimation = {"idle", {}, false};
  k->onLevelWin = win;
  engine::GameObject* shield = o->CreateChild("Shield");
  shield->transform().SetPosition({80, 0});
  k->shieldSkeleton.Set(shield);
  o->SetActive(true);
  Frames(1);
  EXPECT_TRUE(mover->IsPaused());

  engine::GameObject* rock = scene->CreateObject("Rock");
  rock->layer = 12;
  // The king's box reaches from x = -30 to 30 and the rock's circle from 20 to 80, so they overlap
  // by 10 as soon as physics runs.
  rock->transform().SetPosition({50, 0});
  rock->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  rock->AddComponent<engine::CircleCollider2D>()->radius = 30;
  Frames(3);
  EXPECT_FALSE(mover->IsPaused()) << "the rock contact starts the mover";
  EXPECT_TRUE(k->IsPushing());
  EXPECT_EQ(Playing(k->clipPlayer.Get()), "walk");
  auto* s = k->clipPlayer.Get();
  Run(Length(s, "walk") + 0.1f);
  EXPECT_EQ(Playing(s), "push");
  // The previous run ended 0.1 s into push, so this one ends 0.6 s in, past the phase's 0.5 s.
  Run(0.5f);
  EXPECT_EQ(Playing(s), "idle") << "back to the first after the last phase";
  Run(Length(s, "idle") + 0.1f);
  EXPECT_EQ(Playing(s), "walk") << "and round again";

  win->Raise({});
  EXPECT_FALSE(k->IsPushing());
  // The test gave the shield no body; the one found here was added by the win.
  auto* shieldBody = shield->GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(shieldBody, nullptr);
  Frames(2);
  EXPECT_GT(shieldBody->velocity().x, 0) << "king on the left: the shield flies right";
  win->Raise({});
  std::vector<engine::Rigidbody2D*> bodies;
  shield->GetComponents(bodies);
  EXPECT_EQ(bodies.size(), 1u) << "a repeated win reuses the shield's body";
}

TEST_F(KingsTest, ShieldFliesAwayFromTheKingOnEitherSide) {
  for (float shieldX : {80.0f, -80.0f}) {
    game::KingCharacter3D* k = King3D();
    engine::GameObject* shield = scene->CreateObject("Shield");
    shield->transform().SetPosition({shieldX, 0});
    k->shieldSkeleton.Set(shield);
    win->Raise({});
    Frames(2);
    auto* b = shield->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(b, nullptr);
    // The product is positive when the velocity has the same sign as the shield's side, so one
    // check serves both 80 and -80.
    EXPECT_GT(b->velocity().x * shieldX, 0);
    // Both go before the next round, so its win reaches the new king alone and the old shield is
    // out of the way.
    engine::Destroy(k->gameObject());
    engine::Destroy(shield);
    Frames(1);
  }
}

// The table is a plain object and needs no scene. "Run" appears twice and gives 1.5, not 3. For an
// unknown name GetSpeed falls back to 1 but GetAnimationInfo returns null, so its callers must
// check.
TEST(SpeedTable, FirstEntryWinsAndUnknownIsOne) {
  game::Charactor3DAnimationConfigs t;
  t.animations = {{"Run", 1.5f}, {"Push", 0.5f}, {"Run", 3}};
  EXPECT_FLOAT_EQ(t.GetSpeed("Run"), 1.5f);
  EXPECT_FLOAT_EQ(t.GetSpeed("run"), 1) << "names are case-sensitive";
  EXPECT_FLOAT_EQ(t.GetSpeed("Fly"), 1);
  EXPECT_EQ(t.GetAnimationInfo("Fly"), nullptr);
}

TEST_F(KingsTest, DarkKingSpawnsOnItsAttackAndAnswersTheResultInReverse) {
  engine::GameObject* o = Figure();
  auto* animator = o->AddComponent<game::AnimatorSkeleton>();
  auto* k = o->AddComponent<game::DarkKing>();
  k->animator.Set(animator);
  k->playAnimations = {{"walk", {}, true}};
  k->loseAnimations = {{"sad", {}, false}};
  k->winAnimations = {{"cheer", {}, false}};
  k->attackCompleteEvent = "step";  // the walk's keyed event
  auto* create = NewAsset<game::IntGameEvent>();
  k->spawnCreateEvent = create;
  k->onLevelWin = win;
  int asked = 0;
  // Adds up the amounts instead of counting calls, so asked is a number of objects.
  auto sub = create->Listen([&](const int32_t& n) { asked += n; });
  o->SetActive(true);
  Frames(1);
  auto* s = o->GetComponent<engine::SkeletonAnimation>();
  // One full walk is sure to pass its keyed event. It may pass more than once, so the checks ask
  // for at least 3 and a multiple of 3.
  Run(Length(s, "walk") + 0.05f);
  EXPECT_GE(asked, 3);
  EXPECT_EQ(asked % 3, 0) << "three objects per attack";
  // The clip is checked without a frame in between: the dark king changes to sad inside the event
  // call, with no half-second wait like the 2D king's.
  win->Raise({});
  EXPECT_EQ(Playing(s), "sad") << "the player's win is the dark king's loss";
}

}  // namespace
}  // namespace scenetest
