// The daily race's state on a virtual clock: steps counted only while it runs, the roster drawn
// once per race, a completed race that a give-up cannot lose, the losing countdown and the resets.
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "events/race/GlamRushData.h"
#include "framework/data/Data.h"

using namespace game;

namespace {

// Each test gets a race built from assets written in SetUp: sixteen variables, a step table, six
// opponents, the player and the race that joins them. Tests drive it through Initialize, Start,
// AddCountCache, Break and Finished, and read the outcome from the race or straight from its
// variables. The accessors load by path on every call instead of keeping pointers, so they still
// work after Restart(). Time comes from the fixture's `now`, which a test moves by hand.
class RaceTest : public missiontest::PoolTest {
 protected:
  void SetUp() override {
    PoolTest::SetUp();
    WriteRace(6);
  }
  // Calling this again overwrites the assets, so a test that wants another roster size must do it
  // before its first Load. Player files left from a larger roster do no harm, because the roster's
  // list no longer names them.
  void WriteRace(int opponents) {
    // Each variable persists under a key of its own, "race_" plus its name. A null value would
    // leave out both `_value` and `_defaultValue`; the empty string given for finished_time is not
    // null, so it is written.
    auto var = [this](const std::string& name, const char* type, nlohmann::json value = nullptr) {
      nlohmann::json v = {{"type", type}, {"_persistWithGameData", true}, {"_dataKey", "race_" + name}};
      if (!value.is_null()) v.update({{"_value", value}, {"_defaultValue", value}});
      WriteAsset("race/" + name, v);
    };
    for (const char* b : {"is_show", "is_first_show_in_new_day", "is_reset", "is_starting", "is_done", "is_finished",
                          "is_clamed", "is_first_show"})
      var(b, "BoolVariable", std::string(b) == "is_show" ? nlohmann::json(true) : nlohmann::json(false));
    var("player_current", "IntVariable", 100);
    var("player_max", "IntVariable", 100);
    var("level_current", "IntVariable", 0);
    var("level_current_cache", "IntVariable", 0);
    var("level_max", "IntVariable", 5);
    var("losing_time", "IntVariable", 600);
    var("level_show", "IntVariable", 3);
    var("finished_time", "StringVariable", "");
    nlohmann::json steps = nlohmann::json::array();
    // The ranges fall by 15 a step and do not overlap: step 1 is 75 to 80, step 2 is 60 to 65,
    // step 5 is 15 to 20. A value drawn for the wrong step would therefore fail a range check.
    for (int l = 1; l <= 5; ++l) steps.push_back({{"level", l}, {"min", 90 - 15 * l}, {"max", 95 - 15 * l}, {"drop", 1}});
    WriteAsset("race/config", {{"type", "GlamRushConfig"}, {"listData", steps}});
    nlohmann::json list = nlohmann::json::array();
    for (int i = 1; i <= opponents; ++i) {
      WriteAsset("race/p" + std::to_string(i), {{"type", "GlamRushPlayerData"}, {"id", "p" + std::to_string(i)}});
      list.push_back("race/p" + std::to_string(i));
    }
    WriteAsset("race/me", {{"type", "GlamRushPlayerData"}, {"id", "me"}, {"isMyPlayer", true}});
    WriteAsset("race/playing", {{"type", "GlamRushPlayerPlaying"}});
    WriteAsset("race/roster", {{"type", "GlamRushPlayerManagerData"}, {"listData", list}, {"playerData", "race/me"},
                               {"playersPlaying", "race/playing"}});
    nlohmann::json race = {{"type", "GlamRushData"}, {"id", "race"}, {"reward", 10000}, {"config", "race/config"},
                           {"playerManager", "race/roster"}};
    // Each entry pairs a field of the race with its variable's asset, split at the colon:
    // "isShow:is_show" sets race["isShow"] to "race/is_show".
    for (const char* f : {"isShow:is_show", "isFirstShowInNewDay:is_first_show_in_new_day", "isReset:is_reset",
                          "isStarting:is_starting", "isDone:is_done", "isFinished:is_finished",
                          "playerCurrent:player_current", "playerMax:player_max", "levelCurrent:level_current",
                          "levelCurrentCache:level_current_cache", "levelMax:level_max", "finishedTime:finished_time",
                          "losingTime:losing_time", "isClamed:is_clamed", "levelShow:level_show", "isFirstShow:is_first_show"}) {
      const std::string s(f);
      race[s.substr(0, s.find(':'))] = "race/" + s.substr(s.find(':') + 1);
    }
    WriteAsset("race/race", race);
  }
  GlamRushData* Race() { return Load<GlamRushData>("race/race"); }
  GlamRushPlayerManagerData* Roster() { return Load<GlamRushPlayerManagerData>("race/roster"); }
  int32_t Cache() { return Load<IntVariable>("race/level_current_cache")->GetValue(); }
  // Counts the opponents in the roster's list; the player is held apart as playerData and is not
  // included.
  int32_t InRace() {
    int32_t n = 0;
    for (const auto& p : Roster()->ListData()) n += p->IsPlaying() ? 1 : 0;
    return n;
  }
};

TEST_F(RaceTest, StepsCountOnlyWhileTheRaceRuns) {
  Race()->Initialize();
  Race()->AddCountCache(1);
  EXPECT_EQ(Cache(), 0) << "not joined";
  Race()->Start();
  Race()->AddCountCache(1);
  EXPECT_EQ(Cache(), 1);
  EXPECT_TRUE(Race()->IsRunning());
  // The earned step sits in level_current_cache, while the text still gives the steps already
  // shown, hence 0 and not 1.
  EXPECT_EQ(Race()->Description(), "0/5");
  // A given-up level: the driver counts the last step, then the race is over.
  Race()->Break();
  // Break alone does not stop the counting, so this step takes the cache from 1 to 2. It has to
  // come before Finished, after which a step is refused.
  Race()->AddCountCache(1);
  Race()->Finished();
  EXPECT_EQ(Cache(), 2);
  EXPECT_FALSE(Race()->IsRunning());
  Race()->AddCountCache(1);
  EXPECT_EQ(Cache(), 2) << "after Finished";
  EXPECT_TRUE(Race()->IsLost());
}

TEST_F(RaceTest, ACompletedRaceIsNotRunningSoAGiveUpCannotLoseIt) {
  Race()->Initialize();
  Race()->Start();
  // Five steps reach level_max. The cache is then 5 with level_current still 0, which is why a
  // step is pending although the race no longer runs.
  for (int i = 0; i < 5; ++i) Race()->AddCountCache(1);
  EXPECT_FALSE(Race()->IsRunning()) << "every step earned: complete, the reward waits for the claim";
  EXPECT_TRUE(Race()->IsPlaying());
  EXPECT_TRUE(Race()->IsStepPending());
  // The driver breaks every feature on a give-up and counts the race's step only while it runs.
  Race()->Break();
  if (Race()->IsRunning()) Race()->Finished();
  EXPECT_FALSE(Race()->IsLost());
}

TEST_F(RaceTest, TheLosingCountdownReadsAnIsoMomentAndIgnoresAClockSetBack) {
  Race()->Initialize();
  Race()->Start();
  Race()->Break();
  Race()->Finished();
  EXPECT_EQ(Load<StringVariable>("race/finished_time")->GetValue(), now.ToIsoString()) << "ISO 8601, not culture text";
  EXPECT_EQ(Race()->TimeLosingRemain(), 600);
  EXPECT_EQ(Race()->TimeRemain(), 600) << "a lost race counts down its losing time";
  // Finish time plus 600 s, measured from an hour earlier, would give 4200 s; the remaining time
  // has to stay at 600.
  now.ticks -= 3600 * DateTime::kTicksPerSecond;
  EXPECT_EQ(Race()->TimeLosingRemain(), 600) << "a clock set back does not lengthen it";
  // The first 3600 s undo the step back and the other 601 s pass the 600 s countdown by one
  // second.
  now.ticks += 3600 * DateTime::kTicksPerSecond + 601 * DateTime::kTicksPerSecond;
  EXPECT_LE(Race()->TimeLosingRemain(), 0);
  for (const char* text : {"", "26/12/2026 10:00:00", "garbage"}) {
    Load<StringVariable>("race/finished_time")->SetValue(text);
    EXPECT_LE(Race()->TimeLosingRemain(), 0) << "unreadable: the earliest moment, over (" << text << ")";
  }
  // The next start after the countdown resets the lost race.
  Load<StringVariable>("race/finished_time")->SetValue("");
  // CleanUp followed by Initialize stands for a new start without reloading the assets. The empty
  // finish time counts as long past, so Initialize finds the countdown over and resets the race.
  Race()->CleanUp();
  Race()->Initialize();
  EXPECT_FALSE(Race()->IsFinished());
  EXPECT_FALSE(Race()->IsStarting());
}

TEST_F(RaceTest, TheRosterIsDrawnOncePerRace) {
  EXPECT_EQ(Roster()->GetData(6).size(), 6u);
  auto drawn = Roster()->GetData(6);
  // std::unique drops only neighbouring duplicates, so the list must be sorted first; it returns
  // end() when nothing was dropped.
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(std::unique(drawn.begin(), drawn.end()), drawn.end()) << "distinct";

  Roster()->SetUp(3);
  // The second call must leave the first draw alone rather than append to it.
  Roster()->SetUp(3);
  auto* kept = Load<GlamRushPlayerPlaying>("race/playing");
  std::vector<GlamRushPlayerData*> entries;
  for (const auto& p : kept->Data()) entries.push_back(p.Get());
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(std::unique(entries.begin(), entries.end()), entries.end()) << "no duplicates";
  EXPECT_TRUE(Roster()->IsRosterDrawn());

  // Two drop out; the rebuild at the next home start keeps the rest, and the roster stays drawn.
  Roster()->Reset();
  // Reset discards the draw of three above. Six are needed here so that dropping two leaves four.
  Roster()->SetUp(6);
  int dropped = 0;
  for (const auto& p : Roster()->ListData())
    if (dropped < 2 && p->IsPlaying()) {
      p->SetIsPlaying(false);
      ++dropped;
    }
  // The dropped flags must survive in stored data, since Initialize rebuilds the playing list from
  // them: 6 - 2 opponents plus the player make 5.
  Restart();
  Race()->Initialize();
  EXPECT_EQ(Load<GlamRushPlayerPlaying>("race/playing")->Count(), 5) << "four opponents and the player";
  EXPECT_TRUE(Roster()->IsRosterDrawn()) << "a screen asks this, not the roster's size";
  EXPECT_EQ(InRace(), 4);
  Race()->ResetAll();
  EXPECT_FALSE(Roster()->IsRosterDrawn());
  EXPECT_EQ(InRace(), 0);
}

TEST_F(RaceTest, FewerOpponentsThanAskedAreAllDrawn) {
  WriteRace(4);
  EXPECT_EQ(Roster()->GetData(6).size(), 4u);
}

TEST_F(RaceTest, AResetAtStartStillListensSoTheNextMidnightResetsToo) {
  Race()->Initialize();
  Race()->Start();
  Race()->AddCountCache(2);
  Race()->CleanUp();
  // Set after CleanUp, when the race is not listening, so Initialize itself has to notice the flag
  // and clear it.
  Load<BoolVariable>("race/is_reset")->SetValue(true);
  Race()->Initialize();
  EXPECT_FALSE(Race()->IsStarting());
  EXPECT_FALSE(Load<BoolVariable>("race/is_reset")->GetValue());
  Race()->Start();
  Race()->AddCountCache(1);
  int told = 0;
  // `told` is captured by reference and declared before the subscription, so it outlives it.
  Subscription s = Race()->OnResetEvent.Connect(Race()->Id(), [&] { ++told; });
  // This time the race is listening: the reset happens inside SetValue, with no frame run, and the
  // checks can follow at once.
  Load<BoolVariable>("race/is_reset")->SetValue(true);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(Cache(), 0);
  EXPECT_FALSE(Race()->IsStarting());
  EXPECT_FALSE(Load<BoolVariable>("race/is_reset")->GetValue());
  // Every step got a new draw in its range.
  for (int l = 1; l <= 5; ++l) {
    // The upper bound is exclusive: step 5 may give 15 to 19.
    const int32_t v = Load<GlamRushConfig>("race/config")->GetDataRandom(l);
    EXPECT_GE(v, 90 - 15 * l);
    EXPECT_LT(v, 95 - 15 * l);
  }
}

TEST_F(RaceTest, AStepTableThatMissesAStepIsReported) {
  // One entry carries two faults, steps 2 to 5 missing and a minimum of 5 above a maximum of 2,
  // and both must reach the log.
  WriteAsset("race/config", {{"type", "GlamRushConfig"}, {"listData", {{{"level", 1}, {"min", 5}, {"max", 2}}}}});
  EXPECT_FALSE(Load<GlamRushConfig>("race/config")->IsValidFor(5));
  EXPECT_TRUE(Logged("[GlamRushConfig] no entry for step 2 of 5"));
  EXPECT_TRUE(Logged("[GlamRushConfig] step 1: min 5 is above max 2"));
}

}  // namespace
