#pragma once
// The diamond hunt on screen: the home button, the weekly introduction, the hunt popup with its
// ladder of level cells (last level at the top) and their rewards, the progress widget that pours
// the pool into the levels and pays each finished one; and in the level: the widget that turns the
// board's match-5 into a diamond with its flight, the counter, and the flight effect.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "events/hunt/DiamondHuntData.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/DelayHandle.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/buttons/ButtonFeatureUI.h"
#include "shell/popups/PopupBase.h"
#include "ui/effects/GenerationBase.h"
#include "ui/rewards/RewardManager.h"
#include "ui/wallet/TextDisplay.h"

namespace game {

class RewardGroupConfig;
class RewardGroupConfigUI;
class RewardGroupUI;
class TimerUI;
class WeeklyRankTutorialUI;

class DiamondHuntButton : public ButtonFeatureUI {
 public:
  engine::AssetRef<DiamondHuntData> diamondHuntData;

  void OnClick() override;
  /// Opens the hunt popup.
  void Show();

  static void Reflect(engine::TypeBuilder<DiamondHuntButton>& t);

 private:
  Subscription startSubscription_;
};

class DiamondHuntStartPopup : public PopupUI {
 public:
  CallbackList<void()> OnStartEvent;

  void OnStart();
  /// Drops a pending start and closes.
  void Close() override;

  static void Reflect(engine::TypeBuilder<DiamondHuntStartPopup>& t);
};

class DiamondHuntElementUI : public SceneEntity {
 public:
  engine::ObjectRef<engine::Image> bgImg;
  engine::ObjectRef<engine::GameObject> rewardGroupParent;
  engine::AssetRef<RewardGroupConfig> config;
  engine::ObjectRef<ButtonActiveUI> completeActiveUI;
  engine::ObjectRef<ButtonActiveUI> collectActiveUI;
  engine::AssetRef<RewardManager> rewardManager;
  engine::ObjectRef<engine::GameObject> broadMessage;
  engine::ObjectRef<engine::GameObject> buttonShenMessage;
  engine::AssetRef<PlaySoundEvent> onPlaySoundEvent;
  engine::AssetRef<SoundData> soundClaim;

  DiamondHuntElementUI() { tick = true; }
  virtual bool IsCanCollect() const;
  virtual bool IsComplete() const;
  virtual void Setup(DiamondHuntLevelRewardData* data);
  virtual void RefreshUI();
  void UpdateUI();
  /// The collect button: pays a complete, unclaimed reward once.
  void Claim();
  void ShowBroadMessage();
  bool IsBubbleOpen() const { return bubbleOpen_; }
  void Tick() override;

  static void Reflect(engine::TypeBuilder<DiamondHuntElementUI>& t);

 private:
  void SetBubble(bool open);
  engine::Ref<DiamondHuntLevelRewardData> data_;
  engine::Ref<game::RewardGroupUI> row_;
  bool bubbleOpen_ = false;
};

class DiamondHuntLevelUI : public SceneEntity {
 public:
  engine::ObjectRef<ButtonActiveUI> countActiveUI;
  engine::ObjectRef<engine::Text> txtCount;
  engine::ObjectRef<engine::GameObject> lockUI;
  engine::ObjectRef<DiamondHuntElementUI> elementUI;
  engine::ObjectRef<engine::GameObject> processGroup;
  engine::ObjectRef<engine::Image> processValue;
  float timeProcessRun = 0.5f;

  void SetUp(DiamondHuntLevelData* data, int32_t count);
  void UpdateUI();
  void RefreshUI();
  bool IsUnlock() const;
  bool IsComplete() const;
  void OnUnlocked();
  void OnValueChanged();
  void UpdateProcessUI(float time);
  DiamondHuntLevelData* Level() const { return data_.Get(); }
  int32_t Number() const { return count_; }

  void CleanUp() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<DiamondHuntLevelUI>& t);

 private:
  engine::Ref<DiamondHuntLevelData> data_;
  int32_t cachedValue_ = -1;
  int32_t count_ = 0;
  engine::TweenHandle fill_;
  Subscription unlockSub_, valueSub_;
};

class DiamondHuntPopup : public PopupUI {
 public:
  static constexpr const char* kFirstShowTutorialKey = "diamond_hunt_first_show_tutorial";

  engine::AssetRef<DiamondHuntData> diamondHuntData;
  engine::ObjectRef<engine::GameObject> content;
  engine::ObjectRef<DiamondHuntLevelUI> levelCellTemplate;
  engine::ObjectRef<engine::ScrollRect> scrollRect;
  float timeScrollMove = 0.25f;
  engine::Ease easeScroll = engine::Ease::OutQuad;
  engine::ObjectRef<WeeklyRankTutorialUI> tutorial;

  void UpdateUI();
  void UpdateLevel(float time);
  void ShowTutorial();
  /// Scrolls so that the cell of list position `index` stands in the middle, as far as the ends allow.
  void ScrollToCenter(int32_t index, float time, std::function<void()> onComplete);
  const std::vector<engine::Ref<DiamondHuntLevelUI>>& Cells() const { return cells_; }

  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<DiamondHuntPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void AfterShow() override;

 private:
  std::vector<engine::Ref<DiamondHuntLevelUI>> cells_;
  engine::TweenHandle scroll_;
};

class DiamondHuntProcessUI : public SceneEntity {
 public:
  engine::ObjectRef<engine::GameObject> broad;
  engine::AssetRef<BoolVariable> isActive;
  engine::AssetRef<DiamondHuntData> diamondHuntData;
  engine::ObjectRef<TimerUI> timerUI;
  engine::ObjectRef<RewardGroupConfigUI> rewardGroupConfigUI;
  bool isUpdateRuntime = false;
  float delayUpdateTime = 0.5f;
  engine::ObjectRef<ButtonActiveUI> buttonActiveUI;
  engine::ObjectRef<engine::Text> txtUnlock;
  std::string stringFormatTextUnlock = "Unlock at level {0}";
  engine::ObjectRef<engine::Image> processValue;
  float timeProcessRun = 0.5f;
  engine::Ease easeProcessRun = engine::Ease::OutQuad;
  engine::ObjectRef<engine::Text> txtCount;
  std::string stringTextCountFormat = "{0}/{1}";
  engine::AssetRef<RewardManager> rewardManager;
  engine::ObjectRef<engine::GameObject> blockUI;

  DiamondHuntLevelData* LevelDataCurrent() const;
  virtual void UpdateProcess();
  void RefreshData();
  void DefaultUI();
  /// The current level's reward row.
  void UpdateReward();
  void RefreshUI();
  /// Whether this widget pours and pays (it took the hunt's pour when it initialised).
  bool IsPourer() const { return pouring_; }
  bool IsBlocked() const;

  void Awake() override;
  void Initialize() override;
  void CleanUp() override;
  void DoEnable() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<DiamondHuntProcessUI>& t);

 private:
  void Subscribe();
  void OnComplete();
  void Pay(DiamondHuntLevelData* level);
  void SetBlock(bool on);
  void ShowCount(int32_t value, int32_t goal);
  game::RewardGroupUI* Row() const;
  DelayHandle pending_;
  engine::TweenHandle fill_;
  std::vector<Subscription> subs_;
  Subscription resetSub_;
  bool pouring_ = false;
  bool paying_ = false;
};

/// The in-level counter of the hunt's level cache.
class DiamondDisplay : public TextDisplay {
 public:
  engine::AssetRef<IntVariable> amount;
  engine::AssetRef<GameObjectGameEvent> onSetCoinMoveTo;
  engine::ObjectRef<engine::GameObject> icon;
  engine::AssetRef<StringGameEvent> onShowMessageEvent;
  std::string messageText = "Make a match-5 to get a diamond!";

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnChangeCoinValue();
  void OnClick();

  static void Reflect(engine::TypeBuilder<DiamondDisplay>& t);

 private:
  Subscription amountSub_;
};

/// Listens to the board's match-5 and earns a diamond for each, flying it to the counter.
class DiamondGamePlayUI : public SceneEntity {
 public:
  engine::AssetRef<DiamondHuntData> diamondHuntData;
  engine::AssetRef<GameObjectGameEvent> onMatch5Event;
  engine::AssetRef<GenerationEvent> onDiamondGenerationEvent;
  engine::ObjectRef<engine::RectTransform> fromTarget;
  engine::ObjectRef<DiamondDisplay> display;

  bool IsActive() const;
  void OnMatch5(engine::GameObject* from);
  void RefreshUI();

  void Initialize() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<DiamondGamePlayUI>& t);

 private:
  engine::Ref<engine::RectTransform> rect_;
  Subscription match5Sub_;
};

/// The diamond's flight: it grows in at the start, then flies while growing to full size.
class DiamondGeneration : public GenerationBase {
 public:
  float durationScale = 0.25f;
  engine::Ease easeScale = engine::Ease::OutBack;

  void Cancel() override;
  static void Reflect(engine::TypeBuilder<DiamondGeneration>& t);

 protected:
  engine::TweenHandle BeforeMove(engine::GameObject* obj) override;
  engine::TweenHandle MoveAnimationTo(engine::GameObject* obj, engine::Vec2 localPos, float duration, engine::Ease ease) override;
};

}  // namespace game
