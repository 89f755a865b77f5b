// The debug-only objects and the developer panel in debug and release builds, the periodic
// feature check, the transform animators, and the menu character and open panel drawn as PNGs.
#include <algorithm>
#include <cmath>

#include "CharacterFixture.h"
#include "support/ShotFolder.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/debug/DebugObjects.h"
#include "debug/DebugPanel.h"
#include "shell/features/FeatureUpdate.h"
#include "ui/characters/EmojiUI.h"
#include "ui/characters/TransformAnimators.h"

using namespace game;
using namespace chartest;

namespace {
// Stub that only counts, so the period test below can compare the exact number of Check calls;
// when they come is left to the base class.
class CountingFeature : public FeatureUpdate {
 public:
  int checks = 0;
  void Check() override { ++checks; }
};
}  // namespace

class DebugObjects : public CharacterTest {};

// Runs all four combinations of the two switches; only debug together with onDevice may show the
// objects.
TEST_F(DebugObjects, DebugObjectsShowOnlyWithTheDebugFlagAndTheDeviceSwitch) {
  struct Case {
    bool debug, onDevice, shown;
  };
  for (Case c : {Case{false, true, false}, Case{false, false, false}, Case{true, false, false}, Case{true, true, true}}) {
    SCOPED_TRACE(testing::Message() << "debug " << c.debug << " onDevice " << c.onDevice);
    SetDebug(c.debug);
    engine::GameObject* root = scene->CreateObject("Root");
    // The root stays inactive while the fields are filled in, so the component is first enabled
    // with its switch and list already set.
    root->SetActive(false);
    engine::GameObject* a = root->CreateChild("A");
    engine::GameObject* b = root->CreateChild("B");
    // a starts active and b starts as the opposite of the expected state. With shown true, b has
    // to be switched on; with shown false, both have to be switched off. A component that did
    // nothing would fail in every case.
    b->SetActive(!c.shown);  // starts the other way round
    auto* show = root->AddComponent<DebugUIShow>();
    show->activeInDevide = c.onDevice;
    show->listDebugUIs = {a, b};
    root->SetActive(true);
    EXPECT_EQ(a->activeSelf(), c.shown);
    EXPECT_EQ(b->activeSelf(), c.shown);
    engine::Destroy(root);
    Run(0.02f);
  }
}

// No frame runs between SetValue and the alpha checks, so the overlay has to react inside the
// variable's change notification and not in a later update.
TEST_F(DebugObjects, AnOverlayFollowsItsSwitchByOpacityOnly) {
  auto* visible = Asset<BoolVariable>("test/overlay_visible");
  visible->SetValue(false);
  engine::GameObject* o = scene->CreateObject("Overlay");
  o->SetActive(false);
  auto* group = o->AddComponent<engine::CanvasGroup>();
  o->AddComponent<DebugUI>()->opacityVariable = visible;
  o->SetActive(true);
  EXPECT_EQ(group->alpha, 0);
  visible->SetValue(true);
  EXPECT_EQ(group->alpha, 1);
  visible->SetValue(false);
  EXPECT_EQ(group->alpha, 0);
  // Holds even at alpha 0: the switch touches the opacity and leaves the group's input flag alone.
  EXPECT_TRUE(group->interactable);
  engine::Destroy(o);
  Run(0.02f);
  visible->SetValue(true);  // nothing listens any more
  // The variable outlives the overlay, so a listener left behind would be called on a destroyed
  // component. A count of zero shows that it was removed.
  EXPECT_EQ(visible->ValueListenerCount(), 0u);
}

TEST_F(DebugObjects, ClearDestroysEveryChild) {
  engine::GameObject* box = scene->CreateObject("Box");
  Extensions::Clear(box->transform());  // no children: nothing happens
  for (int i = 0; i < 3; ++i) box->CreateChild("Item");
  Extensions::Clear(box->transform());
  // The children are counted only after a frame has run, which gives the destruction time to take
  // effect.
  Run(0.02f);
  EXPECT_TRUE(box->children().empty());
}

TEST_F(DebugObjects, TheDeveloperPanelOpensOnlyInADebugBuild) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    // The register is shared by both rounds; emptying it keeps the second round from finding the
    // manager of the first.
    PopupManagerRegister::Clear();
    SetDebug(debug);
    engine::GameObject* managerObject = engine::SceneLoader::Instantiate("prefabs/popups/manager_overlay", scene);
    ASSERT_NE(managerObject, nullptr);
    engine::GameObject* canvas = scene->CreateObject("Menu");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* button = engine::SceneLoader::Instantiate("prefabs/debug/debug_button", scene, canvas);
    ASSERT_NE(button, nullptr);
    Run(0.1f);
    // The prefab's root stays in place and its first child is what gets shown or hidden, so that
    // child is the one to check.
    engine::GameObject* inner = button->children().front().get();
    EXPECT_EQ(inner->activeSelf(), debug) << "the button shows only in debug builds";

    PopupManagerBase* overlay = PopupManagerRegister::Get(EPopupManagerType::Overlay);
    ASSERT_NE(overlay, nullptr);
    // Calling OnClick directly goes past the pointer system, so in the release round the handler
    // itself has to refuse to open the panel.
    inner->GetComponent<DebugButton>()->OnClick();  // even a stray click on the hidden button
    Run(0.6f);
    DebugPopup* panel = overlay->GetPopup<DebugPopup>();
    // In release a missing panel and an inactive one both pass; in debug it has to exist and be
    // active.
    EXPECT_EQ(panel != nullptr && panel->gameObject()->activeSelf(), debug);
    if (panel) panel->Close();
    Run(0.6f);
    engine::Destroy(managerObject);
    engine::Destroy(canvas);
    Run(0.02f);
  }
}

TEST_F(DebugObjects, PanelSwitchesWriteTheirVariablesAndTheAdSwitchesComeBackWhenThePanelGoes) {
  SetDebug(true);
  auto* inter = Asset<BoolVariable>("test/remove_inter");
  auto* overlayVisible = Asset<BoolVariable>("test/overlay");
  auto* sceneName = Asset<StringVariable>("test/scene_name");
  sceneName->SetValue("gameplay");
  overlayVisible->SetValue(true);
  engine::GameObject* o = engine::SceneLoader::Instantiate("prefabs/debug/debug_popup", scene);
  ASSERT_NE(o, nullptr);
  // Switched off while the variables are swapped, and on again only after Awake has read them.
  o->SetActive(false);
  auto* panel = o->GetComponent<DebugPopup>();
  panel->isRemoveInterAd = inter;
  panel->opacityVariable = overlayVisible;
  panel->sceneCurrentName = sceneName;
  // The banner switch is left without a variable on purpose, to cover the disabled case checked
  // below.
  panel->isRemoveBannerAd = {};
  // Re-created so its creation step sees the switches (the prefab has none wired).
  panel->Awake();
  o->SetActive(true);
  bool shown = false;
  panel->Show(false, false, {}, [&] { shown = true; });
  Run(0.1f);
  ASSERT_TRUE(shown);
  // The scene name "gameplay" set above picks this group; the screen test at the end of the file
  // covers "menu", which picks the other one.
  EXPECT_FALSE(panel->groupMenu->activeSelf());
  EXPECT_TRUE(panel->groupGamePlay->activeSelf());

  // The switch starts on because overlayVisible was set to true before Awake; one flip then writes
  // false back to the variable.
  EXPECT_TRUE(panel->onOffDebug->IsOn());
  panel->onOffDebug->Flip();
  EXPECT_FALSE(overlayVisible->Value());
  EXPECT_TRUE(panel->tgInterAd->Interactable());
  EXPECT_FALSE(panel->tgBannerAd->Interactable()) << "a switch with nothing behind it is shown disabled";
  // Flipping a switch that has no variable must neither crash nor turn it on.
  panel->tgBannerAd->Flip();
  EXPECT_FALSE(panel->tgBannerAd->IsOn());

  panel->tgInterAd->Flip();
  EXPECT_TRUE(inter->Value());
  // Destroying the panel is what triggers the restore: inter went from false to true by the flip
  // and has to be false again afterwards.
  engine::Destroy(o);
  Run(0.02f);
  EXPECT_FALSE(inter->Value()) << "the interstitial switch is back as it was";
  EXPECT_FALSE(overlayVisible->Value()) << "the overlay switch is not an ad switch and stays";
}

// With a period of 1 s, the first check comes at once on enable, before any frame has run.
TEST_F(DebugObjects, FeatureChecksRunOnEnableAndThenEveryPeriodOfGameTime) {
  engine::GameObject* o = scene->CreateObject("Feature");
  o->SetActive(false);
  auto* f = o->AddComponent<CountingFeature>();
  f->timeUpdate = 1;
  o->SetActive(true);
  EXPECT_EQ(f->checks, 1);
  Run(0.5f);
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(f->checks, 2);
  // 0.9 s after the second enable is still short of the period. Had the 0.5 s from before the
  // pause been kept, 1.4 s would have passed and a third check would show here. The next 0.2 s
  // brings it to 1.1 s and the check is due.
  Run(0.9f);
  EXPECT_EQ(f->checks, 2) << "the period restarts at the new enable";
  Run(0.2f);
  EXPECT_EQ(f->checks, 3);
  f->timeUpdate = 0.1f;  // taken at creation only
  engine::Time::SetTimeScale(0);
  Run(3);
  EXPECT_EQ(f->checks, 3) << "paused game time stands still";
  engine::Time::SetTimeScale(1);
  // One more second of game time gives exactly one more check. Had the new 0.1 s period been
  // picked up, there would be about ten.
  Run(1.0f);
  EXPECT_EQ(f->checks, 4);
}

TEST_F(DebugObjects, RotationPausesAndResumes) {
  engine::GameObject* o = scene->CreateObject("Spinner");
  o->SetActive(false);
  auto* r = o->AddComponent<RotateComponent>();
  r->rotateZ = true;
  o->SetActive(true);
  Run(1);
  // A quarter turn per second with the default settings; the tolerance allows for the frame steps.
  EXPECT_NEAR(o->transform().localRotation(), 90, 0.5f);
  r->Pause();
  Run(1);
  EXPECT_NEAR(o->transform().localRotation(), 90, 0.5f);
  r->Resume();
  r->isReverse = true;
  r->speed = 2;
  // Reversed at speed 2, half a second covers the same 90 degrees backwards and ends at 0.
  Run(0.5f);
  EXPECT_NEAR(o->transform().localRotation(), 0, 0.5f);
}

TEST_F(DebugObjects, ScaleBreathesToItsTargetAndBack) {
  engine::GameObject* o = scene->CreateObject("Pulse");
  o->SetActive(false);
  // Set before the object is activated, so that 2 is the origin of the pulse and 2 × 1.15 = 2.3
  // its peak.
  o->transform().SetLocalScale({2, 2});
  o->AddComponent<ScaleComponent>();
  o->SetActive(true);
  // Two rounds of up and back: the scale stays between the origin and 1.15 times it and reaches both.
  float lo = 10, hi = 0;
  // Fifty steps of 0.02 s make 1 s, which is four legs of 0.25 s. The low is taken from x and the
  // high from y, so both axes have to move.
  for (int i = 0; i < 50; ++i) {
    Run(kDt);
    lo = std::min(lo, o->transform().localScale().x);
    hi = std::max(hi, o->transform().localScale().y);
  }
  // A leg covers 0.3 in 0.25 s, or 0.024 per sample, so the sample nearest to a turning point
  // misses it by at most 0.012, within the 0.015 allowed.
  EXPECT_NEAR(hi, 2.3f, 0.015f);  // sampled every 0.02 s of a 0.25 s linear leg
  EXPECT_NEAR(lo, 2.0f, 0.015f);
  engine::Destroy(o);
  Run(0.1f);  // the endless tween goes with its object

  engine::GameObject* flat = scene->CreateObject("Flat");
  flat->SetActive(false);
  flat->AddComponent<ScaleComponent>()->duration = 0;
  flat->SetActive(true);
  Run(0.5f);
  EXPECT_EQ(flat->transform().localScale().x, 1) << "no duration: no pulse";
}

// Adds a software renderer and a camera with a plain background to the character fixture, so
// frames can be saved as pictures.
class Screens : public CharacterTest {
 protected:
  void SetUp() override {
    // Has to come first: engine_ and scene are used straight after it.
    CharacterTest::SetUp();
    engine_->SetRenderer(&renderer);
    scene->CreateObject("Camera")->AddComponent<engine::Camera>()->backgroundColor = engine::Color{0.56f, 0.83f, 1, 1};
  }
  engine::SurfaceRenderer renderer;
  const testsupport::ShotFolder shots;
};

TEST_F(Screens, MenuCharacterPlaysItsIdleList) {
  engine::GameObject* canvas = scene->CreateObject("HomeCanvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* king = engine::SceneLoader::Instantiate("prefabs/characters/menu_character", scene, canvas);
  ASSERT_NE(king, nullptr);
  auto* title = king->GetComponent<TitleUI>();
  ASSERT_NE(title, nullptr);
  engine::AnimationState* state = title->Animator()->AnimationState();
  ASSERT_NE(state, nullptr);
  Run(0.3f);
  // At 0.3 s the first entry of the list is playing on track 0; by 1.5 s the list has to have
  // moved on to "idle" by itself.
  EXPECT_EQ(state->GetCurrent(0)->animation().name, "cheer");
  Run(1.2f);
  EXPECT_EQ(state->GetCurrent(0)->animation().name, "idle");
  Run(0.5f);
  engine_->Render();
  ASSERT_TRUE(shots.Save(renderer, "menu_character.png"));
}

TEST_F(Screens, DeveloperPanelOverTheMenu) {
  SetDebug(true);
  // Set before the panel is opened, because the name decides which group the panel shows.
  Asset<StringVariable>("variables/scene_current_name")->SetValue("menu");
  // The overlay manager has to exist before the click, since the panel is fetched from it
  // afterwards.
  ASSERT_NE(engine::SceneLoader::Instantiate("prefabs/popups/manager_overlay", scene), nullptr);
  engine::GameObject* canvas = scene->CreateObject("HomeCanvas");
  canvas->AddComponent<engine::Canvas>();
  ASSERT_NE(engine::SceneLoader::Instantiate("prefabs/characters/menu_character", scene, canvas), nullptr);
  engine::GameObject* button = engine::SceneLoader::Instantiate("prefabs/debug/debug_button", scene, canvas);
  ASSERT_NE(button, nullptr);
  Run(0.1f);
  engine_->Render();
  ASSERT_TRUE(shots.Save(renderer, "debug_button.png"));
  button->children().front()->GetComponent<DebugButton>()->OnClick();
  // Leaves time for the panel to open before its groups are checked and the picture is taken.
  Run(0.8f);
  DebugPopup* panel = PopupManagerRegister::Get(EPopupManagerType::Overlay)->GetPopup<DebugPopup>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->groupMenu->activeSelf());
  EXPECT_FALSE(panel->groupGamePlay->activeSelf());
  engine_->Render();
  ASSERT_TRUE(shots.Save(renderer, "debug_panel.png"));
}
