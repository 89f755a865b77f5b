#pragma once
// An engine with one named scene, stepped frame by frame on the virtual clock.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace testsupport {

class SceneTest : public ::testing::Test {
 protected:
  explicit SceneTest(const char* sceneName) : scene(engine.world().CreateScene(sceneName)) {}

  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }

  engine::Engine engine;
  engine::Scene* scene;
};

}  // namespace testsupport
