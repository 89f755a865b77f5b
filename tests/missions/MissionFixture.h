#pragma once
// A small mission pool written as content assets over a fresh data folder, on a virtual device
// clock: six missions (three easy, one of them gated at level 5; two normal; one hard) over their
// own counters, five coin rewards for the pick rules and a reset flag. Restart() ends the process
// and starts a new one over the same data folder.
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "events/clock/EventClock.h"
#include "events/missions/DailyMission.h"
#include "events/missions/MissionData.h"
#include "framework/time/TimeUtils.h"

namespace missiontest {

class PoolTest : public datatest::DataEngineTest {
 protected:
  void SetUp() override {
    DataEngineTest::SetUp();
    Start();
    game::EventClock::Forget();
    now = game::DateTime::FromFields(2026, 12, 26, 10, 0, 0, 0, game::DateTimeKind::Local);
    game::TimeUtils::SetClock([this] { return now; });
    log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    spdlog::default_logger()->sinks().push_back(log);
    WriteAsset("m/level", {{"type", "IntVariable"}, {"_persistWithGameData", true}, {"_dataKey", "m_level"}, {"_value", 1}, {"_defaultValue", 1}});
    WriteAsset("m/gate5", {{"type", "IntVariable"}, {"_value", 5}, {"_defaultValue", 5}});
    WriteAsset("m/on", {{"type", "BoolVariable"}, {"_value", true}, {"_defaultValue", true}});
    WriteAsset("m/reset", {{"type", "BoolVariable"}, {"_persistWithGameData", true}, {"_dataKey", "m_reset"}});
    for (int i = 1; i <= 5; ++i)
      WriteAsset("m/r" + std::to_string(i), {{"type", "RewardCoinData"}, {"id", "r" + std::to_string(i)},
                                             {"rewardType", "Coin"}, {"count", 10 * i}});
    const std::vector<std::pair<std::string, std::string>> missions = {
        {"e1", "easy"}, {"e2", "easy"}, {"e3", "easy"}, {"n1", "normal"}, {"n2", "normal"}, {"h1", "hard"}};
    for (const auto& [name, kind] : missions) {
      WriteAsset("m/c_" + name, {{"type", "MissionVariable"}, {"id", "c_" + name}, {"isAvailable", "m/on"}});
      nlohmann::json m = {{"type", "MissionData"}, {"id", name}, {"missionType", kind}, {"variable", "m/c_" + name},
                          {"max", 3}, {"point", 10}, {"rewards", {"m/r1"}}};
      if (name == "e3") m.update({{"isCheckLevelShow", true}, {"levelShow", "m/gate5"}, {"levelCurrent", "m/level"}});
      WriteAsset("m/" + name, m);
    }
  }
  void TearDown() override {
    game::TimeUtils::SetClock(nullptr);
    std::erase(spdlog::default_logger()->sinks(), log);
    DataEngineTest::TearDown();
  }

  /// A pool "pool" with these pick rules over the six missions.
  game::MissionSource* Pool(const std::vector<nlohmann::json>& configs) {
    WriteAsset("m/pool", {{"type", "MissionSource"}, {"id", "pool"}, {"isReset", "m/reset"},
                          {"listData", {"m/e1", "m/e2", "m/e3", "m/n1", "m/n2", "m/h1"}},
                          {"configs", nlohmann::json(configs)}});
    return assets().Load<game::MissionSource>("m/pool");
  }
  static nlohmann::json Rule(const std::string& id, const std::string& kind, int count, bool random = false,
                             int rewardCount = -1) {
    nlohmann::json r = {{"id", id}, {"missionType", kind}, {"count", count}};
    if (random) r.update({{"randomReward", true}, {"randomRewardCount", rewardCount},
                          {"randomRewards", {"m/r1", "m/r2", "m/r3", "m/r4", "m/r5"}}});
    return r;
  }
  static std::vector<std::string> Ids(const std::vector<game::MissionData*>& list) {
    std::vector<std::string> out;
    for (auto* m : list) out.push_back(m ? m->id : "<null>");
    return out;
  }
  static std::vector<std::string> RewardIds(const game::MissionData* m) {
    std::vector<std::string> out;
    for (auto* r : m->Rewards()) out.push_back(r->id);
    return out;
  }
  template <class T>
  T* Load(const std::string& key) {
    return assets().Load<T>(key);
  }
  /// Saves, ends this process and starts another over the same folder (assets load afresh).
  void Restart() {
    ASSERT_TRUE(game::Data::Save());
    engine_.reset();
    game::Data::Initialize(nullptr);
    game::EventClock::Forget();
    Start();
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.contentRoot = content_.string()});
    runner_ = game::App::Create(engine_->world());
  }
  int LogCount(const std::string& part) const {
    int n = 0;
    for (const auto& line : log->last_formatted()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  bool Logged(const std::string& part) const { return LogCount(part) > 0; }

  game::DateTime now;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> log;
};

}  // namespace missiontest
