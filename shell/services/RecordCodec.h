#pragma once
// Reads and writes plain records (structs nested in assets and components) field by field:
//   template <> struct engine::Codec<Rec> : game::RecordCodec<Rec> {
//     static constexpr auto Fields() { return std::make_tuple(game::F("a", &Rec::a), ...); }
//   };
// Fields missing from the JSON keep their defaults; a wrong kind of value is reported by the
// field's own codec.
#include <string>
#include <tuple>

#include "engine/reflect/Codec.h"

namespace game {

template <class R, class V>
struct RecordField {
  const char* name;
  V R::*member;
};
template <class R, class V>
constexpr RecordField<R, V> F(const char* name, V R::*member) {
  return {name, member};
}

template <class R, class Derived>
struct RecordCodec {
  static void Read(R& v, const nlohmann::json& j, engine::LoadContext& ctx, const std::string& path) {
    if (!j.is_object()) return ctx.Expected(path, "an object", j);
    std::apply(
        [&](auto... f) {
          (
              [&] {
                if (auto it = j.find(f.name); it != j.end())
                  engine::Codec<std::decay_t<decltype(v.*(f.member))>>::Read(v.*(f.member), *it, ctx,
                                                                             path + "." + f.name);
              }(),
              ...);
        },
        Derived::Fields());
  }
  static nlohmann::json Write(const R& v, engine::SaveContext& ctx) {
    nlohmann::json out = nlohmann::json::object();
    std::apply(
        [&](auto... f) {
          ((out[f.name] = engine::Codec<std::decay_t<decltype(v.*(f.member))>>::Write(v.*(f.member), ctx)), ...);
        },
        Derived::Fields());
    return out;
  }
};

}  // namespace game
