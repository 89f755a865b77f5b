// Placement components: safe areas under a notch and a turn, the sliding panel, the tap-away info
// board, boards attached to a carousel, positions picked by a variable, the UI input switch, the
// staggered pop-in and the contact forwarders.
#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "framework/events/GameEvents.h"
#include "framework/variables/Variables.h"
#include "shell/localization/Localization.h"
#include "ui/carousel/PageLayout.h"
#include "ui/placement/Placement.h"

using namespace game;
using layouttest::Vec2;

namespace {
// Checks components that place or gate UI objects, mostly by wiring them up, running a frame and
// then raising an event or setting a variable. Where a test reads the result straight after
// SetValue or Raise, the component has to react inside that call. Objects that must wake fully
// wired are switched off first and on again once their fields are set. Sizes and taps assume a
// 1080 by 1920 screen, whose y runs down for the pointer and up for anchored positions.
class PlacementTest : public layouttest::LayoutTest {
 protected:
  // The screen override is static and would carry over into the next test, so it is dropped before
  // the base class tears down.
  void TearDown() override {
    DeviceScreen::Set(std::nullopt, std::nullopt);
    LayoutTest::TearDown();
  }
};

// Anchors are quotients such as 1800 / 1920, hence the small tolerance. The label tells the calls
// apart, since a failure here reports a line of this helper.
void ExpectAnchors(engine::RectTransform* rt, Vec2 min, Vec2 max, const char* what) {
  EXPECT_NEAR(rt->anchorMin().x, min.x, 1e-5) << what;
  EXPECT_NEAR(rt->anchorMin().y, min.y, 1e-5) << what;
  EXPECT_NEAR(rt->anchorMax().x, max.x, 1e-5) << what;
  EXPECT_NEAR(rt->anchorMax().y, max.y, 1e-5) << what;
}
}  // namespace

TEST_F(PlacementTest, NotchMovesOnlyTheTopEdgeOfTheTopOnlyArea) {
  // The safe rectangle counts y up from the bottom: it starts at 60 and ends at 60 + 1740 = 1800,
  // which leaves 1920 - 1800 = 120 above it.
  DeviceScreen::Set(Vec2{1080, 1920}, engine::Rect{0, 60, 1080, 1740});  // 120 notch, 60 home bar
  auto* full = FullScreen("Safe")->AddComponent<SafeArea>();
  auto* top = FullScreen("SafeTop")->AddComponent<SafeAreaTopOnly>();
  Frame();
  ExpectAnchors(RT(top->gameObject()), {0, 0}, {1, 1800.0f / 1920}, "top only");
  ExpectAnchors(RT(full->gameObject()), {0, 60.0f / 1920}, {1, 1800.0f / 1920}, "whole safe area");
  // Screen rectangles come from the layout pass, so it runs before they are read. They count y
  // down, so the 120 inset is the top edge, and the bottom stays at 1920, under the home bar.
  engine().ui().Layout();
  const engine::Rect r = RT(top->gameObject())->ScreenRect();
  EXPECT_FLOAT_EQ(r.y, 120);
  EXPECT_FLOAT_EQ(r.y + r.h, 1920);

  // Turned sideways: the next tick applies the new area.
  DeviceScreen::Set(Vec2{1920, 1080}, engine::Rect{100, 0, 1720, 1040});
  Frame();
  // The side insets of 100 (1920 - 1820 on the right) leave this area at full width, and only its
  // top edge moves, by 40.
  ExpectAnchors(RT(top->gameObject()), {0, 0}, {1, 1040.0f / 1080}, "turned, top only");
  ExpectAnchors(RT(full->gameObject()), {100.0f / 1920, 0}, {1820.0f / 1920, 1040.0f / 1080}, "turned");
}

TEST_F(PlacementTest, PanelSlidesAwayAndBackOnItsEvents) {
  auto* move = Asset<GameEvent>("events/ui_move");
  auto* back = Asset<GameEvent>("events/ui_move_back");
  auto* reset = Asset<GameEvent>("events/ui_default");
  engine::GameObject* o = Box("Panel", nullptr, {100, 200}, {300, 300});
  auto* ui = o->AddComponent<UIMove>();
  ui->moveType = EMoveType::MOVE_LEFT;
  ui->onUIMove = move;
  ui->onUIMoveBack = back;
  ui->onUIDefault = reset;
  Frame();
  // The test adds no CanvasGroup itself; the one found here comes with the panel component.
  auto* group = o->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  // Read after the first frame, once the panel has been placed, because both the slide and the
  // reset are measured from it.
  const Vec2 home = o->transform().localPosition();

  move->Raise();
  Frame();
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts);
  Run(0.55f);
  // The test sets neither distance nor duration, so 500 to the left in about half a second is the
  // component's default.
  EXPECT_FLOAT_EQ(o->transform().localPosition().x, home.x - 500);
  EXPECT_FLOAT_EQ(o->transform().localPosition().y, home.y);
  EXPECT_TRUE(group->interactable);

  back->Raise();
  // Stops partway through the slide back, while the panel is still closed to input.
  Run(0.25f);
  EXPECT_FALSE(group->interactable);
  reset->Raise();  // jumps home at once and stops the slide back
  EXPECT_FLOAT_EQ(o->transform().localPosition().x, home.x);
  // Runs past the point where the slide back would have ended. If it were still alive it would
  // have moved the panel, and input must be open again although the slide was cut short.
  Run(0.5f);
  EXPECT_FLOAT_EQ(o->transform().localPosition().x, home.x);
  EXPECT_TRUE(group->interactable);
}

TEST_F(PlacementTest, InfoBoardHidesOnATapElsewhereAndNeverShowsEmpty) {
  engine::GameObject* owner = Box("Info", nullptr, {0, 0}, {120, 120});
  owner->SetActive(false);  // wired before it wakes, as a scene would
  owner->AddComponent<engine::Image>();
  engine::GameObject* board = Box("Board", owner, {0, 300}, {600, 300});
  board->AddComponent<engine::Image>();
  auto* text = Box("Text", board, {0, 0}, {500, 200})->AddComponent<engine::Text>();
  auto* localized = text->gameObject()->AddComponent<LocalizedText>();
  auto* info = owner->AddComponent<BroadMessage>();
  info->broad.Set(board);
  info->txtMessage.Set(localized);
  info->message = "info_weekly_rank";
  owner->SetActive(true);
  Frame();
  // Box leaves the board active, so it is the component that hides it at the start.
  EXPECT_FALSE(board->activeSelf());
  EXPECT_EQ(text->text(), "info_weekly_rank");  // no table here: the key itself

  info->ShowBroadMessage();
  EXPECT_TRUE(board->activeSelf());
  // The board sits 300 above the centre, which is y 660 for the pointer, and covers x 240 to 840
  // and y 510 to 810. The next tap, at 100 and 1700, misses both the board and its owner.
  Tap({540, 960 - 300});  // on the board itself
  EXPECT_TRUE(board->activeSelf());
  Tap({100, 1700});  // anywhere else
  EXPECT_FALSE(board->activeSelf());
  info->ShowBroadMessage();
  info->ShowBroadMessage();  // toggles off again
  EXPECT_FALSE(board->activeSelf());

  info->message.clear();
  // Switching the owner off and on lets the component start again with the empty message. After
  // that, asking for the board must leave it hidden.
  owner->SetActive(false);
  owner->SetActive(true);
  info->ShowBroadMessage();
  EXPECT_FALSE(board->activeSelf());
  EXPECT_FALSE(info->IsShowed());
}

TEST_F(PlacementTest, BoardUnderACarouselMovesWhenItsLastPageGoes) {
  auto* running = Asset<BoolVariable>("variables/offer_running");
  running->SetValue(true);
  engine::GameObject* root = Box("Carousel", nullptr, {0, 0}, {800, 400});
  engine::GameObject* content = Add("Content", root, {0, 0}, {0, 1}, {0, 0}, {0, 0});
  auto* layout = root->AddComponent<PageLayout>();
  layout->content = RT(content);
  // The carousel's only page depends on the variable, so turning it off leaves the layout with
  // nothing to show.
  Box("Offer", content, {0, 0}, {800, 400})->AddComponent<PageView>()->isActive = running;
  engine::GameObject* board = Box("Board", nullptr, {0, 0}, {600, 200});
  board->SetActive(false);
  auto* attach = board->AddComponent<BroadAttachPageLayoutSetup>();
  attach->pageLayout.Set(layout);
  attach->posNormal = {0, -200};
  attach->posAttach = {0, -600};
  board->SetActive(true);
  Frame();
  EXPECT_FLOAT_EQ(RT(board)->anchoredPosition().y, -600);
  running->SetValue(false);
  // The change travels from the variable through the carousel to the board within SetValue; no
  // frame runs in between.
  EXPECT_FALSE(layout->IsVisible());
  EXPECT_FLOAT_EQ(RT(board)->anchoredPosition().y, -200);
  running->SetValue(true);
  EXPECT_FLOAT_EQ(RT(board)->anchoredPosition().y, -600);
}

TEST_F(PlacementTest, PositionsFollowTheirVariable) {
  auto* tall = Asset<BoolVariable>("variables/is_tall");
  tall->SetValue(false);
  // The x of 40, like the 30 of the world object below, is there to show that only y is written.
  engine::GameObject* panel = Box("Panel", nullptr, {40, 0}, {100, 100});
  auto* rectConfig = Box("RectConfig", nullptr, {0, 0}, {10, 10})->AddComponent<RectTransformPositionConfig>();
  rectConfig->config = tall;
  rectConfig->target.Set(RT(panel));
  rectConfig->posValue1 = 100;
  rectConfig->posValue2 = 250;
  engine::GameObject* world = scene->CreateObject("WorldThing");
  world->transform().SetPosition({30, 0});
  auto* worldConfig = scene->CreateObject("WorldConfig")->AddComponent<TransformPositionConfig>();
  worldConfig->config = tall;
  worldConfig->target.Set(world);
  worldConfig->posValue1 = -10;
  worldConfig->posValue2 = 70;
  Frame();
  // False selects posValue1 and true selects posValue2, in both components.
  EXPECT_FLOAT_EQ(RT(panel)->anchoredPosition().y, 100);
  EXPECT_FLOAT_EQ(RT(panel)->anchoredPosition().x, 40);
  EXPECT_FLOAT_EQ(world->transform().position().y, -10);
  tall->SetValue(true);
  EXPECT_FLOAT_EQ(RT(panel)->anchoredPosition().y, 250);
  EXPECT_FLOAT_EQ(world->transform().position().y, 70);
  EXPECT_FLOAT_EQ(world->transform().position().x, 30);
}

TEST_F(PlacementTest, InputSwitchBlocksAndReleasesTheUI) {
  auto* input = Asset<BoolGameEvent>("events/change_input");
  auto* handle = scene->CreateObject("EventSystem")->AddComponent<EventSystemHandle>();
  handle->onChangeInputEvent = input;
  Frame();
  input->Raise(false);
  input->Raise(false);  // raised twice, released once
  // Blocking is a state and not a count: two calls to block are undone by a single release.
  EXPECT_TRUE(engine().ui().inputBlocked());
  input->Raise(true);
  EXPECT_FALSE(engine().ui().inputBlocked());
  input->Raise(false);
  // Destroyed while it is blocking, the handler must release the UI, or nothing would be left to
  // do so. The frame lets the destruction take effect.
  engine::Destroy(handle->gameObject());
  Frame();
  EXPECT_FALSE(engine().ui().inputBlocked());
}

TEST_F(PlacementTest, TutorialItemsPopInOneAfterAnother) {
  engine::GameObject* board = Box("Board", nullptr, {0, 0}, {800, 800});
  board->SetActive(false);
  engine::GameObject* view = Box("Items", board, {0, 0}, {800, 800});
  for (int i = 0; i < 3; ++i) Box("Item", view, {0, 200.0f * float(i)}, {100, 100});
  auto* tutorial = board->AddComponent<WeeklyRankTutorialUI>();
  // Both fields name the same object, so the board that is shown is also the parent whose children
  // pop in.
  tutorial->broad.Set(view);
  tutorial->view.Set(view);
  board->SetActive(true);
  Frame();
  EXPECT_FALSE(view->activeSelf());
  tutorial->Show();
  EXPECT_TRUE(view->activeSelf());
  auto scale = [&](int i) { return view->children()[size_t(i)]->transform().localScale().x; };
  // Items are set to zero scale inside Show, so none flashes at full size before its turn.
  EXPECT_FLOAT_EQ(scale(2), 0);
  // At 0.40 s the first item is done, the second is still growing and the third has not begun. At
  // 0.95 s the third is still short of full size, and 1.10 s covers its end.
  Run(0.40f);
  EXPECT_FLOAT_EQ(scale(0), 1);
  EXPECT_LT(scale(1), 1);
  EXPECT_FLOAT_EQ(scale(2), 0);
  Run(0.55f);
  EXPECT_LT(scale(2), 1);
  Run(0.15f);  // about 1.05 s in all
  EXPECT_FLOAT_EQ(scale(2), 1);
}

TEST_F(PlacementTest, ContactForwardersTellEnterStayAndExit) {
  // Each object is built while inactive, so collider size, trigger flag and body are all in place
  // when it wakes.
  auto spawn = [&](const char* name, Vec2 at, auto&& build) {
    engine::GameObject* g = scene->CreateObject(name);
    g->SetActive(false);
    g->transform().SetPosition(at);
    build(*g);
    g->SetActive(true);
    return g;
  };
  engine::GameObject* zone = spawn("Zone", {0, 0}, [](engine::GameObject& g) {
    auto* c = g.AddComponent<engine::BoxCollider2D>();
    c->size = {400, 100};
    c->isTrigger = true;
    g.AddComponent<Collider2DTriggerComponent>();
  });
  // A box 100 high centred at -50 has its top at y 0. At x 2000 it is far from the zone, which
  // ends at x 200, so the two cases cannot touch each other.
  engine::GameObject* floor = spawn("Floor", {2000, -50}, [](engine::GameObject& g) {
    g.AddComponent<engine::BoxCollider2D>()->size = {600, 100};
    g.AddComponent<Collider2DComponent>();
  });
  spawn("Ball", {0, 300}, [](engine::GameObject& g) {
    g.AddComponent<engine::Rigidbody2D>();
    g.AddComponent<engine::CircleCollider2D>()->radius = 20;
  });
  spawn("Crate", {2000, 100}, [](engine::GameObject& g) {
    g.AddComponent<engine::Rigidbody2D>();
    g.AddComponent<engine::BoxCollider2D>()->size = {60, 60};
  });
  std::vector<std::string> events;
  int stays = 0, contactStays = 0;
  auto* trigger = zone->GetComponent<Collider2DTriggerComponent>();
  auto* contact = floor->GetComponent<Collider2DComponent>();
  // Declared after the containers and counters the callbacks capture by reference, and so
  // destroyed before them.
  std::vector<Subscription> subs;
  subs.push_back(trigger->OnEnter2DEvent.Connect(trigger->Id(), [&](engine::Collider2D* c) { events.push_back("enter:" + c->gameObject()->Name()); }));
  subs.push_back(trigger->OnStay2DEvent.Connect(trigger->Id(), [&](engine::Collider2D*) { ++stays; }));
  subs.push_back(trigger->OnExit2DEvent.Connect(trigger->Id(), [&](engine::Collider2D* c) { events.push_back("exit:" + c->gameObject()->Name()); }));
  subs.push_back(contact->OnEnter2DEvent.Connect(contact->Id(), [&](const engine::Collision2D& c) {
    events.push_back("hit:" + c.collider->gameObject()->Name());
  }));
  subs.push_back(contact->OnStay2DEvent.Connect(contact->Id(), [&](const engine::Collision2D&) { ++contactStays; }));
  subs.push_back(contact->OnExit2DEvent.Connect(contact->Id(), [&](const engine::Collision2D&) { events.push_back("left"); }));

  Run(2.0f);  // the ball falls through the zone; the crate lands on the floor
  // The order follows from the drops: the crate's underside starts at 70 and falls 70 to the
  // floor, while the ball's starts at 280 and falls 230 to the zone's top at 50.
  EXPECT_EQ(events, (std::vector<std::string>{"hit:Crate", "enter:Ball", "exit:Ball"}));
  // Stays repeat for as long as the contact lasts, so they are counted and only a lower bound is
  // checked.
  EXPECT_GT(stays, 0);
  EXPECT_GT(contactStays, 10);
  EXPECT_FLOAT_EQ(trigger->ContactPoint().x, 0);  // sensors have no contact points

  contact->Disable();  // the floor's collider goes; the crate falls
  Run(0.5f);
  EXPECT_EQ(events.back(), "left");
  // Sampled once the exit has been reported; the count must then hold for another half second, as
  // no further stay may arrive.
  const int after = contactStays;
  Run(0.5f);
  EXPECT_EQ(contactStays, after);
}
