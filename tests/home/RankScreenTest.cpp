// The rank popup of the shipped game over the game-services stand-in: what the first opening
// submits and reads, paging at the list's end (once per second of unscaled time, also at time
// scale 0, on while the last page was full), a tab back that reads the own entry only, quick tab
// presses, the rank texts and styles, other players' names and metadata as outside input; the
// weekly board's period checked before anything is submitted, its reset, the archived week's
// reward paid once; the league's ended week rewarded at home start until claimed; and the weekly
// counts the level flow raises.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/Text.h"
#include "framework/variables/Variables.h"
#include "home/profile/ProfileData.h"
#include "home/profile/ProfileScreens.h"
#include "home/rank/RankBoards.h"
#include "home/rank/RankScreens.h"
#include "home/rank/WeeklyData.h"
#include "home/rank/WeeklyPlayers.h"
#include "level/loading/LevelLoad.h"
#include "platform/core/Dispatch.h"
#include "platform/gameservices/LocalGameServices.h"
#include "shell/popups/PopupManager.h"
#include "shell/startup/OnlineServices.h"
#include "support/ShippedStart.h"
#include "ui/timer/TimerUI.h"
#include "ui/views/SwapLayout.h"
#include "ui/wallet/UserData.h"

namespace {

using game::DateTime;

// The stand-in, with a record of the leaderboard calls the boards make.
class CountingServices : public platform::IGameServices {
 public:
  explicit CountingServices(std::shared_ptr<platform::LocalGameServices> inner) : inner_(std::move(inner)) {}
  struct Call {
    Call(std::string o, std::string b, int64_t off = -1, double s = 0, Metadata m = {})
        : op(std::move(o)), board(std::move(b)), offset(off), score(s), metadata(std::move(m)) {}
    std::string op, board;
    int64_t offset = -1;
    double score = 0;
    Metadata metadata;
  };
  std::vector<Call> calls;
  int Count(const std::string& op, const std::string& board) const {
    int n = 0;
    for (const auto& c : calls) n += c.op == op && c.board == board;
    return n;
  }
  std::vector<int64_t> Offsets(const std::string& board) const {
    std::vector<int64_t> out;
    for (const auto& c : calls)
      if (c.op == "page" && c.board == board) out.push_back(c.offset);
    return out;
  }
  platform::LocalGameServices& inner() { return *inner_; }

  void Initialize(ResultCallback d) override { inner_->Initialize(std::move(d)); }
  bool IsInitialized() const override { return inner_->IsInitialized(); }
  bool IsSignedIn() const override { return inner_->IsSignedIn(); }
  const std::string& PlayerId() const override { return inner_->PlayerId(); }
  const std::string& SignedInWith() const override { return inner_->SignedInWith(); }
  void SignInAnonymously(AuthCallback d) override { inner_->SignInAnonymously(std::move(d)); }
  void SignInWithProvider(const std::string& p, const std::string& t, AuthCallback d) override {
    inner_->SignInWithProvider(p, t, std::move(d));
  }
  void LinkWithProvider(const std::string& p, const std::string& t, ResultCallback d) override {
    inner_->LinkWithProvider(p, t, std::move(d));
  }
  void SignOut(bool f) override { inner_->SignOut(f); }
  void ListKeys(ListCallback d) override { inner_->ListKeys(std::move(d)); }
  void LoadBytes(const std::string& k, LoadCallback d) override { inner_->LoadBytes(k, std::move(d)); }
  void SaveBytes(const std::string& k, const platform::Bytes& v, SaveCallback d) override {
    inner_->SaveBytes(k, v, std::move(d));
  }
  void DeleteKey(const std::string& k, ResultCallback d) override { inner_->DeleteKey(k, std::move(d)); }
  const std::string& PlayerName() const override { return inner_->PlayerName(); }
  platform::RequestId UpdatePlayerName(const std::string& n, NameCallback d) override {
    calls.push_back({"rename", n});
    return inner_->UpdatePlayerName(n, std::move(d));
  }
  platform::RequestId SubmitScore(const std::string& b, double s, const Metadata& m, EntryCallback d) override {
    calls.push_back({"submit", b, -1, s, m});
    return inner_->SubmitScore(b, s, m, std::move(d));
  }
  platform::RequestId GetPlayerEntry(const std::string& b, bool w, EntryCallback d) override {
    calls.push_back({"entry", b});
    return inner_->GetPlayerEntry(b, w, std::move(d));
  }
  platform::RequestId GetScores(const std::string& b, int64_t o, int l, bool w, PageCallback d) override {
    calls.push_back({"page", b, o});
    return inner_->GetScores(b, o, l, w, std::move(d));
  }
  platform::RequestId GetVersions(const std::string& b, int l, VersionsCallback d) override {
    calls.push_back({"versions", b});
    return inner_->GetVersions(b, l, std::move(d));
  }
  platform::RequestId GetVersionScores(const std::string& b, const std::string& v, int64_t o, int l, bool w,
                                       PageCallback d) override {
    calls.push_back({"version_page", b, o});
    return inner_->GetVersionScores(b, v, o, l, w, std::move(d));
  }
  void Cancel(platform::RequestId r) override { inner_->Cancel(r); }

 private:
  std::shared_ptr<platform::LocalGameServices> inner_;
};

int64_t EpochOf(const DateTime& d) { return d.ToUtc().ticks / DateTime::kTicksPerSecond; }

class RankScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = std::make_unique<testsupport::ShippedStart>(3);
    platform::LocalGameServicesConfig c;
    c.latency = 0.05;
    c.clock = [] { return EpochOf(game::TimeUtils::Now()); };
    auto local = std::make_shared<platform::LocalGameServices>(c);
    services_ = std::make_shared<CountingServices>(local);
    game::OnlineServices::Install(services_);
    UserName()->SetValue("Player7");
  }
  void TearDown() override {
    game_.reset();
  }
  engine::Engine& engine() { return game_->engine(); }
  // Game frames with the platform's answers delivered between them, as the program's loop does.
  void Run(double s) {
    for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i) {
      engine().Frame(testsupport::ShippedStart::kDt);
      platform::Dispatch::Tick(testsupport::ShippedStart::kDt);
    }
  }
  game::StringVariable* UserName() { return engine().assets().Load<game::StringVariable>("home/profile/user_name"); }
  game::PopupManagerBase* Menu() { return game::PopupManagerRegister::Get("Menu"); }
  game::RankPopup* Popup() { return Menu()->GetPopup<game::RankPopup>(); }
  game::RankUIBase* Screen() { return Popup() ? Popup()->rankUI.Get() : nullptr; }
  template <class T = game::RankBoardUIBase>
  T* Board(game::ELeaderboardTab tab) {
    return Screen() ? dynamic_cast<T*>(Screen()->BoardOf(tab)) : nullptr;
  }
  void OpenPopup() {
    (void)Menu()->Show<game::RankPopup>(true, true, {}, game::PopupShowOption::DoNothing);
    Run(2.0);
  }
  void ClosePopup() {
    Popup()->Close();
    Run(1.0);
  }
  // Fills a board's current period with `count` players ranked by falling score; `metadata(i)` and
  // `name(i)` give a player's texts.
  void Fill(const std::string& board, int count, const std::function<std::string(int)>& metadata = {},
            const std::function<std::string(int)>& name = {}, int64_t periodShift = 0) {
    platform::LocalGameServices& s = services_->inner();
    bool ready = s.IsInitialized();
    if (!ready) {
      s.Initialize([&](const platform::ServiceResult& r) { ready = r.ok(); });
      Run(0.3);
    }
    ASSERT_TRUE(ready);
    const auto boards = platform::LeaderboardBoards::Load(s.config().boardsPath);
    const platform::LeaderboardBoard* b = boards.Find(board);
    ASSERT_NE(b, nullptr);
    int64_t period = 0;
    const int64_t now = EpochOf(game::TimeUtils::Now());
    ASSERT_TRUE(s.Leaderboards().CurrentPeriod(*b, now, period));
    period += periodShift;
    for (int i = 0; i < count; ++i) {
      const std::string meta = metadata ? metadata(i) : R"({"COUNTRY_CODE":"DE","AVATAR_ID":"","FRAME_ID":""})";
      const std::string n = name ? name(i) : fmt::format("Rival{}#0001", i);
      ASSERT_TRUE(s.Leaderboards().PutRaw(board, period, fmt::format("P{}", 1000 + i), n, 100000.0 - i, now - 60, meta));
    }
  }
  game::RankElementUI* Row(game::RankBoardUIBase* board, const std::string& path) {
    engine::GameObject* o = board->gameObject()->Find(path);
    return o ? o->GetComponent<game::RankElementUI>() : nullptr;
  }
  static std::string TextOf(const engine::ObjectRef<engine::Text>& t) { return t.Get() ? t.Get()->text() : "?"; }

  std::unique_ptr<testsupport::ShippedStart> game_;
  std::shared_ptr<CountingServices> services_;
};

TEST_F(RankScreenTest, TheFirstOpeningSubmitsWithLooksReadsAPageFillsThePodiumOnceAndPagesOnWhileFull) {
  Fill("RANK_TABLE", 250);
  OpenPopup();
  auto* board = Board(game::ELeaderboardTab::AllTime);
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(services_->Count("submit", "RANK_TABLE"), 1);
  const auto& submit = *std::find_if(services_->calls.begin(), services_->calls.end(),
                                     [](const auto& c) { return c.op == "submit"; });
  std::vector<std::string> keys;
  for (const auto& [k, v] : submit.metadata) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"AVATAR_ID", "COUNTRY_CODE", "FRAME_ID"}));
  EXPECT_EQ(services_->Offsets("RANK_TABLE"), std::vector<int64_t>{0});
  auto data = board->Data();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->topEntries.size(), 3u);
  EXPECT_EQ(data->entries.size(), 97u);
  EXPECT_EQ(data->entries.front().rank, 3);
  EXPECT_EQ(TextOf(Row(board, "Board/Podium/Top1")->txtUserName), "Rival0");  // the "#" and suffix are not shown
  // The player (the lowest score) is 251st: the own row shows the submitted entry's rank + 1.
  EXPECT_EQ(data->myRank, 250);
  EXPECT_EQ(TextOf(Row(board, "Board/Me")->txtRank), "251");
  EXPECT_EQ(TextOf(Row(board, "Board/Me")->txtUserName), "Player7");

  // Filling a row within five of the end pages on, once; again within a second does nothing.
  auto* view = dynamic_cast<game::RankUIScrollView*>(board->viewUI.Get());
  ASSERT_NE(view, nullptr);
  engine::GameObject* cell = view->scrollView.Get()->CellFor(view->scrollView.Get()->FirstShown());
  ASSERT_NE(cell, nullptr);
  view->SetCell(*cell, 94);  // 97 entries: 92 and above are within five of the end
  Run(0.5);
  view->SetCell(*cell, 190);
  Run(0.3);
  EXPECT_EQ(services_->Offsets("RANK_TABLE"), (std::vector<int64_t>{0, 100}));
  EXPECT_EQ(data->LoadedCount(), 200);
  // At time scale 0 (a paused game) the second's wait runs on unscaled time.
  engine::Time::SetTimeScale(0);
  Run(1.0);
  view->SetCell(*cell, 195);
  Run(0.5);
  EXPECT_EQ(services_->Offsets("RANK_TABLE"), (std::vector<int64_t>{0, 100, 200}));
  EXPECT_EQ(data->LoadedCount(), 251);
  EXPECT_EQ(view->scrollView.Get()->Count(), 248) << "the last, short page is listed too";
  // The last page came back short: no more pages.
  Run(1.2);
  view->SetCell(*cell, 247);
  Run(0.5);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(services_->Offsets("RANK_TABLE").size(), 3u);
}

TEST_F(RankScreenTest, ATabBackReadsTheOwnEntryOnlyAndTwoQuickPressesLoadOnce) {
  Fill("RANK_TABLE", 30);
  Fill("WEEKLY_RANK_TABLE", 40);
  OpenPopup();
  game::RankUIBase* screen = Screen();
  ASSERT_NE(screen, nullptr);
  screen->OnButtonWeeklyPressed();
  screen->OnButtonWeeklyPressed();  // cancels the first load
  Run(2.0);
  auto* weekly = Board(game::ELeaderboardTab::Weekly);
  ASSERT_TRUE(weekly->Data());
  EXPECT_EQ(weekly->Data()->LoadedCount(), 41) << "one load: nothing read twice into the record";
  EXPECT_FALSE(weekly->Data()->firstTime);
  EXPECT_TRUE(weekly->gameObject()->activeSelf());
  EXPECT_FALSE(Board(game::ELeaderboardTab::AllTime)->gameObject()->activeSelf());

  services_->calls.clear();
  screen->OnButtonAllTimePressed();
  Run(1.0);
  ASSERT_EQ(services_->calls.size(), 1u);
  EXPECT_EQ(services_->calls[0].op, "entry");
  EXPECT_EQ(Board(game::ELeaderboardTab::AllTime)->Data()->LoadedCount(), 31);

  // Leaving the screen drops the records: the next opening submits again.
  ClosePopup();
  EXPECT_FALSE(Board(game::ELeaderboardTab::AllTime)->Data());
  services_->calls.clear();
  OpenPopup();
  EXPECT_EQ(services_->Count("submit", "RANK_TABLE"), 1);
  EXPECT_EQ(services_->Count("rename", "Player7"), 0) << "the name is compared before its \"#\"";

  // Left while the first load waits: the answer finds no record and the board stays as left.
  ClosePopup();
  (void)Menu()->Show<game::RankPopup>(true, true, {}, game::PopupShowOption::DoNothing);
  for (int i = 0; i < 40 && !Board(game::ELeaderboardTab::AllTime)->Data(); ++i) Run(1.0 / 60);
  ASSERT_TRUE(Board(game::ELeaderboardTab::AllTime)->Data());
  Popup()->Close();
  Run(1.5);
  EXPECT_FALSE(Board(game::ELeaderboardTab::AllTime)->Data());
  EXPECT_FALSE(Board(game::ELeaderboardTab::AllTime)->root.Get()->activeSelf());
}

TEST_F(RankScreenTest, TheWeeklyCountdownRunsToThePeriodsEnd) {
  // 2025-10-15T10:00Z: the third period (from the 15th) ends on the 22nd: six days, fourteen hours.
  const DateTime at = DateTime::ParseIso("2025-10-15T10:00:00Z").value();
  game::TimeUtils::SetClock([at] { return at; });
  OpenPopup();
  Screen()->OnButtonWeeklyPressed();
  auto* weekly = Board<game::WeeklyRankBoardUI>(game::ELeaderboardTab::Weekly);
  // The frame the board finished its set-up (the countdown then runs down on its own).
  for (int i = 0; i < 120 && !(weekly->Data() && !weekly->Data()->firstTime); ++i) Run(1.0 / 60);
  ASSERT_TRUE(weekly->Data() && !weekly->Data()->firstTime);
  game::TimerUI* timer = weekly->timeWeeklyReset.Get();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(TextOf(timer->txtTime), "06d:14h");
}

TEST_F(RankScreenTest, RankTextsAndStylesFollowTheRankAndTheTotal) {
  Fill("RANK_TABLE", 5);
  OpenPopup();
  auto* board = Board(game::ELeaderboardTab::AllTime);
  ASSERT_TRUE(board->Data());
  EXPECT_EQ(board->GetRankText(1001), "1000+");
  EXPECT_EQ(board->GetRankText(1000), "1000");
  game::RankElementUI* me = Row(board, "Board/Me");
  struct Case {
    int32_t myRank;
    const game::RankElementConfig* style;
    bool rankTextShown;
    const char* rankText;
  } cases[] = {{0, &board->rank1, false, "1"},          {2, &board->rank3, false, "3"},
               {3, &board->rankYou, true, "4"},         {999, &board->rankYou, true, "1000"},
               {1000, &board->rankYou, true, "1000+"}, {-1, &board->outRank, false, "0"}};
  for (const Case& c : cases) {
    board->Data()->myRank = c.myRank;
    board->UpdateMyRank();
    EXPECT_EQ(me->imgForceGround.Get()->sprite, c.style->spriteBackground) << c.myRank;
    EXPECT_EQ(me->txtRank.Get()->gameObject()->activeSelf(), c.rankTextShown) << c.myRank;
    EXPECT_EQ(me->top.Get()->gameObject()->activeSelf(), c.myRank >= 0 && c.myRank < 3) << c.myRank;
    EXPECT_EQ(TextOf(me->txtRank), c.rankText) << c.myRank;
  }
}

TEST_F(RankScreenTest, OtherPlayersNamesAndMetadataAreReadAsOutsideInput) {
  const std::string big(10 * 1024, 'x');
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"", "Empty#0001"},  // empty metadata: drawn with the player's own looks
      {R"({"COUNTRY_CODE":"FR"})", "Pierre#0002"},
      {R"({"COUNTRY_CODE":"FR","AVATAR_ID":{"a":{"b":"c"}}})", "Ctl\x01\x1b[31mName\x7f#0003"},
      {"{\"COUNTRY_CODE\":\"" + big + "\"}", "{0}{1}#0004"},
      {"not json", std::string(300, 'W') + "#0005"},
      {R"({"COUNTRY_CODE":"../../etc"})", "Path#0006"}};
  Fill("RANK_TABLE", int(rows.size()), [&](int i) { return rows[size_t(i)].first; },
       [&](int i) { return rows[size_t(i)].second; });
  engine().assets().Load<game::StringVariable>("home/profile/country_code")->SetValue("VN");
  OpenPopup();
  auto* board = Board(game::ELeaderboardTab::AllTime);
  ASSERT_TRUE(board->Data());
  auto* countries = engine().assets().Load<game::CountryResources>("home/profile/countries");
  auto flagOf = [&](game::RankElementUI* r) { return r->country.Get()->sprite.Get(); };
  EXPECT_EQ(flagOf(Row(board, "Board/Podium/Top1")), countries->GetFlag("VN"));
  EXPECT_EQ(flagOf(Row(board, "Board/Podium/Top2")), countries->GetFlag("FR"));
  EXPECT_EQ(TextOf(Row(board, "Board/Podium/Top3")->txtUserName), "Ctl[31mName");
  // The list's rows: the rest, each within the name rule, hostile metadata read as the defaults.
  auto* view = dynamic_cast<game::RankUIScrollView*>(board->viewUI.Get());
  engine::RecycledList* list = view->scrollView.Get();
  ASSERT_EQ(list->Count(), 4);  // three in the podium; the player is the seventh
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* cell = list->CellFor(i);
    ASSERT_NE(cell, nullptr);
    auto* row = cell->GetComponent<game::RankElementUI>();
    names.push_back(TextOf(row->txtUserName));
    EXPECT_EQ(flagOf(row), countries->GetFlag("US")) << i;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"{0}{1}", std::string(14, 'W'), "Path"}));
}

TEST_F(RankScreenTest, TheWeeklyBoardChecksThePeriodBeforeSubmittingAndItsResetStartsAFreshRecord) {
  auto* weeklyScore = engine().assets().Load<game::OnlineWeeklyScore>("rank/variables/weekly_score_online");
  ASSERT_NE(weeklyScore, nullptr);
  weeklyScore->Increase(12);  // this week's levels
  Fill("WEEKLY_RANK_TABLE", 10);
  OpenPopup();
  Screen()->OnButtonWeeklyPressed();
  Run(2.0);
  auto* weekly = Board<game::WeeklyRankBoardUI>(game::ELeaderboardTab::Weekly);
  ASSERT_TRUE(weekly && weekly->Data());
  auto submits = [&] {
    std::vector<double> out;
    for (const auto& c : services_->calls)
      if (c.op == "submit" && c.board == "WEEKLY_RANK_TABLE") out.push_back(c.score);
    return out;
  };
  EXPECT_EQ(submits(), std::vector<double>{12});

  // A week later, with the screen still open: the next weekly set-up submits 0 to the new week and
  // starts a fresh record (the old podium entries are not kept).
  auto* data = engine().assets().Load<game::WeeklyData>("rank/weekly_data");
  const DateTime nextWeek{game::TimeUtils::Now().ticks + 7 * 86400 * DateTime::kTicksPerSecond, game::TimeUtils::Now().kind};
  game::TimeUtils::SetClock([nextWeek] { return nextWeek; });
  Fill("WEEKLY_RANK_TABLE", 4, {}, [](int i) { return fmt::format("New{}#0009", i); });
  Screen()->OnButtonAllTimePressed();
  Run(1.0);
  Screen()->OnButtonWeeklyPressed();
  Run(2.0);
  EXPECT_EQ(submits(), (std::vector<double>{12, 0}));
  EXPECT_EQ(weeklyScore->Value(), 0);
  ASSERT_TRUE(weekly->Data());
  EXPECT_EQ(weekly->Data()->LoadedCount(), 5);
  EXPECT_EQ(TextOf(Row(weekly, "Board/Podium/Top1")->txtUserName), "New0");
  (void)data;
}

TEST_F(RankScreenTest, TheArchivedWeeksRewardIsPaidOnceAcrossADoubleClaimAndASecondCheck) {
  Fill("WEEKLY_RANK_TABLE", 1);  // signs the stand-in up; the player's id is known after sign-in
  bool signedIn = false;
  services_->inner().SignInAnonymously([&](const platform::ServiceResult& r, const std::string&) { signedIn = r.ok(); });
  Run(0.3);
  ASSERT_TRUE(signedIn);
  const std::string me = services_->PlayerId();
  // Last week: two rivals ahead, the player third.
  platform::LocalGameServices& s = services_->inner();
  const auto boards = platform::LeaderboardBoards::Load(s.config().boardsPath);
  int64_t period = 0;
  const int64_t now = EpochOf(game::TimeUtils::Now());
  ASSERT_TRUE(s.Leaderboards().CurrentPeriod(*boards.Find("WEEKLY_RANK_TABLE"), now, period));
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(s.Leaderboards().PutRaw("WEEKLY_RANK_TABLE", period - 1, i == 2 ? me : fmt::format("R{}", i),
                                        fmt::format("Last{}#0001", i), 900.0 - i, now - 8 * 86400, "{}"));
  const int coins = game::UserData::Coin();
  OpenPopup();
  Screen()->OnButtonWeeklyPressed();
  Run(3.0);
  auto* reward = Menu()->GetPopup<game::RankRewardPopup>();
  ASSERT_TRUE(reward && reward->IsShown());
  EXPECT_EQ(reward->PopupData().rank, 3);
  reward->Claim();
  reward->Claim();
  Run(1.5);
  EXPECT_EQ(game::UserData::Coin(), coins + 300);
  EXPECT_EQ(engine().assets().Load<game::WeeklyData>("rank/weekly_data")->RewardedRank(me), 0);
  // Opened again after the check is due once more: the version read before pays nothing.
  game::Data::Set<DateTime>("rank_weekly_time_check_reward", DateTime::FromFields(1, 1, 1, 0, 0, 0, 0, game::DateTimeKind::Utc));
  Screen()->OnButtonAllTimePressed();
  Run(1.0);
  Screen()->OnButtonWeeklyPressed();
  Run(3.0);
  EXPECT_FALSE(reward->IsShown());
  EXPECT_EQ(game::UserData::Coin(), coins + 300);
}

TEST_F(RankScreenTest, TheLevelFlowRaisesEachWeeklyCountAfterRollingItOverOnItsOwnWeek) {
  auto* online = engine().assets().Load<game::OnlineWeeklyScore>("rank/variables/weekly_score_online");
  auto* league = engine().assets().Load<game::LeagueWeeklyScore>("rank/variables/weekly_score_league");
  ASSERT_TRUE(online && league);
  engine::GameObject* flow = engine().world().Find("LevelFlow");
  ASSERT_NE(flow, nullptr);
  auto* manager = flow->GetComponent<game::LevelLoadManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->weeklyScores.size(), 2u);
  online->Increase(5);
  league->Increase(5);
  manager->NextLevelData();
  Run(0.5);
  EXPECT_EQ(online->Value(), 6);
  EXPECT_EQ(league->Value(), 6);
  // Eight days on: each count starts its new week before the increase.
  const DateTime later{game::TimeUtils::Now().ticks + 8 * 86400 * DateTime::kTicksPerSecond, game::TimeUtils::Now().kind};
  game::TimeUtils::SetClock([later] { return later; });
  manager->NextLevelData();
  Run(0.5);
  EXPECT_EQ(online->Value(), 1);
  EXPECT_EQ(league->Value(), 1);
  // A clock set back changes neither.
  const DateTime back{later.ticks - 30 * 86400 * DateTime::kTicksPerSecond, later.kind};
  game::TimeUtils::SetClock([back] { return back; });
  online->RollOver();
  league->RollOver();
  EXPECT_EQ(online->Value(), 1);
  EXPECT_EQ(league->Value(), 1);
}

TEST_F(RankScreenTest, TheLeaguesEndedWeekKeepsItsRewardAcrossAClosedPopupUntilClaimed) {
  auto* leagueScore = engine().assets().Load<game::LeagueWeeklyScore>("rank/variables/weekly_score_league");
  auto* league = engine().assets().Load<game::WeeklyPlayersData>("rank/league/weekly_players");
  ASSERT_TRUE(leagueScore && league);
  league->RollOverWeek();  // this week marked
  leagueScore->SetValue(100000);  // far ahead of every bot: first
  const DateTime nextWeek{game::TimeUtils::Now().ticks + 7 * 86400 * DateTime::kTicksPerSecond, game::TimeUtils::Now().kind};
  game::TimeUtils::SetClock([nextWeek] { return nextWeek; });
  OpenPopup();
  Screen()->OnButtonLeaguePressed();
  Run(2.0);
  auto* reward = Menu()->GetPopup<game::RankRewardPopup>();
  ASSERT_TRUE(reward && reward->IsShown());
  EXPECT_EQ(reward->PopupData().rank, 1);
  EXPECT_EQ(leagueScore->Value(), 0) << "the new week starts from 0";
  EXPECT_EQ(league->PendingRewardRank(), 1);
  reward->Close();  // not claimed: kept
  Run(1.0);
  EXPECT_EQ(league->PendingRewardRank(), 1);
  // Shown again at the next opening of the league board; claimed once.
  const int coins = game::UserData::Coin();
  Screen()->OnButtonAllTimePressed();
  Run(0.5);
  Screen()->OnButtonLeaguePressed();
  Run(2.0);
  ASSERT_TRUE(reward->IsShown());
  reward->Claim();
  reward->Claim();
  Run(1.5);
  EXPECT_EQ(league->PendingRewardRank(), 0);
  EXPECT_EQ(game::UserData::Coin(), coins + 1000);
}

}  // namespace

// The home screen's ranks tab pages its rows (the popup scrolls): three slots a page under the
// page number, previous and next shown while a page lies that way, and the next page of the board
// read once when the last loaded page is reached. Each row shows the avatar its entry names.
TEST_F(RankScreenTest, TheRanksTabPagesItsRowsAndReadsTheNextPageOnceAtTheLastLoadedPage) {
  const char* looks[] = {"avatar_berry", "avatar_mint"};
  Fill("RANK_TABLE", 250, [&](int i) {
    return fmt::format(R"({{"COUNTRY_CODE":"DE","AVATAR_ID":"{}","FRAME_ID":"frame_gold"}})", looks[i % 2]);
  });
  engine().assets().Load<game::IntVariable>("variables/level_current")->SetValue(2);
  engine::Scene* menu = engine().world().GetScene("menu");
  ASSERT_NE(menu, nullptr);
  menu->Find("Canvas/Views")->GetComponent<game::SwapLayout>()->ChangeView(5);
  Run(2.0);
  auto* ui = menu->Find("Canvas/Views/Panel/RanksView/State/Unlocked/Panel/RankUI")->GetComponent<game::RankUIBase>();
  auto* board = ui->BoardOf(game::ELeaderboardTab::AllTime);
  auto* view = dynamic_cast<game::RankUIPageView*>(board->viewUI.Get());
  ASSERT_NE(view, nullptr);
  auto data = board->Data();
  ASSERT_TRUE(data);
  ASSERT_EQ(data->entries.size(), 97u);
  auto page = [&] { return TextOf(view->textCurrentPage); };
  auto shown = [](const engine::ObjectRef<engine::GameObject>& o) { return o.Get() && o.Get()->activeSelf(); };
  auto names = [&] {
    std::vector<std::string> n;
    for (auto& s : view->slots)
      if (s.Get()->gameObject()->activeSelf()) n.push_back(TextOf(s.Get()->txtUserName));
    return n;
  };
  EXPECT_EQ(page(), "1");
  EXPECT_FALSE(shown(view->buttonPreviousPage));
  EXPECT_TRUE(shown(view->buttonNextPage));
  EXPECT_EQ(names(), (std::vector<std::string>{"Rival3", "Rival4", "Rival5"}));
  auto* avatars = engine().assets().Load<game::ProfileSource>("home/profile/avatar_source");
  auto avatarOf = [&](size_t slot) {
    return view->slots[slot].Get()->userProfileViewUI.Get()->avatarUI.Get()->iconUI.Get()->sprite.Get();
  };
  EXPECT_EQ(avatarOf(0), avatars->GetDataById("avatar_mint")->Icon());
  EXPECT_EQ(avatarOf(1), avatars->GetDataById("avatar_berry")->Icon());

  view->OnButtonNextPagePressed();
  Run(0.5);
  EXPECT_EQ(page(), "2");
  EXPECT_TRUE(shown(view->buttonPreviousPage));
  EXPECT_EQ(names(), (std::vector<std::string>{"Rival6", "Rival7", "Rival8"}));
  view->OnButtonPreviousPagePressed();
  EXPECT_EQ(page(), "1");
  EXPECT_EQ(names(), (std::vector<std::string>{"Rival3", "Rival4", "Rival5"}));

  // 97 entries fill 33 pages; stepping onto the 33rd reads the board's next page, once, while a
  // press during the read does nothing.
  for (int i = 0; i < 31; ++i) view->OnButtonNextPagePressed();
  EXPECT_EQ(page(), "32");
  EXPECT_EQ(services_->Offsets("RANK_TABLE"), std::vector<int64_t>{0});
  view->OnButtonNextPagePressed();
  view->OnButtonNextPagePressed();
  Run(0.5);
  EXPECT_EQ(services_->Offsets("RANK_TABLE"), (std::vector<int64_t>{0, 100}));
  EXPECT_EQ(page(), "33");
  EXPECT_EQ(names(), (std::vector<std::string>{"Rival99", "Rival100", "Rival101"}));
  EXPECT_TRUE(shown(view->buttonNextPage)) << "the page read brought more pages";
}
