#pragma once
// Runtime description of a registered type: its name, base, factory, serialised fields and the
// operations scene data may call by name. Built once by the Registry at start-up.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Object;
class Component;
class Asset;
class LoadContext;
class SaveContext;
class CopyMap;

enum class TypeKind { Component, Asset };

struct FieldInfo {
  std::string name;
  /// Reads `value` into the field of `obj`; reports problems to `ctx` (with `path`).
  std::function<void(Object* obj, const nlohmann::json& value, LoadContext& ctx, const std::string& path)> read;
  /// Writes the field of `obj` as JSON.
  std::function<nlohmann::json(const Object* obj, SaveContext& ctx)> write;
  /// Copies the field of `from` into `to`, an object of the same type in a copy of `from`'s tree;
  /// references to parts of that tree go to their counterparts in `parts`. Unset for a value that
  /// cannot be copied this way (such a type's objects are built from their data).
  std::function<void(Object* to, const Object* from, const CopyMap& parts)> copy;
};

struct MethodInfo {
  std::string name;
  /// Calls the operation on `obj`; `arg` is null when the call has no argument. False (logged) on a
  /// bad argument.
  std::function<bool(Object* obj, const nlohmann::json& arg)> invoke;
};

struct TypeInfo {
  std::string name;
  TypeKind kind = TypeKind::Component;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> createComponent;
  std::function<std::unique_ptr<Asset>()> createAsset;
  uint8_t hooks = 0;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  /// Field by name, searching the bases too.
  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
  /// True when this type is `other` or derives from it.
  bool IsA(const TypeInfo* other) const;
};

}  // namespace engine
