// Prefab instances override their prefab: a component entry sets fields on the prefab's n-th
// component of its type, children match by name, prefabs nest, a saved instance keeps only what
// differs and loads back the same, and a clone keeps its references to objects outside itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "support/LogCheck.h"

using namespace engine;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Loads, saves, clones and instantiates prefab instances in a temporary content folder and checks
// which values come from the prefab and which from the instance. Part carries plain fields and
// three kinds of reference (an object, a component and a call list), so one component can show
// whether references stay inside an instance or lead out of it. The fixture writes the prefab
// files, starts an engine on that folder and registers both component types, which has to happen
// before a prefab or scene naming them is loaded.
class Part : public Component {
 public:
  int count = 0;
  std::string label;
  ObjectRef<GameObject> buddy;
  ObjectRef<Part> other;
  CallList onPoke;
  // Not listed in Reflect, so it is neither loaded nor saved: a plain counter of the calls that
  // arrived.
  int poked = 0;
  void Poke() { ++poked; }
  // The names given here are the ones the JSON uses. A key that is not among them is a load error,
  // and a call list can name "Poke" only because it is registered as a method.
  static void Reflect(TypeBuilder<Part>& t) {
    t.Field("count", &Part::count).Field("label", &Part::label).Field("buddy", &Part::buddy);
    t.Field("other", &Part::other).Field("onPoke", &Part::onPoke).Method("Poke", &Part::Poke);
  }
};

// A second component type, used to show that override entries are counted per type.
class Marker : public Component {
 public:
  int value = 0;
  static void Reflect(TypeBuilder<Marker>& t) { t.Field("value", &Marker::value); }
};

// Returns the parts in component order, so index n is the part that the n-th PrefabPart entry of
// an override addresses. A null object gives an empty list, which lets the size checks fail
// cleanly instead of crashing.
std::vector<Part*> Parts(const GameObject* obj) {
  std::vector<Part*> out;
  if (obj) obj->GetComponents(out);
  return out;
}

class PrefabOverrideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together give each test its own folder, even when several
    // run at once.
    root_ = fs::temp_directory_path() / ("prefab_override_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root_ / "scenes");
    fs::create_directories(root_ / "prefabs");
    // A crate: two parts (the first points at its lid), a lid and a label.
    Write("prefabs/crate.json", R"({"name": "Crate", "components": [
        {"type": "PrefabPart", "count": 1, "label": "crate", "buddy": "Lid"}, {"type": "PrefabPart", "count": 2}],
      "children": [{"name": "Lid", "components": [{"type": "PrefabPart", "count": 3}]}, {"name": "Label"}]})");
    // A stack nests two crates and overrides them.
    Write("prefabs/stack.json", R"({"name": "Stack", "children": [
        {"prefab": "prefabs/crate", "name": "Bottom", "components": [{"type": "PrefabPart", "count": 10}]},
        {"prefab": "prefabs/crate", "name": "Top", "transform": {"position": [0, 150]},
         "children": [{"name": "Lid", "tag": "open"}]}]})");
    // A variant: a prefab that is an instance of another.
    Write("prefabs/big_crate.json", R"({"prefab": "prefabs/crate", "name": "BigCrate", "components": [{"type": "PrefabPart", "count": 100}]})");
    engine_ = std::make_unique<Engine>(EngineConfig{.contentRoot = root_.string()});
    Registry::Get().Component<Part>("PrefabPart");
    Registry::Get().Component<Marker>("PrefabMarker");
  }
  void TearDown() override {
    // The engine goes before its content folder does.
    engine_.reset();
    fs::remove_all(root_);
  }
  // The temporary stream closes at the end of the statement, so the file is complete when Write
  // returns.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }
  World& world() { return engine_->world(); }

  fs::path root_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace

TEST_F(PrefabOverrideTest, InstancesOverrideNestSaveAndClone) {
  // Each check runs twice, on the loaded scene and on the scene reloaded from its saved form, so
  // it must only look and not change anything.
  struct Case {
    const char* what;
    const char* instance;  // a root object of the scene (beside "Other", which has a part)
    std::function<void(GameObject*, Scene*)> check;
    bool savesAsWritten;  // the saved instance is exactly the entry it was loaded from
  };
  const Case cases[] = {
      {"override a field", R"({"prefab": "prefabs/crate", "name": "Field", "components": [{"type": "PrefabPart", "count": 7}]})",
       [](GameObject* o, Scene*) {
         auto p = Parts(o);
         ASSERT_EQ(p.size(), 2u);
         EXPECT_EQ(p[0]->count, 7);
         EXPECT_EQ(p[0]->label, "crate") << "fields the entry does not name keep the prefab's values";
         EXPECT_EQ(p[0]->buddy.Get(), o->Find("Lid")) << "the prefab's own references still point inside the instance";
         EXPECT_EQ(p[1]->count, 2);
       },
       true},
      {"override the second of a type", R"({"prefab": "prefabs/crate", "name": "Second",
          "components": [{"type": "PrefabPart"}, {"type": "PrefabPart", "label": "second"}]})",
       [](GameObject* o, Scene*) {
         auto p = Parts(o);
         ASSERT_EQ(p.size(), 2u);
         // The first entry names only its type. It changes nothing but is needed as a placeholder,
         // so that the entry after it counts as the second part.
         EXPECT_EQ(p[0]->label, "crate");
         EXPECT_EQ(p[1]->label, "second");
         EXPECT_EQ(p[1]->count, 2);
       },
       true},
      {"add a component", R"({"prefab": "prefabs/crate", "name": "Added", "transform": {"rotation": 30},
          "components": [{"type": "PrefabMarker", "value": 5}, {"type": "PrefabPart"}, {"type": "PrefabPart"},
                         {"type": "PrefabPart", "count": 9}]})",
       [](GameObject* o, Scene*) {
         auto p = Parts(o);
         // The marker entry does not count towards the parts. The first two PrefabPart entries
         // match the crate's own two, and the third has no counterpart, so it adds a part with
         // count 9.
         ASSERT_EQ(p.size(), 3u);
         EXPECT_EQ(p[2]->count, 9);
         ASSERT_NE(o->GetComponent<Marker>(), nullptr);
         EXPECT_EQ(o->GetComponent<Marker>()->value, 5);
         EXPECT_FLOAT_EQ(o->transform().localRotation(), 30);
       },
       false},
      {"override a child, add a child", R"({"prefab": "prefabs/crate", "name": "Kids",
          "children": [{"name": "Lid", "active": false, "components": [{"type": "PrefabPart", "count": 30}]},
                       {"name": "Sticker", "components": [{"type": "PrefabMarker", "value": 1}]}]})",
       [](GameObject* o, Scene*) {
         // "Lid" matches a child of the crate and changes it, while "Sticker" matches none and is
         // added. With the untouched "Label" that makes three.
         ASSERT_EQ(o->children().size(), 3u);
         GameObject* lid = o->Find("Lid");
         ASSERT_NE(lid, nullptr);
         EXPECT_FALSE(lid->activeSelf());
         ASSERT_EQ(Parts(lid).size(), 1u);
         EXPECT_EQ(Parts(lid)[0]->count, 30);
         ASSERT_NE(o->Find("Sticker"), nullptr);
         EXPECT_EQ(o->Find("Sticker")->GetComponent<Marker>()->value, 1);
       },
       false},
      {"nested prefab in prefab", R"({"prefab": "prefabs/stack", "name": "Stacked",
          "children": [{"name": "Top", "components": [{"type": "PrefabPart", "label": "top"}]}]})",
       [](GameObject* o, Scene*) {
         GameObject* bottom = o->Find("Bottom");
         GameObject* top = o->Find("Top");
         ASSERT_TRUE(bottom && top);
         EXPECT_EQ(Parts(bottom)[0]->count, 10);
         EXPECT_EQ(Parts(bottom)[0]->label, "crate");
         // The crate's reference "Lid" is resolved within the nested crate, so Bottom and Top each
         // point at their own lid although both lids have the same name.
         EXPECT_EQ(Parts(bottom)[0]->buddy.Get(), o->Find("Bottom/Lid"));
         EXPECT_EQ(Parts(top)[0]->label, "top");
         // Top's count is still the crate's 1: the 10 in the stack is addressed to Bottom alone.
         EXPECT_EQ(Parts(top)[0]->count, 1);
         EXPECT_EQ(top->transform().localPosition(), Vec2(0, 150));
         // Set by the stack on a child of its nested crate, and kept although the scene entry
         // overrides Top as well.
         EXPECT_EQ(o->Find("Top/Lid")->tag, "open");
         EXPECT_EQ(bottom->prefabKey, "prefabs/crate");
       },
       true},
      {"an instance of a variant", R"({"prefab": "prefabs/big_crate", "name": "Big", "children": [{"name": "Lid", "tag": "shut"}]})",
       [](GameObject* o, Scene*) {
         // The values come in layers: the crate says 1, the variant says 100, and the scene entry
         // leaves the count alone.
         EXPECT_EQ(Parts(o)[0]->count, 100);
         EXPECT_EQ(Parts(o)[0]->buddy.Get(), o->Find("Lid"));
         EXPECT_EQ(o->Find("Lid")->tag, "shut");
       },
       true},
      {"an override refers into the scene", R"({"prefab": "prefabs/crate", "name": "Wired",
          "components": [{"type": "PrefabPart", "other": "Other",
                          "onPoke": [{"target": "Other", "component": "PrefabPart", "operation": "Poke"}]}]})",
       [](GameObject* o, Scene* s) {
         auto p = Parts(o);
         // The crate has no child named "Other", so the path leads to the scene's root object,
         // while buddy still points into the instance.
         EXPECT_EQ(p[0]->other.Get(), Parts(s->Find("Other"))[0]);
         EXPECT_EQ(p[0]->buddy.Get(), o->Find("Lid"));
       },
       true},
  };

  // "Other" takes index 0, so case i is found at index i + 1 both among the scene's roots and in
  // the saved objects.
  json doc = {{"objects", json::array({json{{"name", "Other"}, {"components", json::array({json{{"type", "PrefabPart"}}})}}})}};
  for (const auto& c : cases) doc["objects"].push_back(json::parse(c.instance));
  LoadResult r = SceneLoader::LoadJson(world(), "yard", doc, "yard.json");
  ASSERT_TRUE(r) << r.errors.front();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    GameObject* obj = r.scene->roots()[i + 1].get();
    EXPECT_EQ(obj->prefabKey, json::parse(cases[i].instance)["prefab"]);
    cases[i].check(obj, r.scene);
  }

  // Saved, each instance is its prefab plus what differs; loaded back it is the same scene.
  json saved = SceneLoader::Save(*r.scene);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const json& entry = saved["objects"][i + 1];
    EXPECT_EQ(entry["prefab"], json::parse(cases[i].instance)["prefab"]);
    if (cases[i].savesAsWritten) {
      // Equality of the whole entry also shows that nothing extra was written, such as values that
      // merely repeat the prefab's.
      EXPECT_EQ(entry, json::parse(cases[i].instance));
    }
  }
  EXPECT_EQ(saved["objects"][3]["components"].size(), 4u) << "the added part keeps the two before it as placeholders";
  // Loaded additively because the first scene is still needed for the changes and the clone below.
  LoadResult again = SceneLoader::LoadJson(world(), "again", saved, "again.json", LoadSceneMode::Additive);
  ASSERT_TRUE(again) << again.errors.front();
  // Saving, loading and saving again must give the same data, otherwise a scene would drift a
  // little with each save.
  EXPECT_EQ(SceneLoader::Save(*again.scene), saved);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(std::string("reloaded: ") + cases[i].what);
    cases[i].check(again.scene->roots()[i + 1].get(), again.scene);
  }

  // Changes made while running are saved as overrides too; only the one that cannot be said as an
  // override (a prefab child gone) writes the instance in full.
  GameObject* field = r.scene->Find("Field");
  field->transform().SetLocalPosition({40, 50});
  Parts(field->Find("Lid"))[0]->label = "moved";
  GameObject* kids = r.scene->Find("Kids");
  Destroy(kids->Find("Label"));
  // Destroy takes effect only when a frame ends, so without this frame the label would still be
  // there to be saved.
  engine_->Frame(0);
  saved = SceneLoader::Save(*r.scene);
  // Only the moved position and the lid's new label join the original override. The lid's count of
  // 3 equals the prefab's and stays out.
  EXPECT_EQ(saved["objects"][1], json::parse(R"({"prefab": "prefabs/crate", "name": "Field", "transform": {"position": [40.0, 50.0]},
      "components": [{"type": "PrefabPart", "count": 7}],
      "children": [{"name": "Lid", "components": [{"type": "PrefabPart", "label": "moved"}]}]})"));
  // Index 4 is "Kids", which lost its label. An override can change or add a child but has no way
  // to say that one is gone.
  EXPECT_FALSE(saved["objects"][4].contains("prefab"));
  LoadResult third = SceneLoader::LoadJson(world(), "third", saved, "third.json", LoadSceneMode::Additive);
  ASSERT_TRUE(third) << third.errors.front();
  // The round trip has to hold as well for a scene that mixes instances with an object written in
  // full.
  EXPECT_EQ(SceneLoader::Save(*third.scene), saved);

  // A clone points at its own parts, and at the same outside objects as the original.
  GameObject* wired = r.scene->Find("Wired");
  GameObject* copy = SceneLoader::Clone(*wired);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, wired);
  EXPECT_EQ(copy->prefabKey, "prefabs/crate");
  EXPECT_EQ(Parts(copy)[0]->buddy.Get(), copy->Find("Lid"));
  EXPECT_EQ(Parts(copy)[0]->other.Get(), Parts(r.scene->Find("Other"))[0]);
  // Invoked on the copy, yet the counter of the scene's "Other" goes from 0 to 1: the call target
  // was kept and not duplicated.
  Parts(copy)[0]->onPoke.Invoke();
  EXPECT_EQ(Parts(r.scene->Find("Other"))[0]->poked, 1);
  // The clone was added to the scene after the loaded objects, so it is the last entry.
  EXPECT_EQ(SceneLoader::Save(*r.scene)["objects"].back()["prefab"], "prefabs/crate") << "the clone saves as an instance too";
}

TEST_F(PrefabOverrideTest, BadOverridesNameTheFileAndPath) {
  testsupport::ExpectLoggedError("[SceneLoader]");
  // The mistake sits in an override inside a prefab, so its message has to lead through both
  // files.
  Write("prefabs/bad_nest.json", R"({"name": "Bad", "children": [
      {"prefab": "prefabs/crate", "children": [{"name": "Lid", "components": [{"type": "PrefabPart", "count": [1]}]}]}]})");
  struct Case {
    const char* instance;
    const char* expect;
  };
  // An expected text reads from the outside in: the scene file, the path within it and, if the
  // problem lies in a prefab, that prefab's file with the path inside it. For prefabs/bad_nest
  // this goes from objects[0].prefab in yard.json to children[0].children[0].components[0].count
  // in bad_nest.json.
  const Case cases[] = {
      {R"({"prefab": "prefabs/crate", "components": [{"type": "PrefabPart", "count": "seven"}]})",
       "yard.json: objects[0].components[0].count: expected an integer, got a string"},
      {R"({"prefab": "prefabs/crate", "children": [{"name": "Lid", "components": [{"type": "PrefabPart", "lable": "x"}]}]})",
       "yard.json: objects[0].children[0].components[0].lable: \"PrefabPart\" has no field \"lable\""},
      {R"({"prefab": "prefabs/crate", "children": [{"name": "Lid", "transform": {"position": 3}}]})",
       "yard.json: objects[0].children[0].transform.position: expected [x, y], got an integer"},
      {R"({"prefab": "prefabs/crate", "components": [{"type": "PrefabPart", "buddy": "Nowhere"}]})",
       "yard.json: objects[0].components[0].buddy: no object at path \"Nowhere\""},
      {R"({"prefab": "prefabs/bad_nest"})",
       "yard.json: objects[0].prefab: prefabs/bad_nest.json: children[0].children[0].components[0].count: expected an integer, got a list"},
      {R"({"prefab": "prefabs/missing"})", "yard.json: objects[0].prefab: prefabs/missing.json: (top): file not found"},
  };
  for (const auto& c : cases) {
    json doc = {{"objects", json::array({json::parse(c.instance)})}};
    LoadResult r = SceneLoader::LoadJson(world(), "bad", doc, "yard.json");
    EXPECT_FALSE(r) << c.instance;
    ASSERT_FALSE(r.errors.empty()) << c.instance;
    // Looks for the text anywhere in the first error, so the message may carry more around it.
    EXPECT_NE(r.errors.front().find(c.expect), std::string::npos) << r.errors.front();
  }
}

TEST_F(PrefabOverrideTest, InstancesComeFromATemplateReadOnceUntilTheContentReloads) {
  Scene* scene = world().CreateScene("yard");
  // The first use reads the file and keeps the template that later instances are made from.
  GameObject* first = SceneLoader::Instantiate("prefabs/crate", scene);
  ASSERT_NE(first, nullptr);
  // The file changes on disk (or goes): instances keep coming from the template parsed first.
  fs::remove(root_ / "prefabs/crate.json");
  GameObject* second = SceneLoader::Instantiate("prefabs/crate", scene);
  ASSERT_NE(second, nullptr) << "the template is kept, the file is not read again";
  auto parts = Parts(second);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0]->buddy.Get(), second->Find("Lid")) << "each instance wires its own references";
  EXPECT_NE(second->Find("Lid"), first->Find("Lid"));
  parts[0]->count = 99;  // an instance is a copy: changing it leaves the template alone
  // big_crate has not been used until now, and the crate file it builds on is already deleted, so
  // the nested crate can only come from the kept template. Its override sets the first part to 100
  // and leaves the second at 2.
  EXPECT_EQ(Parts(SceneLoader::Instantiate("prefabs/big_crate", scene))[1]->count, 2) << "nested through the template";
  // A fresh instance has count 1, not the 99 written to the second instance above.
  EXPECT_EQ(Parts(SceneLoader::Instantiate("prefabs/crate", scene))[0]->count, 1);

  // References to parts of the prefab, of every kind, go to the instance's own parts: an object,
  // a component and a call's target; a disabled component stays disabled.
  Write("prefabs/lever.json", R"({"name": "Lever", "components": [{"type": "PrefabPart", "buddy": "Arm", "other": "Arm",
      "onPoke": [{"target": "Arm", "component": "PrefabPart", "operation": "Poke"}]}],
    "children": [{"name": "Arm", "layer": 3, "tag": "arm", "active": false, "transform": {"position": [1, 2], "rotation": 30, "scale": 2},
                  "components": [{"type": "PrefabPart", "label": "arm"}, {"type": "PrefabMarker", "enabled": false, "value": 7}]}]})");
  GameObject* leverA = SceneLoader::Instantiate("prefabs/lever", scene);
  GameObject* leverB = SceneLoader::Instantiate("prefabs/lever", scene);
  ASSERT_TRUE(leverA && leverB);
  // Makes sure the checks below look at instances copied from the template and not at ones built
  // from the JSON data.
  EXPECT_TRUE(SceneLoader::IsCopiedFromTemplate("prefabs/lever"));
  for (GameObject* lever : {leverA, leverB}) {
    // Find also returns children that are inactive, as the arm is here.
    GameObject* arm = lever->Find("Arm");
    ASSERT_NE(arm, nullptr);
    Part* part = Parts(lever)[0];
    EXPECT_EQ(part->buddy.Get(), arm);
    EXPECT_EQ(part->other.Get(), Parts(arm)[0]);
    // Invoked once for each lever. If the copies shared a target, one arm would be at 0 or 2
    // instead of 1.
    part->onPoke.Invoke();
    EXPECT_EQ(Parts(arm)[0]->poked, 1) << "the call reaches this instance's arm only";
    EXPECT_EQ(arm->layer, 3);
    EXPECT_EQ(arm->tag, "arm");
    EXPECT_FALSE(arm->activeSelf());
    EXPECT_EQ(arm->transform().localPosition().y, 2.0f);
    EXPECT_EQ(arm->transform().localRotation(), 30.0f);
    EXPECT_EQ(arm->transform().localScale().x, 2.0f);
    ASSERT_NE(arm->GetComponent<Marker>(), nullptr);
    EXPECT_FALSE(arm->GetComponent<Marker>()->enabled());
    EXPECT_EQ(arm->GetComponent<Marker>()->value, 7);
  }
  // Copying the template and building from the data are two routes to the same object, so their
  // saved forms must match. The arm of leverA has been poked by now, but that counter is not a
  // reflected field and cannot show up here.
  EXPECT_EQ(SceneLoader::SaveObject(*leverA, true), SceneLoader::SaveObject(*SceneLoader::BuildPrefabFromData("prefabs/lever"), true));

  // The new crate has one part where the old one had two, so the number of parts tells which
  // version an instance came from. Writing the file is not enough; ReloadPrefabs is what drops the
  // kept template.
  Write("prefabs/crate.json", R"({"name": "Crate", "components": [{"type": "PrefabPart", "count": 5}]})");
  engine_->assets().ReloadPrefabs();
  GameObject* reloaded = SceneLoader::Instantiate("prefabs/crate", scene);
  ASSERT_NE(reloaded, nullptr);
  ASSERT_EQ(Parts(reloaded).size(), 1u) << "a reload reads the file again";
  EXPECT_EQ(Parts(reloaded)[0]->count, 5);
}
