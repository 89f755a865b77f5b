/*
 * Gives a test an engine with content assets wired to one reward manager, and three ways to watch
 * a grant: the collected earn reports, the captured log messages and the variables read back by
 * key. SetUp starts the engine, clears the global events, pins the clock and writes the assets
 * before it loads the manager, because the keys it loads must already exist. TearDown takes back
 * what was hung on global state before the base class shuts down. Rewards built through Make
 * belong to the fixture, so the raw pointers handed to Collect stay valid for the whole test.
 */
#pragma once
// A headless engine over a fresh data folder, with a reward manager and every resource it feeds
// written as content assets, the earn reports recorded and a virtual device clock.
#include <memory>
#include <string>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "data/DataTestSupport.h"
#include "shell/popups/PopupManager.h"
#include "framework/time/TimeUtils.h"
#include "ui/rewards/EarnReport.h"
#include "ui/rewards/RewardManager.h"
#include "ui/wallet/UserData.h"

namespace granttest {

// One earn report as plain values. A parameter absent from the tracking record leaves its field
// empty or 0, and the defaulted equality lets a test compare whole lists.
struct Report {
  std::string type, name;
  int amount = 0;
  std::string reason, placement;
  bool operator==(const Report&) const = default;
};

// Lets gtest print the fields of a report when a comparison fails, instead of its raw bytes.
inline std::ostream& operator<<(std::ostream& os, const Report& r) {
  return os << "(" << r.type << ", " << r.name << ", " << r.amount << ", " << r.reason << ", " << r.placement << ")";
}

class GrantTest : public datatest::DataEngineTest {
 protected:
  void SetUp() override {
    DataEngineTest::SetUp();
    Start();
    // These registers are static, so handlers left by an earlier test in the same process could
    // still fire in this one.
    game::PopupManagerRegister::Clear();
    game::UserData::OnCoinChanged.Clear();
    game::UserData::OnStarChanged.Clear();
    now = game::DateTime::FromFields(2026, 12, 26, 10, 0, 0, 0, game::DateTimeKind::Local);
    // The lambda reads the member on each call, so a test moves time forward just by changing now.
    game::TimeUtils::SetClock([this] { return now; });
    // Holds the latest 64 messages; in a test that logs more, the earliest ones are gone before
    // Logged can find them.
    log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    spdlog::default_logger()->sinks().push_back(log);
    WriteOwners();
    manager = assets().Load<game::RewardManager>("rm/reward_manager");
    // A fatal failure in SetUp makes gtest skip the test body, so tests use manager and earn
    // without checking them.
    ASSERT_NE(manager, nullptr);
    earn = assets().Load<game::TrackingResourceEarnAnalytics>("rm/earn");
    ASSERT_NE(earn, nullptr);
    // The earn reports reach the analytics sink as records on their tracking event.
    auto* tracking = assets().Load<game::TrackingEvent>("rm/tracking_event");
    ASSERT_NE(tracking, nullptr);
    earnSub = tracking->Listen([this](const game::TrackingData& d) {
      // The name must match the eventName written on rm/earn; records with another name are
      // dropped.
      if (d.eventName != "resource_earn") return;
      Report r;
      for (const auto& p : d.parameters) {
        // get_if gives null for a value of another type, so a parameter of an unexpected type
        // leaves its field at the default instead of throwing. Amounts are accepted as int64_t and
        // narrowed to int.
        const auto* text = std::get_if<std::string>(&p.Value());
        const auto* number = std::get_if<int64_t>(&p.Value());
        if (p.Name() == "resource_type" && text) r.type = *text;
        if (p.Name() == "resource_name" && text) r.name = *text;
        if (p.Name() == "resource_amount" && number) r.amount = int(*number);
        if (p.Name() == "reason" && text) r.reason = *text;
        if (p.Name() == "placement" && text) r.placement = *text;
      }
      reports.push_back(r);
    });
  }
  void TearDown() override {
    // The listener captures this, so it is disconnected while the fixture and the engine are still
    // alive.
    earnSub.Reset();
    game::UserData::OnCoinChanged.Clear();
    game::UserData::OnStarChanged.Clear();
    // The clock is global and its lambda captures this, so leaving it set would have later code
    // read a destroyed fixture.
    game::TimeUtils::SetClock(nullptr);
    // Removes just this test's sink, matched by pointer. The default logger lives on, and sinks
    // would otherwise pile up from test to test.
    std::erase(spdlog::default_logger()->sinks(), log);
    game::PopupManagerRegister::Clear();
    DataEngineTest::TearDown();
  }

  // Assets refer to one another by key, so a renamed key must change in each entry that uses it.
  // Tests rely on some values here: the bomb starts at 3, and the pass has a single level, whose
  // done state decides with rm/premium whether the bonus bank is open.
  void WriteOwners() {
    auto intVar = [this](const std::string& key) {
      WriteAsset(key, {{"type", "IntVariable"}});
    };
    for (const char* v : {"rm/booster_amount", "rm/hearts", "rm/total_piece", "rm/piece", "rm/pass_point",
                          "rm/pass_point_cache", "rm/piggy_coin", "rm/noel_point", "rm/hint_tool", "rm/diamonds"})
      intVar(v);
    WriteAsset("rm/premium", {{"type", "BoolVariable"}});
    WriteAsset("rm/tracking_event", {{"type", "TrackingEvent"}});
    WriteAsset("rm/earn", {{"type", "TrackingResourceEarnAnalytics"}, {"eventName", "resource_earn"}, {"trackingEvent", "rm/tracking_event"}});
    WriteAsset("rm/bomb", {{"type", "BoosterData"},
                           {"id", "booster_bomb"},
                           {"boosterType", "Bomb"},
                           {"countDefault", 3},
                           {"amount", "rm/booster_amount"},
                           {"resourceName", "bomb"},
                           {"trackingResourceEarnAnalytics", "rm/earn"}});
    WriteAsset("rm/boosters", {{"type", "BoosterSources"}, {"listData", {"rm/bomb"}}});
    WriteAsset("rm/energy", {{"type", "EnergyData"}, {"id", "energy"}, {"amount", "rm/hearts"}});
    WriteAsset("rm/puzzle", {{"type", "PuzzleData"}, {"total_piece", "rm/total_piece"}, {"piece", "rm/piece"}});
    WriteAsset("rm/level1", {{"type", "BattlePassLevelData"}, {"id", "pass_level_1"}});
    WriteAsset("rm/bank", {{"type", "BonusBankData"}, {"id", "bonus_bank"}});
    WriteAsset("rm/pass", {{"type", "BattlePassData"},
                           {"point", "rm/pass_point"},
                           {"pointCache", "rm/pass_point_cache"},
                           {"isPremium", "rm/premium"},
                           {"bonusBankData", "rm/bank"},
                           {"listLevelData", {"rm/level1"}}});
    // A skin reward names the id and not the asset key: "skin_king_red" unlocks rm/king.
    WriteAsset("rm/king", {{"type", "SkinData"}, {"id", "skin_king_red"}});
    WriteAsset("rm/brick", {{"type", "SkinData"}, {"id", "skin_brick_ice"}});
    WriteAsset("rm/characters", {{"type", "SkinSource"}, {"listData", {"rm/king"}}});
    WriteAsset("rm/bricks", {{"type", "SkinSource"}, {"listData", {"rm/brick"}}});
    WriteAsset("rm/hunt", {{"type", "DiamondHuntData"}, {"point", "rm/diamonds"}});
    WriteAsset("rm/fly", {{"type", "GenerationEvent"}});
    // The manager and the bomb share rm/earn, so reports made through either reach the one
    // listener from SetUp.
    WriteAsset("rm/reward_manager", {{"type", "RewardManager"},
                                     {"boosterSource", "rm/boosters"},
                                     {"energyData", "rm/energy"},
                                     {"puzzleData", "rm/puzzle"},
                                     {"battlePassData", "rm/pass"},
                                     {"piggyCoin", "rm/piggy_coin"},
                                     {"characterSource", "rm/characters"},
                                     {"brickSource", "rm/bricks"},
                                     {"noelPoint", "rm/noel_point"},
                                     {"hintTool", "rm/hint_tool"},
                                     {"diamondHuntData", "rm/hunt"},
                                     {"generationEvent", "rm/fly"},
                                     {"trackingResourceEarnAnalytics", "rm/earn"}});
  }

  template <class T>
  T* Load(const std::string& key) {
    return assets().Load<T>(key);
  }
  // The loaded pointer is used unchecked, so the key must name an existing IntVariable.
  int IntOf(const std::string& key) { return Load<game::IntVariable>(key)->GetValue(); }

  /// A reward built in code and kept for the test.
  template <class T, class... A>
  T* Make(A&&... args) {
    // When the vector grows it moves the unique_ptrs and not the rewards, so pointers returned
    // earlier stay good. That lets one Collect call hold several Make results.
    owned_.push_back(std::make_unique<T>(std::forward<A>(args)...));
    return static_cast<T*>(owned_.back().get());
  }

  // A substring match, so the time and level that the formatter puts before a message do not
  // matter.
  bool Logged(const std::string& text) const {
    for (auto& line : log->last_formatted())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  game::DateTime now;
  game::RewardManager* manager = nullptr;
  game::TrackingResourceEarnAnalytics* earn = nullptr;
  std::vector<Report> reports;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> log;

 private:
  game::Subscription earnSub;
  std::vector<std::unique_ptr<game::RewardData>> owned_;
};

}  // namespace granttest
