// The claim popup from the real content over a menu-like screen with the heads-up coin counter:
// a bought pack of three rewards is raised on the claim event, drawn and kept as claim_reward.png
// beside the test binary; claiming grants the pack and the counter counts to the new balance.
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
#include "shell/time/TimeUtils.h"
#include "ui/rewardgroups/RewardGroupUI.h"
#include "ui/rewards/ClaimRewardPopup.h"
#include "ui/rewards/RewardManager.h"
#include "ui/wallet/TextDisplay.h"
#include "ui/wallet/UserData.h"

using namespace game;

namespace {
engine::GameObject* UiBox(engine::GameObject* parent, const char* name, engine::Vec2 aMin, engine::Vec2 aMax,
                          engine::Vec2 pos, engine::Vec2 size) {
  engine::GameObject* o = parent->CreateChild(name);
  auto* r = o->AddComponent<engine::RectTransform>();
  r->SetAnchors(aMin, aMax);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(pos);
  return o;
}
engine::Text* Label(engine::GameObject* o, const std::string& s, int size, engine::Color outline) {
  auto* t = o->AddComponent<engine::Text>();
  t->SetText(s);
  t->font = "DejaVuSans-Bold";
  t->fontSize = size;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->outline = 5;
  t->outlineColor = outline;
  return t;
}
}  // namespace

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
  e.SetRenderer(&renderer);
  App::Create(e.world());
  UserData::SetCoin(1250);
  engine::Scene* scene = e.world().CreateScene("menu");
  scene->CreateObject("Camera")->AddComponent<engine::Camera>()->backgroundColor = engine::Color{0.56f, 0.83f, 1, 1};

  // A menu-like screen: the coin counter at the top, a title and a play button.
  engine::GameObject* canvas = scene->CreateObject("MenuCanvas");
  canvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
  engine::GameObject* counter = UiBox(canvas, "CoinCounter", {0, 1}, {0, 1}, {250, -110}, {320, 100});
  auto* back = counter->AddComponent<engine::Image>();
  back->sprite = e.assets().Load<engine::Sprite>("sprites/rewards/counter_back");
  back->type = engine::ImageType::Sliced;
  engine::GameObject* coinIcon = UiBox(counter, "Icon", {0, 0.5f}, {0, 0.5f}, {10, 0}, {110, 110});
  coinIcon->AddComponent<engine::Image>()->sprite = e.assets().Load<engine::Sprite>("sprites/rewards/coin");
  engine::GameObject* plus = UiBox(counter, "Plus", {1, 0.5f}, {1, 0.5f}, {-6, 0}, {72, 72});
  plus->AddComponent<engine::Image>()->sprite = e.assets().Load<engine::Sprite>("sprites/rewards/plus_button");
  Label(UiBox(plus, "Label", {0, 0}, {1, 1}, {0, 2}, {0, 0}), "+", 54, engine::Color{0.09f, 0.39f, 0.13f, 1});
  engine::GameObject* amount = UiBox(counter, "Amount", {0, 0}, {1, 1}, {6, 2}, {-150, 0});
  engine::Text* amountText = Label(amount, "", 48, engine::Color{0.09f, 0.05f, 0.19f, 1});
  counter->SetActive(false);
  auto* coins = counter->AddComponent<CoinDisplay>();
  coins->text = amountText;
  coins->amount = e.assets().Load<IntVariable>("rewards/wallet/coin_amount");
  coins->goldObtainedStat = e.assets().Load<IntVariable>("rewards/wallet/gold_obtained_stat");
  coins->onSetCoinMoveTo = e.assets().Load<GameObjectGameEvent>("rewards/events/coin_move_to");
  coins->icon = coinIcon;
  coins->timeChangeValue = 0.5f;
  counter->SetActive(true);

  Label(UiBox(canvas, "Title", {0, 1}, {1, 1}, {0, -420}, {0, 200}), "Brick Puzzle", 120,
        engine::Color{0.17f, 0.23f, 0.55f, 1});
  engine::GameObject* play = UiBox(canvas, "Play", {0.5f, 0}, {0.5f, 0}, {0, 260}, {520, 180});
  auto* pi = play->AddComponent<engine::Image>();
  pi->sprite = e.assets().Load<engine::Sprite>("sprites/button");
  pi->type = engine::ImageType::Sliced;
  Label(UiBox(play, "Label", {0, 0}, {1, 1}, {0, 6}, {0, 0}), "Play", 72, engine::Color{0.11f, 0.42f, 0.14f, 1});

  // The overlay layer of the services scene, serving the claim popup too.
  engine::GameObject* layer = engine::SceneLoader::Instantiate("prefabs/popups/manager_overlay", scene);
  ASSERT_NE(layer, nullptr);
  auto* overlay = layer->GetComponent<PopupManager>();
  overlay->popupTemplates.push_back("prefabs/popups/claim_reward");
  engine::GameObject* claims = scene->CreateObject("ClaimRewardManager");
  claims->SetActive(false);
  auto* claimManager = claims->AddComponent<ClaimRewardManager>();
  claimManager->collectRewardEvent = e.assets().Load<ObjectGameEventCustom>("rewards/events/claim_reward");
  claimManager->rewardManager = e.assets().Load<RewardManager>("rewards/reward_manager");
  claims->SetActive(true);
  e.Frame(1.0f / 60);

  // A bought starter pack pays through the claim event.
  ClaimRewardPopupData pack;
  for (const char* key : {"rewards/items/coin_500", "rewards/items/booster_bomb_2", "rewards/items/heart_immortal_1h"})
    pack.rewards.push_back(engine::Ref<RewardData>(e.assets().Load<RewardData>(key)));
  pack.reason = EResourceReason::purchase;
  pack.placement = "stater_pack_popup";
  pack.description = "Thanks for your purchase!";
  pack.icon = e.assets().Load<engine::Sprite>("sprites/rewards/chest");
  claimManager->collectRewardEvent->Raise(&pack);
  for (int i = 0; i < 40; ++i) e.Frame(1.0f / 60);

  auto* popup = overlay->GetPopup<ClaimRewardPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->rewradGroup.Get(), nullptr);
  ASSERT_EQ(popup->rewradGroup->Items().size(), 3u);
  EXPECT_EQ(popup->rewradGroup->Items()[1]->txtValue->text(), "x2");
  EXPECT_EQ(popup->rewradGroup->Items()[2]->txtValue->text(), "1h");
  EXPECT_EQ(amountText->text(), "1250");
  e.Render();
  ASSERT_TRUE(renderer.SavePNG("claim_reward.png"));
  engine::Color panel = renderer.PixelAt(90, 700);
  EXPECT_GT(panel.r, 0.9f) << "the cream panel";

  popup->Claim();
  for (int i = 0; i < 60; ++i) e.Frame(1.0f / 60);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(UserData::Coin(), 1750);
  EXPECT_EQ(amountText->text(), "1750") << "the counter counted to the new balance";
  EXPECT_EQ(e.assets().Load<EnergyData>("rewards/owners/energy")->ImmortalTimeRemaining(), 3600);
  e.Render();
  ASSERT_TRUE(renderer.SavePNG("claim_reward_claimed.png"));
  UserData::OnCoinChanged.Clear();
  PopupManagerRegister::Clear();
  TimeUtils::SetClock(nullptr);
}
