// Brick obstacles: shots rise from the match's middle piece; the first live brick on a shot's path
// loses a hit point and shows the next picture; a dead brick lets shots through; a brick beyond the
// range is never hit; without an effect template shots do nothing.
#include <gtest/gtest.h>

#include <memory>

#include "board/bricks/BrickObstacle.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "app/GameTypes.h"
#include "framework/runner/App.h"

namespace {

using namespace game;

// Fires shots at bricks in a small scene and counts what they destroy. Brick and Manager build the
// targets and the shooter, raising the mid event with the piece sends one shot up from the piece's
// position, and Run steps the engine until the shot has hit or been dropped. Bricks have to exist
// before Manager is called, since it takes the list it will test shots against.
class BrickObstacleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    App::Create(e.world());
    scene = e.world().CreateScene("bricks");
    mid = std::make_unique<GameObjectGameEvent>();
    piece = scene->CreateObject("MiddlePiece");
  }
  // The number of pictures is also the brick's hit points: 3 pictures start it at currentHp 3. The
  // entries stay empty because only their count matters here. A brick at (0,20) covers x from -2
  // to 2 and y from 19 to 21.
  BrickObstacle* Brick(engine::Vec2 at, int pictures) {
    engine::GameObject* o = scene->CreateObject("Brick");
    o->SetActive(false);  // the collider takes its size when it is enabled
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider2D>()->size = {4, 2};
    auto* b = o->AddComponent<BrickObstacle>();
    b->visualState.resize(size_t(pictures));
    o->SetActive(true);
    return b;
  }
  BrickObstacleManager* Manager(std::vector<BrickObstacle*> bricks, bool withVfx = true) {
    engine::GameObject* o = scene->CreateObject("Manager");
    o->SetActive(false);
    auto* m = o->AddComponent<BrickObstacleManager>();
    for (BrickObstacle* b : bricks) {
      m->brickObstacleList.push_back({});
      m->brickObstacleList.back().Set(b);
    }
    if (withVfx) m->vfxTemplate.Set(scene->CreateObject("ShotFx"));
    m->onMatchMidEvent = mid.get();
    o->SetActive(true);
    return m;
  }
  void Run(double seconds) {
    for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) e.Frame(1.0f / 60);
  }
  engine::Engine e;
  engine::Scene* scene = nullptr;
  std::unique_ptr<GameObjectGameEvent> mid;
  engine::GameObject* piece = nullptr;
};

TEST_F(BrickObstacleTest, ThreePicturesThreeHitsThenShotsPassThrough) {
  BrickObstacle* near = Brick({0, 20}, 3);
  BrickObstacle* behind = Brick({0, 30}, 1);
  BrickObstacleManager* m = Manager({near, behind});
  Run(0.05);
  EXPECT_EQ(near->currentHp, 3);
  EXPECT_EQ(near->PictureIndex(), 0);
  // Two hits move the picture from 0 to 1 and then 2, the last one; the third hit finds no picture
  // left and kills the brick.
  for (int hit = 1; hit <= 2; ++hit) {
    mid->Raise(piece);
    Run(2.0);
    EXPECT_EQ(near->PictureIndex(), hit);
  }
  mid->Raise(piece);
  Run(2.0);
  EXPECT_TRUE(near->IsDead());
  EXPECT_FALSE(near->gameObject()->activeSelf());
  EXPECT_FALSE(behind->IsDead());
  mid->Raise(piece);
  Run(2.0);
  EXPECT_TRUE(behind->IsDead()) << "the fourth shot passes where the first brick was";
  EXPECT_EQ(m->ShotCount(), 0u);
}

TEST_F(BrickObstacleTest, ABrickBeyondTheRangeIsNeverHitAndTwoShotsHitTwice) {
  // Its lower edge is at y = 44, past the 40 units a shot from the origin travels.
  BrickObstacle* far = Brick({0, 45}, 1);
  // Covers x from 8 to 12, so the first shot along x = 0 misses it and both hit points are left
  // for the later pair.
  BrickObstacle* two = Brick({10, 10}, 2);
  BrickObstacleManager* m = Manager({far, two});
  Run(0.05);
  mid->Raise(piece);
  Run(4.0);
  EXPECT_FALSE(far->IsDead());
  EXPECT_EQ(m->ShotCount(), 0u) << "dropped after 40 units";
  piece->transform().SetPosition({10, 0});
  mid->Raise(piece);
  mid->Raise(piece);
  Run(2.0);
  EXPECT_TRUE(two->IsDead()) << "two matches in one frame, two shots";
}

TEST_F(BrickObstacleTest, WithoutAnEffectShotsAreDroppedWithoutDamage) {
  BrickObstacle* b = Brick({0, 5}, 1);
  BrickObstacleManager* m = Manager({b}, false);
  Run(0.05);
  mid->Raise(piece);
  Run(0.05);
  // Three frames are too few to judge by damage alone; the zero count shows that the shot is gone
  // and not still on its way.
  EXPECT_EQ(m->ShotCount(), 0u);
  EXPECT_FALSE(b->IsDead());
}

}  // namespace
