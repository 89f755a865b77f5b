/*
 * Turns content keys into asset objects: the key is checked, its JSON parsed, the "type" looked up
 * in the registry, and each remaining field read into the new object by its reflected reader.
 * Results go into a table that owns the assets, so a later lookup gets the same pointer, while
 * keys that yielded no asset are remembered as failed. Databases form a stack through a global
 * pointer, the newest being current. Prefab documents and templates are only stored here; callers
 * build them and hand them in.
 */
#include "engine/assets/AssetDatabase.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <sstream>

#include "engine/io/Files.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/Registry.h"

namespace engine {
namespace {
AssetDatabase* gCurrent = nullptr;

// Walks the key one '/'-separated part at a time and refuses empty parts and "..". For "a/../b"
// the parts are "a", then "..", which ends the walk with false.
bool SafeKey(const std::string& key) {
  // Keys name files below the content root: no absolute paths, no parent steps.
  if (key.empty() || key[0] == '/' || key.find('\\') != std::string::npos) return false;
  size_t start = 0;
  // The <= lets a trailing slash be seen: for "a/" start becomes 2, equal to the size, and the
  // empty last part is refused.
  while (start <= key.size()) {
    size_t end = key.find('/', start);
    std::string part = key.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part.empty() || part == "..") return false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}
}  // namespace

AssetDatabase::AssetDatabase(std::string contentRoot) : root_(std::move(contentRoot)), previous_(gCurrent) { gCurrent = this; }

AssetDatabase::~AssetDatabase() {
  // This runs before the members are destroyed, so assets and templates torn down afterwards
  // already see the previous database as current.
  if (gCurrent == this) gCurrent = previous_;
}

AssetDatabase* AssetDatabase::Current() { return gCurrent; }

std::string AssetDatabase::PathOf(const std::string& relative) const { return root_ + "/" + relative; }

std::shared_ptr<const nlohmann::json> AssetDatabase::PrefabDocument(const std::string& key) const {
  auto it = prefabs_.find(key);
  return it == prefabs_.end() ? nullptr : it->second;
}

void AssetDatabase::KeepPrefabDocument(const std::string& key, std::shared_ptr<const nlohmann::json> doc) {
  prefabs_[key] = std::move(doc);
}

PrefabTemplate* AssetDatabase::FindPrefabTemplate(const std::string& key) const {
  auto it = templates_.find(key);
  return it == templates_.end() ? nullptr : it->second.get();
}

void AssetDatabase::KeepPrefabTemplate(const std::string& key, std::shared_ptr<PrefabTemplate> built) {
  templates_[key] = std::move(built);
}

// Only prefab data is dropped; loaded assets and failed keys stay. Whoever still holds a
// shared_ptr to an old document or template keeps it alive.
void AssetDatabase::ReloadPrefabs() {
  prefabs_.clear();
  templates_.clear();
}

Asset* AssetDatabase::Find(const std::string& key) const {
  auto it = assets_.find(key);
  return it == assets_.end() ? nullptr : it->second.get();
}

Asset* AssetDatabase::Add(const std::string& key, std::unique_ptr<Asset> asset) {
  if (Asset* existing = Find(key)) {
    // The asset passed in is destroyed on return, so callers must go on with the returned pointer,
    // not their own.
    spdlog::warn("[AssetDatabase] '{}' already exists", key);
    return existing;
  }
  Asset* raw = asset.get();
  raw->key_ = key;
  // typeid on the dereferenced pointer gives the dynamic class, so the registry entry found is
  // that of the derived asset.
  if (!raw->type_) raw->type_ = Registry::Get().Of(typeid(*raw));
  raw->SetName(key);
  assets_[key] = std::move(asset);
  // Called last, so the hook sees the key, type and name set and can find the asset in the table.
  raw->OnLoaded();
  return raw;
}

Asset* AssetDatabase::Load(const std::string& key) {
  LoadContext ctx(key);
  Asset* a = Load(key, ctx, "");
  for (auto& e : ctx.errors()) spdlog::error("[AssetDatabase] {}", e);
  return a;
}

Asset* AssetDatabase::Load(const std::string& key, LoadContext& ctx, const std::string& fieldPath) {
  if (Asset* a = Find(key)) return a;
  // Checked after Find, so an asset added in code under a failed key is still returned.
  if (failed_.count(key)) {
    ctx.Error(fieldPath, "asset \"" + key + "\" failed to load earlier");
    return nullptr;
  }
  if (!SafeKey(key)) {
    failed_[key] = true;
    ctx.Error(fieldPath, "\"" + key + "\" is not a valid asset key");
    return nullptr;
  }
  std::string file = PathOf(key + ".json");
  std::ifstream in(file);
  if (!in) {
    failed_[key] = true;
    ctx.Error(fieldPath, "asset \"" + key + "\" not found (" + file + ")");
    return nullptr;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  // Nested past the limit is refused like malformed text: reading a field copies its tree, which
  // recurses once per level.
  nlohmann::json j;
  std::string parseError;
  // Field errors are gathered apart, with paths relative to this asset's file, then passed on
  // under the field that asked for it.
  LoadContext own(key + ".json");
  if (!ParseJson(buf.str(), j, parseError) || !j.is_object()) {
    failed_[key] = true;
    ctx.Error(fieldPath, "asset \"" + key + "\": " + file + " is not a JSON object" +
                             (parseError.empty() ? "" : " (" + parseError + ")"));
    return nullptr;
  }
  const TypeInfo* type = j.contains("type") && j["type"].is_string() ? Registry::Get().Find(j["type"].get<std::string>()) : nullptr;
  if (!type || type->kind != TypeKind::Asset || !type->createAsset) {
    failed_[key] = true;
    ctx.Error(fieldPath, "asset \"" + key + "\": \"type\" must name a registered asset type");
    return nullptr;
  }
  auto asset = type->createAsset();
  Asset* raw = asset.get();
  raw->key_ = key;
  raw->type_ = type;
  raw->SetName(key);
  // In the table before its fields are read, so assets may refer to each other in a cycle.
  assets_[key] = std::move(asset);
  // An unknown field is an error but does not stop the loop, so the other fields are still read.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "type") continue;
    const FieldInfo* f = type->FindField(it.key());
    if (!f) {
      own.Error(it.key(), "\"" + type->name + "\" has no field \"" + it.key() + "\"");
      continue;
    }
    f->read(raw, it.value(), own, it.key());
  }
  if (!own.ok()) {
    for (auto& e : own.errors()) ctx.Error(fieldPath, e);
    // Keep the asset with its defaults for what read well: references to it stay valid.
  }
  // In a cycle, an asset read during the loop above may already hold this pointer, so its own
  // OnLoaded can run before this one.
  raw->OnLoaded();
  return raw;
}

}  // namespace engine
