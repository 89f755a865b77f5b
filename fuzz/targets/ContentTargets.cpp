// Documents of the content folder through the loaders that read them in play: a scene, a prefab, a
// level (a prefab under levels/ in the shipped game) and an asset.
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"
#include "engine/scene/SceneLoader.h"
#include "fuzz/targets/FuzzTargets.h"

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

}  // namespace fuzz
