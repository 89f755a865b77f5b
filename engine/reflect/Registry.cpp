/*
 * Keeps one heap-allocated TypeInfo per name and indexes it again by C++ type, so data can look
 * types up by string and templates by `typeid`. Field, method and ancestry queries walk the `base`
 * chain until it ends at null.
 */
#include "engine/reflect/Registry.h"

#include "engine/assets/Asset.h"

namespace engine {

// The most derived type is searched first, so its field hides a base's of the same name. The
// result points into a vector, so adding fields later can invalidate it.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == other) return true;
  return false;
}

Registry& Registry::Get() {
  static Registry registry;
  return registry;
}

TypeInfo& Registry::Add(const std::string& name, const std::type_info& t, TypeKind kind) {
  auto& slot = byName_[name];
  // Reusing the object keeps its address, so `base` pointers held by derived types stay valid.
  if (slot) {
    // Registering twice (several engines in one test process) refreshes the entry in place.
    slot->fields.clear();
    slot->methods.clear();
  } else {
    slot = std::make_unique<TypeInfo>();
  }
  slot->name = name;
  slot->kind = kind;
  byType_[std::type_index(t)] = slot.get();
  return *slot;
}

const TypeInfo* Registry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Of(const std::type_info& t) const {
  auto it = byType_.find(std::type_index(t));
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeOfAsset(const std::type_info& t) { return Registry::Get().Of(t); }

}  // namespace engine
