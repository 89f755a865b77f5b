/*
 * Drives the win screen from opening to the next level or home. BeforeShow settles which level was
 * won and what it brought, and AfterShow starts the needle. A button press then leads through
 * HandleGameModeSetup or BackHome to AddCoin, which runs the ads, the remove-ads offer and the
 * coin flight in turn, each step handing a continuation to the next. Ads and delays answer late,
 * so their callbacks hold a Ref and the opening_ number they started in, and do nothing once
 * either no longer matches. pressed_ guards the choice and collected_ the collection.
 */
#include "engine/reflect/Registry.h"
#include "level/screens/WinPopup.h"

#include <spdlog/spdlog.h>

#include "engine/core/Random.h"
#include "framework/runner/App.h"
#include "level/config/GamePlayConfigs.h"
#include "level/driver/GamePlayManager.h"
#include "level/features/FeatureInGame.h"
#include "level/modes/GameMode.h"
#include "level/screens/LuckySpin.h"
#include "level/screens/WinReward.h"
#include "services/ads/AdPlacements.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/device/DeviceServices.h"
#include "shell/localization/TextFormat.h"
#include "shell/popups/PopupManager.h"
#include "framework/time/TimeUtils.h"
#include "ui/effects/GenerationData.h"

namespace game {

namespace {
// A variable that is not assigned reads as the fallback, so a missing threshold counts as 0 and
// its "at least" checks pass at once.
int32_t ValueOf(const engine::AssetRef<IntVariable>& v, int32_t fallback = 0) { return v ? v->GetValue() : fallback; }
void SetText(const engine::ObjectRef<engine::Text>& text, const std::string& format, int32_t value) {
  if (engine::Text* t = text.Get()) t->SetText(FormatText(format, {std::to_string(value)}));
}
}  // namespace

// With 21 coins and 25 tenths the exact product is 52.5, so 52 is shown and collected.
int32_t WinPopup::CoinWatchAd() const { return LuckySpin::Multiply(coinWin_, watchAdTenths_); }

void WinPopup::Initialize() {
  PopupUI::Initialize();
  // The counter starts at the threshold, so the first win is already due for an interstitial. With
  // a threshold of 3 it starts at 3 and AfterShow makes it 4; once an ad resets it to 0, the third
  // win after that is due again.
  levelNextToShowInterAdsCache_ = ValueOf(levelNextToShowInterAds);
  showInterCount_ = 0;
  if (LuckySpin* spin = luckySpin.Get()) spin->ActionSelect = [this](float v) { OnLuckySpinUpdate(v); };
}

void WinPopup::CleanUp() {
  // The spin's callback captures a bare this, so it has to be cleared before the popup goes away.
  if (LuckySpin* spin = luckySpin.Get()) spin->ActionSelect = nullptr;
  delay_.Cancel();
  PopupUI::CleanUp();
}

void WinPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // A new number makes callbacks left from the previous opening fail their check, even when
  // cancelling the delay cannot reach them, as with an ad's answer.
  ++opening_;
  delay_.Cancel();
  isWatchAd_ = false;
  isCollecting_ = false;
  collected_ = false;
  pressed_ = false;
  SetButtonsUsable(true);

  // The driver names the level just won and has paid it; shown without that, the screen pays.
  levelId_ = ValueOf(levelLoopBy);
  levelShowed_ = ValueOf(levelShowed);
  // The pointer form of any_cast gives null for empty or foreign data instead of throwing; the
  // level then comes from the two variables read above.
  const auto* won = std::any_cast<WinScreenLevel>(&data);
  if (won) {
    levelId_ = won->levelId;
    levelShowed_ = won->levelShowed;
  }
  WinPayout payout;
  if (won && won->paid) {
    payout = won->payout;
  } else if (WinReward* reward = winReward.Get()) {
    // Only this branch grants anything. When the driver reports the win as paid, its payout is
    // just displayed, since paying here again would double it.
    payout = reward->For(levelId_);
    reward->Pay(payout);
  } else {
    spdlog::warn("[WinPopup] no win reward asset; the win shows {} coins and pays nothing", payout.coins);
  }
  coinWin_ = payout.coins;
  starBonus_ = payout.stars;
  SetText(txtPuzzle, stringFormatTextPuzzle, payout.pieces);

  // AddCoin hides this group when the win is collected, so a reused popup has to bring it back.
  if (engine::GameObject* g = groupButton.Get()) g->SetActive(true);
  // Until the needle reports a slot, this uses the multiplier already held, which is 20 tenths on
  // a fresh popup: 20 coins show as 40.
  ShowCoinWatchAd();
  SetText(txtCoin, stringFormatTextCoin, coinWin_);
  SetText(txtStar, stringFormatTextStar, starBonus_);
}

void WinPopup::AfterShow() {
  PopupUI::AfterShow();
  // The prompt counts as shown only once it was asked: without the review service it waits.
  if (inAppReview && levelShowed_ >= ValueOf(levelRattingShow) && isRattingShowed && !isRattingShowed->GetValue()) {
    inAppReview->RateAndReview();
    isRattingShowed->SetValue(true);
  }
  // Counted once per opening and before any button can collect, so TryShowInter sees a number that
  // includes the current win.
  ++levelNextToShowInterAdsCache_;
  if (LuckySpin* spin = luckySpin.Get()) spin->Setup();
}

void WinPopup::OnLuckySpinUpdate(float value) {
  // After collection the multiplier is frozen, so the amount on screen stays the one that was used
  // for paying.
  if (collected_) return;
  watchAdTenths_ = LuckySpin::Tenths(value);
  ShowCoinWatchAd();
}

void WinPopup::ShowCoinWatchAd() {
  if (engine::Text* t = txtCoinWatchAd.Get()) t->SetText(std::to_string(CoinWatchAd()));
}

// This only changes how the buttons respond. The click handlers test pressed_ and collected_
// themselves, so a tap that still gets through is dropped.
void WinPopup::SetButtonsUsable(bool usable) {
  if (ButtonBase* b = btnNext.Get()) b->SetInteractable(usable);
  if (ButtonBase* b = btnWatchAd.Get()) b->SetInteractable(usable);
}

void WinPopup::OnNextLevelClick() {
  if (pressed_ || collected_) return;
  pressed_ = true;
  SetButtonsUsable(false);
  delay_.Cancel();
  if (LuckySpin* spin = luckySpin.Get()) spin->Pause();
  // AddCoin reads this flag to choose between the plain and the multiplied amount, so it is
  // settled before the collection starts.
  isWatchAd_ = false;
  HandleGameModeSetup();
}

void WinPopup::OnWatchAdClick() {
  if (pressed_ || collected_) return;
  pressed_ = true;
  SetButtonsUsable(false);
  // Ordering the two bounds here keeps the random range valid even if the minimum and maximum are
  // set the wrong way round.
  const float lo = std::min(timeDelayPauseLuckySpinMin, timeDelayPauseLuckySpinMax);
  const float hi = std::max(timeDelayPauseLuckySpinMin, timeDelayPauseLuckySpinMax);
  const uint64_t opening = opening_;
  engine::Ref<WinPopup> self(this);
  // The needle keeps swinging through the wait; the slot under it at the end is the multiplier.
  delay_ = App::Delay(engine::Random::Range(lo, hi), [self, opening] {
    WinPopup* p = self.Get();
    // The wait may end after the popup was reopened, or after BackHome collected the win; in both
    // cases no ad may start.
    if (!p || opening != p->opening_ || p->collected_) return;
    if (LuckySpin* spin = p->luckySpin.Get()) spin->Pause();
    RewardAd* ad = p->rewardAd.Get();
    if (!ad || !(ad->IsCanShow() || ad->IsRemoveAd())) {
      // No ad to show answers nothing at all: back to choosing rather than waiting for ever.
      if (!ad) spdlog::warn("[WinPopup] no rewarded ad placement; the ad button only stops the needle");
      else spdlog::info("[WinPopup] no rewarded ad is ready; the player chooses again");
      // The press is taken back together with the buttons and the needle. Leaving pressed_ set
      // would make both click handlers ignore every further tap.
      p->pressed_ = false;
      p->SetButtonsUsable(true);
      if (LuckySpin* spin = p->luckySpin.Get()) spin->Reset();
      return;
    }
    ad->Show(
        std::string("win_extra_reward"), nullptr,
        [self, opening] {
          WinPopup* q = self.Get();
          if (!q || opening != q->opening_ || q->collected_) return;  // a late reward after the win was paid
          // Set before the collection, because AddCoin pays the extra coins only when it finds
          // this flag.
          q->isWatchAd_ = true;
          q->HandleGameModeSetup();
        },
        [self, opening] {
          WinPopup* q = self.Get();
          if (!q || opening != q->opening_) return;
          // A reward may arrive just after the ad closes. The short wait lets it set isWatchAd_
          // first, so the buttons do not come back for a win that is being collected. A reward
          // later than that still counts while nothing has been collected.
          q->delay_ = App::Delay(0.15f, [self, opening] {
            WinPopup* r = self.Get();
            if (!r || opening != r->opening_ || r->isWatchAd_ || r->collected_) return;
            // Closed without a reward: back to choosing, the needle swings again.
            r->pressed_ = false;
            r->SetButtonsUsable(true);
            if (LuckySpin* spin = r->luckySpin.Get()) spin->Reset();
          }, true);
        },
        p);
  }, true);
}

// Decides where the player goes after the collection. The destination is passed to AddCoin as its
// continuation, so it runs after the ads, the offer and the coin flight.
void WinPopup::HandleGameModeSetup() {
  if (gameModeSetup && gameModeSetup->IsDailyMode()) {
    AddCoin([this] {
      // The flag is set before the event is raised, so that whoever handles going home already
      // finds it.
      GamePlayRuntimeData::autoShowCalendarPopup = true;
      if (onBackHomeEvent) onBackHomeEvent->Raise();
    });
    return;
  }
  AddCoin([this] { NextLevel(); });
}

void WinPopup::BackHome() {
  // Unlike the two click handlers this does not test pressed_, so going home works even while an
  // ad's answer is awaited. The plain win is then collected, and a later reward is turned away by
  // collected_.
  if (collected_) return;
  pressed_ = true;
  SetButtonsUsable(false);
  AddCoin([this] {
    if (onBackHomeEvent) onBackHomeEvent->Raise();
  });
}

void WinPopup::AddCoin(std::function<void()> onComplete) {
  if (isCollecting_ || collected_) return;
  isCollecting_ = true;
  // Set before anything else happens, so a second tap or a late reward cannot pay twice. It stays
  // set until the next opening, while isCollecting_ ends with the flight.
  collected_ = true;
  SetButtonsUsable(false);
  if (engine::GameObject* g = groupButton.Get()) g->SetActive(false);
  // The plain win was paid when it was decided; the ad's multiplier pays what it adds.
  const int32_t coins = isWatchAd_ ? CoinWatchAd() : coinWin_;
  // With 20 coins and 25 tenths the total is 50, and only 30 are paid here because 20 were paid
  // before. At 10 tenths the difference is 0 and PayCoins ignores it.
  if (isWatchAd_ && winReward) winReward->PayCoins(coins - coinWin_, "watch_ads", "win_extra_reward");
  // A player who has just watched a rewarded ad gets no interstitial as well. It runs before
  // RemoveAdCheck, so an interstitial started now already counts towards that offer.
  if (!isWatchAd_) TryShowInter();
  spdlog::info("[WinPopup] the win brings {} coins and {} stars{}", coins, starBonus_, isWatchAd_ ? " (ad multiplier)" : "");
  engine::Ref<WinPopup> self(this);
  const uint64_t opening = opening_;
  delay_ = App::Delay(0.05f, [self, opening, onComplete] {
    WinPopup* p = self.Get();
    if (!p || opening != p->opening_) return;
    p->RemoveAdCheck([self, onComplete] {
      if (WinPopup* q = self.Get()) q->Fly(onComplete);
    });
  }, true);
}

// The checks run from win count to time gap to ad readiness. The win counter is reset only when an
// ad is really requested, so a win stopped by the gap or by an unready ad leaves the next win due.
void WinPopup::TryShowInter() {
  if (levelNextToShowInterAdsCache_ < ValueOf(levelNextToShowInterAds)) return;
  if (interShownOnce_) {
    // The gap runs from the end of the last interstitial: with 60 seconds required and 45 passed,
    // this win shows none.
    const double gap = TimeUtils::TimespanSeconds(TimeUtils::CurrentTicks(), timeShowedInterTicks_);
    if (gap < double(ValueOf(timeNextShowInterCount))) return;
  }
  InterAd* ad = interAd.Get();
  if (!ad || !ad->IsCanShow()) return;
  // Interstitials before the offer's minimum level are not counted, so they do not bring the
  // remove-ads offer closer.
  if (levelShowed_ >= ValueOf(levelShowRemoveAdAfterInter)) ++showInterCount_;
  levelNextToShowInterAdsCache_ = 0;
  engine::Ref<WinPopup> self(this);
  ad->Show(EPlacement::inter_level_win, nullptr, [self] {
    if (WinPopup* p = self.Get()) {
      p->timeShowedInterTicks_ = TimeUtils::CurrentTicks();
      p->interShownOnce_ = true;
    }
  });
}

// Every path has to end in the continuation, because the coin flight and the way out of the screen
// hang on it. With no offer to make it runs at once, otherwise when the offer closes.
void WinPopup::RemoveAdCheck(std::function<void()> then) {
  // Despite its name, a true value means the offer has already been made. Without the variable
  // there is nowhere to remember that, so the offer is skipped.
  const bool shown = isShowRemoveAdAfterInter && isShowRemoveAdAfterInter->GetValue();
  const bool bought = interAd && interAd->IsRemoveAd();
  if (!isShowRemoveAdAfterInter || shown || showInterCount_ < ValueOf(showInterCountToShowRemoveAd) || bought ||
      levelShowed_ < ValueOf(levelShowRemoveAdAfterInter)) {
    then();
    return;
  }
  isShowRemoveAdAfterInter->SetValue(true);
  PopupManagerBase* manager = PopupManagerRegister::Has("GamePlay") ? PopupManagerRegister::Get("GamePlay") : nullptr;
  LevelScreens::Show("RemoveAdPopup", manager, true, std::any(placement),
                     [then](PopupBase* popup) { LevelScreens::OnceClosed(popup, then); });
}

void WinPopup::Fly(std::function<void()> onComplete) {
  engine::Ref<WinPopup> self(this);
  auto done = [self, onComplete] {
    if (WinPopup* p = self.Get()) p->isCollecting_ = false;
    if (onComplete) onComplete();
  };
  GenerationEvent* coins = coinGenerationEvent.Get();
  if (coins && coins->TypedListenerCount() + coins->TypedActionCount() > 0) {
    GenerationData d;
    d.from = coinGroup.Get();
    d.onAllMoved = done;
    // A cancelled effect also counts as finished; otherwise an interrupted flight would leave the
    // player on a screen whose buttons are hidden.
    d.onCancelled = done;
    coins->Raise(d);
  } else {
    // No coin effect listens: nothing would ever report the landing.
    done();
  }
  // The stars carry no callback, so leaving the screen depends on the coins alone.
  if (GenerationEvent* stars = starGenerationEvent.Get()) {
    GenerationData d;
    d.from = starGroup.Get();
    d.number = starBonus_;
    stars->Raise(d);
  }
}

void WinPopup::NextLevel() {
  if (playType) playType->SetValue(std::string("win_continue"));
  Close();
  // The next-level event is raised in RaceSteps and not here, so that the race popups can come
  // first.
  RaceStep();
}

// Shows the race introduction when it is due and then goes on to RaceSteps. Each branch must reach
// RaceSteps in the end, since the next level starts from there.
void WinPopup::RaceStep() {
  LevelRaceData* race = glamRushData.Get();
  if (!race || !race->IsIntroductionDue(levelShowed_)) {
    RaceSteps();
    return;
  }
  // The race's introduction, once; a player who joins from it goes through the matchmaking to the
  // race popup, whose closing this screen waits for.
  race->Showed();
  PopupManagerBase* manager = PopupManagerRegister::Has("GamePlay") ? PopupManagerRegister::Get("GamePlay") : nullptr;
  engine::Ref<WinPopup> self(this);
  LevelScreens::Show("GlamRushStartPopup", manager, true, std::any(placement), [self](PopupBase* popup) {
    // The closing callback still has to ask the introduction whether the player is joining, so a
    // Ref to it is kept along with this popup's.
    engine::Ref<PopupBase> intro(popup);
    LevelScreens::OnceClosed(popup, [self, intro] {
      WinPopup* win = self.Get();
      if (!win) return;
      auto* choice = dynamic_cast<IRaceIntroduction*>(intro.Get());
      GameEvent* raceClosed = win->onRaceCloseEvent.Get();
      // Waiting makes sense only if the player joins and there is an event to wait for; in any
      // other case the flow continues at once.
      if (!choice || !choice->IsJoining() || !raceClosed) {
        win->RaceSteps();
        return;
      }
      win->raceClosed_ = raceClosed->Listen([self] {
        WinPopup* w = self.Get();
        if (!w) return;
        // Dropping the subscription makes this a one-time answer, so a later closing of the race
        // popup does not start the next level again.
        w->raceClosed_ = {};
        w->RaceSteps();
      });
    });
  });
}

void WinPopup::RaceSteps() {
  LevelRaceData* race = glamRushData.Get();
  if (!race || !race->IsStepPending()) {
    if (onNextLevelInWinEvent) onNextLevelInWinEvent->Raise();
    return;
  }
  if (onHideBannerAd) onHideBannerAd->Raise();
  PopupManagerBase* manager = PopupManagerRegister::Has("GamePlay") ? PopupManagerRegister::Get("GamePlay") : nullptr;
  // The callbacks copy the two event references instead of using this popup, which has been closed
  // by then.
  engine::AssetRef<GameEvent> show = onShowBannerAd, next = onNextLevelInWinEvent;
  LevelScreens::Show("GlamRushPopup", manager, true, {}, [show, next](PopupBase* popup) {
    LevelScreens::OnceClosed(popup, [show, next] {
      // The banner hidden for the race popup is brought back before the next level is announced.
      if (show) show->Raise();
      if (next) next->Raise();
    });
  });
}

void WinPopup::Reflect(engine::TypeBuilder<WinPopup>& t) {
  t.Base<PopupUI>();
  t.Field("winReward", &WinPopup::winReward)
      .Field("levelLoopBy", &WinPopup::levelLoopBy)
      .Field("levelShowed", &WinPopup::levelShowed)
      .Field("txtCoinWatchAd", &WinPopup::txtCoinWatchAd)
      .Field("txtCoin", &WinPopup::txtCoin)
      .Field("stringFormatTextCoin", &WinPopup::stringFormatTextCoin)
      .Field("txtStar", &WinPopup::txtStar)
      .Field("stringFormatTextStar", &WinPopup::stringFormatTextStar)
      .Field("groupButton", &WinPopup::groupButton)
      .Field("coinGroup", &WinPopup::coinGroup)
      .Field("starGroup", &WinPopup::starGroup)
      .Field("btnNext", &WinPopup::btnNext)
      .Field("btnWatchAd", &WinPopup::btnWatchAd)
      .Field("gameModeSetup", &WinPopup::gameModeSetup)
      .Field("onBackHomeEvent", &WinPopup::onBackHomeEvent)
      .Field("onNextLevelInWinEvent", &WinPopup::onNextLevelInWinEvent)
      .Field("coinGenerationEvent", &WinPopup::coinGenerationEvent)
      .Field("starGenerationEvent", &WinPopup::starGenerationEvent)
      .Field("interAd", &WinPopup::interAd)
      .Field("rewardAd", &WinPopup::rewardAd)
      .Field("levelNextToShowInterAds", &WinPopup::levelNextToShowInterAds)
      .Field("timeNextShowInterCount", &WinPopup::timeNextShowInterCount)
      .Field("playType", &WinPopup::playType)
      .Field("inAppReview", &WinPopup::inAppReview)
      .Field("levelRattingShow", &WinPopup::levelRattingShow)
      .Field("isRattingShowed", &WinPopup::isRattingShowed)
      .Field("txtPuzzle", &WinPopup::txtPuzzle)
      .Field("stringFormatTextPuzzle", &WinPopup::stringFormatTextPuzzle)
      .Field("isShowRemoveAdAfterInter", &WinPopup::isShowRemoveAdAfterInter)
      .Field("levelShowRemoveAdAfterInter", &WinPopup::levelShowRemoveAdAfterInter)
      .Field("showInterCountToShowRemoveAd", &WinPopup::showInterCountToShowRemoveAd)
      .Field("glamRushData", &WinPopup::glamRushData)
      .Field("onRaceCloseEvent", &WinPopup::onRaceCloseEvent)
      .Field("onHideBannerAd", &WinPopup::onHideBannerAd)
      .Field("onShowBannerAd", &WinPopup::onShowBannerAd)
      .Field("luckySpin", &WinPopup::luckySpin)
      .Field("timeDelayPauseLuckySpinMin", &WinPopup::timeDelayPauseLuckySpinMin)
      .Field("timeDelayPauseLuckySpinMax", &WinPopup::timeDelayPauseLuckySpinMax);
  // These are the player's three choices. Next and home collect directly, while the ad button
  // collects only once the reward arrives.
  t.Method("OnNextLevelClick", &WinPopup::OnNextLevelClick)
      .Method("OnWatchAdClick", &WinPopup::OnWatchAdClick)
      .Method("BackHome", &WinPopup::BackHome);
}

}  // namespace game
