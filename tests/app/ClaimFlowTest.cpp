// A claim in the shipped game: from the home screen, a claimed pack opens the claim popup on the
// overlay, and claiming it grants the coins once and counts them up on the home screen's counter;
// its coins and stars fly to their counters (a frame with both in the air is kept as
// claim_fly_home.png in the test's own folder), and in the gameplay scene announced items rise.
#include <gtest/gtest.h>

#include "engine/render/SurfaceRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "framework/events/GameEvents.h"
#include "shell/popups/PopupManager.h"
#include "level_flow/ShippedLevelSupport.h"
#include "shell_startup/StartupTestSupport.h"
#include "support/ShotFolder.h"
#include "engine/ui/RectTransform.h"
#include "ui/collect/CollectRewardUIManager.h"
#include "ui/rewards/ClaimRewardPopup.h"
#include "ui/views/SwapLayout.h"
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

TEST_F(ClaimFlowTest, AClaimFliesItsCoinsAndStarsToTheCountersFromAnyTab) {
  UseGameContent();
  StartEngine();
  engine::SurfaceRenderer renderer;
  const testsupport::ShotFolder shots;
  engine_->SetRenderer(&renderer);
  engine_->drawFrames = false;  // only the kept frame is drawn
  ASSERT_TRUE(engine::SceneLoader::Load(world(), "present"));
  RunUntil(0.5);
  assets().Load<game::BoolVariable>("analytics/is_firebase_initialized")->SetValue(true);
  RunUntil(6);
  ASSERT_EQ(LiveScenes(), (std::vector<std::string>{"services", "menu"}));
  const int32_t coins = game::UserData::Coin(), stars = game::UserData::Star();
  auto* starText = world().Find("Canvas/StarCounter/Amount");
  ASSERT_NE(starText, nullptr) << "the star counter is on the home screen";
  EXPECT_EQ(starText->GetComponent<engine::Text>()->text(), std::to_string(stars));

  // The player is on the guide tab when the claim comes: it takes them home first.
  auto* views = world().Find("Canvas/Views")->GetComponent<game::SwapLayout>();
  views->ChangeView(3);
  RunUntil(7);
  ASSERT_EQ(views->CurrentPage(), 3);

  game::RewardData star(game::ERewardType::Star, 10);
  star.SetIcon(assets().Load<engine::Sprite>("sprites/rewards/star"));
  game::ClaimRewardPopupData pack;
  for (const char* key : {"rewards/items/coin_500", "rewards/items/booster_bomb_2"})
    pack.rewards.push_back(engine::Ref<game::RewardData>(assets().Load<game::RewardData>(key)));
  pack.rewards.push_back(engine::Ref<game::RewardData>(&star));
  pack.reason = game::EResourceReason::reward;
  pack.placement = "debug_popup";
  assets().Load<game::ObjectGameEventCustom>("rewards/events/claim_reward")->Raise(&pack);
  RunUntil(8);
  EXPECT_EQ(views->CurrentPage(), 2) << "the claim took the player to the home screen";
  auto* popup = game::PopupManagerRegister::Get("Overlay")->GetPopup<game::ClaimRewardPopup>();
  ASSERT_NE(popup, nullptr);

  auto* flyer = world().Find("RewardEffects/CollectMoveTo")->GetComponent<game::CollectRewardMoveToUIManger>();
  engine::GameObject* coinIcon = world().Find("Canvas/CoinCounter/Icon");
  engine::GameObject* starIcon = world().Find("Canvas/StarCounter/Icon");
  ASSERT_TRUE(flyer && coinIcon && starIcon);
  ASSERT_EQ(flyer->moveToConfigs.size(), 2u);
  EXPECT_EQ(flyer->moveToConfigs[0].to.Get(), coinIcon) << "the counters named their icons as landing points";
  EXPECT_EQ(flyer->moveToConfigs[1].to.Get(), starIcon);
  popup->Claim();
  size_t most = 0;
  float coinPulse = 1, starPulse = 1;
  bool kept = false;
  const double claimedAt = Now();
  for (double end = Now() + 4; Now() < end;) {
    Frames();
    if (!kept && Now() >= claimedAt + 0.9) {  // both in the air: kept as claim_fly_home.png
      engine_->Render();
      kept = shots.Save(renderer, "claim_fly_home.png");
    }
    most = std::max(most, flyer->CopyCount());
    coinPulse = std::max(coinPulse, coinIcon->transform().localScale().x);
    starPulse = std::max(starPulse, starIcon->transform().localScale().x);
  }
  // The coin and the star fly (the booster has no counter on this screen), land and pulse their
  // counters, which count up.
  EXPECT_EQ(most, 2u);
  EXPECT_TRUE(kept);
  EXPECT_EQ(flyer->CopyCount(), 0u);
  EXPECT_GT(coinPulse, 1.1f);
  EXPECT_GT(starPulse, 1.1f);
  EXPECT_EQ(game::UserData::Coin(), coins + 500);
  EXPECT_EQ(game::UserData::Star(), stars + 10);
  EXPECT_EQ(starText->GetComponent<engine::Text>()->text(), std::to_string(stars + 10));
  EXPECT_FLOAT_EQ(coinIcon->transform().localScale().x, 1.0f);
}

// The gameplay scene of a game started as the program starts it.
class ClaimFlowInALevelTest : public shippedlevel::ShippedLevelTest {};

TEST_F(ClaimFlowInALevelTest, InTheGameplaySceneAnnouncedItemsRiseAndFade) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  auto* rise = world().Find("CollectRise")->GetComponent<game::CollectRewardUpUIManger>();
  ASSERT_NE(rise, nullptr);
  engine::GameObject* item = world().Find("CollectRise")->CreateChild("Item");
  item->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
  item->transform().SetPosition({300, 900});
  game::CollectRewardInfo info;
  info.template_ = item;
  info.rewardData = assets().Load<game::RewardData>("rewards/items/booster_bomb_2");
  info.posGroup = {300, 900};
  assets().Load<game::CollectRewardEvent>("rewards/events/collect_reward")->Raise(info);
  EXPECT_EQ(rise->CopyCount(), 1u);
  RunUntil(Now() + 0.9);
  EXPECT_EQ(rise->CopyCount(), 1u);
  RunUntil(Now() + 0.8);
  EXPECT_EQ(rise->CopyCount(), 0u) << "risen, faded and gone";
}
