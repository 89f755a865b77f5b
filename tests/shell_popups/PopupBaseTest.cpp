// The popup object: its close order, its listeners and its animations on unscaled time.
#include "PopupTestSupport.h"
#include "framework/runner/App.h"

using namespace game;
using namespace popuptest;

// The first 0.3 s lets the show animation finish, so the dismissal starts from a fully shown
// popup. The listeners must run in the order they were added, after the popup's own hook and
// before the completion.
TEST_F(PopupTest, DismissRunsAfterDismissThenClosedListenersThenItsCompletion) {
  PopupManager* m = AddManager();
  m->Show<PopupA>(true, true);
  auto* a = m->GetPopup<PopupA>();
  a->OnClosed.Add([] { Trace().push_back("closed-1"); });
  a->OnClosed.Add([] { Trace().push_back("closed-2"); });
  Run(0.3f);
  a->Dismiss([] { Trace().push_back("complete"); });
  EXPECT_EQ(TakeTrace(), "") << "the hide animation runs first";
  Run(0.3f);
  EXPECT_EQ(TakeTrace(), "after-dismiss-A closed-1 closed-2 complete");
  EXPECT_FALSE(Visible(a));
}

// Without animations Close finishes inside the call, so no frames are run. The popup instance is
// reused by the second Show, and listeners that survived the first close would fire again for a
// showing they never asked about.
TEST_F(PopupTest, CloseCallsEachListenerOnceAndThenForgetsThem) {
  PopupManager* m = AddManager();
  m->Show<PopupA>(false, false);
  auto* a = m->GetPopup<PopupA>();
  a->OnClosed.Add([] { Trace().push_back("closed-1"); });
  a->OnClosed.Add([] { Trace().push_back("closed-2"); });
  a->Close();
  EXPECT_EQ(TakeTrace(), "after-dismiss-A closed-1 closed-2");
  m->Show<PopupA>(false, false);
  a->Close();
  EXPECT_EQ(TakeTrace(), "after-dismiss-A");
}

TEST_F(PopupTest, FadeReachesFullAlphaAfterAQuarterSecondWhileThePauseHoldsTimeAtZero) {
  PopupManager* m = AddManager();
  App::PauseGame();
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  PopupTask shown = m->Show<PopupA>(true, true);
  auto* group = m->GetPopup<PopupA>()->canvasGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha, 0.0f) << "every show starts from alpha 0";
  // Ten frames reach 0.2 s of the 0.25 s fade, so alpha must lie strictly between the bounds.
  // Three more frames reach 0.26 s, past the end. With the time scale at 0, progress can come only
  // from unscaled time.
  Run(0.2f);
  EXPECT_GT(group->alpha, 0.5f);
  EXPECT_LT(group->alpha, 1.0f);
  EXPECT_FALSE(shown.IsSet());
  Run(0.06f);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(shown.IsSet());
  EXPECT_TRUE(group->interactable);
  App::ResumeGame();
}

// The two flags of Show are independent: the first animates the showing, the second the hiding.
// With the second false, Dismiss completes before it returns, and alpha still ends at 0 as it
// would after a fade.
TEST_F(PopupTest, AnimatedShowWithAnInstantHideHidesAtOnce) {
  PopupManager* m = AddManager();
  m->Show<PopupA>(true, false);
  Run(0.3f);
  auto* a = m->GetPopup<PopupA>();
  bool done = false;
  a->Dismiss([&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_FALSE(Visible(a));
  EXPECT_EQ(a->canvasGroup()->alpha, 0.0f);
}

// Both prefabs name the same animation asset, but an animation holds its target. With one shared
// object, the popup set up last would take over the target of the other, so each needs its own
// copy.
TEST_F(PopupTest, EachPopupAnimatesItsOwnCopyOfTheSharedAsset) {
  PopupManager* m = AddManager();
  m->Show<PopupA>(true, true);
  m->Show<PopupB>(true, true);
  PopupAnimationBase* ca = m->GetPopup<PopupA>()->runtimeAnimation();
  PopupAnimationBase* cb = m->GetPopup<PopupB>()->runtimeAnimation();
  ASSERT_TRUE(ca && cb);
  EXPECT_NE(ca, cb);
  EXPECT_NE(ca, assets().Find("anim/fade"));
  EXPECT_EQ(ca->target.Get(), m->GetPopup<PopupA>()->gameObject());
}
