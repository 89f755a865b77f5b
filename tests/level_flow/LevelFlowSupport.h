#pragma once
// A data-backed engine with a normal mode over a ten-level id table, level prefabs written as
// content and a loader the test answers by hand and counts.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "level/loading/LevelLoad.h"
#include "level/modes/GameMode.h"
#include "framework/time/TimeUtils.h"

namespace levelflowtest {

/// Answers loads only when the test says so; counts every key asked for.
class ManualLoader : public game::ILevelLoader {
 public:
  struct Pending {
    std::string key;
    Done done;
  };
  explicit ManualLoader(std::deque<Pending>* pending, std::vector<std::string>* asked, bool immediate)
      : pending_(pending), asked_(asked), immediate_(immediate) {}
  void Load(const std::string& key, Done done) override {
    asked_->push_back(key);
    if (immediate_) done(Make(key));
    else pending_->push_back({key, std::move(done)});
  }
  game::LevelAsset* Make(const std::string& key) {
    auto& slot = owned_[key];
    if (!slot) {
      slot = std::make_unique<game::LevelAsset>();
      slot->SetName(key);
      slot->prefabKey = "levels/" + key;
    }
    return slot.get();
  }

 private:
  std::deque<Pending>* pending_;
  std::vector<std::string>* asked_;
  bool immediate_;
  std::map<std::string, std::unique_ptr<game::LevelAsset>> owned_;
};

class LevelFlowTest : public datatest::DataEngineTest {
 protected:
  void SetUp() override {
    DataEngineTest::SetUp();
    Start();
    now = game::DateTime::FromFields(2026, 12, 26, 10, 0, 0, 0, game::DateTimeKind::Local);
    game::TimeUtils::SetClock([this] { return now; });
  }
  void TearDown() override {
    game::LevelLoadManager::SetLoaderFactory(nullptr);
    game::TimeUtils::SetClock(nullptr);
    DataEngineTest::TearDown();
  }
  void Advance(int seconds) { now.ticks += int64_t(seconds) * game::DateTime::kTicksPerSecond; }

  /// A mode "mode_<name>" with its settings and a table of ids 1..10.
  void WriteMode(const std::string& name, const nlohmann::json& lists = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}) {
    nlohmann::json wrapped = nlohmann::json::array();
    for (const auto& l : lists) wrapped.push_back({{"list", l}});
    WriteAsset("lf/" + name + "_storage", {{"type", "LevelStorage"}, {"LevelLists", wrapped}});
    WriteAsset("lf/" + name + "_settings",
               {{"type", "LevelSettings"}, {"storage", "lf/" + name + "_storage"}, {"loadMode", "AssetPack"}});
    WriteAsset("lf/" + name, {{"type", "GameModeData"}, {"id", "mode_" + name}, {"modeName", name}, {"settings", "lf/" + name + "_settings"}});
  }
  void WriteSetup() {
    WriteMode("normal");
    WriteMode("extra");
    WriteAsset("lf/setup", {{"type", "GameModeSetup"}, {"normal", "lf/normal"}});
    WriteAsset("lf/play_level", {{"type", "PlayLevelEvent"}});
    WriteAsset("lf/complete", {{"type", "GameEvent"}});
  }
  /// Routes every provider's loads through a ManualLoader.
  void UseManualLoader(bool immediate) {
    game::LevelLoadManager::SetLoaderFactory([this, immediate](game::LevelSettings*, game::LevelLoadCache&) {
      return std::make_unique<ManualLoader>(&pending, &asked, immediate);
    });
  }
  /// Answers the oldest pending load with a fresh asset of its key.
  void AnswerOne() {
    ASSERT_FALSE(pending.empty());
    auto p = std::move(pending.front());
    pending.pop_front();
    auto& slot = answered_[p.key + std::to_string(answerCount_++)];
    slot = std::make_unique<game::LevelAsset>();
    slot->SetName(p.key);
    p.done(slot.get());
  }
  void AnswerAll() {
    while (!pending.empty()) AnswerOne();
  }

  game::DateTime now;
  std::deque<ManualLoader::Pending> pending;
  std::vector<std::string> asked;

 private:
  std::map<std::string, std::unique_ptr<game::LevelAsset>> answered_;
  int answerCount_ = 0;
};

}  // namespace levelflowtest
