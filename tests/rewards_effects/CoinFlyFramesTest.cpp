// The claim popup of a bought pack over a menu screen with the heads-up coin counter and the reward
// effects layer from the real content: claiming bursts coins out of the popup and flies them and
// the coin item to the counter, which counts up. Frames at 0.0, 0.3, 0.6 and 1.2 s after the claim
// are kept as coin_fly_*.png in the test's own folder.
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
#include "support/MenuScene.h"
#include "support/ShotFolder.h"

using namespace game;
using namespace testsupport;

namespace {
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
    engine::Scene* scene = MenuScene(e);

    // The reward effects layer first, so the counter names its icon to a listening effect.
    engine::GameObject* effects = engine::SceneLoader::Instantiate("prefabs/effects/reward_effects", scene);
    ASSERT_NE(effects, nullptr);
    e.Frame(1.0f / 60);

    engine::GameObject* canvas = MenuCanvas(scene);
    auto [coinIcon, amountText] = AddCoinCounter(e, canvas, 1.0f, false);
    MenuTitle(canvas);

    // The coin item of the claimed list flies to the counter icon; other kinds have no target here.
    auto* collect = effects->Find("CollectMoveTo")->GetComponent<CollectRewardMoveToUIManger>();
    collect->moveToConfigs.push_back(RewardMoveToConfig{ERewardType::Coin, coinIcon, 1.25f, {}});
    auto* coinFx = effects->Find("CoinGeneration")->GetComponent<CoinGeneration>();
    ASSERT_EQ(coinFx->to.Get(), coinIcon) << "the counter named its icon as the landing point";

    ClaimOverlay claim = AddClaimOverlay(e, scene);
    ASSERT_NE(claim.layer, nullptr);
    e.Frame(1.0f / 60);

    ClaimRewardPopupData pack;
    RaiseStarterPack(e, claim.claims, pack);
    for (int i = 0; i < 40; ++i) e.Frame(1.0f / 60);
    auto* popup = claim.overlay->GetPopup<ClaimRewardPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(amountText->text(), "1250");

    popup->Claim();
    const engine::Rect sky{0, 300, 1080, 1300};  // between the counter and the popup's bottom
    const testsupport::ShotFolder shots;
    int frame = 0;
    std::vector<std::string> counts;
    for (double at : {0.0, 0.3, 0.6, 1.2}) {
      while (frame < int(at * 60 + 0.5)) ++frame, e.Frame(1.0f / 60);
      e.Render();
      char name[32];
      std::snprintf(name, sizeof name, "coin_fly_%.1f.png", at);
      ASSERT_TRUE(shots.Save(renderer, name));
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
