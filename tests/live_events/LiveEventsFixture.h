#pragma once
// Small content for the live events' data, written as assets over a fresh data folder on a
// virtual device clock: the Christmas event with its shop, two extra modes, and a gift-code source
// over a remote text variable.
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "events/clock/EventClock.h"
#include "framework/time/TimeUtils.h"

namespace liveevents {

class DataTest : public datatest::DataEngineTest {
 protected:
  void SetUp() override {
    DataEngineTest::SetUp();
    Start();
    game::EventClock::Forget();
    At(2024, 12, 25, 12, 0, 0);
    game::TimeUtils::SetClock([this] { return now; });
    log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
    spdlog::default_logger()->sinks().push_back(log);
  }
  void TearDown() override {
    game::TimeUtils::SetClock(nullptr);
    std::erase(spdlog::default_logger()->sinks(), log);
    DataEngineTest::TearDown();
  }
  void At(int y, int mo, int d, int h, int mi, int s) {
    now = game::DateTime::FromFields(y, mo, d, h, mi, s, 0, game::DateTimeKind::Local);
  }
  /// Every line logged so far, one per line.
  std::string Logged() const {
    std::string all;
    for (const auto& l : log->last_formatted()) all += l;
    return all;
  }
  template <class T>
  T* Load(const std::string& key) {
    return assets().Load<T>(key);
  }

  game::DateTime now;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> log;
};

}  // namespace liveevents
