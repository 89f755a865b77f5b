#pragma once
// The event asset family: one class per payload type, each a JSON asset type of the registry.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "framework/events/GameEventBase.h"

namespace engine {
class GameObject;
class Object;
}  // namespace engine

namespace game {

/// The event without a payload.
class GameEvent : public GameEventBase<> {};

class BoolGameEvent : public GameEventBase<bool> {};
class ByteGameEvent : public GameEventBase<uint8_t> {};
class SByteGameEvent : public GameEventBase<int8_t> {};
class CharGameEvent : public GameEventBase<char32_t> {};
class ShortGameEvent : public GameEventBase<int16_t> {};
class UShortGameEvent : public GameEventBase<uint16_t> {};
class IntGameEvent : public GameEventBase<int32_t> {};
class UIntGameEvent : public GameEventBase<uint32_t> {};
class LongGameEvent : public GameEventBase<int64_t> {};
class ULongGameEvent : public GameEventBase<uint64_t> {};
class FloatGameEvent : public GameEventBase<float> {};
class DoubleGameEvent : public GameEventBase<double> {};
class StringGameEvent : public GameEventBase<std::string> {};
class Vector2GameEvent : public GameEventBase<engine::Vec2> {};
/// Any engine object (not owned; the raiser keeps it alive during the raise).
class ObjectGameEvent : public GameEventBase<engine::Object*> {};
class GameObjectGameEvent : public GameEventBase<engine::GameObject*> {};
/// Any object, for game-level events such as the claim-reward event.
class ObjectGameEventCustom : public GameEventBase<engine::Object*> {};

}  // namespace game
