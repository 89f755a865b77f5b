// The lifecycle order of components across nested objects, scenes, activation and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
// Records each lifecycle callback as "tag:Callback" in one shared list, so that a test can compare
// the exact order across objects and scenes. Tests build objects with Tracer components, run
// frames by hand and clear the list between phases, so each comparison covers only the calls since
// the last clear. Because the list is global, the fixture also empties it before each test.
std::vector<std::string> gTrace;

class Tracer : public Component {
 public:
  explicit Tracer(std::string t = "") : tag(std::move(t)) {}
  std::string tag;
  // Lets a test create or destroy objects in the middle of an update pass.
  std::function<void(Tracer&)> onUpdate;
  void Awake() override { gTrace.push_back(tag + ":Awake"); }
  void OnEnable() override { gTrace.push_back(tag + ":OnEnable"); }
  void Start() override { gTrace.push_back(tag + ":Start"); }
  void Update() override {
    gTrace.push_back(tag + ":Update");
    // Runs after the trace entry is added, so whatever the hook sets off is listed behind this
    // component's own Update.
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { gTrace.push_back(tag + ":LateUpdate"); }
  void OnDisable() override { gTrace.push_back(tag + ":OnDisable"); }
  void OnDestroy() override { gTrace.push_back(tag + ":OnDestroy"); }
};

Tracer* Add(GameObject* o, const std::string& tag) { return o->AddComponent<Tracer>(tag); }

using Trace = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gTrace.clear(); }
  Engine engine;
};
}  // namespace

TEST_F(LifecycleTest, DormantSceneRunsNothingUntilActivatedThenAwakesParentsBeforeChildren) {
  Scene* s = engine.world().CreateScene("level", false);
  GameObject* root = s->CreateObject("root");
  Add(root, "A");
  GameObject* child = root->CreateChild("child");
  Add(child, "B");
  GameObject* off = root->CreateChild("off");
  // Switched off before C is added, so C has never been active when the scene wakes up.
  off->SetActive(false);
  Add(off, "C");
  EXPECT_TRUE(gTrace.empty());

  engine.world().ActivateScene(s);
  // Each object finishes Awake and OnEnable before its child begins; the calls are not grouped by
  // kind. C is missing because its object is inactive.
  EXPECT_EQ(gTrace, (Trace{"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable"}));
  gTrace.clear();
  engine.Frame(1 / 60.f);
  // Within a frame the calls are grouped by kind instead: all starts, then all updates, then all
  // late updates.
  EXPECT_EQ(gTrace, (Trace{"A:Start", "B:Start", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"}));

  // The inactive child awakes only when it is first activated, and starts on the next frame.
  gTrace.clear();
  off->SetActive(true);
  EXPECT_EQ(gTrace, (Trace{"C:Awake", "C:OnEnable"}));
  gTrace.clear();
  engine.Frame(1 / 60.f);
  EXPECT_EQ(gTrace.front(), "C:Start");
}

TEST_F(LifecycleTest, DisableEnableAndDestroyDuringUpdate) {
  Scene* s = engine.world().CreateScene("main");
  GameObject* a = s->CreateObject("a");
  GameObject* b = s->CreateObject("b");
  Tracer* ta = Add(a, "A");
  Add(b, "B");
  // Uses up the Start calls, so the traces below hold only what the later frames do.
  engine.Frame(1 / 60.f);

  // A destroys B during its update: B keeps running until the end of the frame, then goes.
  ta->onUpdate = [b](Tracer&) { Destroy(b); };
  gTrace.clear();
  engine.Frame(1 / 60.f);
  EXPECT_EQ(gTrace, (Trace{"A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate", "B:OnDisable", "B:OnDestroy"}));
  EXPECT_EQ(s->roots().size(), 1u);

  ta->onUpdate = nullptr;
  gTrace.clear();
  a->SetActive(false);
  engine.Frame(1 / 60.f);
  a->SetActive(true);
  // Both calls come straight from SetActive, and the frame between them adds nothing for an
  // inactive object.
  EXPECT_EQ(gTrace, (Trace{"A:OnDisable", "A:OnEnable"}));  // no second Awake or Start
  gTrace.clear();
  ta->SetEnabled(false);
  engine.Frame(1 / 60.f);
  EXPECT_EQ(gTrace, (Trace{"A:OnDisable"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrameAndDestroyedSelfStopsAtFrameEnd) {
  Scene* s = engine.world().CreateScene("main");
  GameObject* a = s->CreateObject("a");
  Tracer* ta = Add(a, "A");
  engine.Frame(1 / 60.f);
  bool added = false;
  ta->onUpdate = [&](Tracer& self) {
    if (added) return;
    added = true;
    Add(self.gameObject()->CreateChild("late"), "L");
    Destroy(&self);
  };
  gTrace.clear();
  engine.Frame(1 / 60.f);
  // L awakes inside the AddComponent call, hence before A's LateUpdate, but gets no update until
  // it has started in the next frame. A asked for its own destruction and still completes the
  // frame.
  EXPECT_EQ(gTrace, (Trace{"A:Update", "L:Awake", "L:OnEnable", "A:LateUpdate", "A:OnDisable", "A:OnDestroy"}));
  gTrace.clear();
  engine.Frame(1 / 60.f);
  EXPECT_EQ(gTrace, (Trace{"L:Start", "L:Update", "L:LateUpdate"}));
}

TEST_F(LifecycleTest, AdditiveAndSingleLoadsAndKeepAcrossScenes) {
  World& w = engine.world();
  Scene* first = w.CreateScene("first");
  GameObject* keeper = first->CreateObject("keeper");
  Add(keeper, "K");
  // Takes the object out of the fate of its scene: "first" is unloaded below, while keeper goes on
  // updating.
  w.KeepAcrossScenes(keeper);
  Add(first->CreateObject("x"), "X");
  Scene* second = w.CreateScene("second");
  Add(second->CreateObject("y"), "Y");
  engine.Frame(1 / 60.f);
  ASSERT_NE(w.GetScene("first"), nullptr);  // additive: both live

  gTrace.clear();
  // Created dormant so that it exists as the scene to spare before the others are unloaded, and is
  // activated only afterwards.
  Scene* third = w.CreateScene("third", false);
  w.UnloadAllExcept(third);
  w.ActivateScene(third);
  engine.Frame(1 / 60.f);
  EXPECT_EQ(w.GetScene("first"), nullptr);
  EXPECT_EQ(w.GetScene("second"), nullptr);
  EXPECT_NE(w.Find("keeper"), nullptr);
  // Unloaded scenes go at the first sweep of the frame, before anything else runs.
  EXPECT_EQ(gTrace, (Trace{"X:OnDisable", "Y:OnDisable", "X:OnDestroy", "Y:OnDestroy", "K:Update", "K:LateUpdate"}));
}

TEST_F(LifecycleTest, RefsGoStaleAfterDestruction) {
  Scene* s = engine.world().CreateScene("main");
  GameObject* a = s->CreateObject("a");
  Ref<GameObject> ref(a);
  Destroy(a);
  // Destroy only marks the object, so code that runs later in the same frame can still reach it
  // through a Ref.
  EXPECT_EQ(ref.Get(), a);  // still there until the frame ends
  engine.Frame(1 / 60.f);
  EXPECT_EQ(ref.Get(), nullptr);
}
