#pragma once
// The screens between a special level's win and the win screen. LevelBonusPopup: a chest the
// player opens and claims; its bonus coins fly to the counter and the screen closes when they have
// landed (also for 0 coins). LevelPreWinSequencePopup: pauses the game, flies the level's icon in
// from a point of the level scene beside a description and, on continue, out to another point,
// then closes and resumes (on every way out).
#include <string>

#include "engine/reflect/Codec.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/runner/DelayHandle.h"
#include "framework/variables/Variables.h"
#include "level/screens/OfferPopups.h"
#include "level/screens/PreWinData.h"
#include "shell/popups/PopupBase.h"

namespace game {

class GenerationEvent;
class TrackingResourceEarnAnalytics;

class LevelBonusPopup : public PopupUI {
 public:
  engine::ObjectRef<engine::GameObject> buttonTapToOpen;
  engine::ObjectRef<engine::GameObject> buttonTapToClaim;
  engine::ObjectRef<engine::GameObject> coinGroup;
  engine::ObjectRef<engine::Text> txtCoin;
  std::string stringFormatTextCoin = "{0}";
  engine::AssetRef<IntVariable> coinBonus;
  /// The chest: its picture closed and opened, and the seconds before each control shows.
  engine::ObjectRef<engine::Image> chest;
  engine::AssetRef<engine::Sprite> chestClosedSprite;
  engine::AssetRef<engine::Sprite> chestOpenSprite;
  float timeShowTapToOpen = 0.4f;
  float timeShowTapToClaim = 0.5f;
  engine::AssetRef<GenerationEvent> coinGenerationEvent;
  engine::AssetRef<TrackingResourceEarnAnalytics> trackingResourceEarnAnalytics;

  void OpenChest();
  void OpenChestAnimation();
  void OpenChestVibration();
  void ChestIdle();
  void Claim();
  bool IsClaimed() const { return claimed_; }

  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<LevelBonusPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void AfterShow() override;

 private:
  DelayHandle delay_;
  bool opened_ = false;
  bool claimed_ = false;
  // Coins the driver paid at the win (the claim only flies them); -1: the claim pays.
  int32_t paidCoins_ = -1;
};

class LevelPreWinSequencePopup : public PopupUI {
 public:
  engine::ObjectRef<engine::Image> icon;
  engine::ObjectRef<engine::Text> txtDesc;
  engine::ObjectRef<engine::GameObject> tapToContinue;
  engine::ObjectRef<engine::GameObject> group;
  engine::ObjectRef<engine::Image> bg;
  float flyDuration = 0.5f;
  float closeDuration = 0.4f;
  float startScale = 0.3f;
  float endScale = 0.3f;
  engine::Ease moveEase = engine::Ease::OutCubic;
  engine::Ease scaleEase = engine::Ease::OutBack;
  engine::Ease closeMoveEase = engine::Ease::InCubic;
  engine::Ease closeScaleEase = engine::Ease::InBack;

  void Initialize() override;
  /// The continue control: flies out, waits 0.5 s of real time, closes and resumes the game.
  void Close() override;
  /// A scene object's place as a local point of the icon's parent (zero without a view).
  engine::Vec2 GetAnchoredPositionFromTarget(engine::GameObject* target) const;
  bool IsGamePaused() const { return pause_.Paused(); }

  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<LevelPreWinSequencePopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void AfterShow() override;

 private:
  void ShowControls();
  void Finish();
  engine::Vec2 originalIconPosition{};
  engine::Ref<engine::GameObject> startPoint_;
  engine::Ref<engine::GameObject> endPoint_;
  GamePause pause_;
  engine::TweenHandle wait_;
  engine::TweenHandle flyIn_[2];
  bool closing_ = false;
  int flying_ = 0;
  uint64_t opening_ = 0;
};

}  // namespace game
