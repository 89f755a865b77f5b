// Traps: the enemy's bar and texts per point and its one death, one result per level, the
// train's flights, the walker.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "scene/render/RisingText.h"
#include "scene/traps/Traps.h"
#include "tests/scene/SceneFixture.h"
#include "ui/characters/AnimatorComponent.h"

namespace scenetest {
namespace {

// Builds enemies, a train and a walker in code and checks how they answer points and level
// results. Enemy makes a fully wired trap that shares the fixture's point variable, target and
// point event, and Score feeds that trap by changing the variable and then raising the event. Many
// checks follow a call with no frame in between, so the traps must react inside the call; Run is
// used where flights, walks or rising texts need time.
class TrapsTest : public SceneFixture {
 protected:
  void SetUp() override {
    // The base set-up has to come first, since the scene and the assets below depend on it.
    SceneFixture::SetUp();
    points = NewAsset<game::IntVariable>();
    target = NewAsset<game::IntVariable>();
    target->SetValue(100);
    point = NewAsset<game::Vector2DGameEvent>();
  }
  /// An enemy on the king skeleton with a bar, a text template and a death callback counter.
  game::CharacterTrap* Enemy(bool inverse) {
    engine::GameObject* o = scene->CreateObject("Enemy");
    // Kept inactive until the fields are filled, so that the trap starts with its bar, animations
    // and events in place.
    o->SetActive(false);
    o->AddComponent<engine::SkeletonAnimation>()->skeletonData = engine_->assets().Load<engine::SkeletonData>("skeletons/king");
    auto* animator = o->AddComponent<game::AnimatorSkeleton>();
    auto* t = o->AddComponent<game::CharacterTrap>();
    t->animator.Set(animator);
    t->idleAnimations = {{"idle", {}, true}};
    t->takeDameAnimations = {{"sad", {}, false}};
    t->attackAnimations = {{"push", {}, false}};
    t->dieAnimations = {{"sad", {}, false}};
    t->pointVariable = points;
    t->pointTargetVariable = target;
    t->onAddLevelPoint = point;
    t->isInverse = inverse;
    engine::GameObject* bar = o->CreateChild("Bar");
    t->healthUI.Set(bar->AddComponent<game::FillSprite>());
    engine::GameObject* templ = o->CreateChild("MinusOne");
    // The template itself stays hidden; it is the pattern for the texts that appear per point.
    templ->SetActive(false);
    templ->AddComponent<game::WorldText>();
    templ->AddComponent<game::RisingText>();
    t->textTemplate.Set(templ);
    o->SetActive(true);
    Frames(1);
    return t;
  }
  void Score(int n) {
    for (int i = 0; i < n; ++i) {
      // The variable changes before the event is raised, so a listener to the event already reads
      // the new total.
      points->SetValue(points->Value() + 1);
      point->Raise({10, 20});
    }
  }
  game::IntVariable* points = nullptr;
  game::IntVariable* target = nullptr;
  game::Vector2DGameEvent* point = nullptr;
};

TEST_F(TrapsTest, BarFollowsThePointsAndTheEnemyDiesOnceAfterTheTarget) {
  struct Case {
    bool inverse;
    // With a target of 100, 25 points leave a draining bar at 0.75 and fill an inverse one to
    // 0.25.
    float at25, at100;
  } cases[] = {{false, 0.75f, 0}, {true, 0.25f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inverse ? "inverse" : "draining");
    points->SetValue(0);
    game::CharacterTrap* t = Enemy(c.inverse);
    int deaths = 0;
    engine::GameObject* counter = scene->CreateObject("Counter");
    auto* dog = counter->AddComponent<game::DogTakeDame>();
    auto* deadCount = NewAsset<game::IntVariable>();
    dog->point = deadCount;
    // The callback is looked up by component and method name, so both strings must match the
    // registered names. DogTakeDame adds one to deadCount per call, which turns deaths into a
    // number.
    t->deadEvent.calls.push_back({engine::ObjectRef<engine::GameObject>(counter), "DogTakeDame", "OnTakeDame", nullptr});
    Score(25);
    EXPECT_FLOAT_EQ(t->healthUI->fillAmount, c.at25);
    EXPECT_EQ(t->TextsShowing(), 25) << "a \"-1\" per point";
    Score(75);
    EXPECT_FLOAT_EQ(t->healthUI->fillAmount, c.at100) << "the 100th point still hits";
    EXPECT_FALSE(t->IsDied());
    // The 100th point empties or fills the bar but does not kill; the enemy dies on the 101st,
    // when the total goes past the target.
    Score(1);
    EXPECT_TRUE(t->IsDied());
    Score(5);
    deaths = deadCount->Value();
    EXPECT_EQ(deaths, 1) << "one death, later points do nothing";
    Run(2);
    EXPECT_EQ(t->TextsShowing(), 0) << "the texts went back to the pool";
    // Both cases share the same point assets. An enemy left over from the first would keep hearing
    // the second case's points, so it is destroyed and given a frame to go.
    engine::Destroy(t->gameObject());
    engine::Destroy(counter);
    Frames(1);
  }
}

TEST_F(TrapsTest, InitialisingAnEnemyMidLevelKeepsThePlayersPoints) {
  points->SetValue(40);
  game::CharacterTrap* t = Enemy(false);
  EXPECT_EQ(points->Value(), 40);
  // 40 of 100 points are already scored, so the new enemy's bar must open at 0.6 and not at full.
  EXPECT_FLOAT_EQ(t->healthUI->fillAmount, 0.6f);
  auto* start = NewAsset<game::GameEvent>();
  engine::GameObject* o = scene->CreateObject("Second");
  o->SetActive(false);
  auto* second = o->AddComponent<game::CharacterTrap>();
  second->pointVariable = points;
  second->pointTargetVariable = target;
  second->onLevelStart = start;
  o->SetActive(true);
  Frames(1);
  EXPECT_EQ(points->Value(), 40);
  start->Raise();
  EXPECT_EQ(points->Value(), 0) << "the level's start resets the counter";
}

TEST_F(TrapsTest, OneResultPerLevelAndTheAttackAgainOnlyAfterContinue) {
  game::CharacterTrap* t = Enemy(false);
  auto* s = t->gameObject()->GetComponent<engine::SkeletonAnimation>();
  auto playing = [&] { return std::string(s->state()->GetCurrent(0)->animation().name); };
  engine::GameObject* spot = scene->CreateObject("LosePos");
  spot->transform().SetPosition({300, 0});
  t->losePos.Set(spot);
  t->OnLevelLose();
  EXPECT_EQ(playing(), "push");
  // Long enough for the walk to losePos at x = 300 to finish.
  Run(1.05f);
  EXPECT_NEAR(t->transform().position().x, 300, 0.5f);
  t->OnLevelWin();
  EXPECT_FALSE(t->IsLevelWin()) << "a lost level ignores a later win";
  Score(1);
  EXPECT_NE(playing(), "sad") << "a point after the result plays no hit";
  EXPECT_EQ(t->TextsShowing(), 1) << "but still shows its text";
  // Continuing clears the stored result; without that the second loss would be ignored just as the
  // late win was.
  t->OnLevelContinue();
  t->OnLevelLose();
  EXPECT_EQ(playing(), "push") << "the attack again after the revive";
}

TEST_F(TrapsTest, TrainFlingsPropsUpwardsAndTheirFlightsDieWithThem) {
  engine::GameObject* o = scene->CreateObject("Train");
  auto* train = o->AddComponent<game::TrainTrap>();
  std::vector<engine::GameObject*> props;
  for (int i = 0; i < 12; ++i) {
    engine::GameObject* p = scene->CreateObject("Crate");
    p->transform().SetPosition({float(i) * 10, 0});
    train->targets.emplace_back(p);
    props.push_back(p);
  }
  auto* shake = NewAsset<game::CameraShakeEvent>();
  int shakes = 0;
  auto sub = shake->Listen([&](const game::CameraShakeInfo&) { ++shakes; });
  train->onCameraShakeEvent = shake;
  Frames(1);
  train->Attack();
  EXPECT_EQ(shakes, 1);
  Run(0.42f);
  for (size_t i = 0; i < props.size(); ++i) {
    // Measured from the crate's own starting place, as the crates stand 10 px apart.
    const engine::Vec2 d = props[i]->transform().position() - engine::Vec2{float(i) * 10, 0};
    EXPECT_NEAR(d.Length(), 150, 0.5f);
    // With x negated and y second, atan2 gives the angle from straight up: (0, 150) is 0 degrees,
    // (-106, 106) is 45, and straight down would be 180.
    EXPECT_LE(std::fabs(std::atan2(-d.x, d.y)) * 57.2958f, 45.01f);
  }
  train->Attack();
  engine::Destroy(props[0]);
  Frames(2);  // a flight whose prop is gone is killed with it, not run on a dead object
  // Switching the train off must also end the flights that are still running for the remaining
  // crates.
  o->SetActive(false);
  EXPECT_EQ(train->FlightCount(), 0u);
}

TEST_F(TrapsTest, WalkerWithoutTargetArrivesAtOnce) {
  game::CharacterTrap* t = Enemy(false);
  auto* walker = t->gameObject()->AddComponent<game::PoliceCharacterMover>();
  walker->characterTrap.Set(t);
  // Turns off the automatic start, so the sequence below is the one the test asked for.
  walker->playOnStart = false;
  walker->moveAnimation = {"walk", {}, true};
  walker->completeAnimation = {"cheer", {}, false};
  bool done = false;
  walker->StartMoveSequence([&] { done = true; });
  // With no target there is nothing to walk to, so the callback has to run before
  // StartMoveSequence returns.
  EXPECT_TRUE(done);
  auto* s = t->gameObject()->GetComponent<engine::SkeletonAnimation>();
  EXPECT_EQ(s->state()->GetCurrent(0)->animation().name, "cheer");
}

}  // namespace
}  // namespace scenetest
