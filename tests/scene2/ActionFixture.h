#pragma once
// Scripted action steps on the headless engine: objects placed by name and position, and the
// virtual seconds a step takes to be done.
#include "engine/core/GameObject.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {

class ActionFixture : public SceneFixture {
 protected:
  engine::GameObject* At(const char* name, engine::Vec2 p) {
    engine::GameObject* o = scene->CreateObject(name);
    o->transform().SetPosition(p);
    return o;
  }
  /// Frames until `done` holds (at most `limit` seconds); the virtual seconds it took.
  template <class F>
  float SecondsUntil(F done, float limit = 5) {
    int frames = 0;
    while (!done() && frames < int(limit / kDt)) {
      Frames(1);
      ++frames;
    }
    return float(frames) * kDt;
  }
};

}  // namespace scenetest
