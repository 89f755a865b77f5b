#pragma once
// The pass's screens: the home button and the manager that keeps the month up to date, the start
// and finish popups, the pass popup with one cell per level (free and premium reward cells, a lock)
// and the bonus bank cell, the premium popup with its two cards and the buttons that open it, and
// the season looks. The popup is where pool points move into the ladder: each opening, and each
// level that finishes, scrolls to the focused level and runs one progression step; one cycle runs
// at a time, and closing the popup stops it where it is.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/CallbackList.h"
#include "framework/runner/DelayHandle.h"
#include "framework/runner/Subscription.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/buttons/ButtonFeatureUI.h"
#include "shell/features/FeatureUpdate.h"
#include "shell/popups/PopupBase.h"
#include "shell/popups/PopupManager.h"
#include "shell/sound/SoundData.h"
#include "shop/pass/BattlePassData.h"
#include "ui/characters/CharacterBase.h"
#include "ui/placement/Placement.h"

namespace game {

class IAPPackUI;
class LocalizedText;
class RewardGroupUI;
class RewardManager;
class SkinComponent;
class TimerUI;

// ---- season looks ----

class BattlePassConfig : public SceneEntity {
 public:
  engine::AssetRef<BattlePassData> data;
  EBattlePassSeason GetSeason() const;
  static void Reflect(engine::TypeBuilder<BattlePassConfig>& t);
};

struct BattlePassSpineConfigData {
  EBattlePassSeason type = EBattlePassSeason::kingdom_pass;
  std::string skinName;
};
class BattlePassSpineConfig : public BattlePassConfig {
 public:
  engine::ObjectRef<SkinComponent> skinComponent;
  std::vector<BattlePassSpineConfigData> configs;
  void DoEnable() override;
  static void Reflect(engine::TypeBuilder<BattlePassSpineConfig>& t);
};

struct BattlePassSpritesConfigData {
  EBattlePassSeason type = EBattlePassSeason::kingdom_pass;
  engine::AssetRef<engine::Sprite> sprite;
  engine::Vec2 localPosition;
};
class BattlePassSpritesConfig : public BattlePassConfig {
 public:
  engine::ObjectRef<engine::Image> model;
  bool isSetNativeSize = true;
  bool isChangePosition = false;
  std::vector<BattlePassSpritesConfigData> configs;
  void DoEnable() override;
  static void Reflect(engine::TypeBuilder<BattlePassSpritesConfig>& t);
};

struct BattlePassTextConfigData {
  EBattlePassSeason type = EBattlePassSeason::kingdom_pass;
  std::string text;
  engine::Vec2 localPosition;
};
class BattlePassTextConfig : public BattlePassConfig {
 public:
  engine::ObjectRef<LocalizedText> text;
  bool isChangePosition = false;
  std::vector<BattlePassTextConfigData> configs;
  void DoEnable() override;
  static void Reflect(engine::TypeBuilder<BattlePassTextConfig>& t);
};

// ---- locks and reward cells ----

/// A lock drawn by the skeletal runtime: idle, opening and closing animation lists.
class LockUI : public SceneEntity {
 public:
  engine::ObjectRef<CharacterBase> character;
  std::vector<AnimationData> idleAnimations;
  std::vector<AnimationData> OpenAnimations;
  std::vector<AnimationData> CloseAnimations;

  void PlayIdle();
  void PlayOpen(std::function<void()> onComplete = {});
  void PlayClose(std::function<void()> onComplete = {});
  static void Reflect(engine::TypeBuilder<LockUI>& t);

 private:
  void Play(const std::vector<AnimationData>& list, std::function<void()> onComplete);
};

/// The reward-row templates: a plain row, and chest rows by chest look.
class BattlePassRewardConfig : public EntityAsset {
 public:
  /// Prefab key of the plain reward row.
  std::string rewardGroupTemplate;
  engine::AssetRef<ChestRewardConfig> chestRewardConfig;

  /// The row template for `reward`; empty (logged once per look) for a chest look without one.
  std::string GetTemplate(const BattlePassLevelRewardData& reward) const;
  static void Reflect(engine::TypeBuilder<BattlePassRewardConfig>& t);
};

class BattlePassElementUI : public SceneEntity {
 public:
  engine::ObjectRef<engine::GameObject> rewardGroupParent;
  engine::AssetRef<BattlePassRewardConfig> config;
  engine::ObjectRef<ButtonActiveUI> completeActiveUI;
  engine::ObjectRef<ButtonActiveUI> collectActiveUI;
  engine::AssetRef<RewardManager> rewardManager;
  engine::AssetRef<StringGameEvent> onShowMessageEvent;
  std::string textMessage;
  engine::ObjectRef<engine::GameObject> buttonShenMessage;
  engine::AssetRef<PlaySoundEvent> onPlaySoundEvent;
  engine::AssetRef<SoundData> soundClaim;

  virtual bool IsCanCollect() const;
  virtual bool IsComplete() const;
  virtual void Setup(BattlePassLevelRewardData* data);
  virtual void RefreshUI();
  void UpdateUI();
  /// The claim control: pays only while the reward can be collected.
  void Claim();
  void SendMessage();
  BattlePassLevelRewardData* Data() const { return data_.Get(); }
  RewardGroupUI* Row() const;
  static void Reflect(engine::TypeBuilder<BattlePassElementUI>& t);

 protected:
  engine::Ref<RewardGroupUI> rewardGroupUI_;
  engine::Ref<BattlePassLevelRewardData> data_;
};

class BattlePassFreeElementUI : public BattlePassElementUI {
 public:
  static void Reflect(engine::TypeBuilder<BattlePassFreeElementUI>& t);
};

class BattlePassPremiumElementUI : public BattlePassElementUI {
 public:
  engine::AssetRef<BoolVariable> isPremium;
  engine::ObjectRef<LockUI> lockUI;
  float timeDelayUnlock = 0.5f;

  bool IsComplete() const override;
  void Setup(BattlePassLevelRewardData* data) override;
  void OnPremiumChanged();
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<BattlePassPremiumElementUI>& t);

 private:
  Subscription premiumSub_;
  DelayHandle delayHandle_;
};

// ---- the bonus bank cell ----

class BonusBankElementUI : public SceneEntity {
 public:
  engine::ObjectRef<engine::Image> iconUI;
  engine::Color colorNormal{1, 1, 1, 1};
  engine::Color colorClaimed{0.45f, 0.45f, 0.45f, 1};
  engine::ObjectRef<engine::Text> txtPoint;
  std::string stringFormatTextPoint = "{0}";
  engine::ObjectRef<ButtonActiveUI> collectActiveUI;
  engine::ObjectRef<ButtonActiveUI> completeActiveUI;
  engine::AssetRef<RewardManager> rewardManager;
  engine::AssetRef<BattlePassData> battlePassData;
  EPlacement placement = EPlacement::bonus_bank_in_battle_pass_popup;

  void SetUp(BonusBankRewardData* data) { data_ = data; }
  void UpdateUI(int32_t point);
  void RefreshUI();
  bool IsCanClaim() const;
  /// Pays the threshold once the bank's stored coins reach it and the bank is open.
  void Claim();
  BonusBankRewardData* Data() const { return data_.Get(); }
  static void Reflect(engine::TypeBuilder<BonusBankElementUI>& t);

 private:
  engine::Ref<BonusBankRewardData> data_;
  int32_t point_ = 0;
};

class BonusBankUI : public SceneEntity {
 public:
  engine::AssetRef<BattlePassData> battlePassData;
  engine::ObjectRef<ButtonActiveUI> unlockActiveUI;
  engine::ObjectRef<BonusBankElementUI> elementTemplate;
  engine::ObjectRef<engine::GameObject> content;
  engine::ObjectRef<engine::Image> processValue;

  void SetUp(BonusBankData* data);
  void RefreshUI();
  void UpdateReward();
  void UpdateUI() { RefreshUI(); }
  const std::vector<engine::Ref<BonusBankElementUI>>& Items() const { return listItem_; }
  static void Reflect(engine::TypeBuilder<BonusBankUI>& t);

 private:
  engine::Ref<BonusBankData> data_;
  std::vector<engine::Ref<BonusBankElementUI>> listItem_;
};

// ---- the level cell and the pass popup ----

class BattlePassLevelUI : public SceneEntity {
 public:
  engine::ObjectRef<ButtonActiveUI> countActiveUI;
  engine::ObjectRef<ButtonActiveUI> bgUnlockActive;
  engine::ObjectRef<engine::Text> txtCount;
  engine::ObjectRef<LockUI> lockUI;
  engine::ObjectRef<BattlePassFreeElementUI> freeElementUI;
  engine::ObjectRef<BattlePassPremiumElementUI> premiumElementUI;
  engine::ObjectRef<engine::Image> processValue;
  float timeProcessRun = 0.5f;

  CallbackList<void()> OnDoneEvent;

  void SetUp(BattlePassLevelData* data, int32_t count);
  void UpdateUI();
  void RefreshUI();
  bool IsUnlock() const;
  bool IsComplete() const;
  void OnUnlocked();
  void OnValueChanged();
  void UpdateProcessUI(float time);
  void CheckDone();
  void OnDone();
  BattlePassLevelData* Data() const { return data_.Get(); }
  void DoDisable() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<BattlePassLevelUI>& t);

 private:
  void Unsubscribe();
  engine::Ref<BattlePassLevelData> data_;
  int32_t valueCache_ = -1;
  int32_t count_ = 0;
  bool opening_ = false;
  engine::TweenHandle tweenProcessRun_;
  Subscription unlockSub_, valueSub_;
};

class BattlePassPopup : public PopupUI {
 public:
  static constexpr const char* kTutorialKey = "battle_pass_first_show_tutorial";

  engine::AssetRef<BattlePassData> battlePassData;
  engine::ObjectRef<engine::GameObject> content;
  engine::ObjectRef<BattlePassLevelUI> levelTemplate;
  engine::ObjectRef<BonusBankUI> bonusBankUI;
  engine::ObjectRef<TimerUI> timerUI;
  engine::ObjectRef<engine::GameObject> gorupTimeComplete;
  engine::ObjectRef<engine::ScrollRect> scrollRect;
  float timeScrollMove = 0.25f;
  engine::Ease easeScroll = engine::Ease::OutQuad;
  engine::ObjectRef<engine::Image> processValue;
  engine::ObjectRef<engine::Text> txtLevel;
  std::string stringFormatTextLevel = "{0}";
  engine::ObjectRef<engine::Text> txtCount;
  std::string stringFormatTextCount = "{0}/{1}";
  engine::ObjectRef<ButtonActiveUI> buttonActive;
  engine::ObjectRef<WeeklyRankTutorialUI> tutorial;

  void Initialize() override;
  void DoDisable() override;
  void CleanUp() override;
  void UpdateUI();
  void UpdateBonus();
  void UpdateActiveButton();
  void UpdateTime();
  void UpdateProcessUIDefault();
  void UpdateTextCountInProcess(int32_t count, int32_t total);
  void OnLevelDone();
  /// One progression cycle; refused while one runs.
  void UpdateBattlePassLevel(float time);
  void ScrollToCenter(int32_t index, float time, std::function<void()> onComplete);
  /// The premium button.
  void Active();
  void ShowTutorial();
  bool IsFirstShowTutorial() const;
  void SetIsFirstShowTutorial(bool value) const;

  const std::vector<engine::Ref<BattlePassLevelUI>>& Cells() const { return listItemUI_; }
  BonusBankUI* BankCell() const { return bonusBankUI_.Get(); }
  bool IsCycleRunning() const { return cycleRunning_; }
  static void Reflect(engine::TypeBuilder<BattlePassPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void AfterShow() override;
  void BeforeDismiss() override;

 private:
  void Build();
  void StopCycle();
  std::vector<engine::Ref<BattlePassLevelUI>> listItemUI_;
  std::vector<Subscription> doneSubs_;
  engine::Ref<BonusBankUI> bonusBankUI_;
  engine::TweenHandle tweenScrollMove_, tweenProcessRun_;
  DelayHandle startDelay_;
  engine::Ref<PopupManagerBase> popupManager_;
  bool cycleRunning_ = false;
};

// ---- premium ----

class BattlePassActivePopup : public PopupUI {
 public:
  engine::AssetRef<BattlePassData> battlePassData;
  engine::ObjectRef<IAPPackUI> activePack;
  engine::ObjectRef<IAPPackUI> ultimateActivePack;
  /// Shown instead of the cards while the pass does not play or premium is on.
  engine::ObjectRef<engine::GameObject> groupUnavailable;
  engine::AssetRef<SoundData> soundUnlock;

  /// Raised after either activation, before the popup closes. Handlers added through
  /// AddBuySuccess last one showing.
  CallbackList<void()> OnBuySuccess;

  /// Adds a handler for this showing only.
  void AddBuySuccess(std::function<void()> fn);
  size_t BuySuccessHandlers() const { return buySubs_.size(); }
  /// The cards are offered only while the pass plays and premium is off.
  bool IsCanBuy() const;
  void Active();
  void UltimateActive();
  void Buy();
  static void Reflect(engine::TypeBuilder<BattlePassActivePopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void AfterDismissed() override;

 private:
  void RefreshCards();
  std::vector<Subscription> buySubs_;
};

/// The pass's premium card in the shop.
class BattlePassIapPackUI : public SceneEntity {
 public:
  EPlacement placement = EPlacement::iap_batle_pass_in_shop;
  engine::AssetRef<BattlePassData> data;

  void DoEnable() override;
  void UpdateUI();
  void OnClick();
  static void Reflect(engine::TypeBuilder<BattlePassIapPackUI>& t);
};

/// A button that opens the premium popup on a chosen manager.
class BattlePassIapPack : public SceneEntity {
 public:
  EPlacement placement = EPlacement::battle_pass_active_popup;
  EPopupManagerType popupType = EPopupManagerType::Overlay;
  engine::CallList onBuySuccess;

  void OnClick();
  static void Reflect(engine::TypeBuilder<BattlePassIapPack>& t);
};

// ---- home ----

class BattlePassButton : public ButtonFeatureUI {
 public:
  engine::AssetRef<BattlePassData> battlePassData;
  engine::ObjectRef<engine::GameObject> broad;
  engine::ObjectRef<engine::GameObject> notify;
  engine::ObjectRef<ButtonActiveUI> buttonActiveUI;
  engine::ObjectRef<engine::Text> txtUnlock;
  std::string stringFormatTextUnlock = "Level {0}";
  engine::ObjectRef<TimerUI> timerUI;
  engine::ObjectRef<engine::GameObject> gorupTimeComplete;
  engine::AssetRef<StringGameEvent> sendMessageEvent;
  std::string stringFormatTextNoti = "Unlock at level {0}";

  void DoEnable() override;
  void DoDisable() override;
  void UpdateNotify();
  void RefreshUI() override;
  void OnClick() override;
  void ShowMessage();
  bool IsActive() const { return battlePassData && battlePassData->IsOpen(); }
  bool IsPlaying() const { return battlePassData && battlePassData->IsPlaying(); }
  static void Reflect(engine::TypeBuilder<BattlePassButton>& t);
};

class BattlePassManager : public FeatureUpdate {
 public:
  engine::AssetRef<BattlePassData> battlePassData;
  engine::ObjectRef<BattlePassButton> button;

  void Awake() override;
  void Check() override;
  static void Reflect(engine::TypeBuilder<BattlePassManager>& t);
};

class BattlePassStartPopup : public PopupUI {
 public:
  engine::AssetRef<BattlePassData> battlePassData;
  engine::ObjectRef<TimerUI> timerUI;

  /// The start button.
  void FirstStart();
  static void Reflect(engine::TypeBuilder<BattlePassStartPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void BeforeDismiss() override;
};

class BattlePassFinishPopup : public PopupUI {
 public:
  engine::AssetRef<BattlePassData> data;
  engine::AssetRef<ObjectGameEventCustom> onClaimRewardEvent;
  engine::AssetRef<RewardManager> rewardManager;
  std::string stringFormat = "Here are your unclaimed rewards from {0} !";

  /// The claim button: grants the merged rewards and marks them claimed in one step, then shows
  /// them in the claim popup (already granted) and closes.
  void Finish();
  static void Reflect(engine::TypeBuilder<BattlePassFinishPopup>& t);

 private:
  bool isClaiming_ = false;
  PassRewardList shown_;
};

}  // namespace game
