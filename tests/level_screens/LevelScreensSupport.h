#pragma once
// The shipped game from the home screen into the gameplay scene, with a surface renderer for
// screenshots and taps in canvas coordinates. Only the frames a test keeps are drawn.
#include <string>

#include "engine/input/Input.h"
#include "level/screens/BonusScreens.h"
#include "platform/ads/LocalAdMediation.h"
#include "platform/core/Dispatch.h"
#include "services/ads/AdsPlatform.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "level_flow/ShippedLevelSupport.h"
#include "shell/popups/PopupManager.h"
#include "support/ShotFolder.h"
#include "ui/wallet/UserData.h"

namespace levelscreens {

class LevelScreensTest : public shippedlevel::ShippedLevelTest {
 protected:
  void SetUp() override {
    ShippedLevelTest::SetUp();
    game::UserData::OnCoinChanged.Clear();
    // Ads that fill at once: a rewarded ad completes by itself on the next ticks.
    mediation = std::make_unique<platform::LocalAdMediation>(platform::AdsConfig{});
    game::AdsPlatform::SetMediation(mediation.get());
  }
  void TearDown() override {
    game::UserData::OnCoinChanged.Clear();
    ShippedLevelTest::TearDown();
    game::AdsPlatform::SetMediation(nullptr);
    mediation.reset();
    platform::Dispatch::Reset();
  }
  /// Game time with the platform services' answers (ads) delivered as in the program's loop.
  void Run(double seconds) {
    const double end = Now() + seconds;
    while (Now() + 1e-9 < end) {
      engine_->Frame(kDt);
      platform::Dispatch::Tick(kDt);
    }
  }
  /// Home screen, then the level, with the renderer attached (drawing only what Shot keeps) and
  /// the ads filled.
  void ToLevel() {
    ASSERT_NO_FATAL_FAILURE(ToMenu());
    MeetTheGuides();
    engine_->SetRenderer(&renderer);
    engine_->drawFrames = false;
    Run(1.0);
    ASSERT_NO_FATAL_FAILURE(ToGameplay());
  }
  game::PopupManagerBase* GamePlayLayer() { return game::PopupManagerRegister::Get("GamePlay"); }
  template <class T>
  T* Screen() {
    game::PopupManagerBase* m = GamePlayLayer();
    return m ? m->GetPopup<T>() : nullptr;
  }
  template <class T>
  bool Showing() {
    T* p = Screen<T>();
    return p && p->gameObject()->activeInHierarchy();
  }
  void Tap(engine::Vec2 p) {
    engine_->input().PointerDown(p);
    Run(0.05);
    engine_->input().PointerUp(p);
    Run(0.05);
  }
  /// The canvas point at the centre of `obj` (1080x1920 canvas, y down as the pointer sees it), as
  /// laid out now (no frame needs to be drawn for it).
  engine::Vec2 CenterOf(engine::GameObject* obj) {
    auto* rect = obj ? obj->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return {-1, -1};
    engine_->ui().Layout();  // frames are not drawn, so the layout may be behind the last changes
    engine::Vec2 c[4];
    rect->GetWorldCorners(c);
    const engine::Vec2 mid{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    return {mid.x, engine::UISystem::ScreenHeight() - mid.y};
  }
  std::string TextOf(engine::GameObject* root, const std::string& path) {
    engine::GameObject* o = root ? root->Find(path) : nullptr;
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : std::string("<missing " + path + ">");
  }
  void Shot(const std::string& file) {
    engine_->Render();
    ASSERT_TRUE(shots.Save(renderer, file));
  }
  /// After a special level's win: opens and claims a bonus level's chest, or takes a pre-win level's
  /// prize, until its screen has closed; nothing after a plain level's win.
  void PassTheSpecialScreen() {
    if (Showing<game::LevelBonusPopup>()) {
      auto* chest = Screen<game::LevelBonusPopup>();
      Run(0.8);
      chest->OpenChest();
      Run(0.7);
      chest->Claim();
      for (int i = 0; i < 300 && Showing<game::LevelBonusPopup>(); ++i) Run(1.0 / 60);
    }
    if (Showing<game::LevelPreWinSequencePopup>()) {
      Run(0.8);
      Screen<game::LevelPreWinSequencePopup>()->Close();
      Run(1.0);
    }
  }
  void WinLevel() {
    game::LevelNormal* level = Level();
    ASSERT_NE(level, nullptr);
    level->AddPoints(level->targetPoint);
  }

  engine::SurfaceRenderer renderer;
  const testsupport::ShotFolder shots;
  std::unique_ptr<platform::LocalAdMediation> mediation;
};

}  // namespace levelscreens
