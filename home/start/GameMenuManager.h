#pragma once
// The home scene's manager. GameMenuManagerBase plays the home music and switches to the level
// scene; GameMenuManager adds the game's rules to the home start (banners, the way back to the
// challenge calendar after a daily level, the normal mode again, the one-time grants of starting
// coins and of jigsaw pieces for levels already passed, the daily-login mission) and the start
// button's action: a level starts only when the hearts cover a play or unlimited hearts run;
// otherwise the get-more-hearts offer opens on "Overlay" and the hearts are checked again once it
// closes. One start at a time: taps while the offer is opening or open are ignored.
#include <cstdint>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "shell/sound/SoundData.h"

namespace game {

class BannerAd;
class EnergyData;
class GameModeSetup;
class GamePlayConfigs;
class MissionVariable;
class PopupManagerBase;
class PuzzleData;
class TrackingResourceEarnAnalytics;

class GameMenuManagerBase : public SceneEntity {
 public:
  engine::AssetRef<StringGameEvent> loadSceneEvent;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  engine::AssetRef<StopSoundEvent> stopSoundEvent;
  engine::AssetRef<SoundData> soundBg;

  void Initialize() override;
  void CleanUp() override;
  /// Raises the load-scene event with "gameplay".
  virtual void OnClickStart();

  static void Reflect(engine::TypeBuilder<GameMenuManagerBase>& t);
};

class GameMenuManager : public GameMenuManagerBase {
 public:
  engine::AssetRef<EnergyData> energyData;
  engine::AssetRef<GamePlayConfigs> gameplayConfigs;
  engine::AssetRef<BannerAd> bannerAdInGamePlay;
  engine::AssetRef<BoolVariable> isFirstPlay;
  engine::AssetRef<GameModeSetup> gameModeSetup;
  engine::AssetRef<BannerAd> bannerAd;
  engine::AssetRef<GameEvent> onShowBannerAdEvent;
  engine::AssetRef<GameEvent> onHideBannerAdEvent;
  engine::AssetRef<StringVariable> playType;
  engine::AssetRef<TrackingResourceEarnAnalytics> trackingResourceEarnAnalytics;
  engine::AssetRef<GamePlayConfigs> configs;
  engine::AssetRef<PuzzleData> puzzleData;
  engine::AssetRef<IntVariable> levelCurrent;
  engine::AssetRef<BoolVariable> isFirstJigsawPlay;
  engine::AssetRef<MissionVariable> dailyLoginMission;

  void Initialize() override;
  void CleanUp() override;
  void ShowBannerAd();
  void HideBannerAd();
  /// The start button.
  void OnClickStart() override;
  /// Play type "home", then the switch to the level scene.
  void OnStart();
  /// The hearts cover a play, or unlimited hearts run.
  bool HasEnoughEnergy() const;
  /// A start is waiting for the get-more-hearts offer.
  bool IsStarting() const { return starting_; }

  static void Reflect(engine::TypeBuilder<GameMenuManager>& t);

 private:
  /// The home start after the calendar popup (or at once without it).
  void FinishStart();
  engine::Ref<PopupManagerBase> popupManager_;
  Subscription showBannerSub_;
  Subscription hideBannerSub_;
  bool starting_ = false;
};

}  // namespace game
