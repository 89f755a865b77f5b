// Field codecs: which values are wired after the load (and so may not sit behind a Property), and
// enums read by number only when the number is one of the named values.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/reflect/Registry.h"
#include "shell/services/RecordCodec.h"

using namespace engine;

namespace {
enum class Shade : uint8_t { Light = 1, Dark = 5 };
enum class Unnamed : int8_t { A, B };

struct Slot {
  int size = 0;
  ObjectRef<GameObject> target;
};
struct Plain {
  int size = 0;
  AssetRef<Asset> art;
};
}  // namespace

template <>
struct engine::Codec<Slot> : game::RecordCodec<Slot, Codec<Slot>> {
  static auto Fields() { return std::make_tuple(game::F("size", &Slot::size), game::F("target", &Slot::target)); }
};
template <>
struct engine::Codec<Plain> : game::RecordCodec<Plain, Codec<Plain>> {
  static auto Fields() { return std::make_tuple(game::F("size", &Plain::size), game::F("art", &Plain::art)); }
};

// Property refuses these at compile time (tests/engine/compile_checks shows the refusal itself).
static_assert(DefersWiring<ObjectRef<GameObject>>());
static_assert(DefersWiring<CallList>());
static_assert(DefersWiring<std::vector<ObjectRef<Component>>>());
static_assert(DefersWiring<std::map<std::string, CallList>>());
static_assert(DefersWiring<Slot>());
static_assert(DefersWiring<std::vector<Slot>>());
static_assert(!DefersWiring<Plain>());
static_assert(!DefersWiring<AssetRef<Asset>>());
static_assert(!DefersWiring<std::vector<std::string>>());
static_assert(!DefersWiring<Shade>());

TEST(FieldCodec, EnumNumbersMustBeNamedValuesOrFitTheType) {
  Registry::Get().Enum<Shade>({{"Light", Shade::Light}, {"Dark", Shade::Dark}});
  struct Case {
    const char* json;
    bool ok;
    int expect;
  };
  const Case shades[] = {{"5", true, 5}, {"\"Light\"", true, 1}, {"2", false, 0}, {"0", false, 0}, {"261", false, 0}, {"-1", false, 0}};
  for (const auto& c : shades) {
    Shade v = Shade::Dark;
    LoadContext ctx("f.json");
    Codec<Shade>::Read(v, nlohmann::json::parse(c.json), ctx, "shade");
    EXPECT_EQ(ctx.ok(), c.ok) << c.json;
    if (c.ok) EXPECT_EQ(static_cast<int>(v), c.expect) << c.json;
    else {
      EXPECT_EQ(v, Shade::Dark) << "a refused number leaves the field alone: " << c.json;
      EXPECT_EQ(ctx.errors().front(), std::string("f.json: shade: expected one of Light, Dark, got ") + c.json);
    }
  }
  // Without names, any number of the enum's type reads; others are refused.
  Unnamed u = Unnamed::A;
  LoadContext ctx("f.json");
  Codec<Unnamed>::Read(u, 1, ctx, "u");
  EXPECT_TRUE(ctx.ok());
  EXPECT_EQ(u, Unnamed::B);
  Codec<Unnamed>::Read(u, 300, ctx, "u");
  ASSERT_FALSE(ctx.ok());
  EXPECT_EQ(ctx.errors().front(), "f.json: u: expected a value of the enum, got 300");
  EXPECT_EQ(u, Unnamed::B);
}
