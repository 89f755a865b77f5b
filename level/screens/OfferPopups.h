#pragma once
// The offers of a lost level. ResurrectionPopup: go on for a coin price that rises with each offer
// in the level, for a rewarded ad, or after a store purchase; a paid revive raises the booster-use
// events once the popup has hidden. ContinuePopup: the same offer once more, listing the live
// features that giving up breaks. QuitPopup: confirms leaving while live features run. LosePopup:
// the last screen, a replay for hearts (or the get-more-hearts offer) or the way home. Every screen
// here that pauses the game resumes it on each way out.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/reflect/Codec.h"
#include "engine/ui/Text.h"
#include "framework/runner/Subscription.h"
#include "framework/events/GameEvents.h"
#include "framework/variables/Variables.h"
#include "level/driver/GamePlayManager.h"
#include "shell/popups/PopupBase.h"

namespace game {

class GamePlayConfigs;
class EnergyData;
class RewardAd;
class TrackingResourceSpendAnalytics;
class ButtonActiveUI;
class ButtonBase;
class FeatureInGameUI;
class FeatureInGameSource;
class GameModeSetup;

/// Pauses the game with the time scale at 0 once and resumes what it paused (also when the screen
/// goes away without closing).
class GamePause {
 public:
  void Pause();
  void Resume();
  bool Paused() const { return paused_; }

 private:
  bool paused_ = false;
};

class ResurrectionPopup : public PopupUI, public IOfferResult {
 public:
  engine::ObjectRef<ButtonActiveUI> btnBuyCoinActive;
  engine::ObjectRef<engine::Text> txtPrice;
  std::string stringFormatPrice = "{0}";
  engine::AssetRef<GamePlayConfigs> gamePlayConfigs;
  engine::AssetRef<IntVariable> reviveCount;
  bool isCheckReviveCount = true;
  std::vector<engine::AssetRef<GameEvent>> listBoosterUse;
  engine::AssetRef<RewardAd> rewardAd;
  engine::AssetRef<TrackingResourceSpendAnalytics> trackingResourceSpendAnalytics;
  engine::AssetRef<StringVariable> freeResourceReason;
  float fadeSpeed = 1;
  /// The coin option (hidden when there is no price) and the buttons stopped after a payment.
  engine::ObjectRef<engine::GameObject> coinOption;
  std::vector<engine::ObjectRef<ButtonBase>> payButtons;

  bool IsBuySuccess() const override { return isBuySuccess_; }
  int32_t Price() const { return price_; }
  int32_t Count() const { return count_; }
  bool HasPrice() const { return hasPrice_; }

  void Buy();
  void WatchAds();
  /// The purchase service's success answer for the offer's product.
  void BuyIAP();
  void BuySuccess();
  void UpdateUI();
  void RefreshUI();
  void OnHold();
  void OnHoldUp();

  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<ResurrectionPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void AfterDismissed() override;
  void StopPayButtons();

  int32_t price_ = 0;
  int32_t count_ = 0;
  bool hasPrice_ = false;
  bool isBuySuccess_ = false;
  bool paid_ = false;
  GamePause pause_;

 private:
  void Unsubscribe();
  bool coinSubscribed_ = false;
  std::vector<Subscription> subscriptions_;
};

class ContinuePopup : public ResurrectionPopup {
 public:
  engine::ObjectRef<FeatureInGameUI> featureInGameUI;

  static void Reflect(engine::TypeBuilder<ContinuePopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  engine::Ref<FeatureInGameSource> data_;
};

class QuitPopup : public PopupUI, public IQuitConfirm {
 public:
  engine::ObjectRef<FeatureInGameUI> featureInGameUI;

  void OnceQuit(std::function<void()> onQuit) override { OnQuitEvent.push_back(std::move(onQuit)); }
  void Quit();
  /// Stay (and every other way of closing): resume, drop the subscribers, close.
  void Close() override;

  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<QuitPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void AfterShow() override;

 private:
  std::vector<std::function<void()>> OnQuitEvent;
  engine::Ref<FeatureInGameSource> data_;
  GamePause pause_;
  bool quitting_ = false;
};

class LosePopup : public PopupUI {
 public:
  engine::AssetRef<EnergyData> energyData;
  engine::AssetRef<GamePlayConfigs> gameplayConfigs;
  engine::ObjectRef<engine::Text> txtHeart;
  engine::AssetRef<GameModeSetup> gameModeSetup;
  engine::ObjectRef<engine::GameObject> backHomeBtn;
  engine::ObjectRef<engine::GameObject> replayLevelBtn;
  engine::AssetRef<GameEvent> onReplayLevelInLoseEvent;
  engine::AssetRef<GameEvent> onBackHomeEvent;

  bool IsEnoughForATry() const;
  void OnReplayLevelClick();
  void OnBackBtnClick();
  void BackHome();

  void Initialize() override;
  static void Reflect(engine::TypeBuilder<LosePopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;

 private:
  void OnRestart();
  engine::Ref<PopupManagerBase> popupManger_;
  bool answered_ = false;
};

/// The grey face of a coin price the wallet does not cover: a tap opens the shop above the screen
/// (the "Overlay" layer), where coins are bought; the screen's own coin refresh turns the price
/// active once they cover it.
class NotEnoughCoinsUI : public SceneEntity {
 public:
  std::string popupManagerName = "Overlay";

  void OnClick();
  static void Reflect(engine::TypeBuilder<NotEnoughCoinsUI>& t);
};

}  // namespace game
