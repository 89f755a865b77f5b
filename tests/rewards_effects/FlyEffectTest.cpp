// Fly-to effects: copies rented from the shared pool and returned on landing, cancellation when the
// effect goes mid-run, the default landing point, unscaled time, the arc and the pending gains.
#include <cmath>

#include "EffectsFixture.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "ui/effects/GenerationBase.h"
#include "ui/effects/RewardCollectManager.h"
#include "ui/effects/TweenExtensions.h"

using namespace game;
using engine::GameObject;
using engine::Vec2;

namespace fxtest {
namespace {

// Drives the fly-to effects through the asset events they subscribe to in Start: a test raises a
// request, the effect rents copies of coinTemplate from the shared pool, and the request's
// callbacks bump landed, allMoved and cancelled for the test to read. Time moves only when frames
// are run, so whatever holds straight after a raise happened inside that call. An effect needs one
// frame before a request is raised, or it does not hear it. Two live effects on the same event
// both serve one request.
class FlyEffectTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    engine::Random::Seed(11);
    event = NewAsset<GenerationEvent>();
    moveTo = NewAsset<GameObjectGameEvent>();
    coinTemplate = ImageBox("CoinTemplate", nullptr, {0, 0});
    coinTemplate->SetActive(false);
    start = Box("ClaimButton", nullptr, {0, -400});
    counter = Box("CoinCounter", nullptr, {300, 800});
  }
  // Builds an effect with its fields filled before the frame that runs Start, so the event is
  // there to subscribe to. Tests that change `delay` or `to` afterwards still get the new values,
  // provided they do so before raising.
  template <class T = CoinGeneration>
  T* MakeEffect(GameObject* parent = nullptr) {
    GameObject* o = Box("CoinEffect", parent, {0, 0}, {1080, 1920});
    T* fx = o->AddComponent<T>();
    fx->template_ = coinTemplate;
    fx->to = counter;
    fx->generationEvent = event;
    fx->onSetMoveToEvent = moveTo;
    Frames();  // Start: subscribes
    return fx;
  }
  // Names a starting point but no template or landing object, so the effect's own fields decide
  // both. The callbacks add to the fixture's counters, so with two effects listening the counts
  // are sums.
  GenerationData Request(int32_t number) {
    GenerationData d;
    d.from = start;
    d.number = number;
    d.onOneMoved = [this] { ++landed; };
    d.onAllMoved = [this] { ++allMoved; };
    d.onCancelled = [this] { ++cancelled; };
    return d;
  }

  GenerationEvent* event = nullptr;
  GameObjectGameEvent* moveTo = nullptr;
  GameObject* coinTemplate = nullptr;
  GameObject* start = nullptr;
  GameObject* counter = nullptr;
  int landed = 0, allMoved = 0, cancelled = 0;
};

TEST_F(FlyEffectTest, CopiesComeFromThePoolAndAllGoBackAfterLanding) {
  struct Case {
    int32_t number;
    int expected;
  };
  // -1 and 0 both stand for the effect's own count of 20, while 1 is taken literally.
  for (Case c : {Case{-1, 20}, Case{0, 20}, Case{1, 1}}) {
    SCOPED_TRACE(c.number);
    CoinGeneration* fx = MakeEffect();
    ObjectPool& pool = ObjectPool::Shared();
    landed = allMoved = cancelled = 0;
    size_t peak = 0;
    event->Raise(Request(c.number));
    ASSERT_TRUE(RunUntil([&] {
      peak = std::max(peak, pool.RentedCount());
      return allMoved > 0;
    }));
    EXPECT_EQ(landed, c.expected);
    EXPECT_EQ(allMoved, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_GT(peak, 0u);
    EXPECT_LE(peak, size_t(c.expected));
    EXPECT_EQ(pool.RentedCount(), 0u);
    EXPECT_TRUE(fx->InFlight().empty());
    // At least, because the pool outlives the round: in the last one, which expects 1, the 20
    // copies of the earlier rounds are still free.
    EXPECT_GE(pool.FreeCount(coinTemplate), size_t(c.expected));
    // Left alive, this effect would serve the next round's request as well and the landings would
    // be counted twice.
    engine::Destroy(fx->gameObject());
    Frames();
  }
  // A warm pool builds nothing new: a second burst reuses the same copies.
  size_t before = engine::Object::LiveCount();
  MakeEffect();
  size_t withEffect = engine::Object::LiveCount();
  event->Raise(Request(-1));
  size_t most = 0;
  ASSERT_TRUE(RunUntil([&] {
    most = std::max(most, engine::Object::LiveCount());
    return allMoved > 0;
  }));
  EXPECT_LE(most, withEffect) << "no copy made while " << before << " objects were live before the effect";
}

TEST_F(FlyEffectTest, CopiesFlyFromTheStartAndLandOnTheNamedCounter) {
  CoinGeneration* fx = MakeEffect();
  fx->delay = 0;
  fx->to.Set(nullptr);
  GameObject* other = Box("StarCounter", nullptr, {-300, 700});
  moveTo->Raise(other);  // the counter names itself
  GenerationData d = Request(3);
  event->Raise(d);
  // delay 0: every copy starts in the same frame, at the start.
  ASSERT_EQ(fx->InFlight().size(), 3u);
  for (auto& c : fx->InFlight()) EXPECT_EQ(c.Get()->transform().position(), start->transform().position());
  Vec2 last{};
  ASSERT_TRUE(RunUntil([&] {
    // A copy leaves InFlight when it lands, so the last position seen is from just before landing.
    // That is why the check below allows a distance of 40 instead of asking for equality.
    if (!fx->InFlight().empty()) last = fx->InFlight().back().Get()->transform().position();
    return allMoved > 0;
  }));
  EXPECT_LT(Vec2::Distance(last, other->transform().position()), 40.0f);
  EXPECT_EQ(landed, 3);
}

TEST_F(FlyEffectTest, DestroyingTheEffectMidFlightCancelsAndLeavesNothingInFlight) {
  CoinGeneration* fx = MakeEffect();
  event->Raise(Request(-1));
  ASSERT_TRUE(RunUntil([&] { return fx->InFlight().size() >= 3; }));
  ASSERT_LT(landed, 20);
  engine::Destroy(fx->gameObject());
  Frames();
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(allMoved, 0);
  EXPECT_EQ(ObjectPool::Shared().RentedCount(), 0u);
  // Some copies may have landed before the destroy, so later landings are judged against this
  // count and not against zero.
  int landedAtDestroy = landed;
  Frames(100);  // nothing of the run comes back
  EXPECT_EQ(landed, landedAtDestroy);
  EXPECT_EQ(engine::Engine::Current()->routines().RunningCount(), 0u);
  // A request raised after the effect went reaches nobody.
  event->Raise(Request(1));
  Frames(10);
  EXPECT_EQ(ObjectPool::Shared().RentedCount(), 0u);
}

TEST_F(FlyEffectTest, CancelReturnsEveryCopyOnScreenAndTheRunNeverTouchesThemAgain) {
  CoinGeneration* fx = MakeEffect();
  event->Raise(Request(-1));
  ASSERT_TRUE(RunUntil([&] { return fx->InFlight().size() >= 5; }));
  size_t flying = fx->InFlight().size();
  // Cancel works at once: the callback, the empty list and the returned copies are all checked
  // with no frame in between.
  fx->Cancel();
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(fx->InFlight().empty());
  EXPECT_EQ(ObjectPool::Shared().RentedCount(), 0u);
  EXPECT_GE(ObjectPool::Shared().FreeCount(coinTemplate), flying);
  Frames(100);
  EXPECT_EQ(landed, 0);
  EXPECT_EQ(allMoved, 0);
  // The effect still serves new requests.
  event->Raise(Request(2));
  ASSERT_TRUE(RunUntil([&] { return allMoved == 1; }));
  EXPECT_EQ(landed, 2);
}

TEST_F(FlyEffectTest, EffectsRunWhileTheGameIsPausedAtTimeScaleZero) {
  MakeEffect<CoinGeneration>();
  GameObject* starTarget = Box("StarCounter", nullptr, {-300, 700});
  StarGeneration* stars = MakeEffect<StarGeneration>();
  stars->to = starTarget;
  // Scaled time stops here, yet each frame still adds 10 ms of unscaled time, so only effects on
  // the unscaled clock can finish within the 3 seconds.
  engine::Time::SetTimeScale(0);
  event->Raise(Request(-1));  // both effects serve the event
  EXPECT_TRUE(RunUntil([&] { return allMoved == 2; }, 3));
  EXPECT_EQ(landed, 40);
  // The scale is static and the fixture's TearDown does not restore it, so each test that changes
  // it puts it back.
  engine::Time::SetTimeScale(1);
}

TEST_F(FlyEffectTest, WithoutItsOwnRectangleEveryCopyLandsAtOnce) {
  GameObject* o = canvas->CreateChild("Bare");  // no RectTransform
  auto* fx = o->AddComponent<CoinGeneration>();
  fx->template_ = coinTemplate;
  fx->to = counter;
  fx->generationEvent = event;
  fx->delay = 0;
  Frames();
  event->Raise(Request(5));
  // No frame has run since the raise: all five landings and the completion are called inside it,
  // and nothing stays rented.
  EXPECT_EQ(landed, 5);
  EXPECT_EQ(allMoved, 1);
  EXPECT_EQ(ObjectPool::Shared().RentedCount(), 0u);
}

TEST_F(FlyEffectTest, ArcRisesByItsHeightAtTheMiddleAndEndsOnTheEndPoint) {
  // Step 10 of 20 is half way: x is 200 * 0.5 = 100 and y is the full height of 100.
  EXPECT_EQ(ArcStepPoint({0, 0}, {200, 0}, 100, 10, 20).x, 100.0f);
  EXPECT_NEAR(ArcStepPoint({0, 0}, {200, 0}, 100, 10, 20).y, 100.0f, 1e-3f);
  GameObject* o = Box("Arc", nullptr, {0, 0});
  o->transform().SetLocalPosition({0, 0});
  engine::Sequence s = TweenExtensions::DoArcMove(o->transform(), {200, 0}, 1.0f, 100, 20, engine::Ease::Linear);
  engine::Time::SetTimeScale(0);  // unscaled
  // 50 frames of 10 ms are 0.5 s of a 1 s linear move, the top of the arc. The 60 after that pass
  // the end at 1.1 s, so the sequence has finished.
  Frames(50);
  EXPECT_NEAR(o->transform().localPosition().x, 100.0f, 1.0f);
  EXPECT_NEAR(o->transform().localPosition().y, 100.0f, 1.0f);
  Frames(60);
  EXPECT_FALSE(s.IsActive());
  EXPECT_NEAR(o->transform().localPosition().x, 200.0f, 1e-3f);
  EXPECT_NEAR(o->transform().localPosition().y, 0.0f, 1e-3f);
  engine::Time::SetTimeScale(1);
  // No steps: a straight move that still ends on the end point, never a division by zero.
  o->transform().SetLocalPosition({0, 0});
  TweenExtensions::DoArcMove(o->transform(), {50, 20}, 0.2f, 100, 0, engine::Ease::Linear);
  Frames(30);
  EXPECT_NEAR(Vec2::Distance(o->transform().localPosition(), {50, 20}), 0.0f, 1e-3f);
  // With zero steps the height drops out as well, so half way is the plain midpoint (25, 10) and
  // not a raised point.
  EXPECT_NEAR(Vec2::Distance(ArcPoint({0, 0}, {50, 20}, 100, 0, 0.5f), {25, 10}), 0.0f, 1e-3f);
}

TEST_F(FlyEffectTest, CollectedItemsPulseTheirLandingObjectOnceAllHaveLanded) {
  RewardCollectGeneration* fx = MakeEffect<RewardCollectGeneration>();
  fx->delay = 0;
  GenerationData d = Request(2);
  d.to = counter;
  std::vector<float> scaleAtLanding;
  d.onOneMoved = [&] { scaleAtLanding.push_back(counter->transform().localScale().x); };
  d.onAllMoved = [this] { ++allMoved; };
  event->Raise(d);
  float peak = 1;
  ASSERT_TRUE(RunUntil([&] { return allMoved == 1; }));
  EXPECT_EQ(scaleAtLanding, (std::vector<float>{1, 1})) << "no pulse before the last copy lands";
  RunUntil([&] {
    peak = std::max(peak, counter->transform().localScale().x);
    return false;
  }, 0.9f);
  EXPECT_NEAR(peak, 1.5f, 0.02f);
  EXPECT_NEAR(counter->transform().localScale().x, 1.0f, 1e-4f);
  // Cancelled mid-pulse, the counter is left at its resting scale.
  event->Raise(d);
  ASSERT_TRUE(RunUntil([&] { return allMoved == 2; }));
  Frames(20);
  ASSERT_GT(counter->transform().localScale().x, 1.05f);
  // Cancel also covers the pulse that follows the landing, and it restores the scale itself,
  // before another frame.
  fx->Cancel();
  EXPECT_EQ(counter->transform().localScale().x, 1.0f);
}

TEST_F(FlyEffectTest, PendingGainsFlyOneLabelledCopyAndMoveIntoTheCountedAmount) {
  RewardCollectGeneration* fx = MakeEffect<RewardCollectGeneration>();
  fx->delay = 0;
  GameObject* labelTemplate = Box("PendingLabel", nullptr, {0, 0});
  GameObject* textObj = Box("Text", labelTemplate, {0, 0});
  textObj->AddComponent<engine::Text>();
  auto* labelUi = labelTemplate->AddComponent<RewardCollectUI>();
  labelUi->txtValue = textObj->GetComponent<engine::Text>();
  labelUi->stringFormatValue = "+{0}";
  labelTemplate->SetActive(false);

  auto* amount = NewAsset<IntVariable>();
  auto* cache = NewAsset<IntVariable>();
  auto* idleAmount = NewAsset<IntVariable>();
  auto* idleCache = NewAsset<IntVariable>();
  amount->SetValue(10);
  cache->SetValue(5);
  idleAmount->SetValue(7);
  GameObject* managerObj = Box("Pending", nullptr, {0, 0});
  // Kept inactive until its configs and the listener below are in place, because enabling it
  // starts the wait that ends in the raise.
  managerObj->SetActive(false);
  auto* manager = managerObj->AddComponent<RewardCollectManager>();
  manager->generationEvent = event;
  manager->configs.push_back(RewardCollectConfig{amount, cache, labelUi, start, counter});
  manager->configs.push_back(RewardCollectConfig{idleAmount, idleCache, labelUi, start, counter});
  std::vector<std::string> flownTexts;
  auto sub = event->Listen([&](const GenerationData& d) {
    ASSERT_EQ(d.number, 1);
    EXPECT_EQ(d.to.Get(), counter);
    // Read during the raise, when the label already carries the gain: 5 through "+{0}" gives "+5".
    flownTexts.push_back(d.template_.Get()->Find("Text")->GetComponent<engine::Text>()->text());
  });

  engine::Time::SetTimeScale(0);  // the check waits 0.5 s of unscaled time
  managerObj->SetActive(true);
  // Stops short of the 0.5 s wait, so the gain must still be pending. The next 0.1 s crosses it,
  // and 5 moves from the cache to make 10 into 15.
  RunUntil([] { return false; }, 0.45f);
  EXPECT_EQ(cache->Value(), 5);
  RunUntil([&] { return cache->Value() == 0; }, 0.1f);
  EXPECT_EQ(cache->Value(), 0);
  EXPECT_EQ(amount->Value(), 15);
  EXPECT_EQ(idleAmount->Value(), 7);
  ASSERT_EQ(flownTexts.size(), 1u);
  EXPECT_EQ(flownTexts[0], "+5");
  ASSERT_TRUE(RunUntil([&] { return fx->InFlight().empty(); }));

  // The next gain shows its own amount, not the pooled copy's old one.
  cache->SetValue(3);
  // Turning the manager off and on starts a new check, which finds the 3.
  managerObj->SetActive(false);
  managerObj->SetActive(true);
  RunUntil([&] { return cache->Value() == 0; }, 1);
  ASSERT_EQ(flownTexts.size(), 2u);
  EXPECT_EQ(flownTexts[1], "+3");
  std::string flying;
  RunUntil([&] {
    if (!fx->InFlight().empty())
      flying = fx->InFlight()[0].Get()->Find("Text")->GetComponent<engine::Text>()->text();
    return !flying.empty();
  });
  EXPECT_EQ(flying, "+3");
  EXPECT_EQ(amount->Value(), 18);
  engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace fxtest
