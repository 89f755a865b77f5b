/*
 * Draws polylines, centred text and partly filled sprites in the level scene. Enabling a component
 * adds it to the current engine's render system and disabling takes it out. In between, each
 * DrawWorld reads the public fields afresh, maps world positions to the canvas through the camera
 * view and returns whether it issued a draw.
 */
#include "engine/reflect/Registry.h"
#include "scene/render/SceneDrawables.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace game {
namespace {
constexpr float kRad2Deg = 57.2957795f;

// The registered check keeps a drawable from being added twice; with no current engine, nothing is
// added.
void Join(engine::WorldDrawable* d) {
  if (engine::Engine* e = engine::Engine::Current(); e && !d->registered()) e->renderSystem().Add(d);
}
}  // namespace

void LineRenderer::Reflect(engine::TypeBuilder<LineRenderer>& t) {
  t.Field("positions", &LineRenderer::positions)
      .Field("width", &LineRenderer::width)
      .Field("color", &LineRenderer::color)
      .Field("sortingOrder", &LineRenderer::sortingOrder);
}
void LineRenderer::OnEnable() { Join(this); }
void LineRenderer::OnDisable() { Unregister(); }

bool LineRenderer::DrawWorld(engine::Renderer& renderer, const engine::CameraView& view) {
  bool drawn = false;
  // Writing i + 1 < size keeps an empty list out of the loop, where size() - 1 would wrap around
  // to a huge unsigned value.
  for (size_t i = 0; i + 1 < positions.size(); ++i) {
    const engine::Vec2 a = view.WorldToScreen(positions[i]), b = view.WorldToScreen(positions[i + 1]);
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    const float w = width * view.scale;
    // Length is measured on the canvas, so zoom matters: a 4 px segment at scale 0.1 is 0.4 long
    // and is skipped.
    if (len < 0.5f || w <= 0) continue;  // a zero-length segment draws nothing
    engine::QuadDraw q;
    // The band is laid out horizontally from a, then turned about the middle of its left edge,
    // which is a itself. From (100, 200) to (100, 260) with w 16, dest is {100, 192, 60, 16}, the
    // pivot {0, 8} and the angle 90 degrees.
    q.dest = {a.x, a.y - w / 2, len, w};
    q.pivot = {0, w / 2};
    q.rotationDeg = std::atan2(dy, dx) * kRad2Deg;
    q.tint = color;
    renderer.DrawQuad(q);
    drawn = true;
  }
  return drawn;
}

void WorldText::Reflect(engine::TypeBuilder<WorldText>& t) {
  t.Field("text", &WorldText::text)
      .Field("size", &WorldText::size)
      .Field("color", &WorldText::color)
      .Field("outline", &WorldText::outline)
      .Field("outlineColor", &WorldText::outlineColor)
      .Field("font", &WorldText::font)
      .Field("sortingOrder", &WorldText::sortingOrder)
      .Field("minScreenSize", &WorldText::minScreenSize);
}
void WorldText::OnEnable() { Join(this); }
void WorldText::OnDisable() { Unregister(); }

bool WorldText::DrawWorld(engine::Renderer& renderer, const engine::CameraView& view) {
  if (text.empty()) return false;
  engine::TextStyle style;
  style.font = font;
  // Below the minimum the text stops shrinking with the camera: size 48 at scale 0.5 would be 24,
  // but the default minimum makes it 28.
  style.size = ScreenSize(view.scale);
  style.color = color;
  style.outline = outline;
  style.outlineColor = outlineColor;
  const engine::Vec2 at = view.WorldToScreen(transform().position());
  // Measure only once the style is complete, since the same style must give both the extent and
  // the drawn text for the centring to hold.
  const engine::Vec2 extent = renderer.MeasureText(text, style);
  renderer.DrawText(text, style, {at.x - extent.x / 2, at.y - extent.y / 2});
  return true;
}

void FillSprite::Reflect(engine::TypeBuilder<FillSprite>& t) {
  t.Field("sprite", &FillSprite::sprite)
      .Field("size", &FillSprite::size)
      .Field("color", &FillSprite::color)
      .Field("fillAmount", &FillSprite::fillAmount)
      .Field("origin", &FillSprite::origin)
      .Field("sortingOrder", &FillSprite::sortingOrder);
}
void FillSprite::OnEnable() { Join(this); }
void FillSprite::OnDisable() { Unregister(); }

bool FillSprite::DrawWorld(engine::Renderer& renderer, const engine::CameraView& view) {
  engine::Sprite* s = sprite.Get();
  const float f = std::clamp(fillAmount, 0.0f, 1.0f);
  if (!s || f <= 0) return false;
  const engine::Texture* tex = s->GetTexture(renderer);
  if (!tex) return false;
  const engine::Vec2 scale = transform().lossyScale();
  const float w = size.x * scale.x * view.scale, h = size.y * scale.y * view.scale;
  const engine::Vec2 at = view.WorldToScreen(transform().position());
  engine::Rect src = s->TextureRect();
  engine::QuadDraw q;
  q.texture = tex;
  q.tint = color;
  if (origin == FillOrigin::Left) {
    // Source and destination widths are cut by the same fraction, so the visible part is revealed
    // rather than squeezed, and the left edge stays put.
    src.w *= f;
    q.dest = {at.x - w / 2, at.y - h / 2, w * f, h};
  } else {
    // Texel rows run top-down on screen: keep the bottom part of the texture.
    const float cut = src.h * (1 - f);
    // With f 0.25 and a source 80 high, cut is 60 and the lowest 20 rows remain. Drawn at h 40,
    // they cover at.y + 10 to at.y + 20, so the bottom edge stays fixed as the fill grows.
    src.y += cut;
    src.h -= cut;
    q.dest = {at.x - w / 2, at.y + h / 2 - h * f, w, h * f};
  }
  q.src = src;
  renderer.DrawQuad(q);
  return true;
}

}  // namespace game
