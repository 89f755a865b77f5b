// The claim popup of a bought pack over a menu screen with the heads-up coin counter and the reward
// effects layer from the real content: claiming bursts coins out of the popup and flies them and
// the coin item to the counter, which counts up. Frames at 0.0, 0.3, 0.6 and 1.2 s after the claim
// are kept as coin_fly_*.png beside the test binary.
#include <gtest/gtest.h>

#include <cstdio>

#include "data/DataTestSupport.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupManager.h"
#include "ui/collect/CollectRewardUIManager.h"
#include "ui/effects/GenerationBase.h"
#include "ui/effects/ObjectPool.h"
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
/// Pixels of the frame that look like a flying coin (saturated gold), inside `area`.
int GoldPixels(engine::SurfaceRenderer& r, engine::Rect area) {
  int n = 0;
  for (int y = int(area.y); y < int(area.y + area.h); y += 4)
    for (int x = int(area.x); x < int(area.x + area.w); x += 4) {
      engine::Color c = r.PixelAt(x, y);
      n += c.r > 0.9f && c.g > 0.55f && c.g < 0.85f && c.b < 0.3f;
    }
  return n;
}
}  // namespace

class CoinFlyFrames : public datatest::DataFolderTest {};

TEST_F(CoinFlyFrames, CoinsFlyFromTheClaimPopupToTheCounterWhichCountsUp) {
  Start();
  RegisterGameTypes();
  PopupManagerRegister::Clear();
  UserData::OnCoinChanged.Clear();
  engine::Random::Seed(3);
  {
    engine::Engine e;
    engine::SurfaceRenderer renderer;
    e.SetRenderer(&renderer);
    App::Create(e.world());
    UserData::SetCoin(1250);
    engine::Scene* scene = e.world().CreateScene("menu");
    scene->CreateObject("Camera")->AddComponent<engine::Camera>()->backgroundColor = engine::Color{0.56f, 0.83f, 1, 1};

    // The reward effects layer first, so the counter names its icon to a listening effect.
    engine::GameObject* effects = engine::SceneLoader::Instantiate("prefabs/effects/reward_effects", scene);
    ASSERT_NE(effects, nullptr);
    e.Frame(1.0f / 60);

    engine::GameObject* canvas = scene->CreateObject("MenuCanvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
    engine::GameObject* counter = UiBox(canvas, "CoinCounter", {0, 1}, {0, 1}, {250, -110}, {320, 100});
    auto* back = counter->AddComponent<engine::Image>();
    back->sprite = e.assets().Load<engine::Sprite>("sprites/rewards/counter_back");
    back->type = engine::ImageType::Sliced;
    engine::GameObject* coinIcon = UiBox(counter, "Icon", {0, 0.5f}, {0, 0.5f}, {10, 0}, {110, 110});
    coinIcon->AddComponent<engine::Image>()->sprite = e.assets().Load<engine::Sprite>("sprites/rewards/coin");
    engine::GameObject* amount = UiBox(counter, "Amount", {0, 0}, {1, 1}, {30, 2}, {-120, 0});
    engine::Text* amountText = Label(amount, "", 48, engine::Color{0.09f, 0.05f, 0.19f, 1});
    counter->SetActive(false);
    auto* coins = counter->AddComponent<CoinDisplay>();
    coins->text = amountText;
    coins->amount = e.assets().Load<IntVariable>("rewards/wallet/coin_amount");
    coins->goldObtainedStat = e.assets().Load<IntVariable>("rewards/wallet/gold_obtained_stat");
    coins->onSetCoinMoveTo = e.assets().Load<GameObjectGameEvent>("rewards/events/coin_move_to");
    coins->icon = coinIcon;
    coins->timeChangeValue = 1.0f;
    counter->SetActive(true);
    Label(UiBox(canvas, "Title", {0, 1}, {1, 1}, {0, -420}, {0, 200}), "Brick Puzzle", 120,
          engine::Color{0.17f, 0.23f, 0.55f, 1});

    // The coin item of the claimed list flies to the counter icon; other kinds have no target here.
    auto* collect = effects->Find("CollectMoveTo")->GetComponent<CollectRewardMoveToUIManger>();
    collect->moveToConfigs.push_back(RewardMoveToConfig{ERewardType::Coin, coinIcon, 1.25f});
    auto* coinFx = effects->Find("CoinGeneration")->GetComponent<CoinGeneration>();
    ASSERT_EQ(coinFx->to.Get(), coinIcon) << "the counter named its icon as the landing point";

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
    ASSERT_EQ(amountText->text(), "1250");

    popup->Claim();
    const engine::Rect sky{0, 300, 1080, 1300};  // between the counter and the popup's bottom
    int frame = 0;
    std::vector<std::string> counts;
    for (double at : {0.0, 0.3, 0.6, 1.2}) {
      while (frame < int(at * 60 + 0.5)) ++frame, e.Frame(1.0f / 60);
      e.Render();
      char name[32];
      std::snprintf(name, sizeof name, "coin_fly_%.1f.png", at);
      ASSERT_TRUE(renderer.SavePNG(name));
      counts.push_back(amountText->text());
      if (at == 0.3) {
        EXPECT_GT(GoldPixels(renderer, sky), 20) << "coins in the air at 0.3 s";
        EXPECT_GT(coinFx->InFlight().size(), 5u);
      }
    }
    EXPECT_EQ(UserData::Coin(), 1750);
    EXPECT_NE(counts[1], "1250") << "counting up while the coins fly";
    int shownAt06 = std::stoi(counts[2]);
    EXPECT_GT(shownAt06, 1250);
    EXPECT_LT(shownAt06, 1750);
    for (int i = 0; i < 120; ++i) e.Frame(1.0f / 60);
    EXPECT_EQ(amountText->text(), "1750");
    EXPECT_TRUE(coinFx->InFlight().empty());
    EXPECT_EQ(ObjectPool::Shared().RentedCount(), 0u);
    EXPECT_EQ(collect->CopyCount(), 0u);
    ObjectPool::Shared().Clear();
  }
  UserData::OnCoinChanged.Clear();
  PopupManagerRegister::Clear();
}
