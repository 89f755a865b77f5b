#pragma once
// SceneRequest: lets scene data (a button's calls) ask scene switching for a scene by name.
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"
#include "framework/events/GameEvents.h"

namespace game {

class SceneRequest : public engine::Component {
 public:
  engine::AssetRef<StringGameEvent> loadSceneEvent;
  engine::AssetRef<StringGameEvent> preLoadSceneEvent;

  /// Raises the switch request for `sceneName`.
  void SwitchTo(std::string sceneName);
  /// Raises the preload request for `sceneName`.
  void Preload(std::string sceneName);

  static void Reflect(engine::TypeBuilder<SceneRequest>& t);
};

}  // namespace game
