// The level scene's stream at its fullest: 450 live bodies from the shipped level scene (spawner,
// pool keeper, two ports, the goal gate, the rock zone), kept alive by a floor under the goal, placed
// as a level places it (under the level instance and the level), so every body is nested four deep,
// and piled on the 81 bricks of a 9 x 9 board in the same physics world, a row of which switches
// off and on again every second as clears and refills do.
// BM_SceneFrame450 is one whole engine frame with one physics step; BM_RawBox2D450 steps a raw
// b2World holding copies of the same bodies, shapes and triggers. Both worlds step the same state:
// sleeping is off in both, so every body is awake in each (the "awake" counters show it, and a case
// whose bodies are not all awake fails), with broad-phase proxies made afresh in both (the contact
// counters match), and the scene's cost per frame is read as the ratio of the two. Bodies added to the scene in BuildSceneAt450 are copied into the raw world with the rest;
// whatever the scene does to them per frame goes into PerFrame, which both cases call.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <vector>

// Under valgrind --tool=callgrind --collect-atstart=no, only the timed loops are counted, so the
// instruction counts of the two cases compare whatever else the machine is doing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_COUNT_BEGIN() CALLGRIND_TOGGLE_COLLECT
#define BENCH_COUNT_END() CALLGRIND_TOGGLE_COLLECT
#else
#define BENCH_COUNT_BEGIN()
#define BENCH_COUNT_END()
#endif

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneLoader.h"
#include "app/GameTypes.h"
#include "framework/runner/App.h"
#include "scene/goal/Checker.h"
#include "scene/spawn/Spawn.h"
#include "scene/spawn/SpawnManager.h"
#include "ui/effects/ObjectPool.h"

namespace {

constexpr float kSceneStep = 0.02f;
constexpr int kLive = 450;
constexpr int kBoard = 9;
constexpr float kCell = 64;  // nine cells fit between the scene's walls

// Switches one row of bricks off for half a second out of every second, a different row each time,
// as a clear opens cells and the refill closes them.
// The schedule is shared with the raw world below, which switches its copies of the same bricks.
struct BlinkSchedule {
  int frame = 0, row = 0;
  /// Calls `set(row, on)` when a row switches this frame.
  template <class Set>
  void Step(Set set) {
    const int f = frame++ % 50;
    if (f == 0) set(row, false);
    if (f == 25) {
      set(row, true);
      row = (row + 4) % kBoard;
    }
  }
};

// The bricks of a 9 x 9 board where the level puts its board: static colliders of their own, low
// between the scene's walls, under the stream.
std::vector<engine::Collider2D*> AddBoardBricks(engine::GameObject* level) {
  std::vector<engine::Collider2D*> bricks;
  engine::GameObject* board = level->CreateChild("BenchBoard");
  for (int y = 0; y < kBoard; ++y)
    for (int x = 0; x < kBoard; ++x) {
      engine::GameObject* b = board->CreateChild("Brick");
      b->transform().SetPosition({(float(x) - (kBoard - 1) / 2.0f) * kCell, -600 + kCell * (float(y) + 0.5f)});
      auto* box = b->AddComponent<engine::BoxCollider2D>();
      box->size = {kCell, kCell};
      box->Rebuild();
      bricks.push_back(box);
    }
  return bricks;
}

struct SceneAt450 {
  std::unique_ptr<engine::Engine> engine;
  game::SpawnManager* keeper = nullptr;
  std::vector<engine::Collider2D*> bricks;  // row by row, the board's bricks in the scene
  BlinkSchedule schedule;
  bool ok = false;
};

int AwakeBodies(const b2World& w) {
  int n = 0;
  for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() != b2_staticBody && b->IsAwake()) ++n;
  return n;
}
int MovingBodies(const b2World& w) {
  int n = 0;
  for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() != b2_staticBody) ++n;
  return n;
}

// Raw copies of the scene's bodies, by the scene body they copy.
using BodyCopies = std::map<const b2Body*, b2Body*>;

// What the scene does each frame beside its own components, done the same way on both sides: a row
// of the board's bricks switches off or on. The scene switches its colliders, the raw world (given
// with its copies) the copied bodies.
void PerFrame(SceneAt450& s, b2World* raw, const BodyCopies* copies) {
  s.schedule.Step([&](int row, bool on) {
    for (int x = 0; x < kBoard; ++x) {
      engine::Collider2D* c = s.bricks[size_t(row * kBoard + x)];
      if (!raw) {
        c->SetEnabled(on);
      } else if (const b2Fixture* f = c->fixture()) {
        if (auto it = copies->find(f->GetBody()); it != copies->end()) it->second->SetEnabled(on);
      }
    }
  });
}

// Streams 450 objects into the shipped scene (one per frame after the first batch) and lets them
// settle for a few seconds, with sleeping off so the pile stays awake.
SceneAt450 BuildSceneAt450() {
  SceneAt450 s;
  game::RegisterGameTypes();
  engine::Random::Seed(450);
  engine::EngineConfig config;
  config.fixedDeltaTime = kSceneStep;
  s.engine = std::make_unique<engine::Engine>(config);
  s.engine->physics().box2d().SetAllowSleeping(false);
  game::App::Create(s.engine->world());
  engine::Scene* scene = s.engine->world().CreateScene("level");
  // gameplay: LevelInstance / Level_N / LevelScene / Pool / object, as the levels place it
  engine::GameObject* holder = scene->CreateObject("LevelInstance")->CreateChild("Level");
  std::unique_ptr<engine::GameObject> built = engine::SceneLoader::BuildPrefab("prefabs/scene/level_scene");
  if (!built) return s;
  engine::GameObject* level = holder->AddChild(std::move(built));
  auto* spawn = level->Find("Spawner")->GetComponent<game::Spawn>();
  spawn->countCreateMax = kLive;
  spawn->timeCreate = 0.001f;
  // Scored objects stay (shrunk back by nothing) and nothing leaves at the bottom.
  level->Find("Goal")->GetComponent<game::Checker>()->isReturnTarget = false;
  level->Find("ReturnBottom")->SetActive(false);
  engine::GameObject* floor = level->CreateChild("BenchFloor");
  floor->transform().SetLocalPosition({0, -930});
  auto* box = floor->AddComponent<engine::BoxCollider2D>();
  box->size = {1040, 20};
  box->Rebuild();
  s.bricks = AddBoardBricks(level);
  s.keeper = level->Find("Pool")->GetComponent<game::SpawnManager>();
  for (int i = 0; i < 50 * 20; ++i) {
    PerFrame(s, nullptr, nullptr);
    s.engine->Frame(kSceneStep);
  }
  // A settled body keeps the broad-phase box it was given while it fell (stretched along its
  // motion), which a copy made now would not have: every proxy is made afresh, as the copy's are.
  b2World& w = s.engine->physics().box2d();
  for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
    if (!b->IsEnabled()) continue;  // a brick switched off stays off
    b->SetEnabled(false);
    b->SetEnabled(true);
  }
  s.engine->Frame(kSceneStep);
  s.ok = s.keeper->RentedCount() == size_t(kLive) && s.engine->lastFixedSteps == 1 && AwakeBodies(w) == MovingBodies(w);
  return s;
}

void BM_SceneFrame450(benchmark::State& state) {
  SceneAt450 s = BuildSceneAt450();
  if (!s.ok) {
    state.SkipWithError("the scene did not reach 450 live, awake bodies");
    return;
  }
  BENCH_COUNT_BEGIN();
  for (auto _ : state) {
    PerFrame(s, nullptr, nullptr);
    s.engine->Frame(kSceneStep);
  }
  BENCH_COUNT_END();
  const b2World& w = s.engine->physics().box2d();
  if (AwakeBodies(w) != MovingBodies(w)) state.SkipWithError("bodies fell asleep: the comparison would not be fair");
  state.counters["live"] = double(s.keeper->RentedCount());
  state.counters["bodies"] = w.GetBodyCount();
  state.counters["awake"] = AwakeBodies(w);
  state.counters["contacts"] = w.GetContactCount();
  game::ObjectPool::Shared().Clear();
}
BENCHMARK(BM_SceneFrame450)->Unit(benchmark::kMillisecond);

void BM_RawBox2D450(benchmark::State& state) {
  SceneAt450 s = BuildSceneAt450();
  if (!s.ok) {
    state.SkipWithError("the scene did not reach 450 live, awake bodies");
    return;
  }
  engine::Physics2D& physics = s.engine->physics();
  b2World& from = physics.box2d();
  b2World raw(from.GetGravity());
  raw.SetAllowSleeping(from.GetAllowSleeping());
  raw.SetContinuousPhysics(from.GetContinuousPhysics());
  BodyCopies copies;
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
    copies[b] = copy;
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
  if (AwakeBodies(raw) != AwakeBodies(from)) {
    state.SkipWithError("the copy does not start in the scene's sleep state");
    return;
  }
  // The scene is not stepped from here on: its brick schedule goes on switching the copies.
  BENCH_COUNT_BEGIN();
  for (auto _ : state) {
    PerFrame(s, &raw, &copies);
    raw.Step(kSceneStep, physics.velocityIterations, physics.positionIterations);
  }
  BENCH_COUNT_END();
  if (AwakeBodies(raw) != MovingBodies(raw)) state.SkipWithError("bodies fell asleep: the comparison would not be fair");
  state.counters["bodies"] = raw.GetBodyCount();
  state.counters["awake"] = AwakeBodies(raw);
  state.counters["contacts"] = raw.GetContactCount();
  game::ObjectPool::Shared().Clear();
}
BENCHMARK(BM_RawBox2D450)->Unit(benchmark::kMillisecond);

}  // namespace
