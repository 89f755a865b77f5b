#pragma once
// BoosterManager gives a newly unlocked booster its free starting stock at a level start (one
// booster per start, in priority order) and introduces it with the tutorial popup on the gameplay
// popup layer (game time stands still while it shows); in the guided variant the popup's closing
// starts the booster button's guided first use.
// BoosterRemoteManager applies the booster part of the remote configuration variant.
#include <cstdint>
#include <string>
#include <vector>

#include "board/boosters/BoosterData.h"
#include "framework/runner/Subscription.h"
#include "framework/entity/SceneEntity.h"
#include "framework/runner/DelayHandle.h"
#include "gameplay/LevelBase.h"

namespace game {

class BoosterManager : public SceneEntity {
 public:
  std::string placement = "gameplay";
  int32_t boosterCountForFirstShow = 3;
  std::vector<engine::AssetRef<BoosterData>> listData;
  float timeDelayShow = 0.5f;
  engine::AssetRef<IntVariable> boosterRemoteCount;
  engine::AssetRef<GameEvent> showBombTutorialEvent;
  engine::AssetRef<GameEvent> showTimeTutorialEvent;
  engine::AssetRef<GameEvent> showSwapTutorialEvent;
  engine::AssetRef<LevelStartEvent> onLevelStart;

  /// Grants and introduces the first unlocked booster not yet introduced; returns it, or nullptr.
  BoosterData* OnStartLevel();
  void StartLevelFromScene() { OnStartLevel(); }

  void DoEnable() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<BoosterManager>& t);

 private:
  void OnLevelStartEvent(LevelBase* const&) { OnStartLevel(); }
  DelayHandle delay_;
};

class BoosterRemoteManager : public SceneEntity {
 public:
  engine::AssetRef<IntVariable> boosterRemoteCount;
  engine::AssetRef<BoosterData> boosterBombData;
  engine::AssetRef<StringVariable> boosterBombLevelName;
  engine::AssetRef<DelayBoosterData> boosterTimeData;
  engine::AssetRef<StringVariable> boosterTimeLevelName;
  engine::AssetRef<BoosterData> boosterSwapData;
  engine::AssetRef<StringVariable> boosterSwapLevelName;
  engine::AssetRef<GameEvent> reloadLevelEvent;
  engine::AssetRef<IntVariable> levelCurrent;

  void Initialize() override;
  static void Reflect(engine::TypeBuilder<BoosterRemoteManager>& t);
};

}  // namespace game
