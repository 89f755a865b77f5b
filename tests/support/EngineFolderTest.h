#pragma once
// A headless engine over a fresh per-test folder, stepped at a fixed frame time `Dt` together with
// the platform dispatcher.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "platform/core/Dispatch.h"

namespace testsupport {

template <float Dt>
class EngineFolderTest : public ::testing::Test {
 protected:
  static constexpr float kDt = Dt;

  /// Makes an empty `<tmp>/<prefix><pid>_<suite>_<test>/content` and points dir_ at its parent.
  void FreshFolder(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           (prefix + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "content");
  }

  void Frame(float dt = kDt) {
    platform::Dispatch::Tick(dt);
    engine_->Frame(dt);
  }
  /// Runs frames covering `seconds`.
  void Run(float seconds) {
    const int n = int(seconds / kDt + 0.5f);
    for (int i = 0; i < n; ++i) Frame();
  }
  template <class T>
  T* Asset(const std::string& key) {
    return engine_->assets().Create<T>(key);
  }
  engine::Engine& engine() { return *engine_; }

  std::filesystem::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  engine::Scene* scene = nullptr;
};

}  // namespace testsupport
