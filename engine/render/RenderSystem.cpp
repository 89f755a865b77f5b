/*
 * Keeps flat lists of registered sprites, cameras and drawables and draws sprites and drawables as
 * one sorted list. Add sets a component's system_ pointer and Remove clears it, which blocks
 * double registration and lets either side be destroyed first. Removing a sprite leaves a hole,
 * and DrawWorld compacts the list before walking it. A new system takes over gCurrent and hands it
 * back to the previous one when destroyed.
 */
#include "engine/render/RenderSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {
RenderSystem* gCurrent = nullptr;
}

// The derived part is already gone here, which is fine because Remove only compares the pointer
// and calls no virtual method.
WorldDrawable::~WorldDrawable() { Unregister(); }

void WorldDrawable::Unregister() {
  if (system_) system_->Remove(this);
}

RenderSystem::RenderSystem() : previous_(gCurrent) {
  gCurrent = this;
  sprites_.reserve(1024);
  drawables_.reserve(64);
  drawList_.reserve(1024);
}

RenderSystem::~RenderSystem() {
  // Components may outlive the system, so their back pointers are cleared. Only the sprite list
  // can hold nulls; the other two erase at once.
  for (SpriteRenderer* s : sprites_)
    if (s) s->system_ = nullptr, s->slot_ = -1;
  for (Camera* c : cameras_) c->system_ = nullptr;
  for (WorldDrawable* d : drawables_) d->system_ = nullptr;
  if (gCurrent == this) gCurrent = previous_;
}

RenderSystem* RenderSystem::Current() { return gCurrent; }

void RenderSystem::Add(SpriteRenderer* s) {
  if (!s || s->system_) return;
  s->system_ = this;
  s->slot_ = int(sprites_.size());
  // Sprites and drawables share this counter, so ties between the two kinds also resolve by
  // registration order. Registering again moves a sprite behind its equals in that order.
  s->sequence_ = nextSequence_++;
  sprites_.push_back(s);
  ++spriteCount_;
}

void RenderSystem::Remove(SpriteRenderer* s) {
  if (!s || s->system_ != this) return;
  if (s->slot_ >= 0 && size_t(s->slot_) < sprites_.size() && sprites_[s->slot_] == s) {
    // A hole, not an erase: removal stays O(1) and a draw in progress keeps its indices.
    sprites_[s->slot_] = nullptr;
    holes_ = true;
    --spriteCount_;
  }
  s->system_ = nullptr;
  s->slot_ = -1;
}

void RenderSystem::Add(Camera* c) {
  if (!c || c->system_) return;
  c->system_ = this;
  cameras_.push_back(c);
}

void RenderSystem::Remove(Camera* c) {
  if (!c || c->system_ != this) return;
  // Erasing keeps the order, so when the front camera leaves, the next oldest becomes the main
  // one.
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end());
  c->system_ = nullptr;
}

void RenderSystem::Add(WorldDrawable* d) {
  if (!d || d->system_) return;
  d->system_ = this;
  d->sequence_ = nextSequence_++;
  drawables_.push_back(d);
}

void RenderSystem::Remove(WorldDrawable* d) {
  if (!d || d->system_ != this) return;
  drawables_.erase(std::remove(drawables_.begin(), drawables_.end(), d), drawables_.end());
  d->system_ = nullptr;
}

void RenderSystem::Compact() {
  size_t out = 0;
  for (size_t i = 0; i < sprites_.size(); ++i) {
    SpriteRenderer* s = sprites_[i];
    if (!s) continue;
    s->slot_ = int(out);
    // out never passes i, so nothing unread is overwritten: [A, null, B] becomes [A, B] and B's
    // slot goes from 2 to 1.
    sprites_[out++] = s;
  }
  sprites_.resize(out);
  holes_ = false;
}

CameraView RenderSystem::View() const {
  if (Camera* c = mainCamera()) return c->View();
  return CameraView{};
}

void RenderSystem::DrawWorld(Renderer& renderer, World&) {
  lastDrawn = lastCulled = 0;
  if (holes_) Compact();
  const CameraView view = View();
  const Vec2 screen = renderer.LogicalSize();
  if (Camera* cam = mainCamera(); cam && cam->backgroundColor.a > 0 && !(cam->backgroundColor == clearColor)) {
    QuadDraw bg;
    bg.dest = {0, 0, screen.x, screen.y};
    bg.tint = cam->backgroundColor;
    renderer.DrawQuad(bg);
  }

  drawList_.clear();
  for (SpriteRenderer* s : sprites_)
    if (s->sprite && s->color.a > 0) drawList_.push_back({s->sortingOrder, s->sequence_, s, nullptr});
  for (WorldDrawable* d : drawables_) drawList_.push_back({d->WorldSortingOrder(), d->sequence_, nullptr, d});
  std::sort(drawList_.begin(), drawList_.end(), [](const DrawItem& a, const DrawItem& b) {
    // std::sort is not stable; the sequence keeps equal orders from swapping between frames.
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });

  for (const DrawItem& item : drawList_) {
    if (item.drawable) {
      item.drawable->DrawWorld(renderer, view) ? ++lastDrawn : ++lastCulled;
      continue;
    }
    SpriteRenderer& sr = *item.sprite;
    Sprite& sprite = *sr.sprite.Get();
    const Affine2 m = sr.transform().LocalToWorld();
    // Decompose once: scale along the object's x axis, then whatever remains (negative: mirrored).
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    if (sx < 1e-6f) continue;
    // Determinant over sx: a 90 degree turn with scale (2, -1) has a=0, b=2, c=1, d=0, so sy = -2
    // / 2 = -1.
    const float sy = (m.a * m.d - m.b * m.c) / sx;
    const float rotation = std::atan2(m.b, m.a) * kRad2Deg;

    const Vec2 world = sr.WorldSize();
    const float w = world.x * sx * view.scale, h = world.y * std::fabs(sy) * view.scale;
    if (w <= 0 || h <= 0) continue;
    // A mirrored transform and flipY cancel each other out.
    const bool flipX = sr.flipX, flipY = sr.flipY != (sy < 0);
    // Flips mirror the sprite around its pivot, as the pivot is where the object is.
    const float pvx = flipX ? 1 - sprite.pivot.x : sprite.pivot.x;
    const float pvy = flipY ? 1 - sprite.pivot.y : sprite.pivot.y;
    // Sprite pivots count up from the bottom, screen pixels down from the top: pivot (0.5, 0) on a
    // 100x40 box is (50, 40).
    const Vec2 pivot{pvx * w, (1 - pvy) * h};
    const Vec2 at = view.WorldToScreen({m.tx, m.ty});

    const float rx = std::max(pivot.x, w - pivot.x), ry = std::max(pivot.y, h - pivot.y);
    // Distance from the pivot to the farthest corner, so the test holds at any rotation. Pivot
    // (50, 40) in a 100x40 box reaches about 64 pixels.
    const float reach = std::sqrt(rx * rx + ry * ry);
    if (at.x + reach < 0 || at.y + reach < 0 || at.x - reach > screen.x || at.y - reach > screen.y) {
      ++lastCulled;
      continue;
    }
    const Texture* tex = sprite.GetTexture(renderer);
    if (!tex) continue;

    const Rect dest{at.x - pivot.x, at.y - pivot.y, w, h};
    const bool sliced = sr.drawMode == SpriteDrawMode::Sliced && sr.size.x > 0 && sr.size.y > 0 &&
                        (sprite.border[0] > 0 || sprite.border[1] > 0 || sprite.border[2] > 0 || sprite.border[3] > 0);
    // DrawNineSlice takes no flips, so a mirrored box is drawn as one plain quad.
    if (sliced && !flipX && !flipY) {
      // Borders keep the sprite's own texel size in the world, whatever size the box is drawn.
      const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100.0f;
      const float borderScale = (100.0f / ppu) * std::min(sx, std::fabs(sy)) * view.scale;
      renderer.DrawNineSlice(tex, sprite.TextureRect(), sprite.border, dest, sr.color, borderScale, -rotation, pivot);
    } else {
      QuadDraw q;
      q.texture = tex;
      q.src = sprite.TextureRect();
      q.dest = dest;
      q.rotationDeg = -rotation;  // world turns counter-clockwise, SDL clockwise on screen
      q.pivot = pivot;
      q.tint = sr.color;
      q.flipX = flipX;
      q.flipY = flipY;
      renderer.DrawQuad(q);
    }
    ++lastDrawn;
  }
}

}  // namespace engine
