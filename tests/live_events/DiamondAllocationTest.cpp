// A match-5 in a shipped level, as the hunt's in-level widget answers it (the diamond into the
// level's cache, the counter, the diamond's flight), allocates nothing once a few have flown. This
// binary counts operator new (AllocationCounter.h; this is its one including file).
#include <gtest/gtest.h>

#include "../AllocationCounter.h"
#include "support/LogCheck.h"
#include "support/ShippedStart.h"

#include "engine/core/Scene.h"
#include "events/hunt/DiamondHuntScreens.h"
#include "level/kinds/LevelNormal.h"

using namespace game;

TEST(DiamondAllocationTest, AMatchFiveOnceWarmAllocatesNothing) {
  testsupport::ShippedStart s;
  LevelNormal* level = s.PlayLevel(7);
  ASSERT_NE(level, nullptr);
  engine::Scene* gameplay = s.engine().world().GetScene("gameplay");
  engine::GameObject* hunt = gameplay ? gameplay->Find("Canvas/DiamondHunt") : nullptr;
  auto* widget = hunt ? hunt->GetComponent<DiamondGamePlayUI>() : nullptr;
  ASSERT_NE(widget, nullptr);
  auto* flight = hunt->Find("Flight")->GetComponent<DiamondGeneration>();
  auto* cache = s.engine().assets().Load<IntVariable>("level/stats/diamond_amount_cache");
  for (int i = 0; i < 3; ++i) {
    widget->OnMatch5(level->gameObject());
    s.Run(1.5);  // the diamond lands
  }
  ASSERT_EQ(cache->GetValue(), 3);
  ASSERT_EQ(flight->RunningCount(), 0u) << "the three diamonds have landed";
  test_alloc::Scope scope;
  widget->OnMatch5(level->gameObject());
  const long made = scope.made();
  EXPECT_EQ(made, 0) << "the store write, the counter and the flight's run and routines reuse their storage";
  EXPECT_EQ(cache->GetValue(), 4);
  EXPECT_EQ(flight->RunningCount(), 1u) << "the diamond flies";
}
