#pragma once
// WinPopup: the screen after a won level. It shows the win the driver paid when the win was decided
// (WinReward; shown without that payment, it pays at opening). The rewarded ad multiplies the
// coins by the needle's slot and pays the difference, once per opening whatever is tapped and
// whenever a late ad reward arrives; the coins and stars fly when the player leaves. On the way
// out come the interstitial (every N-th win, with a time gap), the one-time remove-ads offer and
// the race's popups, then the next level (or home in the daily-challenge mode).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/reflect/Codec.h"
#include "engine/ui/Text.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/DelayHandle.h"
#include "framework/variables/Variables.h"
#include "shell/popups/PopupBase.h"

namespace game {

class GameModeSetup;
class WinReward;
class GenerationEvent;
class InterAd;
class RewardAd;
class InAppReview;
class LevelRaceData;
class LuckySpin;
class ButtonBase;

class WinPopup : public PopupUI {
 public:
  /// What a win pays, and where it goes.
  engine::AssetRef<WinReward> winReward;
  engine::AssetRef<IntVariable> levelLoopBy;
  engine::AssetRef<IntVariable> levelShowed;
  engine::ObjectRef<engine::Text> txtCoinWatchAd;
  engine::ObjectRef<engine::Text> txtCoin;
  std::string stringFormatTextCoin = "{0}";
  engine::ObjectRef<engine::Text> txtStar;
  std::string stringFormatTextStar = "{0}";
  engine::ObjectRef<engine::GameObject> groupButton;
  engine::ObjectRef<engine::GameObject> coinGroup;
  engine::ObjectRef<engine::GameObject> starGroup;
  engine::ObjectRef<ButtonBase> btnNext;
  engine::ObjectRef<ButtonBase> btnWatchAd;
  engine::AssetRef<GameModeSetup> gameModeSetup;
  engine::AssetRef<GameEvent> onBackHomeEvent;
  engine::AssetRef<GameEvent> onNextLevelInWinEvent;
  engine::AssetRef<GenerationEvent> coinGenerationEvent;
  engine::AssetRef<GenerationEvent> starGenerationEvent;
  engine::AssetRef<InterAd> interAd;
  engine::AssetRef<RewardAd> rewardAd;
  engine::AssetRef<IntVariable> levelNextToShowInterAds;
  engine::AssetRef<IntVariable> timeNextShowInterCount;
  engine::AssetRef<StringVariable> playType;
  engine::AssetRef<InAppReview> inAppReview;
  engine::AssetRef<IntVariable> levelRattingShow;
  engine::AssetRef<BoolVariable> isRattingShowed;
  engine::ObjectRef<engine::Text> txtPuzzle;
  std::string stringFormatTextPuzzle = "{0}";
  engine::AssetRef<BoolVariable> isShowRemoveAdAfterInter;
  engine::AssetRef<IntVariable> levelShowRemoveAdAfterInter;
  engine::AssetRef<IntVariable> showInterCountToShowRemoveAd;
  engine::AssetRef<LevelRaceData> glamRushData;
  /// Raised when the race popup closes (the introduction's join leads to it).
  engine::AssetRef<GameEvent> onRaceCloseEvent;
  engine::AssetRef<GameEvent> onHideBannerAd;
  engine::AssetRef<GameEvent> onShowBannerAd;
  engine::ObjectRef<LuckySpin> luckySpin;
  float timeDelayPauseLuckySpinMin = 0.1f;
  float timeDelayPauseLuckySpinMax = 0.35f;

  /// The ad's multiplier x the win's coins, truncated toward zero (exact: the multiplier in tenths).
  int32_t CoinWatchAd() const;
  int32_t CoinWin() const { return coinWin_; }
  int32_t StarBonus() const { return starBonus_; }
  int32_t MultiplierTenths() const { return watchAdTenths_; }
  bool IsCollected() const { return collected_; }
  int32_t LevelId() const { return levelId_; }
  int32_t WinsSinceInter() const { return levelNextToShowInterAdsCache_; }
  int32_t ShowInterCount() const { return showInterCount_; }

  void OnNextLevelClick();
  void OnWatchAdClick();
  void BackHome();
  /// Collects the win once per opening (the ad's extra coins); `onComplete` when the coin fly effect has ended.
  void AddCoin(std::function<void()> onComplete);

  void Initialize() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<WinPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void AfterShow() override;

 private:
  void OnLuckySpinUpdate(float value);
  void ShowCoinWatchAd();
  void SetButtonsUsable(bool usable);
  void HandleGameModeSetup();
  void TryShowInter();
  void RemoveAdCheck(std::function<void()> then);
  void Fly(std::function<void()> onComplete);
  void NextLevel();
  void RaceStep();
  void RaceSteps();

  int32_t levelId_ = 0;
  int32_t levelShowed_ = 0;
  int32_t coinWin_ = 20;
  int32_t starBonus_ = 1;
  int32_t watchAdTenths_ = 20;
  bool isWatchAd_ = false;
  bool isCollecting_ = false;
  Subscription raceClosed_;
  // Once per opening: a press waits for its answer (the ad) and a collection happens once, however
  // many taps or late ad rewards arrive.
  bool pressed_ = false;
  bool collected_ = false;
  int32_t levelNextToShowInterAdsCache_ = 0;
  int32_t showInterCount_ = 0;
  // When the last interstitial closed (device clock ticks); none yet: any gap is long enough.
  int64_t timeShowedInterTicks_ = 0;
  bool interShownOnce_ = false;
  DelayHandle delay_;
  uint64_t opening_ = 0;
};

}  // namespace game
