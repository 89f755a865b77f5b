// The classic box pyramid (40 rows, 820 boxes, sleeping off, 60 Hz, 3+3 iterations): once on a raw
// b2World, once as engine objects, to keep the engine's per-step overhead honest.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/assets/AssetDatabase.h"

namespace {

constexpr int kRows = 40;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kIterations = 3;
constexpr int kWarmUpSteps = 120;
constexpr float kDensity = 5.0f;
constexpr float kFriction = 0.2f;  // b2FixtureDef's default, so both worlds match

// Box centres in metres, row by row, as the classic layout places them.
template <class Fn>
void ForEachPyramidBox(Fn&& fn) {
  b2Vec2 x(-7.0f, 0.75f);
  const b2Vec2 deltaX(0.5625f, 1.25f), deltaY(1.125f, 0.0f);
  for (int i = 0; i < kRows; ++i) {
    b2Vec2 y = x;
    for (int j = i; j < kRows; ++j) {
      fn(y);
      y += deltaY;
    }
    x += deltaX;
  }
}

void BM_PyramidRawBox2D(benchmark::State& state) {
  b2World world(b2Vec2(0.0f, -9.81f));
  world.SetAllowSleeping(false);
  {
    b2BodyDef bd;
    b2Body* ground = world.CreateBody(&bd);
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(-40.0f, 0.0f), b2Vec2(40.0f, 0.0f));
    ground->CreateFixture(&edge, 0.0f);
  }
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  ForEachPyramidBox([&](b2Vec2 p) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = p;
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = kDensity;
    fd.friction = kFriction;
    world.CreateBody(&bd)->CreateFixture(&fd);
  });
  for (int i = 0; i < kWarmUpSteps; ++i) world.Step(kStep, kIterations, kIterations);
  for (auto _ : state) world.Step(kStep, kIterations, kIterations);
  state.counters["bodies"] = world.GetBodyCount();
  state.counters["contacts"] = world.GetContactCount();
}
BENCHMARK(BM_PyramidRawBox2D)->Unit(benchmark::kMillisecond);

}  // namespace

/// Builds the pyramid scene in `engine`: a ground edge and 820 boxes, each a GameObject with a
/// Rigidbody2D and a BoxCollider2D (100 px per unit, so boxes are 100 px wide). `decorateBox` runs
/// on each box before it enters the scene, e.g. to add a sprite. Returns the scene.
engine::Scene* BuildPyramidScene(engine::Engine& engine, const std::function<void(engine::GameObject&)>& decorateBox = {}) {
  using namespace engine;
  Physics2D& physics = engine.physics();
  physics.velocityIterations = kIterations;
  physics.positionIterations = kIterations;
  physics.box2d().SetAllowSleeping(false);
  const float ppu = physics.pixelsPerUnit();

  Scene* scene = engine.world().CreateScene("Pyramid");
  auto ground = std::make_unique<GameObject>("Ground");
  auto* edge = ground->AddComponent<EdgeCollider2D>();
  edge->points = {{-40.0f * ppu, 0.0f}, {40.0f * ppu, 0.0f}};
  edge->friction = kFriction;
  scene->AddRoot(std::move(ground));

  ForEachPyramidBox([&](b2Vec2 p) {
    // Built off-scene so the fields are set before the body is created.
    auto box = std::make_unique<GameObject>("Box");
    box->transform().SetLocalPosition({p.x * ppu, p.y * ppu});
    auto* rb = box->AddComponent<Rigidbody2D>();
    rb->SetAngularDamping(0.0f);
    auto* col = box->AddComponent<BoxCollider2D>();
    col->size = {ppu, ppu};
    col->density = kDensity;
    col->friction = kFriction;
    if (decorateBox) decorateBox(*box);
    scene->AddRoot(std::move(box));
  });
  return scene;
}

namespace {

// Every box wears the crate sprite, drawn 100 px square like its collider.
void AddCrateSprite(engine::GameObject& box) {
  auto* sr = box.AddComponent<engine::SpriteRenderer>();
  sr->sprite = engine::AssetDatabase::Current()->Load<engine::Sprite>("sprites/box");
  sr->size = {100, 100};
}

// A camera that frames the whole pyramid (about 4500 x 5000 px).
void AddPyramidCamera(engine::Scene& scene) {
  engine::GameObject* cam = scene.CreateObject("Camera");
  cam->transform().SetLocalPosition({1500, 2400});
  cam->AddComponent<engine::Camera>()->orthographicSize = 2700;
}

void BM_PyramidEngine(benchmark::State& state) {
  engine::EngineConfig config;
  config.fixedDeltaTime = kStep;
  engine::Engine engine(config);
  BuildPyramidScene(engine, AddCrateSprite);
  for (int i = 0; i < kWarmUpSteps; ++i) engine.Frame(kStep);
  if (engine.lastFixedSteps != 1) {
    state.SkipWithError("expected exactly one fixed step per frame");
    return;
  }
  for (auto _ : state) engine.Frame(kStep);
  state.counters["bodies"] = engine.physics().box2d().GetBodyCount();
  state.counters["contacts"] = engine.physics().box2d().GetContactCount();
}
BENCHMARK(BM_PyramidEngine)->Unit(benchmark::kMillisecond);

// The same frame, drawn into the offscreen 540x960 surface.
void BM_PyramidDraw(benchmark::State& state) {
  engine::EngineConfig config;
  config.fixedDeltaTime = kStep;
  engine::Engine engine(config);
  engine::Scene* scene = BuildPyramidScene(engine, AddCrateSprite);
  AddPyramidCamera(*scene);
  engine::SurfaceRenderer surface(540, 960);
  engine.SetRenderer(&surface);
  for (int i = 0; i < kWarmUpSteps; ++i) engine.Frame(kStep);
  for (auto _ : state) engine.Frame(kStep);
  state.counters["quads"] = surface.quadCount;
  if (const char* path = std::getenv("PYRAMID_PNG")) surface.SavePNG(path);
}
BENCHMARK(BM_PyramidDraw)->Unit(benchmark::kMillisecond);

}  // namespace
