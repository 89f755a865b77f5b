#pragma once
// The decorating mode's popups. BuildingCongratulationPopup cheers a finished room (its animation,
// confetti after a delay) and its button leads to GiftBuildCompletePopup, the chest that pays the
// room's coin gift once, marks it as paid and makes the room screen load the next room.
// EarnStarPopup sends a player short of stars to play a level.
#include <cstdint>
#include <string>

#include "engine/reflect/FieldTypes.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/DelayHandle.h"
#include "framework/variables/Variables.h"
#include "shell/popups/PopupBase.h"
#include "shell/sound/SoundData.h"

namespace engine {
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

class BuildData;
class BuildManagerData;
class FeatureCloseEvent;
class RewardManager;
class TrackingFeatureCloseAnalytics;
class UIParticleEffect;

class BuildingCongratulationPopup : public PopupUI {
 public:
  engine::ObjectRef<UIParticleEffect> fxConfetti;
  engine::AssetRef<SoundData> soundCongratulation;
  engine::AssetRef<PlaySoundEvent> sfxEvent;
  float delayTimePlayFx = 0.4f;
  engine::ObjectRef<engine::SkeletonGraphic> completeModel;
  std::string completeAnim;

  /// The gift button: the chest half a second later; this popup closes now. One chest per showing.
  void OnShowGiftCompleteRoomPopup();

  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<BuildingCongratulationPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;

 private:
  DelayHandle delayPlayFx_;
  bool giftRequested_ = false;
};

class GiftBuildCompletePopup : public PopupUI {
 public:
  engine::AssetRef<PlaySoundEvent> playSfxEvent;
  engine::AssetRef<SoundData> soundDataClaim;
  engine::AssetRef<BuildManagerData> buildDataManager;
  engine::AssetRef<GameEvent> refreshBuildEvent;
  std::string valueTextFormat = "{0}";
  engine::ObjectRef<engine::Text> valueText;
  engine::ObjectRef<engine::SkeletonGraphic> giftModel;
  std::string idleAnim;
  std::string openAnimSkin;
  engine::AssetRef<RewardManager> rewardManager;

  void OnOpenGift();
  /// Pays the room's gift once: nothing when this showing paid already, the room's gift is stored
  /// as paid or the room is not finished.
  void OnClaimCoin();
  void Init();
  BuildData* CurrentBuildingData() const { return currentBuildingData_; }

  static void Reflect(engine::TypeBuilder<GiftBuildCompletePopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void AfterShow() override;
  void BeforeDismiss() override;

 private:
  BuildData* currentBuildingData_ = nullptr;
  bool isClaimed_ = false;
};

class EarnStarPopup : public PopupUI {
 public:
  engine::AssetRef<GameEvent> onStartLevelEvent;
  engine::AssetRef<TrackingFeatureCloseAnalytics> trackingFeatureCloseAnalytics;
  engine::AssetRef<IntVariable> featureOpenIndex;
  engine::AssetRef<FloatVariable> featureDurationPlay;
  engine::AssetRef<FeatureCloseEvent> featureCloseEvent;

  /// Reports the rooms feature closed by "play_level", then starts a level.
  void PlayLevel();

  static void Reflect(engine::TypeBuilder<EarnStarPopup>& t);
};

}  // namespace game
