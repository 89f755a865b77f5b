#pragma once
// A headless engine with the game's types, a canvas and helpers to build UI boxes, driven by a
// virtual clock of 10 ms frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "app/GameTypes.h"
#include "framework/runner/App.h"
#include "ui/effects/ObjectPool.h"

namespace fxtest {

class EffectsTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.01f;

  void SetUp() override {
    game::RegisterGameTypes();
    engine_ = std::make_unique<engine::Engine>();
    game::App::Create(engine_->world());
    scene = engine_->world().CreateScene("effects");
    canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    game::ObjectPool::Shared().Clear();
    engine_.reset();
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine_->Frame(kDt);
  }
  /// Runs frames until `pred` holds or `maxSeconds` of virtual time have passed; true when it held.
  template <class F>
  bool RunUntil(F pred, float maxSeconds = 5) {
    for (int i = 0; i < int(maxSeconds / kDt); ++i) {
      if (pred()) return true;
      Frames();
    }
    return pred();
  }
  double Now() const { return engine::Time::unscaledTime(); }

  /// A centred UI box under `parent` (the canvas when null), `pos` from the parent's centre.
  engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size = {80, 80}) {
    engine::GameObject* o = (parent ? parent : canvas)->CreateChild(name);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    engine_->ui().Layout();
    return o;
  }
  engine::GameObject* ImageBox(const std::string& name, engine::GameObject* parent, engine::Vec2 pos) {
    engine::GameObject* o = Box(name, parent, pos);
    o->AddComponent<engine::Image>();
    return o;
  }
  template <class T>
  T* NewAsset() {
    assets_.push_back(std::make_unique<T>());
    return static_cast<T*>(assets_.back().get());
  }

  std::unique_ptr<engine::Engine> engine_;
  engine::Scene* scene = nullptr;
  engine::GameObject* canvas = nullptr;

 private:
  std::vector<std::unique_ptr<engine::Asset>> assets_;
};

}  // namespace fxtest
