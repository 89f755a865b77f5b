// Hearts on an injected clock: regeneration catch-up, a clock set back, unlimited periods, clamping
// and persistence across a fresh start of the store.
#include "LevelFlowSupport.h"
#include "framework/data/Data.h"
#include "level/energy/EnergyData.h"

using namespace levelflowtest;
using game::EnergyData;

namespace {

// The tests spend, add and regenerate hearts while moving an injected clock by hand, so no real
// time passes. Load writes the two assets and returns the energy object; Refresh then turns the
// time that has passed into hearts, so it follows an Advance wherever the new count matters.
class EnergyTest : public LevelFlowTest {
 protected:
  EnergyData* Load() {
    WriteAsset("lf/hearts", {{"type", "IntVariable"}});
    WriteAsset("lf/energy", {{"type", "EnergyData"}, {"id", "energy"}, {"amount", "lf/hearts"}});
    return assets().Load<EnergyData>("lf/energy");
  }
};

TEST_F(EnergyTest, CatchUpAddsWholeIntervalsAndKeepsTheRunningPart) {
  EnergyData* e = Load();
  e->Refresh();
  EXPECT_EQ(e->Count(), 120);
  e->Minus(20);
  EXPECT_EQ(e->Count(), 100);
  // Starts the interval at the present moment. The 150 s that follow are then two whole intervals
  // of 60 s and 30 s of a third: 100 + 2 = 102, with 30 s to go.
  e->ResetTimeIncrease();
  Advance(150);
  e->Refresh();
  EXPECT_EQ(e->Count(), 102);
  EXPECT_EQ(e->TimeRemainingToIncrease(), 30);
  EXPECT_EQ(assets().Load<game::IntVariable>("lf/hearts")->GetValue(), 102);
}

TEST_F(EnergyTest, AClockSetBackRestartsTheIntervalAndCapsUnlimitedTime) {
  EnergyData* e = Load();
  e->Refresh();
  e->Minus(30);
  e->ResetTimeIncrease();
  e->SetImmortal(600);
  Advance(-86400);  // the device clock goes back a day
  EXPECT_EQ(e->TimeRemainingToIncrease(), 60) << "never more than one interval";
  EXPECT_EQ(e->ImmortalTimeRemaining(), 600) << "never more than the period's duration";
  e->Refresh();
  Advance(60);
  e->Refresh();
  // 120 - 30 = 90, plus one for the 60 s after the clock was set back.
  EXPECT_EQ(e->Count(), 91) << "regeneration goes on from the new now";
}

TEST_F(EnergyTest, UnlimitedTimeAddsUpAndBlocksSpending) {
  EnergyData* e = Load();
  e->Refresh();
  e->SetImmortal(3600);
  Advance(3000);
  // 600 s of the first hour are left, so the new total is 600 + 3600 = 4200, not 7200.
  e->AddImmortal(3600);
  EXPECT_EQ(e->ImmortalDuration(), 4200);
  EXPECT_EQ(e->ImmortalTimeRemaining(), 4200);
  e->Minus(15);
  EXPECT_EQ(e->Count(), 120);
  Advance(4200);
  e->Refresh();
  EXPECT_FALSE(e->IsImmortal());
  EXPECT_EQ(e->ImmortalDuration(), 0);
}

TEST_F(EnergyTest, CountsClampAndSurviveAFreshStart) {
  EnergyData* e = Load();
  e->Refresh();
  e->Minus(110);
  e->Minus(15);
  EXPECT_EQ(e->Count(), 0) << "not -5";
  e->Add(200);
  EXPECT_EQ(e->Count(), 120);
  e->SetMax(150);
  // A higher maximum adds no hearts by itself: 120 - 40 = 80.
  e->Minus(40);
  game::Data::Save();
  Start();  // a new process over the same folder
  EXPECT_EQ(e->Count(), 80);
  EXPECT_EQ(e->Max(), 150);
  EXPECT_TRUE(e->IsInitialized());
  e->ResetMax();
  EXPECT_EQ(e->Max(), 120);
  // Far above the maximum of 120, so the count must be clamped when it is read.
  game::Data::Set<int32_t>("energy_count", 1'000'000);  // a hostile store
  EXPECT_EQ(e->Count(), 120);
}

}  // namespace
