#pragma once
// Listener components for the level's win and lose events, so scenes and level prefabs wire calls
// to the result (the records carry no data form: the wired calls run with their own arguments).
#include "engine/reflect/Registry.h"
#include "framework/events/GameEventListener.h"
#include "gameplay/LevelBase.h"

namespace game {

class LevelWinEventListener : public TypedGameEventListener<LevelWinEvent> {};
class LevelLoseEventListener : public TypedGameEventListener<LevelLoseEvent> {};

template <class E, class L>
void RegisterLevelEventListener(engine::Registry& r, const char* name) {
  using Base = TypedGameEventListener<E>;
  auto l = r.Component<L>(name);
  l.template Base<DebuggableGameEventListener>();
  l.Field("_event", static_cast<engine::AssetRef<E> L::*>(&Base::_event))
      .Field("_response", static_cast<engine::CallList L::*>(&Base::_response));
}

}  // namespace game
