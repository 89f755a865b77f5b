#pragma once
// A headless engine with the game's types and the global runner, driven by a virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "app/GameTypes.h"
#include "framework/runner/App.h"

namespace gametest {

class FrameworkTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;  // one fixed step per frame

  void SetUp() override {
    game::RegisterGameTypes();
    engine_ = std::make_unique<engine::Engine>(MakeConfig());
    runner = game::App::Create(engine_->world());
  }
  void TearDown() override { engine_.reset(); }
  virtual engine::EngineConfig MakeConfig() { return {}; }

  /// Runs `n` frames of kDt unscaled seconds; `frame` counts them from 1.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      ++frame;
      engine_->Frame(kDt);
    }
  }
  engine::Engine& engine() { return *engine_; }

  std::unique_ptr<engine::Engine> engine_;
  game::GlobalRunner* runner = nullptr;
  int frame = 0;
};

/// Joins the entries of a trace with spaces.
inline std::string Join(const std::vector<std::string>& v) {
  std::string out;
  for (auto& s : v) out += (out.empty() ? "" : " ") + s;
  return out;
}

}  // namespace gametest
