// Point, time and upgrade elements.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "scene/elements/ProgressElements.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

// Drives rows of sprites and percentage displays from points or remaining time and checks the
// exact values at which they change. The rows listen to a variable or an event and switch their
// sprites one after another, either showing or hiding them. The upgrade group instead sends a
// token for each point, and an element's count rises when the token lands. Steps are run in
// sequence on the same element, so earlier switches carry over into later checks.
class Progress : public SceneFixture {
 protected:
  engine::GameObject* Row(int n) {
    engine::GameObject* g = scene->CreateObject("Row");
    for (int i = 0; i < n; ++i) {
      std::string name = "Sprite";
      name += std::to_string(i);
      g->CreateChild(name)->AddComponent<engine::SpriteRenderer>();
    }
    return g;
  }
};

TEST_F(Progress, PointRowSwitchesSpriteKAtNineAndNineTenthsTimesKPlusOne) {
  auto* points = NewAsset<game::IntVariable>();
  auto* target = NewAsset<game::IntVariable>();
  points->SetValue(30);  // above 0 before the element exists
  target->SetValue(100);
  engine::GameObject* row = Row(10);
  engine::GameObject* o = scene->CreateObject("Point");
  o->SetActive(false);
  auto* e = o->AddComponent<game::ElementPoint>();
  e->pointVariable = points;
  e->pointTargetVariable = target;
  e->group.Set(row);
  e->isUp = true;
  o->SetActive(true);
  // The 30 points already there would be enough for three sprites, but they only take effect with
  // the next change, to 31.
  EXPECT_FALSE(e->IsSwitched(0)) << "nothing switches at creation";
  EXPECT_FALSE(row->children()[0]->activeSelf()) << "isUp: sprites start hidden";
  // Each sprite is worth (100 - 1) / 10 = 9.9 points. At 39 three have switched, since the fourth
  // needs 39.6, and 99 completes the row. The final 0 shows that switched sprites do not switch
  // back.
  struct Step {
    int p;
    int switchedCount;
  } steps[] = {{31, 3}, {39, 3}, {40, 4}, {98, 9}, {99, 10}, {150, 10}, {0, 10}};
  for (const Step& s : steps) {
    points->SetValue(s.p);
    int n = 0;
    for (int k = 0; k < 10; ++k) n += e->IsSwitched(k);
    EXPECT_EQ(n, s.switchedCount) << "at " << s.p << " points";
  }
  EXPECT_TRUE(row->children()[9]->activeSelf());
  // A target of one leaves no steps: nothing to divide by, nothing switches.
  e->OnSetup(1);
  // (1 - 1) / 10 gives 0 points per sprite, which must not be used as a divisor.
  EXPECT_FLOAT_EQ(e->PointsPerSprite(), 0);
}

TEST_F(Progress, TimeRowKeepsItsLastSpriteUntilTheLossHasFinished) {
  auto* setup = NewAsset<game::IntGameEvent>();
  auto* countdown = NewAsset<game::IntGameEvent>();
  engine::GameObject* row = Row(6);
  engine::GameObject* o = scene->CreateObject("Time");
  o->SetActive(false);
  auto* e = o->AddComponent<game::ElementTime>();
  e->levelSetupTime = setup;
  e->onTimeCountDownUpdateEvent = countdown;
  e->group.Set(row);
  e->isUp = false;
  o->SetActive(true);
  // Without a total time there is no step length yet, so this tick must not switch anything.
  countdown->Raise(30);  // before the time is set: ignored
  EXPECT_FALSE(e->IsSwitched(0));
  setup->Raise(60);
  // 60 s over six sprites gives 10 s each: 50 s left switches the first and 40 s the second. At 0
  // the sixth would be due, but it is held back.
  struct Step {
    int left;
    int switchedCount;
  } steps[] = {{59, 0}, {50, 1}, {41, 1}, {40, 2}, {10, 5}, {1, 5}, {0, 5}};
  for (const Step& s : steps) {
    countdown->Raise(s.left);
    int n = 0;
    for (int k = 0; k < 6; ++k) n += e->IsSwitched(k);
    EXPECT_EQ(n, s.switchedCount) << s.left << " s left";
  }
  EXPECT_TRUE(row->children()[5]->activeSelf()) << "isUp false: shown until switched";
  // Only this call releases the last sprite; the countdown reaching 0 does not.
  e->OnLevelLoseFinish();
  EXPECT_TRUE(e->IsSwitched(5));
  EXPECT_FALSE(row->children()[5]->activeSelf());
}

TEST_F(Progress, UpgradeGroupFillsTheFirstElementWithTwentyPointsAndTheTwentyFirstGoesOn) {
  auto* onPoint = NewAsset<game::Vector2DGameEvent>();
  auto makeElement = [&](const char* name) {
    engine::GameObject* o = scene->CreateObject(name);
    o->SetActive(false);
    // The visible part is a child, so it can be hidden while empty or full without switching off
    // the element itself.
    engine::GameObject* g = o->CreateChild("Group");
    auto* circle = g->AddComponent<game::FillSprite>();
    auto* text = g->CreateChild("Text")->AddComponent<game::WorldText>();
    auto* u = o->AddComponent<game::ElementUpgrade>();
    u->group.Set(g);
    u->circle.Set(circle);
    u->txtPercent.Set(text);
    o->SetActive(true);
    return u;
  };
  game::ElementUpgrade* first = makeElement("First");
  game::ElementUpgrade* second = makeElement("Second");
  engine::GameObject* tokens = scene->CreateObject("Tokens");
  engine::GameObject* templ = tokens->CreateChild("Token");
  templ->SetActive(false);
  templ->AddComponent<game::ElementUpgradeToken>();
  engine::GameObject* go = scene->CreateObject("Group");
  go->SetActive(false);
  auto* group = go->AddComponent<game::ElementUpgradeGroup>();
  group->elements = {first, second};
  group->onAddLevelPoint = onPoint;
  group->token.Set(templ);
  group->root.Set(tokens);
  group->timeMove = 0.5f;
  go->SetActive(true);
  Frames(1);
  EXPECT_EQ(first->txtPercent->text, "0%");
  EXPECT_FALSE(first->group->activeSelf());
  for (int i = 0; i < 7; ++i) onPoint->Raise({0, 0});
  // Seven points are on their way, yet the count stays 0 until the 0.5 s flight ends.
  EXPECT_EQ(first->Count(), 0) << "the tokens are in flight";
  Run(0.6f);
  EXPECT_EQ(first->Count(), 7);
  // An element holds 20 points, so each is worth 5%: 7 x 5 = 35%.
  EXPECT_EQ(first->txtPercent->text, "35%");
  EXPECT_TRUE(first->group->activeSelf());
  // 7 + 14 = 21 points, one more than the first element can hold. The surplus point must reach the
  // second one and not be dropped.
  for (int i = 0; i < 14; ++i) onPoint->Raise({0, 0});
  Run(0.6f);
  EXPECT_TRUE(first->IsFull());
  EXPECT_EQ(first->Count(), 20);
  EXPECT_EQ(first->txtPercent->text, "100%");
  EXPECT_FALSE(first->group->activeSelf()) << "hidden once full";
  EXPECT_EQ(second->Count(), 1) << "the 21st point went on to the second element";
}

}  // namespace
}  // namespace scenetest
