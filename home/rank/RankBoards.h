#pragma once
// The rank boards. A board shows one leaderboard: the podium rows of the best ranks, a list of
// further entries that loads page by page, and the player's own row. Opening a board submits the
// player's score with a small metadata object (country, avatar, frame) that other players' devices
// read back to draw each row's flag and avatar. The all-time board is the base as it stands; the
// weekly online board adds the period, its score's rollover and the archived week's reward; the
// league's board takes its entries from the simulated league on the device.
//
// Every load runs under a RankToken that the rank screen replaces on the next action: a cancelled
// token cancels the backend call in flight, and a load whose token was cancelled, or whose record
// was dropped while it waited (the screen was left), stops where it resumes.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "framework/entity/SceneEntity.h"
#include "framework/runner/DelayHandle.h"
#include "framework/variables/Variables.h"
#include "home/rank/RankEntry.h"
#include "platform/gameservices/GameServices.h"
#include "shell/popups/PopupTypes.h"
#include "shell/services/RecordCodec.h"

namespace engine {
class Text;
class Image;
class GameObject;
class RecycledList;
}  // namespace engine

namespace game {

class ProfileSource;
class ProfileData;
class CountryResources;
class UserProfileViewUI;
class TimerUI;
class WeeklyData;
class WeeklyPlayersData;
class RankRewardData;

/// A load's cancellation: the screen cancels it when the next action starts; a cancelled token
/// cancels the backend requests it tracks (they answer Cancelled at once).
class RankCancel {
 public:
  bool IsCancelled() const { return cancelled_; }
  void Cancel();
  /// Tracks a backend request while it is in flight.
  void Track(platform::RequestId request) { live_.push_back(request); }
  void Done(platform::RequestId request);

 private:
  bool cancelled_ = false;
  std::vector<platform::RequestId> live_;
};
using RankToken = std::shared_ptr<RankCancel>;

/// One board's loaded state while the rank screen is open.
struct RankData {
  explicit RankData(std::string key) : _key(std::move(key)) {}
  int32_t currentPage = 0;
  std::vector<RankEntry> entries;     ///< loaded, not in the podium rows
  std::vector<RankEntry> topEntries;  ///< moved into the podium rows
  bool firstTime = true;
  int32_t pageCount = 1;
  int32_t myRank = -1;  ///< from 0; -1 until a load set it
  int32_t offset = 0;
  int32_t limit = 100;
  std::string _key;
  // What the last page answered (paging goes on while it came back full).
  int32_t lastCount = 0;
  int64_t total = 0;
  bool lastPageFull = false;

  int32_t LoadedCount() const { return int32_t(entries.size() + topEntries.size()); }
};

/// The look of one rank class.
struct RankElementConfig {
  RankElementConfig() = default;
  RankElementConfig(engine::AssetRef<engine::Sprite> sprite, engine::Color color)
      : spriteBackground(std::move(sprite)), colorText(color) {}
  engine::AssetRef<engine::Sprite> spriteBackground;
  engine::Color colorText = engine::Color::White();
};

/// One row: rank, name, score, flag, avatar pair, you-marker, podium badge and shine.
class RankElementUI : public SceneEntity {
 public:
  engine::ObjectRef<engine::Text> txtRank;
  engine::ObjectRef<engine::Text> txtUserName;
  engine::ObjectRef<engine::Text> txtScore;
  engine::ObjectRef<engine::Image> imgForceGround;
  engine::ObjectRef<engine::GameObject> you;
  engine::ObjectRef<engine::Image> imgHeader;
  engine::ObjectRef<engine::Image> country;
  engine::ObjectRef<engine::Image> top;
  engine::ObjectRef<UserProfileViewUI> userProfileViewUI;
  engine::AssetRef<engine::Sprite> top1;
  engine::AssetRef<engine::Sprite> top2;
  engine::AssetRef<engine::Sprite> top3;
  /// The podium shine (optional): on exactly for ranks 1 to 3.
  engine::ObjectRef<engine::GameObject> shine;

  void Init(int32_t rank, const std::string& rankText, const std::string& userName, int64_t score,
            const RankElementConfig* config, bool self, engine::Sprite* countrySprite, ProfileData* avatarData,
            ProfileData* frameData);
  engine::Sprite* GetTopSprite(int32_t rank) const;
  static void Reflect(engine::TypeBuilder<RankElementUI>& t);
};

/// The list view a board draws its entries through.
class RankUIViewBase : public SceneEntity {
 public:
  using LoadNext = std::function<void(std::shared_ptr<RankData>, std::function<void(bool)>)>;
  using RankConfigOf = std::function<const RankElementConfig*(int32_t rank, const std::string& playerId)>;

  engine::AssetRef<ProfileSource> avatarSource;
  engine::AssetRef<ProfileSource> frameSource;
  engine::AssetRef<CountryResources> countryResource;
  std::string countryCodeKey = "COUNTRY_CODE";
  std::string avatarIdKey = "AVATAR_ID";
  std::string frameIdKey = "FRAME_ID";
  /// The delay between row pop-ins, read linearly over the list: keys evenly spaced from 0 to 1.
  std::vector<float> displayRankCurve{0.05f, 0.02f};
  int32_t totalCount = 1000;

  virtual void Setup(std::shared_ptr<RankData> data, ProfileSource* avatars, ProfileSource* frames,
                     CountryResources* countries, const std::string& countryKey, const std::string& avatarKey,
                     const std::string& frameKey, const std::vector<float>& curve, int32_t total, LoadNext loadNext,
                     RankConfigOf rankConfig);
  virtual void Refresh(std::shared_ptr<RankData> data) = 0;
  virtual const RankElementConfig* GetRankConfig(int32_t rank, const std::string& playerId) const;
  RankEntryLooks ParseMetadata(const std::string& metadata) const;
  /// "{0}+" of the total beyond it, else the rank.
  std::string RankText(int32_t rank) const;
  /// Fills one row from an entry (the scroll list's cells, the page view's slots).
  void FillRow(RankElementUI& row, const RankEntry& entry);
  const std::shared_ptr<RankData>& Data() const { return data_; }

  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<RankUIViewBase>& t);

 protected:
  void PopIn(std::vector<engine::GameObject*> rows);
  void StopAnimation();
  float CurveAt(float t) const;

  std::shared_ptr<RankData> data_;
  LoadNext loadNextCallback_;
  std::vector<engine::TweenHandle> sequences_;
  DelayHandle animationRoutine_;
  RankConfigOf getRankConfigCallback_;
  std::shared_ptr<std::function<void(size_t)>> chain_;
};

/// The recycled scrolling list: loads the next page when a row within 5 of the end is filled, at
/// most once per `timeBetweenLoadMore` seconds of unscaled time and while the last page was full.
class RankUIScrollView : public RankUIViewBase {
 public:
  static constexpr int kLoadMoreThreshold = 5;
  engine::ObjectRef<engine::RecycledList> scrollView;
  float timeBetweenLoadMore = 1;

  int GetItemCount() const { return data_ ? int(data_->entries.size()) : 0; }
  void SetCell(engine::GameObject& cell, int index);
  void LoadMoreAsync();
  void Refresh(std::shared_ptr<RankData> data) override;
  bool IsLoadingNext() const { return isLoadingNext_; }

  void Initialize() override;
  static void Reflect(engine::TypeBuilder<RankUIScrollView>& t);

 private:
  engine::RecycledList* Bind();
  bool bound_ = false;
  bool isLoadingNext_ = false;
  double lastLoadTime_ = -1e9;
  DelayHandle relayout_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

/// A paged view over a fixed set of slot rows.
class RankUIPageView : public RankUIViewBase {
 public:
  std::vector<engine::ObjectRef<RankElementUI>> slots;
  engine::ObjectRef<engine::GameObject> contentSlot;
  engine::ObjectRef<engine::Text> textCurrentPage;
  engine::ObjectRef<engine::GameObject> buttonNextPage;
  engine::ObjectRef<engine::GameObject> buttonPreviousPage;

  void OnButtonNextPagePressed();
  void OnButtonPreviousPagePressed();
  void LoadNextPageAsync();
  void Refresh(std::shared_ptr<RankData> data) override;

  void Initialize() override;
  static void Reflect(engine::TypeBuilder<RankUIPageView>& t);

 private:
  bool isLoadingNext_ = false;
  int32_t countInOnePage_ = 0;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class RankBoardUIBase : public SceneEntity {
 public:
  engine::ObjectRef<engine::GameObject> root;
  engine::ObjectRef<engine::GameObject> block;
  engine::AssetRef<ProfileSource> avatarSource;
  engine::AssetRef<ProfileSource> frameSource;
  engine::AssetRef<IntVariable> score;
  engine::AssetRef<StringVariable> countryCode;
  engine::AssetRef<CountryResources> countryResource;
  int32_t totalCount = 1000;
  std::string tableId = "RANK_TABLE";
  std::string countryCodeKey = "COUNTRY_CODE";
  std::string avatarIdKey = "AVATAR_ID";
  std::string frameIdKey = "FRAME_ID";
  engine::ObjectRef<RankUIViewBase> viewUI;
  engine::ObjectRef<RankElementUI> myRank;
  EPopupManagerType popupType = EPopupManagerType::Menu;
  std::vector<engine::ObjectRef<RankElementUI>> listTopElement;
  std::vector<engine::AssetRef<RankRewardData>> listReward;
  std::vector<float> displayRankCurve{0.05f, 0.02f};
  RankElementConfig rank1, rank2, rank3, rankYou, outRank;

  using Done = std::function<void()>;
  /// Loads and shows the board; `done` once it has finished (also when it stopped early).
  virtual void SetUp(RankToken token, Done done);
  virtual void LoadLeaderboard(std::shared_ptr<RankData> data, const std::string& table, RankToken token, Done done);
  virtual platform::IGameServices::Metadata GetMetadata() const;
  virtual void LoadNextData(std::shared_ptr<RankData> data, const std::string& table, RankToken token,
                            std::function<void(bool)> done);
  virtual int32_t GetPlayerScore() const;
  virtual std::string GetUserName() const { return userName_; }
  virtual void UpdateMyRank();
  virtual std::string GetRankText(int32_t rank) const;
  virtual bool IsCurrentPlayer(const std::string& playerId) const { return playerId == GetPlayerId(); }
  virtual std::string GetPlayerId() const;
  virtual void Refresh(std::shared_ptr<RankData> data);

  const RankElementConfig* GetRankColor(int32_t rank, const std::string& playerId) const;
  void UpdateRankItem(RankElementUI& item, int32_t rank, const std::string& playerId, const std::string& playerName,
                      int64_t score, const std::string& metadata, bool isMe);
  RankEntryLooks ParseMetadata(const std::string& metadata) const;
  void InitBroad(const std::string& userName) { userName_ = userName; }
  void ResetBroad() { data_.reset(); }
  const std::shared_ptr<RankData>& Data() const { return data_; }
  /// Writes the "rank" line of the page the board shows (scripts read it).
  void ReportPage() const;

  static void Reflect(engine::TypeBuilder<RankBoardUIBase>& t);

 protected:
  /// Hides root and shows block (loading), or the other way round.
  void ShowLoading(bool loading);
  /// Whether a run that waited may go on: not cancelled and its record still the board's.
  bool StillCurrent(const RankToken& token, const std::shared_ptr<RankData>& data) const;
  void SetUpView(RankToken token);
  std::shared_ptr<RankData> data_;
  bool isLoadTopElement_ = false;
  std::string userName_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class AllTimeRankBoardUI : public RankBoardUIBase {
 public:
  static void Reflect(engine::TypeBuilder<AllTimeRankBoardUI>& t);
};

/// The weekly online board: the period is checked before anything is submitted (an ended week's
/// score never reaches the new week's board), the weekly score rolls over with its own week, the
/// countdown shows the period's end, and the archived week's reward shows once per version.
class WeeklyRankBoardUI : public RankBoardUIBase {
 public:
  engine::ObjectRef<TimerUI> timeWeeklyReset;
  engine::AssetRef<WeeklyData> weeklyData;

  void SetUp(RankToken token, Done done) override;
  /// True when a period ended since the stored one (the board was reset once).
  bool CheckAndResetWeekly();
  /// Drops the loaded record (podium rows included) and rolls the weekly score over.
  void ResetWeeklyData();
  void UpdateWeeklyTimerUI();
  void CheckTopPlayerReward(Done done);
  static void Reflect(engine::TypeBuilder<WeeklyRankBoardUI>& t);
};

/// The offline league's board: the entries come from the simulated league; the week's rollover
/// (the reward of the final rank, the score to 0, new bots) is the league's, done before the board
/// reads it, and a reward left unclaimed stays until it is claimed.
class WeeklyRankBoardLocalUI : public RankBoardUIBase {
 public:
  engine::ObjectRef<TimerUI> timeWeeklyReset;
  engine::AssetRef<WeeklyPlayersData> weeklyPlayersData;

  void SetUp(RankToken token, Done done) override;
  std::string GetPlayerId() const override;
  virtual std::map<std::string, std::string> ConvertMetadata(const std::string& leagueMetadata) const;
  void BuildLocalLeaderboard();
  void CheckTopPlayerReward(Done done);
  void UpdateWeeklyTimerUI();
  static void Reflect(engine::TypeBuilder<WeeklyRankBoardLocalUI>& t);
};

/// The league's row metadata as the league writes it.
struct WeeklyPlayerEntryMetadata {
  std::string countryCode;
  std::string avaterId;
  std::string frameId;
  /// Reads a league row's metadata (a damaged text gives the defaults).
  static WeeklyPlayerEntryMetadata Parse(const std::string& text);
};

/// Shows the reward of `rank` (from 1) when the list has one and the manager exists; `claimed` runs
/// once when the player claims it. Returns whether a popup was asked for.
bool ShowRankReward(EPopupManagerType popupType, const std::vector<engine::AssetRef<RankRewardData>>& rewards,
                    int32_t rank, std::function<void()> claimed);
/// Shows the league's reward left from an ended week (cleared when claimed, or at once when the
/// rank has no reward).
void ShowPendingLeagueReward(WeeklyPlayersData* league, const std::vector<engine::AssetRef<RankRewardData>>& rewards,
                             EPopupManagerType popupType);

}  // namespace game

namespace engine {
template <>
struct Codec<game::RankElementConfig> : game::RecordCodec<game::RankElementConfig, Codec<game::RankElementConfig>> {
  using R = game::RankElementConfig;
  static auto Fields() {
    return std::make_tuple(game::F("spriteBackground", &R::spriteBackground), game::F("colorText", &R::colorText));
  }
};
}  // namespace engine
