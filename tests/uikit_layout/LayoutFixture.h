#pragma once
// A headless engine with the game's types, the global runner and one scene holding a screen-space
// canvas, with helpers that build UI boxes and drive the pointer on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "app/GameTypes.h"
#include "framework/runner/App.h"
#include "platform/core/Dispatch.h"
#include "support/EngineFolderTest.h"
#include "support/LogCapture.h"

namespace layouttest {
namespace fs = std::filesystem;
using engine::Vec2;

using testsupport::LogCapture;

class LayoutTest : public testsupport::EngineFolderTest<1.0f / 60.0f> {
 protected:
  void SetUp() override {
    FreshFolder("uikit_layout_");
    engine::DataFolder::SetOverride(dir_.string());
    platform::Dispatch::Reset();
    game::RegisterGameTypes();
    engine::EngineConfig cfg;
    cfg.contentRoot = (dir_ / "content").string();
    engine_ = std::make_unique<engine::Engine>(cfg);
    game::App::Create(engine_->world());
    scene = engine_->world().CreateScene("test");
    canvasObject = scene->CreateObject("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    engine_.reset();
    platform::Dispatch::Reset();
    fs::remove_all(dir_);
  }

  /// A UI object under `parent` (the canvas when nullptr).
  engine::GameObject* Add(const char* name, engine::GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 anchored,
                          Vec2 sizeDelta, Vec2 pivot = {0.5f, 0.5f}) {
    engine::GameObject* o = (parent ? parent : canvasObject)->CreateChild(name);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(anchored);
    return o;
  }
  engine::GameObject* Box(const char* name, engine::GameObject* parent, Vec2 pos, Vec2 size) {
    return Add(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  }
  engine::GameObject* FullScreen(const char* name, engine::GameObject* parent = nullptr) {
    return Add(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  }
  static engine::RectTransform* RT(engine::GameObject* o) { return o->GetComponent<engine::RectTransform>(); }

  /// Presses at `from`, drags in steps to `to` and releases there (screen pixels, y down).
  void Swipe(Vec2 from, Vec2 to, int steps = 6) {
    engine::Input& in = engine_->input();
    in.PointerDown(from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      in.PointerMove(from + (to - from) * (float(i) / float(steps)));
      Frame();
    }
    in.PointerUp(to);
    Frame();
  }
  void Tap(Vec2 at) {
    engine_->input().PointerDown(at);
    Frame();
    engine_->input().PointerUp(at);
    Frame();
  }
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace layouttest
