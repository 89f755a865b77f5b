// The home widgets on small hand-built screens: the group scaler, the skeleton utility, the room
// list entry's progress and unlock index, and the room preview's timing, on the virtual clock.
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "framework/data/Data.h"
#include "home/area/AreaUI.h"
#include "home/build/BuildData.h"
#include "home/build/BuildUI.h"
#include "home/build/SpineCommon.h"
#include "home/start/HomeWidgets.h"

namespace {

using game::Data;

// Exercises the home widgets on a bare canvas with assets written as JSON by the tests themselves.
// The base fixture starts the engine and makes the scene, and the derived ones add a skeleton
// model or a set of rooms, so their SetUp has to call the base first. A test builds its objects
// with Box, moves time on with Step and then reads the widgets' state. Nothing happens between
// Steps except what a call does at once.
class HomeWidgetsTest : public datatest::DataEngineTest {
 protected:
  void SetUp() override {
    DataEngineTest::SetUp();
    Start();
    scene = engine_->world().CreateScene("t");
    canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  engine::GameObject* Box(engine::GameObject* parent, const char* name, engine::Vec2 size) {
    engine::GameObject* o = parent->CreateChild(name);
    auto* r = o->AddComponent<engine::RectTransform>();
    r->SetSizeDelta(size);
    return o;
  }
  void Step(float seconds) {
    // Adding a half before the cut to int rounds to the nearest frame: 0.1 gives 5 frames even if
    // the float quotient falls just under 5.
    const int n = int(seconds / 0.02f + 0.5f);
    for (int i = 0; i < n; ++i) {
      engine_->ui().Layout();  // frames are not drawn here, and drawing is what lays the canvas out
      engine_->Frame(0.02f);
    }
  }
  engine::Scene* scene = nullptr;
  engine::GameObject* canvas = nullptr;
};

TEST_F(HomeWidgetsTest, AGroupTakesTheLargestScaleAtWhichEveryMemberFits) {
  // Each member's room is its parent's size over its own, and the smallest one rules the group.
  // Case one: 200/400 = 0.5 against 500/100 = 5, so both get 0.5. Case two: 300/100 = 3 is cut to
  // 1. The last: 100/1000 = 0.1 is raised to the minimum of 0.5.
  struct Case {
    const char* what;
    engine::Vec2 parentA, ownA, parentB, ownB;
    float scale;
  } cases[] = {
      {"a parent half as wide", {200, 100}, {400, 100}, {500, 500}, {100, 100}, 0.5f},
      {"three times room never grows above 1", {300, 300}, {100, 100}, {300, 300}, {100, 100}, 1.f},
      {"a zero width counts 1", {100, 100}, {0, 100}, {300, 300}, {100, 100}, 1.f},
      {"never below the minimum", {100, 100}, {1000, 100}, {300, 300}, {100, 100}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject* root = Box(canvas, "Group", {1000, 1000});
    auto* group = root->AddComponent<game::UIGroupManager>();
    game::UIAutoScaler* members[2];
    const engine::Vec2 sizes[2][2] = {{c.parentA, c.ownA}, {c.parentB, c.ownB}};
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* parent = Box(root, "Parent", sizes[i][0]);
      members[i] = Box(parent, "Member", sizes[i][1])->AddComponent<game::UIAutoScaler>();
      // The link is made by hand in both directions: the member knows its group, and the group
      // lists the member.
      members[i]->manager = group;
      group->scalers.push_back(members[i]);
    }
    Step(0.1f);
    // Both members are checked, because the one with plenty of room must shrink along with the
    // tight one.
    for (auto* m : members) EXPECT_FLOAT_EQ(m->transform().localScale().x, c.scale);
    engine::Destroy(root);
    // One frame for the destroyed group to go before the next case builds its own.
    Step(0.02f);
  }
}

TEST_F(HomeWidgetsTest, SizeChangesInsideTheWindowCauseOneRecomputation) {
  engine::GameObject* root = Box(canvas, "Group", {1000, 1000});
  auto* group = root->AddComponent<game::UIGroupManager>();
  group->RequestUpdate();
  group->RequestUpdate();
  group->RequestUpdate();
  // The flag is up as soon as a request is made and down again two frames later.
  EXPECT_TRUE(group->updatePending);
  Step(0.04f);
  EXPECT_FALSE(group->updatePending) << "one scheduled run, and it ran";
}

class SpineTest : public HomeWidgetsTest {
 protected:
  void SetUp() override {
    HomeWidgetsTest::SetUp();
    WriteAsset("sprites/s", {{"type", "Sprite"}, {"shape", "circle"}, {"width", 8}, {"height", 8}});
    // The default skin is empty and each coloured skin fills a different slot, so a visible
    // attachment tells which skin supplied it. The last key of "pop" is at 0.5, which is the
    // length the tests expect.
    WriteAsset("skeletons/s", {{"type", "SkeletonData"},
                               {"bones", {{{"name", "root"}}}},
                               {"slots", {{{"name", "hat"}, {"bone", "root"}, {"attachment", "hat"}},
                                          {{"name", "coat"}, {"bone", "root"}, {"attachment", "coat"}}}},
                               {"skins", {{"default", nlohmann::json::object()},
                                          {"red", {{"hat", {{"hat", {{"sprite", "sprites/s"}}}}}}},
                                          {"blue", {{"coat", {{"coat", {{"sprite", "sprites/s"}}}}}}}}},
                               {"animations", {{"pop", {{"bones", {{"root", {{"rotate", {{{"time", 0}, {"angle", 0}},
                                                                                         {{"time", 0.5}, {"angle", 9}}}}}}}}}}}}});
    model = Box(canvas, "Model", {100, 100})->AddComponent<engine::SkeletonGraphic>();
    model->skeletonData = assets().Load<engine::SkeletonData>("skeletons/s");
    model->unscaledTime = false;
    // A frame for the model to take up its data before the tests ask for its skeleton.
    Step(0.02f);
  }
  // Null when the slot is empty. The slot itself is not checked, so the name must be "hat" or
  // "coat".
  const engine::RegionAttachment* Shown(const char* slot) { return model->skeleton()->FindSlot(slot)->attachment; }
  engine::SkeletonGraphic* model = nullptr;
};

TEST_F(SpineTest, DurationsAndCompletionsFollowTheTrack) {
  EXPECT_FLOAT_EQ(game::SpineCommon::Duration(model, std::string("pop")), 0.5f);
  EXPECT_FLOAT_EQ(game::SpineCommon::Duration(model, std::string("nope")), 0.f) << "an unknown name lasts 0";
  int done = 0;
  game::SpineCommon::OnComplete(model, [&] { ++done; }, 0);  // an empty track: the next delay pass
  Step(0.02f);
  EXPECT_EQ(done, 1);
  // The animation has to be on the track before OnComplete is called, since on an empty track the
  // callback comes with the next delay pass.
  game::SpineCommon::PlayOnly(model, "pop", false, 0);
  EXPECT_EQ(model->startingAnimation, "pop");
  game::SpineCommon::OnComplete(model, [&] { ++done; }, 0);
  // 0.4 is short of the animation's 0.5, and the further 0.2 takes it past the end, so the
  // callback must fall between the two checks.
  Step(0.4f);
  EXPECT_EQ(done, 1);
  Step(0.2f);
  EXPECT_EQ(done, 2) << "after the animation's length";
  game::SpineCommon::PlayOnly(model, "pop", false, 0);
  game::SpineCommon::OnComplete(model, [&] { ++done; }, 0);
  // The callback is still waiting when the model goes. The second that follows is twice the
  // animation's length, so a late call would have made the count 3.
  engine::Destroy(model->gameObject());
  Step(1.f);
  EXPECT_EQ(done, 2) << "a model destroyed before the end calls nobody";
}

TEST_F(SpineTest, ASkinChangeStartsFromAnEmptySkin) {
  // Each skin fills one slot only, so both attachments showing means the two skins were combined.
  game::SpineCommon::SetSkin(model, std::vector<std::string>{"red", "blue"});
  EXPECT_NE(Shown("hat"), nullptr);
  EXPECT_NE(Shown("coat"), nullptr);
  game::SpineCommon::SetSkin(model, std::string("red"));
  EXPECT_NE(Shown("hat"), nullptr);
  EXPECT_EQ(Shown("coat"), nullptr) << "the blue skin does not stay underneath";
}

class AreaEntryTest : public HomeWidgetsTest {
 protected:
  void SetUp() override {
    HomeWidgetsTest::SetUp();
    // The first config is the look before a purchase, so three configs make two steps an item and
    // the four items make eight steps a room.
    nlohmann::json configs = nlohmann::json::array({{{"price", 0}}, {{"price", 1}}, {{"price", 1}}});
    for (const char* id : {"a", "b", "c", "d"})
      WriteAsset(std::string("items/") + id, {{"type", "BuildItemData"}, {"id", id}, {"configs", configs}});
    WriteAsset("rooms/r", {{"type", "BuildData"}, {"id", "r"}, {"listData", {"items/a", "items/b", "items/c", "items/d"}}});
    WriteAsset("rooms/empty", {{"type", "BuildData"}, {"id", "empty"}});
    WriteAsset("unlocked", {{"type", "IntVariable"}});
    room = assets().Load<game::BuildData>("rooms/r");
  }
  game::AreaElementUI* Entry() {
    engine::GameObject* o = Box(canvas, "Entry", {600, 200});
    auto* e = o->AddComponent<game::AreaElementUI>();
    e->processFill = Box(o, "Fill", {400, 40})->AddComponent<engine::Image>();
    e->processFillText = Box(o, "Percent", {400, 40})->AddComponent<engine::Text>();
    e->groupShowCompleted = Box(o, "Completed", {10, 10});
    e->groupShowLocked = Box(o, "Locked", {10, 10});
    // All entries share this one variable, so an index raised by one entry is seen by the next.
    e->currentIndexRoomUnlockedVariable = assets().Load<game::IntVariable>("unlocked");
    return e;
  }
  std::string Percent(game::AreaElementUI* e) { return e->processFillText->text(); }
  game::BuildData* room = nullptr;
};

TEST_F(AreaEntryTest, TheBarShowsTheShareOfStepsBoughtRoundedToEven) {
  // 3 of 8 is 37.5 and goes up to 38, while 1 of 8 is 12.5 and goes down to 12: a half goes to the
  // even neighbour. Plain rounding up would give 13.
  struct Case {
    int bought;
    std::string text;
  } cases[] = {{3, "38%"}, {1, "12%"}, {4, "50%"}};
  for (const Case& c : cases) {
    // The cases do not grow in order: without this, b's level from the case of 3 would still count
    // in the case of 1.
    for (const char* id : {"a", "b", "c", "d"}) Data::Remove(std::string("build_item_") + id + "_level");
    // i / 2 picks the item and i % 2 its level. For 3 bought, a is set to 2 and then 3, and b to
    // 2.
    for (int i = 0; i < c.bought; ++i) Data::Set<int32_t>(std::string("build_item_") + "abcd"[i / 2] + "_level", 2 + i % 2);
    game::AreaElementUI* e = Entry();
    e->SetupData(room);
    e->Setup(0, {});
    EXPECT_EQ(Percent(e), c.text) << c.bought << " of 8";
  }
  // Nothing bought: an empty bar, and the text keeps what it showed.
  for (const char* id : {"a", "b", "c", "d"}) Data::Remove(std::string("build_item_") + id + "_level");
  game::AreaElementUI* e = Entry();
  // A marker set before SetupData, so a rewrite to "0%" would be noticed.
  e->processFillText->SetText("kept");
  e->SetupData(room);
  EXPECT_FLOAT_EQ(e->Fill(), 0.f);
  EXPECT_EQ(Percent(e), "kept");
}

TEST_F(AreaEntryTest, AFinishedRoomUnlocksTheNextOnceAndARoomWithoutStepsCountsFinished) {
  for (const char* id : {"a", "b", "c", "d"}) Data::Set<int32_t>(std::string("build_item_") + id + "_level", 3);
  auto* unlocked = assets().Load<game::IntVariable>("unlocked");
  game::AreaElementUI* first = Entry();
  first->SetupData(room);
  // The first argument is the entry's place in the list. A finished room at 0 moves the index from
  // 0 to 1, and the empty room at 1 below moves it to 2.
  first->Setup(0, {});
  EXPECT_EQ(unlocked->GetValue(), 1);
  EXPECT_TRUE(first->IsCompleted());
  EXPECT_TRUE(first->groupShowCompleted->activeSelf());
  first->UpdateData();
  first->Setup(0, {});
  EXPECT_EQ(unlocked->GetValue(), 1) << "a second look changes nothing";

  game::AreaElementUI* empty = Entry();
  // A share of 0 out of 0 steps has no value to compute, so this room has to be treated as
  // complete.
  empty->SetupData(assets().Load<game::BuildData>("rooms/empty"));
  empty->Setup(1, {});
  EXPECT_TRUE(empty->IsCompleted()) << "no steps: complete";
  EXPECT_EQ(Percent(empty), "100%");
  EXPECT_EQ(unlocked->GetValue(), 2);
}

TEST_F(AreaEntryTest, APreviewBringsItemsToLifeOneASecondAndClosingStopsTheRest) {
  for (const char* id : {"a", "b", "c", "d"}) Data::Set<int32_t>(std::string("build_item_") + id + "_level", 3);
  engine::GameObject* root = Box(canvas, "Room", {800, 800});
  auto* view = root->AddComponent<game::BuildUI>();
  std::vector<engine::GameObject*> shines;
  for (const char* id : {"a", "b", "c", "d"}) {
    engine::GameObject* o = Box(root, id, {100, 100});
    auto* item = o->AddComponent<game::BuildItemUI>();
    item->data = assets().Load<game::BuildItemData>(std::string("items/") + id);
    shines.push_back(Box(o, "Shine", {10, 10}));
    // Shine shows only when its item is displayed as unlocked, so counting the active ones counts
    // the items brought to life.
    item->listShowWhenUnlock.push_back(shines.back());
    view->listItem.push_back(item);
  }
  Step(0.02f);
  // Counts activeSelf, which does not change when the root is switched off below. A count by
  // activeInHierarchy would fall to 0 there.
  auto alive = [&] {
    int n = 0;
    for (auto* s : shines) n += s->activeSelf() ? 1 : 0;
    return n;
  };
  view->View(1.f);
  EXPECT_EQ(alive(), 0) << "every item starts at its earlier look";
  Step(0.02f);
  EXPECT_EQ(alive(), 1) << "the first on the next delay pass";
  Step(1.f);
  EXPECT_EQ(alive(), 2);
  Step(1.f);
  EXPECT_EQ(alive(), 3);
  root->SetActive(false);  // closing the preview before the end
  // The fourth item would be due within a second, so two seconds are enough to show that it was
  // stopped and not merely late.
  Step(2.f);
  EXPECT_EQ(alive(), 3) << "the last item never comes to life";
}

}  // namespace
