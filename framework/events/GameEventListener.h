#pragma once
// Listener components: scene components that forward an event asset to a response wired in the
// scene (a CallList) and to callbacks added in code (OnRaised). Both do nothing without an event.
//   GameEventListener (untyped): joins its event after the whole enable chain and leaves it after
//     the whole disable chain.
//   Typed listeners: join in DoEnable and leave in DoDisable (subclasses overriding those call the
//     base first).
// Joining first leaves the event the component joined before, so a component whose event was
// changed moves to the new one when it is enabled again.
#include <functional>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/reflect/Codec.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"

namespace game {

/// Base of every listener component (editor debugging fields only).
class DebuggableGameEventListener : public SceneEntity {
 public:
  bool _showDebugFields = false;
  bool _enableGizmoDebugging = true;
  engine::Color _debugColor{};

  static void Reflect(engine::TypeBuilder<DebuggableGameEventListener>& t);
};

class GameEventListener : public DebuggableGameEventListener, public IGameEventListener<> {
 public:
  engine::AssetRef<GameEvent> _event;
  engine::CallList _response;

  void OnEventRaised() override;
  /// A code-side response; the handle removes it when dropped.
  [[nodiscard]] Subscription OnRaised(std::function<void()> fn) { return responses_.Connect(engine::Object::Id(), std::move(fn)); }
  /// Leaves the previously joined event, joins `_event`.
  void Register();
  GameEvent* RegisteredEvent() const { return registration_.Active() ? registeredEvent_ : nullptr; }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<GameEventListener>& t);

 private:
  Subscription registration_;
  GameEvent* registeredEvent_ = nullptr;  // the event `registration_` joined
  CallbackList<void()> responses_;
};

/// Values a CallList can carry as its argument.
template <class T>
inline constexpr bool kJsonPayload = std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, char32_t>;

/// A typed listener component for event type E.
template <class E>
class TypedGameEventListener : public DebuggableGameEventListener, public IGameEventListener<typename E::Value> {
 public:
  using T = typename E::Value;
  engine::AssetRef<E> _event;
  engine::CallList _response;
  T _debugValue{};

  void OnEventRaised(const T& value) override {
    if constexpr (kJsonPayload<T>) {
      if (!_response.empty()) _response.Invoke(nlohmann::json(value));
    } else if constexpr (std::is_same_v<T, engine::Vec2>) {
      if (!_response.empty()) _response.Invoke(nlohmann::json::array({value.x, value.y}));
    } else {
      // Objects have no data form: the wired calls run with their own arguments.
      if (!_response.empty()) _response.Invoke();
    }
    responses_.ForEach(
        true, [this](const char* what) { spdlog::error("[GameEventListener] response of '{}' threw: {}", this->gameObject() ? this->gameObject()->Name() : "?", what); },
        value);
  }
  [[nodiscard]] Subscription OnRaised(std::function<void(const T&)> fn) { return responses_.Connect(engine::Object::Id(), std::move(fn)); }

  void Register() {
    if (!_event) return;
    registration_.Reset();  // leaves the event joined before, if any
    registration_ = _event->AddListener(static_cast<IGameEventListener<T>*>(this));
    registeredEvent_ = _event.Get();
  }
  E* RegisteredEvent() const { return registration_.Active() ? registeredEvent_ : nullptr; }

  void DoEnable() override { Register(); }
  void DoDisable() override {
    // Leave the joined event even when `_event` was changed meanwhile, so a disabled component
    // receives nothing.
    registration_.Reset();
    registeredEvent_ = nullptr;
  }

 private:
  Subscription registration_;
  E* registeredEvent_ = nullptr;  // the event `registration_` joined
  CallbackList<void(const T&)> responses_;
};

class BoolGameEventListener : public TypedGameEventListener<BoolGameEvent> {};
class ByteGameEventListener : public TypedGameEventListener<ByteGameEvent> {};
class SByteGameEventListener : public TypedGameEventListener<SByteGameEvent> {};
class CharGameEventListener : public TypedGameEventListener<CharGameEvent> {};
class ShortGameEventListener : public TypedGameEventListener<ShortGameEvent> {};
class UShortGameEventListener : public TypedGameEventListener<UShortGameEvent> {};
class IntGameEventListener : public TypedGameEventListener<IntGameEvent> {};
class UIntGameEventListener : public TypedGameEventListener<UIntGameEvent> {};
class LongGameEventListener : public TypedGameEventListener<LongGameEvent> {};
class ULongGameEventListener : public TypedGameEventListener<ULongGameEvent> {};
class FloatGameEventListener : public TypedGameEventListener<FloatGameEvent> {};
class DoubleGameEventListener : public TypedGameEventListener<DoubleGameEvent> {};
class StringGameEventListener : public TypedGameEventListener<StringGameEvent> {};
class Vector2GameEventListener : public TypedGameEventListener<Vector2GameEvent> {};
class ObjectGameEventListener : public TypedGameEventListener<ObjectGameEvent> {};
class GameObjectGameEventListener : public TypedGameEventListener<GameObjectGameEvent> {};

}  // namespace game
