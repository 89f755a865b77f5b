// Registers the event assets and listener components with the registry.
#include "engine/reflect/Registry.h"
#include "framework/events/GameEventListener.h"

namespace game {
namespace {

template <class T>
inline constexpr bool kHasCodec = std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, engine::Vec2>;

template <class E, class L>
void RegisterTyped(engine::Registry& r, const char* eventName, const char* listenerName) {
  using T = typename E::Value;
  using Base = TypedGameEventListener<E>;
  auto e = r.Asset<E>(eventName);
  e.template Base<EntityAsset>();
  auto l = r.Component<L>(listenerName);
  l.template Base<DebuggableGameEventListener>();
  l.Field("_event", static_cast<engine::AssetRef<E> L::*>(&Base::_event))
      .Field("_response", static_cast<engine::CallList L::*>(&Base::_response));
  if constexpr (kHasCodec<T>) {
    e.Field("_debugValue", static_cast<T E::*>(&GameEventBase<T>::_debugValue));
    l.Field("_debugValue", static_cast<T L::*>(&Base::_debugValue));
  }
}

}  // namespace

void RegisterEventTypes(engine::Registry& r) {
  r.Asset<GameEvent>("GameEvent").Base<EntityAsset>();
  r.Component<DebuggableGameEventListener>("DebuggableGameEventListener");
  r.Component<GameEventListener>("GameEventListener");
  RegisterTyped<BoolGameEvent, BoolGameEventListener>(r, "BoolGameEvent", "BoolGameEventListener");
  RegisterTyped<ByteGameEvent, ByteGameEventListener>(r, "ByteGameEvent", "ByteGameEventListener");
  RegisterTyped<SByteGameEvent, SByteGameEventListener>(r, "SByteGameEvent", "SByteGameEventListener");
  RegisterTyped<CharGameEvent, CharGameEventListener>(r, "CharGameEvent", "CharGameEventListener");
  RegisterTyped<ShortGameEvent, ShortGameEventListener>(r, "ShortGameEvent", "ShortGameEventListener");
  RegisterTyped<UShortGameEvent, UShortGameEventListener>(r, "UShortGameEvent", "UShortGameEventListener");
  RegisterTyped<IntGameEvent, IntGameEventListener>(r, "IntGameEvent", "IntGameEventListener");
  RegisterTyped<UIntGameEvent, UIntGameEventListener>(r, "UIntGameEvent", "UIntGameEventListener");
  RegisterTyped<LongGameEvent, LongGameEventListener>(r, "LongGameEvent", "LongGameEventListener");
  RegisterTyped<ULongGameEvent, ULongGameEventListener>(r, "ULongGameEvent", "ULongGameEventListener");
  RegisterTyped<FloatGameEvent, FloatGameEventListener>(r, "FloatGameEvent", "FloatGameEventListener");
  RegisterTyped<DoubleGameEvent, DoubleGameEventListener>(r, "DoubleGameEvent", "DoubleGameEventListener");
  RegisterTyped<StringGameEvent, StringGameEventListener>(r, "StringGameEvent", "StringGameEventListener");
  RegisterTyped<Vector2GameEvent, Vector2GameEventListener>(r, "Vector2GameEvent", "Vector2GameEventListener");
  RegisterTyped<ObjectGameEvent, ObjectGameEventListener>(r, "ObjectGameEvent", "ObjectGameEventListener");
  RegisterTyped<GameObjectGameEvent, GameObjectGameEventListener>(r, "GameObjectGameEvent", "GameObjectGameEventListener");
  r.Asset<ObjectGameEventCustom>("ObjectGameEventCustom").Base<EntityAsset>();
}

}  // namespace game
