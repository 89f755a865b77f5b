#pragma once
// The rank screen: tabs for the all-time, weekly and league boards behind one root that asks for a
// name and country the first time, signs in to the game services and loads the chosen tab under a
// token the next action cancels. It opens as a popup from the home button (RankButton) or as a
// home view (RankView). The reward popup pays a rank's reward once, in one saved step with the
// removal of its record. The weekly scores each board submits are counted per board: each keeps
// its own count and rolls it over on its own week.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/variables/MissionVariable.h"
#include "framework/variables/Variables.h"
#include "home/rank/RankBoards.h"
#include "level/loading/WeeklyScoreVariable.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/buttons/ButtonFeatureUI.h"
#include "shell/popups/PopupBase.h"
#include "ui/rewards/RewardData.h"
#include "ui/views/SwapLayout.h"

namespace game {

class RewardGroupUI;
class RewardManager;
class LoginPopup;
class PopupManagerBase;

class RankRewardData : public EntityAsset {
 public:
  std::vector<engine::AssetRef<RewardData>> listReward;
  bool IsClaimed() const;
  void SetIsClaimed(bool value);
  std::vector<RewardData*> Rewards() const;
  static void Reflect(engine::TypeBuilder<RankRewardData>& t);
};

struct RankRewardPopupData {
  int32_t rank = 0;  ///< from 1
  RankRewardData* reward = nullptr;
};

class RankRewardPopup : public PopupUI {
 public:
  engine::ObjectRef<engine::Text> txtRank;
  engine::ObjectRef<engine::Image> iconRank;
  engine::ObjectRef<RewardGroupUI> rewardGroupUI;
  engine::AssetRef<RewardManager> rewardManager;
  std::vector<engine::AssetRef<engine::Sprite>> listRank;
  engine::AssetRef<GameEvent> onGotoHome;
  /// Run when the reward is claimed, before the grant is saved (removes the reward's record).
  std::vector<std::function<void()>> ActionClaim;

  void UpdateUI();
  /// Pays once per showing: the records go and the rewards are granted in one saved step.
  void Claim();
  void Close() override;
  const RankRewardPopupData& PopupData() const { return data_; }
  static void Reflect(engine::TypeBuilder<RankRewardPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;

 private:
  RankRewardPopupData data_;
  bool claimed_ = false;
};

class RankRewardUI : public SceneEntity {
 public:
  engine::AssetRef<RankRewardData> data;
  engine::ObjectRef<RewardGroupUI> rewardGroupUI;
  void Initialize() override;
  static void Reflect(engine::TypeBuilder<RankRewardUI>& t);
};

enum class ELeaderboardTab : int32_t { AllTime = 0, Weekly = 1, League = 2 };

class RankUIBase : public SceneEntity {
 public:
  engine::AssetRef<StringVariable> userName;
  EPopupManagerType popupType = EPopupManagerType::Menu;
  ELeaderboardTab tabDefault = ELeaderboardTab::AllTime;
  engine::ObjectRef<engine::GameObject> root;
  engine::ObjectRef<engine::GameObject> block;
  engine::ObjectRef<RankBoardUIBase> allTimeBoard;
  engine::ObjectRef<RankBoardUIBase> weeklyBoard;
  engine::ObjectRef<RankBoardUIBase> leagueBoard;
  engine::ObjectRef<ButtonActiveUI> buttonAllTime;
  engine::ObjectRef<ButtonActiveUI> buttonWeekly;
  engine::ObjectRef<ButtonActiveUI> buttonLeague;

  void Show();
  void Hide();
  virtual void Login(RankToken token);
  void SwitchTab(ELeaderboardTab tab);
  void OnButtonAllTimePressed() { SwitchTab(ELeaderboardTab::AllTime); }
  void OnButtonWeeklyPressed() { SwitchTab(ELeaderboardTab::Weekly); }
  void OnButtonLeaguePressed() { SwitchTab(ELeaderboardTab::League); }
  void CancelLogin();
  void CancelTab();
  virtual std::string GetUserName() const;
  ELeaderboardTab CurrentTab() const { return currentTab_; }
  RankBoardUIBase* BoardOf(ELeaderboardTab tab) const;

  void Initialize() override;
  static void Reflect(engine::TypeBuilder<RankUIBase>& t);

 private:
  engine::Ref<PopupManagerBase> popupManager_;
  engine::Ref<LoginPopup> loginPopup_;
  RankToken loginCts_;
  RankToken tabCts_;
  ELeaderboardTab currentTab_ = ELeaderboardTab::AllTime;
};

class RankButton : public ButtonFeatureUI {
 public:
  void OnClick() override;
  static void Reflect(engine::TypeBuilder<RankButton>& t);
};

class RankPopup : public PopupUI {
 public:
  engine::ObjectRef<RankUIBase> rankUI;
  engine::AssetRef<MissionVariable> visitRankMission;
  void Close() override { PopupUI::Close(); }
  static void Reflect(engine::TypeBuilder<RankPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void AfterShow() override;
  void BeforeDismiss() override;
};

/// The rank screen as a home view: locked under a player level, or coming soon.
class RankView : public SwapView {
 public:
  bool isCommingsoon = false;
  engine::ObjectRef<RankUIBase> rankUI;
  engine::AssetRef<IntVariable> levelUnlock;
  engine::AssetRef<IntVariable> levelCurrent;
  engine::ObjectRef<ButtonActiveUI> unlockActiveUI;
  engine::ObjectRef<engine::Text> txtUnlock;
  std::string stringFormatTextUnlock = "Unlock Level {0}";
  engine::AssetRef<MissionVariable> visitRankMission;

  void OnShow() override;
  void OnHide() override;
  static void Reflect(engine::TypeBuilder<RankView>& t);
};

/// The online weekly board's count: rolls over when the board's UTC period changes.
class OnlineWeeklyScore : public WeeklyScoreVariable {
 public:
  engine::AssetRef<WeeklyData> weeklyData;
  void RollOver() override;
  static void Reflect(engine::TypeBuilder<OnlineWeeklyScore>& t);
};

/// The league's count: its rollover is the league's week closing (the final rank's reward kept,
/// the count to 0, new bots).
class LeagueWeeklyScore : public WeeklyScoreVariable {
 public:
  engine::AssetRef<WeeklyPlayersData> weeklyPlayersData;
  void RollOver() override;
  static void Reflect(engine::TypeBuilder<LeagueWeeklyScore>& t);
};

/// Rolls every weekly count over when the home scene starts, and shows the league's reward left
/// from a week that ended (kept until claimed).
class RankManager : public SceneEntity {
 public:
  std::vector<engine::AssetRef<WeeklyScoreVariable>> weeklyScores;
  engine::AssetRef<WeeklyPlayersData> weeklyPlayersData;
  std::vector<engine::AssetRef<RankRewardData>> leagueRewards;
  EPopupManagerType popupType = EPopupManagerType::Menu;
  float timeDelayShowReward = 1.0f;

  void Initialize() override;
  /// Shows the league's pending reward when there is one.
  void ShowPendingLeagueReward();
  void CleanUp() override { delay_.Cancel(); }
  static void Reflect(engine::TypeBuilder<RankManager>& t);

 private:
  DelayHandle delay_;
};

}  // namespace game
