// The stream of the level scene: spawner, pool keeper, spawned objects, ports, goal gates, the
// return trigger and the rock zone, on small fixtures and on the shipped level scene.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/events/GameEvents.h"
#include "framework/variables/Variables.h"
#include "scene/core/SceneEvents.h"
#include "gameplay/TriggerRelay.h"
#include "scene/goal/Checker.h"
#include "scene/goal/RockZoneManager.h"
#include "scene/spawn/ObjectSpawn.h"
#include "scene/spawn/Port.h"
#include "scene/spawn/Spawn.h"
#include "scene/spawn/SpawnManager.h"
#include "shell/sound/SoundData.h"
#include "tests/scene/SceneFixture.h"
#include "tests/support/LogCapture.h"

namespace scenetest {
namespace {

using game::Checker;
using game::ObjectSpawn;
using game::Port;
using game::Spawn;
using game::SpawnManager;

// Gates select by bit mask, not by layer number: layer 8 is written as 1u << 8, which is 256.
constexpr int kBallLayer = 8;

// The four pool events and a keeper that answers on them.
struct PoolEvents {
  // A rent request carries the template, while the response carries the instance rented for it. A
  // return request carries an instance again, and the return-all event carries nothing, so it
  // cannot single out one requester's objects.
  game::SceneObjectGameEvent* rentRequest;
  game::SceneObjectGameEvent* rentResponse;
  game::SceneObjectGameEvent* returnRequest;
  game::GameEvent* returnAll;
};

// Wires a pool keeper and a spawner that share only the events in `ev`. This lets a test play the
// part of another requester by raising the same events by hand.
class Stream : public SceneFixture {
 protected:
  void SetUp() override {
    // The base goes first because NewAsset and `scene` need the engine it creates.
    SceneFixture::SetUp();
    ev = {NewAsset<game::SceneObjectGameEvent>(), NewAsset<game::SceneObjectGameEvent>(), NewAsset<game::SceneObjectGameEvent>(),
          NewAsset<game::GameEvent>()};
    full = NewAsset<game::GameEvent>();
    // Reads `spawn` at the time of the event, so it follows whichever spawner was made last; -1
    // marks a full event with no spawner set.
    fullSub = full->Listen([this] { fullAt.push_back(spawn ? spawn->Count() : -1); });
    engine::GameObject* keeperObj = scene->CreateObject("Pool");
    // The keeper stays inactive until its four events are assigned, so that it finds them when it
    // goes live.
    keeperObj->SetActive(false);
    keeper = keeperObj->AddComponent<SpawnManager>();
    keeper->onRentRequest = ev.rentRequest;
    keeper->onRentResponse = ev.rentResponse;
    keeper->onReturnRequest = ev.returnRequest;
    keeper->onReturnAllEvent = ev.returnAll;
    keeperObj->SetActive(true);
    templates = scene->CreateObject("Templates");
    // The parent stays inactive too, so the templates under it never take part in the simulation
    // themselves.
    templates->SetActive(false);
    ball = BallTemplate(templates, kBallLayer);
    auto* os = ball->AddComponent<ObjectSpawn>();
    os->model.Set(ball);
    os->onReturnRequest = ev.returnRequest;
    os->force = 0;
  }

  /// A spawner on the pool events; `configure` runs before it goes live.
  template <class F>
  Spawn* MakeSpawner(F&& configure) {
    engine::GameObject* o = scene->CreateObject("Spawner");
    o->SetActive(false);
    o->transform().SetPosition({0, 300});
    // The member is set before the spawner is activated, so a full event raised at any point after
    // that can read its count.
    spawn = o->AddComponent<Spawn>();
    spawn->listObject = {ball};
    spawn->onRentRequest = ev.rentRequest;
    spawn->onRentResponse = ev.rentResponse;
    spawn->onReturnAllEvent = ev.returnAll;
    spawn->onFullEvent = full;
    // Runs after the defaults above so that it can override them, as the edge cases do when they
    // empty listObject.
    configure(*spawn);
    o->SetActive(true);
    return spawn;
  }

  PoolEvents ev{};
  game::GameEvent* full = nullptr;
  game::Subscription fullSub;
  std::vector<int> fullAt;  // the spawner's count at each full event
  SpawnManager* keeper = nullptr;
  engine::GameObject* templates = nullptr;
  engine::GameObject* ball = nullptr;
  Spawn* spawn = nullptr;
};

TEST_F(Stream, FirstBatchAfterAFiftiethOfASecondThenOnePerIntervalUntilTheMaximum) {
  MakeSpawner([](Spawn& s) { s.countCreateMax = 60; });
  Frames(2);  // 0.033 s
  EXPECT_EQ(spawn->Count(), 0) << "the first batch waits 0.05 s";
  // Three frames would add up to 0.05 s, right on the threshold, where rounding decides. The test
  // looks at two and four frames instead.
  Frames(2);  // 0.067 s
  EXPECT_EQ(spawn->Count(), 50);
  EXPECT_TRUE(spawn->IsCreating());
  // Ten more at one per 0.15 s (9 frames each at 60 Hz).
  Frames(9 * 9);
  // 81 frames are nine intervals: 50 + 9 = 59, one short of the maximum.
  EXPECT_EQ(spawn->Count(), 59);
  EXPECT_TRUE(fullAt.empty());
  Frames(9);
  EXPECT_EQ(spawn->Count(), 60);
  ASSERT_EQ(fullAt.size(), 1u) << "the full event goes out with the last placement";
  EXPECT_EQ(fullAt[0], 60);
  // At the maximum every interval raises it again; a request for 3 more raises it three times.
  Frames(9 * 2);
  // 18 frames are two more intervals, so 1 + 2 = 3 events. Create(3) then adds its three within
  // the call, with no frame in between, and neither the spawner's count nor the keeper's rented
  // count goes past 60.
  EXPECT_EQ(fullAt.size(), 3u);
  spawn->Create(3);
  EXPECT_EQ(fullAt.size(), 6u);
  EXPECT_EQ(spawn->Count(), 60);
  EXPECT_EQ(keeper->RentedCount(), 60u);
}

TEST_F(Stream, SpawnerEdgeCases) {
  struct Case {
    const char* name;
    int countMax;
    bool emptyList;
    // Also chooses how the row is played: above 0.1 it is one single long frame, otherwise the row
    // runs 108 normal frames, which are 12 intervals. A frame of 0.3 s spans two intervals and
    // still adds one object, giving 51.
    float frame;  // one long frame after the first batch
    int expectCount;
    size_t expectFull;
  } cases[] = {
      {"no limit never fills", 0, false, 1.0f / 60, 50 + 12, 0},
      {"empty template list requests nothing", 1000, true, 1.0f / 60, 0, 0},
      {"a frame longer than the interval makes one request", 1000, false, 0.3f, 50 + 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder belongs to the fixture, so events from the previous row would otherwise be
    // counted in this one.
    fullAt.clear();
    Spawn* s = MakeSpawner([&](Spawn& sp) {
      sp.countCreateMax = c.countMax;
      if (c.emptyList) sp.listObject.clear();
    });
    Frames(4);
    if (c.frame > 0.1f) {
      engine_->Frame(c.frame);
    } else {
      Frames(12 * 9);
    }
    EXPECT_EQ(s->Count(), c.expectCount);
    EXPECT_EQ(fullAt.size(), c.expectFull);
    s->gameObject()->SetActive(false);  // returns everything and restarts the count
    EXPECT_EQ(s->Count(), 0);
    EXPECT_EQ(keeper->RentedCount(), 0u);
    engine::Destroy(s->gameObject());
    Frames(1);
  }
}

TEST_F(Stream, DisablingTheSpawnerReturnsTheObjectsOfEveryRequesterAndAStrayAnswerIsIgnored) {
  MakeSpawner([](Spawn& s) { s.isPlayWhenStart = false; });
  Frames(4);
  // With isPlayWhenStart off the first batch of 50 still arrives.
  ASSERT_EQ(spawn->Count(), 50);
  // Another requester of the same keeper: the spawner has nothing pending, so it does not place it.
  ev.rentRequest->Raise(ball);
  // The keeper now has 51 out, while the spawner counts only the 50 it placed itself.
  EXPECT_EQ(spawn->Count(), 50);
  EXPECT_EQ(keeper->RentedCount(), 51u);
  spawn->gameObject()->SetActive(false);
  // Disabling goes through the shared return-all event, so the object of the other requester comes
  // back along with the stream's 50.
  EXPECT_EQ(keeper->RentedCount(), 0u);
  EXPECT_EQ(keeper->InstanceCount(), 51u);
  // A return for an instance already back in its pool does not pool it twice.
  std::vector<engine::GameObject*> live;
  // The keeper's instances are its children. The list is taken after the return, so live[0] is
  // already back in its pool; pooling it a second time would let two rents receive the same
  // object.
  for (auto& ch : keeper->gameObject()->children()) live.push_back(ch.get());
  ev.returnRequest->Raise(live[0]);
  spawn->gameObject()->SetActive(true);
  spawn->Initialize();
  Frames(4);
  // The restarted stream needs 50 objects and finds 51 pooled, so the instance count stays where
  // it was.
  EXPECT_EQ(spawn->Count(), 50);
  EXPECT_EQ(keeper->InstanceCount(), 51u) << "a fresh stream reuses the pooled instances";
}

TEST_F(Stream, APrewarmedPoolMakesItsInstancesAtTheFirstRequestAndGrowsOnlyPastThem) {
  // The keeper is already live here, yet the value still applies, because a template's pool is
  // filled at the first request for that template.
  keeper->prewarmCount = 3;
  ev.rentRequest->Raise(ball);
  EXPECT_EQ(keeper->InstanceCount(ball), 3u) << "made up front; the first request takes one of them";
  EXPECT_EQ(keeper->RentedCount(), 1u);
  ev.rentRequest->Raise(ball);
  ev.rentRequest->Raise(ball);
  EXPECT_EQ(keeper->InstanceCount(ball), 3u);
  // The first three requests used up the prewarmed instances, so this fourth one finds none free
  // and makes a new one.
  ev.rentRequest->Raise(ball);
  EXPECT_EQ(keeper->InstanceCount(ball), 4u) << "one more only when none is free";
  EXPECT_EQ(keeper->RentedCount(), 4u);
  size_t inactive = 0;
  for (auto& ch : keeper->gameObject()->children()) inactive += ch->activeSelf() ? 0 : 1;
  EXPECT_EQ(inactive, 0u) << "every instance made is out";
  ev.returnAll->Raise();
  for (auto& ch : keeper->gameObject()->children()) EXPECT_FALSE(ch->activeSelf());

  // A negative count prewarms nothing: the pool makes one instance at a time.
  engine::GameObject* gem = BallTemplate(templates, kBallLayer);
  // A second template is needed because the ball's pool exists already; the gem gets a pool of its
  // own, which is filled under the new count.
  keeper->prewarmCount = -5;
  ev.rentRequest->Raise(gem);
  EXPECT_EQ(keeper->InstanceCount(gem), 1u);
}

// A ball object of the keeper, placed by hand and falling into a trigger.
class Gates : public Stream {
 protected:
  // The keeper answers while the request is being raised, so `got` is filled before the next line
  // uses it. This needs a live keeper. The subscription ends with the function, so later rents do
  // not write to the dead local.
  engine::GameObject* Rent(engine::Vec2 at) {
    engine::GameObject* got = nullptr;
    auto sub = ev.rentResponse->Listen([&](engine::GameObject* const& o) { got = o; });
    ev.rentRequest->Raise(ball);
    got->transform().SetPosition(at);
    return got;
  }
  Checker* Gate(const std::string& name, engine::Vec2 at, game::IntVariable* points, game::Vector2DGameEvent* onPoint) {
    engine::GameObject* g = TriggerBox(name, at, {200, 60});
    // The box comes active from TriggerBox and is switched off while the relay and the gate are
    // added, so that the gate goes live with its mask and variables set. `onPoint` may be null, in
    // which case points are counted without an event.
    g->SetActive(false);
    g->AddComponent<game::TriggerRelay>();
    auto* c = g->AddComponent<Checker>();
    c->targetLayer = 1u << kBallLayer;
    c->levelPointCount = points;
    c->onAddLevelPoint = onPoint;
    g->SetActive(true);
    return c;
  }
};

TEST_F(Gates, AnObjectScoresOnceAtTheFirstOfTwoOverlappingGatesAndIsReturned) {
  auto* points = NewAsset<game::IntVariable>();
  auto* onPoint = NewAsset<game::Vector2DGameEvent>();
  std::vector<engine::Vec2> at;
  auto sub = onPoint->Listen([&](const engine::Vec2& p) { at.push_back(p); });
  Gate("GateA", {0, 0}, points, onPoint);
  // The boxes are 60 high, so the first gate covers y from -30 to 30 and this one from -20 to 40.
  // A falling ball meets this gate first and, if it were not returned, would then enter the other.
  Gate("GateB", {0, 10}, points, onPoint);
  engine::GameObject* a = Rent({-40, 120});
  engine::GameObject* b = Rent({40, 160});
  Run(1.5f);
  EXPECT_EQ(points->Value(), 2);
  ASSERT_EQ(at.size(), 2u);
  // The upper gate ends at y = 40 and the ball's radius is 20, so at first contact its centre is
  // at 60 or below. A spawn height such as 120 would fail here.
  for (engine::Vec2 p : at) EXPECT_LT(p.y, 60.0f) << "the position where the collider entered";
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(keeper->RentedCount(), 0u);
}

TEST_F(Gates, AnObjectTheGateLeavesInPlaceScoresOnceThoughItEntersAgain) {
  auto* points = NewAsset<game::IntVariable>();
  Checker* gate = Gate("Gate", {0, 0}, points, nullptr);
  gate->isReturnTarget = false;
  // This local is a rented instance and hides the fixture member of the same name, which is the
  // template.
  engine::GameObject* ball = Rent({0, 120});
  Run(1.5f);
  ASSERT_EQ(points->Value(), 1);
  ASSERT_TRUE(ball->activeSelf()) << "the gate keeps what it scored";
  ball->transform().SetPosition({0, 120});  // back above the gate, to fall through it again
  // Without the reset the ball would keep the speed of its first fall; zero velocity repeats the
  // same drop.
  if (auto* body = ball->GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0, 0});
  Run(1.5f);
  EXPECT_EQ(points->Value(), 1) << "a checked object scores no more";
}

TEST_F(Gates, OtherLayersPassAndAFinishedLevelScoresSilently) {
  auto* points = NewAsset<game::IntVariable>();
  auto* sound = NewAsset<game::PlaySoundEvent>();
  auto* clip = NewAsset<game::SoundData>();
  int sounds = 0;
  auto sub = sound->Listen([&] { ++sounds; });
  Checker* gate = Gate("Gate", {0, 0}, points, nullptr);
  gate->isHaveSound = true;
  gate->playSoundEvent = sound;
  gate->soundCollect = clip;
  gate->isReturnTarget = false;
  gate->isScaleTarget = true;
  engine::GameObject* other = Rent({-60, 100});
  // Layer 0 is bit 1, which the mask 256 does not contain. Both balls still fall inside the gate,
  // which spans x from -100 to 100, and at 120 apart they do not touch each other.
  other->layer = 0;
  Rent({60, 100});
  Run(1.0f);
  EXPECT_EQ(points->Value(), 1) << "the default-layer ball passed through";
  EXPECT_EQ(sounds, 1);
  // Called directly on the gate, without a level event. It silences the sound but not the
  // counting, as the third ball shows.
  gate->OnLevelFinish();
  engine::GameObject* late = Rent({0, 100});
  Run(1.0f);
  EXPECT_EQ(points->Value(), 2) << "a point after the finish still counts";
  EXPECT_EQ(sounds, 1) << "but plays no sound";
  EXPECT_TRUE(late->activeSelf()) << "not returned when isReturnTarget is off";
  EXPECT_FLOAT_EQ(late->transform().localScale().x, 0.35f);
}

TEST_F(Gates, APortMovesAnObjectOnceAndAPortWithoutTargetLetsItPass) {
  // Opened before the first port exists, so that it holds whatever the ports log during the whole
  // test.
  testsupport::LogCapture log;
  engine::GameObject* exitPoint = scene->CreateObject("Exit");
  exitPoint->transform().SetPosition({600, 0});
  auto makePort = [&](const char* name, engine::Vec2 at, engine::GameObject* point) {
    engine::GameObject* g = TriggerBox(name, at, {200, 60});
    g->AddComponent<game::TriggerRelay>();
    auto* p = g->AddComponent<Port>();
    p->point.Set(point);
    return p;
  };
  Port* entry = makePort("Entry", {0, 0}, nullptr);
  Port* exit = makePort("ExitPort", {600, 0}, exitPoint);
  // The entry sends objects to the exit port, and they arrive around that port's `point` at x =
  // 600, which lies inside its own trigger.
  entry->to.Set(exit);
  exit->to.Set(entry);  // an object arriving in the exit port is not moved again
  engine::GameObject* o = Rent({0, 100});
  o->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, -300});
  bool moved = false;
  // Steps one frame at a time and stops on the frame of the jump, so that position and velocity
  // are measured before the object falls on. From x = 0 it cannot pass 500 within a second by
  // falling.
  for (int i = 0; i < 60 && !moved; ++i) {
    Frames(1);
    moved = o->transform().position().x > 500;
  }
  ASSERT_TRUE(moved);
  // Arrivals are spread around the point, so the tolerance is the scatter radius plus 10 for
  // movement within the frame.
  EXPECT_NEAR(o->transform().position().x, 600, Port::kScatterRadius + 10);
  EXPECT_LT(o->GetComponent<engine::Rigidbody2D>()->velocity().y, -200.0f) << "the velocity is kept";
  Run(1.0f);
  EXPECT_GT(o->transform().position().x, 500.0f) << "the exit port did not send it back";
  EXPECT_LT(o->transform().position().y, -100.0f);

  makePort("Lone", {-600, 0}, nullptr);
  engine::GameObject* p = Rent({-600, 100});
  Run(1.0f);
  EXPECT_NEAR(p->transform().position().x, -600, 5) << "fell through the port";
  EXPECT_LT(p->transform().position().y, -100.0f);
  EXPECT_NE(log.text().find("[Port]"), std::string::npos);
}

// The gate, the return trigger and the port may listen to a relay on another object; either may go
// first, and neither is reached or touched once it is gone.
TEST_F(Gates, ListenersOfARelayElsewhereMayGoBeforeOrAfterIt) {
  auto* points = NewAsset<game::IntVariable>();
  auto listeners = [&](const char* name, game::TriggerRelay* relay) {
    engine::GameObject* o = scene->CreateObject(name);
    // The relay has to be assigned while the object is inactive, because the components connect
    // when they go live. All three sit on one object that has no relay of its own.
    o->SetActive(false);
    auto* gate = o->AddComponent<Checker>();
    gate->targetLayer = 1u << kBallLayer;
    gate->levelPointCount = points;
    gate->triggerRelay.Set(relay);
    auto* back = o->AddComponent<game::ReturnSpawnObject>();
    back->targetLayer = 1u << kBallLayer;
    back->triggerRelay.Set(relay);
    o->AddComponent<Port>()->triggerRelay.Set(relay);
    o->SetActive(true);
    return o;
  };
  auto* relay = TriggerBox("Relay", {0, 0}, {200, 60})->AddComponent<game::TriggerRelay>();
  engine::GameObject* first = listeners("GoesFirst", relay);
  Frames(1);
  // One connection for each of the gate, the return trigger and the port.
  EXPECT_EQ(relay->OnEnter2DEvent.Count(), 3u);
  engine::Destroy(first);
  Frames(1);
  EXPECT_EQ(relay->OnEnter2DEvent.Count(), 0u) << "each listener let go as it went";
  int enters = 0;
  // Shows that the ball really enters the relay; without it, zero points and a ball still active
  // could simply mean that nothing was triggered.
  game::Subscription probe = relay->OnEnter2DEvent.Connect(relay->Id(), [&](engine::Collider2D*) { ++enters; });
  engine::GameObject* ball = Rent({0, 120});
  Run(1.0f);
  EXPECT_GT(enters, 0) << "the relay still notifies";
  EXPECT_EQ(points->Value(), 0);
  EXPECT_TRUE(ball->activeSelf()) << "nothing returned it";

  auto* gone = TriggerBox("GoneRelay", {400, 0}, {200, 60})->AddComponent<game::TriggerRelay>();
  engine::GameObject* after = listeners("GoesAfter", gone);
  Frames(1);
  // The opposite order: the relay goes while three listeners still hold connections to it. No
  // expectation follows, because the check is that letting go afterwards runs through.
  engine::Destroy(gone->gameObject());
  Frames(1);
  after->SetActive(false);  // the handles find the relay's list gone
  engine::Destroy(after);
  Frames(1);
}

// A spawner's maximum takes precedence over the zone's own count: 75 / 1000 = 0.075 although count
// is 150. Without a spawner it is 75 / 150 = 0.5, and 200 / 150 is clamped to 1. A capacity of
// zero, from either source, gives 0 and no division.
TEST_F(Gates, RockZoneRatioTable) {
  struct Case {
    const char* name;
    int inside;
    int spawnerMax;  // -1: no spawner
    int count;
    float ratio;
  } cases[] = {
      {"75 of a spawner of 1000", 75, 1000, 150, 0.075f},
      {"75 of count 150", 75, -1, 150, 0.5f},
      {"200 of count 150 clamps", 200, -1, 150, 1.0f},
      {"unlimited spawner", 30, 0, 150, 0.0f},
      {"no capacity", 30, -1, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* zoneObj = scene->CreateObject("Zone");
    auto* zone = zoneObj->AddComponent<game::RockZoneManager>();
    zone->count = c.count;
    // A maximum of 0 still assigns a spawner, an unlimited one; only -1 leaves the zone to fall
    // back on its count.
    if (c.spawnerMax >= 0) zone->spawn.Set(MakeSpawner([&](Spawn& s) { s.countCreateMax = c.spawnerMax; }));
    std::vector<engine::GameObject*> objs;
    for (int i = 0; i < c.inside; ++i) {
      engine::GameObject* o = scene->CreateObject("Rock");
      o->AddComponent<ObjectSpawn>();
      engine::GameObject* part = o->CreateChild("Part");
      auto* col = part->AddComponent<engine::CircleCollider2D>();
      // The trigger is called by hand, so no physics step is involved. The collider sits on a
      // child, and the zone has to find the ObjectSpawn on its parent to recognise both calls as
      // one object.
      zone->OnTriggerEnter2D(col);
      zone->OnTriggerEnter2D(col);  // a second collider of the same object counts once
      objs.push_back(o);
    }
    EXPECT_FLOAT_EQ(zone->CurrentPercentage(), c.ratio);
    if (c.inside > 0) {
      engine::Destroy(objs[0]);
      Frames(1);
      EXPECT_EQ(zone->InsideCount(), size_t(c.inside - 1)) << "a destroyed object no longer counts";
    }
    // Starts at 1 because the first object is already destroyed.
    for (size_t i = 1; i < objs.size(); ++i) engine::Destroy(objs[i]);
    engine::Destroy(zoneObj);
    // Clearing the member matters for rows without a spawner, which would otherwise destroy the
    // previous row's object again.
    if (spawn) engine::Destroy(spawn->gameObject()), spawn = nullptr;
    Frames(1);
  }
}

// The shipped level scene, played for 60 s with a second gate laid over the goal. A probe on both
// gates records every distinct (instance, rent) pair whose collider entered either gate.
struct LevelRun {
  int points = 0;
  // Distinct pairs of instance and rent number, which is what the points are compared with.
  size_t arrivals = 0;
  size_t instances = 0;
  // The sum over the templates of each pool's own peak, or of its prewarmed count where that is
  // larger.
  size_t peakAlive = 0;
  int placed = 0;
  // Lies outside 0 to 1, so a run that returned early fails the range check.
  float zoneFill = -1;
};

// Pairing the instance with its rent number separates reuse from double entry. An instance on its
// second rent that enters both gates gives the pair (id, 2) twice, and the set keeps one; its
// earlier arrival stays as (id, 1).
class ArrivalProbe : public engine::Component {
 public:
  // Both containers belong to the caller and must be set before the first trigger, since the
  // handler dereferences them unchecked.
  std::set<std::pair<uint64_t, int>>* seen = nullptr;
  std::map<uint64_t, int>* rents = nullptr;
  void OnTriggerEnter2D(engine::Collider2D* other) override {
    if (!other || !other->gameObject() || other->gameObject()->layer != kBallLayer) return;
    auto* o = other->gameObject()->GetComponentInParent<ObjectSpawn>();
    if (!o) return;
    const uint64_t id = o->gameObject()->Id().Packed();
    seen->insert({id, (*rents)[id]});
  }
};

LevelRun PlayShippedScene(engine::Engine& e, engine::Scene* scene, uint64_t seed) {
  engine::Random::Seed(seed);
  LevelRun run;
  engine::GameObject* level = engine::SceneLoader::Instantiate("prefabs/scene/level_scene", scene);
  // EXPECT is used because an ASSERT macro can only return from a void function; the null case
  // then returns the default run.
  EXPECT_NE(level, nullptr);
  if (!level) return run;
  auto* points = e.assets().Load<game::IntVariable>("level/stats/level_point");
  auto* rentResponse = e.assets().Load<game::SceneObjectGameEvent>("scene/events/rent_response");
  auto* zoneFill = e.assets().Load<game::FloatVariable>("scene/variables/rock_zone_fill");
  auto* keeper = level->Find("Pool")->GetComponent<SpawnManager>();
  auto* spawner = level->Find("Spawner")->GetComponent<Spawn>();
  std::set<std::pair<uint64_t, int>> seen;
  std::map<uint64_t, int> rents;
  std::vector<engine::GameObject*> templates = {level->Find("Templates/Ball"), level->Find("Templates/Gem")};
  std::vector<size_t> peaks(templates.size(), 0);
  auto sub = rentResponse->Listen([&](engine::GameObject* const& o) {
    ++rents[o->Id().Packed()];
    // A pool's rented count rises only when something is rented, so sampling at each response is
    // enough to catch its peak.
    for (size_t i = 0; i < templates.size(); ++i) peaks[i] = std::max(peaks[i], keeper->RentedCount(templates[i]));
  });
  // The second gate: the shipped goal's twin, shifted so the two triggers overlap.
  engine::GameObject* goal = level->Find("Goal");
  engine::GameObject* twin = level->CreateChild("Goal2");
  twin->SetActive(false);
  twin->transform().SetPosition(goal->transform().position() + engine::Vec2{30, 20});
  auto* box = twin->AddComponent<engine::BoxCollider2D>();
  box->size = {200, 90};
  box->isTrigger = true;
  twin->AddComponent<game::TriggerRelay>();
  auto* gate2 = twin->AddComponent<Checker>();
  gate2->targetLayer = 1u << kBallLayer;
  // Both gates add to the same variable, so an object scored by both would push the points above
  // the arrivals.
  gate2->levelPointCount = points;
  for (engine::GameObject* g : {goal, twin}) {
    auto* probe = g->AddComponent<ArrivalProbe>();
    probe->seen = &seen;
    probe->rents = &rents;
  }
  twin->SetActive(true);
  for (int i = 0; i < 60 * 60; ++i) e.Frame(SceneFixture::kDt);
  run.points = points->Value();
  run.arrivals = seen.size();
  for (size_t i = 0; i < templates.size(); ++i) {
    // The shipped keeper makes its prewarmed instances at the first request; past them a pool
    // makes an instance only when none is free.
    EXPECT_EQ(keeper->InstanceCount(templates[i]), std::max(peaks[i], size_t(std::max(0, keeper->prewarmCount))))
        << templates[i]->Name();
    // The clamp to zero comes before the conversion, as a negative count would turn into a huge
    // size_t. With 10 prewarmed, a peak of 4 gives 10 and a peak of 25 gives 25.
    run.peakAlive += std::max(peaks[i], size_t(std::max(0, keeper->prewarmCount)));
  }
  run.instances = keeper->InstanceCount();
  run.placed = spawner->Count();
  run.zoneFill = zoneFill->Value();
  // The level and its probes are destroyed, and a frame is run, before the local containers they
  // point into go out of scope.
  engine::Destroy(level);
  e.Frame(SceneFixture::kDt);
  return run;
}

TEST_F(Stream, ShippedSceneSixtySecondsPointsEqualDistinctArrivalsAndPoolsStayAtThePeak) {
  const LevelRun run = PlayShippedScene(*engine_, scene, 2024);
  EXPECT_GT(run.points, 100) << "the stream reaches the goal through the ports";
  EXPECT_EQ(size_t(run.points), run.arrivals) << "one point per distinct arrival, none twice over two gates";
  EXPECT_EQ(run.instances, run.peakAlive) << "each pool holds its own peak of live objects, or its prewarmed count";
  EXPECT_LT(run.instances, size_t(run.placed)) << "returned instances were reused";
  // 59.95 s at one per 0.15 s is 399 whole intervals, so about 449 placements, give or take 3.
  // This counts placements over the whole run, not objects alive at its end.
  EXPECT_NEAR(run.placed, 50 + int((60 - 0.05) / 0.15), 3);
  EXPECT_GE(run.zoneFill, 0.0f);
  EXPECT_LE(run.zoneFill, 1.0f);

  // The same seed on a fresh engine plays the same stream.
  TearDown();
  // Called by hand to replace the engine and the scene in mid-test; the framework's own TearDown
  // at the end then closes this second engine. The run seeds the generator again itself, so the
  // fixture's seed has no effect on the comparison.
  SetUp();
  const LevelRun again = PlayShippedScene(*engine_, scene, 2024);
  EXPECT_EQ(again.points, run.points);
  EXPECT_EQ(again.placed, run.placed);
}

}  // namespace
}  // namespace scenetest
