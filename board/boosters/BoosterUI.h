#pragma once
// The booster buttons of the gameplay screen. BoosterUI shows one booster's stock, its uses left in
// this level, its cooldown and its locked look; a tap uses it, explains why it cannot, or opens the
// purchase popup. BoosterGroupUI makes the usable buttons pulse in turn when the countdown is low.
#include <cstdint>
#include <string>
#include <vector>

#include "board/boosters/BoosterData.h"
#include "board/tutorials/LevelTutorial.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/runner/Subscription.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "gameplay/LevelBase.h"

namespace game {

class ButtonActiveUI;
class LocalizedText;
class MissionVariable;
class PopupManagerBase;

class BoosterUI : public SceneEntity {
 public:
  BoosterUI() { tick = true; }

  engine::ObjectRef<engine::GameObject> group;
  engine::ObjectRef<engine::GameObject> groupActive;
  engine::ObjectRef<engine::GameObject> groupDeActive;
  engine::AssetRef<BoosterData> data;
  engine::ObjectRef<engine::GameObject> iconGroup;
  engine::ObjectRef<engine::Image> iconUI;
  engine::ObjectRef<engine::Image> iconDisableUI;
  engine::ObjectRef<engine::Text> txtCount;
  std::string stringFormatCount = "{0}";
  engine::ObjectRef<LocalizedText> txtTurn;
  /// The locked look's label: the level at which the booster unlocks (optional).
  engine::ObjectRef<LocalizedText> txtLevelUnlock;
  engine::ObjectRef<engine::GameObject> countDownGroup;
  engine::ObjectRef<engine::Image> countDownImage;
  engine::ObjectRef<ButtonActiveUI> groupHaveTurnActive;
  engine::Color colorNormal = engine::Color::White();
  engine::Color colorDisable = engine::Color::White();
  engine::ObjectRef<engine::GameObject> tutorialUI;
  engine::AssetRef<StringGameEvent> onShowMessage;
  engine::AssetRef<StringVariable> freeResourceReason;
  float scaleTutorial = 1.2f;
  float scaleDuration = 0.5f;
  engine::ObjectRef<engine::GameObject> fxTutorial;
  engine::ObjectRef<engine::GameObject> tutorialButton;
  engine::AssetRef<GameEvent> showTutorialEvent;
  engine::AssetRef<BoolGameEvent> showButtonEvent;
  /// Shows the hand and hint of the guided first use (optional).
  engine::AssetRef<BoosterTutorialStartEvent> startEvent;
  engine::AssetRef<GameEvent> hideEvent;
  engine::AssetRef<MissionVariable> useBoosterMission;
  engine::AssetRef<MissionVariable> use1Booster3TimesInASingleLevelMission;
  /// The level start (the buttons reset their booster's per-level state).
  engine::AssetRef<LevelStartEvent> onLevelStart;

  bool IsCanUse() const { return data && data->IsCanUse(); }
  PopupManagerBase* PopupManager() const;

  void RefreshUI();
  void OnLevelStart();
  void OnClick();
  void Use(bool isBoosterFree);
  /// The revive's free booster: added, then used as a normal use.
  void OnFree();
  void ShowBuyPopup();
  void OnShowLevelTutorial();
  void HideLevelTutorial();
  void ShowButton(const bool& isActive);
  void Tutorial();
  void CancelTutorial();
  /// The button whose guided first use waits for its tap now, if any (automated play taps it).
  static BoosterUI* Guided();

  void Initialize() override;
  void Tick() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<BoosterUI>& t);

 private:
  void Message(const std::string& key);
  void OnLevelStartEvent(LevelBase* const&) { OnLevelStart(); }
  engine::TweenHandle tweenTutorial_;
};

class BoosterGroupUI : public SceneEntity {
 public:
  BoosterGroupUI() { tick = true; }

  std::vector<engine::ObjectRef<BoosterUI>> listBoosterUI;
  engine::AssetRef<IntGameEvent> onTimeCountDownUpdate;
  engine::AssetRef<LevelStartEvent> onLevelStart;
  int32_t timeShowTutorial = 10;
  float timeNextTutorial = 2;

  bool IsShowTutorial() const { return isShowTutorial_; }
  void OnTimeCountDownUpdate(const int32_t& timeUpdate);
  void OnLevelStart();
  void EndHint();

  void DoEnable() override;
  void DoDisable() override;
  void Tick() override;
  static void Reflect(engine::TypeBuilder<BoosterGroupUI>& t);

 private:
  void StartHint();
  void OnLevelStartEvent(LevelBase* const&) { OnLevelStart(); }
  bool isShowTutorial_ = false;
  std::vector<engine::Ref<BoosterUI>> hint_;
  size_t hintIndex_ = 0;
  float hintLeft_ = 0;
};

}  // namespace game
