#pragma once
// The shipped game started as the program starts it, for tests over its levels that are not
// fixtures of their own: a data folder of the test's own, online services that answer on the main
// thread, the start-up chain from "present" to the home screen (so the progress store and the
// services are up), and a device clock that runs with game time. A level is then played by number
// through the level flow (as the developer panel asks for one) and the home screen's Play.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "level/kinds/LevelNormal.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "framework/runner/App.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneLoader.h"
#include "framework/data/Data.h"
#include "framework/events/GameEvents.h"
#include "framework/variables/Variables.h"
#include "level/config/GamePlayConfigs.h"
#include "level/ui/LevelHud.h"
#include "shell/popups/PopupManager.h"
#include "framework/time/TimeUtils.h"
#include "shell_startup/StartupTestSupport.h"

namespace testsupport {

/// The progress of a player who has met the in-level guides (each booster's introduction and
/// lesson, the board tutorials of levels 1 and 6, the element introductions, the daily race's
/// introduction after a win), so no guide holds a level.
inline void MeetTheGuides() {
  for (const char* k : {"bomb", "time", "swap"}) {
    game::Data::Set(std::string("booster_") + k + "_is_first_show", true);
    game::Data::Set(std::string("booster_") + k + "_lesson_done", true);
  }
  for (const char* t : {"level_1_tutorial", "level_6_tutorial"}) game::Data::Set(std::string(t) + "_is_showed", true);
  for (const char* e : {"hidden", "sticky"})
    game::Data::Set(std::string("tutorial_element_") + e + "_name_new_element_is_showed", true);
  game::Data::Set(std::string("glam_rush_is_first_show"), true);
}

/// The level the gameplay scene plays now (the newest under its level holder), or nullptr.
inline game::LevelNormal* RunningLevel(engine::World& world) {
  engine::Scene* s = world.GetScene("gameplay");
  engine::GameObject* holder = s ? s->Find("LevelInstance") : nullptr;
  if (!holder) return nullptr;
  for (auto it = holder->children().rbegin(); it != holder->children().rend(); ++it)
    if (!(*it)->IsDestroyed()) return (*it)->GetComponent<game::LevelNormal>();
  return nullptr;
}

class ShippedStart {
 public:
  static constexpr float kDt = 1.0f / 60;

  /// To the home screen, as a player who has met the guides; `seed` seeds the game's random draws,
  /// and `beforeStart` (when set) sees the engine before the first scene loads.
  explicit ShippedStart(uint64_t seed = 1, const std::function<void(engine::Engine&)>& beforeStart = {}) {
    static std::atomic<int> count{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("shipped_start_" + std::to_string(::getpid()) + "_" + (info ? std::string(info->name()) : "none") + "_" +
            std::to_string(count++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "data");
    engine::DataFolder::SetOverride((dir_ / "data").string());
    startuptest::ResetShellState();
    game::GamePlayRuntimeData::Reset();
    services_ = std::make_shared<startuptest::ScriptedServices>();
    game::OnlineServices::Install(services_);
    engine::Random::Seed(seed);
    game::RegisterGameTypes();
    engine_ = std::make_unique<engine::Engine>();
    engine_->drawFrames = false;
    game::App::Create(engine_->world());
    const game::DateTime start = game::DateTime::FromFields(2026, 12, 26, 10, 0, 0, 0, game::DateTimeKind::Local);
    game::TimeUtils::SetClock([this, start] {
      game::DateTime t = start;
      t.ticks += int64_t((engine_ ? engine_->time().unscaledTime : 0) * double(game::DateTime::kTicksPerSecond));
      return t;
    });
    if (beforeStart) beforeStart(*engine_);
    EXPECT_TRUE(engine::SceneLoader::Load(engine_->world(), "present"));
    Run(0.5);
    if (auto* ready = engine_->assets().Load<game::BoolVariable>("analytics/is_firebase_initialized")) ready->SetValue(true);
    Run(5);
    atHome_ = game::Data::IsInitialized() && engine_->world().GetScene("menu");
    EXPECT_TRUE(atHome_) << "the start-up chain reaches the home screen with the progress store up";
    if (atHome_) MeetTheGuides();
  }
  ~ShippedStart() {
    engine_.reset();
    game::Data::Initialize(nullptr);
    game::TimeUtils::SetClock(nullptr);
    game::OnlineServices::Install(nullptr);
    game::GamePlayRuntimeData::Reset();
    startuptest::ResetShellState();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ShippedStart(const ShippedStart&) = delete;
  ShippedStart& operator=(const ShippedStart&) = delete;

  engine::Engine& engine() { return *engine_; }

  /// Whether the level's countdown (the heads-up clock, its only one) runs: set up, not held, and on
  /// game time that moves (a guide or the level's opening may hold the game first).
  bool ClockRuns() {
    engine::Scene* s = engine_->world().GetScene("gameplay");
    engine::GameObject* o = s ? s->Find("LevelHud/Clock") : nullptr;
    auto* clock = o ? o->GetComponent<game::CharacterHealthUI>() : nullptr;
    const bool timeRuns = engine::Time::timeScale() > 0 && !game::App::IsGameCurrentlyPaused();
    return timeRuns && (!clock || (clock->IsRunning() && !clock->IsHeld()));
  }

  /// Makes level `n` the one to play and plays it from the home screen; the level once its
  /// countdown runs, in the first frame of its play (nullptr when it did not start).
  game::LevelNormal* PlayLevel(int n) {
    if (!atHome_) return nullptr;
    engine_->assets().Load<game::IntGameEvent>("level/events/play_level_by_index")->Raise(n);
    Run(0.1);
    engine_->assets().Load<game::StringGameEvent>("events/load_scene")->Raise(std::string("gameplay"));
    for (int i = 0; i < 60 * 5; ++i) {
      game::LevelNormal* level = RunningLevel(engine_->world());
      if (level && level->IsPlaying() && ClockRuns()) {
        EXPECT_EQ(level->gameObject()->Name(), "Level_" + std::to_string(n));
        return level;
      }
      engine_->Frame(kDt);
    }
    ADD_FAILURE() << "level " << n << " did not start";
    return nullptr;
  }
  /// Declines the offer open on the level's popup layer (the revive offer after a loss), so the
  /// level flow finishes the loss; false when no offer is open.
  bool DeclineTheOpenOffer() {
    game::PopupManagerBase* m =
        game::PopupManagerRegister::Has("GamePlay") ? game::PopupManagerRegister::Get("GamePlay") : nullptr;
    game::PopupBase* p = m ? m->Current() : nullptr;
    if (!p) return false;
    p->Close();
    return true;
  }
  void Run(double seconds) {
    for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) engine_->Frame(kDt);
  }

 private:
  std::filesystem::path dir_;
  std::shared_ptr<startuptest::ScriptedServices> services_;
  std::unique_ptr<engine::Engine> engine_;
  bool atHome_ = false;
};

}  // namespace testsupport
