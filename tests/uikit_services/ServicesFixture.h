#pragma once
// A headless engine with the game's types and the global runner, a fresh data folder (for the
// preferences store and the key-value store) and a device clock the test sets by hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "framework/GameTypes.h"
#include "framework/runner/App.h"
#include "platform/core/Dispatch.h"
#include "shell/time/TimeUtils.h"

namespace uikittest {
namespace fs = std::filesystem;

class ServicesTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("uikit_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "content");
    engine::DataFolder::SetOverride(dir_.string());
    engine::Preferences::Reload();
    platform::Dispatch::Reset();
    game::RegisterGameTypes();
    game::TimeUtils::SetClock([this] { return now; });
    engine::EngineConfig cfg;
    cfg.contentRoot = UseOwnContent() ? (dir_ / "content").string() : std::string();
    engine_ = std::make_unique<engine::Engine>(cfg);
    game::App::Create(engine_->world());
    scene = engine_->world().CreateScene("test");
  }
  void TearDown() override {
    engine_.reset();
    game::TimeUtils::SetClock(nullptr);
    platform::Dispatch::Reset();
    engine::Preferences::DeleteAll();
    engine::Preferences::Reload();
    fs::remove_all(dir_);
  }
  virtual bool UseOwnContent() const { return false; }

  /// Runs frames covering `seconds` of unscaled time; the stand-ins' clock follows.
  void Run(float seconds) {
    const int n = int(seconds / kDt + 0.5f);
    for (int i = 0; i < n; ++i) Frame();
  }
  void Frame() {
    platform::Dispatch::Tick(kDt);
    engine_->Frame(kDt);
  }
  template <class T>
  T* Asset(const std::string& key) {
    return engine_->assets().Create<T>(key);
  }
  engine::Engine& engine() { return *engine_; }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  engine::Scene* scene = nullptr;
  game::DateTime now = game::DateTime::FromFields(2026, 3, 4, 12, 0, 0, 0, game::DateTimeKind::Local);
};

}  // namespace uikittest
