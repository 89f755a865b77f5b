/*
 * Runs three popups on one pattern: BeforeShow clears the answer flags, and a tap handler lets one
 * answer through, raises events and closes. The purchase popup has two routes to the same grant,
 * coins at once and an ad whose result comes later, and both must pass BeginPurchase. A showing
 * counter ties a late ad result to the showing that started it. The popups do not move pieces
 * themselves; they raise event assets and leave the work to the listeners.
 */
#include "jigsaw/JigsawToolPopups.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "shell/buttons/ButtonBase.h"
#include "engine/ui/Graphic.h"
#include "services/ads/AdPlacements.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "ui/rewards/RewardData.h"
#include "ui/rewards/RewardManager.h"
#include "ui/wallet/UserData.h"
#include "jigsaw/PuzzleBoardData.h"

namespace game {

// ---- the tool purchase ----

int OutOfToolPopup::PlacementOf(int tool) { return int(EPlacement::tool_background_jigsaw_button) + (IsValidTool(tool) ? tool : 0); }

void OutOfToolPopup::Initialize() {
  PopupUI::Initialize();
  if (ButtonBase* b = claimButton.Get()) b->gameObject()->SetActive(true);
}

// Switches every icon off, since the one lit for the previous tool may still be on; BeforeShow
// lights the new one afterwards.
void OutOfToolPopup::ResetVisual() {
  for (auto& icon : toolIcons)
    if (engine::GameObject* o = icon.Get()) o->SetActive(false);
  if (ButtonBase* b = claimButton.Get()) {
    b->gameObject()->SetActive(true);
    b->SetInteractable(true);
  }
  if (ButtonBase* b = coinButton.Get()) {
    // A balance of 300 shows the button and 299 hides it. The balance can change while the popup
    // is open, so OnCoinClicked relies on TrySpendCoin and not on this test.
    b->gameObject()->SetActive(UserData::Coin() >= kPrice);
    b->SetInteractable(true);
  }
}

void OutOfToolPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  ResetVisual();
  // Gives each showing its own number, which the ad callbacks compare with the one they captured.
  ++showing_;
  acted_ = false;
  adPending_ = false;
  // The pointer form of any_cast returns null instead of throwing when the data is empty or not
  // exactly an int. The tool is then -1, which BeginPurchase refuses.
  const int* tool = std::any_cast<int>(&data);
  currentTool_ = tool ? *tool : -1;
  if (currentTool_ >= 0 && currentTool_ < int(toolIcons.size()))
    if (engine::GameObject* o = toolIcons[size_t(currentTool_)].Get()) o->SetActive(true);
  if (!IsValidTool(currentTool_)) spdlog::warn("[OutOfToolPopup] shown without a tool (data {}); nothing can be bought", currentTool_);
}

// Only tests and sets nothing: the callers raise acted_ or adPending_ themselves. The coin route
// does so after the spend succeeds, so a player short of coins can still choose the ad.
bool OutOfToolPopup::BeginPurchase(const char* path) {
  if (acted_ || adPending_) return false;
  if (!IsValidTool(currentTool_)) {
    spdlog::warn("[OutOfToolPopup] {}: no valid tool ({}); nothing bought", path, currentTool_);
    return false;
  }
  return true;
}

void OutOfToolPopup::OnCoinClicked() {
  if (!BeginPurchase("coins")) return;
  if (!UserData::TrySpendCoin(kPrice)) {
    spdlog::info("[OutOfToolPopup] {} coins are short of the price {}", UserData::Coin(), kPrice);
    return;
  }
  // Set before the grant and Close, so a tap handled while they run buys nothing more.
  acted_ = true;
  const int tool = currentTool_;
  GrantTool(tool);
  if (auto* a = trackingResourceSpendAnalytics.Get())
    a->TrackEvent(TrackName(EResourceType::currency), TrackName(EResourceName::coin), kPrice, TrackName(EResourceReason::exchange),
                  std::string(ToName(EPlacement(PlacementOf(tool)))));
  Close();
}

void OutOfToolPopup::OnClaimClicked() { WatchAds(currentTool_); }

void OutOfToolPopup::WatchAds(int tool) {
  if (!BeginPurchase("ad") || !rewardAd) return;
  adPending_ = true;  // a second tap while the ad plays starts nothing
  const EPlacement placement = EPlacement(PlacementOf(tool));
  // The callbacks can run after the popup is gone or shown again, so they test a Ref and the
  // showing number instead of using `this`. An ad begun in showing 3 that ends in showing 4
  // changes nothing.
  engine::Ref<OutOfToolPopup> self = this;
  const uint64_t showing = showing_;
  rewardAd->Show(placement, {}, [self, tool, placement, showing] {
    OutOfToolPopup* p = self.Get();
    if (!p || p->showing_ != showing || p->acted_) return;
    p->acted_ = true;
    p->adPending_ = false;
    p->Close();
    p->GrantTool(tool);
    // The tool's event has gone out by now. The reward record is a separate step, and a missing
    // record or manager does not undo that grant.
    if (RewardData* record = p->SafeGetRewardDataForTool(tool)) {
      if (RewardManager* m = p->rewardManager.Get())
        m->Collect(record, EResourceReason::watch_ads, std::string(ToName(placement)), p->gameObject());
      else
        spdlog::warn("[OutOfToolPopup] no reward manager; the ad's reward record of tool {} is not granted", tool);
    }
  }, [self, showing] {
    // An ad closed without its reward leaves the popup as it was.
    if (OutOfToolPopup* p = self.Get(); p && p->showing_ == showing) p->adPending_ = false;
  }, this);
}

// Tools 1 and 2 share one event and are told apart by its argument. An index outside 0..3 raises
// nothing.
void OutOfToolPopup::GrantTool(int tool) {
  switch (tool) {
    case 0:
      if (auto* e = onActiveShowBGTool.Get()) e->Raise();
      break;
    case 1:
    case 2:
      if (auto* e = onAddQuantityTool.Get()) e->Raise(tool);
      break;
    case 3:
      if (auto* e = onActiveDisplayNumberTool.Get()) e->Raise(true);
      break;
    default:
      break;
  }
}

RewardData* OutOfToolPopup::SafeGetRewardDataForTool(int tool) const {
  if (rewardData.empty()) {
    spdlog::warn("[OutOfToolPopup] rewardData is empty.");
    return nullptr;
  }
  // With 3 records, tool 3 falls back to entry 0; if that entry is null, the loop below returns
  // entry 1 when it is present.
  if (tool < 0 || tool >= int(rewardData.size())) {
    spdlog::warn("[OutOfToolPopup] rewardData index out of range: {}/{}. Fallback to 0.", tool, rewardData.size());
    tool = 0;
  }
  if (RewardData* r = rewardData[size_t(tool)].Get()) return r;
  spdlog::warn("[OutOfToolPopup] rewardData[{}] is null. Fallback to first non-null if any.", tool);
  for (auto& r : rewardData)
    if (r) return r.Get();
  return nullptr;
}

void OutOfToolPopup::Reflect(engine::TypeBuilder<OutOfToolPopup>& t) {
  t.Base<PopupUI>();
  t.Field("toolIcons", &OutOfToolPopup::toolIcons)
      .Field("rewardData", &OutOfToolPopup::rewardData)
      .Field("claimButton", &OutOfToolPopup::claimButton)
      .Field("coinButton", &OutOfToolPopup::coinButton)
      .Field("rewardManager", &OutOfToolPopup::rewardManager)
      .Field("onAddQuantityTool", &OutOfToolPopup::onAddQuantityTool)
      .Field("onActiveDisplayNumberTool", &OutOfToolPopup::onActiveDisplayNumberTool)
      .Field("onActiveShowBGTool", &OutOfToolPopup::onActiveShowBGTool)
      .Field("rewardAd", &OutOfToolPopup::rewardAd)
      .Field("trackingResourceSpendAnalytics", &OutOfToolPopup::trackingResourceSpendAnalytics);
  t.Method("OnCoinClicked", &OutOfToolPopup::OnCoinClicked).Method("OnClaimClicked", &OutOfToolPopup::OnClaimClicked);
}

// ---- the reset confirmation ----

void ResetPuzzlePopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  accepted_ = false;
}

void ResetPuzzlePopup::AcceptReset() {
  if (accepted_) return;
  // Raised before the event, so repeated taps ask for one reset per showing.
  accepted_ = true;
  if (auto* e = onActiveResetPiecesTool.Get()) e->Raise();
  Close();
}

void ResetPuzzlePopup::Reflect(engine::TypeBuilder<ResetPuzzlePopup>& t) {
  t.Base<PopupUI>();
  t.Field("onActiveResetPiecesTool", &ResetPuzzlePopup::onActiveResetPiecesTool);
  t.Method("AcceptReset", &ResetPuzzlePopup::AcceptReset).Method("Close", &ResetPuzzlePopup::Close);
}

// ---- the completed board ----

void PuzzleCompletePopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  answered_ = false;
  // The cast needs exactly a PuzzleBoardData*. Other data, or a null board, leaves the previous
  // picture and board in place.
  PuzzleBoardData* const* board = std::any_cast<PuzzleBoardData*>(&data);
  if (!board || !*board) return;
  currentBoardData = *board;
  if (engine::Image* img = boardImage.Get()) img->sprite = (*board)->tableFullSprite;
}

// Shares answered_ with the Next button, so the first tap on either decides and the other then
// does nothing.
void PuzzleCompletePopup::OnClickedHomeButton() {
  if (answered_) return;
  answered_ = true;
  if (auto* e = activeButtonPlay.Get()) e->Raise(true);
  Close();
}

void PuzzleCompletePopup::OnClickedNextButton() {
  if (answered_) return;
  answered_ = true;
  if (auto* e = onNextChapter.Get()) e->Raise();
  Close();
}

void PuzzleCompletePopup::Reflect(engine::TypeBuilder<PuzzleCompletePopup>& t) {
  t.Base<PopupUI>();
  t.Field("boardImage", &PuzzleCompletePopup::boardImage)
      .Field("onNextChapter", &PuzzleCompletePopup::onNextChapter)
      .Field("activeButtonPlay", &PuzzleCompletePopup::activeButtonPlay);
  t.Method("OnClickedHomeButton", &PuzzleCompletePopup::OnClickedHomeButton)
      .Method("OnClickedNextButton", &PuzzleCompletePopup::OnClickedNextButton);
}

}  // namespace game
