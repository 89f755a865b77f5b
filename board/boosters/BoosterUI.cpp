/*
 * Drives the booster buttons and the low-time hint. BoosterUI repaints through RefreshUI when its
 * BoosterData changes, while Tick handles only the cooldown overlay. A tap goes through OnClick to
 * Use, to the purchase popup or to a message; the free, bought and guided paths also lead to Use,
 * whose callbacks switch tutorialUI. One static reference, GuidedNow, is shared by the buttons and
 * names the last one that asked for a guided tap. BoosterGroupUI starts from countdown updates and
 * calls Tutorial and CancelTutorial on the usable buttons in turn.
 */
#include "engine/reflect/Registry.h"
#include "board/boosters/BoosterUI.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/UISystem.h"

#include "board/boosters/BoosterPopupBuy.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/localization/Localization.h"
#include "shell/localization/TextFormat.h"
#include "shell/popups/PopupManager.h"
#include "framework/variables/MissionVariable.h"

namespace game {

namespace {
void Show(const engine::ObjectRef<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.Get()) g->SetActive(on);
}
// A booster without an icon leaves the image's present sprite in place.
void NativeIcon(engine::Image* image, engine::Sprite* sprite) {
  if (image && sprite) image->sprite = sprite;
}
engine::Ref<BoosterUI>& GuidedNow() {
  static engine::Ref<BoosterUI> b;
  return b;
}
}  // namespace

// The stored reference is not cleared when the guided tap ends. The button counts as guided only
// while its tutorialButton is visible in the hierarchy, so HideLevelTutorial or a hidden parent
// makes this return null.
BoosterUI* BoosterUI::Guided() {
  BoosterUI* b = GuidedNow().Get();
  engine::GameObject* button = b ? b->tutorialButton.Get() : nullptr;
  return button && button->activeInHierarchy() ? b : nullptr;
}

PopupManagerBase* BoosterUI::PopupManager() const {
  // Has is asked first, so a scene without the GamePlay layer yields null and ShowBuyPopup simply
  // returns.
  return PopupManagerRegister::Has("GamePlay") ? PopupManagerRegister::Get("GamePlay") : nullptr;
}

void BoosterUI::Initialize() {
  SceneEntity::Initialize();
  if (!data) {
    spdlog::error("[BoosterUI] '{}' has no booster", gameObject()->Path());
    return;
  }
  NativeIcon(iconUI.Get(), data->icon.Get());
  NativeIcon(iconDisableUI.Get(), data->icon.Get());
  NativeIcon(countDownImage.Get(), data->icon.Get());
  // Painted before the subscription check, so a repeated Initialize still refreshes the look while
  // the listeners are not added again.
  RefreshUI();
  if (SubscribedUntilDestroy()) return;
  KeepUntilDestroy(data->OnChangedValue.Connect(Id(), [this] { RefreshUI(); }));
  if (showTutorialEvent) KeepUntilDestroy(showTutorialEvent->AddListener(GameEvent::Callback::Bind<&BoosterUI::OnShowLevelTutorial>(this)));
  if (showButtonEvent) KeepUntilDestroy(showButtonEvent->AddListener(BoolGameEvent::TypedCallback::Bind<&BoosterUI::ShowButton>(this)));
  if (onLevelStart)
    KeepUntilDestroy(onLevelStart->AddListener(LevelStartEvent::TypedCallback::Bind<&BoosterUI::OnLevelStartEvent>(this)));
}


void BoosterUI::RefreshUI() {
  if (!data) return;
  // Remaining turns and the unlock are judged separately: turns pick the count's colour and the
  // groupHaveTurnActive look, the unlock swaps groupActive and groupDeActive.
  const bool haveTurn = data->IsHaveTurnToPlay();
  if (engine::Text* t = txtCount.Get()) {
    t->SetText(FormatText(stringFormatCount, {std::to_string(data->Count())}));
    t->color = haveTurn ? colorNormal : colorDisable;
  }
  if (LocalizedText* t = txtTurn.Get()) t->SetText(data->descTurnRemain, {std::to_string(data->DescCount())});
  if (ButtonActiveUI* b = groupHaveTurnActive.Get()) b->UpdateUI(haveTurn);
  const bool unlocked = data->IsUnlocked();
  Show(groupActive, unlocked);
  Show(groupDeActive, !unlocked);
  if (LocalizedText* t = txtLevelUnlock.Get(); t && !unlocked && !data->LevelNameKey().empty())
    t->SetText(data->LevelNameKey(), {std::to_string(data->LevelUnlock())});
}

void BoosterUI::Tick() {
  if (!data) return;
  const bool cooling = data->IsCountDown();
  // Tick runs all the time, so the group is switched only when the cooldown state really changes.
  if (engine::GameObject* g = countDownGroup.Get())
    if (g->activeSelf() != cooling) g->SetActive(cooling);
  // The fill is the share of the cooldown still left: 3 seconds remaining of 12 give 0.25. The
  // test for a positive length keeps the division away from zero.
  if (cooling && countDownImage && data->timeCountdown > 0)
    countDownImage->fillAmount = std::clamp(data->TimeCountDownRemain() / float(data->timeCountdown), 0.0f, 1.0f);
}

void BoosterUI::OnLevelStart() {
  // The per-level state is reset first, so the refresh below paints the new level's values and not
  // those of the last one.
  if (data) data->ResetDataInLevel();
  RefreshUI();
  Show(tutorialUI, false);
  Show(fxTutorial, false);
}

void BoosterUI::Message(const std::string& key) {
  if (!onShowMessage || key.empty()) return;
  const LocalizedText* t = txtTurn.Get();
  // The turn label doubles as the translator for the key; without that label the raw key is raised
  // as the message.
  onShowMessage->Raise(t ? t->GetTextWithKey(key) : key);
}

// The order of the tests decides the answer. A running cooldown wins over everything, then a
// usable booster is used. With turns left but no use possible, the purchase popup opens only for
// an unlocked booster with empty stock that is not in use; other such cases stay silent. The last
// message is reached only when no turns remain.
void BoosterUI::OnClick() {
  if (!data) return;
  if (data->IsCountDown()) return Message(data->descWarringWhenUsing);
  if (IsCanUse()) return Use(false);
  if (data->IsHaveTurnToPlay()) {
    if (data->Count() <= 0 && !data->IsUsing() && data->IsUnlocked()) ShowBuyPopup();
    return;
  }
  Message(data->descWarringWhenNotHaveTurn);
}

void BoosterUI::Use(bool isBoosterFree) {
  if (!data) return;
  // Counted before the attempt and taken back at the end if the booster refuses, so a refused use
  // leaves the mission's total where it was.
  if (useBoosterMission) useBoosterMission->Add(1);
  engine::Ref<BoosterUI> self = this;
  auto hideTutorial = [self] {
    if (BoosterUI* b = self.Get()) {
      b->RefreshUI();
      Show(b->tutorialUI, false);
    }
  };
  // The first callback shows tutorialUI and the other two hide it; the second also counts the
  // mission when that use left no turns in the level. They all go through the checked reference,
  // since the button may be destroyed before they run.
  const bool accepted = data->Use(
      [self] {
        if (BoosterUI* b = self.Get()) {
          b->RefreshUI();
          Show(b->tutorialUI, true);
        }
      },
      [self, hideTutorial] {
        BoosterUI* b = self.Get();
        if (b && b->data && !b->data->IsHaveTurnToPlay() && b->use1Booster3TimesInASingleLevelMission)
          b->use1Booster3TimesInASingleLevelMission->Add(1);
        hideTutorial();
      },
      isBoosterFree, "gameplay", hideTutorial);
  if (!accepted && useBoosterMission) useBoosterMission->Add(-1);  // nothing was used
}

void BoosterUI::OnFree() {
  if (!data) return;
  const std::string reason = freeResourceReason ? freeResourceReason->GetValue() : std::string();
  // Only the two named reasons have their own placement; every other reason is reported with the
  // last one.
  const char* placement = reason == "watch_ads"  ? "ad_revive_booster"
                          : reason == "purchase" ? "buy_revive_offer_keep_up_offer"
                                                 : "ucoin_revive_booster";
  data->AddCount(1, reason, placement);
  Use(false);
}

void BoosterUI::ShowBuyPopup() {
  PopupManagerBase* manager = PopupManager();
  if (!manager || !data) return;
  // The popup is shown before it is looked up, so the callback below is attached to the popup in
  // the layer. The any holds a BoosterData*, the exact type BeforeShow casts to.
  manager->Show<BoosterPopupBuy>(true, true, std::any(data.Get()), PopupShowOption::DoNothing);
  BoosterPopupBuy* popup = manager->GetPopup<BoosterPopupBuy>();
  if (!popup) {
    spdlog::error("[BoosterUI] the gameplay popup layer has no booster purchase popup");
    return;
  }
  engine::Ref<BoosterUI> self = this;
  popup->OnBuySuccess.push_back([self] {
    BoosterUI* b = self.Get();
    if (!b) return;
    b->RefreshUI();
    // Asked again because the booster may still be unusable after the purchase, for example with
    // no turns left; the bought one then stays in stock.
    if (b->IsCanUse()) b->Use(false);
  });
}

void BoosterUI::OnShowLevelTutorial() {
  // Already waiting for its guided tap (a lesson and the guided introduction may both ask).
  if (tutorialButton && tutorialButton->activeSelf()) return;
  // A button hidden since before the screen's first layout has no place yet: lay the screen out
  // so the hand finds it.
  if (engine::UISystem* ui = engine::UISystem::Current()) {
    engine::UISystem::MarkLayoutDirty();
    ui->Layout();
  }
  // Read before groupActive is hidden below, and after the layout pass above, so the hand gets the
  // button's settled place.
  const engine::Vec2 at = groupActive ? groupActive->transform().position() : engine::Vec2{};
  Show(tutorialButton, true);
  Show(groupActive, false);
  GuidedNow() = this;
  if (startEvent && data) startEvent->Raise(BoosterTutorialInfo{data->DescUse(), at});
}

void BoosterUI::HideLevelTutorial() {
  Show(tutorialButton, false);
  Show(groupActive, true);
  // A guided use is passed on as free, unlike a normal tap, which passes false.
  Use(true);
  if (hideEvent) hideEvent->Raise();
}

void BoosterUI::ShowButton(const bool& isActive) { Show(group, isActive); }

void BoosterUI::Tutorial() {
  Show(fxTutorial, true);
  engine::GameObject* icon = iconGroup.Get();
  // The pulse loops without end, so a second call while it runs must not stack another tween on
  // the same scale.
  if (!icon || tweenTutorial_.IsActive()) return;
  tweenTutorial_ = engine::Tween::Scale(icon->transform(), scaleTutorial, scaleDuration)
                       .SetLoops(-1, engine::LoopType::Yoyo)
                       .SetOwner(this);
}

void BoosterUI::CancelTutorial() {
  Show(fxTutorial, false);
  tweenTutorial_.Kill(true);
  tweenTutorial_ = {};
  // The tween may stop at any point between normal size and scaleTutorial, so the scale is put
  // back to 1 explicitly.
  if (engine::GameObject* icon = iconGroup.Get()) icon->transform().SetLocalScale({1, 1});
}

void BoosterUI::DoDisable() {
  SceneEntity::DoDisable();
  // An endless pulse must not outlive the button's visible time, or the icon could come back
  // enlarged.
  CancelTutorial();
}

void BoosterUI::Reflect(engine::TypeBuilder<BoosterUI>& t) {
  t.Base<SceneEntity>();
  t.Field("group", &BoosterUI::group)
      .Field("groupActive", &BoosterUI::groupActive)
      .Field("groupDeActive", &BoosterUI::groupDeActive)
      .Field("data", &BoosterUI::data)
      .Field("iconGroup", &BoosterUI::iconGroup)
      .Field("iconUI", &BoosterUI::iconUI)
      .Field("iconDisableUI", &BoosterUI::iconDisableUI)
      .Field("txtCount", &BoosterUI::txtCount)
      .Field("stringFormatCount", &BoosterUI::stringFormatCount)
      .Field("txtTurn", &BoosterUI::txtTurn)
      .Field("txtLevelUnlock", &BoosterUI::txtLevelUnlock)
      .Field("countDownGroup", &BoosterUI::countDownGroup)
      .Field("countDownImage", &BoosterUI::countDownImage)
      .Field("groupHaveTurnActive", &BoosterUI::groupHaveTurnActive)
      .Field("colorNormal", &BoosterUI::colorNormal)
      .Field("colorDisable", &BoosterUI::colorDisable)
      .Field("tutorialUI", &BoosterUI::tutorialUI)
      .Field("onShowMessage", &BoosterUI::onShowMessage)
      .Field("freeResourceReason", &BoosterUI::freeResourceReason)
      .Field("scaleTutorial", &BoosterUI::scaleTutorial)
      .Field("scaleDuration", &BoosterUI::scaleDuration)
      .Field("fxTutorial", &BoosterUI::fxTutorial)
      .Field("tutorialButton", &BoosterUI::tutorialButton)
      .Field("showTutorialEvent", &BoosterUI::showTutorialEvent)
      .Field("showButtonEvent", &BoosterUI::showButtonEvent)
      .Field("startEvent", &BoosterUI::startEvent)
      .Field("hideEvent", &BoosterUI::hideEvent)
      .Field("useBoosterMission", &BoosterUI::useBoosterMission)
      .Field("use1Booster3TimesInASingleLevelMission", &BoosterUI::use1Booster3TimesInASingleLevelMission)
      .Field("onLevelStart", &BoosterUI::onLevelStart);
  t.Method("OnClick", &BoosterUI::OnClick)
      .Method("OnLevelStart", &BoosterUI::OnLevelStart)
      .Method("OnFree", &BoosterUI::OnFree)
      .Method("HideLevelTutorial", &BoosterUI::HideLevelTutorial);
}

// ---- group hint ----

void BoosterGroupUI::DoEnable() {
  SceneEntity::DoEnable();
  hint_.reserve(listBoosterUI.size());  // the hint rounds refill this list: room for every button
  if (SubscribedUntilDisable()) return;
  if (onTimeCountDownUpdate)
    KeepUntilDisable(onTimeCountDownUpdate->AddListener(IntGameEvent::TypedCallback::Bind<&BoosterGroupUI::OnTimeCountDownUpdate>(this)));
  if (onLevelStart)
    KeepUntilDisable(onLevelStart->AddListener(LevelStartEvent::TypedCallback::Bind<&BoosterGroupUI::OnLevelStartEvent>(this)));
}

void BoosterGroupUI::DoDisable() {
  SceneEntity::DoDisable();
  EndHint();
}

// The threshold itself counts as low time: with the default of 10, an update of 10 starts the hint
// and 11 ends it, for instance after time was added. isShowTutorial_ keeps updates during a round
// from restarting it.
void BoosterGroupUI::OnTimeCountDownUpdate(const int32_t& timeUpdate) {
  if (timeUpdate <= timeShowTutorial && !isShowTutorial_) StartHint();
  else if (timeUpdate > timeShowTutorial && isShowTutorial_) EndHint();
}

void BoosterGroupUI::StartHint() {
  hint_.clear();
  for (const auto& b : listBoosterUI)
    if (b && b->IsCanUse()) hint_.push_back(b.Get());
  // With nothing usable the flag stays false, so the next low update tries again.
  if (hint_.empty()) return;
  isShowTutorial_ = true;
  hintIndex_ = 0;
  hintLeft_ = timeNextTutorial;
  hint_[0]->Tutorial();
}

// Gives each button of the round timeNextTutorial seconds. With two buttons and the default of 2,
// the first pulses from 0 to 2, the second from 2 to 4, and then the round ends.
void BoosterGroupUI::Tick() {
  if (!isShowTutorial_) return;
  hintLeft_ -= engine::Time::deltaTime();
  if (hintLeft_ > 0) return;
  // A button destroyed during the round is skipped here, but its slot still takes its full time.
  if (hintIndex_ < hint_.size())
    if (BoosterUI* b = hint_[hintIndex_].Get()) b->CancelTutorial();
  if (++hintIndex_ >= hint_.size()) {
    isShowTutorial_ = false;  // the next countdown update starts a new round while the time is low
    hint_.clear();
    return;
  }
  hintLeft_ = timeNextTutorial;
  if (BoosterUI* b = hint_[hintIndex_].Get()) b->Tutorial();
}

void BoosterGroupUI::EndHint() {
  // Walks the whole list and not just hint_, which is already empty once a round has finished.
  for (const auto& b : listBoosterUI)
    if (b) b->CancelTutorial();
  hint_.clear();
  isShowTutorial_ = false;
}

void BoosterGroupUI::OnLevelStart() { EndHint(); }

void BoosterGroupUI::Reflect(engine::TypeBuilder<BoosterGroupUI>& t) {
  t.Base<SceneEntity>();
  t.Field("listBoosterUI", &BoosterGroupUI::listBoosterUI)
      .Field("onTimeCountDownUpdate", &BoosterGroupUI::onTimeCountDownUpdate)
      .Field("onLevelStart", &BoosterGroupUI::onLevelStart)
      .Field("timeShowTutorial", &BoosterGroupUI::timeShowTutorial)
      .Field("timeNextTutorial", &BoosterGroupUI::timeNextTutorial);
  t.Method("OnLevelStart", &BoosterGroupUI::OnLevelStart);
}

}  // namespace game
