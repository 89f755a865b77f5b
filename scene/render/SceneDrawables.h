#pragma once
// Small world drawables of the level scene, sorted with the sprites:
//   LineRenderer  a polyline of world-space points drawn as solid bands (beams, chains)
//   WorldText     a line of text centred on its object (counters, "+1")
//   FillSprite    a sprite drawn cut to a fill amount from one edge (progress circles, fills)
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Registry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

namespace game {

class LineRenderer : public engine::Component, public engine::WorldDrawable {
 public:
  /// Points in world pixels.
  std::vector<engine::Vec2> positions;
  float width = 16;
  engine::Color color = engine::Color::Hex(0xff4040);
  int sortingOrder = 20;

  /// The points copied into the line's own storage (no allocation once it has held as many).
  void SetPositions(const std::vector<engine::Vec2>& points) { positions.assign(points.begin(), points.end()); }
  /// A beam from one point to another, in the points' storage (no allocation once it holds two).
  void SetPositions(engine::Vec2 from, engine::Vec2 to) {
    positions.resize(2);
    positions[0] = from;
    positions[1] = to;
  }
  size_t positionCount() const { return positions.size(); }

  void OnEnable() override;
  void OnDisable() override;
  int WorldSortingOrder() const override { return sortingOrder; }
  bool DrawWorld(engine::Renderer& renderer, const engine::CameraView& view) override;

  static void Reflect(engine::TypeBuilder<LineRenderer>& t);
};

class WorldText : public engine::Component, public engine::WorldDrawable {
 public:
  std::string text;
  int size = 48;
  engine::Color color = engine::Color::White();
  int outline = 3;
  engine::Color outlineColor = engine::Color::Hex(0x202040);
  std::string font = "DejaVuSans-Bold";
  int sortingOrder = 30;
  /// The smallest size the text is drawn at, in pixels of the 1080x1920 canvas, however far the
  /// camera is zoomed out (28 is 14 pixels in the 540x960 window).
  int minScreenSize = 28;

  void SetText(std::string value) { text = std::move(value); }
  /// The font size on the canvas under a camera of `viewScale` (world to canvas).
  int ScreenSize(float viewScale) const { return std::max({1, minScreenSize, int(std::lround(size * viewScale))}); }

  void OnEnable() override;
  void OnDisable() override;
  int WorldSortingOrder() const override { return sortingOrder; }
  bool DrawWorld(engine::Renderer& renderer, const engine::CameraView& view) override;

  static void Reflect(engine::TypeBuilder<WorldText>& t);
};

enum class FillOrigin { Left, Bottom };

class FillSprite : public engine::Component, public engine::WorldDrawable {
 public:
  engine::AssetRef<engine::Sprite> sprite;
  engine::Vec2 size{100, 100};
  engine::Color color = engine::Color::White();
  /// 0..1: the part of the sprite shown, from `origin`.
  float fillAmount = 1;
  FillOrigin origin = FillOrigin::Left;
  int sortingOrder = 10;

  void OnEnable() override;
  void OnDisable() override;
  int WorldSortingOrder() const override { return sortingOrder; }
  bool DrawWorld(engine::Renderer& renderer, const engine::CameraView& view) override;

  static void Reflect(engine::TypeBuilder<FillSprite>& t);
};

}  // namespace game
