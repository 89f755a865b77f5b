// Progress-driven props on their tables: fire, ice, chains, wood, chest, background, results.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "scene/props/Props.h"
#include "scene/render/RisingText.h"
#include "tests/scene/SceneFixture.h"
#include "tests/support/LogCapture.h"

namespace scenetest {
namespace {

// Sets up scene props one by one and checks how they respond to points, countdown ticks, the end
// of a level or plain running time. Props are created inactive, wired to shared variables or
// events, then activated; expected values come from each prop's starting state. Several tests step
// through values in order, so that results building on the previous one by mistake would show. The
// last test loads the level prefab instead and measures the score texts as they appear on screen.
class PropsTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    points = NewAsset<game::IntVariable>();
    target = NewAsset<game::IntVariable>();
    // With a target of 100, points read directly as a percentage in the tests that keep it.
    target->SetValue(100);
  }
  template <class T>
  T* Prop(const std::string& name) {
    engine::GameObject* o = scene->CreateObject(name);
    // Inactive on return, so variables, children and events can be wired before the prop starts.
    o->SetActive(false);
    return o->AddComponent<T>();
  }
  game::IntVariable* points = nullptr;
  game::IntVariable* target = nullptr;
};

TEST_F(PropsTest, FireEmitsLessAsThePointsRise) {
  auto* group = Prop<game::FireGroupFx>("Fires");
  group->pointVariable = points;
  group->pointTargetVariable = target;
  std::vector<game::ParticleEffect*> fx;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* f = group->gameObject()->CreateChild("Fire");
    auto* ps = f->AddComponent<game::ParticleEffect>();
    ps->rateOverTime = 40;
    fx.push_back(ps);
    group->listFx.push_back(f->AddComponent<game::FireFx>());
  }
  group->gameObject()->SetActive(true);
  Frames(1);
  // The rate is taken from the starting 40, not from the last value: 25 points leave 40 x 0.75 =
  // 30, and 50 leave 20, where halving the 30 would give 15. Above the target it stays at 0 and
  // does not turn negative.
  struct Row {
    int p;
    float rate;
  } rows[] = {{25, 30}, {50, 20}, {100, 0}, {130, 0}};
  for (const Row& r : rows) {
    points->SetValue(r.p);
    for (auto* ps : fx) EXPECT_FLOAT_EQ(ps->rateOverTime, r.rate) << r.p << " points";
  }
  target->SetValue(0);
  points->SetValue(3);  // no target: the fires keep their rate
  // The rate left by the 130 points is kept; a target of 0 must not be divided by.
  EXPECT_FLOAT_EQ(fx[0]->rateOverTime, 0);
}

TEST_F(PropsTest, IceOpacityFollowsThePoints) {
  auto* ice = Prop<game::IceAlpha>("Ice");
  ice->pointVariable = points;
  ice->pointTargetVariable = target;
  auto* sprite = ice->gameObject()->AddComponent<engine::SpriteRenderer>();
  ice->sprite.Set(sprite);
  ice->minAlpha = 0.2f;
  ice->maxAlpha = 1;
  ice->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.2f);
  // Opacity runs from 0.2 to 1, so 50 points give 0.2 + 0.8 x 0.5 = 0.6. It stops at 1 beyond the
  // target, and it comes down again when the points do.
  struct Row {
    int p;
    float alpha;
  } rows[] = {{50, 0.6f}, {100, 1}, {150, 1}, {0, 0.2f}};
  for (const Row& r : rows) {
    points->SetValue(r.p);
    EXPECT_NEAR(sprite->color.a, r.alpha, 1e-5f) << r.p << " points";
  }

  auto* fade = Prop<game::IceBreak>("IceFade");
  auto* s2 = fade->gameObject()->AddComponent<engine::SpriteRenderer>();
  fade->gameObject()->CreateChild("Piece");
  engine::GameObject* hero = scene->CreateObject("Hero");
  engine::GameObject* lose = scene->CreateObject("LoseSpot");
  lose->transform().SetPosition({-200, 50});
  fade->charactor.Set(hero);
  fade->losePosition.Set(lose);
  fade->gameObject()->SetActive(true);
  // This prop has no point variable and fades in with time: half opacity after 30 s means about 60
  // s for the whole fade, and the further 40 s take it past the end.
  Run(30);
  EXPECT_NEAR(s2->color.a, 0.5f, 0.02f);
  Run(40);
  EXPECT_FLOAT_EQ(s2->color.a, 1);
  // Breaking hides the pieces under the ice and puts the character at the lose position.
  fade->BreakIce();
  EXPECT_FALSE(fade->gameObject()->Find("Piece")->activeSelf());
  EXPECT_FLOAT_EQ(hero->transform().position().x, -200);
}

TEST_F(PropsTest, ChainsMoveOneStepPerPointUpToTheTarget) {
  target->SetValue(10);
  auto* g = Prop<game::ChainGroup>("Chains");
  engine::GameObject* root = g->gameObject();
  engine::GameObject* goal = root->CreateChild("Target");
  goal->transform().SetPosition({0, 50});
  engine::GameObject* down = root->CreateChild("WeightDown");
  engine::GameObject* up = root->CreateChild("WeightUp");
  up->transform().SetPosition({200, 0});
  auto chain = [&](const char* name) {
    engine::GameObject* c = root->CreateChild(name);
    auto* sr = c->AddComponent<engine::SpriteRenderer>();
    // The height of 300 is the length from which both chains are later measured.
    sr->size = {20, 300};
    auto* cm = c->AddComponent<game::ChainMove>();
    cm->model.Set(sr);
    return cm;
  };
  g->chainMoveUp = chain("ChainUp");
  g->chainMoveDown = chain("ChainDown");
  g->target.Set(goal);
  g->targetMoveDown.Set(down);
  g->targetMoveUp.Set(up);
  g->levelPointCount = points;
  g->levelTargetPoint = target;
  root->SetActive(true);
  Frames(1);
  // The target lies 50 above the weight and 10 points are needed, so one point moves everything by
  // 50 / 10 = 5.
  EXPECT_FLOAT_EQ(g->Distance(), 5);
  // Points go up one at a time because each change is one step. The eleventh is past the target
  // and must not move anything.
  for (int p = 1; p <= 11; ++p) points->SetValue(p);
  EXPECT_NEAR(down->transform().position().y, 50, 1e-3f) << "level with the target after t points";
  EXPECT_NEAR(up->transform().position().y, -50, 1e-3f);
  // Ten steps of 5 lengthen one chain from 300 to 350 and shorten the other to 250, matching the
  // travel of the weights.
  EXPECT_NEAR(g->chainMoveUp->model->size.y, 350, 1e-3f) << "the eleventh point changed nothing";
  EXPECT_NEAR(g->chainMoveDown->model->size.y, 250, 1e-3f);
}

TEST_F(PropsTest, WoodJoltsOnItsStatusesAndDriftsBetween) {
  auto* setup = NewAsset<game::IntGameEvent>();
  auto* countdown = NewAsset<game::IntGameEvent>();
  auto* w = Prop<game::WoodElement>("Wood");
  engine::GameObject* row = w->gameObject()->CreateChild("Row");
  for (int i = 0; i < 6; ++i) row->CreateChild("Mark")->AddComponent<engine::SpriteRenderer>();
  w->group.Set(row);
  w->levelSetupTime = setup;
  w->onTimeCountDownUpdateEvent = countdown;
  w->statusMoveOffsets = {-20, -30};
  game::ParticleList e0, e1;
  for (game::ParticleList* l : {&e0, &e1}) {
    auto* ps = w->gameObject()->CreateChild("Fx")->AddComponent<game::ParticleEffect>();
    // Automatic play is off, so an effect that is playing was started by the prop.
    ps->playOnAwake = false;
    l->list.push_back(ps);
  }
  w->listFx = {e0, e1};
  w->gameObject()->SetActive(true);
  Frames(1);
  // The first effect list runs from the start, even before the level time is known.
  EXPECT_TRUE(e0.list[0]->IsPlaying());
  setup->Raise(60);
  const float y0 = w->transform().localPosition().y;
  Run(1);
  EXPECT_NEAR(w->transform().localPosition().y, y0 - 10, 0.5f) << "sinks 10 px a second";
  float before = w->transform().localPosition().y;
  countdown->Raise(50);  // status 0
  Run(0.6f);
  // In 0.6 s the wood makes its 20 px jolt and then drifts for the remaining 0.1 s at 10 px a
  // second, 21 px in all. Drifting during the jolt as well would add another 5 px.
  EXPECT_NEAR(w->transform().localPosition().y, before - 20 - 0.1f * 10, 0.5f);
  EXPECT_TRUE(e1.list[0]->IsPlaying());
  EXPECT_FALSE(e0.list[0]->IsPlaying());
  before = w->transform().localPosition().y;
  // 60 s over six marks makes a status every 10 s, so 40 s left is the second. It has its own
  // offset but no further effect list, so the current effects keep playing.
  countdown->Raise(40);  // status 1: jolt, same effects
  Run(0.6f);
  EXPECT_NEAR(w->transform().localPosition().y, before - 30 - 0.1f * 10, 0.5f);
  EXPECT_TRUE(e1.list[0]->IsPlaying());
  before = w->transform().localPosition().y;
  // Neither list has an entry for this status, so the drift simply goes on: 0.5 s at 10 px a
  // second is 5 px.
  countdown->Raise(30);  // status 2: neither
  EXPECT_TRUE(w->IsDrifting());
  Run(0.5f);
  EXPECT_NEAR(w->transform().localPosition().y, before - 5, 0.5f);
  // Losing stops the drift at once, while the effects are only stopped when the loss has finished.
  w->OnLevelLose();
  EXPECT_FALSE(w->IsDrifting());
  w->OnLevelLoseFinish();
  EXPECT_EQ(w->PlayingFxCount(), 0u);
}

TEST_F(PropsTest, ChestAfterTheFinishIgnoresPointsAndHides) {
  auto* onPoint = NewAsset<game::Vector2DGameEvent>();
  auto* c = Prop<game::ChestBonus>("Chest");
  engine::GameObject* templ = scene->CreateObject("PlusOne");
  templ->SetActive(false);
  templ->AddComponent<game::WorldText>();
  templ->AddComponent<game::RisingText>();
  c->textTemplate.Set(templ);
  c->onAddLevelPoint = onPoint;
  c->gameObject()->SetActive(true);
  Frames(1);
  onPoint->Raise({10, 20});
  // One point rents one text from the shared pool; a count back at 0 later shows that it was
  // returned.
  EXPECT_EQ(game::ObjectPool::Shared().RentedCount(), 1u);
  Run(1.7f);
  EXPECT_EQ(game::ObjectPool::Shared().RentedCount(), 0u) << "the text goes back when its show ends";
  c->OnLevelFinish();
  // After the finish a point must not rent a text, or it would appear over a chest that is about
  // to hide.
  onPoint->Raise({10, 20});
  EXPECT_EQ(game::ObjectPool::Shared().RentedCount(), 0u);
  // The chest hides with a delay of between 0.4 s and 0.6 s, so both sides of it are checked.
  Run(0.4f);
  EXPECT_TRUE(c->gameObject()->activeSelf());
  Run(0.2f);
  EXPECT_FALSE(c->gameObject()->activeSelf());
}

TEST_F(PropsTest, BackgroundResumesItsConfiguredSpeedAndResultsPlay) {
  auto* bg = Prop<game::BackgroundScroll>("Sky");
  auto* sprite = bg->gameObject()->AddComponent<game::ScrollSprite>();
  bg->scrollSpeed = 0.25f;
  bg->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_FLOAT_EQ(sprite->_ScrollSpeedX, 0.25f);
  bg->Pause();
  // A speed set during the pause must not survive it: Resume goes back to the configured 0.25, not
  // to 2.
  bg->SetSpeed(2);
  bg->Resume();
  EXPECT_FLOAT_EQ(sprite->_ScrollSpeedX, 0.25f);

  auto* wall = Prop<game::WallBlock>("Wall");
  wall->value.Set(wall->gameObject()->AddComponent<game::FillSprite>());
  auto* bottle = Prop<game::Bottle>("Bottle");
  bottle->bottleNormal.Set(bottle->gameObject()->CreateChild("Whole"));
  bottle->bottleBreak.Set(bottle->gameObject()->CreateChild("Broken"));
  wall->gameObject()->SetActive(true);
  bottle->gameObject()->SetActive(true);
  Frames(1);
  // The starting state is checked first, so that the full bar and the broken bottle can only come
  // from the win.
  EXPECT_FLOAT_EQ(wall->value->fillAmount, 0);
  EXPECT_FALSE(bottle->bottleBreak->activeSelf());
  wall->OnLevelWin();
  bottle->OnLevelWin();
  Run(0.8f);
  EXPECT_FLOAT_EQ(wall->value->fillAmount, 1);
  EXPECT_TRUE(bottle->bottleBreak->activeSelf());
  EXPECT_FALSE(bottle->bottleNormal->activeSelf());
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

// The shipped level scene's bonus chest under a camera zoomed out as the gameplay screen frames the
// scene: a burst of points scored at one spot shows every "+1" apart from the others, each drawn
// at a size that can be read in the 540 x 960 window.
TEST_F(PropsTest, ABurstOfPointsAtOneSpotShowsEveryPlusOneApartAndReadable) {
  auto* cam = scene->CreateObject("Camera")->AddComponent<engine::Camera>();
  // The size is half the visible height: 2 x 2400 = 4800 units on a canvas 1920 high gives the
  // scale of 0.4 that is passed to ScreenSize below.
  cam->orthographicSize = 960 / 0.4f;  // the scene drawn at four tenths of its size
  engine::GameObject* level = engine::SceneLoader::Instantiate("prefabs/scene/level_scene", scene);
  ASSERT_NE(level, nullptr);
  Frames(2);
  // The shipped event is raised, not a new one, because the chest inside the prefab has to be
  // listening to it.
  auto* onPoint = Content<game::Vector2DGameEvent>("scene/events/add_level_point");
  ASSERT_NE(onPoint, nullptr);
  for (int i = 0; i < 10; ++i) onPoint->Raise({120, -760});  // ten objects into the gate at once
  Frames(2);
  std::vector<game::RisingText*> texts;
  level->GetComponentsInChildren(texts);
  // Inactive texts, such as a template, are also found in the hierarchy and would spoil the count
  // of ten.
  std::erase_if(texts, [](game::RisingText* t) { return !t->gameObject()->activeInHierarchy(); });
  ASSERT_EQ(texts.size(), 10u);
  std::vector<engine::Rect> boxes;  // on the canvas, as drawn
  for (game::RisingText* t : texts) {
    auto* w = t->GetComponent<game::WorldText>();
    ASSERT_NE(w, nullptr);
    const int size = w->ScreenSize(0.4f);
    EXPECT_GE(size, 28) << "at least 14 pixels of the 540 x 960 window";
    const engine::Vec2 at = cam->View().WorldToScreen(t->transform().position());
    // Width is estimated at 0.62 of the text size per character, so a "+1" at size 28 is taken as
    // about 35 px wide. The box is centred on the text's position.
    const float width = 0.62f * float(size) * float(w->text.size());
    boxes.push_back({at.x - width / 2, at.y - float(size) / 2, width, float(size)});
  }
  // Comparing each box only with later ones covers every pair once, 45 for ten texts.
  for (size_t a = 0; a < boxes.size(); ++a)
    for (size_t b = a + 1; b < boxes.size(); ++b) {
      const engine::Rect &p = boxes[a], &q = boxes[b];
      // Two boxes are apart when a gap separates them on at least one axis; up to half a pixel of
      // overlap is allowed for rounding.
      const bool apart = p.x + p.w <= q.x + 0.5f || q.x + q.w <= p.x + 0.5f || p.y + p.h <= q.y + 0.5f || q.y + q.h <= p.y + 0.5f;
      EXPECT_TRUE(apart) << "texts " << a << " and " << b << " overlap";
    }
}

}  // namespace
}  // namespace scenetest
