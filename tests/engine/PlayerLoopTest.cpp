// The fixed-step accumulator and clocks of the player loop, on a virtual clock.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
class StepCounter : public Component {
 public:
  int fixed = 0, frames = 0;
  void FixedUpdate() override { ++fixed; }
  void Update() override { ++frames; }
};
}  // namespace

TEST(PlayerLoop, FixedStepsFollowTheAccumulator) {
  Engine engine;
  auto* c = engine.world().CreateScene("s")->CreateObject("o")->AddComponent<StepCounter>();
  engine.Frame(0);  // starts
  struct Case {
    float delta;
    int steps;
  };
  // 50 Hz: 1/60 s frames give 0 or 1 step; the remainders add up to a step every sixth frame.
  const Case cases[] = {{0.01f, 0}, {0.01f, 1}, {0.02f, 1}, {0.05f, 2}, {0.015f, 1}, {0.0f, 0}};
  for (const auto& k : cases) {
    engine.Frame(k.delta);
    EXPECT_EQ(engine.lastFixedSteps, k.steps) << "delta " << k.delta;
  }
  int before = c->fixed;
  for (int i = 0; i < 60; ++i) engine.Frame(1 / 60.f);
  EXPECT_NEAR(c->fixed - before, 50, 1);
  EXPECT_EQ(c->frames, 67);
}

TEST(PlayerLoop, CatchUpIsCappedAndTimeScaleStopsScaledTimeOnly) {
  Engine engine;
  engine.world().CreateScene("s")->CreateObject("o")->AddComponent<StepCounter>();
  engine.Frame(0);
  engine.Frame(5.0f);  // a long hitch: at most maximumDeltaTime of game time runs
  EXPECT_LE(engine.lastFixedSteps, 17);
  EXPECT_NEAR(engine.time().deltaTime, 1.0f / 3, 1e-6);
  engine.Frame(0.02f);
  EXPECT_LE(engine.lastFixedSteps, 2) << "the dropped time must not come back";

  Time::SetTimeScale(0);
  double t = Time::time(), u = Time::unscaledTime();
  for (int i = 0; i < 10; ++i) engine.Frame(0.1f);
  EXPECT_EQ(engine.lastFixedSteps, 0);
  EXPECT_DOUBLE_EQ(Time::time(), t);
  EXPECT_NEAR(Time::unscaledTime() - u, 1.0, 1e-5);
  EXPECT_EQ(Time::deltaTime(), 0.0f);

  Time::SetTimeScale(2);
  engine.Frame(0.02f);
  EXPECT_EQ(engine.lastFixedSteps, 2);
  EXPECT_EQ(Time::frameCount(), 14);
}
