/*
 * Carries a finished room from its cheer to its payment: one popup plays the animation and delayed
 * confetti, then hands over to a chest popup that pays the coin gift, while another popup sends
 * the player off to a level. The chest picks the current room just before it shows and keeps that
 * pointer, because BuildDataCurrent can move on once the gift is marked as paid. Delayed callbacks
 * that touch a popup hold a Ref and test it, so a popup destroyed meanwhile is skipped. The
 * refresh event goes out last, after the payment is saved.
 */
#include "home/build/BuildPopups.h"

#include <spdlog/spdlog.h>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Text.h"
#include "framework/data/Data.h"
#include "framework/runner/App.h"
#include "home/build/BuildData.h"
#include "home/build/BuildUI.h"
#include "home/build/SpineCommon.h"
#include "ui/effects/ParticleEffect.h"
#include "services/analytics/FeatureManager.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "shell/popups/PopupManager.h"
#include "ui/rewards/RewardData.h"
#include "ui/rewards/RewardManager.h"

namespace game {

// ---- BuildingCongratulationPopup ----

void BuildingCongratulationPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // Reset on every showing, so a popup object that is shown again can lead to a chest again.
  giftRequested_ = false;
  if (UIParticleEffect* fx = fxConfetti.Get()) fx->Stop(true);
  if (sfxEvent && soundCongratulation) sfxEvent->Raise(soundCongratulation.Get());
  SpineCommon::PlayOnly(completeModel.Get(), completeAnim, false, 0);
  // A timer left from an earlier showing would start the confetti too soon: with a delay of 0.4,
  // one started 0.3 seconds ago would fire after only 0.1.
  delayPlayFx_.Cancel();
  engine::Ref<BuildingCongratulationPopup> self(this);
  delayPlayFx_ = App::Delay(delayTimePlayFx, [self] {
    if (BuildingCongratulationPopup* p = self.Get())
      if (UIParticleEffect* fx = p->fxConfetti.Get()) fx->Play();
  });
}

// A popup closed before its delay is over must not start confetti while it is disabled.
void BuildingCongratulationPopup::DoDisable() {
  PopupUI::DoDisable();
  delayPlayFx_.Cancel();
  delayPlayFx_ = {};
}

void BuildingCongratulationPopup::OnShowGiftCompleteRoomPopup() {
  if (giftRequested_) return;
  giftRequested_ = true;
  // The callback captures nothing of this popup and its handle is not kept, so neither the Close
  // below nor DoDisable stops the chest from opening.
  App::Delay(0.5f, [] {
    if (PopupManagerBase* m = PopupManagerRegister::Get("Menu"))
      m->Show<GiftBuildCompletePopup>(true, true, {}, PopupShowOption::DoNothing);
  });
  Close();
}

void BuildingCongratulationPopup::Reflect(engine::TypeBuilder<BuildingCongratulationPopup>& t) {
  t.Base<PopupUI>();
  t.Field("fxConfetti", &BuildingCongratulationPopup::fxConfetti)
      .Field("soundCongratulation", &BuildingCongratulationPopup::soundCongratulation)
      .Field("sfxEvent", &BuildingCongratulationPopup::sfxEvent)
      .Field("delayTimePlayFx", &BuildingCongratulationPopup::delayTimePlayFx)
      .Field("completeModel", &BuildingCongratulationPopup::completeModel)
      .Field("completeAnim", &BuildingCongratulationPopup::completeAnim);
  t.Method("OnShowGiftCompleteRoomPopup", &BuildingCongratulationPopup::OnShowGiftCompleteRoomPopup);
}

// ---- GiftBuildCompletePopup ----

void GiftBuildCompletePopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // Covers double taps within one showing only; the stored mark read through IsRewardClaimed
  // covers earlier showings and runs.
  isClaimed_ = false;
  Init();
}

void GiftBuildCompletePopup::Init() {
  SpineCommon::PlayOnly(giftModel.Get(), idleAnim, false, 0);
  // Looked up afresh for each showing; OnClaimCoin later pays this room and does not ask the
  // manager again.
  currentBuildingData_ = buildDataManager ? buildDataManager->BuildDataCurrent() : nullptr;
  if (engine::Text* text = valueText.Get()) {
    const int32_t value = currentBuildingData_ ? currentBuildingData_->RewardValue() : 0;
    std::string shown;
    // A format that can't be applied falls back to the bare number, and without a room the text
    // shows 0.
    if (!TryFormatCount(valueTextFormat, value, shown)) shown = std::to_string(value);
    text->SetText(shown);
  }
}

// The chest stays in its idle pose while the popup comes in and opens once it is shown;
// BeforeDismiss puts it back to idle.
void GiftBuildCompletePopup::AfterShow() {
  PopupUI::AfterShow();
  SpineCommon::PlayOnly(giftModel.Get(), openAnimSkin, false, 0);
}

void GiftBuildCompletePopup::BeforeDismiss() {
  PopupUI::BeforeDismiss();
  SpineCommon::PlayOnly(giftModel.Get(), idleAnim, false, 0);
}

void GiftBuildCompletePopup::OnOpenGift() { SpineCommon::PlayOnly(giftModel.Get(), openAnimSkin, false, 0); }

void GiftBuildCompletePopup::OnClaimCoin() {
  if (isClaimed_) return;
  BuildData* room = currentBuildingData_;
  if (!room || room->IsRewardClaimed()) return;  // paid already, in an earlier showing or run
  // With four of five items full the gift is refused. isClaimed_ is still false here, so a later
  // tap in the same showing can succeed.
  if (room->TotalItemDataBuildCompleted() < room->TotalItemDataBuild()) {
    spdlog::warn("[GiftBuildCompletePopup] room '{}' is not finished; its gift waits", room->id);
    return;
  }
  // Set only after every check has passed, and before the sound and payment, so a second tap stops
  // at the first line.
  isClaimed_ = true;
  if (soundDataClaim && playSfxEvent) playSfxEvent->Raise(soundDataClaim.Get());
  // Marked first, then paid and saved, so no road leads to a second payment.
  room->Reward();
  if (rewardManager) {
    const RewardCoinData coins(ERewardType::Coin, room->RewardValue());
    engine::SkeletonGraphic* chest = giftModel.Get();
    rewardManager->Collect(&coins, EResourceReason::reward, Placement(), chest ? chest->gameObject() : gameObject());
  } else {
    spdlog::error("[GiftBuildCompletePopup] no reward manager; the room's gift of {} coins is not paid", room->RewardValue());
  }
  // Saving after both the mark and the payment lets one save cover the two.
  if (Data::IsInitialized()) Data::Save();
  engine::Ref<GiftBuildCompletePopup> self(this);
  // The popup closes first and the refresh follows. By then the room is marked as paid, so a
  // listener that asks for the current room gets the next one, or the last room again when none is
  // left.
  App::Delay(0.2f, [self] {
    GiftBuildCompletePopup* p = self.Get();
    if (!p) return;
    p->Close();
    if (p->refreshBuildEvent) p->refreshBuildEvent->Raise();
  });
}

void GiftBuildCompletePopup::Reflect(engine::TypeBuilder<GiftBuildCompletePopup>& t) {
  t.Base<PopupUI>();
  t.Field("playSfxEvent", &GiftBuildCompletePopup::playSfxEvent)
      .Field("soundDataClaim", &GiftBuildCompletePopup::soundDataClaim)
      .Field("buildDataManager", &GiftBuildCompletePopup::buildDataManager)
      .Field("refreshBuildEvent", &GiftBuildCompletePopup::refreshBuildEvent)
      .Field("valueTextFormat", &GiftBuildCompletePopup::valueTextFormat)
      .Field("valueText", &GiftBuildCompletePopup::valueText)
      .Field("giftModel", &GiftBuildCompletePopup::giftModel)
      .Field("idleAnim", &GiftBuildCompletePopup::idleAnim)
      .Field("openAnimSkin", &GiftBuildCompletePopup::openAnimSkin)
      .Field("rewardManager", &GiftBuildCompletePopup::rewardManager);
  t.Method("OnOpenGift", &GiftBuildCompletePopup::OnOpenGift).Method("OnClaimCoin", &GiftBuildCompletePopup::OnClaimCoin);
}

// ---- EarnStarPopup ----

void EarnStarPopup::PlayLevel() {
  // The close is reported before the level starts, so the open index and play time are read before
  // any listener of the start event runs.
  TrackBuildingClose(trackingFeatureCloseAnalytics.Get(), featureOpenIndex.Get(), featureDurationPlay.Get(),
                     featureCloseEvent.Get(), "play_level");
  if (onStartLevelEvent) onStartLevelEvent->Raise();
}

void EarnStarPopup::Reflect(engine::TypeBuilder<EarnStarPopup>& t) {
  t.Base<PopupUI>();
  t.Field("onStartLevelEvent", &EarnStarPopup::onStartLevelEvent)
      .Field("trackingFeatureCloseAnalytics", &EarnStarPopup::trackingFeatureCloseAnalytics)
      .Field("featureOpenIndex", &EarnStarPopup::featureOpenIndex)
      .Field("featureDurationPlay", &EarnStarPopup::featureDurationPlay)
      .Field("featureCloseEvent", &EarnStarPopup::featureCloseEvent);
  t.Method("PlayLevel", &EarnStarPopup::PlayLevel);
}

}  // namespace game
