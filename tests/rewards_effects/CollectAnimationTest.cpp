// Collect animations: the fly-to queue and its timing, the counter pulse that never compounds,
// kinds without a target, the rise with its fade, unscaled time and clearing on disable.
#include "EffectsFixture.h"
#include "ui/collect/CollectRewardUIManager.h"
#include "ui/rewardgroups/RewardGroupUI.h"

using namespace game;
using engine::GameObject;
using engine::Vec2;

namespace fxtest {
namespace {

// The managers under test and the tests meet in one shared event: a Make method connects a manager
// to it, and raising it with an Info makes that manager create copies of the item. Two managers
// alive at once would both answer.
class CollectAnimationTest : public EffectsTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, as the assets and boxes below are made with its helpers.
    EffectsTest::SetUp();
    event = NewAsset<CollectRewardEvent>();
    coin = NewAsset<RewardCoinData>();
    coin->type = ERewardType::Coin;
    coin->count = 50;
    skin = NewAsset<RewardData>();
    skin->type = ERewardType::Skin_Brick;
    item = ImageBox("Item", nullptr, {-200, -300});
    counter = Box("CoinCounter", nullptr, {300, 800});
  }
  // The manager's own object is also the root for its copies, which is why Copies can find them
  // among its children. Everything is configured before the frames run. Only coins get a target,
  // with a pulse up to 1.25.
  CollectRewardMoveToUIManger* MakeFlyTo() {
    GameObject* o = Box("FlyTo", nullptr, {0, 0}, {1080, 1920});
    auto* m = o->AddComponent<CollectRewardMoveToUIManger>();
    m->root = o;
    m->onCollectRewardEvent = event;
    m->moveToConfigs.push_back(RewardMoveToConfig{ERewardType::Coin, counter, 1.25f, {}});
    Frames();
    return m;
  }
  CollectRewardUpUIManger* MakeRise() {
    GameObject* o = Box("Rise", nullptr, {0, 0}, {1080, 1920});
    auto* m = o->AddComponent<CollectRewardUpUIManger>();
    m->root = o;
    m->onCollectRewardEvent = event;
    Frames();
    return m;
  }
  CollectRewardInfo Info(RewardData* reward, ERewardGroupType type = ERewardGroupType::none) {
    CollectRewardInfo info;
    info.type = type;
    info.template_ = item;
    info.rewardData = reward;
    // Used as the centre for a chest reward. A plain one starts at the item instead.
    info.posGroup = {540, 600};
    return info;
  }
  /// Active copies under the manager (its own object aside).
  static std::vector<GameObject*> Copies(CollectRewardUIManager* m) {
    std::vector<GameObject*> out;
    // Copies still hidden in the queue are listed as well. Destroyed ones can remain among the
    // children for a while and are left out.
    for (auto& c : m->gameObject()->children())
      if (!c->IsDestroyed()) out.push_back(c.get());
    return out;
  }

  CollectRewardEvent* event = nullptr;
  RewardData* coin = nullptr;
  RewardData* skin = nullptr;
  GameObject* item = nullptr;
  GameObject* counter = nullptr;
};

TEST_F(CollectAnimationTest, QueuedCopiesStartAfterTheDelayAndAStepApartAndLandOnTheirCounter) {
  CollectRewardMoveToUIManger* m = MakeFlyTo();
  double t0 = Now();
  std::vector<double> started;
  int raised = 0;
  // Three items announced a quarter second apart; copies are made hidden and shown as they fly.
  RunUntil([&] {
    while (raised < 3 && Now() - t0 >= 0.25 * raised - 1e-6) ++raised, event->Raise(Info(coin));
    // The number of visible copies grows by one with each start, which holds as long as no copy
    // lands before the third has taken off.
    int active = 0;
    for (GameObject* c : Copies(m)) active += c->activeSelf();
    while (int(started.size()) < active) started.push_back(Now() - t0);
    return started.size() == 3;
  }, 2);
  ASSERT_EQ(started.size(), 3u);
  // Announced at 0, 0.25 and 0.5 s, each copy starts 0.25 s after its own announcement, give or
  // take a frame.
  EXPECT_NEAR(started[0], 0.25, kDt + 1e-6);
  EXPECT_NEAR(started[1], 0.5, kDt + 1e-6);
  EXPECT_NEAR(started[2], 0.75, kDt + 1e-6);
  EXPECT_TRUE(RunUntil([&] { return m->CopyCount() == 0; }, 3));
  Frames();
  EXPECT_TRUE(Copies(m).empty()) << "every copy destroyed on arrival";
}

TEST_F(CollectAnimationTest, ArrivalsPulseTheCounterFromItsNormalScaleAndNeverCompound) {
  CollectRewardMoveToUIManger* m = MakeFlyTo();
  m->delay = 0;
  m->timeNextStep = 0.25f;
  engine::Time::SetTimeScale(0);  // a paused screen still animates
  event->Raise(Info(coin));
  event->Raise(Info(coin));
  float peak = 0;
  int arrivals = 0;
  // Taken after both raises, so it starts at two and each arrival is seen as a drop.
  size_t lastCount = m->CopyCount();
  ASSERT_TRUE(RunUntil([&] {
    peak = std::max(peak, counter->transform().localScale().x);
    if (m->CopyCount() < lastCount) ++arrivals, lastCount = m->CopyCount();
    // Waiting for the tweens to finish too lets the last pulse settle before the scale is checked.
    // One pulse entry for two arrivals means both share the counter's record.
    return arrivals == 2 && m->PulseCount() == 1 && !engine::Engine::Current()->tweens().ActiveCount();
  }, 4));
  EXPECT_NEAR(peak, 1.25f, 0.01f);
  // Compounding pulses could reach up to 1.25 * 1.25, about 1.56.
  EXPECT_LE(peak, 1.25f + 1e-4f) << "a second pulse starts from the normal scale";
  EXPECT_NEAR(counter->transform().localScale().x, 1.0f, 1e-4f);
  // The time scale is global and would otherwise stay at zero for whatever runs next.
  engine::Time::SetTimeScale(1);
}

TEST_F(CollectAnimationTest, KindsWithoutATargetAreIgnoredAndDisablingClearsEverything) {
  CollectRewardMoveToUIManger* m = MakeFlyTo();
  event->Raise(Info(skin));
  EXPECT_EQ(m->CopyCount(), 0u);
  EXPECT_EQ(m->PendingCount(), 0u);
  event->Raise(Info(coin));
  event->Raise(Info(coin));
  event->Raise(Info(coin));
  RunUntil([&] { return m->PendingCount() == 1; }, 2);  // two flying, one waiting
  // CopyCount includes the waiting copy, so it is still three.
  ASSERT_EQ(m->CopyCount(), 3u);
  m->gameObject()->SetActive(false);
  EXPECT_EQ(m->CopyCount(), 0u);
  EXPECT_EQ(m->PendingCount(), 0u);
  EXPECT_EQ(m->PulseCount(), 0u);
  Frames();
  EXPECT_TRUE(Copies(m).empty());
  EXPECT_EQ(counter->transform().localScale(), (Vec2{1, 1}));
  // A disabled manager still receives announcements.
  event->Raise(Info(coin));
  EXPECT_EQ(m->CopyCount(), 1u);
}

TEST_F(CollectAnimationTest, RisingCopiesStartWhereTheyShouldAndFadeOutExactlyAtTheEnd) {
  CollectRewardUpUIManger* m = MakeRise();
  event->Raise(Info(coin));
  // No frame has run yet: the copy is made within Raise itself.
  ASSERT_EQ(Copies(m).size(), 1u);
  GameObject* plain = Copies(m)[0];
  EXPECT_EQ(plain->transform().position(), item->transform().position());
  event->Raise(Info(coin, ERewardGroupType::chest));
  GameObject* chest = Copies(m)[1];
  EXPECT_LE(Vec2::Distance(chest->transform().position(), {540, 600}), m->circleRange + 1e-3f);
  // The reference turns null once the copy is destroyed, which the loop below uses to notice the
  // end.
  engine::Ref<RewardMoveUpUI> up = plain->GetComponent<RewardMoveUpUI>();
  Vec2 start = plain->transform().localPosition();
  double t0 = Now();
  // Bounce (0.15 s) and delay (0.25 s), then one second of rise that fades from its middle.
  RunUntil([] { return false; }, 0.4f + 0.5f);
  // The predicate is always false, so RunUntil just lets time pass. After 0.9 s the rise is at its
  // half and the fade about to begin. Another 0.25 s is half of the remaining 0.5 s, hence an
  // alpha of 0.5.
  EXPECT_NEAR(up->Group()->alpha, 1.0f, 0.03f);
  RunUntil([] { return false; }, 0.25f);
  EXPECT_NEAR(up->Group()->alpha, 0.5f, 0.05f);
  float lastAlpha = 1, lastY = 0;
  ASSERT_TRUE(RunUntil([&] {
    if (!up.Get()) return true;
    lastAlpha = up->Group()->alpha;
    lastY = up->transform().localPosition().y;
    return false;
  }, 1));
  // Each of the three phases (bounce, wait, rise) ends on a frame boundary.
  EXPECT_NEAR(Now() - t0, 1.4, 3 * kDt + 1e-3) << "gone at the end of its rise";
  EXPECT_LT(lastAlpha, 0.05f);
  // The last sample is taken shortly before the end, so the height may be short by two frames of a
  // one-second rise.
  EXPECT_NEAR(lastY, start.y + m->moveUpDistance, m->moveUpDistance * 2 * kDt);
  EXPECT_EQ(m->CopyCount(), 0u);
}

TEST_F(CollectAnimationTest, AFadeThatStartsAtTheEndNeverDividesByZero) {
  // With a rise of one second these leave 1 - 1 = 0 and 1 - 2 = -1 seconds for the fade, the two
  // cases where dividing by the remaining time would go wrong.
  for (float fadeDelay : {1.0f, 2.0f}) {
    SCOPED_TRACE(fadeDelay);
    CollectRewardUpUIManger* m = MakeRise();
    m->fadeDelay = fadeDelay;
    m->delay = 0;
    engine::Time::SetTimeScale(0);
    event->Raise(Info(coin));
    engine::Ref<RewardMoveUpUI> up = Copies(m)[0]->GetComponent<RewardMoveUpUI>();
    double t0 = Now();
    float lowest = 1;
    bool finite = true;
    ASSERT_TRUE(RunUntil([&] {
      if (!up.Get()) return true;
      lowest = std::min(lowest, up->Group()->alpha);
      // Tracked on its own because std::min(lowest, NaN) returns lowest, so a NaN would not show
      // there.
      finite = finite && std::isfinite(up->Group()->alpha);
      return false;
    }, 2));
    EXPECT_TRUE(finite);
    EXPECT_EQ(lowest, 1.0f) << "opaque until it ends";
    // Only the 0.15 s bounce and the rise remain, as the delay was set to zero.
    EXPECT_NEAR(Now() - t0, 0.15 + m->duration, 3 * kDt + 1e-3) << "and gone at the end of its rise";
    EXPECT_EQ(m->CopyCount(), 0u);
    engine::Time::SetTimeScale(1);
    // The next pass makes a new manager on the same event, and this one would answer it as well.
    engine::Destroy(m->gameObject());
    Frames();
  }
}

}  // namespace
}  // namespace fxtest
