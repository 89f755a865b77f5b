// Time in the shipped game: the services scene's time manager keeps the current time and the
// daily reset raises its flag; the time is taken again only when the game returns from the
// background (a popup that pauses and resumes the game asks for nothing), and a server request
// that failed while the network was down is made again once the network is back.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "ShippedGame.h"
#include "framework/runner/App.h"
#include "shell/time/TimeManager.h"

namespace {

class TimeContentTest : public shellcontent::ShippedGame {
 protected:
  void TearDown() override {
    game::TimeManager::SetHttpGet(nullptr);
    game::TimeManager::SetReachabilityProbe(nullptr);
    ShippedGame::TearDown();
  }
  game::TimeManager* Manager() {
    engine::GameObject* o = world().Find("Time");
    return o ? o->GetComponent<game::TimeManager>() : nullptr;
  }
};

TEST_F(TimeContentTest, TheTimeIsRefreshedOnReturnFromTheBackgroundOnly) {
  ASSERT_NO_FATAL_FAILURE(StartToMenu());
  game::TimeManager* time = Manager();
  ASSERT_NE(time, nullptr) << "the services scene holds the time manager";
  int refreshes = 0;
  auto sub = assets().Load<game::GameEvent>("time/on_time_current_refresh")->Listen([&] { ++refreshes; });
  EXPECT_NE(assets().Load<game::DateTimeVariable>("time/time_current")->GetValue().ticks, 0);
  EXPECT_TRUE(assets().Load<game::BoolVariable>("time/is_new_day")->GetValue()) << "the first run resets at once";

  game::App::PauseGame();  // a pausing popup opens ...
  RunUntil(Now() + 1);
  game::App::ResumeGame();  // ... and closes
  RunUntil(Now() + 1);
  EXPECT_EQ(refreshes, 0) << "a game pause asks for no time";

  game::App::NotifyApplicationPause(true);
  game::App::NotifyApplicationPause(false);
  EXPECT_EQ(refreshes, 1) << "the return from the background does";
}

TEST_F(TimeContentTest, AServerRequestIsMadeAgainWhenTheNetworkComesBack) {
  auto reachable = std::make_shared<std::atomic<bool>>(false);
  auto requests = std::make_shared<std::atomic<int>>(0);
  game::TimeManager::SetReachabilityProbe([reachable] {
    return reachable->load() ? game::NetworkReachability::ReachableViaLocalAreaNetwork
                             : game::NetworkReachability::NotReachable;
  });
  game::TimeManager::SetHttpGet([reachable, requests](const std::string&, auto, auto done) {
    ++*requests;
    if (reachable->load())
      done({"", std::string("Tue, 29 Dec 2026 03:00:00 GMT")});
    else
      done({"Could not resolve host", std::nullopt});
  });
  ASSERT_NO_FATAL_FAILURE(StartToMenu());
  game::TimeManager* time = Manager();
  ASSERT_NE(time, nullptr);
  time->isRealTime = true;  // server mode, as a build with a time server sets it
  engine::GameObject* blocker = world().Find("Canvas")->CreateChild("Blocker");
  time->blockUI.Set(blocker);

  game::App::NotifyApplicationPause(true);
  game::App::NotifyApplicationPause(false);
  RunUntil(Now() + 0.2);
  EXPECT_EQ(requests->load(), 1);
  EXPECT_FALSE(blocker->activeSelf()) << "the failed request hid the blocker again";
  game::App::PauseGame();
  game::App::ResumeGame();
  RunUntil(Now() + 4);
  EXPECT_EQ(requests->load(), 1) << "no retry while the network stays down, none for a game pause";

  int successes = 0;
  auto sub = time->OnTimeSuccess.Connect(time->Id(), [&](const game::DateTime&) { ++successes; });
  reachable->store(true);
  RunUntil(Now() + 3.5);  // the network watch looks every 3 s
  EXPECT_EQ(requests->load(), 2) << "one new request when the network is back";
  EXPECT_EQ(successes, 1);
  const int64_t server = game::DateTime::FromFields(2026, 12, 29, 3, 0, 0, 0, game::DateTimeKind::Utc).ticks;
  const int64_t shown = assets().Load<game::DateTimeVariable>("time/time_current")->GetValue().ToUtc().ticks;
  EXPECT_GE(shown, server) << "the server's time, advanced locally";
  EXPECT_LE(shown, server + 10 * game::DateTime::kTicksPerSecond);
  RunUntil(Now() + 6.5);
  EXPECT_EQ(requests->load(), 2) << "and no more while it stays up";
}

}  // namespace
