#pragma once
// LevelTitleUI: the level's title in the top bar ("Level {0}" in the player's language), showing the
// current mode's level number when the screen opens and at every level start (a next level, a
// replay, a mode change).
#include <string>

#include "engine/reflect/Codec.h"
#include "framework/entity/SceneEntity.h"
#include "framework/runner/Subscription.h"
#include "gameplay/LevelBase.h"

namespace game {

class GameModeSetup;
class LocalizedText;

class LevelTitleUI : public SceneEntity {
 public:
  engine::AssetRef<GameModeSetup> gameModeSetup;
  engine::AssetRef<LevelStartEvent> onLevelStart;
  engine::ObjectRef<LocalizedText> txtTitle;
  /// The text key, formatted with the level number.
  std::string key = "level_label";

  void Initialize() override;
  void ListenEvents() override;
  void StopListenEvents() override;
  void Refresh();

  static void Reflect(engine::TypeBuilder<LevelTitleUI>& t);

 private:
  Subscription startSub_;
};

}  // namespace game
