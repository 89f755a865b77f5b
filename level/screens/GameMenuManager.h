#pragma once
// GameMenuManager: the home screen's start of play. The start button starts a level only when the
// hearts cover a play (or unlimited hearts run); otherwise it opens the get-more-hearts offer on the
// "Overlay" layer and checks the hearts again when the offer closes. A level started here is entered
// from home (the level reports say so), and the first visit of a fresh progress store grants the
// starting coins once.
#include <cstdint>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/SceneEntity.h"
#include "framework/variables/Variables.h"

namespace game {

class EnergyData;
class GamePlayConfigs;
class TrackingResourceEarnAnalytics;

class GameMenuManager : public SceneEntity {
 public:
  engine::AssetRef<EnergyData> energyData;
  engine::AssetRef<GamePlayConfigs> gamePlayConfigs;
  /// How the next level is entered (analytics): "home" from here.
  engine::AssetRef<StringVariable> playType;
  /// Kept in the store: false until the starting coins were granted.
  engine::AssetRef<BoolVariable> isFirstPlay;
  engine::AssetRef<TrackingResourceEarnAnalytics> trackingResourceEarnAnalytics;
  /// What starting a level does (the scene wires the switch to the gameplay scene).
  engine::CallList onStartLevel;

  void Initialize() override;
  /// The start button.
  void OnClickPlay();
  bool HasEnoughEnergy() const;
  /// The get-more-hearts offer opened by the start button is still open.
  bool IsWaitingForOffer() const { return waitingOffer_; }

  static void Reflect(engine::TypeBuilder<GameMenuManager>& t);

 private:
  void StartLevel();

  bool waitingOffer_ = false;
};

}  // namespace game
