// A claim in the shipped game: from the home screen, a claimed pack opens the claim popup on the
// overlay, and claiming it grants the coins once and counts them up on the home screen's counter.
#include <gtest/gtest.h>

#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "framework/events/GameEvents.h"
#include "shell/popups/PopupManager.h"
#include "shell_startup/StartupTestSupport.h"
#include "ui/rewards/ClaimRewardPopup.h"
#include "ui/rewards/RewardData.h"
#include "ui/wallet/UserData.h"

namespace {
class ClaimFlowTest : public startuptest::StartupTest {};
}  // namespace

TEST_F(ClaimFlowTest, AClaimFromHomeOpensThePopupAndGrantsItsCoinsOnce) {
  UseGameContent();
  StartEngine();
  ASSERT_TRUE(engine::SceneLoader::Load(world(), "present"));
  RunUntil(0.5);
  assets().Load<game::BoolVariable>("analytics/is_firebase_initialized")->SetValue(true);
  RunUntil(6);
  ASSERT_EQ(LiveScenes(), (std::vector<std::string>{"services", "menu"}));
  const int32_t before = game::UserData::Coin();

  game::ClaimRewardPopupData pack;
  for (const char* key : {"rewards/items/coin_500", "rewards/items/booster_bomb_2", "rewards/items/heart_immortal_1h"})
    pack.rewards.push_back(engine::Ref<game::RewardData>(assets().Load<game::RewardData>(key)));
  pack.reason = game::EResourceReason::purchase;
  pack.placement = "shop";
  pack.description = "Thanks for your purchase!";
  auto* claim = assets().Load<game::ObjectGameEventCustom>("rewards/events/claim_reward");
  ASSERT_NE(claim, nullptr);
  claim->Raise(&pack);
  RunUntil(7);

  auto* overlay = game::PopupManagerRegister::Get("Overlay");
  ASSERT_NE(overlay, nullptr);
  auto* popup = overlay->GetPopup<game::ClaimRewardPopup>();
  ASSERT_NE(popup, nullptr) << "the claim popup is shown over the home screen";
  popup->Claim();
  popup->Claim();  // a double tap
  RunUntil(10);
  EXPECT_EQ(game::UserData::Coin(), before + 500) << "granted exactly once";
  auto* amount = world().Find("Canvas/CoinCounter/Amount");
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->GetComponent<engine::Text>()->text(), std::to_string(before + 500)) << "the counter counted up";
}
