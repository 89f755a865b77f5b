// Documents of the content folder through the loaders that read them in play: a scene, a prefab, a
// level (a prefab under levels/ in the shipped game), an asset, a skeleton and a translation table.
#include <algorithm>
#include <filesystem>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonInstance.h"
#include "engine/anim/SkeletonModel.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ContentDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"
#include "engine/scene/SceneLoader.h"
#include "engine/io/Files.h"
#include "fuzz/targets/FuzzTargets.h"
#include "shell/assets/AssetCatalogue.h"
#include "shell/localization/Localization.h"
#include "shell/localization/TextFormat.h"

namespace fuzz {
namespace {

// Builds the document as the prefab `key` and drops what it built.
int BuildAsPrefab(const uint8_t* data, size_t size, const std::string& key) {
  StartEngine();
  engine::AssetDatabase& db = engine::Engine::Current()->assets();
  WriteFile(db.PathOf(key + ".json"), Text(data, size));
  db.ReloadPrefabs();  // the document under test is read again, not the last one kept
  std::vector<std::string> errors;
  auto built = engine::SceneLoader::BuildPrefab(key, &errors);
  Expect(built != nullptr || !errors.empty(), "a prefab that builds nothing says why");
  return 0;
}

}  // namespace

// The input is a scene file, read by name from scenes/ and built without running its lifecycle
// (the preload of a scene switch).
int Scene(const uint8_t* data, size_t size) {
  StartEngine();
  engine::Engine& e = *engine::Engine::Current();
  WriteFile(e.assets().PathOf("scenes/fuzz_input.json"), Text(data, size));
  e.assets().ReloadPrefabs();
  engine::LoadResult r = engine::SceneLoader::Load(e.world(), "fuzz_input", engine::LoadSceneMode::Additive, false);
  Expect(r.scene != nullptr || !r.errors.empty(), "a scene that builds nothing says why");
  if (r.scene) {
    // What was built writes back to a document (a scene is saved by the authoring tools).
    (void)engine::SceneLoader::Save(*r.scene);
    e.world().UnloadScene(r.scene);
  }
  e.Frame(0);  // the unloaded scene's objects are swept
  return 0;
}

int Prefab(const uint8_t* data, size_t size) { return BuildAsPrefab(data, size, "fuzz/prefab"); }

int Level(const uint8_t* data, size_t size) { return BuildAsPrefab(data, size, "fuzz/level"); }

// The input is an asset file ({"type": ..., fields}), loaded by key into a content folder of its own
// (a fresh table, so the assets it names load again with it).
int Asset(const uint8_t* data, size_t size) {
  StartEngine();
  WriteFile(ContentRoot() + "/fuzz/asset.json", Text(data, size));
  engine::AssetDatabase db(ContentRoot());
  engine::LoadContext ctx("fuzz/asset.json");
  engine::Asset* asset = db.Load("fuzz/asset", ctx, "");
  Expect(asset != nullptr || !ctx.ok(), "an asset that does not load says why");
  return 0;
}

// The input is a skeleton file (content/skeletons/<name>.json), loaded as content loads it and read
// again as a content reload does; a skeleton it gives is then posed through every animation, each
// mixed into the one before, at frame steps and at one long step.
int Skeleton(const uint8_t* data, size_t size) {
  StartEngine();
  WriteFile(ContentRoot() + "/fuzz/skeleton.json", Text(data, size));
  engine::AssetDatabase db(ContentRoot());
  auto* skeleton = db.Load<engine::SkeletonData>("fuzz/skeleton");
  if (!skeleton) return 0;
  Expect(skeleton->valid() || !skeleton->errors().empty(), "a refused skeleton says why");
  const bool loaded = skeleton->valid();
  Expect(skeleton->Reload() == loaded, "the same file reads the same way again");
  if (!loaded) return 0;
  const engine::SkeletonModel& model = *skeleton->model();
  engine::SkeletonSetup setup;
  setup.defaultMix = 0.2f;
  setup.initialSkin = model.skins.back()->name();
  if (!model.animations.empty()) setup.startingAnimation = model.animations.front().name;
  engine::SkeletonInstance instance;
  Expect(instance.Initialize(skeleton, setup, false, "fuzz"), "a valid skeleton builds");
  for (const auto& animation : model.animations) {
    instance.state()->SetAnimation(0, animation.name, true);
    instance.state()->AddAnimation(1, animation.name, false, 0.1f);
    for (float dt : {0.0f, 1 / 60.0f, 0.25f, 1 / 60.0f}) instance.Update(dt);
  }
  instance.Update(1e4f);
  return 0;
}

// The input is a translation table, placed both as a language's main table and as a feature's table
// of a content folder of its own; every text it holds is then looked up and formatted as a label
// does.
int Localization(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const std::string root = [] {
    const fs::path r = fs::path(Sandbox()) / "localization_content";
    fs::create_directories(r / "localization" / "fuzz");
    return r.string();
  }();
  WriteFile(root + "/localization/English.json", Text(data, size));
  WriteFile(root + "/localization/German.json", Text(data, size));
  WriteFile(root + "/localization/fuzz/German.json", Text(data, size));
  engine::AssetDatabase db(root);
  game::LocalizationTables::Reset();
  const std::vector<std::string> enabled = game::LocalizationTables::EnabledLanguages();
  Expect(enabled.size() <= 2, "only the languages with a table are enabled");
  nlohmann::json doc;
  std::string error;
  if (engine::ParseJson(Text(data, size), doc, error) && doc.is_object() && doc.contains("texts") &&
      doc["texts"].is_object()) {
    for (const auto& [key, value] : doc["texts"].items()) {
      auto text = game::LocalizationTables::Translate(key, game::LanguageType::German);
      auto english = game::LocalizationTables::Translate(key, game::LanguageType::English);
      if (value.is_string()) Expect(text && english && *text == *english, "a key of both tables reads the same");
      if (text) (void)game::FormatText(*text, {"7", "{0}", "%s"});
    }
  }
  (void)game::LocalizationTables::Translate("", game::LanguageType::Thai);
  game::LocalizationTables::Reset();
  return 0;
}

// The input is the asset catalogue's table (content/catalogue/catalogue.json) of a content folder
// whose other entries are the shipped ones. Every key it reports resolves to a place inside the
// content folder.
int AssetCatalogue(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const std::string root = [] {
    const fs::path r = fs::path(Sandbox()) / "catalogue_content";
    fs::create_directories(r / "catalogue");
    for (const auto& entry : fs::directory_iterator(engine::ShippedContentDir()))
      if (entry.path().filename() != "catalogue") fs::create_symlink(entry.path(), r / entry.path().filename());
    return r.string();
  }();
  WriteFile(root + "/catalogue/catalogue.json", Text(data, size));
  engine::AssetDatabase db(root);
  game::AssetCatalogue::Reset();
  auto init = game::AssetCatalogue::Initialize();
  Expect(init->IsDone(), "without a runner the catalogue answers at once");
  if (init->Status() == game::AsyncStatus::Succeeded) {
    for (const std::string& key : init->Result().keys) {
      game::AssetCatalogue::Entry entry;
      Expect(game::AssetCatalogue::Resolve(key, entry), "a key the catalogue lists resolves");
      const fs::path place(entry.path);
      Expect(!entry.path.empty() && place.is_relative() && std::find(place.begin(), place.end(), "..") == place.end(),
             "a catalogue entry stays inside the content folder");
      auto where = game::AssetCatalogue::LoadResourceLocations(key);
      Expect(where->Status() == game::AsyncStatus::Succeeded, "a listed key has a location");
      game::AssetCatalogue::Release(where);
    }
  }
  game::AssetCatalogue::Release(init);
  game::AssetCatalogue::Reset();
  return 0;
}

}  // namespace fuzz
