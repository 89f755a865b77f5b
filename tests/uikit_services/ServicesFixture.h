#pragma once
// A headless engine with the game's types and the global runner, a fresh data folder (for the
// preferences store and the key-value store) and a device clock the test sets by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "app/GameTypes.h"
#include "framework/runner/App.h"
#include "platform/core/Dispatch.h"
#include "framework/time/TimeUtils.h"
#include "support/EngineFolderTest.h"

namespace uikittest {
namespace fs = std::filesystem;

/// A local wall-clock time, to the second.
inline game::DateTime Local(int y, int mo, int d, int h, int mi, int s) {
  return game::DateTime::FromFields(y, mo, d, h, mi, s, 0, game::DateTimeKind::Local);
}

class ServicesTest : public testsupport::EngineFolderTest<0.02f> {
 protected:
  void SetUp() override {
    FreshFolder("uikit_");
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

  game::DateTime now = game::DateTime::FromFields(2026, 3, 4, 12, 0, 0, 0, game::DateTimeKind::Local);
};

}  // namespace uikittest
