// The shipped rooms as a player meets them: the rooms button opens the decorating mode over the
// garden, stars buy steps (the build animation, the effects), the finished room congratulates with
// confetti, the chest pays its coins once and the living room takes the garden's place; the room
// list then shows the garden done and scrolls to the living room. Frames of each screen are kept.
#include <gtest/gtest.h>

#include "HomeSupport.h"
#include "engine/anim/SkeletonGraphic.h"
#include "home/area/AreaUI.h"
#include "home/build/BuildPopups.h"
#include "ui/effects/ParticleEffect.h"
#include "ui/wallet/UserData.h"

namespace {

using hometest::HomeTest;
using game::UserData;

const char* kGarden[] = {"fence", "flowers", "bench", "fountain"};

class RoomFlowTest : public HomeTest {
 protected:
  std::string Face(const std::string& kind, const char* face) {
    return "Canvas/Views/Panel/HomeView/Room/Room_garden/Items/" + kind + "/Button/Content/" + face;
  }
  /// Buys every step of the garden through the item buttons, in the room's order.
  void BuyTheGarden() {
    for (int round = 0; round < 2; ++round)
      for (const char* kind : kGarden) {
        ASSERT_TRUE(Active(Face(kind, "Active"))) << kind << " round " << round;
        TapAt(Face(kind, "Active"));
        Run(1.1);  // the build animation
      }
  }
};

TEST_F(RoomFlowTest, ADecoratedRoomPaysItsGiftOnceAndTheNextRoomTakesItsPlace) {
  ToHome();
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(Rooms()->BuildDataCurrent()->id, "garden");
  EXPECT_FALSE(Active("Canvas/RoomsButton/Dot")) << "no stars, nothing to buy";
  UserData::AddStar(20);
  Run(0.2);
  EXPECT_TRUE(Active("Canvas/RoomsButton/Dot")) << "stars cover a step";
  Shot("home_room_garden.png");

  TapAt("Canvas/RoomsButton");
  Run(0.3);
  ASSERT_TRUE(Screen()->IsOpen());
  EXPECT_TRUE(Active("Canvas/RoomCloseButton"));
  EXPECT_FALSE(Active("Canvas/PlayButton")) << "the home elements move away while decorating";
  Shot("home_decorate_open.png");

  // One step of the fountain, caught in its build animation and its sparkles.
  TapAt(Face("fountain", "Active"));
  Run(0.3);
  EXPECT_EQ(UserData::Star(), 18);
  EXPECT_EQ(Rooms()->BuildDataCurrent()->TotalItemDataBuildCompleted(), 1);
  EXPECT_TRUE(Item("fountain")->IsBuilding());
  Shot("home_decorate_building.png");
  Run(0.8);
  EXPECT_FALSE(Item("fountain")->IsBuilding());
  EXPECT_EQ(Item("fountain")->model->startingAnimation, "idle") << "the new look loops after the build";

  // The rest of the garden; the last step starts the completion.
  game::Data::Set<int32_t>("build_item_fountain_level", 2);
  for (const char* kind : {"fence", "flowers", "bench"}) {
    TapAt(Face(kind, "Active"));
    Run(1.1);
  }
  for (const char* kind : kGarden) {
    if (game::Data::Get<int32_t>(std::string("build_item_") + kind + "_level", 1) == 3) continue;
    TapAt(Face(kind, "Active"));
    Run(1.1);
  }
  EXPECT_TRUE(Screen()->View()->IsComplete());
  EXPECT_FALSE(Active("Canvas/RoomCloseButton")) << "no leaving before the gift";
  Run(1.5);
  ASSERT_TRUE(MenuShowing<game::BuildingCongratulationPopup>());
  Run(0.8);
  auto* confetti = MenuPopup<game::BuildingCongratulationPopup>()->fxConfetti.Get();
  ASSERT_NE(confetti, nullptr);
  EXPECT_GT(confetti->ParticleCount(), 0u) << "the confetti flies";
  Shot("home_congratulation.png");

  // The gift: two taps on its button show one chest.
  engine::GameObject* gift = MenuPopup<game::BuildingCongratulationPopup>()->gameObject()->Find("Panel/GiftButton");
  TapOn(gift);
  Run(1.2);
  ASSERT_TRUE(MenuShowing<game::GiftBuildCompletePopup>());
  Shot("home_gift_chest.png");
  const int32_t coins = UserData::Coin();
  engine::GameObject* collect = MenuPopup<game::GiftBuildCompletePopup>()->gameObject()->Find("Panel/CollectButton");
  TapOn(collect);
  Run(0.1);
  Shot("home_gift_coins.png");
  Tap(CenterOf(collect));
  Run(1.0);
  EXPECT_EQ(UserData::Coin(), coins + 150) << "paid once";
  EXPECT_TRUE(game::Data::Get<bool>("build_garden_isRewardClaimed", false));
  EXPECT_FALSE(MenuShowing<game::GiftBuildCompletePopup>());
  EXPECT_EQ(Rooms()->BuildDataCurrent()->id, "living");
  ASSERT_NE(Screen()->View(), nullptr);
  EXPECT_EQ(Screen()->View()->gameObject()->Name(), "Room_living");
  EXPECT_FALSE(Screen()->IsOpen()) << "every rebuild closes the decorating mode";
  EXPECT_TRUE(Active("Canvas/PlayButton"));
  EXPECT_EQ(assets().Load<game::IntVariable>("home/variables/room_complete_stat")->GetValue(), 1);
  Run(1.0);
  Shot("home_room_living.png");

  // The room list: the garden done, the living room unlocked and scrolled to.
  TapAt("Canvas/TabBar/TabRooms");
  Run(1.2);
  auto* list = At("Canvas/Views/Panel/AreaView")->GetComponent<game::AreaUI>();
  ASSERT_EQ(list->Elements().size(), 3u);
  EXPECT_TRUE(list->Elements()[0]->IsCompleted());
  EXPECT_TRUE(list->Elements()[1]->IsUnlocked());
  EXPECT_FALSE(list->Elements()[2]->IsUnlocked());
  EXPECT_EQ(assets().Load<game::IntVariable>("home/variables/room_unlocked_index")->GetValue(), 1);
  Shot("home_room_list.png");
  TapOn(list->Elements()[0]->gameObject()->Find("ViewButton"));
  Run(3.0);
  ASSERT_NE(list->Preview(), nullptr);
  EXPECT_EQ(list->PreviewData()->id, "garden");
  Shot("home_room_preview.png");
}

}  // namespace

namespace {

class RoomEdgeTest : public HomeTest {
 protected:
  /// On the home screen with the garden one step short of finished (the fence), with `stars`.
  void OneStepShort(int stars = 1) {
    ToHome();
    for (const char* kind : kGarden) game::Data::Set<int32_t>(std::string("build_item_") + kind + "_level", 3);
    game::Data::Set<int32_t>("build_item_fence_level", 2);
    UserData::SetStar(stars);
    Screen()->RefreshUI();
    Run(0.1);
  }
  std::string Fence(const char* face) { return "Canvas/Views/Panel/HomeView/Room/Room_garden/Items/fence/Button/Content/" + std::string(face); }
};

TEST_F(RoomEdgeTest, AShortBalanceShowsTheEarnFaceAndBuysNothing) {
  OneStepShort(0);
  TapAt("Canvas/RoomsButton");
  Run(0.3);
  EXPECT_FALSE(Active(Fence("Active")));
  ASSERT_TRUE(Active(Fence("Inactive")));
  EXPECT_FALSE(Item("fence")->TryUpgrade()) << "the step is refused without the stars";
  EXPECT_EQ(UserData::Star(), 0);
  EXPECT_EQ(game::Data::Get<int32_t>("build_item_fence_level", 0), 2);
  EXPECT_FALSE(Item("bench")->TryUpgrade()) << "a full item has no step";
  TapAt(Fence("Inactive"));
  Run(0.8);
  ASSERT_TRUE(MenuShowing<game::EarnStarPopup>());
  Shot("home_earn_stars.png");
  TapOn(MenuPopup<game::EarnStarPopup>()->gameObject()->Find("Panel/PlayButton"));
  Run(1.5);
  EXPECT_EQ(LiveScenes(), (std::vector<std::string>{"services", "gameplay"})) << "the play button starts a level";
}

TEST_F(RoomEdgeTest, ACompletionCutOffByADisableComesBackOnTheNextEnable) {
  OneStepShort();
  TapAt("Canvas/RoomsButton");
  Run(0.3);
  TapAt(Fence("Active"));
  Run(0.5);
  ASSERT_TRUE(Screen()->IsCompleting());
  At("Canvas/RoomScreen")->SetActive(false);  // inside the congratulation's delay
  EXPECT_FALSE(Screen()->IsCompleting());
  Run(2.0);
  EXPECT_FALSE(MenuShowing<game::BuildingCongratulationPopup>());
  At("Canvas/RoomScreen")->SetActive(true);
  Run(2.0);
  EXPECT_TRUE(MenuShowing<game::BuildingCongratulationPopup>()) << "the finished room still offers its gift";
}

TEST_F(RoomEdgeTest, TheChestShownAgainPaysNothing) {
  OneStepShort();
  TapAt("Canvas/RoomsButton");
  Run(0.3);
  TapAt(Fence("Active"));
  Run(2.5);
  ASSERT_TRUE(MenuShowing<game::BuildingCongratulationPopup>());
  auto* congrats = MenuPopup<game::BuildingCongratulationPopup>();
  congrats->OnShowGiftCompleteRoomPopup();
  congrats->OnShowGiftCompleteRoomPopup();
  Run(1.5);
  ASSERT_TRUE(MenuShowing<game::GiftBuildCompletePopup>());
  const int32_t coins = UserData::Coin();
  MenuPopup<game::GiftBuildCompletePopup>()->OnClaimCoin();
  MenuPopup<game::GiftBuildCompletePopup>()->OnClaimCoin();
  Run(1.5);
  EXPECT_EQ(UserData::Coin(), coins + 150);
  EXPECT_EQ(Rooms()->GetAreasName(), "room2_0");
  // The chest again (the current room is now the unfinished living room): nothing to pay.
  MenuLayer()->Show<game::GiftBuildCompletePopup>(true, true, {}, game::PopupShowOption::DoNothing);
  Run(1.0);
  MenuPopup<game::GiftBuildCompletePopup>()->OnClaimCoin();
  Run(1.0);
  EXPECT_EQ(UserData::Coin(), coins + 150) << "no second payment";
  EXPECT_FALSE(game::Data::Get<bool>("build_living_isRewardClaimed", false));
  // The last room, whose gift is paid, stays current: its chest pays nothing either.
  for (const char* kind : {"lamp", "sofa", "rug", "table", "window", "bed", "wardrobe", "plant"})
    game::Data::Set<int32_t>(std::string("build_item_") + kind + "_level", 3);
  game::Data::Set<bool>("build_living_isRewardClaimed", true);
  game::Data::Set<bool>("build_bedroom_isRewardClaimed", true);
  MenuLayer()->Show<game::GiftBuildCompletePopup>(true, true, {}, game::PopupShowOption::DoNothing);
  Run(1.0);
  MenuPopup<game::GiftBuildCompletePopup>()->OnClaimCoin();
  Run(1.0);
  EXPECT_EQ(UserData::Coin(), coins + 150);
  EXPECT_EQ(Rooms()->BuildDataCurrent()->id, "bedroom");
  EXPECT_EQ(Rooms()->GetAreasName(), "room4_8");
}

}  // namespace
