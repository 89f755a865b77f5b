// The asset catalogue facade over a small catalogue: the invalid-key rule, answers that come later
// on the main thread, the asset and scene tables, templates and their copies, and hostile tables.
#include <fstream>
#include <optional>

#include "StartupTestSupport.h"
#include "engine/core/GameObject.h"
#include "framework/variables/Variables.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/popups/PopupManager.h"
#include "ui/rewards/ClaimRewardPopup.h"
#include "support/LogCheck.h"

using namespace startuptest;
using game::AssetCatalogue;
using game::AssetPackManager;
using game::OperationResult;

namespace {

/// Awaits `source` in a routine and keeps what it gives.
template <class T>
engine::Routine Capture(engine::CompletionSource<T> source, std::optional<T>& out) {
  // The coroutine takes the source by value, so its frame keeps a copy across the suspension.
  // `out` is the caller's object and stays empty until the source answers.
  out = co_await source;
}

// Runs the facade over a tiny content folder: one scene, one variable, one good prefab and one
// whose component type is unknown. Tests call Start to build it, then Await to run an operation
// and collect its result.
class AssetPackManagerTest : public StartupTest {
 protected:
  // The default table maps a key to a scene and another to an asset, and lists one folder whose
  // prefabs become keys by file name. A test may pass a table of its own; the content files are
  // written either way, before the engine starts.
  void Start(const std::string& table = R"({"scenes": {"level": "a"}, "assets": {"flag": "variables/flag"},
                                           "prefabFolders": ["prefabs/popups"]})") {
    Write("catalogue/catalogue.json", table);
    Write("scenes/a.json", R"({"objects": [{"name": "A"}]})");
    Write("variables/flag.json", R"({"type": "BoolVariable", "_value": true})");
    Write("prefabs/popups/Panel.json", R"({"name": "Panel", "children": [{"name": "Label"}]})");
    Write("prefabs/popups/Broken.json", R"({"name": "Broken", "components": [{"type": "Nope"}]})");
    StartEngine();
    // Objects made by the tests live in their own scene, so unloading a catalogue scene does not
    // take them along.
    host = world().CreateScene("host");
  }
  template <class T>
  std::optional<T> Await(engine::CompletionSource<T> source, int frames = 3) {
    // An empty optional means no answer came within the given frames; a failed operation gives a
    // filled one whose Succeeded is false. Callers therefore check the optional first, then the
    // result.
    std::optional<T> out;
    engine::StartRoutine(nullptr, Capture(std::move(source), out));
    Frames(frames);
    return out;
  }
  engine::Scene* host = nullptr;
};

// `errors` is the number of log lines for each rejected call, not for the whole test.
struct InvalidKeyCase {
  const char* name;
  game::ExceptionHandleType rule;
  bool throws;
  int errors;
};
const InvalidKeyCase kInvalidKey[] = {
    {"Log", game::ExceptionHandleType::Log, false, 1},
    {"Suppress", game::ExceptionHandleType::Suppress, false, 0},
    {"Throw", game::ExceptionHandleType::Throw, true, 0},
};
// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const InvalidKeyCase& c, std::ostream* os) { *os << c.name; }

class InvalidKeyTest : public AssetPackManagerTest, public ::testing::WithParamInterface<InvalidKeyCase> {};

// Every entry point gets an empty key under each rule. The rule decides how the caller hears of
// it, by a log line, silence or an exception, but in no case may an operation be started.
TEST_P(InvalidKeyTest, AnEmptyKeyNeverReachesTheCatalogue) {
  const InvalidKeyCase& c = GetParam();
  if (c.errors) testsupport::ExpectLoggedError("[AssetPackManager] Key is invalid");
  Start();
  AssetPackManager::ExceptionHandle = c.rule;
  const std::vector<std::function<void()>> calls = {
      [] { (void)AssetPackManager::LoadAssetAsync<game::BoolVariable>(""); },
      [] { (void)AssetPackManager::LoadSceneAsync("", engine::LoadSceneMode::Additive, true, 100); },
      [] { (void)AssetPackManager::UnloadSceneAsync("", true); },
      [] { (void)AssetPackManager::InstantiateAsync(""); },
      [] { (void)AssetPackManager::LoadLocationsAsync(""); },
  };
  for (const auto& call : calls) {
    if (c.throws) EXPECT_THROW(call(), game::InvalidKeyException);
    else EXPECT_NO_THROW(call());
  }
  // Five calls under the Log rule give 5 lines and the other rules give 0. The count is taken
  // before the next load with an empty key, which would add another line under Log.
  EXPECT_EQ(LogCount("Key is invalid"), c.errors * int(calls.size()));
  for (const char* kind : {"asset", "scene", "unload", "instantiate", "locations"}) EXPECT_EQ(AssetCatalogue::StartedCount(kind), 0u) << kind;

  // Without an exception the caller still gets an answer: a failed result with the key as given
  // and a null value, so awaiting code does not hang.
  if (!c.throws) {
    auto r = Await(AssetPackManager::LoadAssetAsync<game::BoolVariable>(""), 1);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->Succeeded);
    EXPECT_EQ(r->Key, "");
    EXPECT_EQ(r->Value, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, InvalidKeyTest, ::testing::ValuesIn(kInvalidKey),
                         [](const auto& info) { return std::string(info.param.name); });

// The first load starts a catalogue operation and is cached when it finishes, not when it is asked
// for. A later load of the same key is served from the cache, which is why the started count stays
// at 1.
TEST_F(AssetPackManagerTest, LoadsAnswerOnTheMainThreadAndTheSecondComesFromTheCache) {
  Start();
  auto first = AssetPackManager::LoadAssetAsync<game::BoolVariable>("flag");
  EXPECT_FALSE(first.IsSet()) << "never answered inside the call";
  EXPECT_FALSE(AssetPackManager::ContainsAsset("flag"));
  auto r = Await(first, 1);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Succeeded);
  // The value is the engine's own loaded asset, not a copy of it.
  EXPECT_EQ(r->Value, assets().Find("variables/flag"));
  EXPECT_TRUE(AssetPackManager::ContainsAsset("flag"));

  auto second = AssetPackManager::LoadAssetAsync<game::BoolVariable>("flag");
  EXPECT_TRUE(second.IsSet()) << "a cached asset answers at once";
  EXPECT_EQ(AssetCatalogue::StartedCount("asset:flag"), 1u);
  EXPECT_EQ(AssetPackManager::GetAsset<game::BoolVariable>("flag"), r->Value);

  // Asking the same key for another type is refused with the warning.
  auto other = Await(AssetPackManager::LoadAssetAsync<game::IntVariable>("flag"), 1);
  ASSERT_TRUE(other);
  EXPECT_FALSE(other->Succeeded);
  EXPECT_EQ(LogCount("The asset with key=flag is not an instance of IntVariable."), 1);

  AssetPackManager::ReleaseAsset("flag");
  EXPECT_FALSE(AssetPackManager::ContainsAsset("flag"));
  EXPECT_EQ(AssetPackManager::GetAsset<game::BoolVariable>("flag"), nullptr);
  // The single warning comes from GetAsset. The ContainsAsset calls, made before the load and
  // after the release, add none, so presence can be probed quietly.
  EXPECT_EQ(LogCount("Cannot find any asset by key=flag."), 1);
}

// Covers a key that matches nothing, a prefab that cannot be built and a path that leaves the
// content folder. None may enter the cache, since a cached failure would answer later loads at
// once.
TEST_F(AssetPackManagerTest, MissingAndBrokenContentFailsWithoutCaching) {
  testsupport::ExpectLoggedError("[SceneLoader]");
  Start();
  for (const char* key : {"nothing_here", "Broken", "../outside"}) {
    auto r = Await(AssetPackManager::LoadAssetAsync<engine::Asset>(key), 1);
    ASSERT_TRUE(r) << key;
    EXPECT_FALSE(r->Succeeded) << key;
    EXPECT_FALSE(AssetPackManager::ContainsAsset(key)) << key;
  }
  auto scene = Await(AssetPackManager::LoadSceneAsync("nothing_here", engine::LoadSceneMode::Additive, true, 100));
  ASSERT_TRUE(scene);
  EXPECT_FALSE(scene->Succeeded);
  EXPECT_EQ(AssetCatalogue::HeldHandles(), 0u) << "failed operations hold nothing";
}

// The key "level" stands for the scene file "a", and the loaded scene carries the file's name.
// Load and activation are separate steps: the scene is first loaded with activation off and stays
// inactive.
TEST_F(AssetPackManagerTest, ScenesLoadOnceAndUnloadByKey) {
  Start();
  auto loaded = Await(AssetPackManager::LoadSceneAsync("level", engine::LoadSceneMode::Additive, false, 100));
  ASSERT_TRUE(loaded && loaded->Succeeded);
  EXPECT_EQ(loaded->Value.name, "a");
  EXPECT_FALSE(loaded->Value.Scene()->activated());

  auto again = AssetPackManager::LoadSceneAsync("level", engine::LoadSceneMode::Additive, false, 100);
  EXPECT_TRUE(again.IsSet()) << "a loaded scene answers at once";
  // Asking again with activation on wakes the scene that is already loaded; the started count of 1
  // shows that no second load took place.
  auto activated = Await(AssetPackManager::LoadSceneAsync("level", engine::LoadSceneMode::Additive, true, 100));
  ASSERT_TRUE(activated && activated->Succeeded);
  EXPECT_TRUE(activated->Value.Scene()->activated());
  EXPECT_EQ(AssetCatalogue::StartedCount("scene:level"), 1u);

  game::SceneInstance found;
  EXPECT_TRUE(AssetPackManager::TryGetScene("level", found));
  auto unloaded = Await(AssetPackManager::UnloadSceneAsync("level", true));
  ASSERT_TRUE(unloaded && unloaded->Succeeded);
  EXPECT_EQ(world().GetScene("a"), nullptr);
  EXPECT_EQ(AssetCatalogue::HeldHandles(), 0u);

  // The first unload removed the key, so a second one fails with a warning instead of reaching the
  // world.
  auto never = Await(AssetPackManager::UnloadSceneAsync("level", true), 1);
  ASSERT_TRUE(never);
  EXPECT_FALSE(never->Succeeded);
  EXPECT_EQ(LogCount("No scene with key=level has been loaded through AssetPackManager."), 1);
  AssetPackManager::SuppressWarningLogs = true;
  (void)AssetPackManager::UnloadSceneAsync("level", true);
  // The count is still 1 after another failing unload, so SuppressWarningLogs silenced the new
  // line.
  EXPECT_EQ(LogCount("No scene with key=level has been loaded through AssetPackManager."), 1);
}

TEST_F(AssetPackManagerTest, TemplatesFromAPrefabFolderAreCopiedAndReleased) {
  testsupport::ExpectLoggedError("[AssetPackManager]");
  testsupport::ExpectLoggedError("[SceneLoader]");
  Start();
  auto tpl = Await(AssetPackManager::LoadAssetAsync<game::PrefabTemplate>("Panel"), 1);
  ASSERT_TRUE(tpl && tpl->Succeeded);
  engine::GameObject* parent = host->CreateObject("Root");
  // A copy made straight from the template is not tracked under the key, so GetInstances later
  // counts 2 and not 3.
  engine::GameObject* copy = tpl->Value->Instantiate(host, parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), parent);

  auto made = Await(AssetPackManager::InstantiateAsync("Panel", parent));
  ASSERT_TRUE(made && made->Succeeded);
  auto second = Await(AssetPackManager::InstantiateAsync("Panel", parent));
  ASSERT_TRUE(second && second->Succeeded);
  EXPECT_EQ(AssetPackManager::GetInstances("Panel").size(), 2u);

  // An unknown key returns a reference to one shared empty list. Comparing addresses shows that
  // the key itself is gone, which a size of 0 would not prove.
  const auto* none = &AssetPackManager::GetInstances("nothing");
  AssetPackManager::ReleaseInstance("Panel", made->Value);
  AssetPackManager::ReleaseInstance("Panel", second->Value);
  EXPECT_EQ(&AssetPackManager::GetInstances("Panel"), none) << "the last release removes the key";
  // Releasing the same copy again finds no entry for the key and gives a warning; no other
  // instance is touched.
  AssetPackManager::ReleaseInstance("Panel", made->Value);
  EXPECT_EQ(LogCount("No instance with key=Panel has been instantiated through AssetPackManager."), 1);

  auto broken = Await(AssetPackManager::InstantiateAsync("Broken", parent));
  ASSERT_TRUE(broken);
  EXPECT_FALSE(broken->Succeeded);
  EXPECT_EQ(LogCount("Cannot instantiate key=Broken."), 1);
}

// Initializing again drops cached assets but must not lose track of scenes that are still in the
// world, or they could no longer be unloaded by key. Handles go from 2, for the asset and the
// scene, to 1 and then to 0 after the unload.
TEST_F(AssetPackManagerTest, InitializingReleasesTheCacheButKeepsLiveScenes) {
  Start();
  ASSERT_TRUE(Await(AssetPackManager::LoadAssetAsync<game::BoolVariable>("flag"), 1)->Succeeded);
  ASSERT_TRUE(Await(AssetPackManager::LoadSceneAsync("level", engine::LoadSceneMode::Additive, true, 100))->Succeeded);
  EXPECT_EQ(AssetCatalogue::HeldHandles(), 2u);

  auto init = Await(AssetPackManager::InitializeAsync(true), 1);
  ASSERT_TRUE(init && init->Succeeded);
  EXPECT_EQ(AssetCatalogue::HeldHandles(), 1u) << "the asset's handle is released, not just forgotten";
  EXPECT_FALSE(AssetPackManager::ContainsAsset("flag"));
  EXPECT_TRUE(AssetPackManager::ContainsKey("level"));
  // "Panel" is not named in the table; it becomes a key because its file lies in a listed prefab
  // folder.
  EXPECT_TRUE(AssetPackManager::ContainsKey("Panel"));
  EXPECT_EQ(init->Value.keys, AssetPackManager::Keys());
  // The scene loaded before is still there to unload by key.
  auto unloaded = Await(AssetPackManager::UnloadSceneAsync("level", true));
  ASSERT_TRUE(unloaded);
  EXPECT_TRUE(unloaded->Succeeded);
  EXPECT_EQ(AssetCatalogue::HeldHandles(), 0u);
}

// A table that cannot be read at all makes initialization fail; one with bad entries succeeds and
// drops them with a warning each.
struct TableCase {
  const char* name;
  const char* table;  // nullptr: no table
  bool initSucceeds;
  int warnings;  // "[AssetCatalogue]" lines
};
// WrongShapes gives three warnings: the scene list, the number given for "x" and the folder given
// as a string. EscapingPaths gives three as well, one for each path that is absolute or climbs out
// with "..".
const TableCase kTables[] = {
    {"Missing", nullptr, false, 1},
    {"NotJson", "{\"scenes\": {\"level\": ", false, 1},
    {"WrongShapes", R"({"scenes": ["a"], "assets": {"x": 5}, "prefabFolders": "prefabs"})", true, 3},
    {"EscapingPaths", R"({"assets": {"secret": "../../etc/passwd", "abs": "/etc/passwd"}, "scenes": {"up": "../a"}})", true, 3},
};
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class CatalogueTableTest : public AssetPackManagerTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(CatalogueTableTest, AHostileTableFallsBackToFileNames) {
  const TableCase& c = GetParam();
  Start(c.table ? c.table : "");
  // Start writes a catalogue file whatever it is given, so the missing case deletes it before
  // InitializeAsync runs.
  if (!c.table) std::filesystem::remove(content_ / "catalogue/catalogue.json");
  auto init = Await(AssetPackManager::InitializeAsync(true), 1);
  ASSERT_TRUE(init);
  EXPECT_EQ(init->Succeeded, c.initSucceeds);
  if (!c.initSucceeds) {
    EXPECT_TRUE(AssetPackManager::Keys().empty());
  }
  // A rejected entry must not remain as a key, or its path could still be asked for by name.
  for (const char* key : {"secret", "abs", "up"}) EXPECT_FALSE(AssetPackManager::ContainsKey(key));
  // Files still load by their own names.
  auto scene = Await(AssetPackManager::LoadSceneAsync("a", engine::LoadSceneMode::Additive, true, 100));
  ASSERT_TRUE(scene);
  EXPECT_TRUE(scene->Succeeded);
  auto flag = Await(AssetPackManager::LoadAssetAsync<game::BoolVariable>("variables/flag"), 1);
  ASSERT_TRUE(flag);
  EXPECT_TRUE(flag->Succeeded);
  // Counted last, so the two loads by file name are shown to add no warnings of their own.
  EXPECT_EQ(LogCount("[AssetCatalogue]"), c.warnings);
}

INSTANTIATE_TEST_SUITE_P(Tables, CatalogueTableTest, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

// The result can be taken apart as three parts or as a pair without the key, and it converts to
// its value where one is expected. The conversion does not look at success, so callers check that
// separately.
TEST_F(AssetPackManagerTest, OperationResultComesApart) {
  OperationResult<int> r(true, "k", 7);
  auto [ok, key, value] = r;
  EXPECT_TRUE(ok);
  EXPECT_EQ(key, "k");
  EXPECT_EQ(value, 7);
  auto [ok2, value2] = r.Pair();
  EXPECT_TRUE(ok2);
  EXPECT_EQ(value2, 7);
  const int& asValue = r;
  EXPECT_EQ(asValue, 7);
}

}  // namespace

// Types on the root's own components become keys for the prefab. In Late.json the "children" come
// first and SecondType follows a "name" field, so the search cannot depend on field order;
// InnerType sits on a child and NestedType inside a component's list, so neither counts.
TEST_F(AssetPackManagerTest, APrefabIsFoundByTheTypesOnItsRootOnly) {
  Write("prefabs/popups/Late.json",
        R"({"name": "Late", "children": [{"name": "Inner", "components": [{"type": "InnerType"}]}],
            "components": [{"type": "FirstType", "list": [{"type": "NestedType"}]}, {"name": "x", "type": "SecondType"}]})");
  // Cut short inside its components, or malformed before they end: its types are not keys.
  Write("prefabs/popups/Cut.json", R"({"name": "Cut", "components": [{"type": "CutType"}, {"type": )");
  // A comma is missing between the two components, so neither BadType nor Other may become a key,
  // although BadType stands before the error.
  Write("prefabs/popups/Bad.json", R"({"name": "Bad", "components": [{"type": "BadType"} {"type": "Other"}]})");
  // The root here is an array instead of an object, so it describes no prefab.
  Write("prefabs/popups/List.json", R"([{"components": [{"type": "ListType"}]}])");
  // FirstType is now on the roots of both Late and Twice. With no single answer the key is refused
  // rather than given to whichever file was read first.
  Write("prefabs/popups/Twice.json", R"({"components": [{"type": "FirstType"}]})");
  Start();
  AssetCatalogue::Entry entry;
  ASSERT_TRUE(AssetCatalogue::Resolve("SecondType", entry));
  EXPECT_EQ(entry.path, "prefabs/popups/Late");
  EXPECT_EQ(entry.kind, AssetCatalogue::EntryKind::Prefab);
  // The engine cannot build this prefab, yet its type resolves: the lookup reads the file and does
  // not need the component to be registered.
  ASSERT_TRUE(AssetCatalogue::Resolve("Nope", entry)) << "the fixture's one-component prefab";
  EXPECT_EQ(entry.path, "prefabs/popups/Broken");
  for (const char* type : {"InnerType", "NestedType", "CutType", "BadType", "Other", "ListType", "FirstType"})
    EXPECT_FALSE(AssetCatalogue::Resolve(type, entry)) << type << " (FirstType is on two roots)";
}

TEST_F(AssetPackManagerTest, EveryShippedPopupResolvesByItsTypeName) {
  // Popup managers in AssetPack mode ask the catalogue by the popup's type name: each popup prefab
  // the game ships is found that way, and a manager shows one that is not listed by name.
  UseGameContent();
  // StartEngine is called directly because the fixture's Start would write its small catalogue and
  // sample files first.
  StartEngine();
  host = world().CreateScene("host");
  int popups = 0;
  for (const auto& entry : fs::directory_iterator(content_ / "prefabs/popups")) {
    const std::string key = "prefabs/popups/" + entry.path().stem().string();
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    // Parsing is set not to throw; a file that fails to parse gives a discarded value, which is
    // not an object and is skipped here too.
    if (!j.is_object() || j.contains("type")) continue;  // an asset beside the prefabs (the popup animations)
    // The prefab is built once just to read the popup's type name. The unique_ptr frees it at the
    // end of each pass, so `popup` must not be kept beyond it.
    std::unique_ptr<engine::GameObject> built = engine::SceneLoader::BuildPrefab(key);
    game::PopupBase* popup = built ? built->GetComponent<game::PopupBase>() : nullptr;
    if (!popup) continue;
    ++popups;
    const std::string type = game::SimpleTypeName(popup);
    SCOPED_TRACE(type);
    auto tpl = Await(AssetPackManager::LoadAssetAsync<game::PrefabTemplate>(type), 1);
    ASSERT_TRUE(tpl && tpl->Succeeded);
    // Comparing the prefab key shows that the type name led to this very file and not to another
    // prefab with the same component.
    EXPECT_EQ(tpl->Value->prefabKey, key);
  }
  // Without a lower bound the loop could skip every file and the test would pass with nothing
  // checked.
  EXPECT_GE(popups, 2);

  engine::GameObject* root = host->CreateObject("Popups");
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Canvas>();
  // The manager gets no template list, so the popup can be found only by its type name through the
  // catalogue. Five frames leave time for the answer, which does not come inside Show.
  auto* manager = root->AddComponent<game::PopupManager>();
  manager->loadMode = game::PopupLoadMode::AssetPack;
  auto shown = manager->Show<game::ClaimRewardPopup>(false, false);
  Frames(5);
  EXPECT_TRUE(shown.IsSet());
  EXPECT_NE(manager->GetPopup<game::ClaimRewardPopup>(), nullptr);
}
