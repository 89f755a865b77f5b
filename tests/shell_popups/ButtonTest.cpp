// Buttons: holding, disabled presses, the two-state widget and the feature button's first open.
#include "PopupTestSupport.h"
#include "engine/ui/Graphic.h"
#include "framework/runner/App.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/buttons/ButtonFeatureUI.h"
#include "support/LogCheck.h"

using namespace game;
using namespace popuptest;

namespace {
// Counts an open only when ShowFeaturePopup reports success, so a refused open leaves `opens`
// unchanged and the tests can tell a click from an accepted popup.
class FeatureButton : public ButtonFeatureUI {
 public:
  int opens = 0;
  void OnClick() override {
    if (ShowFeaturePopup<PopupA>()) ++opens;
  }
};
}  // namespace

// Run(0.5f) is 25 frames of 0.02 s with the button held, then five more follow the release. The
// listener records the clock on each call, so both the start of holding and its end can be
// checked.
TEST_F(PopupTest, HoldingHalfASecondCallsHoldingEveryFrameFromTheHoldTimeOn) {
  engine::GameObject* o = scene->CreateObject("Button");
  o->AddComponent<engine::Image>();
  auto* b = o->AddComponent<ButtonUI>();
  std::vector<double> holds;
  int ups = 0;
  b->holdingListeners.Add([&] { holds.push_back(engine::Time::time()); });
  b->holdUpListeners.Add([&] { ++ups; });
  Frames();
  const double pressed = engine::Time::time();
  b->OnPointerDown({});
  Run(0.5f);
  b->OnPointerUp({});
  Run(0.1f);
  ASSERT_FALSE(holds.empty());
  // The hold time is 0.15 s, which falls between two frames, so the first call lands on the frame
  // at 0.16 s. The lower bound allows for rounding and the upper bound for one frame of delay.
  EXPECT_GE(holds.front() - pressed, 0.15 - 1e-6);
  EXPECT_LT(holds.front() - pressed, 0.15 + 0.02);
  EXPECT_NEAR(holds.back() - pressed, 0.5, 1e-4);
  // Calls at 0.16, 0.18 and so on to 0.50 make (0.50 - 0.16) / 0.02 + 1 = 18. A call after the
  // release would raise the count and move holds.back() past 0.5.
  EXPECT_EQ(holds.size(), 18u) << "one call per frame from 0.16 s to 0.50 s";
  EXPECT_EQ(ups, 1);
}

TEST_F(PopupTest, ADisabledButtonAnimatesItsPressButChangesAndCallsNothing) {
  WriteAsset("anim/press", {{"type", "ScaleButtonAnimation"}});
  engine::GameObject* o = scene->CreateObject("Button");
  // The object stays inactive until its fields are set, so activation finds the animation, the
  // colours and the disabled flag already in place.
  o->SetActive(false);
  auto* image = o->AddComponent<engine::Image>();
  auto* b = o->AddComponent<ButtonUI>();
  b->animationAsset = assets().Load<ButtonAnimationBase>("anim/press");
  b->visualType = ButtonBase::VisualType::Color;
  b->disabledColor = engine::Color{0.5f, 0.5f, 0.5f, 1};
  b->pressedColor = engine::Color{1, 0, 0, 1};
  b->isInteractable = false;
  o->SetActive(true);
  // The click and holding listeners share one counter, so a single zero clears both. The 0.3 s
  // press outlasts the 0.15 s hold time, so an enabled button would have called the holding
  // listener.
  int calls = 0;
  b->clickListeners.Add([&] { ++calls; });
  b->holdingListeners.Add([&] { ++calls; });
  b->OnPointerDown({});
  Run(0.3f);
  EXPECT_NEAR(o->transform().localScale().x, 0.9f, 1e-3) << "the press animation still plays";
  // Red tells the two looks apart: disabledColor has 0.5 and pressedColor has 1.
  EXPECT_EQ(image->color.r, 0.5f) << "the disabled look stays";
  b->OnPointerUp({});
  b->OnPointerClick({});
  EXPECT_EQ(calls, 0);
  Run(0.2f);
  EXPECT_NEAR(o->transform().localScale().x, 1.0f, 1e-3);
}

TEST_F(PopupTest, ButtonActiveShowsExactlyOneGroup) {
  engine::GameObject* o = scene->CreateObject("Toggle");
  auto* on = o->CreateChild("On");
  auto* off = o->CreateChild("Off");
  auto* t = o->AddComponent<ButtonActiveUI>();
  t->groupActive.Set(on);
  t->groupDeactive.Set(off);
  // Going from true to false on the same widget checks that the second update hides the group
  // which the first one showed.
  for (bool active : {true, false}) {
    t->UpdateUI(active);
    EXPECT_EQ(on->activeSelf(), active);
    EXPECT_EQ(off->activeSelf(), !active);
  }
}

namespace {
// Builds the feature button as the home screen would: gate 5, a one-second delay.
FeatureButton* AddFeatureButton(engine::Scene* scene, IntVariable* levelShow, IntVariable* levelCurrent,
                                const char* id = "daily") {
  engine::GameObject* o = scene->CreateObject(id);
  // Activation must come last: the gate variables, the id and the delay have to be set before the
  // button starts. Either variable may be null, which leaves the button without a level gate.
  o->SetActive(false);
  auto* b = o->AddComponent<FeatureButton>();
  b->id = id;
  b->isFirstOpen = true;
  b->levelShow = levelShow;
  b->levelCurrent = levelCurrent;
  b->timeDelayFirstOpen = 1.0f;
  o->SetActive(true);
  return b;
}
}  // namespace

// The first open needs a level at the gate or above, the delay to pass and a clear flag. The three
// stages of the test hold back one of these at a time: the level, then the delay, then the flag.
TEST_F(PopupTest, FeatureButtonOpensOnceAfterItsGateAndDelayAndRemembersItAcrossRestarts) {
  auto* gate = assets().Create<IntVariable>("levels/show");
  auto* level = assets().Create<IntVariable>("levels/current");
  gate->SetValue(5);
  level->SetValue(4);
  AddManager();
  FeatureButton* b = AddFeatureButton(scene, gate, level);
  Run(2.0f);
  EXPECT_EQ(b->opens, 0) << "below the level gate";

  // A later start at level 5 with the flag still clear schedules the open.
  engine::Destroy(b->gameObject());
  level->SetValue(5);
  b = AddFeatureButton(scene, gate, level);
  // 0.9 s is 45 frames, just short of the 1.0 s delay, and the next 0.2 s brings the total to 1.1
  // s.
  Run(0.9f);
  EXPECT_EQ(b->opens, 0) << "not before the delay";
  Run(0.2f);
  EXPECT_EQ(b->opens, 1);
  EXPECT_TRUE(b->IsFirstShowed());
  EXPECT_TRUE(Visible(b->popupManager()->GetPopup<PopupA>()));
  // The flag has to reach the file before the engine is torn down, because the restarted store
  // knows only what was saved.
  ASSERT_TRUE(Data::Save());

  // A restart of the program: a new store read from the file, a new engine and scene.
  engine_.reset();
  Start();
  engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.contentRoot = content_.string()});
  runner_ = App::Create(engine_->world());
  scene = engine_->world().CreateScene("again");
  // The old scene and variables belonged to the engine that was reset, so each pointer is fetched
  // again before use.
  gate = assets().Create<IntVariable>("levels/show");
  level = assets().Create<IntVariable>("levels/current");
  gate->SetValue(5);
  // Level 9 is well past gate 5, so the gate cannot be what keeps the popup closed here; the saved
  // flag is.
  level->SetValue(9);
  AddManager();
  b = AddFeatureButton(scene, gate, level);
  Run(2.0f);
  EXPECT_EQ(b->opens, 0) << "the first open happened in the earlier run";
}

TEST_F(PopupTest, AutomaticOpensOfTwoButtonsQueueBehindEachOther) {
  auto* gate = assets().Create<IntVariable>("levels/show");
  AddManager();
  FeatureButton* first = AddFeatureButton(scene, nullptr, gate, "first");  // one level variable: no gate
  FeatureButton* second = AddFeatureButton(scene, nullptr, nullptr, "second");
  Run(1.1f);
  // Both requests count as opened although one popup is on screen: `opens` rises when the manager
  // accepts a request, even if it has to wait. Both buttons ask for PopupA, so the waiting entry
  // is a second showing of the same popup.
  EXPECT_EQ(first->opens + second->opens, 2);
  PopupManagerBase* m = first->popupManager();
  EXPECT_EQ(m->Stack().size(), 1u) << "the second automatic open waits in the queue";
  EXPECT_EQ(m->QueueSize(), 1u);
}

TEST_F(PopupTest, FeatureButtonWithoutItsManagerLogsOpensNothingAndOwesTheFirstOpen) {
  testsupport::ExpectLoggedError("PopupManager 'Overlay' not found.");
  testsupport::ExpectLoggedError("[ButtonFeatureUI]");
  FeatureButton* b = AddFeatureButton(scene, nullptr, nullptr);
  // No manager is added in this test. The type is changed after activation but before the 1.0 s
  // delay ends, so the lookup made at opening time asks for Overlay.
  b->popupType = EPopupManagerType::Overlay;
  Run(1.5f);
  EXPECT_EQ(b->opens, 0);
  // A failed open must leave the flag clear, otherwise the player would lose the first open for
  // good.
  EXPECT_FALSE(b->IsFirstShowed());
  EXPECT_TRUE(Logged("PopupManager 'Overlay' not found."));
  EXPECT_TRUE(Logged("[ButtonFeatureUI] 'daily' has no popup manager 'Overlay'"));
  b->OnClick();  // a tap or the open event
  EXPECT_EQ(b->opens, 0);
}

// A click handle may outlive its button (dropped after the button is gone) and a button its handle;
// a copied list keeps no handle of the original's.
TEST(PopupEventHandles, OutliveTheirEventOrEndTheirListener) {
  int calls = 0;
  Subscription outlives;
  {
    auto event = std::make_unique<PopupEvent>();
    outlives = event->Listen([&] { ++calls; });
    Subscription dropped = event->Listen([&] { calls += 10; });
    // The copy is taken while both listeners are still attached. Resetting `dropped` afterwards
    // affects the original alone: its Invoke adds 1, then the copy adds 1 + 10, which gives 12.
    PopupEvent copy = *event;
    dropped.Reset();
    event->Invoke();
    EXPECT_EQ(calls, 1);
    copy.Invoke();
    EXPECT_EQ(calls, 12) << "the copy took both listeners as they were";
  }
  outlives.Reset();  // the event is gone: nothing to remove from
  EXPECT_FALSE(outlives.Active());
}
