// Counts heap allocations while armed, to show a settled physics frame allocates nothing.
#include <box2d/box2d.h>

#include <cstdlib>
#include <new>

#include "physics/PhysicsFixture.h"

namespace {
bool gCounting = false;
size_t gAllocations = 0;
}  // namespace

void* operator new(std::size_t n) {
  if (gCounting) ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace engine::test {
namespace {

using AllocationTest = PhysicsFixture;

TEST_F(AllocationTest, FramesOfAStackOfBodiesAllocateNothing) {
  physics.box2d().SetAllowSleeping(false);  // every body is synced every step
  Floor();
  for (int row = 0; row < 5; ++row)
    for (int i = 0; i < 5 - row; ++i) Box("Box", {-250.0f + 110 * i + 55 * row, 55.0f + 105 * row});
  RunSeconds(3);  // settled: no new contacts from here on
  gAllocations = 0;
  gCounting = true;
  Run(120);
  gCounting = false;
  EXPECT_EQ(gAllocations, 0u);
  EXPECT_EQ(physics.BodyCount(), 16u);
}

}  // namespace
}  // namespace engine::test
