#pragma once
// How each kind of field value reads from and writes to JSON. A field may hold a plain value, an
// enum (by name), a list, a reference to an asset by key (AssetRef), a reference to an object of the
// same scene or prefab by path (ObjectRef), or a list of scene-wired calls (CallList); those types
// themselves are in FieldTypes.h, which headers include instead of this file.
#include <functional>
#include <limits>
#include <map>
#include <tuple>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/reflect/FieldTypes.h"

namespace engine {

class Asset;
class Scene;
struct TypeInfo;

/// Collects errors while a file loads, and the object references to wire once all objects exist.
class LoadContext {
 public:
  explicit LoadContext(std::string file) : file_(std::move(file)) {}
  const std::string& file() const { return file_; }

  /// Records "file: path: message".
  void Error(const std::string& path, const std::string& message);
  void Expected(const std::string& path, const char* what, const nlohmann::json& got);
  bool ok() const { return errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }

  /// Where object paths resolve: the scene's roots, or below a prefab's root ("/a/b" from the
  /// scene's roots even then).
  Scene* scene = nullptr;
  GameObject* prefabRoot = nullptr;
  GameObject* ResolvePath(const std::string& path) const;

  /// Queues a reference to set once the whole file is instantiated.
  void Defer(std::function<void(LoadContext&)> wire) { deferred_.push_back(std::move(wire)); }
  void RunDeferred();

 private:
  std::string file_;
  std::vector<std::string> errors_;
  std::vector<std::function<void(LoadContext&)>> deferred_;
};

/// Turns object pointers into paths while a scene or prefab is written. Below `prefabRoot` paths
/// are relative to it (prefixed with `rootPath` when set); an object outside it is written as
/// "/" + its path from the scene root.
class SaveContext {
 public:
  const GameObject* prefabRoot = nullptr;
  std::string rootPath;
  std::string PathOf(const GameObject* obj) const;
};

/// Human-readable JSON type for error messages.
std::string JsonKind(const nlohmann::json& j);

// ---- codecs ----

template <class T, class = void>
struct Codec;

Asset* LoadAssetForField(const std::string& key, const TypeInfo* expected, LoadContext& ctx, const std::string& path);
const TypeInfo* TypeOfAsset(const std::type_info& t);
std::string KeyOfAsset(const Asset* a);

template <>
struct Codec<bool> {
  static void Read(bool& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (j.is_boolean()) v = j.get<bool>(); else ctx.Expected(path, "a boolean", j);
  }
  static nlohmann::json Write(const bool& v, SaveContext&) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(T& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (j.is_number_integer()) {
      auto x = j.get<int64_t>();
      if (x < int64_t(std::numeric_limits<T>::min()) || (x > 0 && uint64_t(x) > uint64_t(std::numeric_limits<T>::max())))
        ctx.Error(path, "integer out of range");
      else
        v = static_cast<T>(x);
    } else {
      ctx.Expected(path, "an integer", j);
    }
  }
  static nlohmann::json Write(const T& v, SaveContext&) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(T& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (j.is_number()) v = j.get<T>(); else ctx.Expected(path, "a number", j);
  }
  static nlohmann::json Write(const T& v, SaveContext&) { return v; }
};

template <>
struct Codec<std::string> {
  static void Read(std::string& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (j.is_string()) v = j.get<std::string>(); else ctx.Expected(path, "a string", j);
  }
  static nlohmann::json Write(const std::string& v, SaveContext&) { return v; }
};

template <>
struct Codec<nlohmann::json> {
  static void Read(nlohmann::json& v, const nlohmann::json& j, LoadContext&, const std::string&) { v = j; }
  static nlohmann::json Write(const nlohmann::json& v, SaveContext&) { return v; }
};

template <>
struct Codec<Vec2> {
  static void Read(Vec2& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) v = {j[0].get<float>(), j[1].get<float>()};
    else ctx.Expected(path, "[x, y]", j);
  }
  static nlohmann::json Write(const Vec2& v, SaveContext&) { return nlohmann::json::array({v.x, v.y}); }
};

template <>
struct Codec<Rect> {
  static void Read(Rect& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path);
  static nlohmann::json Write(const Rect& v, SaveContext&) { return nlohmann::json::array({v.x, v.y, v.w, v.h}); }
};

/// Colours are "#RRGGBB" or "#RRGGBBAA".
template <>
struct Codec<Color> {
  static void Read(Color& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path);
  static nlohmann::json Write(const Color& v, SaveContext&);
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(E& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (j.is_string()) {
      for (auto& [n, e] : EnumTable<E>::names)
        if (n == j.get_ref<const std::string&>()) {
          v = e;
          return;
        }
      ctx.Error(path, "unknown name \"" + j.get<std::string>() + "\" (expected one of: " + Names() + ")");
    } else if (j.is_number_integer()) {
      // A number must be one of the named values (or, for an enum without names, fit its type).
      using U = std::underlying_type_t<E>;
      const bool inRange = j.is_number_unsigned()
                               ? j.get<uint64_t>() <= uint64_t(std::numeric_limits<U>::max())
                               : j.get<int64_t>() >= int64_t(std::numeric_limits<U>::min()) &&
                                     (j.get<int64_t>() < 0 || uint64_t(j.get<int64_t>()) <= uint64_t(std::numeric_limits<U>::max()));
      const E e = static_cast<E>(j.get<int64_t>());
      bool named = EnumTable<E>::names.empty();
      for (auto& entry : EnumTable<E>::names) named = named || entry.second == e;
      if (inRange && named) v = e;
      else ctx.Error(path, "expected " + (EnumTable<E>::names.empty() ? std::string("a value of the enum") : "one of " + Names()) + ", got " + j.dump());
    } else {
      ctx.Expected(path, "an enum name", j);
    }
  }
  static nlohmann::json Write(const E& v, SaveContext&) {
    const char* n = EnumName(v);
    if (*n) return n;
    return static_cast<int64_t>(v);
  }

 private:
  static std::string Names() {
    std::string all;
    for (auto& [n, e] : EnumTable<E>::names) all += (all.empty() ? "" : ", ") + n;
    return all;
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static void Read(std::vector<T>& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_array()) return ctx.Expected(path, "a list", j);
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) Codec<T>::Read(v[i], j[i], ctx, path + "[" + std::to_string(i) + "]");
  }
  static nlohmann::json Write(const std::vector<T>& v, SaveContext& ctx) {
    auto out = nlohmann::json::array();
    for (auto& x : v) out.push_back(Codec<T>::Write(x, ctx));
    return out;
  }
};

template <class T>
struct Codec<std::map<std::string, T>> {
  static void Read(std::map<std::string, T>& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_object()) return ctx.Expected(path, "an object", j);
    v.clear();
    for (auto it = j.begin(); it != j.end(); ++it) Codec<T>::Read(v[it.key()], it.value(), ctx, path + "." + it.key());
  }
  static nlohmann::json Write(const std::map<std::string, T>& v, SaveContext& ctx) {
    auto out = nlohmann::json::object();
    for (auto& [k, x] : v) out[k] = Codec<T>::Write(x, ctx);
    return out;
  }
};

template <class T>
struct Codec<AssetRef<T>> {
  static void Read(AssetRef<T>& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (j.is_null()) {
      v = AssetRef<T>();
    } else if (!j.is_string()) {
      ctx.Expected(path, "an asset key", j);
    } else {
      Asset* a = LoadAssetForField(j.get<std::string>(), TypeOfAsset(typeid(T)), ctx, path);
      v = AssetRef<T>(a ? dynamic_cast<T*>(a) : nullptr);
    }
  }
  static nlohmann::json Write(const AssetRef<T>& v, SaveContext&) {
    if (!v) return nullptr;
    return KeyOfAsset(v.Get());
  }
};

template <class T>
struct Codec<ObjectRef<T>> {
  static void Read(ObjectRef<T>& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (j.is_null()) return v.Set(nullptr);
    if (!j.is_string()) return ctx.Expected(path, "an object path", j);
    std::string target = j.get<std::string>();
    ObjectRef<T>* slot = &v;
    ctx.Defer([slot, target, path](LoadContext& c) {
      GameObject* obj = c.ResolvePath(target);
      if (!obj) return c.Error(path, "no object at path \"" + target + "\"");
      if constexpr (std::is_same_v<T, GameObject>) {
        slot->Set(obj);
      } else {
        T* comp = obj->GetComponent<T>();
        if (!comp) return c.Error(path, "object \"" + target + "\" has no component of the expected type");
        slot->Set(comp);
      }
    });
  }
  static nlohmann::json Write(const ObjectRef<T>& v, SaveContext& ctx) {
    T* t = v.Get();
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) return ctx.PathOf(t);
    else return ctx.PathOf(t->gameObject());
  }
};

template <>
struct Codec<CallList> {
  static void Read(CallList& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path);
  static nlohmann::json Write(const CallList& v, SaveContext& ctx);
};

// ---- values wired after the load ----

template <class V>
constexpr bool DefersWiring();

namespace detail {
template <class M>
struct MemberValue;
template <class C, class V>
struct MemberValue<V C::*> {
  using type = V;
};
template <class Fields>
struct AnyFieldDefers;
template <class... F>
struct AnyFieldDefers<std::tuple<F...>> {
  static constexpr bool value = (DefersWiring<typename MemberValue<decltype(F::member)>::type>() || ... || false);
};
template <class V>
inline constexpr bool kIsObjectRef = false;
template <class T>
inline constexpr bool kIsObjectRef<ObjectRef<T>> = true;
template <class V>
struct ElementOf {
  using type = void;
};
template <class T>
struct ElementOf<std::vector<T>> {
  using type = T;
};
template <class T>
struct ElementOf<std::map<std::string, T>> {
  using type = T;
};
}  // namespace detail

/// True when reading a V keeps the address of the value read into, to wire object references once
/// every object of the file exists: an ObjectRef, a CallList, or a list, map or record holding one.
/// A hand-written record codec that reads one says so with `static constexpr bool kDefersWiring`.
template <class V>
constexpr bool DefersWiring() {
  if constexpr (detail::kIsObjectRef<V> || std::is_same_v<V, CallList>) return true;
  else if constexpr (!std::is_void_v<typename detail::ElementOf<V>::type>) return DefersWiring<typename detail::ElementOf<V>::type>();
  else if constexpr (requires { Codec<V>::kDefersWiring; }) return Codec<V>::kDefersWiring;
  else if constexpr (requires { Codec<V>::Fields(); }) return detail::AnyFieldDefers<decltype(Codec<V>::Fields())>::value;
  else return false;
}


// ---- copies of a built object tree ----

/// Where the parts of an object tree went in its copy: for each object and component of the
/// original (by id), its counterpart in the copy.
class CopyMap {
 public:
  void Add(ObjectId from, Object* to) { parts_.emplace_back(from, to); }
  Object* Find(ObjectId from) const {
    for (const auto& [id, to] : parts_)
      if (id == from) return to;
    return nullptr;
  }
  void Clear() { parts_.clear(); }

 private:
  std::vector<std::pair<ObjectId, Object*>> parts_;
};

template <class V>
constexpr bool CanCopy();

namespace detail {
template <class Fields>
struct AllFieldsCopy;
template <class... F>
struct AllFieldsCopy<std::tuple<F...>> {
  static constexpr bool value = (CanCopy<typename MemberValue<decltype(F::member)>::type>() && ... && true);
};
template <class V>
inline constexpr bool kIsVector = false;
template <class T>
inline constexpr bool kIsVector<std::vector<T>> = true;
template <class V>
inline constexpr bool kIsStringMap = false;
template <class T>
inline constexpr bool kIsStringMap<std::map<std::string, T>> = true;
}  // namespace detail

/// True when a V can be copied from one object of a tree to its counterpart in a copy of the tree:
/// a plain value, or an object reference, call list, list, map or generic record of them. A
/// hand-written record codec that wires references is not.
template <class V>
constexpr bool CanCopy() {
  if constexpr (!std::is_copy_assignable_v<V>) return false;
  else if constexpr (!DefersWiring<V>()) return true;
  else if constexpr (detail::kIsObjectRef<V> || std::is_same_v<V, CallList>) return true;
  else if constexpr (!std::is_void_v<typename detail::ElementOf<V>::type>) return CanCopy<typename detail::ElementOf<V>::type>();
  else if constexpr (requires { Codec<V>::kDefersWiring; }) return false;
  else if constexpr (requires { Codec<V>::Fields(); }) return detail::AllFieldsCopy<decltype(Codec<V>::Fields())>::value;
  else return false;
}

/// Copies `from` into `to` (see CanCopy); a reference to a part of the copied tree goes to that
/// part's counterpart, any other reference stays as it is.
template <class V>
void CopyValue(V& to, const V& from, const CopyMap& parts) {
  static_assert(CanCopy<V>());
  if constexpr (!DefersWiring<V>()) {
    to = from;
  } else if constexpr (detail::kIsObjectRef<V>) {
    auto* target = from.Get();
    Object* counterpart = target ? parts.Find(target->Id()) : nullptr;
    to.Set(counterpart ? static_cast<decltype(target)>(counterpart) : target);
  } else if constexpr (std::is_same_v<V, CallList>) {
    to = from;
    for (size_t i = 0; i < from.calls.size(); ++i) CopyValue(to.calls[i].target, from.calls[i].target, parts);
  } else if constexpr (detail::kIsVector<V>) {
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) CopyValue(to[i], from[i], parts);
  } else if constexpr (detail::kIsStringMap<V>) {
    to.clear();
    for (const auto& [key, value] : from) CopyValue(to[key], value, parts);
  } else {
    std::apply([&](auto... f) { (CopyValue(to.*(f.member), from.*(f.member), parts), ...); }, Codec<V>::Fields());
  }
}

}  // namespace engine
