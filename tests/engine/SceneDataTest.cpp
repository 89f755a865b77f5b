// Scenes and prefabs as data: every kind of field round-trips, references wire by path and key,
// scene-wired calls reach their operations, and a bad file reports where and what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "support/LogCheck.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Scene data names these values as text, and SetUp registers the names. The underlying values are
// 0 and 1, so the numbers 7 and -1 in the bad-field cases match neither.
enum class Mood { Calm, Angry };

class Palette : public Asset {
 public:
  Color main;
  int weight = 1;
  static void Reflect(TypeBuilder<Palette>& t) { t.Field("main", &Palette::main).Field("weight", &Palette::weight); }
};

// Carries one field for each kind of value the loader has to convert. poked and lastSaid are left
// out of Reflect: they record what the operations did, and scene data has no name to set them by.
class Widget : public Component {
 public:
  bool flag = false;
  int count = 0;
  float speed = 1;
  std::string label;
  Vec2 offset;
  Color tint;
  Mood mood = Mood::Calm;
  std::vector<int> steps;
  AssetRef<Palette> palette;
  // buddy and buddyWidget are given the same path in the scene below. The declared type decides
  // the result: the object itself for the first, its Widget component for the second.
  ObjectRef<GameObject> buddy;
  ObjectRef<Widget> buddyWidget;
  CallList onPoke;
  int poked = 0;
  std::string lastSaid;
  void Poke() { ++poked; }
  void Say(std::string s) { lastSaid = s; }
  static void Reflect(TypeBuilder<Widget>& t) {
    t.Field("flag", &Widget::flag).Field("count", &Widget::count).Field("speed", &Widget::speed);
    t.Field("label", &Widget::label).Field("offset", &Widget::offset).Field("tint", &Widget::tint);
    t.Field("mood", &Widget::mood).Field("steps", &Widget::steps).Field("palette", &Widget::palette);
    t.Field("buddy", &Widget::buddy).Field("buddyWidget", &Widget::buddyWidget).Field("onPoke", &Widget::onPoke);
    t.Method("Poke", &Widget::Poke).Method("Say", &Widget::Say);
  }
};

class SceneDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's files. Tests
    // within one process share the path, so TearDown has to empty it for the next one.
    root_ = fs::temp_directory_path() / ("scene_data_" + std::to_string(::getpid()));
    // The folders come before the first Write, because an output stream does not create missing
    // parent directories.
    fs::create_directories(root_ / "scenes");
    fs::create_directories(root_ / "prefabs");
    fs::create_directories(root_ / "palettes");
    Write("palettes/warm.json", R"({"type": "Palette", "main": "#ff8800", "weight": 3})");
    engine_ = std::make_unique<Engine>(EngineConfig{.contentRoot = root_.string()});
    Registry& r = Registry::Get();
    r.Enum<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
    r.Asset<Palette>("TestPalette");
    r.Asset<Palette>("Palette");
    r.Component<Widget>("Widget");
  }
  void TearDown() override {
    // The engine goes first, since root_ is its content root and the files should outlast whatever
    // reads them.
    engine_.reset();
    fs::remove_all(root_);
  }
  // The temporary stream is flushed and closed at the end of the statement, so the file is
  // complete before a following load opens it. An existing file is replaced.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }
  World& world() { return engine_->world(); }

  fs::path root_;
  std::unique_ptr<Engine> engine_;
};

// Board refers to Cell, which appears later in the document as its own child, so a reference
// cannot be wired while its component is being read. Paths start at a root object: "Board/Cell".
const char* kScene = R"({"objects": [
  {"name": "Board", "transform": {"position": [10, 20], "rotation": 45, "scale": [2, 2]},
   "components": [{"type": "Widget", "flag": true, "count": 7, "speed": 2.5, "label": "hi", "offset": [1, 2],
                   "tint": "#11223344", "mood": "Angry", "steps": [1, 2, 3], "palette": "palettes/warm",
                   "buddy": "Board/Cell", "buddyWidget": "Board/Cell",
                   "onPoke": [{"target": "Board/Cell", "component": "Widget", "operation": "Poke"},
                              {"target": "Board/Cell", "component": "Widget", "operation": "Say", "argument": "ouch"}]}],
   "children": [{"name": "Cell", "active": false, "layer": 3, "tag": "cell", "components": [{"type": "Widget"}]}]}
]})";
}  // namespace

TEST_F(SceneDataTest, SceneRoundTripsAndWiresReferences) {
  auto doc = nlohmann::json::parse(kScene);
  LoadResult r = SceneLoader::LoadJson(world(), "one", doc, "one.json");
  ASSERT_TRUE(r) << (r.errors.empty() ? "" : r.errors.front());
  GameObject* board = r.scene->Find("Board");
  GameObject* cell = r.scene->Find("Board/Cell");
  // An assertion that stops the test, because the lines below dereference both pointers.
  ASSERT_TRUE(board && cell);
  auto* w = board->GetComponent<Widget>();
  EXPECT_TRUE(w->flag);
  EXPECT_EQ(w->count, 7);
  EXPECT_EQ(w->mood, Mood::Angry);
  EXPECT_EQ(w->steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(w->tint, Color::Hex(0x11223344, true));
  ASSERT_TRUE(w->palette);
  EXPECT_EQ(w->palette->weight, 3);
  EXPECT_EQ(w->buddy.Get(), cell);
  EXPECT_EQ(w->buddyWidget.Get(), cell->GetComponent<Widget>());
  EXPECT_FALSE(cell->activeSelf());
  EXPECT_EQ(cell->layer, 3);
  EXPECT_FLOAT_EQ(board->transform().localRotation(), 45);

  // Cell is inactive, yet both calls reach it: being switched off does not make a target count as
  // gone.
  w->onPoke.Invoke();
  EXPECT_EQ(cell->GetComponent<Widget>()->poked, 1);
  EXPECT_EQ(cell->GetComponent<Widget>()->lastSaid, "ouch");

  // Written out and read back, the scene writes out the same document again.
  nlohmann::json saved = SceneLoader::Save(*r.scene);
  // Loaded additively because scene "one" must stay alive: the last check still reads the palette
  // through w.
  LoadResult again = SceneLoader::LoadJson(world(), "two", saved, "two.json", LoadSceneMode::Additive);
  ASSERT_TRUE(again);
  EXPECT_EQ(SceneLoader::Save(*again.scene), saved);
  // Compares addresses, not contents: both scenes must share one loaded Palette rather than hold
  // equal copies.
  EXPECT_EQ(again.scene->Find("Board")->GetComponent<Widget>()->palette.Get(), w->palette.Get());
}

TEST_F(SceneDataTest, BadFieldsAreReportedWithFileAndPathAndBuildNothing) {
  testsupport::ExpectLoggedError("[SceneLoader]");
  struct Case {
    const char* component;
    // Looked for anywhere within the first error, so a case may leave out the file name or the
    // path when another case already covers it.
    const char* expect;
  };
  // The mood 4294967297 is 2^32 + 1. Cut down to 32 bits it would become 1, which is Angry, so the
  // range has to be checked before the number is narrowed.
  const Case cases[] = {
      {R"({"type": "Widget", "count": "seven"})", "one.json: objects[0].components[0].count: expected an integer, got a string"},
      {R"({"type": "Widget", "mood": "Sleepy"})", "objects[0].components[0].mood: unknown name \"Sleepy\""},
      {R"({"type": "Widget", "mood": 7})", "one.json: objects[0].components[0].mood: expected one of Calm, Angry, got 7"},
      {R"({"type": "Widget", "mood": -1})", "objects[0].components[0].mood: expected one of Calm, Angry, got -1"},
      {R"({"type": "Widget", "mood": 4294967297})", "mood: expected one of Calm, Angry, got 4294967297"},
      {R"({"type": "Widget", "speeed": 1})", "\"Widget\" has no field \"speeed\""},
      {R"({"type": "Nope"})", "objects[0].components[0].type: unknown component type \"Nope\""},
      {R"({"type": "Widget", "buddy": "Missing/Path"})", "objects[0].components[0].buddy: no object at path \"Missing/Path\""},
      {R"({"type": "Widget", "palette": "palettes/none"})", "objects[0].components[0].palette: asset \"palettes/none\" not found"},
      {R"({"type": "Widget", "palette": "../../etc/passwd"})", "is not a valid asset key"},
      {R"({"type": "Widget", "tint": "red"})", "expected a colour"},
      {R"({"type": "Widget", "onPoke": [{"target": "A", "component": "Widget", "operation": "Explode"}]})", "has no operation \"Explode\""},
  };
  for (const auto& k : cases) {
    // Wraps the component as the sole one of a single object, which is why the expected paths
    // begin with objects[0].components[0].
    auto doc = nlohmann::json::parse(std::string(R"({"objects": [{"name": "A", "components": [)") + k.component + "]}]}");
    LoadResult r = SceneLoader::LoadJson(world(), "bad", doc, "one.json");
    EXPECT_FALSE(r) << k.component;
    // Calling front() on an empty list is undefined, so this stops the whole test, while the
    // EXPECT checks let the remaining cases run.
    ASSERT_FALSE(r.errors.empty()) << k.component;
    EXPECT_NE(r.errors.front().find(k.expect), std::string::npos) << r.errors.front();
  }
  // One frame passes before the check, so a half-built scene that surfaced only once the loop ran
  // would be noticed too.
  engine_->Frame(0);
  EXPECT_EQ(world().GetScene("bad"), nullptr);
  for (auto& s : world().scenes()) EXPECT_NE(s->name(), "bad");
}

TEST_F(SceneDataTest, MissingTruncatedAndHostileFilesFailCleanly) {
  testsupport::ExpectLoggedError("[SceneLoader]");
  // The text breaks off inside a key, so parsing fails. The next file is valid JSON, but its top
  // level is an array where an object is needed.
  Write("scenes/truncated.json", R"({"objects": [{"name": "A", "comp)");
  Write("scenes/wrongshape.json", R"([1, 2, 3])");
  EXPECT_FALSE(SceneLoader::Load(world(), "missing"));
  EXPECT_FALSE(SceneLoader::Load(world(), "truncated"));
  EXPECT_FALSE(SceneLoader::Load(world(), "wrongshape"));
  EXPECT_FALSE(SceneLoader::Load(world(), "../scenes/truncated"));
}

TEST_F(SceneDataTest, PrefabsInstantiateCloneAndRejectLoops) {
  testsupport::ExpectLoggedError("[SceneLoader]");
  // "Lid" is relative to the prefab's own root. A path through "Crate" would stop matching once
  // the scene below renames the instance to C1.
  Write("prefabs/crate.json", R"({"name": "Crate", "components": [{"type": "Widget", "buddy": "Lid"}],
                                  "children": [{"name": "Lid"}]})");
  // The prefab is built from itself, so expanding it would never end. The expected "too deep"
  // error shows that nesting has a limit.
  Write("prefabs/loop.json", R"({"prefab": "prefabs/loop"})");
  Write("scenes/yard.json", R"({"objects": [{"prefab": "prefabs/crate", "name": "C1", "transform": {"position": [5, 0]}}]})");
  LoadResult r = SceneLoader::Load(world(), "yard");
  ASSERT_TRUE(r);
  GameObject* c1 = r.scene->Find("C1");
  ASSERT_NE(c1, nullptr);
  EXPECT_EQ(c1->GetComponent<Widget>()->buddy.Get(), c1->Find("Lid"));
  EXPECT_EQ(c1->transform().localPosition(), Vec2(5, 0));

  // A second instance in the same scene holds another child named Lid, so the next check fails if
  // the reference is looked up across the scene and finds C1's.
  GameObject* c2 = SceneLoader::Instantiate("prefabs/crate", r.scene);
  ASSERT_NE(c2, nullptr);
  EXPECT_EQ(c2->GetComponent<Widget>()->buddy.Get(), c2->Find("Lid"));
  GameObject* copy = SceneLoader::Clone(*c1);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Widget>()->buddy.Get(), copy->Find("Lid")) << "a clone refers to its own parts";

  std::vector<std::string> errors;
  EXPECT_EQ(SceneLoader::BuildPrefab("prefabs/loop", &errors), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("too deep"), std::string::npos);
}

TEST_F(SceneDataTest, CallsToGoneTargetsAreSkippedAndTheRestRun) {
  // The number 12 stands where Say takes a string. The load still succeeds, and the call is
  // dropped when the list is invoked.
  auto doc = nlohmann::json::parse(R"({"objects": [
    {"name": "A", "components": [{"type": "Widget", "onPoke": [
        {"target": "B", "component": "Widget", "operation": "Poke"},
        {"target": "A", "component": "Widget", "operation": "Say", "argument": 12},
        {"target": "A", "component": "Widget", "operation": "Poke"}]}]},
    {"name": "B", "components": [{"type": "Widget"}]}]})");
  LoadResult r = SceneLoader::LoadJson(world(), "calls", doc, "calls.json");
  ASSERT_TRUE(r);
  auto* a = r.scene->Find("A")->GetComponent<Widget>();
  Destroy(r.scene->Find("B"));
  // Destroy takes effect during a frame, so B is really gone when the calls run.
  engine_->Frame(0);
  a->onPoke.Invoke();  // B is gone; the string call has a bad argument; the last call still runs
  EXPECT_EQ(a->poked, 1);
  // Still empty rather than "12": the number is not converted to text to make the call fit.
  EXPECT_EQ(a->lastSaid, "");
}
