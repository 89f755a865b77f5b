// The extra modes' unlocks: by default, by ads (reset daily), by the purchase flag.
#include <gtest/gtest.h>

#include "events/modes/EndlessAdventureData.h"
#include "LiveEventsFixture.h"

using namespace game;

namespace {

// Checks when an extra mode counts as unlocked and what the daily reset does to it. SetUp writes
// three modes with different unlock rules, one purchase flag that they share, and a source that
// resets them when its flag is set. The source acts on that flag only in Initialize, so a test
// sets the flag first and then initializes.
class ModesDataTest : public liveevents::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    WriteAsset("m/iap", {{"type", "BoolVariable"}, {"_persistWithGameData", true}, {"_dataKey", "m_iap"}});
    WriteAsset("m/reset", {{"type", "BoolVariable"}, {"_persistWithGameData", true}, {"_dataKey", "m_reset"}});
    WriteAsset("m/ads", {{"type", "EndlessAdventureData"}, {"id", "ads"}, {"isIapBuy", "m/iap"}, {"unlockType", "watch_ad"},
                         {"watchAdCount", 3}});
    WriteAsset("m/free", {{"type", "EndlessAdventureData"}, {"id", "free"}, {"isIapBuy", "m/iap"}, {"isUnlockDefault", true}});
    WriteAsset("m/paid", {{"type", "EndlessAdventureData"}, {"id", "paid"}, {"isIapBuy", "m/iap"}, {"unlockType", "none"}});
    WriteAsset("m/source", {{"type", "EndlessAdventureSource"}, {"id", "modes"}, {"isReset", "m/reset"},
                            {"listData", {"m/ads", "m/free", "m/paid"}}});
  }
  EndlessAdventureData* Mode(const std::string& name) { return Load<EndlessAdventureData>("m/" + name); }
};

TEST_F(ModesDataTest, ThreeAdsUnlockAndTheDailyResetRelocks) {
  EndlessAdventureData* ads = Mode("ads");
  int unlocks = 0;
  auto sub = ads->OnUnlockEvent.Connect(ads->Id(), [&] { ++unlocks; });
  ads->Watch();
  ads->Watch();
  EXPECT_FALSE(ads->IsUnlocked()) << "two of three";
  EXPECT_EQ(ads->WatchAdCountCurrent(), 2);
  ads->Watch();
  EXPECT_TRUE(ads->IsUnlocked());
  // The event comes with the third ad only, not with each ad watched.
  EXPECT_EQ(unlocks, 1);
  EXPECT_TRUE(Data::Get<bool>("ads_unlocked", false));

  auto* source = Load<EndlessAdventureSource>("m/source");
  // The reset flag is still unset, so initializing again must keep an unlock the player has
  // earned.
  source->Initialize();
  EXPECT_TRUE(ads->IsUnlocked()) << "no reset without the day change";
  // Locked by hand, so that the reset has something to restore: a reset that simply locked every
  // mode would fail the check below.
  Mode("free")->SetUnlocked(false);
  Load<BoolVariable>("m/reset")->SetValue(true);
  source->Initialize();
  EXPECT_FALSE(Load<BoolVariable>("m/reset")->Value()) << "the flag is consumed";
  EXPECT_FALSE(ads->IsUnlocked());
  // The ad count goes back too; otherwise fewer than three new ads would unlock the mode again.
  EXPECT_EQ(ads->WatchAdCountCurrent(), 0);
  EXPECT_TRUE(Mode("free")->IsUnlocked()) << "back to its configured start";
  EXPECT_EQ(unlocks, 1) << "a reset tells no unlock";
}

TEST_F(ModesDataTest, ThePurchaseFlagUnlocksEveryMode) {
  // Checked before the flag is set, to show that the purchase makes the difference.
  EXPECT_FALSE(Mode("paid")->IsUnlocked());
  Load<BoolVariable>("m/iap")->SetValue(true);
  // No ad was watched and no mode unlocked by itself, so the shared flag alone has to open the ad
  // mode and the one of type none.
  for (const char* m : {"ads", "free", "paid"}) EXPECT_TRUE(Mode(m)->IsUnlocked()) << m;
  EXPECT_EQ(Load<EndlessAdventureSource>("m/source")->GetDataById("paid"), Mode("paid"));
  EXPECT_EQ(Load<EndlessAdventureSource>("m/source")->GetDataById("nope"), nullptr);
}

}  // namespace
