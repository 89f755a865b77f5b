#pragma once
// GetMoreHeartPopup: hearts for the player who wants to play without enough of them: a bundle for
// coins, one heart for a rewarded ad, or the shop; the count and the time to the next heart. It
// opens on the "Overlay" layer; the opener re-checks the hearts when it closes. At the maximum the
// buy buttons stop (hearts bought then would be lost to the cap).
#include <cstdint>
#include <string>
#include <vector>

#include "level/driver/GamePlayManager.h"  // GetMorePopupData
#include "engine/reflect/Codec.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

namespace game {

class GamePlayConfigs;
class EnergyData;
class RewardAd;
class TrackingResourceEarnAnalytics;
class TrackingResourceSpendAnalytics;
class ButtonActiveUI;
class ButtonBase;
class TimerUI;


class GetMoreHeartPopup : public PopupUI {
 public:
  engine::AssetRef<GamePlayConfigs> gamePlayConfigs;
  engine::ObjectRef<engine::Text> txtEnergy;
  std::string stringFormatTextEnergy = "{0}";
  engine::ObjectRef<TimerUI> timeEnergyCountDown;
  engine::ObjectRef<engine::Text> txtCoin;
  std::string stringFormatTextCoin = "{0}";
  engine::ObjectRef<engine::Text> txtWatchAdCount;
  std::string stringFormatTextWatchAdCount = "+{0}";
  engine::AssetRef<EnergyData> energyData;
  engine::ObjectRef<ButtonActiveUI> btnBuyCoinActive;
  engine::AssetRef<RewardAd> rewardAd;
  engine::AssetRef<TrackingResourceEarnAnalytics> trackingResourceEarnAnalytics;
  engine::AssetRef<TrackingResourceSpendAnalytics> trackingResourceSpenAnalytics;
  /// The buy buttons (stopped at the maximum and after a purchase), and what shows at the maximum.
  std::vector<engine::ObjectRef<ButtonBase>> buyButtons;
  engine::ObjectRef<engine::GameObject> fullLabel;
  engine::ObjectRef<engine::GameObject> timerGroup;

  /// The opener's placement name ("replay_button_in_lose_popup" ...), empty without one.
  const std::string& OpenerPlacement() const { return opener_; }
  bool IsFull() const;

  void UpdateUI();
  void RefreshUI();
  void BuyCoin();
  void WatchAds();
  void ShowIAPShow();

  void DoEnable() override;
  static void Reflect(engine::TypeBuilder<GetMoreHeartPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void AfterShow() override;
  void BeforeDismiss() override;

 private:
  void OnTimerFinished();
  void BuySuccess();
  std::string opener_;
  bool isWatchAd_ = false;
  bool bought_ = false;
};

}  // namespace game
