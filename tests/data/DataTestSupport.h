#pragma once
// A fresh data folder per test and a store installed from settings held by the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "app/GameTypes.h"
#include "framework/runner/App.h"
#include "framework/data/Data.h"
#include "framework/data/FileDataService.h"
#include "framework/data/LocalStorageSettings.h"

namespace datatest {
namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("data_test_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::DataFolder::SetOverride(dir_.string());
    ::unsetenv(game::LocalStorageSettings::kKeyEnvironment);
    ::unsetenv(game::LocalStorageSettings::kIvEnvironment);
    settings_.aesKey = "unit_test_key";
    settings_.aesIV = "unit_iv";
  }
  void TearDown() override {
    game::Data::Initialize(nullptr);
    fs::remove_all(dir_);
  }
  /// A new service over the folder (a fresh process start), installed in Data.
  std::shared_ptr<game::FileDataService> Start() {
    auto s = std::make_shared<game::FileDataService>(settings_);
    game::Data::Initialize(s);
    return s;
  }
  std::string FilePath() const { return (dir_ / settings_.fileName).string(); }

  fs::path dir_;
  game::LocalStorageSettings settings_;
};

/// A headless engine with the game's types and the global runner over a fresh data folder; frames
/// advance a virtual clock. Assets are written as JSON into a temporary content folder.
class DataEngineTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    content_ = dir_ / "content";
    fs::create_directories(content_);
    game::RegisterGameTypes();
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.contentRoot = content_.string()});
    runner_ = game::App::Create(engine_->world());
  }
  void TearDown() override {
    engine_.reset();
    DataFolderTest::TearDown();
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine_->Frame(0.02f);
  }
  /// Writes content/<key>.json.
  void WriteAsset(const std::string& key, const nlohmann::json& j) {
    fs::path p = content_ / (key + ".json");
    fs::create_directories(p.parent_path());
    std::ofstream(p) << j.dump();
  }
  engine::AssetDatabase& assets() { return engine_->assets(); }

  fs::path content_;
  std::unique_ptr<engine::Engine> engine_;
  game::GlobalRunner* runner_ = nullptr;
};

}  // namespace datatest
