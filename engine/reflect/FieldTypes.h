#pragma once
// The value types a reflected field may hold beyond plain values: a reference to an asset by key
// (AssetRef), a reference to an object of the same scene or prefab by path (ObjectRef), a list of
// scene-wired calls (CallList), and the names of enum values. Component and asset headers include
// this file, which needs only the JSON forward declarations; the codecs that read and write these
// types (and the full JSON library) are in Codec.h, for the files that define `Reflect`.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class TypeBuilder;

/// A reference to a shared asset, written in data as its key ("variables/coins").
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(T* asset) : asset_(asset) {}  // NOLINT: implicit on purpose
  T* Get() const { return asset_; }
  T* operator->() const { return asset_; }
  explicit operator bool() const { return asset_ != nullptr; }
  bool operator==(const AssetRef&) const = default;

 private:
  T* asset_ = nullptr;  // assets live as long as the asset database
};

/// A reference to an object (or one of its components) of the same scene, written as its path.
template <class T>
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(T* obj) : ref_(obj) {}  // NOLINT: implicit on purpose
  T* Get() const { return ref_.Get(); }
  T* operator->() const { return ref_.Get(); }
  explicit operator bool() const { return ref_.Get() != nullptr; }
  void Set(T* obj) { ref_ = Ref<T>(obj); }

 private:
  Ref<T> ref_;
};

/// One scene-wired call: an operation of a component on a target object, with an optional argument.
struct Call {
  ObjectRef<GameObject> target;
  std::string component;
  std::string operation;
  std::shared_ptr<const nlohmann::json> argument;  // null: no argument
};

/// The calls a button or listener makes, in order. Each failure is logged and the rest still run.
class CallList {
 public:
  std::vector<Call> calls;
  void Invoke() const;
  /// Invokes with `argument` in place of each call's own (events that carry a value).
  void Invoke(const nlohmann::json& argument) const;
  bool empty() const { return calls.empty(); }
};

// ---- enum names ----

template <class E>
struct EnumTable {
  static inline std::vector<std::pair<std::string, E>> names;
};

template <class E>
const char* EnumName(E value) {
  for (auto& [n, v] : EnumTable<E>::names)
    if (v == value) return n.c_str();
  return "";
}

}  // namespace engine
