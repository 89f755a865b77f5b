/*
 * Keeps the component registered with the current RenderSystem while it is enabled, and works out
 * its size in world pixels.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/reflect/Registry.h"
#include "engine/render/RenderSystem.h"

namespace engine {

SpriteRenderer::~SpriteRenderer() {
  if (system_) system_->Remove(this);
}

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("size", &SpriteRenderer::size)
      .Field("drawMode", &SpriteRenderer::drawMode);
}

void SpriteRenderer::OnEnable() {
  if (!system_)
    if (RenderSystem* rs = RenderSystem::Current()) rs->Add(this);
}

void SpriteRenderer::OnDisable() {
  if (system_) system_->Remove(this);
}

Vec2 SpriteRenderer::WorldSize() const {
  // Both components must be positive; otherwise the sprite's own size is used.
  if (size.x > 0 && size.y > 0) return size;
  Sprite* s = sprite.Get();
  if (!s) return {};
  // 160 texels at 200 pixels per unit give 80 world pixels. The fallback to 100 avoids dividing by
  // zero.
  float ppu = s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 100.0f;
  return s->size() * (100.0f / ppu);
}

}  // namespace engine
