/*
 * Copies an asset by writing each reflected field of the source to a value and reading it back
 * into a fresh instance, so unregistered members keep their constructor defaults.
 */
#include "shell/popups/AssetClone.h"

#include <typeinfo>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/reflect/Codec.h"
#include "engine/reflect/Registry.h"

namespace game {

std::unique_ptr<engine::Asset> CloneAssetData(const engine::Asset& source, const char* tag) {
  const engine::TypeInfo* type = source.Type();
  if (!type) type = engine::Registry::Get().Of(typeid(source));
  if (!type || !type->createAsset) {
    spdlog::error("[{}] cannot copy asset '{}': its type is not registered or abstract", tag, source.key());
    return nullptr;
  }
  std::unique_ptr<engine::Asset> copy = type->createAsset();
  engine::SaveContext save;
  engine::LoadContext load("copy of " + source.key());
  // Walks from the concrete type up through its bases, since each type lists just its own fields.
  for (const engine::TypeInfo* t = type; t; t = t->base)
    for (const engine::FieldInfo& f : t->fields) f.read(copy.get(), f.write(&source, save), load, f.name);
  // Work postponed by the field reads runs before the errors are checked and OnLoaded is called.
  load.RunDeferred();
  if (!load.ok()) {
    spdlog::error("[{}] cannot copy asset '{}': {}", tag, source.key(), load.errors().front());
    return nullptr;
  }
  copy->SetName(source.Name());
  copy->OnLoaded();
  return copy;
}

}  // namespace game
