/*
 * Drives the rank screen from opening to closing, pays out rank rewards and rolls the weekly
 * counts over. A popup or view calls Show, which asks for a name if there is none, signs in to the
 * game services and then opens the default tab; Hide undoes this. Login and tab loading each have
 * their own cancel token, replaced on the next action, and callbacks that resume late check the
 * token they captured. At startup the weekly scores roll over before a pending league reward is
 * looked up, because the rollover can decide that reward.
 */
#include "home/rank/RankScreens.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/data/Data.h"
#include "framework/runner/App.h"
#include "framework/time/TimeUtils.h"
#include "home/profile/Login.h"
#include "home/rank/WeeklyData.h"
#include "home/rank/WeeklyPlayers.h"
#include "shell/localization/Localization.h"
#include "shell/popups/PopupManager.h"
#include "shell/startup/OnlineServices.h"
#include "ui/rewardgroups/RewardGroupUI.h"
#include "ui/rewards/RewardManager.h"

namespace game {

// ---- RankRewardData ----

bool RankRewardData::IsClaimed() const { return Data::Get<bool>(id + "_is_claimed", false); }
// Must build the same key as IsClaimed, which reads false until something is stored. The key
// contains the asset's id, so changing the id loses the claim.
void RankRewardData::SetIsClaimed(bool value) { Data::Set<bool>(id + "_is_claimed", value); }

// Empty slots in the list are skipped, so callers can use the pointers without a null check.
std::vector<RewardData*> RankRewardData::Rewards() const {
  std::vector<RewardData*> out;
  for (const auto& r : listReward)
    if (r) out.push_back(r.Get());
  return out;
}

void RankRewardData::Reflect(engine::TypeBuilder<RankRewardData>& t) {
  t.Base<EntityAsset>();
  t.Field("listReward", &RankRewardData::listReward);
}

// ---- RankRewardPopup ----

void RankRewardPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // The pointer form of any_cast gives null for a missing or different payload instead of
  // throwing. Resetting data_ then keeps the previous showing's rank and reward from being
  // claimable again.
  if (const auto* d = std::any_cast<RankRewardPopupData>(&data)) data_ = *d;
  else data_ = {};
  // Cleared on each showing, since Claim sets it and would otherwise refuse the next reward.
  claimed_ = false;
  UpdateUI();
}

void RankRewardPopup::UpdateUI() {
  if (engine::Image* icon = iconRank.Get()) {
    // Ranks count from 1 and the sprites from 0, so rank 1 takes listRank[0]. A rank outside the
    // list leaves the icon unchanged.
    const int32_t i = data_.rank - 1;
    if (i >= 0 && size_t(i) < listRank.size() && listRank[size_t(i)]) icon->sprite = listRank[size_t(i)];
  }
  if (engine::Text* t = txtRank.Get()) t->SetText(data_.rank > 0 ? std::to_string(data_.rank) : std::string());
  // Without a reward the group is set up with an empty list, which replaces what the last showing
  // passed in.
  if (RewardGroupUI* group = rewardGroupUI.Get())
    group->SetUp(data_.reward ? data_.reward->Rewards() : std::vector<RewardData*>{}, nullptr);
}

void RankRewardPopup::Claim() {
  // Once per showing: a second tap while the popup closes pays nothing.
  if (claimed_ || !data_.reward) return;
  // Set before the callbacks below run, so a claim made from inside one of them returns at once.
  claimed_ = true;
  if (onGotoHome) onGotoHome->Raise();
  if (RewardGroupUI* group = rewardGroupUI.Get()) group->CreateResource();
  // The record goes and the reward is granted, then both are saved together.
  std::vector<std::function<void()>> actions;
  // The callbacks are moved out first, so each runs once and one that touches ActionClaim cannot
  // disturb the loop.
  actions.swap(ActionClaim);
  for (auto& a : actions)
    if (a) a();
  if (RewardManager* m = rewardManager.Get())
    m->Collect(data_.reward->Rewards(), EResourceReason::reward, placement);
  else
    spdlog::error("[RankRewardPopup] no reward manager: the rank {} reward is not granted", data_.rank);
  Data::Save();
  Close();
}

void RankRewardPopup::Close() {
  PopupUI::Close();
  // Closing without a claim drops the waiting callbacks; left in place, they would run on the
  // claim of a later showing.
  ActionClaim.clear();
}

void RankRewardPopup::Reflect(engine::TypeBuilder<RankRewardPopup>& t) {
  t.Base<PopupUI>();
  t.Field("txtRank", &RankRewardPopup::txtRank)
      .Field("iconRank", &RankRewardPopup::iconRank)
      .Field("rewardGroupUI", &RankRewardPopup::rewardGroupUI)
      .Field("rewardManager", &RankRewardPopup::rewardManager)
      .Field("listRank", &RankRewardPopup::listRank)
      .Field("onGotoHome", &RankRewardPopup::onGotoHome);
  t.Method("Claim", &RankRewardPopup::Claim).Method("Close", &RankRewardPopup::Close);
}

void RankRewardUI::Initialize() {
  SceneEntity::Initialize();
  if (RewardGroupUI* group = rewardGroupUI.Get(); group && data) group->SetUp(data->Rewards(), nullptr);
}

void RankRewardUI::Reflect(engine::TypeBuilder<RankRewardUI>& t) {
  t.Base<SceneEntity>();
  t.Field("data", &RankRewardUI::data).Field("rewardGroupUI", &RankRewardUI::rewardGroupUI);
}

// ---- RankUIBase ----

void RankUIBase::Initialize() {
  SceneEntity::Initialize();
  if (engine::GameObject* r = root.Get()) r->SetActive(false);
  popupManager_ = PopupManagerRegister::Get(popupType);
}

// A missing variable reads as an empty name, which Show treats as a player who still has to enter
// one.
std::string RankUIBase::GetUserName() const { return userName ? UserName::Read(userName.Get()) : std::string(); }

// Gives null for a tab whose board is not assigned, so callers check the result.
RankBoardUIBase* RankUIBase::BoardOf(ELeaderboardTab tab) const {
  switch (tab) {
    case ELeaderboardTab::AllTime: return allTimeBoard.Get();
    case ELeaderboardTab::Weekly: return weeklyBoard.Get();
    case ELeaderboardTab::League: return leagueBoard.Get();
  }
  return nullptr;
}

void RankUIBase::Show() {
  // A second Show stops the first one's sign-in chain. The callbacks hold their own copy of the
  // token and do not look at loginCts_, so an old run stays cancelled after the member points to a
  // new token.
  if (loginCts_) loginCts_->Cancel();
  loginCts_ = std::make_shared<RankCancel>();
  RankToken token = loginCts_;
  if (engine::GameObject* r = root.Get()) r->SetActive(false);
  if (GetUserName().empty()) {
    if (engine::GameObject* b = block.Get()) b->SetActive(true);
    if (!popupManager_) popupManager_ = PopupManagerRegister::Get(popupType);
    PopupManagerBase* m = popupManager_.Get();
    if (!m) {
      spdlog::error("[RankUIBase] no popup manager for the name popup");
      return;
    }
    (void)m->Show<LoginPopup>(true, false, {}, PopupShowOption::DoNothing);
    // The popup is fetched after Show so that the login action can be attached to it. The
    // reference is also kept for Hide, which closes the popup if it is still open.
    loginPopup_ = m->GetPopup<LoginPopup>();
    if (LoginPopup* popup = loginPopup_.Get()) {
      engine::Ref<RankUIBase> self(this);
      popup->ActionLogin = [self, token] {
        RankUIBase* ui = self.Get();
        if (!ui || token->IsCancelled()) return;
        ui->Login(token);
      };
    }
    return;
  }
  Login(token);
}

void RankUIBase::Login(RankToken token) {
  const std::string name = GetUserName();
  // The boards get the name before a tab is opened, because SwitchTab starts loading straight
  // away.
  for (RankBoardUIBase* board : {allTimeBoard.Get(), weeklyBoard.Get(), leagueBoard.Get()})
    if (board) board->InitBroad(name);
  if (engine::GameObject* b = block.Get()) b->SetActive(true);
  engine::Ref<RankUIBase> self(this);
  // Every way through the sign-in ends here, failures included, so the block is lifted and the tab
  // opened in one place. A cancelled run changes nothing on screen, as a newer Show or Hide has
  // already set root and block.
  auto signedIn = [self, token] {
    RankUIBase* ui = self.Get();
    if (!ui || token->IsCancelled()) {
      spdlog::info("[RankUIBase] Show canceled");
      return;
    }
    if (engine::GameObject* b = ui->block.Get()) b->SetActive(false);
    if (engine::GameObject* r = ui->root.Get()) r->SetActive(true);
    ui->SwitchTab(ui->tabDefault);
  };
  platform::IGameServices& gs = OnlineServices::Get();
  // Already signed in: the boards open within this call, without waiting for a callback.
  if (gs.IsSignedIn()) return signedIn();
  auto signIn = [self, token, signedIn] {
    if (token->IsCancelled()) return;
    // Failure is logged only for a run that is still wanted; signedIn then makes its own check of
    // the token.
    OnlineServices::Get().SignInAnonymously([signedIn, token](const platform::ServiceResult& r, const std::string&) {
      if (!r.ok() && !token->IsCancelled()) spdlog::warn("[RankUIBase] sign-in failed: {}", r.message);
      // Offline: the boards open with what they can read (nothing) and say so in their log.
      signedIn();
    });
  };
  // Signing in needs started services, so an uninitialized backend is started first and signIn
  // follows from its callback. If the start fails, sign-in is skipped and the boards open anyway.
  if (gs.IsInitialized()) return signIn();
  gs.Initialize([signIn, signedIn](const platform::ServiceResult& r) {
    if (!r.ok()) {
      spdlog::warn("[RankUIBase] the game services did not start: {}", r.message);
      signedIn();
      return;
    }
    signIn();
  });
}

void RankUIBase::SwitchTab(ELeaderboardTab tab) {
  currentTab_ = tab;
  if (ButtonActiveUI* b = buttonAllTime.Get()) b->UpdateUI(tab == ELeaderboardTab::AllTime);
  if (ButtonActiveUI* b = buttonWeekly.Get()) b->UpdateUI(tab == ELeaderboardTab::Weekly);
  if (ButtonActiveUI* b = buttonLeague.Get()) b->UpdateUI(tab == ELeaderboardTab::League);
  // Exactly the chosen tab's board is active. This happens before SetUp, so the board loads while
  // its object is on.
  for (ELeaderboardTab t : {ELeaderboardTab::AllTime, ELeaderboardTab::Weekly, ELeaderboardTab::League})
    if (RankBoardUIBase* board = BoardOf(t)) board->gameObject()->SetActive(t == tab);
  // The old tab's load is cancelled before the new token exists, so its late answer cannot
  // continue beside the new load. Pressing the current tab again goes the same way and reloads it.
  CancelTab();
  tabCts_ = std::make_shared<RankCancel>();
  if (RankBoardUIBase* board = BoardOf(tab)) board->SetUp(tabCts_, {});
}

void RankUIBase::CancelLogin() {
  if (loginCts_) loginCts_->Cancel();
  loginCts_.reset();
}

void RankUIBase::CancelTab() {
  if (tabCts_) tabCts_->Cancel();
  tabCts_.reset();
}

// Can be called without a Show before it, as each step tolerates a missing token, board or popup.
// Tokens are cancelled before the records are dropped, so a load that resumes later finds itself
// cancelled.
void RankUIBase::Hide() {
  CancelLogin();
  CancelTab();
  for (RankBoardUIBase* board : {allTimeBoard.Get(), weeklyBoard.Get(), leagueBoard.Get()})
    if (board) board->ResetBroad();
  if (engine::GameObject* r = root.Get()) r->SetActive(false);
  if (engine::GameObject* b = block.Get()) b->SetActive(false);
  // A popup that was already dismissed is left alone, so it is not closed twice.
  if (LoginPopup* popup = loginPopup_.Get(); popup && popup->gameObject()->activeInHierarchy() && popup->IsShown())
    popup->Close();
  loginPopup_ = engine::Ref<LoginPopup>();
}

void RankUIBase::Reflect(engine::TypeBuilder<RankUIBase>& t) {
  t.Base<SceneEntity>();
  t.Field("userName", &RankUIBase::userName)
      .Field("popupType", &RankUIBase::popupType)
      .Field("tabDefault", &RankUIBase::tabDefault)
      .Field("root", &RankUIBase::root)
      .Field("block", &RankUIBase::block)
      .Field("allTimeBoard", &RankUIBase::allTimeBoard)
      .Field("weeklyBoard", &RankUIBase::weeklyBoard)
      .Field("leagueBoard", &RankUIBase::leagueBoard)
      .Field("buttonAllTime", &RankUIBase::buttonAllTime)
      .Field("buttonWeekly", &RankUIBase::buttonWeekly)
      .Field("buttonLeague", &RankUIBase::buttonLeague);
  t.Method("OnButtonAllTimePressed", &RankUIBase::OnButtonAllTimePressed)
      .Method("OnButtonWeeklyPressed", &RankUIBase::OnButtonWeeklyPressed)
      .Method("OnButtonLeaguePressed", &RankUIBase::OnButtonLeaguePressed);
}

// ---- RankButton, RankPopup, RankView ----

void RankButton::OnClick() { (void)ShowFeaturePopup<RankPopup>(); }

void RankButton::Reflect(engine::TypeBuilder<RankButton>& t) {
  t.Base<ButtonFeatureUI>();
  t.Method("OnClick", &RankButton::OnClick);
}

void RankPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  if (visitRankMission) visitRankMission->Add(1);
}

void RankPopup::AfterShow() {
  PopupUI::AfterShow();
  // Loading starts once the popup has finished appearing, while BeforeDismiss stops it before the
  // popup starts to leave.
  if (RankUIBase* ui = rankUI.Get()) ui->Show();
}

void RankPopup::BeforeDismiss() {
  PopupUI::BeforeDismiss();
  if (RankUIBase* ui = rankUI.Get()) ui->Hide();
}

void RankPopup::Reflect(engine::TypeBuilder<RankPopup>& t) {
  t.Base<PopupUI>();
  t.Field("rankUI", &RankPopup::rankUI).Field("visitRankMission", &RankPopup::visitRankMission);
  t.Method("Close", &RankPopup::Close);
}

void RankView::OnShow() {
  SwapView::OnShow();
  // If either level variable is missing, the view counts as unlocked. With an unlock level of 10,
  // level 9 is locked and level 10 is open.
  const bool unlocked = !levelCurrent || !levelUnlock || levelCurrent->Value() >= levelUnlock->Value();
  if (ButtonActiveUI* look = unlockActiveUI.Get()) look->UpdateUI(unlocked);
  ShowFormattedText(txtUnlock.Get(), stringFormatTextUnlock, {std::to_string(levelUnlock ? levelUnlock->Value() : 0)});
  // A visit to a locked or coming-soon view starts no load and adds nothing to the mission.
  if (!unlocked || isCommingsoon) return;
  if (RankUIBase* ui = rankUI.Get()) ui->Show();
  if (visitRankMission) visitRankMission->Add(1);
}

void RankView::OnHide() {
  SwapView::OnHide();
  if (isCommingsoon) return;
  if (RankUIBase* ui = rankUI.Get()) ui->Hide();
}

void RankView::Reflect(engine::TypeBuilder<RankView>& t) {
  t.Base<SwapView>();
  t.Field("isCommingsoon", &RankView::isCommingsoon)
      .Field("rankUI", &RankView::rankUI)
      .Field("levelUnlock", &RankView::levelUnlock)
      .Field("levelCurrent", &RankView::levelCurrent)
      .Field("unlockActiveUI", &RankView::unlockActiveUI)
      .Field("txtUnlock", &RankView::txtUnlock)
      .Field("stringFormatTextUnlock", &RankView::stringFormatTextUnlock)
      .Field("visitRankMission", &RankView::visitRankMission);
}

// ---- the weekly counts ----

void OnlineWeeklyScore::RollOver() {
  WeeklyData* weekly = weeklyData.Get();
  if (!weekly) return;
  const DateTime now = TimeUtils::Now().ToUtc();
  // The period is identified by the time of its latest reset, in whole seconds, so every moment of
  // one week gives the same number.
  const int64_t period = weekly->GetLastResetFromStart(weekly->StartUtc(), now).ticks / DateTime::kTicksPerSecond;
  // The period is stored beside the score under its data key, or its id if that key is empty:
  // "score" gives "score_period".
  const std::string key = (_dataKey.empty() ? id : _dataKey) + "_period";
  const int64_t stored = Data::Get<int64_t>(key, INT64_MIN);
  // Forward only: a clock set back keeps the count of the week it reached.
  if (stored != INT64_MIN && period <= stored) return;
  // INT64_MIN means no period was stored yet. That first run only records the period and keeps the
  // count. Later, with 1000 stored, a period of 1600 zeroes the score and stores 1600, while 1000
  // or 400 returned above.
  if (stored != INT64_MIN) {
    spdlog::info("[OnlineWeeklyScore] {}: a new week; {} levels of the last one", id, GetValue());
    SetValue(0);
  }
  Data::Set<int64_t>(key, period);
}

void OnlineWeeklyScore::Reflect(engine::TypeBuilder<OnlineWeeklyScore>& t) {
  t.Base<WeeklyScoreVariable>();
  t.Field("weeklyData", &OnlineWeeklyScore::weeklyData);
}

// No period is kept here: the league decides when its week has ended, and this only passes the
// call on.
void LeagueWeeklyScore::RollOver() {
  if (WeeklyPlayersData* league = weeklyPlayersData.Get()) league->RollOverWeek();
}

void LeagueWeeklyScore::Reflect(engine::TypeBuilder<LeagueWeeklyScore>& t) {
  t.Base<WeeklyScoreVariable>();
  t.Field("weeklyPlayersData", &LeagueWeeklyScore::weeklyPlayersData);
}

void RankManager::Initialize() {
  SceneEntity::Initialize();
  for (auto& w : weeklyScores)
    if (w) w->RollOver();
  // Called directly as well, so the league's week moves on even if no LeagueWeeklyScore is in the
  // list. It has to come before the pending rank is read, or a week that ended while the game was
  // closed would show its reward one start later.
  if (WeeklyPlayersData* league = weeklyPlayersData.Get()) league->RollOverWeek();
  // Ranks count from 1, so a value below 1 means nothing is waiting.
  if (!weeklyPlayersData || weeklyPlayersData->PendingRewardRank() < 1) return;
  engine::Ref<RankManager> self(this);
  // The callback carries no rank; the league is asked again when the delay ends, so a reward
  // claimed in the meantime is not shown from old data.
  delay_ = App::Delay(timeDelayShowReward, [self] {
    if (RankManager* m = self.Get()) m->ShowPendingLeagueReward();
  }, true);
}

void RankManager::ShowPendingLeagueReward() {
  // The game:: prefix is required: inside this class the plain name finds this method, which takes
  // no arguments, and hides the free function.
  game::ShowPendingLeagueReward(weeklyPlayersData.Get(), leagueRewards, popupType);
}

void RankManager::Reflect(engine::TypeBuilder<RankManager>& t) {
  t.Base<SceneEntity>();
  t.Field("weeklyScores", &RankManager::weeklyScores)
      .Field("weeklyPlayersData", &RankManager::weeklyPlayersData)
      .Field("leagueRewards", &RankManager::leagueRewards)
      .Field("popupType", &RankManager::popupType)
      .Field("timeDelayShowReward", &RankManager::timeDelayShowReward);
}

}  // namespace game
