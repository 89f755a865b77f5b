#pragma once
// A fresh data folder per test and a store installed from settings held by the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/io/Files.h"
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

}  // namespace datatest
