// The lifecycle steps of scene entities and entity assets, and their tick subscriptions.
#include <filesystem>
#include <fstream>

#include "FrameworkFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "framework/entity/EntityAsset.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"

using namespace game;
using gametest::Join;
namespace fs = std::filesystem;

namespace {
// One trace shared by every traced entity and asset. Entries don't say who wrote them, so a test
// with several objects has to tell them apart by order and flags.
std::vector<std::string> gTrace;

// The same hooks for scene entities and for assets. None of them calls Base, yet the runner's
// counts still follow the flags, so the tick subscriptions are made outside these steps.
template <class Base>
class Traced : public Base {
 public:
  void BindVariable() override { gTrace.push_back("Bind"); }
  void ListenEvents() override { gTrace.push_back("Listen"); }
  void Initialize() override { gTrace.push_back("Init"); }
  void Tick() override { gTrace.push_back("Tick"); }
  void LateTick() override { gTrace.push_back("Late"); }
  void FixedTick() override { gTrace.push_back("Fixed"); }
  void DoEnable() override { gTrace.push_back("DoEnable"); }
  void DoDisable() override { gTrace.push_back("DoDisable"); }
  void StopListenEvents() override { gTrace.push_back("StopListen"); }
  void UnbindVariable() override { gTrace.push_back("Unbind"); }
  void CleanUp() override { gTrace.push_back("CleanUp"); }
};
class TraceEntity : public Traced<SceneEntity> {};
class TraceAsset : public Traced<EntityAsset> {};

// Hears `enabled` while enabled (subscribed in its enable step, which may run twice) and `always`
// from Awake for its whole life; counts what it heard.
class KeepingEntity : public SceneEntity {
 public:
  // Raw pointers that the test sets while the object is inactive. Null means that event is not
  // subscribed to.
  GameEvent* enabled = nullptr;
  GameEvent* always = nullptr;
  int heardEnabled = 0, heardAlways = 0;
  // Runs at the first activation rather than at AddComponent, which is what gives the test time to
  // set always. The base version is called explicitly because this override replaces it.
  void Awake() override {
    SceneEntity::Awake();
    if (always) KeepUntilDestroy(always->AddListener(GameEvent::Callback::Bind<&KeepingEntity::OnAlways>(this)));
  }
  void DoEnable() override {
    // The first condition makes a repeated enable step harmless: something is already kept for
    // this period, so nothing is added until a disable has dropped it.
    if (SubscribedUntilDisable() || !enabled) return;
    KeepUntilDisable(enabled->AddListener(GameEvent::Callback::Bind<&KeepingEntity::OnEnabled>(this)));
  }
  // Repeats the enable step alone, with no disable in between, which switching the object's active
  // state could not do.
  void EnableStepAgain() { DoEnable(); }
  void OnEnabled() { ++heardEnabled; }
  void OnAlways() { ++heardAlways; }
};

void RegisterTraceTypes() {
  auto& r = engine::Registry::Get();
  // The registry outlives a single test, and SetUp calls this before each one. The first name
  // stands for all three types, so they must be registered together.
  if (r.Find("TraceEntity")) return;
  // TraceEntity declares no fields of its own. The "id" and "tick" set in scene data below reach
  // it through Base.
  r.Component<TraceEntity>("TraceEntity").Base<SceneEntity>();
  r.Component<KeepingEntity>("KeepingEntity").Base<SceneEntity>();
  r.Asset<TraceAsset>("TraceAsset").Base<EntityAsset>();
}

// Empties the trace as it reads it, so each expectation sees just the steps since the previous
// one.
std::string Take() {
  std::string s = Join(gTrace);
  gTrace.clear();
  return s;
}

class EntityLifecycleTest : public gametest::FrameworkTest {
 protected:
  void SetUp() override {
    // Entities still alive when an earlier test ended may have traced their teardown, which would
    // otherwise show up in this test's first Take.
    gTrace.clear();
    FrameworkTest::SetUp();
    RegisterTraceTypes();
  }
};

struct LifecycleCase {
  const char* name;
  bool tick, lateTick, fixedTick, initOnStart;
  // Trace of each stage: created, first frame, disabled, enabled again, a frame, destroyed (the engine
  // destroys at its first sweep of the frame, right after the fixed step).
  const char* stages[6];
};

// Init stands in the first-frame stage alone: enabling again repeats Bind, Listen and DoEnable but
// does not initialize twice. Within a frame the order is Init, Fixed, Tick, Late. In the last
// stage Fixed still runs before the sweep, while Tick and Late would come after it and are absent.
const LifecycleCase kLifecycle[] = {
    {"NoTicks", false, false, false, true,
     {"Bind Listen DoEnable", "Init", "DoDisable StopListen Unbind", "Bind Listen DoEnable", "",
      "DoDisable StopListen Unbind CleanUp"}},
    {"TickAndLate", true, true, false, true,
     {"Bind Listen DoEnable", "Init Tick Late", "DoDisable StopListen Unbind", "Bind Listen DoEnable", "Tick Late",
      "DoDisable StopListen Unbind CleanUp"}},
    {"FixedWithoutInitOnStart", false, false, true, false,
     {"Bind Listen DoEnable", "Fixed", "DoDisable StopListen Unbind", "Bind Listen DoEnable", "Fixed",
      "Fixed DoDisable StopListen Unbind CleanUp"}},
    {"AllThree", true, true, true, true,
     {"Bind Listen DoEnable", "Init Fixed Tick Late", "DoDisable StopListen Unbind", "Bind Listen DoEnable",
      "Fixed Tick Late", "Fixed DoDisable StopListen Unbind CleanUp"}},
};
}  // namespace

TEST_F(EntityLifecycleTest, SceneEntityStepsRunInOrderAndTicksFollowTheFlags) {
  for (const LifecycleCase& c : kLifecycle) {
    SCOPED_TRACE(c.name);
    gTrace.clear();
    engine::GameObject* obj = engine().world().CreateScene(c.name)->CreateObject("obj");
    // Inactive before the component is added, so the flags below are in place when the enable step
    // reads them. On an active object it would run with the defaults.
    obj->SetActive(false);
    auto* e = obj->AddComponent<TraceEntity>();
    e->tick = c.tick;
    e->lateTick = c.lateTick;
    e->fixedTick = c.fixedTick;
    e->initOnStart = c.initOnStart;
    obj->SetActive(true);
    EXPECT_EQ(Take(), c.stages[0]);
    const size_t expectTicks = c.tick ? 1 : 0, expectLate = c.lateTick ? 1 : 0, expectFixed = c.fixedTick ? 1 : 0;
    // Counted before a frame has run: the subscription belongs to enabling, not to the first
    // frame.
    EXPECT_EQ(runner->TickCount(), expectTicks);
    EXPECT_EQ(runner->LateTickCount(), expectLate);
    EXPECT_EQ(runner->FixedTickCount(), expectFixed);
    Frames();
    EXPECT_EQ(Take(), c.stages[1]);
    obj->SetActive(false);
    EXPECT_EQ(Take(), c.stages[2]);
    EXPECT_EQ(runner->TickCount() + runner->LateTickCount() + runner->FixedTickCount(), 0u);
    obj->SetActive(true);
    EXPECT_EQ(Take(), c.stages[3]);
    // Enabled again: in each list once, not twice.
    EXPECT_EQ(runner->TickCount(), expectTicks);
    EXPECT_EQ(runner->LateTickCount(), expectLate);
    EXPECT_EQ(runner->FixedTickCount(), expectFixed);
    Frames();
    EXPECT_EQ(Take(), c.stages[4]);
    engine::Destroy(obj);
    Frames();
    EXPECT_EQ(Take(), c.stages[5]);
    EXPECT_EQ(runner->TickCount() + runner->LateTickCount() + runner->FixedTickCount(), 0u);
    // One more frame, to show that nothing still calls into the destroyed entity.
    Frames();
    EXPECT_EQ(Take(), "");
  }
}

TEST_F(EntityLifecycleTest, FlagsFromSceneDataAndKeepAcrossScenes) {
  auto doc = nlohmann::json::parse(R"({"objects": [
    {"name": "Keeper", "components": [{"type": "TraceEntity", "id": "keeper", "tick": true, "isDontDestroyOnLoad": true}]},
    {"name": "Local", "components": [{"type": "TraceEntity", "initOnStart": false}]}]})");
  engine::LoadResult r = engine::SceneLoader::LoadJson(engine().world(), "level", doc, "level.json");
  ASSERT_TRUE(r) << (r.errors.empty() ? "" : r.errors.front());
  // Looked up through the world because the entity has already left the "level" scene for the
  // persistent one.
  engine::GameObject* keeper = engine().world().Find("Keeper");
  ASSERT_TRUE(keeper);
  EXPECT_EQ(keeper->scene(), engine().world().persistentScene());
  EXPECT_EQ(keeper->GetComponent<TraceEntity>()->GetId(), "keeper");
  Frames();
  // The two enable sequences are one for each entity. Init and Tick are both Keeper's, since Local
  // turns initOnStart off and has no tick flag.
  EXPECT_EQ(Take(), "Bind Listen DoEnable Bind Listen DoEnable Init Tick");

  // A new scene alone: the local entity goes, the kept one stays and keeps ticking.
  engine().world().UnloadAllExcept(engine().world().CreateScene("next"));
  Frames();
  // Everything up to CleanUp is Local's, and the Tick is Keeper's: the unloaded entity is gone
  // before the ticks of that frame.
  EXPECT_EQ(Take(), "DoDisable StopListen Unbind CleanUp Tick");
  Frames();
  EXPECT_EQ(Take(), "Tick");
}

TEST_F(EntityLifecycleTest, EntityAssetEnablesWhenLoadedAndLeavesInitializeToItsOwner) {
  fs::path root = fs::temp_directory_path() / ("entity_asset_" + std::to_string(::getpid()));
  fs::create_directories(root / "config");
  std::ofstream(root / "config/ticker.json") << R"({"type": "TraceAsset", "id": "ticker", "tick": true, "lateTick": true})";
  {
    // The inner scope ends the database's life while the asset is still enabled, which is the case
    // checked after the block.
    engine::AssetDatabase db(root.string());
    auto* a = db.Load<TraceAsset>("config/ticker");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetId(), "ticker");
    // Loading alone enables the asset, with no frame run. No Init follows here or in the frame
    // below, although it already ticks.
    EXPECT_EQ(Take(), "Bind Listen DoEnable");
    Frames();
    EXPECT_EQ(Take(), "Tick Late");
    a->Disable();
    EXPECT_EQ(Take(), "DoDisable StopListen Unbind");
    Frames();
    EXPECT_EQ(Take(), "");
    a->Enable();
    a->Enable();  // already enabled: nothing
    EXPECT_EQ(Take(), "Bind Listen DoEnable");
    // The second Enable must not add a second entry, or the asset would tick twice a frame.
    EXPECT_EQ(runner->TickCount(), 1u);
  }
  // The database (and the enabled asset) is gone: the runner holds nothing of it.
  EXPECT_EQ(runner->TickCount(), 0u);
  Frames();
  fs::remove_all(root);
}

TEST_F(EntityLifecycleTest, TickFlagsChangedWhileEnabledLeaveNothingBehind) {
  // Flags cleared, and set, while enabled: the disable removes what the enable added, and a flag
  // set meanwhile takes effect at the next enable.
  engine::GameObject* obj = engine().world().CreateScene("flags")->CreateObject("obj");
  obj->SetActive(false);
  auto* e = obj->AddComponent<TraceEntity>();
  e->tick = true;
  e->fixedTick = true;
  obj->SetActive(true);
  EXPECT_EQ(runner->TickCount(), 1u);
  // The enable added one tick and one fixed entry. With the flags now swapped to late, a disable
  // that went by the current flags would leave both behind, so what was added has to be remembered
  // apart from them.
  e->tick = false;
  e->fixedTick = false;
  e->lateTick = true;
  obj->SetActive(false);
  EXPECT_EQ(runner->TickCount() + runner->LateTickCount() + runner->FixedTickCount(), 0u);
  obj->SetActive(true);
  EXPECT_EQ(runner->LateTickCount(), 1u);
  EXPECT_EQ(runner->TickCount() + runner->FixedTickCount(), 0u);
  // Destroying an enabled entity disables it first, so the same rule is tested once more with the
  // late entry.
  e->lateTick = false;
  engine::Destroy(obj);
  Frames();
  EXPECT_EQ(runner->TickCount() + runner->LateTickCount() + runner->FixedTickCount(), 0u);
  Frames();  // a stale entry would call into the destroyed entity here

  fs::path root = fs::temp_directory_path() / ("entity_flags_" + std::to_string(::getpid()));
  fs::create_directories(root / "config");
  std::ofstream(root / "config/ticker.json") << R"({"type": "TraceAsset", "id": "ticker", "tick": true})";
  {
    engine::AssetDatabase db(root.string());
    auto* a = db.Load<TraceAsset>("config/ticker");
    ASSERT_TRUE(a);
    a->tick = false;
    a->Disable();
    EXPECT_EQ(runner->TickCount(), 0u);
    a->Enable();
    // Cleared again just before the database goes, so the asset's destruction, not a call to
    // Disable, has to remove the entry.
    a->tick = false;
  }
  EXPECT_EQ(runner->TickCount(), 0u);
  Frames();
  fs::remove_all(root);
}

TEST_F(EntityLifecycleTest, KeptSubscriptionsEndWithTheirPeriod) {
  // Declared in the test itself because the entity holds plain pointers to them. It is destroyed
  // and swept before they go out of scope.
  GameEvent enabled, always;
  engine::GameObject* obj = engine().world().CreateScene("keep")->CreateObject("obj");
  obj->SetActive(false);
  auto* e = obj->AddComponent<KeepingEntity>();
  e->enabled = &enabled;
  e->always = &always;
  obj->SetActive(true);
  e->EnableStepAgain();  // the same enable period: no second subscription
  enabled.Raise();
  always.Raise();
  EXPECT_EQ(e->heardEnabled, 1);
  EXPECT_EQ(e->heardAlways, 1);
  EXPECT_EQ(enabled.ActionCount(), 1u);

  // A disable drops what the enable step kept; what Awake kept stays.
  obj->SetActive(false);
  // Raised while disabled: heardEnabled stays at 1 and heardAlways goes to 2.
  enabled.Raise();
  always.Raise();
  EXPECT_EQ(e->heardEnabled, 1);
  EXPECT_EQ(e->heardAlways, 2);
  EXPECT_EQ(enabled.ActionCount(), 0u);

  // Enabled again: subscribed once more, once.
  obj->SetActive(true);
  enabled.Raise();
  EXPECT_EQ(e->heardEnabled, 2);
  EXPECT_EQ(enabled.ActionCount(), 1u);

  // Destroyed while enabled: both sets are undone.
  engine::Destroy(obj);
  Frames();
  // Raised after the entity has been freed: a subscription left behind would call into it here.
  enabled.Raise();
  always.Raise();
  EXPECT_EQ(enabled.ActionCount() + always.ActionCount(), 0u);
}
