// The game-services stand-in's leaderboards: rank order and paging, best scores, periods that
// become versions, names with their suffix, refused requests, cancellation, and query plans that
// walk the rank index without scanning or sorting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "StoreTestSupport.h"
#include "platform/gameservices/LeaderboardStore.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/gameservices/SqliteStore.h"
#include "support/LogCheck.h"

using namespace platform;

namespace {
// The weekly board counts its weeks from "start", so they begin on 1, 8, 15, 22 and 29 October.
// The dates in the version tests depend on that grid.
constexpr const char* kBoards = R"({"boards": [
  {"id": "ALL", "period": "all_time"},
  {"id": "WEEK", "period": "weekly", "start": "2025-10-01T00:00:00Z"}
]})";

// A text that does not parse is recorded as a failure but does not stop the test, because a fatal
// assertion cannot be used in a function that returns a value. The times count in seconds, as the
// week length checked below (7 * 86400) shows.
int64_t Utc(const char* text) {
  int64_t t = 0;
  EXPECT_TRUE(ParseUtcMoment(text, t)) << text;
  return t;
}

// The leaderboards over a store of their own, called directly.
class LeaderboardStoreTest : public store_test::StoreTest {
 protected:
  // The base fixture goes first, then the board list, the database file and the schema, which
  // needs the open database. lb_ was constructed while boards_ was still empty, so the list has to
  // be in place before the first request. A fatal failure here makes gtest skip the test body.
  void SetUp() override {
    StoreTest::SetUp();
    boards_ = LeaderboardBoards::Parse(kBoards, "test");
    ASSERT_TRUE(db_.Open(Path("boards.db"), LeaderboardStore::SchemaObjects()));
    ASSERT_TRUE(lb_.EnsureSchema());
  }
  // For submissions that must be accepted. It returns the entry the store answered with, which can
  // differ from what was sent. Tests of refusals call lb_ directly, since a refusal here counts as
  // a failure.
  LeaderboardEntry Submit(const std::string& board, const std::string& player, double score, int64_t now,
                          IGameServices::Metadata meta = {}) {
    LeaderboardEntry e;
    ServiceResult r = lb_.Submit(board, player, score, meta, now, e);
    EXPECT_TRUE(r.ok()) << r.message;
    return e;
  }
  // Like Submit, this expects success. Note the argument order: `meta` comes last here with a
  // default, but ahead of `now` in the store's own call.
  LeaderboardPage Page(const std::string& board, int64_t offset, int limit, int64_t now, bool meta = true) {
    LeaderboardPage p;
    ServiceResult r = lb_.Page(board, offset, limit, meta, now, p);
    EXPECT_TRUE(r.ok()) << r.message;
    return p;
  }
  // SQLite's plan of `sql`, one detail line each.
  std::vector<std::string> Plan(const std::string& sql) {
    // EXPLAIN QUERY PLAN describes the query without running it, so the ?1 style parameters can
    // stay unbound.
    const std::string explain = "EXPLAIN QUERY PLAN " + sql;
    SqlStatement q = db_.Prepare(explain.c_str());
    // SQLite returns id, parent, an unused column and the detail text, so column 3 is the readable
    // line.
    std::vector<std::string> lines;
    while (q.Step()) lines.push_back(q.ColumnText(3));
    return lines;
  }

  // Declaration order matters for these three: lb_ is constructed from db_ and boards_, so it must
  // come after them, and it is then also destroyed before them.
  LeaderboardBoards boards_;
  SqliteStore db_;
  LeaderboardStore lb_{db_, boards_};
  // A fixed moment inside the week that starts on 15 October. Tests add seconds to it to set
  // arrival times, so nothing depends on the machine's clock.
  const int64_t now_ = Utc("2025-10-15T10:00:00Z");
};

TEST_F(LeaderboardStoreTest, EntriesRankByScoreThenEarlierTimeThenIdAndPageInThatOrder) {
  // 250 players: scores 0..249 in a scrambled order of arrival, plus three ties on 1000.
  for (int i = 0; i < 250; ++i) {
    // 97 and 250 share no factor, so each score from 0 to 249 comes up exactly once: i = 1, 2, 3
    // give 97, 194 and 41.
    const int score = (i * 97) % 250;
    char id[16];
    // The id encodes the score, so the player with score 100 is p1100 and can be looked up below.
    std::snprintf(id, sizeof id, "p%d", 1000 + score);
    Submit("ALL", id, score, now_ + i);
  }
  // The order of these calls differs from both the time order and the id order. tie_c wins by its
  // earlier time, and tie_a, though submitted last, beats tie_b by id at the same second. Ranking
  // by insertion would give another result.
  Submit("ALL", "tie_b", 1000, now_ + 500);
  Submit("ALL", "tie_c", 1000, now_ + 400);
  Submit("ALL", "tie_a", 1000, now_ + 500);
  std::vector<LeaderboardEntry> all;
  for (int64_t offset : {0, 100, 200}) {
    // The total covers the whole board, 250 + 3, whichever page is asked for.
    LeaderboardPage p = Page("ALL", offset, 100, now_);
    EXPECT_EQ(p.total, 253);
    for (auto& e : p.entries) all.push_back(e);
  }
  ASSERT_EQ(all.size(), 253u) << "pages of 100, 100 and 53";
  EXPECT_EQ(all[0].playerId, "tie_c") << "the tie reached first ranks first";
  EXPECT_EQ(all[1].playerId, "tie_a") << "then the lower id";
  EXPECT_EQ(all[2].playerId, "tie_b");
  for (size_t i = 0; i < all.size(); ++i) {
    // Ranks count from 0 across the whole board, not within a page.
    EXPECT_EQ(all[i].rank, int64_t(i));
    if (i >= 3) {
      // After the three ties the scores fall by one per place: index 3 holds 249 and index 252
      // holds 0.
      EXPECT_EQ(all[i].score, 249 - double(i - 3));
    }
  }
  // Offset 253 equals the total, the first offset with nothing behind it, and is still a valid
  // request.
  EXPECT_TRUE(Page("ALL", 253, 100, now_).entries.empty()) << "past the end: an empty page";
  // a player's own entry has the rank its page gives it
  LeaderboardEntry own;
  ASSERT_TRUE(lb_.Entry("ALL", "p1100", false, now_, own).ok());
  // Ahead of score 100 stand the three ties and the 149 players with scores 101 to 249, so the
  // rank is 152.
  EXPECT_EQ(own.rank, 3 + (249 - 100));
  EXPECT_TRUE(own.metadata.empty()) << "not asked for";
  EXPECT_EQ(lb_.Entry("ALL", "nobody", true, now_, own).error, ServiceError::NotFound);
}

TEST_F(LeaderboardStoreTest, ABoardKeepsThePlayersBestScoreWithTheirLatestLooks) {
  Submit("ALL", "a", 50, now_, {{"COUNTRY_CODE", "US"}});
  Submit("ALL", "b", 40, now_);
  // The answer describes the stored entry after the call: the best score of 50 stays while the
  // metadata is replaced by the newer set, even though the score was lower.
  LeaderboardEntry lower = Submit("ALL", "a", 10, now_ + 5, {{"COUNTRY_CODE", "FR"}});
  EXPECT_EQ(lower.score, 50);
  EXPECT_EQ(lower.rank, 0);
  EXPECT_EQ(lower.metadata, R"({"COUNTRY_CODE":"FR"})");
  // 60 passes the 50 held by "a", so the rank in the answer already reflects the new score.
  EXPECT_EQ(Submit("ALL", "b", 60, now_ + 6).rank, 0) << "a better score moves up";
  EXPECT_EQ(Page("ALL", 0, 10, now_).total, 2) << "a player counts once";
}

TEST_F(LeaderboardStoreTest, AFinishedWeekBecomesAVersionAndANewWeekStartsEmpty) {
  Submit("WEEK", "a", 5, Utc("2025-10-09T12:00:00Z"));
  // This is the last second of the week that began on 8 October, so both submissions share one
  // period.
  Submit("WEEK", "b", 9, Utc("2025-10-14T23:59:59Z"));
  std::vector<LeaderboardVersion> versions;
  ASSERT_TRUE(lb_.Versions("WEEK", 2, Utc("2025-10-14T23:59:59Z"), versions).ok());
  EXPECT_TRUE(versions.empty()) << "the week is running";

  // A week includes its start and excludes its end, so this exact second already belongs to the
  // new one. The page is empty before anything has been submitted to it.
  const int64_t next = Utc("2025-10-15T00:00:00Z");
  EXPECT_EQ(Page("WEEK", 0, 10, next).total, 0) << "a new week";
  Submit("WEEK", "a", 1, next + 60);
  ASSERT_TRUE(lb_.Versions("WEEK", 2, next + 60, versions).ok());
  ASSERT_EQ(versions.size(), 1u);
  // A version's id is the start of its week written as a UTC moment.
  EXPECT_EQ(versions[0].id, "2025-10-08T00:00:00Z");
  EXPECT_EQ(versions[0].end - versions[0].start, 7 * 86400);
  LeaderboardPage old;
  ASSERT_TRUE(lb_.VersionPage("WEEK", versions[0].id, 0, 10, false, next + 60, old).ok());
  ASSERT_EQ(old.entries.size(), 2u);
  // The archived week keeps its own ranking, 9 ahead of 5, although "a" has since scored 1 in the
  // new week.
  EXPECT_EQ(old.entries[0].playerId, "b");
  EXPECT_EQ(old.total, 2);

  // two weeks later: newest first
  Submit("WEEK", "c", 3, Utc("2025-10-30T00:00:00Z"));
  ASSERT_TRUE(lb_.Versions("WEEK", 5, Utc("2025-10-30T00:00:00Z"), versions).ok());
  // Only weeks with submissions show up here: the one from 22 October had none, and the one from
  // 29 October is still running. That leaves 15 and 8 October, fewer than the limit of 5.
  ASSERT_EQ(versions.size(), 2u);
  EXPECT_EQ(versions[0].id, "2025-10-15T00:00:00Z");
  EXPECT_EQ(versions[1].id, "2025-10-08T00:00:00Z");

  // a clock set back reopens nothing: the submission lands in the latest week
  LeaderboardEntry back = Submit("WEEK", "d", 100, Utc("2025-10-10T00:00:00Z"));
  // The score of 100 is ranked against the 3 that "c" has in the latest week, hence rank 0.
  EXPECT_EQ(back.rank, 0);
  ASSERT_TRUE(lb_.VersionPage("WEEK", "2025-10-08T00:00:00Z", 0, 10, false, now_, old).ok());
  EXPECT_EQ(old.total, 2) << "a version never changes";
  // 9 October is not the start of a week, and 29 October starts the week that is still running.
  // Neither names a finished period, so they are not found rather than invalid.
  for (const char* bad : {"2025-10-09T00:00:00Z", "2025-10-29T00:00:00Z", "yesterday", ""})
    EXPECT_EQ(lb_.VersionPage("WEEK", bad, 0, 10, false, now_, old).error, ServiceError::NotFound) << bad;
  EXPECT_TRUE(lb_.Versions("ALL", 2, now_, versions).ok());
  // The vector still held two versions from the call above, so this also shows that a successful
  // call clears old output.
  EXPECT_TRUE(versions.empty()) << "an all-time board has no versions";
}

TEST_F(LeaderboardStoreTest, RefusedRequestsChangeNothing) {
  Submit("ALL", "a", 1, now_);
  LeaderboardPage p;
  LeaderboardEntry e;
  std::vector<LeaderboardVersion> v;
  struct Case {
    const char* what;
    ServiceResult result;
  };
  // 1 KiB is 1024 bytes, so this value alone exceeds the metadata limit.
  const std::string bigValue(1100, 'x');
  // All requests run while the array is being built, before the first check. They share p, e and
  // v, so only the returned results mean anything. The limits 0 and 101 lie just outside the
  // accepted range, whose upper end of 100 is used by other tests.
  const Case cases[] = {
      {"unknown board", lb_.Page("NOPE", 0, 10, true, now_, p)},
      {"limit 0", lb_.Page("ALL", 0, 0, true, now_, p)},
      {"limit 101", lb_.Page("ALL", 0, 101, true, now_, p)},
      {"negative offset", lb_.Page("ALL", -1, 10, true, now_, p)},
      {"versions limit 0", lb_.Versions("WEEK", 0, now_, v)},
      {"NaN score", lb_.Submit("ALL", "a", std::nan(""), {}, now_, e)},
      {"infinite score", lb_.Submit("ALL", "a", INFINITY, {}, now_, e)},
      {"metadata over 1 KiB", lb_.Submit("ALL", "a", 5, {{"AVATAR_ID", bigValue}}, now_, e)},
      {"metadata not UTF-8", lb_.Submit("ALL", "a", 5, {{"AVATAR_ID", "\xff\xfe"}}, now_, e)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result.error, ServiceError::InvalidArgument) << c.what;
  // The refused metadata cases carried a score of 5, which would have replaced the 1 had they been
  // stored.
  EXPECT_EQ(Page("ALL", 0, 10, now_).entries.at(0).score, 1) << "no refused submission landed";

  std::string stored;
  // '#' is refused because it separates a name from its suffix. The bell character is split from
  // the "b" because a hex escape takes every hex digit that follows, so "\x07b" would be a single
  // '{'. The byte \xc3 opens a two-byte UTF-8 character that never ends.
  std::vector<std::string> badNames = {"", "   ", "a#b", "bo\x07" "b", "\xc3"};
  badNames.push_back(std::string(65, 'n'));
  for (const std::string& bad : badNames)
    EXPECT_EQ(lb_.SetName("a", bad, stored).error, ServiceError::InvalidArgument) << bad;
  EXPECT_EQ(lb_.Name("a"), "");
}

TEST_F(LeaderboardStoreTest, ANameGetsASuffixThatARenameKeeps) {
  std::string first, second;
  ASSERT_TRUE(lb_.SetName("a", "  Zoë 7 ", first).ok());
  // Sizes are in bytes and ë takes two, so both sides are 11. This must be fatal, because the
  // digit check below steps back four characters from the end.
  ASSERT_EQ(first.size(), std::string("Zoë 7#0000").size()) << first;
  // Outer spaces are trimmed while the inner one stays.
  EXPECT_EQ(first.substr(0, first.find('#')), "Zoë 7");
  EXPECT_TRUE(std::all_of(first.end() - 4, first.end(), [](char c) { return c >= '0' && c <= '9'; })) << first;
  ASSERT_TRUE(lb_.SetName("a", "Max", second).ok());
  EXPECT_EQ(second.substr(second.find('#')), first.substr(first.find('#')));
  EXPECT_EQ(lb_.Name("a"), second);
  Submit("ALL", "a", 3, now_);
  // The name was set before this player had any score, so the page looks it up by player id.
  EXPECT_EQ(Page("ALL", 0, 1, now_).entries.at(0).playerName, second);
}

TEST_F(LeaderboardStoreTest, PagesRanksAndVersionsWalkTheIndexWithoutScanningOrSorting) {
  // The test plans the texts written here, so a change to the store's SQL has to be repeated in
  // this list. The first query picks rowids in rank order and then joins the full rows for just
  // those. The two counts add up to a rank: higher scores, plus equal scores reached earlier or
  // with a lower id. For tie_b above that is 0 + 2.
  const char* queries[] = {
      "SELECT e.player_id, coalesce(n.name, ''), e.score, e.metadata, e.achieved_at FROM"
      " (SELECT rowid AS rid FROM leaderboard_entries WHERE board_id = ?1 AND period = ?2"
      "  ORDER BY score DESC, achieved_at, player_id LIMIT ?3 OFFSET ?4) AS pick"
      " JOIN leaderboard_entries e ON e.rowid = pick.rid LEFT JOIN leaderboard_names n ON n.player_id = e.player_id",
      "SELECT count(*) FROM leaderboard_entries WHERE board_id = ?1 AND period = ?2 AND score > ?3",
      "SELECT count(*) FROM leaderboard_entries WHERE board_id = ?1 AND period = ?2 AND score = ?3"
      " AND (achieved_at, player_id) < (?4, ?5)",
      "SELECT period FROM leaderboard_periods WHERE board_id = ?1 AND archived = 1 ORDER BY period DESC LIMIT ?2",
      "SELECT entry_count FROM leaderboard_periods WHERE board_id = ?1 AND period = ?2",
  };
  for (const char* sql : queries) {
    const auto plan = Plan(sql);
    // Without this, a statement that gave no plan would pass, since the loop below would have
    // nothing to check.
    ASSERT_FALSE(plan.empty()) << sql;
    for (const std::string& line : plan) {
      // SQLite reports a temporary B-tree when it has to sort or group rows because no index
      // delivers them in order.
      EXPECT_EQ(line.find("TEMP B-TREE"), std::string::npos) << sql << "\n  " << line;
      // the page's own hundred picked rows are walked; no table is
      const bool scan = line.rfind("SCAN", 0) == 0 && line != "SCAN pick";
      EXPECT_FALSE(scan) << sql << "\n  " << line;
    }
  }
}

TEST(LeaderboardBoardsTest, BadBoardsAreSkippedAndABadFileGivesNone) {
  // The expected messages are announced before the parse that logs them. A board without an id can
  // only be named by its position, here 0.
  testsupport::ExpectLoggedError("board 0 has no usable id");
  testsupport::ExpectLoggedError("\"W\" needs \"start\"");
  testsupport::ExpectLoggedError("\"X\" has an unknown period");
  testsupport::ExpectLoggedError("\"A\" is listed twice");
  // 30 February has the right form but is not a date, so it is reported like a missing start.
  auto b = LeaderboardBoards::Parse(R"({"boards": [
      {"period": "all_time"},
      {"id": "W", "period": "weekly", "start": "2025-02-30T00:00:00Z"},
      {"id": "X", "period": "hourly"},
      {"id": "A"}, {"id": "A", "period": "weekly", "start": "2025-10-01T00:00:00Z"},
      {"id": "P", "period": "periodic", "days": 3, "start": "2025-10-01T00:00:00Z"}]})",
                                    "boards.json");
  ASSERT_EQ(b.boards.size(), 2u);
  // The board kept is the first "A", which names no period and counts as all-time. The later
  // weekly "A" would have been periodic.
  EXPECT_FALSE(b.boards[0].periodic);
  EXPECT_EQ(b.boards[1].days, 3);
  testsupport::ExpectLoggedError("not a list of boards");
  // One broken entry costs only itself, but text that is not a complete list leaves no boards at
  // all.
  EXPECT_TRUE(LeaderboardBoards::Parse("[1, 2", "boards.json").boards.empty());
}

// Through the service: answers on the Dispatch clock, names loaded at sign-in, cancellation.
class LeaderboardServiceTest : public store_test::StoreTest {
 protected:
  // Builds a signed-in service. The database name is fixed while the session file carries the
  // device name, so two devices would share the boards but not the session. Sign-in is requested
  // right after initialization, and the single run lets both finish.
  std::unique_ptr<LocalGameServices> Device(const std::string& name) {
    Write("boards.json", kBoards);
    LocalGameServicesConfig config;
    config.storePath = Path("shared.db");
    config.sessionPath = Path(name + "_session.json");
    config.boardsPath = Path("boards.json");
    // The clock reads now_ through the fixture at each call, so the service must not outlive the
    // test object.
    config.clock = [this] { return now_; };
    auto d = std::make_unique<LocalGameServices>(config);
    d->Initialize(nullptr);
    d->SignInAnonymously(nullptr);
    Run(1);
    EXPECT_TRUE(d->IsSignedIn());
    return d;
  }
  int64_t now_ = Utc("2025-10-15T10:00:00Z");
};

TEST_F(LeaderboardServiceTest, AnswersComeOnceLaterAndACancelledRequestAnswersCancelledAtOnce) {
  auto d = Device("phone");
  std::vector<ServiceError> answers;
  d->SubmitScore("ALL", 7, {{"COUNTRY_CODE", "FR"}},
                 [&](const ServiceResult& r, const LeaderboardEntry& e) {
                   answers.push_back(r.error);
                   EXPECT_EQ(e.rank, 0);
                 });
  EXPECT_TRUE(answers.empty()) << "never inside the call";
  Run(1);
  ASSERT_EQ(answers, std::vector<ServiceError>{ServiceError::None});

  answers.clear();
  RequestId page = d->GetScores("ALL", 0, 100, true, [&](const ServiceResult& r, const LeaderboardPage& p) {
    answers.push_back(r.error);
    EXPECT_TRUE(p.entries.empty());
  });
  // Cancel calls the callback before it returns, with an empty page, so the answer is there
  // without running the clock.
  d->Cancel(page);
  ASSERT_EQ(answers, std::vector<ServiceError>{ServiceError::Cancelled}) << "at once";
  Run(1);
  // Neither running the clock past the original answer nor cancelling a finished request may call
  // back again.
  d->Cancel(page);
  EXPECT_EQ(answers.size(), 1u) << "and never again";

  d->Script().offline = true;
  // An empty optional tells "no answer came" apart from an answer without an error.
  std::optional<ServiceError> offline;
  d->GetPlayerEntry("ALL", true, [&](const ServiceResult& r, const LeaderboardEntry&) { offline = r.error; });
  Run(1);
  EXPECT_EQ(offline, ServiceError::Offline);
}

TEST_F(LeaderboardServiceTest, TheNameIsTheBackendsAndComesBackAtTheNextSignIn) {
  auto d = Device("phone");
  EXPECT_EQ(d->PlayerName(), "");
  std::string answered;
  d->UpdatePlayerName("Ada", [&](const ServiceResult& r, const std::string& name) {
    EXPECT_TRUE(r.ok()) << r.message;
    answered = name;
  });
  Run(1);
  EXPECT_EQ(d->PlayerName(), answered);
  // The service answers with the suffixed name, so callers should show the answered name and not
  // the text they sent.
  EXPECT_EQ(answered.rfind("Ada#", 0), 0u) << answered;
  d->SignOut(false);
  EXPECT_EQ(d->PlayerName(), "");
  d->SignInAnonymously(nullptr);
  Run(1);
  // The second sign-in reaches the same player: signing out cleared the local name, and the stored
  // one, suffix included, is loaded again.
  EXPECT_EQ(d->PlayerName(), answered);
  // a refused name keeps the stored one
  d->UpdatePlayerName("", nullptr);
  Run(1);
  EXPECT_EQ(d->PlayerName(), answered);
}

}  // namespace
