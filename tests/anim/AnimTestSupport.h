/*
 * Gives the animation tests a world where a skeleton can be parsed, posed and drawn without
 * content files of its own. A test takes the JSON from Doc(), edits it if needed and passes it to
 * Data(), which registers the parsed asset with the fixture's engine. The sprite keys in that JSON
 * match the sprites the constructor registers first. A test that checks draw calls also gives the
 * engine a RecordingRenderer, renders, and then reads its quads.
 */
#pragma once
// Shared fixture for the animation tests: a headless engine, sprites made in code, a small
// skeleton document the tests vary, and a renderer that records the quads it is asked to draw.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonModel.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace animtest {

using namespace engine;
using nlohmann::json;

// Quads stay in the order they were drawn. Text and clips leave no trace, so tests cannot check
// them here.
class RecordingRenderer : public Renderer {
 public:
  struct Quad {
    Rect dest;
    Color tint;
    float rotation;
    bool flipY;
  };
  std::vector<Quad> quads;

  // Fixes the screen centre at (540, 960), which the tests' expected screen positions are built
  // on.
  Vec2 LogicalSize() const override { return {1080, 1920}; }
  // The list holds just the latest frame. clear() keeps the capacity, so a warmed-up list records
  // again without allocating.
  void BeginFrame(Color) override { quads.clear(); }
  void EndFrame() override {}
  void DrawQuad(const QuadDraw& q) override { quads.push_back({q.dest, q.tint, q.rotationDeg, q.flipY}); }
  void PushClip(const Rect&) override {}
  void PopClip() override {}
  std::unique_ptr<Texture> CreateTexture(int w, int h, const uint8_t*) override {
    auto t = std::make_unique<Texture>();
    t->width = w, t->height = h, t->owner = this;
    return t;
  }
  Vec2 MeasureText(const std::string&, const TextStyle&) override { return {}; }
  void DrawText(const std::string&, const TextStyle&, Vec2, Color) override {}
  bool SavePNG(const std::string&) override { return false; }
};

class AnimFixture : public ::testing::Test {
 public:
  /// Bones root > arm > hand, three slots back to front, one default attachment each, two
  /// animations and one event.
  static json Doc();

 protected:
  AnimFixture() {
    scene = engine.world().CreateScene("anim");
    for (const char* key : {"t/red", "t/green", "t/blue", "t/wide"}) {
      Sprite* s = engine.assets().Create<Sprite>(key);
      s->art.shape = ArtShape::Rect;
      // The odd width lets a test tell from a quad's size that attachment "b" replaced "a".
      s->art.width = std::string(key) == "t/wide" ? 40 : 20;
      s->art.height = 10;
      s->Rebuild();
    }
  }

  /// A skeleton data asset parsed from `doc` (check valid()).
  SkeletonData* Data(const json& doc) {
    // The number makes a new key for each call, so one test can hold several documents.
    auto* d = engine.assets().Create<SkeletonData>("t/skeleton" + std::to_string(serial_++));
    d->Parse(doc);
    return d;
  }

  engine::Engine engine;
  Scene* scene = nullptr;

 private:
  int serial_ = 0;
};

// In the set-up pose the arm sits at (100, 0) turned by 90 degrees, so the hand's x of 50 runs
// along the world's y and puts it at (100, 50). Animation angles and offsets add to these values:
// "raise" starts the arm at 90 + 30.
inline json AnimFixture::Doc() {
    return json::parse(R"({
      "bones": [
        {"name": "root"},
        {"name": "arm", "parent": "root", "x": 100, "y": 0, "rotation": 90},
        {"name": "hand", "parent": "arm", "x": 50}
      ],
      "slots": [
        {"name": "back", "bone": "root", "color": "#ff0000", "attachment": "a"},
        {"name": "mid", "bone": "arm", "color": "#00ff00", "attachment": "a"},
        {"name": "front", "bone": "hand", "color": "#0000ff", "attachment": "a"}
      ],
      "skins": {"default": {
        "back": {"a": {"sprite": "t/red"}},
        "mid": {"a": {"sprite": "t/green"}},
        "front": {"a": {"sprite": "t/blue"}, "b": {"sprite": "t/wide"}}}},
      "events": {"ping": {"int": 7, "string": "x"}},
      "animations": {
        "raise": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 30}, {"time": 1, "angle": 60}]}},
                  "slots": {"front": {"attachment": [{"time": 0, "name": "b"}]}}},
        "beat": {"bones": {"hand": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 10, "y": 0}]}},
                 "events": [{"time": 0, "name": "ping"}, {"time": 0.5, "name": "ping", "int": 2}]}
      }
    })");
}

}  // namespace animtest
