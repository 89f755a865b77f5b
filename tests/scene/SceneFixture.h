#pragma once
// A headless engine with the game's types and the runner, stepped at 60 frames a second on the
// virtual clock, with helpers to build small scene fixtures and to load the shipped level scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneLoader.h"
#include "app/GameTypes.h"
#include "framework/runner/App.h"
#include "ui/effects/ObjectPool.h"

namespace scenetest {

class SceneFixture : public ::testing::Test {
 public:
  static constexpr float kDt = 1.0f / 60;

 protected:

  void SetUp() override {
    game::RegisterGameTypes();
    engine::Random::Seed(11);
    engine_ = std::make_unique<engine::Engine>();
    game::App::Create(engine_->world());
    scene = engine_->world().CreateScene("level");
  }
  void TearDown() override {
    game::ObjectPool::Shared().Clear();
    engine_.reset();
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine_->Frame(kDt);
  }
  void Run(float seconds) { Frames(int(seconds / kDt + 0.5f)); }

  /// A fresh asset with a key of its own (objects cloned through data refer to assets by key).
  template <class T>
  T* NewAsset() {
    return engine_->assets().Create<T>("test/asset_" + std::to_string(++assetSerial_));
  }
  /// A content asset by key (shared with every prefab that names it).
  template <class T>
  T* Content(const std::string& key) {
    return dynamic_cast<T*>(engine_->assets().Load(key));
  }

  /// An inactive template: a dynamic circle body on `layer`.
  engine::GameObject* BallTemplate(engine::GameObject* parent, int layer, float radius = 20) {
    engine::GameObject* t = parent->CreateChild("Ball");
    t->SetActive(false);
    t->layer = layer;
    t->AddComponent<engine::Rigidbody2D>();
    t->AddComponent<engine::CircleCollider2D>()->radius = radius;
    return t;
  }
  /// A static trigger box.
  engine::GameObject* TriggerBox(const std::string& name, engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject* o = scene->CreateObject(name);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = size;
    box->isTrigger = true;
    box->Rebuild();
    return o;
  }

  std::unique_ptr<engine::Engine> engine_;
  engine::Scene* scene = nullptr;

 private:
  int assetSerial_ = 0;
};

}  // namespace scenetest
