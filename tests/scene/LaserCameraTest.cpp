// Laser guns in sequence, the laser's beam cut by obstacles, the camera fit and shake.
#include <gtest/gtest.h>

#include <cmath>

#include "scene/camera/CameraProps.h"
#include "scene/core/BoardLink.h"
#include "scene/lasers/Laser.h"
#include "scene/lasers/LaserGun.h"
#include "tests/scene/SceneFixture.h"
#include "tests/support/LogCapture.h"

namespace scenetest {
namespace {

using game::LaserGun;
using game::LaserGunManager;

// Runs laser guns through a manager that lets one gun count at a time, then checks the beam and
// the camera components by themselves. Guns report completion through a signal, on which the
// manager shrinks the beam, moves the player and passes the turn to the next gun with something to
// count. The beam test compares the cut end with known wall faces. The camera tests check the fit
// against a table of screen sizes and a shake that starts while another is running.
class Lasers : public SceneFixture {
 protected:
  // The gun copies the pointer in cleared, so a test must create that event before it calls this.
  // The object is left inactive for further set-up.
  LaserGun* Gun(const std::string& name, engine::Vec2 at, int count) {
    engine::GameObject* o = scene->CreateObject(name);
    o->SetActive(false);
    o->transform().SetPosition(at);
    engine::GameObject* fp = o->CreateChild("FirePoint");
    auto* line = o->AddComponent<game::LineRenderer>();
    auto* g = o->AddComponent<LaserGun>();
    g->count = count;
    g->colorType = 1;
    g->onPieceClearableEvent = cleared;
    g->line.Set(line);
    g->firePoint.Set(fp);
    return g;
  }
  void Clear(int n, int color = 1) {
    for (int i = 0; i < n; ++i) cleared->Raise(game::PieceClearableInfo{{0, 0}, color});
  }
  // Null until a test creates it; both Gun and Clear use it.
  game::OnPieceClearableEvent* cleared = nullptr;
};

TEST_F(Lasers, GunsWithCountsTwoZeroThreeCountInTurnWithShrinkAndMoveBetween) {
  testsupport::LogCapture log;
  cleared = NewAsset<game::OnPieceClearableEvent>();
  LaserGun* g0 = Gun("Gun0", {-300, 0}, 2);
  LaserGun* g1 = Gun("Gun1", {0, 0}, 0);
  LaserGun* g2 = Gun("Gun2", {300, 0}, 3);
  engine::GameObject* player = scene->CreateObject("Player");
  engine::GameObject* p0 = scene->CreateObject("Point0");
  p0->transform().SetPosition({-300, 200});
  engine::GameObject* p2 = scene->CreateObject("Point2");
  p2->transform().SetPosition({300, 200});
  engine::GameObject* mo = scene->CreateObject("Manager");
  mo->SetActive(false);
  auto* m = mo->AddComponent<LaserGunManager>();
  // The middle gun has count 0 and no point, so the turn must go from the first straight to the
  // third without needing a place for the player.
  m->gunDatas = {{g0, p0}, {g1, nullptr}, {g2, p2}};
  m->player.Set(player);
  for (LaserGun* g : {g0, g1, g2}) g->gameObject()->SetActive(true);
  mo->SetActive(true);  // the sequence starts before the guns are initialised
  EXPECT_EQ(m->GetCurrentGun(), g0);
  Frames(1);
  EXPECT_EQ(m->GetCurrentGun(), g0);
  EXPECT_TRUE(g0->IsBeamShown());
  EXPECT_FALSE(g1->IsBeamShown()) << "a gun with nothing to count shows no beam";
  EXPECT_TRUE(g2->IsBeamShown());

  // Only the second of these two pieces matches colour 1, so the first gun goes from 2 to 1. The
  // third gun hears the same event and stays at 3.
  Clear(1, 2);  // another colour
  Clear(1);
  EXPECT_EQ(g0->RemainingCount(), 1);
  EXPECT_EQ(g2->RemainingCount(), 3) << "a gun that is not current does not count";
  Clear(1);
  EXPECT_TRUE(g0->IsComplete());
  EXPECT_TRUE(g0->IsShrinking());
  // During the shrink (0.2 s) and the move (0.35 s) no gun counts.
  Run(0.5f);
  // A matching piece at 0.5 s falls inside the 0.55 s of shrink and move, so it is lost and not
  // saved up for the next gun.
  Clear(1);
  EXPECT_EQ(g2->RemainingCount(), 3);
  EXPECT_FALSE(g0->IsBeamShown()) << "the beam has shrunk away";
  // This brings the total to 0.6 s, just past the 0.55 s hand-over, so the next gun is now
  // current.
  Run(0.1f);
  EXPECT_EQ(m->GetCurrentGun(), g2) << "the second gun is skipped";
  // The player ends at the point paired with the gun that has just finished, not at that of the
  // gun whose turn begins.
  EXPECT_NEAR(player->transform().position().x, -300, 0.5f);
  EXPECT_NEAR(player->transform().position().y, 200, 0.5f);
  Clear(3);
  EXPECT_TRUE(g2->IsComplete());
  // The log line must wait for the last gun's shrink and move as well, so it is absent at the
  // moment of completion and present 0.6 s later.
  EXPECT_EQ(log.text().find("All guns completed"), std::string::npos);
  Run(0.6f);
  EXPECT_NE(log.text().find("LaserGunManager: All guns completed."), std::string::npos);
  EXPECT_EQ(m->GetCurrentGun(), nullptr);
  EXPECT_NEAR(player->transform().position().x, 300, 0.5f);
  for (LaserGun* g : {g0, g1, g2}) EXPECT_FALSE(g->CanReceiveCount());
}

TEST_F(Lasers, BeamDirectionsAndACompletionNotifiedOnce) {
  cleared = NewAsset<game::OnPieceClearableEvent>();
  LaserGun* g = Gun("Gun", {0, 0}, 1);
  // A quarter turn tells local axes from world axes: local right (1, 0) becomes (0, 1), local down
  // (0, -1) becomes (1, 0) and up (0, 1) becomes (-1, 0), while the world directions stay as they
  // are.
  g->gameObject()->transform().SetRotation(90);
  struct Case {
    game::LaserDirectionType type;
    engine::Vec2 dir;
  } cases[] = {
      {game::LaserDirectionType::WorldRight, {1, 0}},   {game::LaserDirectionType::WorldDown, {0, -1}},
      {game::LaserDirectionType::LocalRight, {0, 1}},   {game::LaserDirectionType::LocalDown, {1, 0}},
      {game::LaserDirectionType::CustomTransformUp, {-1, 0}},  // no reference: the gun's own up axis
  };
  for (const Case& c : cases) {
    g->directionType = c.type;
    EXPECT_NEAR(g->Direction().x, c.dir.x, 1e-4f) << int(c.type);
    EXPECT_NEAR(g->Direction().y, c.dir.y, 1e-4f) << int(c.type);
  }
  int notified = 0;
  auto sub = g->onGunCompleted.Connect(g->Id(), [&](LaserGun*) { ++notified; });
  g->gameObject()->SetActive(true);
  Frames(1);
  // Finishing twice must notify once, since each notification would otherwise pass the turn on
  // again.
  g->Finished();
  g->Finished();
  EXPECT_EQ(notified, 1);
}

TEST_F(Lasers, AManagerListensToAGunListedTwiceOnceAndLetsGoOfAGunAlreadyGone) {
  cleared = NewAsset<game::OnPieceClearableEvent>();
  LaserGun* kept = Gun("Kept", {-300, 0}, 1);
  LaserGun* gone = Gun("Gone", {300, 0}, 1);
  engine::GameObject* mo = scene->CreateObject("Manager");
  mo->SetActive(false);
  auto* m = mo->AddComponent<LaserGunManager>();
  // One gun fills two entries, but a second connection would make its single completion arrive
  // twice.
  m->gunDatas = {{kept, nullptr}, {kept, nullptr}, {gone, nullptr}};
  for (LaserGun* g : {kept, gone}) g->gameObject()->SetActive(true);
  mo->SetActive(true);
  Frames(1);
  EXPECT_EQ(kept->onGunCompleted.Count(), 1u);
  // The gun goes before the manager is switched off, so the manager has to drop its connections
  // while one entry refers to a gun that no longer exists. The remaining gun must still be
  // released.
  engine::Destroy(gone->gameObject());
  Frames(1);
  mo->SetActive(false);
  EXPECT_EQ(kept->onGunCompleted.Count(), 0u);
}

TEST_F(Lasers, ALaserStopsAtTheNearestObstacleThatIsNotALaser) {
  engine::GameObject* root = scene->CreateObject("Laser");
  root->SetActive(false);
  engine::GameObject* a = root->CreateChild("A");
  engine::GameObject* b = root->CreateChild("B");
  b->transform().SetLocalPosition({1000, 0});
  engine::GameObject* templ = root->CreateChild("Beam");
  templ->SetActive(false);
  templ->AddComponent<game::LineRenderer>();
  templ->AddComponent<game::LaserLine>();
  engine::GameObject* fx = root->CreateChild("Spark");
  fx->SetActive(false);
  // The laser's own collider at its start must not stop it.
  auto* own = root->AddComponent<engine::BoxCollider2D>();
  // Centred on the beam's start, this box reaches 20 px along it; if it counted as an obstacle,
  // the beam would end there and not at a wall.
  own->size = {40, 40};
  auto* laser = root->AddComponent<game::Laser>();
  laser->pos1.Set(a);
  laser->pos2.Set(b);
  laser->lineTemplate.Set(templ);
  laser->endEffect.Set(fx);
  // The farther wall is created first, so taking the first one made would give 690. The nearest
  // face is 400 - 20 / 2 = 390.
  for (float x : {700.0f, 400.0f}) {
    engine::GameObject* wall = scene->CreateObject("Wall");
    wall->transform().SetPosition({x, 0});
    auto* box = wall->AddComponent<engine::BoxCollider2D>();
    box->size = {20, 200};
    box->Rebuild();
  }
  root->SetActive(true);
  Frames(2);
  ASSERT_EQ(laser->Lines().size(), 1u);
  game::LaserLine* line = laser->Lines()[0].Get();
  EXPECT_NEAR(line->EndPos().x, 390, 1) << "the nearest wall";
  // The effect and the drawn line's second point must both follow the cut end, not the uncut
  // target at x 1000.
  EXPECT_NEAR(laser->EndEffect()->transform().position().x, 390, 1);
  EXPECT_NEAR(line->line->positions[1].x, 390, 1);

  // A zero offset starts the ray at the start; a beam of no length casts nothing and stays put.
  line->nearStartPosOffset = 0;
  Frames(1);
  EXPECT_NEAR(line->EndPos().x, 390, 1);
  // Start and end are the same point, which leaves no direction to cast along; the end has to
  // remain at 0.
  line->Setup(laser, {0, 0}, {0, 0}, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(line->EndPos().x, 0);
}

class Cameras : public SceneFixture {};

TEST_F(Cameras, FitTable) {
  struct Case {
    float w, h, size;
  } cases[] = {
      {1080, 2400, 1.25f}, {1080, 1920, 1.25f}, {1080, 2160, 1.125f}, {1536, 2048, 1.2f},
      {1920, 1080, 0.538f}, {1000, 1000, 0.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // The expected sizes follow base x 0.5625 / aspect x factor. For 1080 x 2160 the aspect is 0.5
    // and the factor 1, giving 1.125; for 1000 x 1000 it is 0.5625 x 1.6 = 0.9.
    EXPECT_NEAR(game::CameraResize::FitSize(1, 0.5625f, c.w / c.h), c.size, 1e-3f);
  }
  // An aspect of exactly 1 still belongs to the lower band; the next value just above it takes
  // 1.65.
  EXPECT_FLOAT_EQ(game::CameraResize::FactorFor(1.0f), 1.6f);
  EXPECT_FLOAT_EQ(game::CameraResize::FactorFor(1.0001f), 1.65f);
  EXPECT_FLOAT_EQ(game::CameraResize::FactorFor(0.5f), 1.0f);

  // On a camera: the authored size is the base, fitted once at initialisation.
  engine::GameObject* o = scene->CreateObject("Camera");
  o->SetActive(false);
  auto* cam = o->AddComponent<engine::Camera>();
  cam->orthographicSize = 768;
  auto* fit = o->AddComponent<game::CameraResize>();
  fit->deviceAspect = 1080.0f / 1920.0f;
  o->SetActive(true);
  Frames(1);
  // 768 x 1.25 = 960. A second fit on top of the result would give 1200, which is why the repeated
  // Initialize is checked.
  EXPECT_NEAR(cam->orthographicSize, 960, 0.01f);
  fit->Initialize();
  EXPECT_NEAR(cam->orthographicSize, 960, 0.01f) << "the fit runs once";
}

TEST_F(Cameras, ASecondShakeReturnsToWhereTheFirstHadTakenTheCamera) {
  auto* shakeEvent = NewAsset<game::CameraShakeEvent>();
  engine::GameObject* o = scene->CreateObject("Camera");
  o->SetActive(false);
  o->transform().SetLocalPosition({10, 20});
  o->AddComponent<game::CameraShake>()->onCameraShakeEvent = shakeEvent;
  o->SetActive(true);
  Frames(1);
  shakeEvent->Raise(game::CameraShakeInfo{0.5f, 30, 10, 90, true, false});
  Run(0.2f);
  const engine::Vec2 mid = o->transform().localPosition();
  // Fails only if both axes are back at the start, so a shake along a single axis still passes.
  EXPECT_FALSE(std::fabs(mid.x - 10) < 1e-3f && std::fabs(mid.y - 20) < 1e-3f) << "shaking";
  shakeEvent->Raise(game::CameraShakeInfo{0.3f, 30, 10, 90, true, true});
  Run(0.5f);
  // The position read just before the second shake is the one to return to, not the original (10,
  // 20). The run has to outlast the shake, because the comparison is for a settled value.
  EXPECT_FLOAT_EQ(o->transform().localPosition().x, mid.x);
  EXPECT_FLOAT_EQ(o->transform().localPosition().y, mid.y);
}

}  // namespace
}  // namespace scenetest
