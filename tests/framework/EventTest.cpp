// Event assets: raise order, duplicates, changes during a raise, throwing subscribers, and the
// listener components wired from scene data.
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "FrameworkFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "framework/events/GameEventListener.h"
#include "framework/events/GameEvents.h"
#include "support/LogCheck.h"

using namespace game;
using gametest::Join;
namespace fs = std::filesystem;

namespace {
// Raises game events and checks who is called and in what order, mostly by letting subscribers
// push short marks into one shared trace. The trace is global, so EventTest clears it before each
// test, and TakeEventTrace empties it on every read so that a comparison covers just the raises
// since the last one. In the marks, T or t is a typed call and U or u an untyped one, upper case
// for listener objects. The last test instead loads listener components from JSON and counts the
// calls reaching a component in the scene.
std::vector<std::string> gEventTrace;

std::string TakeEventTrace() {
  std::string s = Join(gEventTrace);
  gEventTrace.clear();
  return s;
}

// A listener object of both kinds, and named callbacks bound as delegates.
struct Both : IGameEventListener<>, IGameEventListener<int32_t> {
  explicit Both(std::string n) : name(std::move(n)) {}
  std::string name;
  void OnEventRaised() override { gEventTrace.push_back("U" + name); }
  void OnEventRaised(const int32_t& v) override { gEventTrace.push_back("T" + name + "=" + std::to_string(v)); }
};
struct Named {
  std::string name;
  void Untyped() { gEventTrace.push_back("u" + name); }
  void Typed(const int32_t& v) { gEventTrace.push_back("t" + name + "=" + std::to_string(v)); }
};
using Cb = Delegate<void()>;
using TypedCb = Delegate<void(const int32_t&)>;
// Both has two listener bases, so a pointer to it could convert to either one; U and T pick the
// base, and with it the list that AddListener puts the object in.
IGameEventListener<>* U(Both& b) { return &b; }
IGameEventListener<int32_t>* T(Both& b) { return &b; }

class EventTest : public gametest::FrameworkTest {
 protected:
  void SetUp() override {
    gEventTrace.clear();
    FrameworkTest::SetUp();
  }
  IntGameEvent& ev() { return ev_; }
  IntGameEvent ev_;
  std::vector<Subscription> subs_;  // declared after the events they unsubscribe from
};
}  // namespace

// Each of the four lists runs from its newest entry to its oldest. Objects a then b were added, so
// b marks first; callbacks x then y were added, so y marks before x.
TEST_F(EventTest, TypedRaiseRunsObjectsBeforeCallbacksTypedBeforeUntypedLastToFirst) {
  Both a("a"), b("b");
  Named x{"x"}, y{"y"};
  // Interleaved additions: the order of kinds does not depend on when each was added.
  subs_.push_back(ev().AddListener(TypedCb::Bind<&Named::Typed>(&x)));
  subs_.push_back(ev().AddListener(Cb::Bind<&Named::Untyped>(&x)));
  subs_.push_back(ev().AddListener(T(a)));
  subs_.push_back(ev().AddListener(U(a)));
  subs_.push_back(ev().AddListener(TypedCb::Bind<&Named::Typed>(&y)));
  subs_.push_back(ev().AddListener(U(b)));
  subs_.push_back(ev().AddListener(T(b)));
  subs_.push_back(ev().AddListener(Cb::Bind<&Named::Untyped>(&y)));
  ev().Raise(7);
  EXPECT_EQ(TakeEventTrace(), "Tb=7 Ta=7 Ub Ua ty=7 tx=7 uy ux");
  ev().Raise();
  EXPECT_EQ(TakeEventTrace(), "Ub Ua uy ux");
  ev().RemoveAll();  // the untyped lists only
  ev().Raise(1);
  EXPECT_EQ(TakeEventTrace(), "Tb=1 Ta=1 ty=1 tx=1");
}

TEST_F(EventTest, DuplicateAddsAreIgnored) {
  Both a("a");
  Named x{"x"};
  GameEvent plain;
  subs_.push_back(plain.AddListener(Cb::Bind<&Named::Untyped>(&x)));
  subs_.push_back(plain.AddListener(Cb::Bind<&Named::Untyped>(&x)));
  subs_.push_back(plain.AddListener(U(a)));
  subs_.push_back(plain.AddListener(U(a)));
  plain.Raise();
  EXPECT_EQ(TakeEventTrace(), "Ua ux");
  // One removal is enough after two adds, because the second add left no extra entry. The freshly
  // bound delegate matches the stored one.
  plain.RemoveListener(Cb::Bind<&Named::Untyped>(&x));
  plain.RemoveListener(U(a));
  plain.Raise();
  EXPECT_EQ(TakeEventTrace(), "");
  EXPECT_EQ(plain.ListenerCount() + plain.ActionCount(), 0u);
}

namespace {
// Subscribers 1..4 added in order run 4, 3, 2, 1; `act` runs inside subscriber 4 (the first to run)
// or inside the one named by `inside`.
struct ChangeCase {
  const char* name;
  int inside;
  std::vector<int> remove;
  bool removeAll;
  bool addNew;
  const char* first;
  const char* second;
};
// An entry removed before its turn is skipped in the same raise: 4 removing 2 gives 4 3 1. One
// removed after its turn is missing from the next raise on: 2 removing 4 gives 4 3 2 1, then 3 2
// 1. An addition waits for the next raise, where 5 comes first as the newest.
const ChangeCase kChanges[] = {
    {"RemovesItself", 3, {3}, false, false, "4 3 2 1", "4 2 1"},
    {"RemovesOneNotYetRun", 4, {2}, false, false, "4 3 1", "4 3 1"},
    {"RemovesSeveralNotYetRun", 4, {3, 2, 1}, false, false, "4", "4"},
    {"RemovesOneAlreadyRun", 2, {4}, false, false, "4 3 2 1", "3 2 1"},
    {"RemoveAll", 3, {}, true, false, "4 3", ""},
    {"AddsDuringRaise", 3, {}, false, true, "4 3 2 1", "5 4 3 2 1"},
};
}  // namespace

TEST_F(EventTest, SubscribersChangedDuringARaise) {
  for (const ChangeCase& c : kChanges) {
    SCOPED_TRACE(c.name);
    GameEvent e;
    // Slots 1 to 4 match the subscriber numbers, 5 is for the one added during the raise and 0
    // stays empty. The callbacks index into this vector, so it is sized up front.
    std::vector<Subscription> subs(6);
    bool acted = false;
    for (int i = 1; i <= 4; ++i)
      subs[i] = e.Listen([&, i] {
        gEventTrace.push_back(std::to_string(i));
        // The change is made once, so the second raise only shows its lasting effect.
        if (i != c.inside || acted) return;
        acted = true;
        for (int r : c.remove) subs[r].Reset();
        if (c.removeAll) e.RemoveAll();
        if (c.addNew) subs[5] = e.Listen([] { gEventTrace.push_back("5"); });
      });
    e.Raise();
    EXPECT_EQ(TakeEventTrace(), c.first);
    e.Raise();
    EXPECT_EQ(TakeEventTrace(), c.second);
  }
}

TEST_F(EventTest, AThrowingSubscriberDoesNotEndTheRaise) {
  testsupport::ExpectLoggedError("[GameEvent]");
  Both a("a");
  auto s1 = ev().Listen([](const int32_t& v) { gEventTrace.push_back(std::string("t").append(std::to_string(v))); });
  // Added after s1, so it runs before it: the t3 mark proves that the raise went on within the
  // same list, and the u mark that it reached the next one.
  auto bad = ev().Listen([](const int32_t&) { throw std::runtime_error("listener boom"); });
  auto s2 = ev().Listen([] { gEventTrace.push_back("u"); });
  subs_.push_back(ev().AddListener(T(a)));
  ev().Raise(3);
  EXPECT_EQ(TakeEventTrace(), "Ta=3 t3 u");
}

TEST_F(EventTest, SubscriptionOutlivingItsEventIsHarmless) {
  Subscription s;
  {
    GameEvent e;
    s = e.Listen([] {});
    EXPECT_TRUE(s.Active());
  }
  EXPECT_FALSE(s.Active());
  s.Reset();
}

namespace {
// Target of the scene's responses. Poke and Take are reflected under their names, because the JSON
// picks a method through its operation string.
class Receiver : public engine::Component {
 public:
  int pokes = 0;
  std::vector<int> values;
  void Poke() { ++pokes; }
  void Take(int v) { values.push_back(v); }
  static void Reflect(engine::TypeBuilder<Receiver>& t) { t.Method("Poke", &Receiver::Poke).Method("Take", &Receiver::Take); }
};

class ListenerComponentTest : public gametest::FrameworkTest {
 protected:
  // Runs inside FrameworkTest::SetUp, before the engine is built, so the event files and the
  // component type exist when the scene is loaded. The process id keeps test processes running
  // side by side in separate folders.
  engine::EngineConfig MakeConfig() override {
    root_ = fs::temp_directory_path() / ("event_listeners_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "events");
    std::ofstream(root_ / "events/level_won.json") << R"({"type": "GameEvent"})";
    std::ofstream(root_ / "events/level_lost.json") << R"({"type": "GameEvent"})";
    std::ofstream(root_ / "events/points.json") << R"({"type": "IntGameEvent", "_debugValue": 5})";
    if (!engine::Registry::Get().Find("EventReceiver")) engine::Registry::Get().Component<Receiver>("EventReceiver");
    return {.contentRoot = root_.string()};
  }
  void TearDown() override {
    FrameworkTest::TearDown();
    fs::remove_all(root_);
  }
  fs::path root_;
};
}  // namespace

TEST_F(ListenerComponentTest, ListenersFromSceneDataInvokeTheirResponses) {
  auto doc = nlohmann::json::parse(R"({"objects": [
    {"name": "Hud", "components": [{"type": "EventReceiver"}]},
    {"name": "OnWin", "components": [{"type": "GameEventListener", "_event": "events/level_won",
       "_response": [{"target": "Hud", "component": "EventReceiver", "operation": "Poke"}]}]},
    {"name": "OnPoints", "components": [{"type": "IntGameEventListener", "_event": "events/points",
       "_response": [{"target": "Hud", "component": "EventReceiver", "operation": "Take"}]}]}]})");
  engine::LoadResult r = engine::SceneLoader::LoadJson(engine().world(), "level", doc, "level.json");
  ASSERT_TRUE(r) << (r.errors.empty() ? "" : r.errors.front());
  auto* hud = r.scene->Find("Hud")->GetComponent<Receiver>();
  // Load has to give the same event objects the scene's listeners refer to, or the raises below
  // would not reach the Hud.
  auto* won = engine().assets().Load<GameEvent>("events/level_won");
  auto* lost = engine().assets().Load<GameEvent>("events/level_lost");
  auto* points = engine().assets().Load<IntGameEvent>("events/points");
  ASSERT_TRUE(hud && won && lost && points);
  EXPECT_EQ(points->_debugValue, 5);

  auto* onPoints = r.scene->Find("OnPoints")->GetComponent<IntGameEventListener>();
  std::vector<int> seen;
  auto code = onPoints->OnRaised([&](const int32_t& v) { seen.push_back(v); });
  won->Raise();
  points->Raise(3);
  points->Raise(4);
  EXPECT_EQ(hud->pokes, 1);
  EXPECT_EQ(hud->values, (std::vector<int>{3, 4}));
  EXPECT_EQ(seen, (std::vector<int>{3, 4}));

  // Disabled listeners hear nothing.
  r.scene->Find("OnPoints")->SetActive(false);
  points->Raise(9);
  EXPECT_EQ(hud->values.size(), 2u);

  // A listener whose event changed moves to the new one when enabled again.
  engine::GameObject* onWin = r.scene->Find("OnWin");
  auto* l = onWin->GetComponent<GameEventListener>();
  l->_event = lost;
  // Switching the object off and on moves the registration from won to lost. After that the raise
  // of won reaches nobody and the raise of lost adds one poke, 1 + 1 = 2.
  onWin->SetActive(false);
  onWin->SetActive(true);
  EXPECT_FALSE(won->HasListener(l));
  EXPECT_TRUE(lost->HasListener(l));
  won->Raise();
  lost->Raise();
  EXPECT_EQ(hud->pokes, 2);
  // Changed while enabled: the old event is left by the next enable as well.
  l->_event = won;
  // Calling Register directly also moves the listener, with no disable in between: it leaves lost
  // and joins won.
  l->Register();
  EXPECT_TRUE(won->HasListener(l));
  EXPECT_FALSE(lost->HasListener(l));
}
