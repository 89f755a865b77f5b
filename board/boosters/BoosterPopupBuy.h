#pragma once
// BoosterPopupBuy: sells one booster for its coin price or for a rewarded ad. The coin button shows
// its active look only while the wallet holds the price, and the purchase itself spends through the
// wallet's checked spend, so the balance never goes below zero and a second tap buys nothing.
#include <functional>
#include <string>
#include <vector>

#include "board/boosters/BoosterData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/runner/Subscription.h"
#include "shell/popups/PopupBase.h"

namespace game {

class ButtonActiveUI;
class LocalizedText;
class RewardAd;

struct PopupBuyBoosterData {
  EBoosterType type = EBoosterType::None;
  engine::AssetRef<engine::Sprite> title;
  engine::AssetRef<engine::Sprite> icon;
};

class BoosterPopupBuy : public PopupUI {
 public:
  engine::ObjectRef<engine::Image> titleUI;
  engine::ObjectRef<engine::Image> iconUI;
  engine::ObjectRef<ButtonActiveUI> btnBuyCoinActive;
  engine::ObjectRef<LocalizedText> txtDesc;
  engine::ObjectRef<engine::Text> txtPrice;
  std::vector<PopupBuyBoosterData> listData;
  engine::AssetRef<RewardAd> rewardAd;
  engine::AssetRef<TrackingResourceSpendAnalytics> trackingResourceSpendAnalytics;
  /// Called once after a purchase, when the popup has hidden; emptied then.
  std::vector<std::function<void()>> OnBuySuccess;

  BoosterData* Booster() const { return boosterData_.Get(); }
  bool IsCoinButtonActive() const { return coinActive_; }
  void UpdateUI();
  void RefreshUI();
  void Buy();
  void WatchAds();

  static void Reflect(engine::TypeBuilder<BoosterPopupBuy>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void AfterDismissed() override;

 private:
  void BuyBooster(bool isReward);
  engine::Ref<BoosterData> boosterData_;
  bool isBuySuccess_ = false;
  bool coinActive_ = false;
  Subscription coinSub_;
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::PopupBuyBoosterData> : game::RecordCodec<game::PopupBuyBoosterData, Codec<game::PopupBuyBoosterData>> {
  using R = game::PopupBuyBoosterData;
  static auto Fields() {
    return std::make_tuple(game::F("type", &R::type), game::F("title", &R::title), game::F("icon", &R::icon));
  }
};
}  // namespace engine
