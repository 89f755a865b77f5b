// The grant: each reward kind reaches the system that owns it, in list order, with the earn
// reports of the kinds that have one; the shown amount of a reward; claimed steps.
#include <gtest/gtest.h>

#include <climits>

#include "GrantFixture.h"
#include "board/boosters/BoosterData.h"
#include "board/boosters/RewardBoosterData.h"
#include "events/hunt/DiamondHuntData.h"
#include "level/energy/EnergyData.h"
#include "shop/pass/BattlePassData.h"
#include "shop/skins/RewardSkinData.h"
#include "shop/skins/SkinData.h"
#include "ui/rewards/RewardConfigData.h"
#include "ui/rewards/RewardGrant.h"

using namespace game;
using namespace granttest;

// Handlers on the three destinations record the sequence in which the grants arrive. Keys end up
// as pass points and make no report, hence two reports for three rewards.
TEST_F(GrantTest, AListGrantsCoinsHeartsAndKeysInOrderWithTwoEarnReports) {
  auto* energy = Load<EnergyData>("rm/energy");
  // Set before the heart listener connects, so this change does not land in order. The grant then
  // adds to it: 100 + 5 = 105.
  energy->SetCount(100);
  std::vector<std::string> order;
  // The subscriptions are declared after order and so are destroyed before it, which keeps their
  // handlers from writing to a dead vector.
  Subscription coins = UserData::OnCoinChanged.Connect(engine::ObjectId{}, [&] { order.push_back("coin"); });
  Subscription hearts = Load<IntVariable>("rm/hearts")->Listen([&](const int&) { order.push_back("heart"); });
  Subscription keys = Load<IntVariable>("rm/pass_point")->Listen([&](const int&) { order.push_back("key"); });

  manager->Collect({Make<RewardCoinData>(ERewardType::Coin, 100), Make<RewardHeartData>(ERewardType::Heart, 5),
                    Make<RewardData>(ERewardType::Key, 3)},
                   EResourceReason::purchase, "shop");

  EXPECT_EQ(order, (std::vector<std::string>{"coin", "heart", "key"}));
  EXPECT_EQ(UserData::Coin(), 100);
  EXPECT_EQ(energy->Count(), 105);
  EXPECT_EQ(IntOf("rm/pass_point"), 3);
  EXPECT_EQ(reports, (std::vector<Report>{{"currency", "coin", 100, "purchase", "shop"},
                                          {"item", "heart", 5, "purchase", "shop"}}));
}

TEST_F(GrantTest, EveryOtherKindReachesItsOwner) {
  // A done level together with premium opens the bonus bank, which the case for it below needs.
  Load<BattlePassLevelData>("rm/level1")->SetIsDone(true);
  Load<BoolVariable>("rm/premium")->SetValue(true);
  // One grant with its effect and its reports. The expected list is complete, so an empty one
  // asserts that the grant reports nothing.
  struct Case {
    const char* what;
    RewardData* reward;
    std::function<void()> check;
    std::vector<Report> expected;
  };
  // The cases share one fixture and build on each other, so their order matters. The missing
  // booster kind expects the 5 bombs left by the case before it, and the grant of 0 diamonds
  // expects the 9 already there.
  const std::vector<Case> cases = {
      {"star", Make<RewardStarData>(ERewardType::Star, 4), [&] { EXPECT_EQ(UserData::Star(), 4); },
       {{"currency", "star", 4, "reward", "win"}}},
      {"pieces", Make<RewardPieceData>(ERewardType::Piece, 6),
       [&] {
         // One piece grant raises both variables by the same amount.
         EXPECT_EQ(IntOf("rm/total_piece"), 6);
         EXPECT_EQ(IntOf("rm/piece"), 6);
       },
       {{"item", "piece", 6, "reward", "win"}}},
      {"booster", Make<RewardBoosterData>(ERewardType::Booster, 2, EBoosterType::Bomb),
       [&] {
         EXPECT_EQ(Load<BoosterData>("rm/bomb")->Count(), 5) << "3 to start with";
         // The backing variable must hold the full 5, default included, and not just the 2
         // granted.
         EXPECT_EQ(IntOf("rm/booster_amount"), 5);
       },
       {{"booster", "bomb", 2, "reward", "win"}}},
      {"a booster kind the list lacks", Make<RewardBoosterData>(ERewardType::Booster, 2, EBoosterType::Swap),
       [&] { EXPECT_EQ(Load<BoosterData>("rm/bomb")->Count(), 5); }, {}},
      {"character skin", Make<RewardSkinData>(ERewardType::Skin_Character, 1, "skin_king_red"),
       [&] { EXPECT_TRUE(Load<SkinData>("rm/king")->IsUnlocked()); }, {{"item", "skin_king", 1, "reward", "win"}}},
      {"unknown brick skin", Make<RewardSkinData>(ERewardType::Skin_Brick, 1, "no_such_skin"),
       [&] { EXPECT_FALSE(Load<SkinData>("rm/brick")->IsUnlocked()); }, {}},
      {"brick skin", Make<RewardSkinData>(ERewardType::Skin_Brick, 1, "skin_brick_ice"),
       [&] { EXPECT_TRUE(Load<SkinData>("rm/brick")->IsUnlocked()); }, {{"item", "skin_brick", 1, "reward", "win"}}},
      {"bonus bank while open", Make<RewardData>(ERewardType::Bonus_Bank, 50),
       [&] { EXPECT_EQ(Load<BonusBankData>("rm/bank")->Point(), 50); }, {}},
      {"piggy coins", Make<RewardData>(ERewardType::Piggy_Coin, 30), [&] { EXPECT_EQ(IntOf("rm/piggy_coin"), 30); }, {}},
      {"Christmas points", Make<RewardNoelPointData>(ERewardType::Noel_Point, 7),
       [&] { EXPECT_EQ(IntOf("rm/noel_point"), 7); }, {}},
      {"diamonds", Make<RewardData>(ERewardType::Diamond_Point, 9), [&] { EXPECT_EQ(IntOf("rm/diamonds"), 9); }, {}},
      {"no diamonds for 0", Make<RewardData>(ERewardType::Diamond_Point, 0), [&] { EXPECT_EQ(IntOf("rm/diamonds"), 9); },
       {}},
      {"none", Make<RewardData>(ERewardType::None, 5), [] {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so that the comparison sees the reports of this grant alone.
    reports.clear();
    manager->Collect(c.reward, EResourceReason::reward, "win");
    c.check();
    EXPECT_EQ(reports, c.expected);
  }
}

// The counterpart of the open-bank case above: the same reward of 50 leaves 0 in the bank, so
// premium alone does not open it.
TEST_F(GrantTest, TheBonusBankTakesNothingWhileClosed) {
  Load<BoolVariable>("rm/premium")->SetValue(true);  // the only pass level is not done yet
  manager->Collect(Make<RewardData>(ERewardType::Bonus_Bank, 50), EResourceReason::reward, "win");
  EXPECT_EQ(Load<BonusBankData>("rm/bank")->Point(), 0);
}

// A new period is added to what remains of the old one: 1800 s less 1200 s leaves 600 s, and 600 +
// 3600 = 4200. The report carries the seconds granted, while the shown text takes the view count,
// which is 1 unless set.
TEST_F(GrantTest, UnlimitedHeartsAddToARunningPeriodAndShowTheirViewCount) {
  auto* energy = Load<EnergyData>("rm/energy");
  energy->SetImmortal(1800);
  // The fixture's clock returns now, so changing it is all that is needed to let time pass.
  now.ticks += 1200 * DateTime::kTicksPerSecond;  // 600 s remain
  auto* reward = Make<RewardHeartImmortalData>(ERewardType::Heart_Immortal, 3600);
  manager->Collect(reward, EResourceReason::reward, "begin_reward");
  EXPECT_EQ(energy->ImmortalTimeRemaining(), 4200);
  EXPECT_EQ(reward->CountString(), "1");
  EXPECT_EQ(reports, (std::vector<Report>{{"item", "heart_immortal", 3600, "reward", "begin_reward"}}));
}

TEST_F(GrantTest, ACoinRewardWithASourceFliesTheDefaultNumberOfCoinsFromIt) {
  std::vector<GenerationData> flights;
  Subscription sub = Load<GenerationEvent>("rm/fly")->Listen([&](const GenerationData& d) { flights.push_back(d); });
  engine::Scene* scene = engine_->world().CreateScene("menu");
  engine::GameObject* button = scene->CreateObject("PackButton");

  // Two equal grants that differ in the source object alone. Both add 500 coins, but just the
  // first raises a flight.
  manager->Collect(Make<RewardCoinData>(ERewardType::Coin, 500), EResourceReason::purchase, "shop", button);
  manager->Collect(Make<RewardCoinData>(ERewardType::Coin, 500), EResourceReason::purchase, "shop");

  ASSERT_EQ(flights.size(), 1u) << "no fly without a source object";
  EXPECT_EQ(flights[0].from.Get(), button);
  EXPECT_EQ(flights[0].number, -1) << "the effect's default count, not the amount";
  EXPECT_EQ(UserData::Coin(), 1000);
}

// A hint tool count lives in two places, the saved data and the variable in memory, and a grant
// has to leave them equal.
TEST_F(GrantTest, HintToolsAreStoredAndSurviveARestart) {
  manager->Collect(Make<RewardData>(ERewardType::Hint_Tool, 2), EResourceReason::reward, "rank_reward_popup");
  EXPECT_EQ(IntOf("rm/hint_tool"), 2);
  // Start reads the file back, so the data must be saved before it.
  ASSERT_TRUE(Data::Save());

  Start();  // a new process reading the saved file
  EXPECT_EQ(Data::Get<int32_t>("rm/hint_tool", 0), 2) << "kept under the variable's asset name, as the jigsaw reads it";
  // Makes the two places disagree, 0 in memory against 2 in the store. The next grant of 3 must
  // start from the stored value and give 5 in both; adding to the variable would give 3.
  Load<IntVariable>("rm/hint_tool")->SetValue(0);  // a fresh variable in memory
  manager->Collect(Make<RewardData>(ERewardType::Hint_Tool, 3), EResourceReason::reward, "rank_reward_popup");
  EXPECT_EQ(Data::Get<int32_t>("rm/hint_tool", 0), 5);
  EXPECT_EQ(IntOf("rm/hint_tool"), 5);
  EXPECT_TRUE(reports.empty());
}

// A missing owner or a null entry in the list is passed over, and no report is made for a reward
// that reached nobody.
TEST_F(GrantTest, MissingOwnersGrantNothingAndReportNothing) {
  // Cleared on the loaded manager, after its assets have filled the fields in.
  manager->energyData = nullptr;
  manager->puzzleData = nullptr;
  manager->Collect({Make<RewardHeartData>(ERewardType::Heart, 5), Make<RewardPieceData>(ERewardType::Piece, 2),
                    nullptr},
                   EResourceReason::reward, "win");
  EXPECT_TRUE(reports.empty());
  // The missing owner must leave a trace in the log, since the player would otherwise just lose
  // the reward without a sign.
  EXPECT_TRUE(Logged("[RewardManager] no energy data is set"));
}

// "{0}" stands for the count and doubled braces give a literal one. A format that cannot be
// applied is dropped whole, so "x{0" shows "25" and not "x25".
TEST(RewardShownAmount, FormatsTheCountAndFallsBackOnAMalformedFormat) {
  struct Case {
    const char* format;
    const char* shown;
  };
  // The malformed ones are "{1}", which names an argument that is not there, "x{0", which is never
  // closed, and "}{0}", with its stray closing brace. "%s" has no meaning here and is shown as it
  // stands.
  for (const Case& c : {Case{"{0}", "25"}, Case{"x{0}", "x25"}, Case{"{0} coins {{bonus}}", "25 coins {bonus}"},
                        Case{"{1}", "25"}, Case{"x{0", "25"}, Case{"}{0}", "25"}, Case{"%s{0}", "%s25"}}) {
    RewardData r(ERewardType::Coin, 25);
    r.stringFormatValue = c.format;
    EXPECT_EQ(r.CountString(), c.shown) << c.format;
  }
  RewardHeartImmortalData unlimited(ERewardType::Heart_Immortal, 3600);
  // The view count replaces the 3600 seconds in the text, and the format is applied to it: 2 with
  // "{0}h" gives "2h".
  unlimited.countView = 2;
  unlimited.stringFormatValue = "{0}h";
  EXPECT_EQ(unlimited.CountString(), "2h");
}

// A claim is stored under the step's id followed by "_is_claimed", so changing an id would make a
// claimed step look unclaimed.
TEST_F(GrantTest, AClaimedStepStaysClaimedAcrossARestartUntilReset) {
  WriteAsset("rm/step", {{"type", "RewardConfigData"}, {"id", "daily_step_3"}});
  auto* step = Load<RewardConfigData>("rm/step");
  EXPECT_FALSE(step->IsClaimed());
  step->Claim();
  ASSERT_TRUE(Data::Save());
  Start();
  // The same step object is asked again after the restart, and its answer must agree with the
  // stored key read directly below.
  EXPECT_TRUE(step->IsClaimed());
  EXPECT_TRUE(Data::Get<bool>("daily_step_3_is_claimed", false));
  // The reset shows at once, with no save in between.
  step->ResetAll();
  EXPECT_FALSE(step->IsClaimed());
}

// Two entries share lv2 and the first in list order wins. A type without an entry gives null and
// no default, so callers have to check.
TEST_F(GrantTest, ChestLooksFindTheirTemplate) {
  WriteAsset("rm/chests", {{"type", "ChestRewardConfig"},
                           {"listData", {{{"type", "lv2"}, {"template", "prefabs/chest_a"}},
                                         {{"type", "lv2"}, {"template", "prefabs/chest_b"}}}}});
  auto* chests = Load<ChestRewardConfig>("rm/chests");
  ASSERT_NE(chests->GetData(EChestRewardType::lv2), nullptr);
  // The content field is called template, a C++ keyword, which is why the member carries an
  // underscore.
  EXPECT_EQ(chests->GetData(EChestRewardType::lv2)->template_, "prefabs/chest_a");
  EXPECT_EQ(chests->GetData(EChestRewardType::lv5), nullptr);
}

// A kind whose folder registers no grant would be handed out silently as nothing.
TEST_F(GrantTest, EveryNamedKindButNoneHasAGrant) {
  // Walks the enum's own name table, so a kind added there is covered without touching this test.
  for (const auto& [name, kind] : engine::EnumTable<ERewardType>::names) {
    SCOPED_TRACE(name);
    // Comparing two booleans catches both mistakes: a named kind without a grant, and a grant
    // registered for None.
    EXPECT_EQ(RewardKinds::Find(kind) != nullptr, kind != ERewardType::None);
  }
}
