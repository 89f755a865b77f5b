#pragma once
// The mission list screen: a popup with one row per current mission of a MissionSource (icon,
// rewards, text, a progress bar with its count, a go-to and a claim button). A claim marks the
// mission claimed and grants its rewards, once: a row claims only a mission that can be claimed, so
// a double tap, a row left over from before a reset or a mission that two pick rules drew pays
// once. When the source resets while the popup is open, the rows are rebound to the new missions.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/missions/MissionData.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/CallbackList.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/localization/Localization.h"
#include "shell/popups/PopupBase.h"
#include "ui/rewardgroups/RewardGroupUI.h"
#include "ui/rewards/RewardManager.h"
#include "ui/timer/TimerUI.h"

namespace game {

class MissionElementUI : public SceneEntity {
 public:
  engine::ObjectRef<engine::Image> iconUI;
  engine::ObjectRef<RewardGroupUI> rewardGroupUI;
  engine::ObjectRef<LocalizedText> txtDescription;
  engine::ObjectRef<engine::Text> txtCount;
  std::string stringFormatTextCount = "{0}/{1}";
  engine::ObjectRef<engine::Image> processValue;
  float timeProcessRun = 0.5f;
  engine::Ease easeProcessRun = engine::Ease::OutQuad;
  engine::ObjectRef<ButtonActiveUI> collectActiveUI;
  engine::ObjectRef<ButtonActiveUI> completeActiveUI;
  engine::AssetRef<StringGameEvent> onShowMessageEvent;

  /// Told after a claim, with the mission.
  CallbackList<void(MissionData*)> OnClaimedEvent;

  bool IsCanClaim() const { return data_ && data_->IsCanClaim(); }
  bool IsComplete() const { return data_ && data_->IsClaimed(); }
  MissionData* Data() const { return data_.Get(); }

  void Setup(MissionData* data) { data_ = data; }
  virtual void UpdateUI();
  virtual void RefreshUI();
  virtual void UpdateProcess();
  virtual void OnComplete();
  /// The claim button: only a mission that can be claimed is claimed.
  virtual void Claim();
  /// The go-to button.
  void GoToLink();

  void DoDisable() override;

  static void Reflect(engine::TypeBuilder<MissionElementUI>& t);

 protected:
  /// The base claim; true when the mission was claimed now.
  bool ClaimMission();

 private:
  void SetProcess(float fill);
  engine::Ref<MissionData> data_;
  engine::TweenHandle tweenProcessRun_;
};

class MissionPopup : public PopupUI {
 public:
  engine::AssetRef<RewardManager> rewardManager;
  engine::AssetRef<MissionSource> source;
  engine::ObjectRef<engine::GameObject> content;
  engine::ObjectRef<MissionElementUI> rowTemplate;
  engine::ObjectRef<ButtonActiveUI> completeActiveUI;
  engine::ObjectRef<TimerUI> timerUI;
  bool isDataConfig = false;
  std::vector<engine::AssetRef<MissionData>> listMissionDataConfigs;

  virtual int32_t TimeRemained() const;
  virtual void OnItemClaim(MissionData* mission);
  virtual void OnComplete();
  virtual std::vector<MissionData*> GetData() const;

  bool IsComplete() const;
  void UpdateUI();
  void RefreshUI();
  void OnSourceResetEvent();
  const std::vector<engine::Ref<MissionElementUI>>& Items() const { return listItem_; }

  static void Reflect(engine::TypeBuilder<MissionPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void BeforeDismiss() override;

 private:
  std::vector<engine::Ref<MissionElementUI>> listItem_;
  std::vector<Subscription> rowSubscriptions_;
  Subscription resetSubscription_;
};

}  // namespace game
