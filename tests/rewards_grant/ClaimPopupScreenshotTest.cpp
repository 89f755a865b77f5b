// The claim popup from the real content over a menu-like screen with the heads-up coin counter:
// a bought pack of three rewards is raised on the claim event, drawn and kept as claim_reward.png
// in the test's own folder; claiming grants the pack and the counter counts to the new balance.
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/energy/EnergyData.h"
#include "shell/popups/PopupManager.h"
#include "framework/time/TimeUtils.h"
#include "ui/rewardgroups/RewardGroupUI.h"
#include "ui/rewards/ClaimRewardPopup.h"
#include "ui/rewards/RewardManager.h"
#include "ui/wallet/TextDisplay.h"
#include "ui/wallet/UserData.h"
#include "support/MenuScene.h"
#include "support/ShotFolder.h"

using namespace game;
using namespace testsupport;

class ClaimScreenshot : public datatest::DataFolderTest {};

TEST_F(ClaimScreenshot, APackOfThreeRewardsOverTheMenu) {
  Start();
  // The device clock stands still, so the granted hour of unlimited hearts reads back whole.
  const DateTime now = DateTime::FromFields(2026, 12, 26, 10, 0, 0, 0, DateTimeKind::Local);
  TimeUtils::SetClock([now] { return now; });
  RegisterGameTypes();
  PopupManagerRegister::Clear();
  UserData::OnCoinChanged.Clear();
  engine::Engine e;
  engine::SurfaceRenderer renderer;
  const testsupport::ShotFolder shots;
  e.SetRenderer(&renderer);
  App::Create(e.world());
  UserData::SetCoin(1250);
  engine::Scene* scene = MenuScene(e);

  // A menu-like screen: the coin counter at the top, a title and a play button.
  engine::GameObject* canvas = MenuCanvas(scene);
  engine::Text* amountText = AddCoinCounter(e, canvas, 0.5f, true).amount;
  MenuTitle(canvas);
  engine::GameObject* play = UiBox(canvas, "Play", {0.5f, 0}, {0.5f, 0}, {0, 260}, {520, 180});
  auto* pi = play->AddComponent<engine::Image>();
  pi->sprite = e.assets().Load<engine::Sprite>("sprites/button");
  pi->type = engine::ImageType::Sliced;
  Label(UiBox(play, "Label", {0, 0}, {1, 1}, {0, 6}, {0, 0}), "Play", 72, engine::Color{0.11f, 0.42f, 0.14f, 1});

  // The overlay layer of the services scene, serving the claim popup too.
  ClaimOverlay claim = AddClaimOverlay(e, scene);
  ASSERT_NE(claim.layer, nullptr);
  e.Frame(1.0f / 60);

  // A bought starter pack pays through the claim event.
  ClaimRewardPopupData pack;
  RaiseStarterPack(e, claim.claims, pack);
  for (int i = 0; i < 40; ++i) e.Frame(1.0f / 60);

  auto* popup = claim.overlay->GetPopup<ClaimRewardPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->rewradGroup.Get(), nullptr);
  ASSERT_EQ(popup->rewradGroup->Items().size(), 3u);
  EXPECT_EQ(popup->rewradGroup->Items()[1]->txtValue->text(), "x2");
  EXPECT_EQ(popup->rewradGroup->Items()[2]->txtValue->text(), "1h");
  EXPECT_EQ(amountText->text(), "1250");
  e.Render();
  ASSERT_TRUE(shots.Save(renderer, "claim_reward.png"));
  engine::Color panel = renderer.PixelAt(90, 700);
  EXPECT_GT(panel.r, 0.9f) << "the cream panel";

  popup->Claim();
  for (int i = 0; i < 60; ++i) e.Frame(1.0f / 60);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(UserData::Coin(), 1750);
  EXPECT_EQ(amountText->text(), "1750") << "the counter counted to the new balance";
  EXPECT_EQ(e.assets().Load<EnergyData>("rewards/owners/energy")->ImmortalTimeRemaining(), 3600);
  e.Render();
  ASSERT_TRUE(shots.Save(renderer, "claim_reward_claimed.png"));
  UserData::OnCoinChanged.Clear();
  PopupManagerRegister::Clear();
  TimeUtils::SetClock(nullptr);
}
