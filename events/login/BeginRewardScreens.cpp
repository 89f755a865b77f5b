/*
 * Puts the login track on screen: a launcher that hides the entry button once the track is
 * complete, the popup with its row of day cells, and the home button that opens it. The popup
 * hands day i + 1 to cell i, and a clicked cell reports back through OnClicked, which sets
 * selected_ and with it the buttons on show. The claim buttons all end in ClaimDay, where the
 * manager decides again whether the day may be paid. After a successful claim the popup runs
 * ActionOnClaimReward, which the home button sets to refresh its own notify mark.
 */
#include "events/login/BeginRewardScreens.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/Report.h"
#include "engine/reflect/Registry.h"
#include "events/ScreenParts.h"
#include "engine/scene/SceneLoader.h"
#include "framework/runner/App.h"
#include "services/ads/AdPlacements.h"
#include "shell/localization/Localization.h"
#include "shell/localization/TextFormat.h"
#include "shell/popups/PopupManager.h"
#include "ui/rewardgroups/RewardGroupUI.h"
#include "ui/wallet/UserData.h"

namespace game {
// ---- launcher ----

void BeginRewardLauncher::Initialize() {
  SceneEntity::Initialize();
  if (BeginRewardManager* m = beginRewardManager.Get()) {
    // The popup's Show initialises the manager too; whichever comes first numbers the days and
    // marks the current one visited, and the later call leaves them alone.
    m->Initialize();
    completeSub_ = m->OnComplete.Connect(m->Id(), [this] { RefreshUI(); });
  }
  RefreshUI();
}

void BeginRewardLauncher::CleanUp() {
  SceneEntity::CleanUp();
  completeSub_ = {};
}

void BeginRewardLauncher::RefreshUI() {
  BeginRewardManager* m = beginRewardManager.Get();
  screenparts::SetShown(btnDailyReward, m && !m->IsComplete());
}

void BeginRewardLauncher::Reflect(engine::TypeBuilder<BeginRewardLauncher>& t) {
  t.Base<SceneEntity>();
  t.Field("beginRewardManager", &BeginRewardLauncher::beginRewardManager).Field("btnDailyReward", &BeginRewardLauncher::btnDailyReward);
}

// ---- one day's cell ----

void BeginRewardItem::Setup(BeginReward* beginReward) {
  data_ = beginReward;
  HideHover();
  RefreshVisual();
  // Selects today's cell whenever the cells are set up, by the same path as a tap. It needs the
  // popup's OnClicked subscription in place; HideHover runs earlier so that it doesn't undo the
  // highlight set here.
  if (beginReward && beginReward->IsThisDay() && !beginReward->Claimed()) OnClick();
}

void BeginRewardItem::RefreshVisual() {
  BeginReward* d = data_.Get();
  if (!d) return;
  if (engine::Image* f = frame.Get()) {
    engine::Sprite* s = d->IsThisDay() ? activeFrame.Get() : inactiveFrame.Get();
    if (s) f->sprite = s;
  }
  if (LocalizedText* t = dayText.Get()) {
    if (d->Claimed()) t->SetText("Claimed");
    else if (d->Missed()) t->SetText("Missed");
    else t->SetText("key_day", std::vector<std::string>{std::to_string(d->Day())});
  }
  engine::GameObject* parent = rewardContainer.Get();
  RewardUI* templ = rewardUI.Get();
  const std::vector<RewardData*> rewards = d->Rewards();
  if (parent && templ) {
    templ->gameObject()->SetActive(false);
    for (size_t i = 0; i < rewards.size(); ++i) {
      // Clones are kept in items_ and reused by later refreshes; a new one is made only when this
      // day has more rewards than there are clones so far.
      if (i >= items_.size()) {
        engine::GameObject* o = engine::SceneLoader::Clone(*templ->gameObject(), parent);
        if (!o) break;
        o->SetActive(true);
        o->transform().SetLocalScale({0.75f, 0.75f});
        items_.emplace_back(o->GetComponent<RewardUI>());
      }
      if (RewardUI* item = items_[i].Get()) item->SetUp(rewards[i], false);
    }
  }
  // A reached, unclaimed day shows none of the three marks, missed or not. A future day gets the
  // mask and the lock, a claimed one the mask and the claimed mark.
  screenparts::SetShown(grayMask, !d->UnlockedClaim());
  screenparts::SetShown(locked, !d->UnlockedClaim() && !d->Claimed());
  screenparts::SetShown(claimed, d->Claimed());
}

void BeginRewardItem::OnClick() {
  // Runs before the checks, so a claimed or future day still explains itself though it can't be
  // selected.
  ShowMessage();
  BeginReward* d = data_.Get();
  if (!d || !d->UnlockedClaim() || d->Claimed()) return;
  OnClicked.ForEach(false, [](const char* e) { spdlog::error("[BeginRewardItem] click listener: {}", e); }, this);
  ShowHover();
}

void BeginRewardItem::ShowMessage() {
  BeginReward* d = data_.Get();
  if (!d || !onShowMessage) return;
  if (d->Claimed()) onShowMessage->Raise(std::string("Already claimed!"));
  else if (d->LeftDayAvailable() > 0) {
    // The message layer translates a key as it stands; a count is put into the translated words.
    const std::string key = "Available in {0} day!";
    const auto words = LocalizationTables::Translate(key, LocalizationService::CurrentLanguage());
    // Day 5 tapped on day 3 leaves 2, which goes into the translated text; a key without a
    // translation is used as it stands.
    onShowMessage->Raise(FormatText(words.value_or(key), {std::to_string(d->LeftDayAvailable())}));
  }
}

void BeginRewardItem::HideHover() { screenparts::SetShown(fx_light_btn, false); }
void BeginRewardItem::ShowHover() { screenparts::SetShown(fx_light_btn, true); }

void BeginRewardItem::Reflect(engine::TypeBuilder<BeginRewardItem>& t) {
  t.Base<SceneEntity>();
  t.Field("frame", &BeginRewardItem::frame)
      .Field("activeFrame", &BeginRewardItem::activeFrame)
      .Field("inactiveFrame", &BeginRewardItem::inactiveFrame)
      .Field("dayText", &BeginRewardItem::dayText)
      .Field("rewardContainer", &BeginRewardItem::rewardContainer)
      .Field("rewardUI", &BeginRewardItem::rewardUI)
      .Field("grayMask", &BeginRewardItem::grayMask)
      .Field("locked", &BeginRewardItem::locked)
      .Field("claimed", &BeginRewardItem::claimed)
      .Field("fx_light_btn", &BeginRewardItem::fx_light_btn)
      .Field("onShowMessage", &BeginRewardItem::onShowMessage);
  t.Method("OnClick", &BeginRewardItem::OnClick);
}

// ---- the popup ----

void BeginRewardPopup::ListenEvents() {
  PopupUI::ListenEvents();
  subs_.clear();
  for (const auto& ref : beginRewardItems)
    if (BeginRewardItem* item = ref.Get())
      subs_.push_back(item->OnClicked.Connect(item->Id(), [this](BeginRewardItem* i) { OnClick(i); }));
  subs_.push_back(UserData::OnCoinChanged.Connect(Id(), [this] { RefreshUI(); }));
}

void BeginRewardPopup::StopListenEvents() {
  PopupUI::StopListenEvents();
  subs_.clear();
}

void BeginRewardPopup::Show(bool isAnimatedShow, bool isAnimatedHide, const std::any& data, Callback onComplete) {
  PopupUI::Show(isAnimatedShow, isAnimatedHide, data, std::move(onComplete));
  if (BeginRewardManager* m = beginRewardManager.Get()) m->Initialize();
  // The old selection goes before Setup, which may pick today's cell; cleared afterwards, that
  // pick would be lost.
  selected_ = {};
  Setup();
}

void BeginRewardPopup::Setup() {
  BeginRewardManager* m = beginRewardManager.Get();
  for (size_t i = 0; i < beginRewardItems.size(); ++i)
    if (BeginRewardItem* item = beginRewardItems[i].Get()) item->Setup(m ? m->DayAt(int32_t(i) + 1) : nullptr);
  SetupButtonGroup();
  if (engine::SkeletonGraphic* d = decor.Get()) d->SetAnimation(0, idleAnimationName, true);
  RefreshUI();
}

void BeginRewardPopup::OnClick(BeginRewardItem* item) {
  for (const auto& ref : beginRewardItems)
    if (BeginRewardItem* other = ref.Get(); other && other != item) other->HideHover();
  selected_ = item;
  SetupButtonGroup();
}

int32_t BeginRewardPopup::SelectedDay() const {
  BeginRewardItem* item = selected_.Get();
  // Zero stands for no selection; ClaimDay and DayAt both turn it away, since days count from 1.
  return item && item->Day() ? item->Day()->Day() : 0;
}

void BeginRewardPopup::SetupButtonGroup() {
  RefreshUI();
  BeginRewardItem* item = selected_.Get();
  BeginReward* day = item ? item->Day() : nullptr;
  if (!day) {
    screenparts::SetShown(freeClaimDayButtonGroup, false);
    screenparts::SetShown(missedDayButtonGroup, false);
    return;
  }
  // A visited day stays in the free group even while an earlier missed day blocks it; RefreshUI
  // then turns the buttons off instead.
  const bool free = day->FreeClaim();
  screenparts::SetShown(freeClaimDayButtonGroup, free);
  screenparts::SetShown(missedDayButtonGroup, !free);
}

void BeginRewardPopup::RefreshUI() {
  BeginRewardManager* m = beginRewardManager.Get();
  BeginRewardItem* item = selected_.Get();
  BeginReward* day = item ? item->Day() : nullptr;
  const bool c = day && day->CanClaim();
  // The coin button also needs the price in hand: at the default 300, a player with 299 sees it
  // off.
  if (buttonCoinActiveUI) buttonCoinActiveUI->UpdateUI(c && m && UserData::Coin() >= m->coinClaimBack);
  if (buttonAdsActiveUI) buttonAdsActiveUI->UpdateUI(c);
  if (buttonAdsDoubleActiveUI) buttonAdsDoubleActiveUI->UpdateUI(c);
  if (buttonFreeActiveUI) buttonFreeActiveUI->UpdateUI(c);
}

void BeginRewardPopup::ClaimDay(int32_t day, EBeginRewardClaim way) {
  BeginRewardManager* m = beginRewardManager.Get();
  if (!m || day <= 0) return;
  // Claim repeats its checks because time may have passed since the button was drawn, such as
  // while an ad ran; a refusal only redraws the buttons.
  if (!m->Claim(day, way, gameObject())) {
    RefreshUI();
    return;
  }
  engine::Report::Line("login", fmt::format("day {} claimed", day));
  if (ActionOnClaimReward) ActionOnClaimReward();
  // Forget the paid day, then rebuild the cells; after a buy-back this can select today's cell
  // again before the popup closes.
  selected_ = {};
  Setup();
  Close();
}

void BeginRewardPopup::OnClickGetReward() { ClaimDay(SelectedDay(), EBeginRewardClaim::Free); }
void BeginRewardPopup::OnClickClaimBackReward() { ClaimDay(SelectedDay(), EBeginRewardClaim::Coins); }

void BeginRewardPopup::OnClickAdsGetDoubleReward() {
  // The day is fixed before the ad starts, so a different selection at its end doesn't change
  // which day is paid. CanClaimBy is asked first so that no ad plays for a day that would be
  // refused.
  const int32_t day = SelectedDay();
  BeginRewardManager* m = beginRewardManager.Get();
  if (!rewardAd || !m || !m->CanClaimBy(day, EBeginRewardClaim::Double)) return;
  engine::Ref<BeginRewardPopup> self(this);
  rewardAd->Show(Placement(), {}, [self, day] {
    if (BeginRewardPopup* p = self.Get()) p->ClaimDay(day, EBeginRewardClaim::Double);
  }, {}, this);
}

void BeginRewardPopup::OnClickAdsFreeReward() {
  const int32_t day = SelectedDay();
  BeginRewardManager* m = beginRewardManager.Get();
  if (!rewardAd || !m || !m->CanClaimBy(day, EBeginRewardClaim::Ad)) return;
  // The ad may finish after the popup is gone, so the callback reaches it through the Ref and does
  // nothing when that is empty.
  engine::Ref<BeginRewardPopup> self(this);
  rewardAd->Show(Placement(), {}, [self, day] {
    if (BeginRewardPopup* p = self.Get()) p->ClaimDay(day, EBeginRewardClaim::Ad);
  }, {}, this);
}

void BeginRewardPopup::CheckShowCantClaimMessage() {
  BeginRewardItem* item = selected_.Get();
  BeginReward* day = item ? item->Day() : nullptr;
  // Future days can't be selected, so a selected day that can't be claimed is one held back by an
  // earlier missed day.
  if (day && !day->CanClaim() && onShowMessage) onShowMessage->Raise(std::string("You need to check-in on the missing day first!"));
}

void BeginRewardPopup::Reflect(engine::TypeBuilder<BeginRewardPopup>& t) {
  t.Base<PopupUI>();
  t.Field("beginRewardManager", &BeginRewardPopup::beginRewardManager)
      .Field("beginRewardItems", &BeginRewardPopup::beginRewardItems)
      .Field("buttonFreeActiveUI", &BeginRewardPopup::buttonFreeActiveUI)
      .Field("buttonAdsDoubleActiveUI", &BeginRewardPopup::buttonAdsDoubleActiveUI)
      .Field("buttonCoinActiveUI", &BeginRewardPopup::buttonCoinActiveUI)
      .Field("buttonAdsActiveUI", &BeginRewardPopup::buttonAdsActiveUI)
      .Field("freeClaimDayButtonGroup", &BeginRewardPopup::freeClaimDayButtonGroup)
      .Field("missedDayButtonGroup", &BeginRewardPopup::missedDayButtonGroup)
      .Field("decor", &BeginRewardPopup::decor)
      .Field("idleAnimationName", &BeginRewardPopup::idleAnimationName)
      .Field("onShowMessage", &BeginRewardPopup::onShowMessage)
      .Field("rewardAd", &BeginRewardPopup::rewardAd);
  t.Method("OnClickGetReward", &BeginRewardPopup::OnClickGetReward)
      .Method("OnClickAdsGetDoubleReward", &BeginRewardPopup::OnClickAdsGetDoubleReward)
      .Method("OnClickAdsFreeReward", &BeginRewardPopup::OnClickAdsFreeReward)
      .Method("OnClickClaimBackReward", &BeginRewardPopup::OnClickClaimBackReward)
      .Method("CheckShowCantClaimMessage", &BeginRewardPopup::CheckShowCantClaimMessage)
      .Method("Close", &BeginRewardPopup::Close);
}

// ---- home button ----

bool BeginRewardButton::IsCanFirstShow() {
  return ButtonFeatureUI::IsCanFirstShow() && rewardManger && rewardManger->IsCanClaim();
}

void BeginRewardButton::DoEnable() {
  ButtonFeatureUI::DoEnable();
  RefreshUI();
  // Despite its name, the flag is true while the automatic opening is still due; OnClick sets it
  // to false, on a player's tap as well.
  if (isShowedIndayReset && isShowedIndayReset->GetValue() && IsFirstShowed() && rewardManger && rewardManger->IsCanClaim()) {
    // Enabled again within the delay, the button restarts the wait instead of scheduling a second
    // opening.
    delayFirstOpen_.Cancel();
    engine::Ref<BeginRewardButton> self(this);
    delayFirstOpen_ = App::Delay(timeDelayFirstOpen, [self] {
      BeginRewardButton* b = self.Get();
      if (!b) return;
      // Set just around the call, so that this opening is enqueued while a tap uses DoNothing.
      b->isAutoOpen_ = true;
      b->OnClick();
      b->isAutoOpen_ = false;
    });
  }
}

void BeginRewardButton::OnClick() {
  PopupManagerBase* m = RequireManager();
  if (!m) return;
  m->Show<BeginRewardPopup>(true, true, {}, isAutoOpen_ ? PopupShowOption::Enqueue : PopupShowOption::DoNothing);
  if (isShowedIndayReset) isShowedIndayReset->SetValue(false);
  if (BeginRewardPopup* p = m->GetPopup<BeginRewardPopup>()) {
    engine::Ref<BeginRewardButton> self(this);
    // Runs on a successful claim, before the popup closes, so onDailyRewardPopupClose isn't raised
    // from here when the popup is closed without claiming.
    p->ActionOnClaimReward = [self] {
      BeginRewardButton* b = self.Get();
      if (!b) return;
      b->onDailyRewardPopupClose.Invoke();
      b->RefreshUI();
    };
  }
}

void BeginRewardButton::RefreshUI() {
  ButtonFeatureUI::RefreshUI();
  // The mark shows for missed days too, since IsCanClaim counts every reached, unclaimed day.
  screenparts::SetShown(notify, rewardManger && rewardManger->IsCanClaim());
}

void BeginRewardButton::Reflect(engine::TypeBuilder<BeginRewardButton>& t) {
  t.Base<ButtonFeatureUI>();
  t.Field("notify", &BeginRewardButton::notify)
      .Field("rewardManger", &BeginRewardButton::rewardManger)
      .Field("isShowedIndayReset", &BeginRewardButton::isShowedIndayReset)
      .Field("onDailyRewardPopupClose", &BeginRewardButton::onDailyRewardPopupClose);
  t.Method("OnClick", &BeginRewardButton::OnClick);
}

}  // namespace game
