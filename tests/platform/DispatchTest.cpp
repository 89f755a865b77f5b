// The stand-ins' clock and main-thread delivery.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/core/Dispatch.h"
#include "support/LogCheck.h"

using platform::Dispatch;

namespace {
class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override { Dispatch::Reset(); }
  // Dispatch is static and outlives a test, while the tests hand it lambdas that refer to their
  // own locals. Resetting on both sides keeps tests apart.
  void TearDown() override { Dispatch::Reset(); }
};
}  // namespace

TEST_F(DispatchTest, TimedTasksRunInDueOrderNeverInsideTheRequest) {
  std::vector<int> order;
  Dispatch::After(0.5, [&] { order.push_back(2); });
  Dispatch::After(0.0, [&] { order.push_back(1); });
  uint64_t cancelled = Dispatch::After(0.2, [&] { order.push_back(99); });
  Dispatch::Cancel(cancelled);
  EXPECT_TRUE(order.empty());
  Dispatch::Tick(0);
  EXPECT_EQ(order, (std::vector<int>{1}));
  Dispatch::Tick(0.49);
  EXPECT_EQ(order.size(), 1u);
  // Ticks add up: 0.49 + 0.01 reaches 0.5, and a task due exactly now runs.
  Dispatch::Tick(0.01);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(DispatchTest, PostsFromOtherThreadsArriveOnceThroughThePoster) {
  std::vector<Dispatch::Task> queue;
  Dispatch::SetPoster([&](Dispatch::Task t) { queue.push_back(std::move(t)); });
  int runs = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&] {
      // runs is a plain int, so the tasks must not execute on the posting threads. They run below,
      // after the joins: 4 × 100 = 400.
      for (int k = 0; k < 100; ++k) Dispatch::Post([&] { ++runs; });
    });
  for (auto& t : threads) t.join();
  Dispatch::Tick(0);
  for (auto& t : queue) t();
  EXPECT_EQ(runs, 400);
  queue.clear();
  Dispatch::Tick(0);
  EXPECT_TRUE(queue.empty());
}

TEST_F(DispatchTest, AThrowingTaskDoesNotStopTheOthers) {
  testsupport::ExpectLoggedError("[Dispatch]");
  int ran = 0;
  Dispatch::After(0, [] { throw std::runtime_error("boom"); });
  // Due at the same time as the throwing task and queued after it, yet it must run in the same
  // tick.
  Dispatch::After(0, [&] { ++ran; });
  Dispatch::Tick(0);
  EXPECT_EQ(ran, 1);
}
