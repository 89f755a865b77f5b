// Popup managers: the stack and its drawing order, the queue, the show options and the registry.
#include "PopupTestSupport.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/Tween.h"
#include "support/LogCheck.h"

using namespace game;
using namespace popuptest;

namespace popuptest {
// The fixture calls this before every test, while the registry lives as long as the process, so
// the flag lets registration happen once. The names must match the component types written into
// the prefabs, "Popup" plus the letter.
void RegisterTestPopups() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& r = engine::Registry::Get();
  r.Component<PopupA>("PopupA");
  r.Component<PopupB>("PopupB");
  r.Component<PopupC>("PopupC");
}
}  // namespace popuptest

// Orders count up from the order of the manager's canvas, here 10, 11 and 12, so a later popup
// draws over an earlier one.
TEST_F(PopupTest, ShownPopupsStackInDrawingOrderAndReuseTheirInstance) {
  PopupManager* m = AddManager();
  m->Show<PopupA>(false, false);
  m->Show<PopupB>(false, false);
  m->Show<PopupC>(false, false);
  auto* a = m->GetPopup<PopupA>();
  auto* b = m->GetPopup<PopupB>();
  auto* c = m->GetPopup<PopupC>();
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(Order(a), kBase);
  EXPECT_EQ(Order(b), kBase + 1);
  EXPECT_EQ(Order(c), kBase + 2);
  EXPECT_EQ(m->Current(), c);

  // Showing A again reuses it and does not add it twice.
  m->Show<PopupA>(false, false);
  EXPECT_EQ(m->GetPopup<PopupA>(), a);
  EXPECT_EQ(m->Stack().size(), 3u);

  // A popup closed below the top stays in the stack and keeps its order; the top one is pruned.
  a->Close();
  // The stack is A B C before and after A closes, because pruning works from the top and C is
  // still open. Closing C then removes C and stops at the open B, which leaves A B with the hidden
  // A still below.
  EXPECT_EQ(m->Stack().size(), 3u);
  EXPECT_EQ(Order(a), kBase);
  c->Close();
  EXPECT_EQ(m->Current(), b);
  EXPECT_EQ(m->Stack(), (std::vector<PopupBase*>{a, b}));
}

// A queued request waits for the earlier queued popup to close. Its task is set when the popup is
// shown, not when the request is accepted, so `tb` and `tc` stay unset at first.
TEST_F(PopupTest, EnqueuedPopupsShowOneAfterAnother) {
  PopupManager* m = AddManager();
  PopupTask ta = m->Show<PopupA>(false, false, {}, PopupShowOption::Enqueue);
  PopupTask tb = m->Show<PopupB>(false, false, {}, PopupShowOption::Enqueue);
  PopupTask tc = m->Show<PopupC>(false, false, {}, PopupShowOption::Enqueue);
  // The instances of B and C already exist while their requests wait; they are just inactive.
  auto* a = m->GetPopup<PopupA>();
  auto* b = m->GetPopup<PopupB>();
  auto* c = m->GetPopup<PopupC>();
  EXPECT_TRUE(ta.IsSet());
  EXPECT_FALSE(tb.IsSet());
  EXPECT_TRUE(Visible(a));
  EXPECT_FALSE(Visible(b));
  EXPECT_FALSE(Visible(c));
  EXPECT_EQ(Order(a), kBase);

  // Pausing the queued popup does not advance the queue.
  m->GetPopup<PopupA>()->Pause(nullptr);
  EXPECT_FALSE(Visible(b));
  a->Resume(nullptr);

  // With no animations, Close shows the next popup before it returns, so the checks need no frames
  // in between. A has left the stack by then, so B starts again at kBase and not one above it.
  a->Close();
  EXPECT_TRUE(tb.IsSet());
  EXPECT_TRUE(Visible(b));
  EXPECT_EQ(Order(b), kBase);
  EXPECT_FALSE(Visible(c));
  b->Close();
  EXPECT_TRUE(tc.IsSet());
  EXPECT_TRUE(Visible(c));
  // The queue counts as processing while its last popup is open, even with nothing left to wait;
  // closing C ends it.
  EXPECT_TRUE(m->IsQueueProcessing());
  c->Close();
  EXPECT_FALSE(m->IsQueueProcessing());
  EXPECT_TRUE(m->Stack().empty());
}

// A was shown directly, not through the queue, so the queued B does not wait for it and opens on
// top at order 11.
TEST_F(PopupTest, EnqueuedAboveShowingPopupsTakesTheNextOrder) {
  PopupManager* m = AddManager();
  m->Show<PopupA>(false, false);
  m->Show<PopupB>(false, false, {}, PopupShowOption::Enqueue);
  EXPECT_TRUE(Visible(m->GetPopup<PopupB>()));
  EXPECT_EQ(Order(m->GetPopup<PopupB>()), kBase + 1);
}

// Both requests share one instance, so the second showing can begin only after the first has
// closed.
TEST_F(PopupTest, TheSamePopupQueuedTwiceShowsTwice) {
  PopupManager* m = AddManager();
  m->Show<PopupA>(false, false, {}, PopupShowOption::Enqueue);
  PopupTask second = m->Show<PopupA>(false, false, {}, PopupShowOption::Enqueue);
  auto* a = m->GetPopup<PopupA>();
  a->Close();
  // Two frames are allowed before the second showing is checked; with different popups in the
  // queue the next one is up as soon as Close returns.
  Frames(2);
  EXPECT_TRUE(second.IsSet());
  EXPECT_TRUE(Visible(a));
  a->Close();
  EXPECT_FALSE(m->IsQueueProcessing()) << "the second showing's close must advance the queue";
}

// Both options hide the current popup first and differ in how: a dismissal runs the AfterDismissed
// hook, a pause does not.
TEST_F(PopupTest, DismissAndPauseCurrentShowTheRequestedPopupAndAlwaysComplete) {
  for (PopupShowOption option : {PopupShowOption::DismissCurrent, PopupShowOption::PauseCurrent}) {
    SCOPED_TRACE(static_cast<int>(option));
    // The manager of the first round still exists in the scene, so the registry is cleared to let
    // the second round register its own under the same type.
    PopupManagerRegister::Clear();
    PopupManager* m = AddManager();
    // Nothing current: the requested popup shows and the wait ends.
    PopupTask first = m->Show<PopupA>(false, false, {}, option);
    EXPECT_TRUE(first.IsSet());
    auto* a = m->GetPopup<PopupA>();
    EXPECT_TRUE(Visible(a));
    // A current popup makes way for the requested one.
    PopupTask second = m->Show<PopupB>(false, false, {}, option);
    EXPECT_TRUE(second.IsSet());
    EXPECT_FALSE(Visible(a));
    EXPECT_EQ(m->Current(), m->GetPopup<PopupB>());
    // The current popup has left the stack before B is placed, so B takes the base order again.
    EXPECT_EQ(Order(m->GetPopup<PopupB>()), kBase);
    // TakeTrace also empties the trace, so an entry from the dismiss round cannot leak into the
    // pause round.
    const bool closed = TakeTrace().find("after-dismiss-A") != std::string::npos;
    EXPECT_EQ(closed, option == PopupShowOption::DismissCurrent) << "a paused popup is not dismissed";
  }
}

// Covers three states at once: C is shown directly, A is shown from the queue and B is still
// waiting. Closing A would normally advance the queue, so the waiting requests must not be served
// during the clearing.
TEST_F(PopupTest, DismissAllClearsEverythingAndEndsTheDroppedWaits) {
  PopupManager* m = AddManager();
  m->Show<PopupC>(false, false);
  m->Show<PopupA>(false, false, {}, PopupShowOption::Enqueue);
  PopupTask tb = m->Show<PopupB>(false, false, {}, PopupShowOption::Enqueue);
  auto* a = m->GetPopup<PopupA>();
  ASSERT_TRUE(Visible(a));
  m->DismissAll();
  EXPECT_TRUE(tb.IsSet()) << "a dropped request's wait ends";
  EXPECT_FALSE(Visible(a));
  EXPECT_FALSE(Visible(m->GetPopup<PopupC>()));
  EXPECT_FALSE(Visible(m->GetPopup<PopupB>())) << "closing A while clearing must not pull B onto the screen";
  EXPECT_TRUE(m->Stack().empty());
  EXPECT_EQ(m->QueueSize(), 0u);
  EXPECT_FALSE(m->IsQueueProcessing());
  // The next queued request shows at once.
  m->Show<PopupB>(false, false, {}, PopupShowOption::Enqueue);
  EXPECT_TRUE(Visible(m->GetPopup<PopupB>()));
}

// Pausing takes A off the stack without finishing its turn in the queue, so nothing is current and
// B still has to wait. DismissAll must therefore reset the queue even when it finds no popup to
// close; otherwise C would wait behind a turn that never ends.
TEST_F(PopupTest, DismissAllWithAnEmptyStackEmptiesTheQueue) {
  PopupManager* m = AddManager();
  m->Show<PopupA>(true, true, {}, PopupShowOption::Enqueue);
  m->GetPopup<PopupA>()->Pause(nullptr);  // leaves the queue waiting on A
  Run(0.3f);
  m->Show<PopupB>(false, false, {}, PopupShowOption::Enqueue);
  EXPECT_TRUE(m->Current() == nullptr);
  m->DismissAll();
  EXPECT_EQ(m->QueueSize(), 0u);
  m->Show<PopupC>(false, false, {}, PopupShowOption::Enqueue);
  EXPECT_TRUE(Visible(m->GetPopup<PopupC>()));
}

// With templates for A alone, a request for B finds no prefab. The task is set all the same, so a
// routine awaiting it goes on, and GetPopup returning null is how a caller learns that nothing was
// shown.
TEST_F(PopupTest, UnknownPopupTypeCompletesWithoutEffect) {
  PopupManager* m = AddManager();
  m->popupTemplates = {"popups/A"};
  PopupTask t = m->Show<PopupB>(false, false);
  EXPECT_TRUE(t.IsSet());
  EXPECT_EQ(m->GetPopup<PopupB>(), nullptr);
  EXPECT_TRUE(m->Stack().empty());
}

// The prefabs give their canvases no sorting order, so both popups stay at 0 instead of moving to
// 10 and 11.
TEST_F(PopupTest, WithoutOrderControlPopupsKeepTheirOrders) {
  PopupManager* m = AddManager();
  m->controlPopupSortingOrder = false;
  m->Show<PopupA>(false, false);
  m->Show<PopupB>(false, false);
  EXPECT_EQ(Order(m->GetPopup<PopupA>()), 0);
  EXPECT_EQ(Order(m->GetPopup<PopupB>()), 0);
}

TEST_F(PopupTest, AssetPackManagerLoadsByTypeNameAndCreatesNothingOnceGone) {
  std::vector<std::string> asked;
  // The loader is set on the class, not on one manager. This one delivers from a delayed call, so
  // the answer comes after Show has returned; the lambda copies `key` and `deliver` because the
  // references end with the loader call.
  PopupManagerBase::SetAssetPackLoader([&](const std::string& key, PopupManagerBase::TemplateDelivery deliver) {
    asked.push_back(key);
    engine::TweenHandle h = engine::Tween::DelayedCall(nullptr, 0, [key, deliver] {
      deliver(engine::SceneLoader::BuildPrefab("popups/" + key.substr(5)));  // "PopupA" -> "popups/A"
    });
    h.SetUpdate(true);
  });
  PopupManager* m = AddManager();
  m->loadMode = PopupLoadMode::AssetPack;
  PopupTask t = m->Show<PopupA>(false, false);
  EXPECT_FALSE(t.IsSet()) << "the load answers later";
  Frames(2);
  // The manager asks for the registered type name, once, and does not use its template list in
  // this mode.
  EXPECT_EQ(asked, std::vector<std::string>{"PopupA"});
  EXPECT_TRUE(t.IsSet());
  ASSERT_NE(m->GetPopup<PopupA>(), nullptr);
  EXPECT_TRUE(Visible(m->GetPopup<PopupA>()));

  // The manager is destroyed while this load is still under way. The late delivery must create no
  // object in the scene, yet it must end the wait, or the awaiting code would hang.
  PopupTask late = m->Show<PopupB>(false, false);
  engine::Destroy(m->gameObject());
  Frames(2);
  EXPECT_TRUE(late.IsSet());
  EXPECT_EQ(scene->Find("B"), nullptr);
  // The loader set above refers to the local `asked`, and the static setting outlasts the test, so
  // it is replaced by one that captures nothing.
  PopupManagerBase::SetAssetPackLoader([](const std::string& key, PopupManagerBase::TemplateDelivery deliver) {
    deliver(engine::SceneLoader::BuildPrefab("prefabs/popups/" + key));
  });
}

// One name maps to one manager, and the latest registration wins. A manager that goes away may
// remove the entry only if the entry still points to it. Frames() after each Destroy lets the
// removal take effect before the registry is read.
TEST_F(PopupTest, RegistryFindsManagersByNameAndSurvivesReplacement) {
  testsupport::ExpectLoggedError("PopupManager 'Overlay' not found.");
  PopupManager* first = AddManager(EPopupManagerType::Overlay);
  EXPECT_EQ(PopupManagerRegister::Get("Overlay"), first);
  PopupManager* second = AddManager(EPopupManagerType::Overlay);
  EXPECT_TRUE(Logged("PopupManager 'Overlay' is already registered. Overwriting."));
  EXPECT_EQ(PopupManagerRegister::Get(EPopupManagerType::Overlay), second);
  engine::Destroy(first->gameObject());
  Frames();
  EXPECT_EQ(PopupManagerRegister::Get("Overlay"), second) << "the replaced manager must not unregister its successor";
  engine::Destroy(second->gameObject());
  Frames();
  // Has is asked before Get because Get logs an error for a missing name, the one this test
  // declares as expected.
  EXPECT_FALSE(PopupManagerRegister::Has("Overlay"));
  EXPECT_EQ(PopupManagerRegister::Get("Overlay"), nullptr);
  EXPECT_TRUE(Logged("PopupManager 'Overlay' not found."));
}
