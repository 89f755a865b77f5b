// Counts heap allocations while armed, to show a settled physics frame allocates nothing.
#include <box2d/box2d.h>

#include "AllocationCounter.h"
#include "physics/PhysicsFixture.h"

namespace engine::test {
namespace {

using AllocationTest = PhysicsFixture;

TEST_F(AllocationTest, FramesOfAStackOfBodiesAllocateNothing) {
  physics.box2d().SetAllowSleeping(false);  // every body is synced every step
  Floor();
  for (int row = 0; row < 5; ++row)
    for (int i = 0; i < 5 - row; ++i) Box("Box", {-250.0f + 110 * i + 55 * row, 55.0f + 105 * row});
  RunSeconds(3);  // settled: no new contacts from here on
  test_alloc::Scope scope;
  Run(120);
  EXPECT_EQ(scope.made(), 0);
  EXPECT_EQ(physics.BodyCount(), 16u);
}

}  // namespace
}  // namespace engine::test
