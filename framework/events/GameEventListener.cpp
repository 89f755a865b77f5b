#include "framework/events/GameEventListener.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"

namespace game {

void DebuggableGameEventListener::Reflect(engine::TypeBuilder<DebuggableGameEventListener>& t) {
  t.Base<SceneEntity>()
      .Field("_showDebugFields", &DebuggableGameEventListener::_showDebugFields)
      .Field("_enableGizmoDebugging", &DebuggableGameEventListener::_enableGizmoDebugging)
      .Field("_debugColor", &DebuggableGameEventListener::_debugColor);
}

void GameEventListener::OnEventRaised() {
  if (!_response.empty()) _response.Invoke();
  responses_.ForEach(true, [this](const char* what) {
    spdlog::error("[GameEventListener] response of '{}' threw: {}", gameObject() ? gameObject()->Name() : "?", what);
  });
}

void GameEventListener::Register() {
  if (!_event) return;
  registration_.Reset();  // leaves the event joined before, if any
  registration_ = _event->AddListener(static_cast<IGameEventListener<>*>(this));
  registeredEvent_ = _event.Get();
}

void GameEventListener::OnEnable() {
  SceneEntity::OnEnable();
  Register();
}

void GameEventListener::OnDisable() {
  SceneEntity::OnDisable();
  // Leave the joined event even when `_event` was changed meanwhile, so a disabled component
  // receives nothing.
  registration_.Reset();
  registeredEvent_ = nullptr;
}

void GameEventListener::Reflect(engine::TypeBuilder<GameEventListener>& t) {
  t.Base<DebuggableGameEventListener>()
      .Field("_event", &GameEventListener::_event)
      .Field("_response", &GameEventListener::_response);
}

}  // namespace game
