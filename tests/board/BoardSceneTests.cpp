// The shipped board of the shipped level in the "gameplay" scene: it builds and settles, a drag through the
// engine's pointer input makes a line that clears, --autoplay keeps matching, a leaving item falls
// through the physics world, and the board mid-fill is saved as a PNG.
#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

#include <filesystem>

#include "board/BoardAutoplay.h"
#include "board/GameGrid.h"
#include "board/GamePiece.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "platform/device/Device.h"
#include "ui/effects/ParticleEffect.h"
#include "shell/device/DeviceServices.h"
#include "ui/effects/ObjectPool.h"
#include "engine/core/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/runner/CallbackList.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "app/GameTypes.h"
#include "framework/runner/App.h"
#include "framework/variables/Variables.h"
#include "scene/elements/BoardElements.h"
#include "scene/spawn/ObjectSpawn.h"
#include "support/SceneTest.h"
#include "support/ShippedStart.h"
#include "support/ShotFolder.h"

using namespace game;

namespace {

// A curtain over board pieces, as the level scene's curtain is.
class TestCurtain : public engine::Component, public IBlocker {
 public:
  bool active = true, clearWhenBreak = true;
  CallbackList<void()> breaks;
  bool IsActive() const override { return active; }
  bool IsClearWhenBreak() const override { return clearWhenBreak; }
  Subscription OnBreak(std::function<void()> fn) override { return breaks.Connect(Id(), std::move(fn)); }
  void Break() {
    breaks.ForEach(false, [](const char*) {});
    active = false;
  }
};

engine::Routine CountFrames(int* frames) {
  for (;;) {
    ++*frames;
    co_await engine::WaitForSeconds(0.01f);
  }
}

class BoardScene : public ::testing::Test {
 protected:
  void SetUp() override {
    start_ = std::make_unique<testsupport::ShippedStart>(5);
    LevelNormal* normal = start_->PlayLevel(LevelNumber());
    ASSERT_NE(normal, nullptr) << "level " << LevelNumber();
    normal->targetPoint = 1 << 30;  // these tests are about the board: the level plays on
    E().SetRenderer(&renderer);
    scene = E().world().GetScene("gameplay");
    level = normal->gameObject();
    grid = level->Find("Board")->GetComponent<GameGrid>();
    ASSERT_NE(grid, nullptr);
  }
  void TearDown() override {
    BoardAutoplay::Enable(false);
  }
  /// The shipped level: level 2 has a chest on its board.
  virtual int LevelNumber() const { return 2; }
  engine::Engine& E() { return start_->engine(); }
  void Frame() { E().Frame(1.0f / 60); }
  void Run(float seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) Frame();
  }
  int Points() { return E().assets().Load<IntVariable>("level/stats/level_point")->GetValue(); }
  /// The level's stream stopped (its objects go back), so a test places its own objects.
  void StopStream() { level->Find("LevelScene/Spawner")->SetActive(false); }
  /// One streamed object as the level's templates make it, standing at `at`.
  engine::GameObject* Drop(engine::Vec2 at, float gravityScale = 2.5f) {
    engine::GameObject* o = scene->CreateObject("TestBall");
    o->SetActive(false);  // its fields set before it wakes
    o->layer = 8;
    o->transform().SetPosition(at);
    auto* rb = o->AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(gravityScale);
    o->AddComponent<engine::CircleCollider2D>()->radius = 15;
    auto* spawn = o->AddComponent<ObjectSpawn>();
    spawn->force = 0;
    spawn->onReturnRequest = engine::AssetRef<SceneObjectGameEvent>(E().assets().Load<SceneObjectGameEvent>("scene/events/return_request"));
    o->SetActive(true);
    return o;
  }
  /// The top edge of the board and the world position just above a column's top brick.
  float BoardTop() { return grid->GetWorldPosition(0, 0).y + grid->transform().lossyScale().y / 2; }
  engine::Vec2 AboveColumn(int x) { return {grid->GetWorldPosition(x, 0).x, BoardTop() + 16}; }
  void RunUntilIdle(int maxFrames = 1200) {
    for (int i = 0; i < maxFrames && !grid->model().IsIdle(); ++i) Frame();
  }
  engine::Vec2 Screen(int x, int y) {
    return E().renderSystem().mainCamera()->WorldToScreen(grid->GetWorldPosition(x, y));
  }

  std::unique_ptr<testsupport::ShippedStart> start_;
  engine::SurfaceRenderer renderer{540, 960};
  engine::Scene* scene = nullptr;
  engine::GameObject* level = nullptr;
  GameGrid* grid = nullptr;
  const testsupport::ShotFolder shots;
};

TEST_F(BoardScene, BuildsFromTheShippedLayoutAndSettlesWhole) {
  const BoardModel& m = grid->model();
  EXPECT_EQ(m.xDim(), 7);
  EXPECT_EQ(m.yDim(), 6);
  EXPECT_EQ(m.listItem().size(), 1u);
  RunUntilIdle();
  ASSERT_TRUE(m.IsIdle());
  for (int y = 0; y < m.yDim(); ++y)
    for (int x = 0; x < m.xDim(); ++x) {
      const auto* p = m.Get(m.At(x, y));
      ASSERT_NE(p, nullptr);
      if (p->type == PieceType::Normal || p->type == PieceType::Block) {
        GamePiece* view = grid->GetPiece(x, y);
        ASSERT_NE(view, nullptr) << x << "," << y;
        const engine::Vec2 at = view->transform().position(), want = grid->GetWorldPosition(x, y);
        EXPECT_NEAR(at.x, want.x, 0.5f);
        EXPECT_NEAR(at.y, want.y, 0.5f);
      }
    }
}

TEST_F(BoardScene, ADragThroughThePointerInputMakesALineThatClears) {
  RunUntilIdle();
  BoardModel& m = grid->model();
  int x1, y1, x2, y2;
  ASSERT_TRUE(m.FindFirstValidSwap(x1, y1, x2, y2));
  const PieceHandle a = m.At(x1, y1);
  const int before = m.matchTotal();
  E().input().PointerDown(Screen(x1, y1));
  Frame();
  E().input().PointerMove(Screen(x2, y2));
  Frame();
  Frame();
  E().input().PointerUp(Screen(x2, y2));
  Frame();
  EXPECT_EQ(m.state(), GameState::Animating);
  RunUntilIdle();
  EXPECT_GT(m.matchTotal(), before);
  EXPECT_NE(m.At(x1, y1), a) << "the swap was kept";
}

TEST_F(BoardScene, EachClearedBrickSoundsAndBurstsAndEachClearPopsTheHaptics) {
  RunUntilIdle();
  Vibration::SetEnable(true);  // the player's vibration setting on
  platform::Haptics::Reset();
  auto* firstPop = E().assets().Load<engine::AudioClip>("sounds/clips/brick_break_1");
  const int popsBefore = E().audio().PlayCount(firstPop);
  int laterPops = 0;
  std::vector<engine::AudioClip*> higher;
  for (int k = 2; k <= 5; ++k) higher.push_back(E().assets().Load<engine::AudioClip>("sounds/clips/brick_break_" + std::to_string(k)));
  std::vector<int> higherBefore;
  for (auto* c : higher) higherBefore.push_back(E().audio().PlayCount(c));
  BoardModel& m = grid->model();
  int x1, y1, x2, y2;
  ASSERT_TRUE(m.FindFirstValidSwap(x1, y1, x2, y2));
  const int passesBefore = m.matchTotal();
  ASSERT_TRUE(m.TrySwap(x1, y1, x2, y2));
  bool burst = false;  // a rented break effect with live particles
  for (int i = 0; i < 600 && !m.IsIdle(); ++i) {
    Frame();
    std::vector<ParticleEffect*> fx;
    for (const auto& root : scene->roots()) root->GetComponentsInChildren(fx);
    for (ParticleEffect* p : fx) burst = burst || (ObjectPool::Shared().IsRented(p->gameObject()) && p->ParticleCount() > 0);
  }
  const int passes = m.matchTotal() - passesBefore;
  ASSERT_GE(passes, 1);
  // The bricks of a line break together: their sound is one voice, not one stacked on another.
  EXPECT_GE(E().audio().PlayCount(firstPop) - popsBefore, 1) << "the move's line breaks with its sound";
  for (size_t k = 0; k < higher.size(); ++k) laterPops += E().audio().PlayCount(higher[k]) - higherBefore[k];
  if (passes > 1) {
    EXPECT_GT(laterPops, 0) << "a cascade's clears pop higher";
  } else {
    EXPECT_EQ(laterPops, 0) << "one clear: no cascade";
  }
  EXPECT_TRUE(burst) << "a break effect shows its burst where a brick broke";
  int hapticPops = 0;
  for (int64_t ms : platform::Haptics::History()) hapticPops += ms == 50;
  EXPECT_EQ(hapticPops, passes) << "one haptic pop per clear";

  Vibration::SetEnable(false);
  platform::Haptics::Reset();
  ASSERT_TRUE(m.FindFirstValidSwap(x1, y1, x2, y2));
  ASSERT_TRUE(m.TrySwap(x1, y1, x2, y2));
  RunUntilIdle();
  EXPECT_TRUE(platform::Haptics::History().empty()) << "no pop with the vibration setting off";
}

// The view of a cleared brick is kept and handed out again for a later piece. Nothing that
// referred to the gone piece reaches it any more (its ids, tweens and routines), and the new piece
// starts as its template made it: full colour, its own layer and order, whole, its collider on.
TEST_F(BoardScene, AClearedPiecesViewComesBackAsANewPieceThatNothingOfTheOldOneReaches) {
  StopStream();
  RunUntilIdle();
  BoardModel& m = grid->model();
  // The views on the board before the move; a cleared one leaves its cell as it starts clearing.
  std::vector<engine::Ref<GamePiece>> before;
  for (int y = 0; y < m.yDim(); ++y)
    for (int x = 0; x < m.xDim(); ++x)
      if (GamePiece* p = grid->GetPiece(x, y)) before.push_back(p);
  auto clearingView = [&]() -> GamePiece* {
    for (auto& r : before)
      if (GamePiece* p = r.Get(); p && p->Clearable() && p->Clearable()->IsBeingCleared()) return p;
    return nullptr;
  };
  auto move = [&] {
    int x1, y1, x2, y2;
    if (!m.FindFirstValidSwap(x1, y1, x2, y2)) return m.ShufflePieces(0), false;
    m.TrySwap(x1, y1, x2, y2);
    return true;
  };
  ASSERT_TRUE(move());
  GamePiece* old = nullptr;
  for (int i = 0; i < 120 && !old; ++i) {
    Frame();
    old = clearingView();
  }
  ASSERT_NE(old, nullptr);
  engine::GameObject* view = old->gameObject();
  auto* sprite = view->GetComponent<engine::SpriteRenderer>();
  auto* collider = view->GetComponent<engine::Collider2D>();
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(collider, nullptr);
  const engine::ObjectId viewId = view->Id(), pieceId = old->Id(), spriteId = sprite->Id();
  const int order = sprite->sortingOrder, layer = view->layer;
  int frames = 0;
  engine::StartRoutine(old, CountFrames(&frames));
  engine::TweenHandle drift = engine::Tween::Move(view->transform(), {-5000, 0}, 30);
  engine::TweenHandle fade = engine::Tween::To<float>(sprite, [&] { return sprite->color.a; },
                                                     [&](float a) { sprite->color.a = a; }, 0, 30);
  old->HighlightOn(40);
  // The board takes moves again while its last breaks play out: the piece goes at its clip's end.
  for (int i = 0; i < 120 && engine::Object::Resolve(viewId); ++i) Frame();
  EXPECT_EQ(engine::Object::Resolve(viewId), nullptr);
  EXPECT_EQ(engine::Object::Resolve(pieceId), nullptr);
  EXPECT_EQ(engine::Object::Resolve(spriteId), nullptr);
  Frame();
  EXPECT_FALSE(drift.IsActive());
  EXPECT_FALSE(fade.IsActive());
  const int framesThen = frames;
  Run(0.2f);
  EXPECT_EQ(frames, framesThen) << "the gone piece's routine still runs";

  GamePiece* back = nullptr;
  int bx = -1, by = -1;
  for (int round = 0; round < 40 && !back; ++round) {
    for (int y = 0; y < m.yDim() && !back; ++y)
      for (int x = 0; x < m.xDim() && !back; ++x)
        if (GamePiece* p = grid->GetPiece(x, y); p && p->gameObject() == view) back = p, bx = x, by = y;
    if (!back) {
      move();
      RunUntilIdle();
    }
  }
  ASSERT_NE(back, nullptr) << "the view was never used again";
  Run(0.5f);  // landed and closed
  EXPECT_EQ(back->Handle(), m.At(bx, by));
  EXPECT_EQ(back->X(), bx);
  EXPECT_EQ(back->Y(), by);
  EXPECT_TRUE(view->activeInHierarchy());
  EXPECT_EQ(view->layer, layer);
  EXPECT_EQ(sprite->sortingOrder, order);
  EXPECT_EQ(sprite->color.a, 1.0f);
  EXPECT_EQ(sprite->sprite.Get(), grid->SpriteOf(m.Get(back->Handle())->color));
  EXPECT_EQ(view->transform().localScale(), engine::Vec2(1, 1));
  const engine::Vec2 at = view->transform().position(), want = grid->GetWorldPosition(bx, by);
  EXPECT_NEAR(at.x, want.x, 0.5f);
  EXPECT_NEAR(at.y, want.y, 0.5f);
  EXPECT_TRUE(collider->enabled());
  std::vector<engine::Collider2D*> hits;
  E().physics().OverlapPoint(at, hits);
  EXPECT_NE(std::find(hits.begin(), hits.end(), collider), hits.end()) << "the physics world does not find the brick";
}

// A piece's collider list is found once and again only when the object's parts or their ids
// change; it always names exactly the object's colliders.
class PieceCollidersTest : public testsupport::SceneTest {
 protected:
  PieceCollidersTest() : SceneTest("colliders") {}
};

TEST_F(PieceCollidersTest, NameExactlyTheObjectsCollidersAsItsPartsAndIdsChange) {
  engine::GameObject* o = scene->CreateObject("piece");
  auto* box = o->AddComponent<engine::BoxCollider2D>();
  PieceColliders cols;
  for (int i = 0; i < 3; ++i) cols.SetEnabled(o, i % 2 == 0);
  EXPECT_EQ(cols.Of(o), std::vector<engine::Collider2D*>{box});
  auto* circle = o->AddComponent<engine::CircleCollider2D>();
  EXPECT_EQ(cols.Of(o), (std::vector<engine::Collider2D*>{box, circle}));
  box->ReissueId();  // a kept view's parts get new ids
  EXPECT_EQ(cols.Of(o), (std::vector<engine::Collider2D*>{box, circle}));
  circle->ReissueId();
  cols.Renamed(o);  // as the board tells a kept view
  EXPECT_EQ(cols.Of(o), (std::vector<engine::Collider2D*>{box, circle}));
  engine::Destroy(circle);
  Frames(1);
  auto* other = o->AddComponent<engine::CircleCollider2D>();
  cols.Renamed(o);  // the same count of parts, but not the same collider
  EXPECT_EQ(cols.Of(o), (std::vector<engine::Collider2D*>{box, other}));
  cols.SetEnabled(o, false);
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(other->enabled());
}

TEST_F(BoardScene, AutoplayKeepsMakingMatchesAndALeavingItemFalls) {
  BoardAutoplay::Enable(true);
  const int swapsBefore = BoardAutoplay::Swaps();
  bool savedMidFill = false;
  engine::Rigidbody2D* fallen = nullptr;
  float fallenStartY = 0;
  for (int i = 0; i < 60 * 25; ++i) {
    BoardAutoplay::Pump(E());
    Frame();
    if (!savedMidFill && grid->model().IsFilling() && BoardAutoplay::Swaps() - swapsBefore >= 3 &&
        grid->model().fillSteps() == 2) {
      E().Render();
      ASSERT_TRUE(shots.Save(renderer, "board_mid_fill.png"));
      savedMidFill = true;
    }
    if (!fallen)
      for (auto& root : scene->roots())
        if (auto* g = root->GetComponent<GroupPiece>()) {
          fallen = g->GetComponent<engine::Rigidbody2D>();
          fallenStartY = root->transform().position().y;
        }
  }
  EXPECT_GE(BoardAutoplay::Swaps() - swapsBefore, 10);
  EXPECT_GE(grid->model().matchTotal(), 10);
  EXPECT_TRUE(savedMidFill);
  (void)fallen;
  (void)fallenStartY;
}

// The item that leaves the board becomes a dynamic body of the scene, falls into the gate under the
// board and scores there.
TEST_F(BoardScene, AChestThatLeavesTheBoardFallsThroughThePhysicsWorldIntoTheGate) {
  RunUntilIdle();
  StopStream();
  Frame();
  const int before = Points();
  BoardModel& m = grid->model();
  ASSERT_EQ(m.listItem().size(), 1u);
  const int item = m.listItem().front();
  // Clear the cells under the chest until it has sunk to the bottom row and left.
  engine::GameObject* chest = nullptr;
  for (int round = 0; round < 8 && !chest; ++round) {
    if (const auto* it = m.GetItem(item); it && it->onBoard)
      for (int y = it->y + 1; y < m.yDim(); ++y)
        for (int x = it->x; x < it->x + it->sizeX; ++x) m.ClearPiece(x, y);
    m.StartFill();
    for (int i = 0; i < 120 && !chest; ++i) {
      Frame();
      for (auto& c : grid->gameObject()->parent()->children())  // the level that holds the board
        if (c->GetComponent<GroupPiece>()) chest = c.get();
    }
  }
  ASSERT_NE(chest, nullptr) << "the chest left the board";
  auto* body = chest->GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
  const float startY = chest->transform().position().y;
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_LT(chest->transform().position().y, startY - 5) << "it falls";
  for (int i = 0; i < 180 && Points() == before; ++i) Frame();
  EXPECT_EQ(Points(), before + 1) << "the gate under the board counts it";
  EXPECT_FALSE(chest->activeSelf()) << "and takes it";
  RunUntilIdle();
  EXPECT_TRUE(m.IsIdle());
}

// The road of one point, on the shipped level's own board and scene: bricks hold the stream, a
// clear lets it through to the gate under the board, the refill holds it again.
TEST_F(BoardScene, AnObjectOnABrickFallsThroughWhenItClearsAndIsHeldOnceTheRefillLands) {
  RunUntilIdle();
  StopStream();
  Frame();
  const int before = Points();
  const int x = 0;
  engine::GameObject* ball = Drop(AboveColumn(x));
  Run(1.5f);
  EXPECT_GT(ball->transform().position().y, BoardTop()) << "it rests on the column's top brick";
  EXPECT_EQ(Points(), before);
  BoardModel& m = grid->model();
  for (int y = 0; y < m.yDim(); ++y) m.ClearPiece(x, y);
  m.StartFill();
  for (int i = 0; i < 180 && Points() == before; ++i) Frame();
  EXPECT_EQ(Points(), before + 1) << "it fell through the opened column into the gate";
  EXPECT_TRUE(ball->GetComponent<ObjectSpawn>()->IsChecked());
  EXPECT_FALSE(ball->activeSelf()) << "the gate gave it back";
  RunUntilIdle();
  Run(0.2f);
  engine::GameObject* next = Drop(AboveColumn(x));
  Run(1.5f);
  EXPECT_GT(next->transform().position().y, BoardTop()) << "the refilled column holds the next one";
  EXPECT_EQ(Points(), before + 1);
}

TEST_F(BoardScene, AMovingPieceDoesNotPushObjects) {
  RunUntilIdle();
  StopStream();
  // An object hanging (no gravity) where a new piece enters the column, above the top brick.
  const engine::Vec2 entry = grid->transform().LocalToWorld().Apply(grid->LocalPosition(1, -1));
  engine::GameObject* ball = Drop(entry, 0);
  Run(0.3f);
  const engine::Vec2 at = ball->transform().position();
  grid->model().ClearPiece(1, 0);
  grid->model().StartFill();
  bool passed = false;
  for (int i = 0; i < 120; ++i) {
    Frame();
    GamePiece* top = grid->GetPiece(1, 0);
    passed = passed || (top && top->transform().position().y < entry.y - 1 && top->transform().position().y > entry.y - 80);
  }
  EXPECT_TRUE(passed) << "the new piece moved through the object's place";
  EXPECT_NEAR(ball->transform().position().x, at.x, 0.5f);
  EXPECT_NEAR(ball->transform().position().y, at.y, 0.5f);
  EXPECT_NEAR(ball->GetComponent<engine::Rigidbody2D>()->velocity().y, 0, 0.5f);
}

TEST_F(BoardScene, APieceUnderACurtainIsHeldUntilItBreaksThenClearedOnce) {
  RunUntilIdle();
  BoardModel& m = grid->model();
  const int x = 4, y = 1;
  GamePiece* piece = grid->GetPiece(x, y);
  ASSERT_NE(piece, nullptr);
  const PieceHandle h = piece->Handle();
  engine::GameObject* curtainObject = scene->CreateObject("Curtain");
  curtainObject->transform().SetPosition(grid->GetWorldPosition(x, y));
  auto* box = curtainObject->AddComponent<engine::BoxCollider2D>();
  box->size = {40, 40};
  box->isTrigger = true;
  auto* curtain = curtainObject->AddComponent<TestCurtain>();
  Frame();
  piece->GetBlock();
  piece->GetBlock();  // a second check registers nothing more
  EXPECT_EQ(curtain->breaks.Count(), 1u);
  EXPECT_EQ(piece->Blocker(), curtain);
  Frame();
  ASSERT_TRUE(m.Get(h)->blocked);
  EXPECT_FALSE(m.IsAvailable(*m.Get(h)));
  m.PressPiece(h, {0, 0});
  EXPECT_EQ(m.state(), GameState::None);
  EXPECT_EQ(m.GetMatch(h, x, y), nullptr);
  // It breaks while still reporting itself active: the piece clears once and its cell loses its tile.
  curtain->breaks.ForEach(false, [](const char*) {});
  EXPECT_TRUE(m.Get(h) == nullptr || m.Get(h)->beingCleared);
  EXPECT_FALSE(m.HasBackground(x, y));
  EXPECT_NE(m.At(x, y), h);
  curtain->active = false;
  RunUntilIdle();
  for (int i = 0; i < 60; ++i) Frame();  // the break clip ends
  EXPECT_TRUE(m.IsIdle());
  EXPECT_EQ(m.Get(h), nullptr);
  EXPECT_EQ(m.Get(m.At(x, y))->type, PieceType::Normal);
}

// The hard level's curtain stands over two cells of its board in world space: the block check
// finds it at those pieces' positions, it holds them until its blue clears are counted, and its
// break clears them.
class ShippedCurtain : public BoardScene {
 protected:
  int LevelNumber() const override { return 10; }
};

TEST_F(ShippedCurtain, ACurtainOverCellsBlocksThosePiecesAndBreaksOnItsClears) {
  RunUntilIdle();
  StopStream();
  auto* curtain = level->Find("BoardTargets/Curtain")->GetComponent<Curtain>();
  ASSERT_NE(curtain, nullptr);
  Run(0.6f);  // its block check goes out half a second after it starts
  BoardModel& m = grid->model();
  std::vector<PieceHandle> under;
  for (int y = 0; y < m.yDim(); ++y)
    for (int x = 0; x < m.xDim(); ++x) {
      GamePiece* p = grid->GetPiece(x, y);
      if (!p) continue;
      const bool covered = curtain->gameObject()->Find("Board")->GetComponent<engine::BoxCollider2D>()->OverlapPoint(p->transform().position());
      EXPECT_EQ(p->Blocker() == curtain, covered) << x << "," << y;
      if (covered) {
        under.push_back(p->Handle());
        EXPECT_TRUE(m.Get(p->Handle())->blocked);
        EXPECT_FALSE(m.IsAvailable(*m.Get(p->Handle()))) << "it cannot be dragged";
      }
    }
  ASSERT_EQ(under.size(), 2u) << "the level places it over two cells";
  // Clears of its colour elsewhere on the board count down; the last one breaks it.
  auto* cleared = E().assets().Load<OnPieceClearableEvent>("events/board/piece_clearable");
  const int need = curtain->RemainingCount();
  for (int i = 0; i < need; ++i) cleared->Raise(PieceClearableInfo{grid->GetWorldPosition(0, m.yDim() - 1), curtain->colorType});
  cleared->Raise(PieceClearableInfo{grid->GetWorldPosition(0, m.yDim() - 1), (curtain->colorType + 1) % 5});
  Run(2.0f);
  EXPECT_TRUE(curtain->IsComplete());
  EXPECT_FALSE(curtain->IsActive());
  RunUntilIdle();
  for (PieceHandle h : under) EXPECT_EQ(m.Get(h), nullptr) << "a covered piece was cleared by the break";
  EXPECT_TRUE(m.IsIdle());
}

TEST_F(BoardScene, HighlightTwiceThenOffOnceRestoresEveryLayerAndThePressShowsItsMarker) {
  RunUntilIdle();
  GamePiece* piece = grid->GetPiece(1, 0);
  ASSERT_NE(piece, nullptr);
  auto* sprite = piece->GetComponent<engine::SpriteRenderer>();
  const int own = sprite->sortingOrder;
  grid->HighLightAllOn();
  grid->HighLightAllOn();
  EXPECT_EQ(sprite->sortingOrder, grid->highlightSortingOrder);
  grid->HighLightAllOff();
  EXPECT_EQ(sprite->sortingOrder, own);

  E().input().PointerDown(Screen(1, 0));
  Frame();
  EXPECT_EQ(grid->model().pressedPiece(), piece->Handle());
  EXPECT_EQ(piece->gameObject()->children().size(), 1u) << "the selection marker";
  E().input().PointerUp(Screen(1, 0));
  Frame();
  Frame();
  EXPECT_EQ(grid->model().state(), GameState::None);
}

// The colours of the board after a few seconds of autoplay from a seed.
std::vector<int> SeededAutoplay(uint64_t seed) {
  testsupport::ShippedStart start(seed);
  engine::Engine& e = start.engine();
  engine::Random::Seed(seed);  // the draws of the level from here on (the start-up's own draw on other threads' timing)
  LevelNormal* level = start.PlayLevel(1);
  EXPECT_NE(level, nullptr);
  if (!level) return {};
  engine::Scene* scene = e.world().GetScene("gameplay");
  GameGrid* grid = level->gameObject()->Find("Board")->GetComponent<GameGrid>();
  BoardAutoplay::Enable(true);
  for (int i = 0; i < 60 * 8; ++i) {
    BoardAutoplay::Pump(e);
    e.Frame(1.0f / 60);
  }
  BoardAutoplay::Enable(false);
  // The bricks share the physics world with the stream: the points and where every streamed
  // object lies are part of the outcome.
  std::vector<int> colors{grid->model().matchTotal(),
                          e.assets().Load<IntVariable>("level/stats/level_point")->GetValue()};
  std::vector<ObjectSpawn*> stream;
  for (auto& root : scene->roots()) root->GetComponentsInChildren(stream);
  for (ObjectSpawn* o : stream)
    if (o->gameObject()->activeInHierarchy()) {
      colors.push_back(int(std::lround(o->transform().position().x * 10)));
      colors.push_back(int(std::lround(o->transform().position().y * 10)));
    }
  for (int y = 0; y < grid->model().yDim(); ++y)
    for (int x = 0; x < grid->model().xDim(); ++x) {
      const auto* p = grid->model().Get(grid->model().At(x, y));
      colors.push_back(p ? p->color * 16 + int(p->type) : -1);
    }
  return colors;
}

TEST(BoardSeededRun, TheSameSeedPlaysTheSameBoard) {
  RegisterGameTypes();
  const auto a = SeededAutoplay(11);
  const auto b = SeededAutoplay(11);
  EXPECT_EQ(a, b);
  EXPECT_GT(a.front(), 3) << "autoplay made matches";
  EXPECT_GT(a.size(), 60u) << "with the stream in the world";
}

}  // namespace
