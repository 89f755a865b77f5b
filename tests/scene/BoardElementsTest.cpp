// Clearable elements fed by the board's cleared pieces: counting, tokens, curtains, walls, drills.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "scene/core/BoardLink.h"
#include "scene/elements/BoardElements.h"
#include "tests/scene/SceneFixture.h"
#include "tests/support/LogCapture.h"

namespace scenetest {
namespace {

// Feeds pieces to elements through one shared clear event and checks what each element does as its
// count runs out. An element is built on an inactive object, given the event and a count, then
// switched on once its remaining fields are filled in. Raising the event stands in for the board,
// and frames or seconds are then run so that tokens, delays and moves can play out. What is
// checked is the element's own state together with the objects, events, pool and log it touches.
class BoardFed : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    cleared = NewAsset<game::OnPieceClearableEvent>();
  }
  // Raises the event once per piece, so n is the number of pieces and not an amount carried by one
  // raise. The default colour 2 matches the colorType that the coloured elements here are given.
  void Clear(int n, int color = 2) {
    for (int i = 0; i < n; ++i) cleared->Raise(game::PieceClearableInfo{{100, -200}, color});
  }
  template <class T>
  T* Element(const std::string& name, int count) {
    engine::GameObject* o = scene->CreateObject(name);
    // Kept inactive so that the test can set the type's own fields before the element starts; each
    // test has to activate the object itself.
    o->SetActive(false);
    auto* e = o->AddComponent<T>();
    e->count = count;
    e->onPieceClearableEvent = cleared;
    return e;
  }
  game::OnPieceClearableEvent* cleared = nullptr;
};

TEST_F(BoardFed, ColourElementCountsItsOwnColourAndTokensCompleteItOnce) {
  auto* e = Element<game::ElementClearableColor>("Target", 2);
  e->colorType = 2;
  e->isHaveFx = true;
  e->timeMove = 0.5f;
  engine::GameObject* text = e->gameObject()->CreateChild("Count");
  e->txtCount.Set(text->AddComponent<game::WorldText>());
  engine::GameObject* templ = scene->CreateObject("Token");
  templ->SetActive(false);
  templ->AddComponent<game::ElementClearableToken>();
  e->token.Set(templ);
  int completions = 0;
  auto* sfx = NewAsset<game::PlaySoundOneShotEvent>();
  // Completion is observed through the sound event, so a second completion would show up as a
  // second sound.
  auto sub = sfx->Listen([&] { ++completions; });
  e->playSoundOneShotEvent = sfx;
  e->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(e->txtCount->text, "2");
  Clear(2, 5);  // other colour
  Clear(3);     // one match of three: three tokens for two left
  EXPECT_EQ(e->RemainingCount(), 2) << "with tokens the counter drops on arrival";
  // Tokens are sent per matching piece and not per remaining count: three pieces rent three tokens
  // although only two are still needed.
  EXPECT_EQ(game::ObjectPool::Shared().RentedCount(), 3u);
  // 0.6 s outlasts the 0.5 s flight, so all three tokens have landed: 2 becomes 1, then 0, and the
  // last finds nothing left to count.
  Run(0.6f);
  EXPECT_TRUE(e->IsComplete());
  EXPECT_EQ(completions, 1) << "the third arrival only went back to the pool";
  EXPECT_EQ(game::ObjectPool::Shared().RentedCount(), 0u);
  EXPECT_FALSE(text->activeSelf()) << "no text once complete";
}

TEST_F(BoardFed, CurtainBlocksUntilFinishedLiftsToHighlightDuringTheBombAndWarnsOnCountZero) {
  testsupport::LogCapture log;
  engine::Physics2D& p = engine_->physics();
  p.SetLayerName(10, "Highlight");
  p.SetLayerName(3, "Board");
  auto* check = NewAsset<game::GameEvent>();
  auto* bombStart = NewAsset<game::GameEvent>();
  auto* bombEnd = NewAsset<game::GameEvent>();
  int checks = 0;
  auto sub = check->Listen([&] { ++checks; });
  auto* c = Element<game::Curtain>("Curtain", 1);
  c->colorType = 2;
  c->onCheckBlockEvent = check;
  c->onBombStartUse = bombStart;
  c->onBombUseComplete = bombEnd;
  c->isClearBlockWhenBreak = true;
  engine::GameObject* broad = c->gameObject()->CreateChild("Board");
  broad->layer = 3;
  engine::GameObject* part = broad->CreateChild("Part");
  // Parent and child both start on layer 3, so the later checks show that the lift and the return
  // reach the children too.
  part->layer = 3;
  c->broad.Set(broad);
  int breaks = 0;
  auto breakSub = c->OnBreak([&] { ++breaks; });
  c->gameObject()->SetActive(true);
  // With the time scale at 0 only unscaled time advances. The first 20 frames make about 0.33 s,
  // short of the 0.5 s delay, and the next 20 pass it.
  engine::Time::SetTimeScale(0);
  Frames(20);
  EXPECT_EQ(checks, 0);
  Frames(20);  // 0.67 s of unscaled time at time scale 0
  EXPECT_EQ(checks, 1) << "the block check goes out once, 0.5 s after initialisation, on unscaled time";
  engine::Time::SetTimeScale(1);
  Frames(60);
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(c->IsActive());
  bombStart->Raise();
  EXPECT_EQ(broad->layer, 10);
  EXPECT_EQ(part->layer, 10);
  bombEnd->Raise();
  EXPECT_EQ(broad->layer, 3);
  EXPECT_EQ(part->layer, 3);
  Clear(1);
  EXPECT_FALSE(c->IsActive()) << "without animations the completion plays out at once";
  EXPECT_EQ(breaks, 1);
  EXPECT_FALSE(broad->activeSelf());
  // This curtain had count 1 and must not have caused the warning; it is checked before the one
  // with count 0 is created.
  EXPECT_EQ(log.text().find("never lifts"), std::string::npos);

  auto* stuck = Element<game::Curtain>("Stuck", 0);
  stuck->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_TRUE(stuck->IsActive()) << "count 0 never completes";
  EXPECT_NE(log.text().find("[Curtain] 'Stuck' has count 0"), std::string::npos);
}

TEST_F(BoardFed, BombWallHidesItsBoardShortlyAfterCompleting) {
  auto* w = Element<game::BombWall>("Wall", 1);
  engine::GameObject* broad = w->gameObject()->CreateChild("Board");
  w->broad.Set(broad);
  w->gameObject()->SetActive(true);
  Frames(1);
  Clear(1, 0);  // a plain element counts every colour
  // Still visible straight after the only piece needed, so hiding is a delayed step and not part
  // of the count itself.
  EXPECT_TRUE(broad->activeSelf());
  Run(0.2f);
  EXPECT_FALSE(broad->activeSelf());
}

TEST_F(BoardFed, DrillPathRunsThroughTheRocksFoundAndBreaksEachOnArrival) {
  testsupport::LogCapture log;
  auto* d = Element<game::Drill>("Drill", 1);
  d->colorType = 2;
  // Spacing of the rocks: with the parent at y 100 they stand at 100, 200 and 300, and the end
  // point is 300 + 800 = 1100.
  d->offset = 100;
  d->timeModelMove = 1;
  engine::GameObject* drill = d->gameObject();
  engine::GameObject* model = drill->CreateChild("Bit");
  engine::GameObject* rocks = drill->CreateChild("Rocks");
  rocks->transform().SetLocalPosition({0, 100});
  engine::GameObject* templ = scene->CreateObject("RockTemplate");
  templ->SetActive(false);
  templ->CreateChild("Model");
  auto* rb = templ->AddComponent<game::RockBreak>();
  rb->model.Set(templ->Find("Model"));
  d->modelMove.Set(model);
  d->rockParent.Set(rocks);
  d->rockTemplate.Set(templ);
  drill->SetActive(true);
  Frames(1);
  ASSERT_EQ(d->Path().size(), 5u) << "its own position, three rocks and the end point";
  EXPECT_FLOAT_EQ(d->Path()[1].y, 100);
  EXPECT_FLOAT_EQ(d->Path()[3].y, 300);
  EXPECT_FLOAT_EQ(d->Path()[4].y, 1100) << "800 px beyond the last rock along its up direction";
  Clear(1);
  // At an even pace, 0.05 s of the 1 s move over 1100 px covers about 55 px, short of the rock at
  // 100.
  Run(0.05f);
  EXPECT_FALSE(d->Rocks()[0]->IsBroken()) << "not yet at the first rock";
  Run(1.1f);
  for (auto& r : d->Rocks()) EXPECT_TRUE(r->IsBroken());
  EXPECT_FALSE(model->activeSelf());

  // A row of another size than the setting: the path follows the rocks that are there.
  auto* d2 = Element<game::Drill>("Drill2", 1);
  // No template is set here, so the path can only be built from the two rocks already under the
  // parent: start, two rocks and end make 4 points, whatever rockCount says.
  engine::GameObject* rocks2 = d2->gameObject()->CreateChild("Rocks");
  for (int i = 0; i < 2; ++i) rocks2->CreateChild("Rock")->AddComponent<game::RockBreak>();
  d2->rockParent.Set(rocks2);
  d2->rockCount = 4;
  d2->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(d2->Path().size(), 4u);
  EXPECT_NE(log.text().find("[Drill] 'Drill2' expects 4 rocks and found 2"), std::string::npos);
}

}  // namespace
}  // namespace scenetest
