// Every file the game ships under content/ loads through the loader that reads it in play: assets
// through the AssetDatabase, prefabs and scenes through the SceneLoader. A renamed field, a wrong
// value or a dangling key fails here with the loader's own "file: json.path: ..." message, before a
// player opens the screen that needs it. New files are picked up by walking the folder.
#include "engine/core/ContentDir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"
#include "engine/scene/SceneLoader.h"
#include "app/GameTypes.h"
#include "support/LogCheck.h"

namespace fs = std::filesystem;

namespace {

enum class Kind { Asset, Prefab, Scene, OwnLoader };

struct ContentFile {
  std::string rel;  // "sprites/box.json"
  std::string key;  // "sprites/box"
  Kind kind = Kind::Asset;
};

// Files other loaders read at start-up or on demand, each with its own tests: the program's
// settings, the asset catalogue, the string tables and the platform stand-ins' data.
bool ReadByItsOwnLoader(const std::string& rel) {
  return rel == "app.json" || rel.starts_with("catalogue/") || rel.starts_with("localization/") || rel.starts_with("platform/");
}

// Sorts content/ into what each loader reads; a file no loader reads is reported.
std::vector<ContentFile> ShippedContent(const fs::path& root, std::vector<std::string>& problems) {
  std::vector<ContentFile> out;
  // Image and sound files are read through the Sprite and AudioClip assets that name them.
  std::set<std::string> others, images;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::string rel = fs::relative(entry.path(), root).generic_string();
    if (entry.path().extension() != ".json") {
      others.insert(rel);
      continue;
    }
    ContentFile f{rel, rel.substr(0, rel.size() - 5)};
    if (ReadByItsOwnLoader(rel)) {
      f.kind = Kind::OwnLoader;
    } else if (rel.starts_with("scenes/")) {
      f.kind = Kind::Scene;
    } else {
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      auto doc = nlohmann::json::parse(text.str(), nullptr, false);
      if (doc.is_discarded() || !doc.is_object()) {
        problems.push_back(rel + ": (top): not a JSON object");
        continue;
      }
      // An asset names its type; a prefab is one object ({"name", "components", "children"} or an
      // instance of another prefab).
      f.kind = doc.contains("type") ? Kind::Asset : Kind::Prefab;
      if (doc.value("type", "") == "Sprite" && doc.contains("image") && doc["image"].is_string())
        images.insert(doc["image"].get<std::string>());
      if (doc.value("type", "") == "AudioClip" && doc.contains("path") && doc["path"].is_string())
        images.insert(doc["path"].get<std::string>());  // a written sound, read through its clip
      if (doc.value("type", "") == "VideoClip" && doc.contains("path") && doc["path"].is_string())
        images.insert(doc["path"].get<std::string>());  // a board's clip, read through its asset
    }
    out.push_back(std::move(f));
  }
  for (const auto& rel : others)
    if (!images.count(rel)) problems.push_back(rel + ": not a JSON file; nothing under content/ reads it");
  std::sort(out.begin(), out.end(), [](const ContentFile& a, const ContentFile& b) { return a.rel < b.rel; });
  return out;
}

// Loads every file of `root` through its loader in `engine`: assets first (each reporting its own
// errors and those of the assets it refers to), then prefabs, then scenes, built and wired but not
// activated (their lifecycle needs the running game). Returns every error; counts files by kind.
std::vector<std::string> LoadAll(engine::Engine& engine, const fs::path& root, std::map<Kind, int>& counted) {
  std::vector<std::string> problems;
  std::vector<ContentFile> files = ShippedContent(root, problems);
  for (Kind kind : {Kind::Asset, Kind::Prefab, Kind::Scene})
    for (const auto& f : files) {
      if (f.kind != kind) continue;
      ++counted[kind];
      if (kind == Kind::Asset) {
        engine::LoadContext ctx(f.rel);
        engine::Asset* asset = engine.assets().Load(f.key, ctx, "");
        problems.insert(problems.end(), ctx.errors().begin(), ctx.errors().end());
        if (!asset && ctx.ok()) problems.push_back(f.rel + ": (top): did not load");
      } else if (kind == Kind::Prefab) {
        std::vector<std::string> errors;
        if (!engine::SceneLoader::BuildPrefab(f.key, &errors)) problems.insert(problems.end(), errors.begin(), errors.end());
      } else {
        std::string name = f.key.substr(std::string("scenes/").size());
        engine::LoadResult r = engine::SceneLoader::Load(engine.world(), name, engine::LoadSceneMode::Additive, false);
        problems.insert(problems.end(), r.errors.begin(), r.errors.end());
        if (r.scene) engine.world().UnloadScene(r.scene);
      }
    }
  engine.Frame(0);
  return problems;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (auto& l : lines) all += "\n  " + l;
  return all;
}

}  // namespace

TEST(ShippedContent, EveryAssetPrefabAndSceneLoads) {
  engine::Engine engine(engine::EngineConfig{.contentRoot = engine::ShippedContentDir()});
  game::RegisterGameTypes();
  std::map<Kind, int> counted;
  std::vector<std::string> problems = LoadAll(engine, engine::ShippedContentDir(), counted);
  EXPECT_TRUE(problems.empty()) << problems.size() << " problem(s) in content/:" << Lines(problems);
  // The walk found the shipped game, not an empty or wrong folder.
  EXPECT_GT(counted[Kind::Asset], 50);
  EXPECT_GE(counted[Kind::Prefab], 10);
  EXPECT_GE(counted[Kind::Scene], 5);
}

TEST(ShippedContent, ABrokenFileFailsWithTheLoadersMessage) {
  testsupport::ExpectLoggedError("[SceneLoader]");
  // The same walk over a small folder with one fault of each kind.
  const fs::path root = fs::temp_directory_path() / ("content_load_" + std::to_string(::getpid()));
  fs::remove_all(root);
  for (const char* d : {"scenes", "prefabs", "sprites"}) fs::create_directories(root / d);
  auto write = [&](const char* rel, const char* text) { std::ofstream(root / rel) << text; };
  write("sprites/dot.json", R"({"type": "Sprite", "shape": "circle", "width": "wide"})");
  write("prefabs/box.json", R"({"name": "Box", "components": [{"type": "SpriteRenderer", "sprite": "sprites/none"}]})");
  write("prefabs/shelf.json", R"({"name": "Shelf", "children": [{"name": "Lid"}]})");
  write("scenes/yard.json", R"({"objects": [{"prefab": "prefabs/shelf", "children": [{"name": "Lid", "transform": {"scale": "big"}}]}]})");
  write("notes.txt", "hello");

  std::vector<std::string> problems;
  {
    engine::Engine engine(engine::EngineConfig{.contentRoot = root.string()});
    game::RegisterGameTypes();
    std::map<Kind, int> counted;
    problems = LoadAll(engine, root, counted);
  }
  fs::remove_all(root);
  std::string all = Lines(problems);
  for (const char* expect : {"notes.txt: not a JSON file",
                             "sprites/dot.json: width: expected an integer, got a string",
                             "prefabs/box.json: components[0].sprite: asset \"sprites/none\" not found",
                             "scenes/yard.json: objects[0].children[0].transform.scale: expected [x, y], got a string"})
    EXPECT_NE(all.find(expect), std::string::npos) << "missing: " << expect << "\nin:" << all;
}

// Instances of a prefab are copies of its template after the first build: for every shipped
// prefab the copy writes back the same document as a build from the prefab's data (every field of
// every part, and references inside it as paths within the copy, never into the template).
TEST(ShippedContent, EveryPrefabCopiedFromItsTemplateEqualsItsBuildFromData) {
  engine::Engine engine(engine::EngineConfig{.contentRoot = engine::ShippedContentDir()});
  game::RegisterGameTypes();
  std::vector<std::string> problems;
  std::vector<ContentFile> files = ShippedContent(engine::ShippedContentDir(), problems);
  int copied = 0;
  for (const auto& f : files) {
    if (f.kind != Kind::Prefab) continue;
    auto fromData = engine::SceneLoader::BuildPrefabFromData(f.key);
    ASSERT_NE(fromData, nullptr) << f.rel;
    auto first = engine::SceneLoader::BuildPrefab(f.key);
    auto second = engine::SceneLoader::BuildPrefab(f.key);
    ASSERT_TRUE(first && second) << f.rel;
    const nlohmann::json expected = engine::SceneLoader::SaveObject(*fromData, true);
    EXPECT_EQ(engine::SceneLoader::SaveObject(*first, true), expected) << f.rel;
    EXPECT_EQ(engine::SceneLoader::SaveObject(*second, true), expected) << f.rel;
    if (engine::SceneLoader::IsCopiedFromTemplate(f.key)) ++copied;
  }
  EXPECT_TRUE(engine::SceneLoader::IsCopiedFromTemplate("prefabs/board/piece_normal"));
  EXPECT_GT(copied, 10);
  engine.Frame(0);
}
