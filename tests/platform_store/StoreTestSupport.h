/*
 * Gives each test an empty folder of its own, points the engine's data folder at it, and resets
 * Preferences and Dispatch so nothing carries over from the test before. Callbacks queued through
 * Dispatch run only when a test calls Run(), which moves the clock in steps of 0.05 seconds.
 */
#pragma once
// A fresh data folder per test and a clean Dispatch clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "platform/core/Dispatch.h"

namespace store_test {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Names of parameterized tests contain slashes, which would otherwise turn into nested
    // folders.
    for (char& c : name)
      if (c == '/') c = '_';
    // The process id keeps test programs running at the same time out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() / ("platform_store_" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::DataFolder::SetOverride(dir_.string());
    // Comes after the override, so that preferences are read from the new, empty folder.
    engine::Preferences::Reload();
    platform::Dispatch::Reset();
  }
  void TearDown() override {
    platform::Dispatch::Reset();
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, so cleanup can't fail a
    // test that passed.
    std::filesystem::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  static void Run(double seconds = 5) {
    // Small steps, like frames, so work scheduled by callbacks also comes due.
    for (double t = 0; t < seconds; t += 0.05) platform::Dispatch::Tick(0.05);
  }
  std::filesystem::path dir_;
};

}  // namespace store_test
