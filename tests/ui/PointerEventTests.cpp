/*
 * Queues pointer input at screen points, runs a frame to deliver it, and compares what the
 * handlers heard with the expected sequence. Two boxes with recorders write to one shared log, so
 * the order of events between objects can be checked as well as their number. Presses that miss
 * the UI go to world listeners, which keep a log of their own. The button tests send the same kind
 * of input and look at call counts and tints instead. Nothing arrives until Frame() runs, so each
 * check follows one.
 */
#include "UITestSupport.h"

#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"

namespace uitest {
namespace {

/// Writes every pointer callback it gets into a shared log as "name:event".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  // The log is borrowed, not owned. Recorders that share one vector keep the order of events
  // across objects, such as A's exit before B's enter.
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void OnPointerEnter(const PointerEventData&) override { Log("enter"); }
  void OnPointerExit(const PointerEventData&) override { Log("exit"); }
  void OnPointerDown(const PointerEventData&) override { Log("down"); }
  void OnPointerUp(const PointerEventData&) override { Log("up"); }
  void OnPointerClick(const PointerEventData&) override { Log("click"); }
  void OnBeginDrag(const PointerEventData& e) override {
    Log("begindrag");
    // Keeps where the press began, which differs from where the pointer was when the drag was
    // recognised.
    lastPress = e.pressPosition;
  }
  void OnDrag(const PointerEventData& e) override {
    Log("drag");
    // Overwritten by each drag event, so a test sees the last step and not the total.
    lastDelta = e.delta;
  }
  void OnEndDrag(const PointerEventData&) override { Log("enddrag"); }
  Vec2 lastPress{}, lastDelta{};

 private:
  void Log(const char* what) { log_->push_back(gameObject()->Name() + ":" + what); }
  std::vector<std::string>* log_;
};

class WorldTaps : public IWorldPointerListener {
 public:
  void OnWorldPointer(const PointerEventData& e) override {
    // Indexed by the event's type, so the order must match the enum's values, and a new value
    // would need a name here.
    static const char* kNames[] = {"down", "move", "up"};
    log.push_back(kNames[static_cast<int>(e.type)]);
  }
  std::vector<std::string> log;
};

class PointerEventTest : public UIFixture {
 protected:
  // A covers x 240..440 and B 640..840, both y 860..1060. The gap between them holds the x of
  // offUI, whose y of 200 is also far above both boxes.
  PointerEventTest() {
    a = ImageBox("A", nullptr, {-200, 0}, {200, 200});
    b = ImageBox("B", nullptr, {200, 0}, {200, 200});
    a->AddComponent<Recorder>(&log);
    b->AddComponent<Recorder>(&log);
    Frame();
  }
  // Empties the log as it returns it, so each check covers only the events since the previous one.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  const Vec2 onA{340, 960}, onB{740, 960}, offUI{540, 200};
  std::vector<std::string> log;
  GameObject *a, *b;
};

using Log = std::vector<std::string>;

TEST_F(PointerEventTest, TapIsEnterDownUpClick) {
  input().PointerMove(onA);
  Frame();
  EXPECT_EQ(Take(), (Log{"A:enter"}));
  EXPECT_EQ(ui().ObjectUnderPointer(), a);
  input().PointerDown(onA);
  input().PointerUp(onA);  // both in one frame: the queue keeps them apart
  Frame();
  EXPECT_EQ(Take(), (Log{"A:down", "A:up", "A:click"}));
  // The object being left hears its exit before the new one hears its enter.
  input().PointerMove(onB);
  Frame();
  EXPECT_EQ(Take(), (Log{"A:exit", "B:enter"}));
}

TEST_F(PointerEventTest, ReleaseElsewhereIsNoClick) {
  input().PointerDown(onA);
  Frame();
  input().PointerMove(onA + Vec2{4, 0});  // under the drag threshold, but released over B
  input().PointerUp(onB);
  Frame();
  Log l = Take();
  // Counts clicks instead of comparing the whole log, because the jump from A to B may also bring
  // enter, exit or drag events that do not matter here.
  EXPECT_EQ(std::count(l.begin(), l.end(), "A:click") + std::count(l.begin(), l.end(), "B:click"), 0);
  EXPECT_NE(std::find(l.begin(), l.end(), "A:up"), l.end());  // up goes to what was pressed
}

TEST_F(PointerEventTest, DragStartsAfterThresholdAndSuppressesClick) {
  input().PointerDown(onA);
  input().PointerMove(onA + Vec2{5, 0});
  Frame();
  // The press arrives without a move before it, so the enter is produced on the way to the down.
  // Five pixels of travel are not yet a drag.
  EXPECT_EQ(Take(), (Log{"A:enter", "A:down"}));
  input().PointerMove(onA + Vec2{30, 0});
  input().PointerMove(onA + Vec2{40, 5});
  Frame();
  // The move that crosses the threshold gives both begindrag and drag, so no movement is lost. The
  // second move only drags.
  EXPECT_EQ(Take(), (Log{"A:begindrag", "A:drag", "A:drag"}));
  auto* rec = a->GetComponent<Recorder>();
  EXPECT_EQ(rec->lastPress, onA);
  // Measured from the previous move, not from the press: (40, 5) - (30, 0) = (10, 5).
  EXPECT_EQ(rec->lastDelta, (Vec2{10, 5}));
  input().PointerUp(onA + Vec2{40, 5});
  Frame();
  // The release is over A, where the press was, yet there is no click because the press became a
  // drag. Up comes before enddrag.
  EXPECT_EQ(Take(), (Log{"A:up", "A:enddrag"}));
}

TEST_F(PointerEventTest, HandlersOnAncestorsReceiveChildHits) {
  ImageBox("Label", a, {0, 0}, {50, 50});  // no handler of its own
  input().PointerMove(onA);
  Frame();
  // x = 440 is exactly A's right edge, so the test also needs a point on that edge to count as
  // inside.
  input().PointerMove(onA + Vec2{100, 0});  // from the label to A's own frame: still inside A
  input().PointerDown(onA + Vec2{100, 0});
  input().PointerUp(onA + Vec2{100, 0});
  Frame();
  // A single enter and no exit: hover is tracked for the object that handles the event, not for
  // the image that was hit.
  EXPECT_EQ(Take(), (Log{"A:enter", "A:down", "A:up", "A:click"}));
}

TEST_F(PointerEventTest, AHandlerDisabledMidDragHearsNoMoreAndNobodyElseDoes) {
  GameObject* inner = ImageBox("Inner", a, {0, 0}, {100, 100});
  auto* rec = inner->AddComponent<Recorder>(&log);
  input().PointerDown(onA);
  // 30 pixels is past the threshold, so Inner already owns the drag when it is disabled.
  input().PointerMove(onA + Vec2{30, 0});
  Frame();
  rec->SetEnabled(false);
  input().PointerMove(onA + Vec2{60, 0});
  input().PointerUp(onA + Vec2{60, 0});
  Frame();
  Log l = Take();
  EXPECT_NE(std::find(l.begin(), l.end(), "Inner:begindrag"), l.end());
  // A has a recorder too and is Inner's parent. A drag whose handler goes away ends silently and
  // is not passed up to the parent.
  for (const char* e : {"Inner:enddrag", "A:begindrag", "A:drag", "A:enddrag"})
    EXPECT_EQ(std::find(l.begin(), l.end(), e), l.end()) << e;
}

TEST_F(PointerEventTest, MissesGoToWorldListenersAndAPressStaysWithItsSide) {
  WorldTaps world;
  WorldPointerSubscription sub = ui().AddWorldListener(&world);
  // The side that takes the press keeps the whole gesture. This one starts on empty screen, so the
  // later move and up go to the world even over A.
  input().PointerDown(offUI);
  input().PointerMove(onA);  // a world drag passing over the UI stays a world drag
  input().PointerUp(onA);
  Frame();
  EXPECT_EQ(world.log, (Log{"down", "move", "up"}));
  EXPECT_EQ(Take(), (Log{"A:enter"}));  // released over A: it is hovered now
  world.log.clear();
  input().PointerDown(onB);
  input().PointerMove(offUI);
  input().PointerUp(offUI);
  Frame();
  EXPECT_TRUE(world.log.empty());
  // A's exit comes first because the earlier release left it hovered. B keeps receiving the drag
  // and the up after its own exit, and there is no click since the release is off B.
  EXPECT_EQ(Take(), (Log{"A:exit", "B:enter", "B:down", "B:exit", "B:begindrag", "B:drag", "B:up", "B:enddrag"}));
  sub.Reset();
  input().PointerDown(offUI);
  Frame();
  EXPECT_TRUE(world.log.empty());
}

TEST_F(PointerEventTest, InputBlockDropsEverything) {
  WorldTaps world;
  auto sub = ui().AddWorldListener(&world);
  // Pushed before any input is queued. The frame below then delivers neither the tap on A nor the
  // press on empty screen, and not even an enter.
  ui().PushInputBlock();
  input().PointerDown(onA);
  input().PointerUp(onA);
  input().PointerDown(offUI);
  Frame();
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(world.log.empty());
  ui().PopInputBlock();
  ui().PopInputBlock();  // unbalanced: logged and ignored
  EXPECT_FALSE(ui().inputBlocked());
  // Ends the press that was dropped during the block, so the tap on A starts with no button held.
  input().PointerUp(offUI);
  input().PointerDown(onA);
  input().PointerUp(onA);
  Frame();
  Log l = Take();
  EXPECT_NE(std::find(l.begin(), l.end(), "A:click"), l.end());
}

// ---- Button ----

class Probe : public Component {
 public:
  // Registers Ping under a name, because the button's call list finds its method by string.
  static void Reflect(TypeBuilder<Probe>& t) { t.Method("Ping", &Probe::Ping); }
  void Ping() { ++pings; }
  int pings = 0;
};

class ButtonTest : public UIFixture {
 protected:
  ButtonTest() {
    // The fixture is built anew for each test, while the registry is shared by the process. The
    // static's initialiser runs once, so the type is registered once.
    static bool registered = [] {
      Registry::Get().Component<Probe>("UITestProbe");
      return true;
    }();
    (void)registered;
    GameObject* target = scene->CreateObject("Target");
    auto* type = Registry::Get().Find("UITestProbe");
    // The component is created from its registered type and added with that type and its hooks,
    // which is what lets a call find it as "UITestProbe". The cast holds because that name was
    // registered for Probe.
    probe = static_cast<Probe*>(target->AddComponent(type->createComponent(), type, type->hooks));
    GameObject* o = ImageBox("Play", nullptr, {0, 0}, {300, 120});
    image = o->GetComponent<Image>();
    button = o->AddComponent<Button>();
    // The type and method strings must match the registered names exactly.
    button->onClick.calls.push_back(Call{target, "UITestProbe", "Ping", nullptr});
    button->AddClickListener([this] { ++codeClicks; });
    Frame();
  }
  // Both events go into one frame. The queue keeps their order, so the press is complete before
  // the release is handled.
  void Tap() {
    input().PointerDown(centre);
    input().PointerUp(centre);
    Frame();
  }
  const Vec2 centre{540, 960};
  Probe* probe = nullptr;
  Image* image = nullptr;
  Button* button = nullptr;
  int codeClicks = 0;
};

TEST_F(ButtonTest, ClickInvokesCallListThenCodeListeners) {
  Tap();
  EXPECT_EQ(probe->pings, 1);
  EXPECT_EQ(codeClicks, 1);
  input().PointerDown(centre);
  // The button covers y 900..1020, so y = 1360 is well outside.
  input().PointerMove(centre + Vec2{0, 400});  // dragged off and released outside
  input().PointerUp(centre + Vec2{0, 400});
  Frame();
  EXPECT_EQ(probe->pings, 1);
}

TEST_F(ButtonTest, TintsFollowStateAndGroupsDisable) {
  EXPECT_EQ(image->tint(), button->normalColor);
  input().PointerMove(centre);
  Frame();
  EXPECT_EQ(image->tint(), button->highlightedColor);
  input().PointerDown(centre);
  Frame();
  EXPECT_EQ(button->state(), Button::State::Pressed);
  EXPECT_EQ(image->tint(), button->pressedColor);
  input().PointerUp(centre);
  Frame();
  // The pointer is still over the button after the release, so the tint returns to highlighted and
  // not to normal.
  EXPECT_EQ(image->tint(), button->highlightedColor);

  // The group sits on the canvas object, so the button is disabled through an ancestor and not by
  // a setting of its own.
  canvasObject->AddComponent<CanvasGroup>()->interactable = false;
  Frame();
  EXPECT_EQ(image->tint(), button->disabledColor);
  Tap();
  EXPECT_EQ(probe->pings, 1);  // only the earlier click
  EXPECT_EQ(codeClicks, 1);
}

}  // namespace
}  // namespace uitest
