#pragma once
// The one registry of component and asset types. Each type lists its fields and callable operations
// once, in a static `Reflect(TypeBuilder<T>&)` function, and every type is registered in one
// explicit list at start-up (RegisterEngineTypes, then the game's own list):
//
//   void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
//     t.Field("bodyType", &Rigidbody2D::bodyType).Field("gravityScale", &Rigidbody2D::gravityScale);
//     t.Method("WakeUp", &Rigidbody2D::WakeUp);
//   }
//   registry.Component<Rigidbody2D>("Rigidbody2D");
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include <spdlog/spdlog.h>

#include "engine/reflect/Codec.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

class Asset;

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  /// A serialised field held in a data member.
  template <class V>
  TypeBuilder& Field(const char* name, V T::*member) {
    FieldInfo& f = info_.fields.emplace_back();
    f.name = name;
    f.read = [member](Object* o, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
      Codec<V>::Read(static_cast<T*>(o)->*member, j, ctx, path);
    };
    f.write = [member](const Object* o, SaveContext& ctx) { return Codec<V>::Write(static_cast<const T*>(o)->*member, ctx); };
    if constexpr (CanCopy<V>())
      f.copy = [member](Object* to, const Object* from, const CopyMap& parts) {
        CopyValue(static_cast<T*>(to)->*member, static_cast<const T*>(from)->*member, parts);
      };
    return *this;
  }

  /// A serialised field read and written through a getter and a setter.
  template <class V, class S>
  TypeBuilder& Property(const char* name, V (T::*getter)() const, void (T::*setter)(S)) {
    using Value = std::decay_t<V>;
    // The value is read into a copy that is gone when the setter returns, while object paths are
    // wired after the whole file is loaded: such values must be plain Fields.
    static_assert(!DefersWiring<Value>(),
                  "a Property cannot hold an ObjectRef or CallList (or a list or record of them): use Field");
    info_.fields.push_back(FieldInfo{
        name,
        [getter, setter](Object* o, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
          T* t = static_cast<T*>(o);
          Value v = (t->*getter)();
          Codec<Value>::Read(v, j, ctx, path);
          (t->*setter)(v);
        },
        [getter](const Object* o, SaveContext& ctx) { return Codec<Value>::Write((static_cast<const T*>(o)->*getter)(), ctx); },
        [getter, setter](Object* to, const Object* from, const CopyMap&) {
          (static_cast<T*>(to)->*setter)((static_cast<const T*>(from)->*getter)());
        }});
    return *this;
  }

  /// An operation scene data may call by name, without an argument.
  TypeBuilder& Method(const char* name, void (T::*fn)()) {
    info_.methods.push_back(MethodInfo{name, [fn](Object* o, const nlohmann::json&) {
                                         (static_cast<T*>(o)->*fn)();
                                         return true;
                                       }});
    return *this;
  }

  /// An operation with one argument (bool, number, string or enum), read from the call's data.
  template <class A>
  TypeBuilder& Method(const char* name, void (T::*fn)(A)) {
    using Arg = std::decay_t<A>;
    std::string n = name;
    info_.methods.push_back(MethodInfo{name, [fn, n](Object* o, const nlohmann::json& j) {
                                         Arg a{};
                                         LoadContext ctx("call");
                                         Codec<Arg>::Read(a, j, ctx, n);
                                         if (!ctx.ok()) {
                                           spdlog::warn("[CallList] bad argument for {}: {}", n, ctx.errors().front());
                                           return false;
                                         }
                                         (static_cast<T*>(o)->*fn)(a);
                                         return true;
                                       }});
    return *this;
  }

  /// Declares the registered base whose fields and operations this type inherits.
  template <class B>
  TypeBuilder& Base();

  TypeInfo& info() { return info_; }

 private:
  TypeInfo& info_;
};

class Registry {
 public:
  /// The process-wide registry.
  static Registry& Get();

  /// Registers a component type; calls `T::Reflect` when it has one.
  template <class T>
  TypeBuilder<T> Component(const std::string& name);
  /// Registers an asset type; calls `T::Reflect` when it has one.
  template <class T>
  TypeBuilder<T> Asset(const std::string& name);
  /// Registers the names of an enum's values for data files.
  template <class E>
  void Enum(std::initializer_list<std::pair<const char*, E>> names) {
    auto& table = EnumTable<E>::names;
    table.clear();
    for (auto& [n, v] : names) table.emplace_back(n, v);
  }

  /// Adds fields to a type registered earlier, for a folder that alone knows a field's type (the
  /// reward manager's owner of each reward kind). Empty when `T` is not registered yet.
  template <class T>
  std::optional<TypeBuilder<T>> Extend() {
    auto it = byType_.find(std::type_index(typeid(T)));
    if (it == byType_.end()) return std::nullopt;
    return TypeBuilder<T>(*it->second);
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Of(const std::type_info& t) const;
  template <class T>
  const TypeInfo* Of() const {
    return Of(typeid(T));
  }
  size_t size() const { return byName_.size(); }

 private:
  TypeInfo& Add(const std::string& name, const std::type_info& t, TypeKind kind);
  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

/// Registers every engine type (components, assets, enums). Safe to call more than once.
void RegisterEngineTypes();

// ---- templates ----

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
  static_assert(std::is_base_of_v<B, T>);
  info_.base = Registry::Get().Of<B>();
  if (!info_.base) spdlog::error("[Registry] base of '{}' is not registered yet", info_.name);
  return *this;
}

template <class T>
TypeBuilder<T> Registry::Component(const std::string& name) {
  TypeInfo& info = Add(name, typeid(T), TypeKind::Component);
  info.hooks = HookMaskOf<T>();
  if constexpr (!std::is_abstract_v<T>) info.createComponent = [] { return std::unique_ptr<engine::Component>(new T()); };
  TypeBuilder<T> b(info);
  if constexpr (requires(TypeBuilder<T>& x) { T::Reflect(x); }) T::Reflect(b);
  return b;
}

template <class T>
TypeBuilder<T> Registry::Asset(const std::string& name) {
  TypeInfo& info = Add(name, typeid(T), TypeKind::Asset);
  if constexpr (!std::is_abstract_v<T>) info.createAsset = [] { return std::unique_ptr<engine::Asset>(new T()); };
  TypeBuilder<T> b(info);
  if constexpr (requires(TypeBuilder<T>& x) { T::Reflect(x); }) T::Reflect(b);
  return b;
}

}  // namespace engine
