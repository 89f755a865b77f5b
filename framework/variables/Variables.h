/*
 * Turns the variable, reference and collection templates into concrete classes, one set per
 * payload type; DateTime and SceneInfo have no collection here. A variable names its reference
 * type through ReferenceType, and the reference in turn reads and writes the variable through
 * GetValue and SetValue. The classes pass their own typed builder to the shared ReflectFields,
 * apart from BoolCollection, which exposes its list as JSON values. SceneInfo also gets its codec
 * here, and SceneVariable refuses the writes that reach it.
 */
#pragma once
// The variable family: one variable asset type per payload type the store can hold, each with its
// reference and (except date-times) its collection asset type.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "framework/data/DateTime.h"
#include "framework/variables/BaseVariable.h"
#include "framework/variables/Collection.h"
#include "framework/variables/VariableReference.h"

namespace game {

// The forward declaration lets the alias name the variable before its class is defined, and the
// class then uses the alias in ReferenceType. That body is compiled as if the class were complete,
// which resolves the cycle. The sets below keep the same order.
class BoolVariable;
using BoolReference = BaseReference<bool, BoolVariable>;
class BoolVariable : public BaseVariable<bool> {
 public:
  // Identifies one exact pairing of payload and variable class. When adding a payload type, change
  // the alias here too: another set's alias would still compile, but would report that set's
  // reference type.
  const std::type_info& ReferenceType() const override { return typeid(BoolReference); }
  static void Reflect(engine::TypeBuilder<BoolVariable>& t) { ReflectFields(t); }
};
class BoolCollection : public Collection<bool> {
 public:
  // std::vector<bool> has no element references, so the list is read through JSON values.
  std::vector<nlohmann::json> ListJson() const { return {_list.begin(), _list.end()}; }
  // Replaces the whole list, one stored item per input item. A non-boolean becomes false instead
  // of being dropped, so later items keep their index: [true, 1, "x", true] gives [true, false,
  // false, true]. The is_boolean test must come first, since get<bool> throws on other JSON types.
  void SetListJson(std::vector<nlohmann::json> items) {
    _list.clear();
    for (const auto& j : items) _list.push_back(j.is_boolean() && j.get<bool>());
  }
  static void Reflect(engine::TypeBuilder<BoolCollection>& t) {
    // Registered under the same "_list" name that ReflectFields gives the other collections, but
    // through the getter and setter pair, so the std::vector<bool> member is not bound directly.
    t.Property("_list", &BoolCollection::ListJson, &BoolCollection::SetListJson);
  }
};

class ByteVariable;
using ByteReference = BaseReference<uint8_t, ByteVariable>;
class ByteVariable : public BaseVariable<uint8_t> {
 public:
  const std::type_info& ReferenceType() const override { return typeid(ByteReference); }
  static void Reflect(engine::TypeBuilder<ByteVariable>& t) { ReflectFields(t); }
};
// For untyped lookups the any must hold a uint8_t: a plain int 5 is a different type and is not
// found.
class ByteCollection : public Collection<uint8_t> {
 public:
  // ReflectFields deduces Derived from the builder, so this call registers the inherited list as a
  // field of ByteCollection itself.
  static void Reflect(engine::TypeBuilder<ByteCollection>& t) { ReflectFields(t); }
};

class SByteVariable;
using SByteReference = BaseReference<int8_t, SByteVariable>;
class SByteVariable : public BaseVariable<int8_t> {
 public:
  const std::type_info& ReferenceType() const override { return typeid(SByteReference); }
  static void Reflect(engine::TypeBuilder<SByteVariable>& t) { ReflectFields(t); }
};
class SByteCollection : public Collection<int8_t> {
 public:
  static void Reflect(engine::TypeBuilder<SByteCollection>& t) { ReflectFields(t); }
};

class CharVariable;
using CharReference = BaseReference<char32_t, CharVariable>;
class CharVariable : public BaseVariable<char32_t> {
 public:
  const std::type_info& ReferenceType() const override { return typeid(CharReference); }
  static void Reflect(engine::TypeBuilder<CharVariable>& t) { ReflectFields(t); }
};
// char32_t is a type of its own, distinct from char and uint32_t, so ContainsAny finds U'a' but
// neither 'a' nor 97u.
class CharCollection : public Collection<char32_t> {
 public:
  static void Reflect(engine::TypeBuilder<CharCollection>& t) { ReflectFields(t); }
};

class ShortVariable;
using ShortReference = BaseReference<int16_t, ShortVariable>;
class ShortVariable : public BaseVariable<int16_t> {
 public:
  const std::type_info& ReferenceType() const override { return typeid(ShortReference); }
  static void Reflect(engine::TypeBuilder<ShortVariable>& t) { ReflectFields(t); }
};
class ShortCollection : public Collection<int16_t> {
 public:
  static void Reflect(engine::TypeBuilder<ShortCollection>& t) { ReflectFields(t); }
};

class UShortVariable;
using UShortReference = BaseReference<uint16_t, UShortVariable>;
class UShortVariable : public BaseVariable<uint16_t> {
 public:
  const std::type_info& ReferenceType() const override { return typeid(UShortReference); }
  static void Reflect(engine::TypeBuilder<UShortVariable>& t) { ReflectFields(t); }
};
class UShortCollection : public Collection<uint16_t> {
 public:
  static void Reflect(engine::TypeBuilder<UShortCollection>& t) { ReflectFields(t); }
};

class IntVariable;
using IntReference = BaseReference<int32_t, IntVariable>;
class IntVariable : public BaseVariable<int32_t> {
 public:
  const std::type_info& ReferenceType() const override { return typeid(IntReference); }
  static void Reflect(engine::TypeBuilder<IntVariable>& t) { ReflectFields(t); }
};
class IntCollection : public Collection<int32_t> {
 public:
  static void Reflect(engine::TypeBuilder<IntCollection>& t) { ReflectFields(t); }
};

class UIntVariable;
using UIntReference = BaseReference<uint32_t, UIntVariable>;
class UIntVariable : public BaseVariable<uint32_t> {
 public:
  const std::type_info& ReferenceType() const override { return typeid(UIntReference); }
  static void Reflect(engine::TypeBuilder<UIntVariable>& t) { ReflectFields(t); }
};
class UIntCollection : public Collection<uint32_t> {
 public:
  static void Reflect(engine::TypeBuilder<UIntCollection>& t) { ReflectFields(t); }
};

class LongVariable;
using LongReference = BaseReference<int64_t, LongVariable>;
class LongVariable : public BaseVariable<int64_t> {
 public:
  const std::type_info& ReferenceType() const override { return typeid(LongReference); }
  static void Reflect(engine::TypeBuilder<LongVariable>& t) { ReflectFields(t); }
};
// int64_t is long on some platforms and long long on others; wrap values as int64_t explicitly
// before passing them to ContainsAny.
class LongCollection : public Collection<int64_t> {
 public:
  static void Reflect(engine::TypeBuilder<LongCollection>& t) { ReflectFields(t); }
};

class ULongVariable;
using ULongReference = BaseReference<uint64_t, ULongVariable>;
class ULongVariable : public BaseVariable<uint64_t> {
 public:
  const std::type_info& ReferenceType() const override { return typeid(ULongReference); }
  static void Reflect(engine::TypeBuilder<ULongVariable>& t) { ReflectFields(t); }
};
class ULongCollection : public Collection<uint64_t> {
 public:
  static void Reflect(engine::TypeBuilder<ULongCollection>& t) { ReflectFields(t); }
};

class FloatVariable;
using FloatReference = BaseReference<float, FloatVariable>;
class FloatVariable : public BaseVariable<float> {
 public:
  const std::type_info& ReferenceType() const override { return typeid(FloatReference); }
  static void Reflect(engine::TypeBuilder<FloatVariable>& t) { ReflectFields(t); }
};
// Searches use exact ==: NaN equals nothing, so Contains, IndexOf and Remove cannot find it, while
// -0.0f matches 0.0f. RemoveAt can still take a NaN out by index.
class FloatCollection : public Collection<float> {
 public:
  static void Reflect(engine::TypeBuilder<FloatCollection>& t) { ReflectFields(t); }
};

class DoubleVariable;
using DoubleReference = BaseReference<double, DoubleVariable>;
class DoubleVariable : public BaseVariable<double> {
 public:
  const std::type_info& ReferenceType() const override { return typeid(DoubleReference); }
  static void Reflect(engine::TypeBuilder<DoubleVariable>& t) { ReflectFields(t); }
};
class DoubleCollection : public Collection<double> {
 public:
  static void Reflect(engine::TypeBuilder<DoubleCollection>& t) { ReflectFields(t); }
};

class StringVariable;
using StringReference = BaseReference<std::string, StringVariable>;
class StringVariable : public BaseVariable<std::string> {
 public:
  const std::type_info& ReferenceType() const override { return typeid(StringReference); }
  static void Reflect(engine::TypeBuilder<StringVariable>& t) { ReflectFields(t); }
};
// ContainsAny needs an any holding std::string; one made from a string literal holds a const char*
// and never matches.
class StringCollection : public Collection<std::string> {
 public:
  static void Reflect(engine::TypeBuilder<StringCollection>& t) { ReflectFields(t); }
};

class DateTimeVariable;
class DateTimeVariable : public BaseVariable<DateTime> {
 public:
  // Spells the reference type out because this payload has no alias.
  const std::type_info& ReferenceType() const override { return typeid(BaseReference<DateTime, DateTimeVariable>); }
  static void Reflect(engine::TypeBuilder<DateTimeVariable>& t) { ReflectFields(t); }
};

class Vector2Variable;
using Vector2Reference = BaseReference<engine::Vec2, Vector2Variable>;
class Vector2Variable : public BaseVariable<engine::Vec2> {
 public:
  const std::type_info& ReferenceType() const override { return typeid(Vector2Reference); }
  static void Reflect(engine::TypeBuilder<Vector2Variable>& t) { ReflectFields(t); }
};
class Vector2Collection : public Collection<engine::Vec2> {
 public:
  static void Reflect(engine::TypeBuilder<Vector2Collection>& t) { ReflectFields(t); }
};

class ColorVariable;
using ColorReference = BaseReference<engine::Color, ColorVariable>;
class ColorVariable : public BaseVariable<engine::Color> {
 public:
  const std::type_info& ReferenceType() const override { return typeid(ColorReference); }
  static void Reflect(engine::TypeBuilder<ColorVariable>& t) { ReflectFields(t); }
};
class ColorCollection : public Collection<engine::Color> {
 public:
  static void Reflect(engine::TypeBuilder<ColorCollection>& t) { ReflectFields(t); }
};

/// A scene description; IsSceneInBuildSettings when it has a build index.
struct SceneInfo {
  std::string _sceneName;
  // -1 marks a scene without a build index. Only that value is tested, so 0 counts as being in the
  // build settings.
  int32_t _sceneIndex = -1;
  bool _isSceneEnabled = false;
  bool IsSceneInBuildSettings() const { return _sceneIndex != -1; }
  // Compares all three fields, so two descriptions of the same scene differ when only
  // _isSceneEnabled differs.
  bool operator==(const SceneInfo&) const = default;
};

}  // namespace game

namespace engine {
// A specialization has to be declared in an enclosing namespace and before any use that would
// instantiate it, hence the switch to engine between SceneInfo and SceneVariable.
template <>
struct Codec<game::SceneInfo> {
  // Reads into an existing object. A value that is not an object is reported and leaves v
  // untouched.
  static void Read(game::SceneInfo& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_object()) return ctx.Expected(path, "a scene description", j);
    // A missing key keeps what v already holds: {"_sceneName": "Menu"} read into a fresh SceneInfo
    // leaves the index at -1 and the scene disabled. The extended path lets a nested codec name
    // the field concerned.
    if (auto it = j.find("_sceneName"); it != j.end()) Codec<std::string>::Read(v._sceneName, *it, ctx, path + "._sceneName");
    if (auto it = j.find("_sceneIndex"); it != j.end()) Codec<int32_t>::Read(v._sceneIndex, *it, ctx, path + "._sceneIndex");
    if (auto it = j.find("_isSceneEnabled"); it != j.end())
      Codec<bool>::Read(v._isSceneEnabled, *it, ctx, path + "._isSceneEnabled");
  }
  static nlohmann::json Write(const game::SceneInfo& v, SaveContext&) {
    // Writes all three keys even at their defaults, so reading the result back leaves no field at
    // its earlier value. The names must match those in Read.
    return {{"_sceneName", v._sceneName}, {"_sceneIndex", v._sceneIndex}, {"_isSceneEnabled", v._isSceneEnabled}};
  }
};
}  // namespace engine

namespace game {

/// Always read-only; its value is the asset's field, never a store read.
class SceneVariable;
using SceneReference = BaseReference<SceneInfo, SceneVariable>;
class SceneVariable : public BaseVariable<SceneInfo> {
 public:
  bool ReadOnly() const override { return true; }
  // Ignores the argument and returns the current value; the warning, when enabled, falls back to
  // the key for an unnamed asset. A SceneReference in variable mode therefore drops a write and
  // stays in variable mode, while one in constant mode still changes its constant. The using
  // declaration below keeps the base's other SetValue overloads visible, which this override would
  // otherwise hide.
  SceneInfo SetValue(const SceneInfo&) override {
    if (_raiseWarning) spdlog::warn("Tried to set value on {}, but value is readonly!", Name().empty() ? key() : Name());
    return _value;
  }
  using BaseVariable<SceneInfo>::SetValue;
  const std::type_info& ReferenceType() const override { return typeid(SceneReference); }
  static void Reflect(engine::TypeBuilder<SceneVariable>& t) { ReflectFields(t); }
};

}  // namespace game

