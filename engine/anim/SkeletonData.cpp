#include "engine/anim/SkeletonData.h"

#include <spdlog/spdlog.h>

#include <filesystem>

#include "engine/anim/SkeletonModel.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/io/Files.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {
Sprite* ResolveSprite(const std::string& key) {
  AssetDatabase* db = AssetDatabase::Current();
  if (!db) return nullptr;
  // A sprite that is already there (made in code) counts even without a file behind it.
  if (Asset* a = db->Find(key)) return dynamic_cast<Sprite*>(a);
  return db->Load<Sprite>(key);
}
}  // namespace

void SkeletonData::Reflect(TypeBuilder<SkeletonData>& t) {
  t.Field("bones", &SkeletonData::bones_)
      .Field("slots", &SkeletonData::slots_)
      .Field("skins", &SkeletonData::skins_)
      .Field("events", &SkeletonData::events_)
      .Field("animations", &SkeletonData::animations_);
}

void SkeletonData::OnLoaded() {
  // Assets made in code arrive empty, with no file behind them, and are filled through Parse. A file
  // is read as its document says: a section it leaves out (or sets to null) is missing.
  if (bones_.is_null() && slots_.is_null()) {
    AssetDatabase* db = AssetDatabase::Current();
    std::error_code ec;
    if (!db || key().empty() || !std::filesystem::is_regular_file(db->PathOf(key() + ".json"), ec)) return;
  }
  nlohmann::json doc = nlohmann::json::object();
  if (!bones_.is_null()) doc["bones"] = std::move(bones_);
  if (!slots_.is_null()) doc["slots"] = std::move(slots_);
  if (!skins_.is_null()) doc["skins"] = std::move(skins_);
  if (!events_.is_null()) doc["events"] = std::move(events_);
  if (!animations_.is_null()) doc["animations"] = std::move(animations_);
  bones_ = slots_ = skins_ = events_ = animations_ = nullptr;
  Parse(doc);
}

bool SkeletonData::Parse(const nlohmann::json& doc) {
  model_ = ParseSkeleton(doc, errors_, &ResolveSprite);
  if (!model_) {
    const std::string file = key().empty() ? std::string("<skeleton>") : key() + ".json";
    for (const std::string& e : errors_) spdlog::error("[SkeletonData] {}: {}", file, e);
    spdlog::error("[SkeletonData] {}: refused, nothing will be drawn", file);
    return false;
  }
  return true;
}

bool SkeletonData::ParseText(const std::string& text) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  // As the content folder reads the file: a section set to null is a section left out.
  if (doc.is_object())
    for (const char* section : {"bones", "slots", "skins", "events", "animations"})
      if (auto it = doc.find(section); it != doc.end() && it->is_null()) doc.erase(it);
  if (doc.is_discarded()) {
    model_.reset();
    errors_.assign(1, "<root>: not valid JSON");
    spdlog::error("[SkeletonData] {}: not valid JSON, nothing will be drawn", key().empty() ? "<skeleton>" : key());
    return false;
  }
  return Parse(doc);
}

bool SkeletonData::Reload() {
  AssetDatabase* db = AssetDatabase::Current();
  if (!db || key().empty()) {
    spdlog::warn("[SkeletonData] Reload: \"{}\" has no file to read", key());
    return valid();
  }
  auto text = ReadFileText(db->PathOf(key() + ".json"));
  if (!text) {
    model_.reset();
    errors_.assign(1, "<root>: file missing");
    spdlog::error("[SkeletonData] {}.json: cannot be read", key());
    return false;
  }
  return ParseText(*text);
}

}  // namespace engine
