#pragma once
// The daily features over a fresh data folder, on a virtual device clock the test moves: a reward
// manager for coin rewards, and helpers to write assets. Restart() ends the process and starts a new
// one over the same folder (assets load afresh, the clock guard forgets what it saw in memory).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/DataTestSupport.h"
#include "events/clock/EventClock.h"
#include "framework/data/Data.h"
#include "framework/time/TimeUtils.h"
#include "ui/wallet/UserData.h"

namespace livetest {

class LiveTest : public datatest::DataEngineTest {
 protected:
  void SetUp() override {
    DataEngineTest::SetUp();
    Start();
    game::EventClock::Forget();
    SetNow(2026, 2, 14, 10);
    game::TimeUtils::SetClock([this] { return now; });
    WriteAsset("lv/reward_manager", {{"type", "RewardManager"}});
  }
  void TearDown() override {
    game::TimeUtils::SetClock(nullptr);
    game::EventClock::Forget();
    DataEngineTest::TearDown();
  }
  void SetNow(int y, int m, int d, int h = 10, int min = 0, int s = 0) {
    now = game::DateTime::FromFields(y, m, d, h, min, s, 0, game::DateTimeKind::Local);
  }
  void AddDays(int days) { now.ticks += int64_t(days) * game::TimeUtils::kTicksPerDay; }
  void AddSeconds(double s) { now.ticks += int64_t(s * double(game::TimeUtils::kTicksPerSecond)); }
  /// A coin reward asset "lv/coin_<n>".
  std::string Coin(int n) {
    const std::string key = "lv/coin_" + std::to_string(n);
    WriteAsset(key, {{"type", "RewardCoinData"}, {"id", "coin_" + std::to_string(n)}, {"rewardType", "Coin"}, {"count", n}});
    return key;
  }
  template <class T>
  T* Load(const std::string& key) {
    return assets().Load<T>(key);
  }
  void Restart() {
    ASSERT_TRUE(game::Data::Save());
    engine_.reset();
    game::Data::Initialize(nullptr);
    game::EventClock::Forget();
    Start();
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.contentRoot = content_.string()});
    runner_ = game::App::Create(engine_->world());
  }
  /// Steps the engine `seconds` of game time while the device clock follows.
  void Run(double seconds) {
    for (int i = 0, n = int(seconds * 50 + 0.5); i < n; ++i) {
      AddSeconds(0.02);
      engine_->Frame(0.02f);
    }
  }

  game::DateTime now;
};

}  // namespace livetest
