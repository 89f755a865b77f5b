// Callback lifetimes: a listener destroyed without unsubscribing is skipped and dropped by every
// kind of callback list (never called after it is freed: this binary also runs under ASan), and the
// handles Add returns unsubscribe when dropped, harmlessly after their list is gone.
#include <memory>

#include "FrameworkFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/CallbackList.h"
#include "framework/variables/Variables.h"

using namespace game;

namespace {
// Heap-heavy on purpose: a call into a freed one reads freed memory, which ASan reports.
class Hearer : public engine::Component, public IGameEventListener<> {
 public:
  std::unique_ptr<int> heard = std::make_unique<int>(0);
  void Hear() { ++*heard; }
  void HearInt(const int32_t&) { ++*heard; }
  void OnEventRaised() override { ++*heard; }
};

class CallbackLifetimeTest : public gametest::FrameworkTest {
 protected:
  Hearer* NewHearer() {
    engine::Scene* scene = engine().world().GetScene("lifetimes");
    if (!scene) scene = engine().world().CreateScene("lifetimes");
    return scene->CreateObject("hearer")->AddComponent<Hearer>();
  }
  void Kill(Hearer* h) {
    engine::Destroy(h->gameObject());
    Frames();  // the sweep frees it
  }
};
}  // namespace

TEST_F(CallbackLifetimeTest, ListenerDestroyedWithoutUnsubscribingIsSkippedAndDropped) {
  GameEvent event;
  IntGameEvent typed;
  IntVariable variable;
  CallbackList<void()> list;
  Hearer* live = NewHearer();
  Hearer* dead = NewHearer();
  // The handles outlive the listener: nothing unsubscribes it before it is freed.
  std::vector<Subscription> kept;
  for (Hearer* h : {dead, live}) {
    kept.push_back(event.AddListener(Delegate<void()>::Bind<&Hearer::Hear>(h)));
    kept.push_back(event.AddListener(static_cast<IGameEventListener<>*>(h)));
    kept.push_back(typed.AddListener(Delegate<void(const int32_t&)>::Bind<&Hearer::HearInt>(h)));
    kept.push_back(variable.AddListener(Delegate<void(const int32_t&)>::Bind<&Hearer::HearInt>(h)));
    kept.push_back(list.Add(Delegate<void()>::Bind<&Hearer::Hear>(h)));
  }
  EXPECT_EQ(event.ActionCount(), 2u);
  Kill(dead);

  event.Raise();
  typed.Raise(3);
  variable.SetValue(4);
  list.ForEach(false, [](const char*) {});
  EXPECT_EQ(*live->heard, 5) << "the live listener still hears every kind";
  EXPECT_EQ(event.ActionCount(), 1u);
  EXPECT_EQ(event.ListenerCount(), 1u);
  EXPECT_EQ(typed.TypedActionCount(), 1u);
  EXPECT_EQ(variable.ValueListenerCount(), 1u);
  EXPECT_EQ(list.Count(), 1u);

  kept.clear();  // dropping the handles unsubscribes the live one; the dead one's do nothing
  event.Raise();
  list.ForEach(false, [](const char*) {});
  EXPECT_EQ(*live->heard, 5);
  EXPECT_EQ(event.ActionCount() + event.ListenerCount() + list.Count(), 0u);
}

TEST_F(CallbackLifetimeTest, HandlesUnsubscribeWhenDroppedAndOutliveTheirList) {
  Hearer* h = NewHearer();
  auto list = std::make_unique<CallbackList<void()>>();
  GameEvent event;
  {
    Subscription a = list->Add(Delegate<void()>::Bind<&Hearer::Hear>(h));
    Subscription b = event.AddListener(Delegate<void()>::Bind<&Hearer::Hear>(h));
    Subscription again = event.AddListener(Delegate<void()>::Bind<&Hearer::Hear>(h));
    EXPECT_TRUE(a.Active());
    EXPECT_FALSE(again.Active()) << "a duplicate is not added, so its handle holds nothing";
    list->ForEach(false, [](const char*) {});
    event.Raise();
    EXPECT_EQ(*h->heard, 2);
  }
  EXPECT_EQ(list->Count(), 0u);
  EXPECT_EQ(event.ActionCount(), 0u);

  Subscription outliving = list->Add(Delegate<void()>::Bind<&Hearer::Hear>(h));
  list.reset();
  EXPECT_FALSE(outliving.Active());
  outliving.Reset();  // the list is gone: nothing to do
}
