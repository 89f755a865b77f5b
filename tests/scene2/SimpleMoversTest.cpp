// Result hooks and simple movers: the point-paced bars, the patrol, the repeated one-shot move.
#include <gtest/gtest.h>

#include "scene/movers/SimpleMovers.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

// Checks small movers one at a time on objects built in code, with no prefab or level around them.
// The bars are paced by changes of a point variable, the patrol runs on its defaults, and the
// one-shot move and the drift are started by calls. Frames must be stepped between a trigger and
// its check, because the movement is spread over them.
class SimpleMoversTest : public SceneFixture {};

TEST_F(SimpleMoversTest, BarsStepWithEachPointChangeUpToTheTarget) {
  auto* points = NewAsset<game::IntVariable>();
  auto* target = NewAsset<game::IntVariable>();
  target->SetValue(100);
  engine::GameObject* o = scene->CreateObject("Line");
  o->SetActive(false);
  auto* line = o->AddComponent<game::Line>();
  engine::GameObject* p1 = o->CreateChild("Pos1");
  engine::GameObject* p2 = o->CreateChild("Pos2");
  p2->transform().SetPosition({0, 1000});
  line->pos1.Set(p1);
  line->pos2.Set(p2);
  game::BarMove* bars[2];
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* b = o->CreateChild("Bar");
    auto* body = b->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    bars[i] = b->AddComponent<game::BarMove>();
    bars[i]->rb.Set(body);
    // Opposite signs make the two bars mirror each other from the same distance per step.
    bars[i]->constant = i == 0 ? 1 : -1;
  }
  line->bar1.Set(bars[0]);
  line->bar2.Set(bars[1]);
  line->levelPointCount = points;
  line->levelTargetPoint = target;
  o->SetActive(true);
  Frames(1);
  // The span from Pos1 to Pos2 is 1000 px and the target is 100 points, hence 10 px per point.
  EXPECT_FLOAT_EQ(line->DistanceMove(), 10);
  for (int i = 1; i <= 100; ++i) {
    points->SetValue(i);
    // Each change gets a frame of its own so that its step is carried out before the next one
    // arrives.
    Frames(1);
  }
  Frames(1);
  EXPECT_NEAR(bars[0]->transform().position().y, 1000, 0.5f) << "the whole span after as many changes as the target";
  EXPECT_NEAR(bars[1]->transform().position().y, -1000, 0.5f);
  points->SetValue(101);
  Frames(2);
  EXPECT_NEAR(bars[0]->transform().position().y, 1000, 0.5f) << "past the target nothing moves";
  // The bars count changes and ignore the direction of the value: dropping from 101 to 0 is one
  // more step forward, to 1010, and does not rewind them.
  points->SetValue(0);
  Frames(2);
  EXPECT_NEAR(bars[0]->transform().position().y, 1010, 0.5f) << "a reset is a change too";
}

TEST_F(SimpleMoversTest, PatrolTurnsExactlyAtItsBounds) {
  engine::GameObject* o = scene->CreateObject("Patrol");
  auto* m = o->AddComponent<game::MoveAround>();
  float lo = 0, hi = 0;
  for (int i = 0; i < 60 * 8; ++i) {
    Frames(1);
    lo = std::min(lo, o->transform().position().x);
    hi = std::max(hi, o->transform().position().x);
  }
  // The exact match means the patrol is held at its bound and does not overshoot by part of a
  // frame's travel.
  EXPECT_FLOAT_EQ(hi, 300);
  EXPECT_FLOAT_EQ(lo, -300);
  EXPECT_TRUE(m->direction == 1 || m->direction == -1);
}

TEST_F(SimpleMoversTest, ASecondMoveStartsWhereTheFirstGotTo) {
  engine::GameObject* o = scene->CreateObject("Mover");
  auto* m = o->AddComponent<game::CharacterMove>();
  m->distance = {100, 0};
  m->timeMove = 1;
  Frames(1);
  m->Move();
  Run(0.5f);
  const float half = o->transform().position().x;
  EXPECT_GT(half, 5);
  EXPECT_LT(half, 95);
  // Called halfway through the first move. The new goal is the current place plus 100, so from x =
  // 50 it would be 150; the first move must no longer pull towards 100.
  m->Move();
  Run(1.1f);
  EXPECT_NEAR(o->transform().position().x, half + 100, 0.5f);
}

TEST_F(SimpleMoversTest, DirectionDriftStandsUntilStarted) {
  engine::GameObject* o = scene->CreateObject("Drift");
  auto* m = o->AddComponent<game::MoveByDirection2D>();
  Run(1);
  EXPECT_FLOAT_EQ(o->transform().position().x, 0) << "no direction until StartMove";
  m->moveDirectionType = game::MoveDirectionType::Up;
  m->SetSpeed(100);
  m->StartMove();
  Run(1);
  // One second at 100 px/s; the margin of 2 px allows for about a frame of travel.
  EXPECT_NEAR(o->transform().position().y, 100, 2);
  m->StopMove();
  Run(1);
  EXPECT_NEAR(o->transform().position().y, 100, 2);
}

}  // namespace
}  // namespace scenetest
