#pragma once
// Shared fixture for the UI tests: a headless engine with one scene and a screen-space canvas,
// helpers that build UI objects, and a renderer that records what it was asked to draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace uitest {

using namespace engine;

/// Records draw calls; text is measured as size/2 pixels per byte and `size` pixels high.
class FakeRenderer : public Renderer {
 public:
  struct Op {
    std::string kind;  // "quad", "text", "push", "pop"
    Rect rect{};
    Color tint{};
    std::string text;
    Rect clip{};       // clip in force when the op ran (w < 0: none)
  };
  std::vector<Op> ops;
  std::vector<Rect> clips;

  Vec2 LogicalSize() const override { return {1080, 1920}; }
  void BeginFrame(Color) override { ops.clear(); }
  void EndFrame() override {}
  void DrawQuad(const QuadDraw& q) override { ops.push_back({"quad", q.dest, q.tint, "", CurrentClip()}); }
  void PushClip(const Rect& r) override {
    Rect c = clips.empty() ? r : Rect::Intersect(clips.back(), r);
    clips.push_back(c);
    ops.push_back({"push", r, {}, "", c});
  }
  void PopClip() override {
    clips.pop_back();
    ops.push_back({"pop", {}, {}, "", CurrentClip()});
  }
  std::unique_ptr<Texture> CreateTexture(int, int, const uint8_t*) override { return nullptr; }
  Vec2 MeasureText(const std::string& s, const TextStyle& st) override { return {s.size() * st.size * 0.5f, float(st.size)}; }
  void DrawText(const std::string& s, const TextStyle& st, Vec2 topLeft, Color tint) override {
    Vec2 m = MeasureText(s, st);
    ops.push_back({"text", {topLeft.x, topLeft.y, m.x, m.y}, tint, s, CurrentClip()});
  }
  bool SavePNG(const std::string&) override { return false; }

  std::vector<const Op*> Of(const std::string& kind) const {
    std::vector<const Op*> out;
    for (auto& o : ops)
      if (o.kind == kind) out.push_back(&o);
    return out;
  }

 private:
  Rect CurrentClip() const { return clips.empty() ? Rect{0, 0, -1, -1} : clips.back(); }
};

class UIFixture : public ::testing::Test {
 protected:
  UIFixture() {
    scene = engine.world().CreateScene("ui");
    canvasObject = scene->CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }

  /// A UI object under `parent` (the canvas when nullptr) with its RectTransform set.
  GameObject* Add(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchored,
                  Vec2 sizeDelta) {
    GameObject* o = (parent ? parent : canvasObject)->CreateChild(name);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(anchored);
    return o;
  }
  /// A centred box of `size` at `pos` from the parent's centre.
  GameObject* Box(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
    return Add(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  }
  /// A box with an Image, which takes the pointer.
  GameObject* ImageBox(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* o = Box(name, parent, pos, size);
    o->AddComponent<Image>();
    return o;
  }
  Rect ScreenRect(GameObject* o) {
    ui().Layout();
    return o->GetComponent<RectTransform>()->ScreenRect();
  }
  UISystem& ui() { return engine.ui(); }
  Input& input() { return engine.input(); }
  void Frame() { engine.Frame(1 / 60.f); }

  engine::Engine engine;
  Scene* scene = nullptr;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

inline void ExpectRectNear(const Rect& a, const Rect& b, float eps = 0.01f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.w, b.w, eps);
  EXPECT_NEAR(a.h, b.h, eps);
}

}  // namespace uitest
