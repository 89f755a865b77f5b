#pragma once
// Shared fixture of the platform service tests: a fresh data folder and a reset stand-in clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "platform/core/Dispatch.h"

class ServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Dispatch::Reset();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = (std::filesystem::temp_directory_path() /
            ("platform_services_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name()))
               .string();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::DataFolder::SetOverride(dir_);
    engine::Preferences::Reload();
  }
  void TearDown() override {
    platform::Dispatch::Reset();
    engine::Preferences::Reload();
    std::filesystem::remove_all(dir_);
  }
  /// Advances the stand-in clock in `steps` ticks of `seconds / steps` each.
  static void Advance(double seconds, int steps = 1) {
    for (int i = 0; i < steps; ++i) platform::Dispatch::Tick(seconds / steps);
  }
  std::string WriteFile(const std::string& name, const std::string& text) {
    std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string dir_;
};
