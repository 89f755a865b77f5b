#pragma once
// The game's own content from the start-up chain to the home screen, then into the "gameplay"
// scene, with the analytics records of the level reports collected and a device clock that runs
// with game time. The player has met level 1's first-swap guide unless a test asks for a brand-new
// player (AsBrandNewPlayer), so level 1 plays at once.
#include <map>
#include <string>
#include <vector>

#include "level/kinds/LevelNormal.h"
#include "framework/data/Data.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneLoader.h"
#include "framework/variables/Variables.h"
#include "level/config/GamePlayConfigs.h"
#include "level/driver/GamePlayManager.h"
#include "level/energy/EnergyData.h"
#include "level/loading/LevelLoad.h"
#include "level/ui/LevelHud.h"
#include "services/analytics/TrackingData.h"
#include "shell/popups/PopupManager.h"
#include "framework/time/TimeUtils.h"
#include "shell_startup/StartupTestSupport.h"
#include "support/ShippedStart.h"

namespace shippedlevel {

/// One analytics record: its parameters by name (numbers and texts as text).
struct Record {
  std::string event;
  std::map<std::string, std::string> p;
};

/// Puts a test's own screen in place of the one the game registered under `name`, and puts the
/// game's back at the end of the scope (the registrations last the whole process, so a later test
/// in the same binary must find the shipped screen again).
class ScopedLevelScreen {
 public:
  ScopedLevelScreen(std::string name, game::LevelScreens::ShowFn show)
      : name_(std::move(name)), previous_(game::LevelScreens::Register(name_, std::move(show))) {}
  ~ScopedLevelScreen() {
    if (previous_) game::LevelScreens::Register(name_, std::move(previous_));
    else game::LevelScreens::Unregister(name_);
  }
  ScopedLevelScreen(const ScopedLevelScreen&) = delete;
  ScopedLevelScreen& operator=(const ScopedLevelScreen&) = delete;

 private:
  std::string name_;
  game::LevelScreens::ShowFn previous_;
};

class ShippedLevelTest : public startuptest::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    game::GamePlayRuntimeData::Reset();
    start_ = game::DateTime::FromFields(2026, 12, 26, 10, 0, 0, 0, game::DateTimeKind::Local);
    game::TimeUtils::SetClock([this] {
      game::DateTime t = start_;
      t.ticks += int64_t((engine_ ? Now() : 0) * double(game::DateTime::kTicksPerSecond));
      return t;
    });
  }
  void TearDown() override {
    recordSub.Reset();
    game::TimeUtils::SetClock(nullptr);
    game::GamePlayRuntimeData::Reset();
    StartupTest::TearDown();
  }

  /// Level 1's board tutorial (the first-swap guide) holds the level until a marked piece is
  /// pressed and shows until level 1 has been won once. Tests start as a player who has seen it;
  /// a test about that guide calls this before ToMenu to start without it.
  void AsBrandNewPlayer() { brandNewPlayer_ = true; }

  /// The chain up to the home screen, with the backend ready; the first-swap guide seen unless
  /// AsBrandNewPlayer was called.
  void ToMenu() {
    UseGameContent();
    StartEngine();
    auto* tracking = assets().Load<game::TrackingEvent>("analytics/tracking_event");
    ASSERT_NE(tracking, nullptr);
    recordSub = tracking->Listen([this](const game::TrackingData& d) {
      if (d.eventName != "level_start" && d.eventName != "level_end") return;
      Record r{d.eventName, {}};
      for (const auto& p : d.parameters) {
        std::visit(
            [&](const auto& v) {
              using V = std::decay_t<decltype(v)>;
              if constexpr (std::is_same_v<V, std::string>) r.p[p.Name()] = v;
              else if constexpr (std::is_arithmetic_v<V>) r.p[p.Name()] = std::to_string(v);
            },
            p.Value());
      }
      records.push_back(r);
    });
    ASSERT_TRUE(engine::SceneLoader::Load(world(), "present"));
    RunUntil(0.5);
    assets().Load<game::BoolVariable>("analytics/is_firebase_initialized")->SetValue(true);
    RunUntil(5.5);
    ASSERT_EQ(LiveScenes(), (std::vector<std::string>{"services", "menu"}));
    if (!brandNewPlayer_) game::Data::Set(std::string(kFirstSwapGuide) + "_is_showed", true);
  }
  /// Ends this process of the game and starts a new one over the same data folder, to the home screen.
  void Restart() {
    recordSub.Reset();
    records.clear();
    activations.clear();
    engine_.reset();
    game::Data::Initialize(nullptr);
    game::PopupManagerRegister::Clear();
    game::GamePlayRuntimeData::Reset();
    startuptest::ResetShellState();
    ASSERT_NO_FATAL_FAILURE(ToMenu());
  }
  /// From the home screen into the level.
  void ToGameplay() {
    assets().Load<game::StringGameEvent>("events/load_scene")->Raise(std::string("gameplay"));
    RunUntil(Now() + 1.0);
    ASSERT_EQ(LiveScenes(), (std::vector<std::string>{"services", "gameplay"}));
  }
  void Run(double seconds) { RunUntil(Now() + seconds); }
  /// A player who has met the in-level guides (each booster's introduction and lesson, the board
  /// tutorials of levels 1 and 6, the element introductions, the daily race's introduction), so
  /// level after level plays without one holding the game.
  void MeetTheGuides() { testsupport::MeetTheGuides(); }

  /// Closes the popup open on the "GamePlay" layer; false (and nothing closed) when none is open,
  /// so a test asserts on it rather than calling through a missing popup.
  bool CloseOpenPopup() {
    game::PopupManagerBase* m = game::PopupManagerRegister::Has("GamePlay") ? game::PopupManagerRegister::Get("GamePlay") : nullptr;
    game::PopupBase* p = m ? m->Current() : nullptr;
    if (!p) return false;
    p->Close();
    return true;
  }

  game::GamePlayManager* Driver() {
    auto* s = world().GetScene("gameplay");
    auto* o = s ? s->Find("GamePlayManager") : nullptr;
    return o ? o->GetComponent<game::GamePlayManager>() : nullptr;
  }
  game::LevelNormal* Level() { return testsupport::RunningLevel(world()); }
  /// The level's time left: the heads-up countdown's.
  float TimeLeft() {
    auto* s = world().GetScene("gameplay");
    auto* o = s ? s->Find("LevelHud/Clock") : nullptr;
    auto* clock = o ? o->GetComponent<game::CharacterHealthUI>() : nullptr;
    EXPECT_NE(clock, nullptr) << "the heads-up clock";
    return clock ? clock->TimeCurrent() : 0.f;
  }
  game::EnergyData* Energy() { return assets().Load<game::EnergyData>("rewards/owners/energy"); }
  game::GameModeData* Normal() { return assets().Load<game::GameModeData>("level/modes/normal"); }
  std::vector<Record> Ends() const {
    std::vector<Record> out;
    for (const auto& r : records)
      if (r.event == "level_end") out.push_back(r);
    return out;
  }

  /// The id of level 1's board tutorial.
  static constexpr const char* kFirstSwapGuide = "level_1_tutorial";

  std::vector<Record> records;
  game::Subscription recordSub;
  game::DateTime start_;
  bool brandNewPlayer_ = false;
};

}  // namespace shippedlevel
