#pragma once
// The shipped game from the home screen into the gameplay scene, with a surface renderer for
// screenshots and taps in canvas coordinates. Only the frames a test keeps are drawn.
#include <string>

#include "engine/input/Input.h"
#include "platform/ads/LocalAdMediation.h"
#include "platform/core/Dispatch.h"
#include "services/ads/AdsPlatform.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/ui/Text.h"
#include "level_flow/ShippedLevelSupport.h"
#include "shell/popups/PopupManager.h"
#include "support/ShotFolder.h"
#include "support/UiPoint.h"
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
  void Run(double seconds) { RunWithStandIns(seconds); }
  /// Home screen, then the level, with the renderer attached (drawing only what Shot keeps) and
  /// the ads filled.
  void ToLevel() {
    ToMenu();
    MeetTheGuides();
    engine_->SetRenderer(&renderer);
    engine_->drawFrames = false;
    Run(1.0);
    ToGameplay();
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
  engine::Vec2 CenterOf(engine::GameObject* obj) { return testsupport::CenterOf(*engine_, obj); }
  std::string TextOf(engine::GameObject* root, const std::string& path) {
    engine::GameObject* o = root ? root->Find(path) : nullptr;
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : std::string("<missing " + path + ">");
  }
  void Shot(const std::string& file) {
    engine_->Render();
    ASSERT_TRUE(shots.Save(renderer, file));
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
