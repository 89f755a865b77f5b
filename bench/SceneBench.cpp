// The level scene's stream at its fullest: 450 live bodies from the shipped level scene (spawner,
// pool keeper, two ports, the goal gate, the rock zone), kept alive by a floor under the goal.
// BM_SceneFrame450 is one whole engine frame with one physics step; BM_RawBox2D450 steps a raw
// b2World holding copies of the same bodies, shapes and triggers, to keep the scene's cost per
// frame honest.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneLoader.h"
#include "framework/GameTypes.h"
#include "framework/runner/App.h"
#include "scene/goal/Checker.h"
#include "scene/spawn/Spawn.h"
#include "scene/spawn/SpawnManager.h"
#include "ui/effects/ObjectPool.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kLive = 450;

struct SceneAt450 {
  std::unique_ptr<engine::Engine> engine;
  game::SpawnManager* keeper = nullptr;
  bool ok = false;
};

// Streams 450 objects into the shipped scene (one per frame after the first batch) and lets them
// settle for a few seconds.
SceneAt450 BuildSceneAt450() {
  SceneAt450 s;
  game::RegisterGameTypes();
  engine::Random::Seed(450);
  engine::EngineConfig config;
  config.fixedDeltaTime = kStep;
  s.engine = std::make_unique<engine::Engine>(config);
  game::App::Create(s.engine->world());
  engine::Scene* scene = s.engine->world().CreateScene("level");
  engine::GameObject* level = engine::SceneLoader::Instantiate("prefabs/scene/level_scene", scene);
  if (!level) return s;
  auto* spawn = level->Find("Spawner")->GetComponent<game::Spawn>();
  spawn->countCreateMax = kLive;
  spawn->timeCreate = 0.001f;
  // Scored objects stay (shrunk back by nothing) and nothing leaves at the bottom.
  level->Find("Goal")->GetComponent<game::Checker>()->isReturnTarget = false;
  level->Find("ReturnBottom")->SetActive(false);
  engine::GameObject* floor = level->CreateChild("BenchFloor");
  floor->transform().SetPosition({0, -930});
  auto* box = floor->AddComponent<engine::BoxCollider2D>();
  box->size = {1040, 20};
  box->Rebuild();
  s.keeper = level->Find("Pool")->GetComponent<game::SpawnManager>();
  for (int i = 0; i < 50 * 20; ++i) s.engine->Frame(kStep);
  s.ok = s.keeper->RentedCount() == size_t(kLive) && s.engine->lastFixedSteps == 1;
  return s;
}

void BM_SceneFrame450(benchmark::State& state) {
  SceneAt450 s = BuildSceneAt450();
  if (!s.ok) {
    state.SkipWithError("the scene did not reach 450 live bodies");
    return;
  }
  for (auto _ : state) s.engine->Frame(kStep);
  state.counters["live"] = double(s.keeper->RentedCount());
  state.counters["bodies"] = s.engine->physics().box2d().GetBodyCount();
  state.counters["contacts"] = s.engine->physics().box2d().GetContactCount();
  game::ObjectPool::Shared().Clear();
}
BENCHMARK(BM_SceneFrame450)->Unit(benchmark::kMillisecond);

void BM_RawBox2D450(benchmark::State& state) {
  SceneAt450 s = BuildSceneAt450();
  if (!s.ok) {
    state.SkipWithError("the scene did not reach 450 live bodies");
    return;
  }
  engine::Physics2D& physics = s.engine->physics();
  b2World& from = physics.box2d();
  b2World raw(from.GetGravity());
  raw.SetAllowSleeping(from.GetAllowSleeping());
  for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
    b2BodyDef bd;
    bd.type = b->GetType();
    bd.position = b->GetPosition();
    bd.angle = b->GetAngle();
    bd.linearVelocity = b->GetLinearVelocity();
    bd.angularVelocity = b->GetAngularVelocity();
    bd.linearDamping = b->GetLinearDamping();
    bd.angularDamping = b->GetAngularDamping();
    bd.gravityScale = b->GetGravityScale();
    bd.awake = b->IsAwake();
    bd.enabled = b->IsEnabled();
    bd.fixedRotation = b->IsFixedRotation();
    bd.bullet = b->IsBullet();
    b2Body* copy = raw.CreateBody(&bd);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.isSensor = f->IsSensor();
      // The engine keeps the layer in the category bits and filters pairs by its own matrix, in
      // which every pair of this scene collides; the default filter does the same here.
      fd.filter = b2Filter();
      copy->CreateFixture(&fd);
    }
  }
  for (auto _ : state) raw.Step(kStep, physics.velocityIterations, physics.positionIterations);
  state.counters["bodies"] = raw.GetBodyCount();
  state.counters["contacts"] = raw.GetContactCount();
  game::ObjectPool::Shared().Clear();
}
BENCHMARK(BM_RawBox2D450)->Unit(benchmark::kMillisecond);

}  // namespace
