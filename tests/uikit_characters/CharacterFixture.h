#pragma once
// A headless engine over the game's content with the global runner and a fresh data folder.
// Frames advance a virtual clock of 0.02 s, one physics step each.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "app/GameTypes.h"
#include "framework/data/LocalStorageSettings.h"
#include "framework/data/FileDataService.h"
#include "framework/data/Data.h"
#include "framework/runner/App.h"
#include "shell/popups/PopupManager.h"
#include "shell/startup/GameSettings.h"

namespace chartest {
namespace fs = std::filesystem;

class CharacterTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("chars_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::DataFolder::SetOverride(dir_.string());
    engine::Preferences::Reload();
    // the progress store over the test's folder, as the game installs it (shipped prefabs read and
    // write their persisted variables through it)
    game::Data::Initialize(std::make_shared<game::FileDataService>(game::LocalStorageSettings{}));
    game::RegisterGameTypes();
    game::PopupManagerRegister::Clear();
    game::GameSettingsStatic::Reset();
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{});
    game::App::Create(engine_->world());
    scene = engine_->world().CreateScene("test");
  }
  void TearDown() override {
    game::PopupManagerRegister::Clear();
    engine_.reset();
    game::Data::Initialize(nullptr);
    game::GameSettingsStatic::Reset();
    engine::Preferences::DeleteAll();
    engine::Preferences::Reload();
    fs::remove_all(dir_);
  }

  /// The settings as a debug (or release) build has them; read before anything else loads them.
  void SetDebug(bool on) {
    auto* s = engine_->assets().Create<game::GameSettings>(game::GameSettingsStatic::kAssetKey);
    s->isDebug = on;
    game::GameSettingsStatic::Reset();
  }

  void Run(float seconds) {
    const int n = int(seconds / kDt + 0.5f);
    for (int i = 0; i < n; ++i) engine_->Frame(kDt);
  }
  template <class T>
  T* Asset(const std::string& key) {
    return engine_->assets().Create<T>(key);
  }

  /// An inactive object with a world skeleton of `skeleton`; activate it once wired.
  engine::GameObject* Figure(const std::string& skeleton) {
    engine::GameObject* o = scene->CreateObject("Figure");
    o->SetActive(false);
    auto* s = o->AddComponent<engine::SkeletonAnimation>();
    s->skeletonData = engine_->assets().Load<engine::SkeletonData>(skeleton);
    return o;
  }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  engine::Scene* scene = nullptr;
};

}  // namespace chartest
