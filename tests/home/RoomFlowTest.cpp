// The shipped rooms as a player meets them: the rooms button opens the decorating mode over the
// garden, stars buy steps (the build animation, the effects), the finished room congratulates with
// confetti, the chest pays its coins once and the living room takes the garden's place; the room
// list then shows the garden done and scrolls to the living room. Frames of each screen are kept.
#include <gtest/gtest.h>

#include "HomeSupport.h"
#include "engine/anim/SkeletonGraphic.h"
#include "home/area/AreaUI.h"
#include "home/build/BuildPopups.h"
#include "scene/render/ParticleEffect.h"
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
