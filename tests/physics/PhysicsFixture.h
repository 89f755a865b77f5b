#pragma once
// A headless engine with one scene, a virtual clock and builders for the usual bodies.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::test {

class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  /// Resting bodies sit up to this many pixels apart: Box2D keeps a skin around polygons.
  static constexpr float kSkin = 2.5f;

  Engine engine;
  Physics2D& physics = engine.physics();
  Scene* scene = engine.world().CreateScene("Test");

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  }
  void RunSeconds(float s) { Run(static_cast<int>(s / kFrame + 0.5f)); }

  /// Builds an object off-scene (so fields are set before bodies exist), then adds it.
  GameObject* Spawn(const std::string& name, Vec2 position, const std::function<void(GameObject&)>& setup) {
    auto obj = std::make_unique<GameObject>(name);
    obj->transform().SetLocalPosition(position);
    setup(*obj);
    return scene->AddRoot(std::move(obj));
  }

  /// A dynamic box of `size` pixels.
  GameObject* Box(const std::string& name, Vec2 position, Vec2 size = {100, 100}, int layer = 0) {
    return Spawn(name, position, [&](GameObject& o) {
      o.layer = layer;
      o.AddComponent<Rigidbody2D>();
      o.AddComponent<BoxCollider2D>()->size = size;
    });
  }

  /// A static floor whose top edge is at y = 0.
  GameObject* Floor(int layer = 0) {
    return Spawn("Floor", {0, -50}, [&](GameObject& o) {
      o.layer = layer;
      o.AddComponent<BoxCollider2D>()->size = {4000, 100};
    });
  }
};

/// Records the physics callbacks its object receives, as "event:other".
class CallbackLog : public Component {
 public:
  std::vector<std::string> events;
  std::vector<Collision2D> enters;
  static std::string NameOf(const Collider2D* c) { return c ? c->gameObject()->Name() : "<gone>"; }
  void OnCollisionEnter2D(const Collision2D& c) override {
    events.push_back("enter:" + NameOf(c.collider));
    enters.push_back(c);
  }
  void OnCollisionExit2D(const Collision2D& c) override { events.push_back("exit:" + NameOf(c.collider)); }
  void OnTriggerEnter2D(Collider2D* c) override { events.push_back("trigger-enter:" + NameOf(c)); }
  void OnTriggerExit2D(Collider2D* c) override { events.push_back("trigger-exit:" + NameOf(c)); }
};

}  // namespace engine::test
