// Mission pools: the picks of each rule, what the store keeps of them across a restart, what a
// damaged or stale document gives, and the order of a reset.
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "engine/core/Random.h"
#include "framework/data/Data.h"

using namespace game;
using missiontest::PoolTest;

// Checks how a mission pool turns its rules into picks, and how those picks pass through the
// "pool_picked_mission" document in the data store. A test writes the pool asset with its rules,
// loads it and calls Initialize, which restores stored picks or draws new ones; a raised reset
// flag forces a draw. Loaded assets belong to the engine, so changed rules or a simulated restart
// need a new engine and a newly loaded pool. Results are compared as id strings, which outlive the
// engine. At the default level of 1 only e1 and e2 are active easy missions, as e3 needs level 5.
TEST_F(PoolTest, EachRuleDrawsFromItsDifficultyAmongTheActiveMissions) {
  struct Case {
    const char* what;
    std::vector<nlohmann::json> configs;
    int level;
    std::vector<std::string> expected;  // in order; "*" is any easy mission
    bool stored;
  };
  const std::vector<Case> cases = {
      {"no rules: the whole pool, nothing stored", {}, 1, {"e1", "e2", "e3", "n1", "n2", "h1"}, false},
      {"count at least the active missions: all of them in pool order", {Rule("a", "easy", 5)}, 1, {"e1", "e2"}, true},
      {"count 0: nothing", {Rule("a", "easy", 0)}, 1, {}, true},
      {"negative count: every active mission", {Rule("a", "easy", -1)}, 1, {"e1", "e2"}, true},
      {"the gate met: the gated mission joins", {Rule("a", "easy", -1)}, 5, {"e1", "e2", "e3"}, true},
      {"one of a difficulty", {Rule("a", "hard", 1), Rule("b", "normal", 2)}, 1, {"h1", "n1", "n2"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the picks stored by the previous case would be restored instead of drawn.
    Data::Remove("pool_picked_mission");
    // Set before the engine is replaced: the level persists under its data key, so the newly
    // loaded variable reads it from the store, which stays open here.
    Load<IntVariable>("m/level")->SetValue(c.level);
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.contentRoot = content_.string()});
    runner_ = App::Create(engine_->world());
    MissionSource* pool = Pool(c.configs);
    pool->Initialize();
    EXPECT_EQ(Ids(pool->GetMissionData()), c.expected);
    EXPECT_EQ(Data::Contains("pool_picked_mission"), c.stored);
    // Done while the engine that loaded this pool is still alive; the next round destroys it.
    pool->CleanUp();
  }
}

TEST_F(PoolTest, TwoRulesOfOneDifficultyDrawIndependentlyAndAnEmptyIdIsNeverStored) {
  MissionSource* pool = Pool({Rule("a", "easy", 1), Rule("b", "easy", 1), Rule("", "normal", 1)});
  bool same = false;
  // Both rules choose from e1 and e2, so a few seeds should be enough to make them agree. The
  // fixed seeds make every run repeat the same draws, and the loop stops at the first match.
  for (uint64_t seed = 1; seed <= 64 && !same; ++seed) {
    engine::Random::Seed(seed);
    pool->OnReset();
    const auto ids = Ids(pool->GetMissionData());
    ASSERT_EQ(ids.size(), 3u);
    same = ids[0] == ids[1];
  }
  EXPECT_TRUE(same) << "two rules may pick the same mission";
  const auto doc = MissionSourceSaveData::FromJson(Data::Get<std::string>("pool_picked_mission", ""));
  ASSERT_TRUE(doc.missionLists);
  // Three missions were picked but only two lists are stored: the rule with the empty id is left
  // out.
  ASSERT_EQ(doc.missionLists->size(), 2u);
  EXPECT_EQ((*doc.missionLists)[0].Id, "a");
  EXPECT_EQ((*doc.missionLists)[1].Id, "b");
}

TEST_F(PoolTest, PicksAndRandomRewardsComeBackAfterARestart) {
  // The picks follow rule order: index 0 is easy, 1 and 2 are normal, 3 is hard, four in all.
  const std::vector<nlohmann::json> configs = {Rule("easy", "easy", 1, true, 2), Rule("normal", "normal", 2, true, -1),
                                               Rule("hard", "hard", 1)};
  MissionSource* pool = Pool(configs);
  pool->Initialize();
  const auto picks = Ids(pool->GetMissionData());
  ASSERT_EQ(picks.size(), 4u);
  const auto easyRewards = RewardIds(pool->GetMissionData()[0]);
  EXPECT_EQ(easyRewards.size(), 2u);
  EXPECT_EQ(RewardIds(pool->GetMissionData()[1]), (std::vector<std::string>{"r1", "r2", "r3", "r4", "r5"}))
      << "a reward count of -1 gives the whole pool";
  EXPECT_EQ(RewardIds(pool->GetMissionData()[3]), (std::vector<std::string>{"r1"})) << "no random rewards: its own";

  Restart();
  // The old pointer went with the old engine, so the pool is written and loaded again with the
  // same rules.
  pool = Pool(configs);
  pool->Initialize();
  EXPECT_EQ(Ids(pool->GetMissionData()), picks);
  EXPECT_EQ(RewardIds(pool->GetMissionData()[0]), easyRewards);
}

TEST_F(PoolTest, AStaleOrDamagedDocumentGivesAFreshDrawWithAWarning) {
  const std::vector<nlohmann::json> configs = {Rule("easy", "easy", 1, true, 2)};
  struct Case {
    const char* what;
    std::string stored;
    const char* warning;
  };
  const std::vector<Case> cases = {
      {"a vanished mission", R"({"missionLists":[{"Id":"easy","missionsId":["gone"],"missionRewards":null}]})",
       "the stored picks of 'easy' name missions no longer in the pool"},
      {"a wrongly shaped document", R"({"missionLists":5})", "failed to parse saved data for 'pool'"},
      {"a truncated document", R"({"missionLists":[{"Id":"easy","missi)", "failed to parse saved data for 'pool'"},
      {"a list of the wrong kind", R"([1,2,3])", "failed to parse saved data for 'pool'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Several cases share one warning text and the log is kept for the whole test, so the count is
    // compared with its earlier value; one more means exactly one new warning.
    const int before = LogCount(c.warning);
    // The new engine holds no picks in memory, and the bad document is put in after the restart's
    // own save, so Initialize meets exactly this text.
    Restart();
    Data::Set<std::string>("pool_picked_mission", c.stored);
    MissionSource* pool = Pool(configs);
    pool->Initialize();
    ASSERT_EQ(pool->GetMissionData().size(), 1u) << "a fresh draw";
    EXPECT_EQ(RewardIds(pool->GetMissionData()[0]).size(), 2u);
    EXPECT_EQ(LogCount(c.warning), before + 1) << c.warning;
    EXPECT_NO_THROW(MissionSourceSaveData::FromJson(Data::Get<std::string>("pool_picked_mission", "")))
        << "the store holds a good document again";
  }

  // A kept mission whose stored rewards all vanished gets a fresh draw; the null and absent forms read.
  Restart();
  Data::Set<std::string>("pool_picked_mission",
                         R"({"missionLists":[{"Id":"easy","missionsId":["e2"],"missionRewards":[{"missionId":"e2","rewardIds":["gone","r9"]}]},)"
                         R"({"Id":"old","missionsId":["h1",null]}]})");
  MissionSource* pool = Pool(configs);
  pool->Initialize();
  // Only the rewards are drawn again. Neither "gone" nor "r9" is among the rule's r1 to r5, yet
  // the stored pick e2 stays.
  ASSERT_EQ(Ids(pool->GetMissionData()), (std::vector<std::string>{"e2"}));
  EXPECT_EQ(RewardIds(pool->GetMissionData()[0]).size(), 2u);
  const auto doc = MissionSourceSaveData::FromJson(Data::Get<std::string>("pool_picked_mission", ""));
  ASSERT_EQ(doc.missionLists->size(), 2u) << "a rule no longer configured keeps its list";
  // The null entry is dropped when the list is read, and the list's absent rewards cause no
  // failure.
  EXPECT_EQ((*doc.missionLists)[1].missionsId, (std::vector<std::string>{"h1"}));
}

TEST_F(PoolTest, AResetClearsEveryMissionStoresNewPicksThenClearsTheFlagAndTells) {
  MissionSource* pool = Pool({Rule("easy", "easy", 1)});
  pool->Initialize();
  // The rule picks a single easy mission, so e3, which is gated, and h1, which is hard, show that
  // the reset reaches the whole pool and not just the picks.
  for (const char* m : {"e1", "e2", "e3", "h1"}) {
    Load<MissionData>("m/" + std::string(m))->variable->SetCount(3);
    Load<MissionData>("m/" + std::string(m))->Claim();
  }
  // With the document gone, "stored" in the handler can only come from the draw made by the reset.
  Data::Remove("pool_picked_mission");
  std::vector<std::string> seen;
  Subscription told = pool->OnResetEvent.Connect(pool->Id(), [&] {
    // Records the state at the moment of the call, so the string proves the order: missions
    // cleared, picks stored, flag off, then the event.
    const bool clean = Load<MissionData>("m/h1")->Count() == 0 && !Load<MissionData>("m/e3")->IsClaimed();
    seen.push_back(std::string(clean ? "clean" : "dirty") + (Data::Contains("pool_picked_mission") ? " stored" : " unstored") +
                   (Load<BoolVariable>("m/reset")->GetValue() ? " flag on" : " flag off"));
  });
  Load<BoolVariable>("m/reset")->SetValue(true);
  // No frame is run in between, so the whole reset happens inside SetValue. A second notification
  // would add a second entry and fail the comparison.
  EXPECT_EQ(seen, (std::vector<std::string>{"clean stored flag off"})) << "told once, after the draw is stored and the flag cleared";
  EXPECT_EQ(pool->GetMissionData().size(), 1u);

  // The flag left set at start resets at Initialize, once.
  Restart();
  Load<MissionData>("m/e1")->variable->SetCount(2);
  // The new process has no pool loaded yet to react to the flag, so it stays set until Initialize
  // finds it.
  Load<BoolVariable>("m/reset")->SetValue(true);
  pool = Pool({Rule("easy", "easy", 1)});
  pool->Initialize();
  EXPECT_EQ(Load<MissionData>("m/e1")->Count(), 0);
  EXPECT_FALSE(Load<BoolVariable>("m/reset")->GetValue());
}
