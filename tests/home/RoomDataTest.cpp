// The room data over hand-written rooms: item levels and looks (the stored level read within
// 1..N), the room totals with a listed-twice item, the current room and its label, the affordable
// rule, and the content faults that are logged and worked around.
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "framework/data/Data.h"
#include "home/build/BuildData.h"
#include "support/LogCapture.h"
#include "ui/wallet/UserData.h"

namespace {

using game::BuildData;
using game::BuildItemData;
using game::BuildManagerData;
using game::Data;
using game::UserData;

// Writes small JSON assets per test and loads them back through the asset store, so each test
// states its whole content. Progress does not live in those assets: it is kept under string keys
// in Data, such as build_item_<id>_level and build_<room id>_isRewardClaimed, which the tests set
// directly to place a room at any stage. Assets have to be written before the load that reads
// them.
class RoomDataTest : public datatest::DataEngineTest {
 protected:
  void SetUp() override {
    DataEngineTest::SetUp();
    Start();
  }
  /// An item "<id>" with looks priced `prices` (the first price is never charged).
  void WriteItem(const std::string& id, std::vector<int> prices) {
    // An explicit array keeps an empty price list as [], since a default nlohmann::json value
    // would be written as null.
    nlohmann::json configs = nlohmann::json::array();
    for (int p : prices) configs.push_back({{"price", p}});
    WriteAsset("items/" + id, {{"type", "BuildItemData"}, {"id", id}, {"configs", configs}});
  }
  // Item ids are passed on as given, in order and with repeats, so a test can list one item twice.
  // Each must match an id written with WriteItem or WriteAsset.
  void WriteRoom(const std::string& id, std::vector<std::string> items, int reward = 100) {
    nlohmann::json list = nlohmann::json::array();
    for (auto& i : items) list.push_back("items/" + i);
    WriteAsset("rooms/" + id, {{"type", "BuildData"}, {"id", id}, {"rewardValue", reward}, {"viewTemplate", "prefabs/x"},
                               {"listData", list}});
  }
  // The asset name is fixed, so a test needing a second manager has to write it under another
  // name, as the last test does.
  BuildManagerData* Manager(std::vector<std::string> rooms) {
    nlohmann::json list = nlohmann::json::array();
    for (auto& r : rooms) list.push_back("rooms/" + r);
    WriteAsset("manager", {{"type", "BuildManagerData"}, {"id", "m"}, {"listData", list}});
    return assets().Load<BuildManagerData>("manager");
  }
  BuildItemData* Item(const std::string& id) { return assets().Load<BuildItemData>("items/" + id); }
};

TEST_F(RoomDataTest, AnItemsStoredLevelPicksItsLookAndPriceWithinItsLooks) {
  WriteItem("one", {5});
  WriteItem("three", {0, 2, 4});
  struct Case {
    const char* item;
    // No value means the key is removed, which is a different case from a stored 0.
    std::optional<int> stored;
    // Levels count from 1 and looks from 0, so look is level - 1. The price is that of the next
    // look, or of the last look once full: {0, 2, 4} at level 2 costs configs[2] = 4, and at level
    // 3 still reads 4.
    int level, look, price;
    bool full;
    int steps, bought;
  };
  const Case cases[] = {
      {"one", std::nullopt, 1, 0, 5, true, 0, 0},   // a single look is full from the start
      {"three", std::nullopt, 1, 0, 2, false, 2, 0},  // new: the first look, the second look's price
      {"three", 2, 2, 1, 4, false, 2, 1},
      {"three", 3, 3, 2, 4, true, 2, 2},
      {"three", 0, 1, 0, 2, false, 2, 0},            // a stored 0 reads as new (no configs[-1])
      {"three", -7, 1, 0, 2, false, 2, 0},
      {"three", 99, 3, 2, 4, true, 2, 2},            // past the end reads as full
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " stored " + (c.stored ? std::to_string(*c.stored) : "nothing"));
    BuildItemData* item = Item(c.item);
    ASSERT_NE(item, nullptr);
    // The key is written or removed on every pass, so no row depends on what the row before it
    // stored.
    if (c.stored) Data::Set<int32_t>(item->LevelKey(), *c.stored);
    else Data::Remove(item->LevelKey());
    EXPECT_EQ(item->Level(), c.level);
    // Addresses are compared, so the look must be the very entry in configs and not one that
    // merely has an equal price.
    EXPECT_EQ(&item->CurrentConfig(), &item->configs[size_t(c.look)]);
    EXPECT_EQ(item->Price(), c.price);
    EXPECT_EQ(item->IsUnlocked(), c.full);
    EXPECT_EQ(item->GetLevelUpgradeCount(), c.steps);
    EXPECT_EQ(item->GetLevelUnlockedCount(), c.bought);
  }
}

TEST_F(RoomDataTest, UnlockRaisesTheLevelOnceAStepAndNeverPastFull) {
  WriteItem("three", {0, 2, 4});
  BuildItemData* item = Item("three");
  int told = 0;
  auto sub = item->OnUnlocked.Connect(engine::ObjectId{}, [&] { ++told; });
  EXPECT_TRUE(item->Unlock());
  EXPECT_TRUE(item->Unlock());
  EXPECT_FALSE(item->Unlock()) << "full";
  // The key is spelled out here instead of taken from LevelKey(), so a change to the saved key's
  // format fails the test. Two steps took the level from 1 to 3.
  EXPECT_EQ(Data::Get<int32_t>("build_item_three_level", 0), 3);
  EXPECT_EQ(told, 2);
}

TEST_F(RoomDataTest, TheAffordableRuleCountsOnlyItemsShortOfFull) {
  WriteItem("three", {0, 2, 4});
  WriteItem("done", {0, 1});
  WriteRoom("r", {"three", "done"});
  Manager({"r"});
  BuildData* room = assets().Load<BuildData>("rooms/r");
  // Level 2 of two looks is full. The item's Price() would still be 1, so the one-star row below
  // holds only if the room skips full items.
  Data::Set<int32_t>("build_item_done_level", 2);
  struct Case {
    int stars;
    bool canBuy;
  } cases[] = {{2, true}, {1, false}, {0, false}};
  for (const Case& c : cases) {
    UserData::SetStar(c.stars);
    EXPECT_EQ(Item("three")->IsCanBuy(), c.canBuy) << c.stars << " stars";
    EXPECT_EQ(room->IsCanBuy(), c.canBuy) << c.stars << " stars";
  }
  UserData::SetStar(100);
  EXPECT_FALSE(Item("done")->IsCanBuy()) << "a full item has no step to buy, whatever the stars";
  Data::Set<int32_t>("build_item_three_level", 3);
  EXPECT_FALSE(room->IsCanBuy()) << "a finished room has nothing to buy";
}

TEST_F(RoomDataTest, RoomsBecomeCurrentInOrderAndTheLabelFollowsGiftsAndSteps) {
  WriteItem("a", {0, 1, 1});
  WriteItem("b", {0, 1});
  WriteItem("c", {0, 2, 2});
  // Steps are looks minus one: 2 for "a" and 1 for "b", so 3 in total. Counting the repeat would
  // give 5.
  WriteRoom("room_a", {"a", "b", "a"});  // "a" listed twice counts once
  WriteRoom("room_b", {"c"});
  BuildManagerData* m = Manager({"room_a", "room_b"});
  BuildData* first = assets().Load<BuildData>("rooms/room_a");
  BuildData* second = assets().Load<BuildData>("rooms/room_b");
  EXPECT_EQ(first->ListData().size(), 2u);
  EXPECT_EQ(first->TotalItemDataBuild(), 3);
  // Pointer equality relies on the manager's list and a direct load by path giving the same
  // object.
  EXPECT_EQ(m->BuildDataCurrent(), first);
  // The label is the number of completed rooms plus one, then the steps bought in the current
  // room.
  EXPECT_EQ(m->GetAreasName(), "room1_0");
  Data::Set<int32_t>("build_item_a_level", 3);
  EXPECT_EQ(m->GetAreasName(), "room1_2");
  // Item "b" is still at level 1 here: Reward() records the gift without needing every step
  // bought.
  first->Reward();
  EXPECT_EQ(Data::Get<bool>("build_room_a_isRewardClaimed", false), true);
  EXPECT_EQ(m->BuildDataCurrent(), second) << "the gift of the first room makes the second current";
  EXPECT_EQ(m->GetAreasName(), "room2_0");
  Data::Set<int32_t>("build_item_c_level", 2);
  second->Reward();
  EXPECT_EQ(m->BuildDataCurrent(), second) << "after the last gift the last room stays";
  EXPECT_EQ(m->BuildCompletedCount(), 2);
  // Two completed rooms give 3 even though only two exist, and the 1 is the step bought for "c",
  // because the last room is still the current one.
  EXPECT_EQ(m->GetAreasName(), "room3_1");
  EXPECT_EQ(m->GetNextBuildData(first), second);
  EXPECT_EQ(m->GetNextBuildData(second), nullptr);
  EXPECT_EQ(m->GetNextBuildData(nullptr), nullptr);
  EXPECT_EQ(m->GetBuildDataByIndex(-1), nullptr);
  EXPECT_EQ(m->GetBuildDataByIndex(2), nullptr);
  // A completed mark without the gift also moves the rule on.
  Data::Set<bool>("build_room_a_isRewardClaimed", false);
  // With the first room's gift flag back to false, only its completed mark keeps it from becoming
  // current again.
  first->Complete();
  Data::Set<bool>("build_room_b_isRewardClaimed", false);
  EXPECT_EQ(m->BuildDataCurrent(), second);
}

TEST_F(RoomDataTest, ContentFaultsAreLoggedAndLeftOut) {
  // Capture starts before any asset is loaded, so messages logged during loading are caught too.
  testsupport::LogCapture log;
  WriteAsset("items/empty", {{"type", "BuildItemData"}, {"id", "empty"}, {"configs", nlohmann::json::array()}});
  WriteItem("cheap", {0, -3});
  WriteRoom("r", {"empty", "cheap"});
  BuildManagerData* m = Manager({"r"});
  BuildData* room = m->BuildDataCurrent();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->ListData().size(), 1u) << "the item without looks is left out";
  // At level 1 the next look is configs[1], priced -3, which is read as 0. The log message below
  // uses the same zero-based index, "look 1".
  EXPECT_EQ(Item("cheap")->Price(), 0) << "a negative price costs nothing instead of paying stars";
  EXPECT_EQ(Item("empty")->Level(), 1);
  EXPECT_NE(log.text().find("[BuildManagerData] item 'empty' of room 'r' has no looks"), std::string::npos);
  EXPECT_NE(log.text().find("[BuildManagerData] item 'cheap' look 1 costs -3"), std::string::npos);

  BuildManagerData* none = [&] {
    WriteAsset("empty_manager", {{"type", "BuildManagerData"}, {"id", "e"}, {"listData", nlohmann::json::array()}});
    return assets().Load<BuildManagerData>("empty_manager");
  }();
  // With no room to fall back on, the current room is null and the label is an empty optional, so
  // callers have to check both.
  EXPECT_EQ(none->BuildDataCurrent(), nullptr);
  EXPECT_FALSE(none->GetAreasName().has_value()) << "no label rather than a crash";
  EXPECT_NE(log.text().find("lists no room"), std::string::npos);
}

}  // namespace
