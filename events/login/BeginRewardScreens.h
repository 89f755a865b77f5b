#pragma once
// The login track on screen: the launcher that starts the track and hides its button once every
// day is claimed, the home button, and the popup with one cell per day and its two button groups
// (free or doubled for a visited day; coins or an ad for a missed one). A claim captures the
// selected day when it is asked for (an ad answers later) and the manager re-checks it.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/login/BeginReward.h"
#include "framework/events/GameEvents.h"
#include "framework/variables/Variables.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/buttons/ButtonFeatureUI.h"
#include "shell/popups/PopupBase.h"

namespace game {

class LocalizedText;
class RewardAd;
class RewardUI;

class BeginRewardLauncher : public SceneEntity {
 public:
  engine::AssetRef<BeginRewardManager> beginRewardManager;
  engine::ObjectRef<engine::GameObject> btnDailyReward;

  void RefreshUI();
  void Initialize() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<BeginRewardLauncher>& t);

 private:
  Subscription completeSub_;
};

class BeginRewardItem : public SceneEntity {
 public:
  engine::ObjectRef<engine::Image> frame;
  engine::AssetRef<engine::Sprite> activeFrame;
  engine::AssetRef<engine::Sprite> inactiveFrame;
  engine::ObjectRef<LocalizedText> dayText;
  engine::ObjectRef<engine::GameObject> rewardContainer;
  engine::ObjectRef<RewardUI> rewardUI;
  engine::ObjectRef<engine::GameObject> grayMask;
  engine::ObjectRef<engine::GameObject> locked;
  engine::ObjectRef<engine::GameObject> claimed;
  engine::ObjectRef<engine::GameObject> fx_light_btn;
  engine::AssetRef<StringGameEvent> onShowMessage;
  CallbackList<void(BeginRewardItem*)> OnClicked;

  void Setup(BeginReward* beginReward);
  void RefreshVisual();
  void OnClick();
  void ShowMessage();
  void HideHover();
  void ShowHover();
  BeginReward* Day() const { return data_.Get(); }

  static void Reflect(engine::TypeBuilder<BeginRewardItem>& t);

 private:
  engine::Ref<BeginReward> data_;
  std::vector<engine::Ref<RewardUI>> items_;
};

class BeginRewardPopup : public PopupUI {
 public:
  engine::AssetRef<BeginRewardManager> beginRewardManager;
  std::vector<engine::ObjectRef<BeginRewardItem>> beginRewardItems;
  engine::ObjectRef<ButtonActiveUI> buttonFreeActiveUI;
  engine::ObjectRef<ButtonActiveUI> buttonAdsDoubleActiveUI;
  engine::ObjectRef<ButtonActiveUI> buttonCoinActiveUI;
  engine::ObjectRef<ButtonActiveUI> buttonAdsActiveUI;
  engine::ObjectRef<engine::GameObject> freeClaimDayButtonGroup;
  engine::ObjectRef<engine::GameObject> missedDayButtonGroup;
  engine::ObjectRef<engine::SkeletonGraphic> decor;
  std::string idleAnimationName = "idle";
  engine::AssetRef<StringGameEvent> onShowMessage;
  engine::AssetRef<RewardAd> rewardAd;
  std::function<void()> ActionOnClaimReward;

  void Show(bool isAnimatedShow, bool isAnimatedHide, const std::any& data, Callback onComplete) override;
  void ListenEvents() override;
  void StopListenEvents() override;
  void Setup();
  void OnClick(BeginRewardItem* item);
  void SetupButtonGroup();
  void RefreshUI();
  void OnClickGetReward();
  void OnClickAdsGetDoubleReward();
  void OnClickAdsFreeReward();
  void OnClickClaimBackReward();
  void CheckShowCantClaimMessage();
  /// The selected day's number, 0 for none.
  int32_t SelectedDay() const;

  static void Reflect(engine::TypeBuilder<BeginRewardPopup>& t);

 private:
  /// Claims `day` (captured when the claim was asked for) `way`, then closes.
  void ClaimDay(int32_t day, EBeginRewardClaim way);
  engine::Ref<BeginRewardItem> selected_;
  std::vector<Subscription> subs_;
};

class BeginRewardButton : public ButtonFeatureUI {
 public:
  engine::ObjectRef<engine::GameObject> notify;
  engine::AssetRef<BeginRewardManager> rewardManger;
  engine::AssetRef<BoolVariable> isShowedIndayReset;
  engine::CallList onDailyRewardPopupClose;

  bool IsCanFirstShow() override;
  void DoEnable() override;
  void OnClick() override;
  void RefreshUI() override;

  static void Reflect(engine::TypeBuilder<BeginRewardButton>& t);
};

}  // namespace game
