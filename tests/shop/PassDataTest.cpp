// The monthly pass on a hand-built ladder and an injected clock: the month window, resets and a
// clock moved by the player, the progression step, premium and the ultimate extra, the claim rules,
// the bonus bank and the finish merge.
#include <memory>
#include <string>
#include <vector>

#include "board/boosters/RewardBoosterData.h"
#include "data/DataTestSupport.h"
#include "framework/data/LocalDateText.h"
#include "level/energy/EnergyData.h"
#include "framework/time/TimeUtils.h"
#include "shop/pass/BattlePassData.h"
#include "shop/skins/RewardSkinData.h"

namespace passtest {
namespace {

using game::BattlePassData;
using game::BattlePassLevelData;
using game::DateTime;

DateTime At(const char* text) { return *game::ParseLocalDateText(text); }

class PassDataTest : public datatest::DataEngineTest {
 protected:
  void SetUp() override {
    DataEngineTest::SetUp();
    Start();
    now = At("2026-11-10 10:00:00");  // November: 30 days
    game::TimeUtils::SetClock([this] { return now; });
  }
  void TearDown() override {
    game::TimeUtils::SetClock(nullptr);
    DataEngineTest::TearDown();
  }

  /// A pass of `levels` levels of 100 points, each paying 100 free and 50 premium coins; bank
  /// thresholds 500, 1500 and 3000; one season of the default type.
  BattlePassData* Pass(int levels = 3, int startDay = 1, int finishDay = 25) {
    for (const char* v : {"p/point", "p/point_cache"}) WriteAsset(v, {{"type", "IntVariable"}});
    WriteAsset("p/level_unlock", {{"type", "IntVariable"}, {"_value", 5}});
    WriteAsset("p/level_current", {{"type", "IntVariable"}, {"_value", 10}});
    for (const char* v : {"p/premium", "p/first_start", "p/unlocked"}) WriteAsset(v, {{"type", "BoolVariable"}});
    nlohmann::json ladder = nlohmann::json::array();
    for (int i = 0; i < levels; ++i) {
      const std::string n = std::to_string(i);
      WriteAsset("p/free" + n, {{"type", "BattlePassLevelRewardData"}, {"id", "pass_free_" + n}, {"listReward", {"p/free_coins"}}});
      WriteAsset("p/prem" + n, {{"type", "BattlePassLevelRewardData"}, {"id", "pass_prem_" + n}, {"listReward", {"p/prem_coins"}}});
      WriteAsset("p/level" + n, {{"type", "BattlePassLevelData"}, {"id", "pass_level_" + n}, {"point", 100},
                                 {"freeData", "p/free" + n}, {"premiumData", "p/prem" + n}});
      ladder.push_back("p/level" + n);
    }
    WriteRewards();
    nlohmann::json thresholds = nlohmann::json::array();
    for (int t : {500, 1500, 3000}) {
      WriteAsset("p/bank" + std::to_string(t), {{"type", "BonusBankRewardData"}, {"id", "bank_" + std::to_string(t)}, {"point", t}});
      thresholds.push_back("p/bank" + std::to_string(t));
    }
    WriteAsset("p/bank", {{"type", "BonusBankData"}, {"id", "bonus_bank"}, {"listData", thresholds}});
    WriteAsset("p/energy", {{"type", "EnergyData"}, {"id", "energy"}, {"max", 5}});
    WriteAsset("p/frame", {{"type", "PassProfileItem"}, {"id", "frame_pass"}});
    WriteAsset("p/avatar", {{"type", "PassProfileItem"}, {"id", "avatar_pass"}});
    WriteAsset("p/normal", {{"type", "BattlePassActiveNormalReward"}, {"energyAmount", 15}, {"energyData", "p/energy"},
                            {"frameReward", "p/frame"}, {"avatarReward", "p/avatar"}});
    WriteAsset("p/ultimate", {{"type", "BattlePassActiveUltimateReward"}, {"stepAdd", 2}, {"reward", "p/normal"}});
    WriteAsset("p/pass", {{"type", "BattlePassData"}, {"id", "battle_pass"}, {"point", "p/point"},
                          {"pointCache", "p/point_cache"}, {"isPremium", "p/premium"}, {"isFirstStart", "p/first_start"},
                          {"isUnlocked", "p/unlocked"}, {"levelUnlock", "p/level_unlock"}, {"levelCurrent", "p/level_current"},
                          {"bonusBankData", "p/bank"}, {"startDay", startDay}, {"finishDay", finishDay}, {"listLevelData", ladder},
                          {"battlePassSeasons", {{{"seasonName", "Kingdom Pass"}, {"type", "kingdom_pass"},
                                                  {"reward", "p/normal"}, {"rewardUltimate", "p/ultimate"}}}}});
    return assets().Load<BattlePassData>("p/pass");
  }
  void WriteRewards() {
    WriteAsset("p/free_coins", {{"type", "RewardCoinData"}, {"rewardType", "Coin"}, {"count", 100}});
    WriteAsset("p/prem_coins", {{"type", "RewardCoinData"}, {"rewardType", "Coin"}, {"count", 50}});
  }
  BattlePassLevelData* Level(BattlePassData* p, int i) { return p->listLevelData[size_t(i)].Get(); }
  std::vector<int> Values(BattlePassData* p) {
    std::vector<int> v;
    for (auto& l : p->listLevelData) v.push_back(l->Value());
    return v;
  }
  /// The popup's loop without the popup: a step, and a level that filled is done.
  void Climb(BattlePassData* p) {
    for (int guard = 0; guard < 20; ++guard) {
      p->UpdateLevel();
      BattlePassLevelData* current = p->GetBattlePassLevelDataCurrent();
      if (!current || !current->IsComplete()) return;
      current->Done();
    }
  }
  game::EnergyData* Energy() { return assets().Load<game::EnergyData>("p/energy"); }

  DateTime now;
};

TEST_F(PassDataTest, TheMonthWindow) {
  struct Case {
    int startDay, finishDay;
    const char* now;
    bool started, finished, playing;
  } cases[] = {
      {0, 25, "2026-11-01 00:00:00", true, false, true},      // day 0 counts as day 1
      {1, 25, "2026-11-01 00:00:00", true, false, true},
      {31, 30, "2026-11-29 23:59:59", false, false, false},   // day 31 of a 30-day month is day 30
      {31, 30, "2026-11-30 00:00:00", true, false, true},
      {1, 25, "2026-11-26 00:00:00", true, false, true},      // the end itself still plays
      {1, 29, "2026-11-30 00:00:00", true, false, true},
      {1, 30, "2026-11-30 00:00:00", true, false, true},      // finishDay + 1 clamps to the last day
      {1, 31, "2026-11-30 00:00:00", true, false, true},
  };
  BattlePassData* p = Pass();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.now) + " start " + std::to_string(c.startDay) + " finish " + std::to_string(c.finishDay));
    p->startDay = c.startDay;
    p->finishDay = c.finishDay;
    now = At(c.now);
    EXPECT_EQ(p->IsStared(), c.started);
    EXPECT_EQ(p->IsFinished(), c.finished);
    EXPECT_EQ(p->IsPlaying(), c.playing);
    if (c.playing && c.finishDay >= 29) {
      now.ticks += 1;  // one tick after 00:00 of day 30, the clamped end
      EXPECT_TRUE(p->IsFinished());
    }
  }
  // One tick after 00:00 of the day after finishDay the pass is finished; the remaining time is negative.
  p->startDay = 1;
  p->finishDay = 25;
  now = At("2026-11-25 00:00:00");
  EXPECT_EQ(p->TimeRemain(), 86400);
  now = At("2026-11-26 00:00:00");
  now.ticks += 1;
  EXPECT_TRUE(p->IsFinished());
  EXPECT_FALSE(p->IsPlaying());
  now = At("2026-11-26 00:00:01");
  EXPECT_EQ(p->TimeRemain(), -1);
  // Below the unlock level the pass never plays; an open date in the future closes it.
  now = At("2026-11-10 10:00:00");
  assets().Load<game::IntVariable>("p/level_current")->SetValue(4);
  EXPECT_FALSE(p->IsPlaying());
  assets().Load<game::IntVariable>("p/level_current")->SetValue(5);
  EXPECT_TRUE(p->IsPlaying());
  p->openDateTime = "2026-12-01 00:00:00";
  EXPECT_FALSE(p->IsOpen());
  EXPECT_FALSE(p->IsPlaying());
  p->openDateTime = "not a date";
  EXPECT_TRUE(p->IsOpen());
}

TEST_F(PassDataTest, TheFirstStartResetsAndStoresTheNextStartDay) {
  BattlePassData* p = Pass(3, 12);
  int resets = 0, finishes = 0;
  auto r = p->OnReset.Connect({}, [&] { ++resets; });
  auto f = p->OnFinished.Connect({}, [&] { ++finishes; });
  p->Initialize();  // the 10th, before the start day: reset now, next reset on the 12th
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(p->TimeNextReset(), At("2026-11-12 00:00:00"));
  EXPECT_EQ(finishes, 1);  // waiting is not playing: the month's finish check ran
  p->UpdateTime();
  EXPECT_EQ(finishes, 1);
  now = At("2026-11-12 00:00:00");
  p->UpdateTime();
  EXPECT_EQ(resets, 2);
  EXPECT_EQ(p->TimeNextReset(), At("2026-12-12 00:00:00"));
  EXPECT_FALSE(p->IsFinishCheck());
  // Past the start day, the first start stores next month's.
  game::Data::Remove("battle_pass_time_next_reset");
  game::Data::Remove("battle_pass_time_last_reset");
  now = At("2026-11-20 08:00:00");
  p->UpdateTime();
  EXPECT_EQ(p->TimeNextReset(), At("2026-12-12 00:00:00"));
}

TEST_F(PassDataTest, AResetClearsTheMonthAndKeepsTheFlags) {
  BattlePassData* p = Pass();
  p->Initialize();
  p->FirstStart();
  p->Unlock();
  game::Data::Set(std::string("battle_pass_first_show_tutorial"), true);
  p->AddPoint(250);
  p->AddPointCache(7);
  ASSERT_TRUE(p->Active());
  EXPECT_EQ(Energy()->Max(), 15);
  Climb(p);
  p->NextStep(1);
  Climb(p);
  Level(p, 0)->FreeData()->Claim();
  p->Bank()->AddPoint(600);
  p->Bank()->ListData()[0]->Claim();

  now = At("2026-12-01 00:00:00");
  p->UpdateTime();
  EXPECT_EQ(p->Point(), 0);
  EXPECT_EQ(p->pointCache->GetValue(), 0);
  EXPECT_FALSE(p->IsActive());
  EXPECT_EQ(Values(p), (std::vector<int>{0, 0, 0}));
  for (auto& l : p->listLevelData) {
    EXPECT_FALSE(l->IsUnlocked());
    EXPECT_FALSE(l->IsDone());
    EXPECT_FALSE(l->FreeData()->IsClaimed());
    EXPECT_FALSE(l->PremiumData()->IsComplete());
  }
  EXPECT_EQ(p->Bank()->Point(), 0);
  EXPECT_FALSE(p->Bank()->ListData()[0]->IsClaimed());
  EXPECT_EQ(Energy()->Max(), 5);  // the season's hearts maximum ends with premium
  EXPECT_TRUE(p->IsFirstStart());
  EXPECT_TRUE(p->IsUnlock());
  EXPECT_TRUE(game::Data::Get<bool>("battle_pass_first_show_tutorial", false));
  EXPECT_TRUE(assets().Load<game::PassProfileItem>("p/frame")->IsUnlocked());  // the frame stays
}

TEST_F(PassDataTest, AClockMovedForwardAndBackNeitherResetsTwiceNorStretchesPremium) {
  BattlePassData* p = Pass();
  p->Initialize();  // Nov 10: reset, next Dec 1
  p->AddPoint(100);
  Climb(p);
  ASSERT_TRUE(Level(p, 0)->IsDone());
  Level(p, 0)->FreeData()->Claim();

  now = At("2027-01-05 12:00:00");  // forward: the January reset runs, next Feb 1
  p->UpdateTime();
  EXPECT_EQ(p->TimeNextReset(), At("2027-02-01 00:00:00"));
  ASSERT_TRUE(p->Active());  // premium bought in the jumped-to month

  struct Step {
    const char* now;
    bool playing;
    const char* nextReset;
    bool premium;
  } steps[] = {
      {"2026-11-12 09:00:00", false, "2026-12-01 00:00:00", true},   // back: nothing resets, nothing plays
      {"2027-01-05 11:59:59", false, "2026-12-01 00:00:00", true},   // still before the last reset
      {"2027-01-05 12:00:00", true, "2027-02-01 00:00:00", false},   // from it on: the clamped reset runs
      {"2027-01-10 12:00:00", true, "2027-02-01 00:00:00", false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.now);
    now = At(s.now);
    p->UpdateTime();
    EXPECT_EQ(p->IsPlaying(), s.playing);
    EXPECT_EQ(p->TimeNextReset(), At(s.nextReset));
    EXPECT_EQ(p->IsActive(), s.premium);
  }
  // The ladder reset by the jump cannot be claimed again in the month it was claimed.
  EXPECT_FALSE(Level(p, 0)->IsCanClaim(false));
}

TEST_F(PassDataTest, TheProgressionStepMovesPointsOneLevelAtATime) {
  BattlePassData* p = Pass();
  p->Initialize();
  // An empty pool only unlocks the current level.
  p->UpdateLevel();
  EXPECT_TRUE(Level(p, 0)->IsUnlocked());
  EXPECT_EQ(Values(p), (std::vector<int>{0, 0, 0}));
  EXPECT_FALSE(Level(p, 1)->IsUnlocked());

  p->AddPoint(250);
  p->UpdateLevel();
  EXPECT_EQ(Values(p), (std::vector<int>{100, 0, 0}));
  EXPECT_EQ(p->Point(), 150);
  p->UpdateLevel();  // a full level that is not done takes nothing more
  EXPECT_EQ(p->Point(), 150);
  Climb(p);
  EXPECT_EQ(Values(p), (std::vector<int>{100, 100, 50}));
  EXPECT_EQ(p->Point(), 0);
  EXPECT_EQ(p->GetCurrentLevelIndex(), 2);
  EXPECT_EQ(p->GetFocus(), Level(p, 2));
  EXPECT_EQ(p->GetBattlePassLevelDataNext(), nullptr);
}

TEST_F(PassDataTest, PremiumOnceAMonthAndTheUltimateExtra) {
  BattlePassData* p = Pass();
  p->Initialize();
  p->AddPoint(40);
  p->UpdateLevel();
  ASSERT_EQ(Level(p, 0)->Value(), 40);
  ASSERT_TRUE(p->UltimateActive());
  EXPECT_EQ(p->Point(), 200);  // two whole levels from the current one
  EXPECT_TRUE(p->IsActive());
  EXPECT_EQ(Energy()->Max(), 15);
  EXPECT_TRUE(assets().Load<game::PassProfileItem>("p/avatar")->IsUnlocked());
  EXPECT_TRUE(game::Data::Get<bool>("frame_pass_unlocked", false));
  Climb(p);
  EXPECT_EQ(Values(p), (std::vector<int>{100, 100, 40}));
  // A second activation is refused: no more points, no second reward.
  EXPECT_FALSE(p->UltimateActive());
  EXPECT_FALSE(p->Active());
  EXPECT_EQ(p->Point(), 0);

  // Only the last level unfinished: its points only; every level done: nothing.
  p->NextStep(2);
  EXPECT_EQ(p->Point(), 100);
  p->isPremium->SetValue(false);
  Level(p, 2)->Done();
  p->point->SetValue(0);
  ASSERT_TRUE(p->UltimateActive());
  EXPECT_EQ(p->Point(), 0);
}

TEST_F(PassDataTest, TheClaimRules) {
  BattlePassData* p = Pass();
  p->Initialize();
  EXPECT_TRUE(p->IsCanClaim());  // before the start popup was passed
  p->FirstStart();
  EXPECT_FALSE(p->IsCanClaim());
  BattlePassLevelData* l = Level(p, 0);
  struct Case {
    const char* what;
    bool done, freeClaimed, premiumClaimed, premium;
    bool levelCanClaim;
  } cases[] = {
      {"not done", false, false, false, true, false},
      {"done, free open", true, false, false, false, true},
      {"free claimed, no premium", true, true, false, false, false},
      {"free claimed, premium bought", true, true, false, true, true},
      {"both claimed", true, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    l->SetIsDone(c.done);
    l->FreeData()->SetIsClaimed(c.freeClaimed);
    l->PremiumData()->SetIsClaimed(c.premiumClaimed);
    p->isPremium->SetValue(c.premium);
    EXPECT_EQ(l->IsCanClaim(c.premium), c.levelCanClaim);
    EXPECT_EQ(p->IsCanClaim(), c.levelCanClaim);
  }
  // An unlocked level in progress does not light the dot, but the finish gathering includes it.
  p->isPremium->SetValue(false);
  l->SetIsDone(false);
  l->FreeData()->SetIsClaimed(false);
  l->Unlock();
  EXPECT_FALSE(p->IsCanClaim());
  EXPECT_EQ(p->GetAllRewardCanClaim().rewards.size(), 1u);
}

TEST_F(PassDataTest, TheBonusBankOpensWithPremiumOnAFinishedLadder) {
  BattlePassData* p = Pass();
  p->Initialize();
  p->AddBonus(1600);  // no premium, ladder not done
  EXPECT_EQ(p->Bank()->Point(), 0);
  ASSERT_TRUE(p->Active());
  p->AddBonus(1600);  // premium, ladder not done
  EXPECT_EQ(p->Bank()->Point(), 0);
  for (auto& l : p->listLevelData) l->Done();
  ASSERT_TRUE(p->IsOpenBonus());
  p->AddBonus(1600);
  EXPECT_EQ(p->Bank()->Max(), 3000);
  game::PassRewardList list;
  p->Bank()->GetAllRewardCanClaim(list);
  ASSERT_EQ(list.rewards.size(), 2u);
  EXPECT_EQ(list.rewards[0]->count, 500);
  EXPECT_EQ(list.rewards[1]->count, 1500);
  EXPECT_EQ(list.rewards[0]->type, game::ERewardType::Coin);
  p->Bank()->DoneAllReward();
  EXPECT_EQ(p->Bank()->Point(), 1600);  // claiming never spends
  EXPECT_FALSE(p->Bank()->IsCanClaim());
  EXPECT_FALSE(p->Bank()->ListData()[2]->IsClaimed());
}

TEST_F(PassDataTest, TheFinishMergeSumsByKindAndKeepsSkins) {
  std::vector<std::unique_ptr<game::RewardData>> made;
  auto add = [&](std::unique_ptr<game::RewardData> r) {
    made.push_back(std::move(r));
    return made.back().get();
  };
  using game::ERewardType;
  std::vector<game::RewardData*> in{
      add(std::make_unique<game::RewardCoinData>(ERewardType::Coin, 100)),
      add(std::make_unique<game::RewardBoosterData>(ERewardType::Booster, 1, game::EBoosterType::Bomb)),
      add(std::make_unique<game::RewardCoinData>(ERewardType::Coin, 200)),
      add(std::make_unique<game::RewardSkinData>(ERewardType::Skin_Character, 1, "skin_king_gold")),
      add(std::make_unique<game::RewardCoinData>(ERewardType::Coin, 50)),
      nullptr,
      add(std::make_unique<game::RewardBoosterData>(ERewardType::Booster, 2, game::EBoosterType::Bomb)),
      add(std::make_unique<game::RewardCoinData>(ERewardType::Coin, 500)),  // the bank's threshold
  };
  game::PassRewardList owner;
  std::vector<game::RewardData*> out = game::MergeRewards(in, owner);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0]->type, ERewardType::Coin);
  EXPECT_EQ(out[0]->count, 850);
  auto* boosters = dynamic_cast<game::RewardBoosterData*>(out[1]);
  ASSERT_NE(boosters, nullptr);
  EXPECT_EQ(boosters->count, 3);
  EXPECT_EQ(boosters->boosterType, game::EBoosterType::Bomb);
  auto* skin = dynamic_cast<game::RewardSkinData*>(out[2]);
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->skinId, "skin_king_gold");
}

TEST_F(PassDataTest, TheSeasonFollowsItsDatesOrFallsBackToTheDefaultType) {
  BattlePassData* p = Pass();
  game::BattlePassSeason winter{"Winter Pass", game::EBattlePassSeason::winter_pass, "2026-12-01 00:00:00",
                                "2027-03-01 00:00:00", {}, {}};
  game::BattlePassSeason openEnded{"Summer", game::EBattlePassSeason::summer_pass, "", "", {}, {}};
  p->battlePassSeasons.insert(p->battlePassSeasons.begin(), {openEnded, winter});
  EXPECT_EQ(p->GetSeason()->seasonName, "Kingdom Pass");  // an empty end never matches
  now = At("2027-01-15 00:00:00");
  EXPECT_EQ(p->GetSeason()->seasonName, "Winter Pass");
  now = At("2027-03-01 00:00:00");  // the end is exclusive
  EXPECT_EQ(p->GetSeason()->seasonName, "Kingdom Pass");
  p->seasonDefault = game::EBattlePassSeason::winter_pass;
  EXPECT_EQ(p->GetSeason()->seasonName, "Winter Pass");
  p->battlePassSeasons.clear();
  EXPECT_EQ(p->GetSeason(), nullptr);
  EXPECT_TRUE(p->Active());  // premium without any season still turns on; there is nothing to collect
  EXPECT_EQ(Energy()->Max(), 5);
}

}  // namespace
}  // namespace passtest
