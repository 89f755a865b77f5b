/*
 * Owns one skeleton with its animation state, poses it, measures it and turns its slots into
 * quads. Initialize builds both objects from the same model; Update advances the state, then
 * ApplyNow writes the pose and the world matrices that Draw and Bounds read. The two objects exist
 * together or not at all, so the methods test only skeleton_.
 */
#include "engine/anim/SkeletonInstance.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/anim/SkeletonData.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {
// Size in skeleton units, each axis on its own: a positive width or height wins, otherwise the
// sprite's size is scaled by 100 / pixelsPerUnit. A sprite 64 wide at 50 pixelsPerUnit gives 128.
Vec2 AttachmentSize(const RegionAttachment& a) {
  Vec2 own{};
  if (a.sprite) {
    const float ppu = a.sprite->pixelsPerUnit > 0 ? a.sprite->pixelsPerUnit : 100.0f;
    own = a.sprite->size() * (100.0f / ppu);
  }
  return {a.width > 0 ? a.width : own.x, a.height > 0 ? a.height : own.y};
}

Affine2 AttachmentMatrix(const Bone& bone, const RegionAttachment& a) {
  return bone.world * Affine2::TRS({a.x, a.y}, a.rotation, {a.scaleX, a.scaleY});
}
}  // namespace

bool SkeletonInstance::Initialize(SkeletonData* data, const SkeletonSetup& setup, bool reload, const char* owner) {
  // Frees the old skeleton and state first, so a failed build leaves none behind; pointers taken
  // earlier from skeleton() or state() are invalid after this.
  Clear();
  if (!data) {
    spdlog::warn("[{}] no skeleton data; nothing will be drawn", owner);
    return false;
  }
  if (reload) data->Reload();
  std::shared_ptr<const SkeletonModel> model = data->model();
  if (!model) {
    spdlog::warn("[{}] skeleton data \"{}\" was refused; nothing will be drawn", owner, data->key());
    return false;
  }
  skeleton_ = std::make_unique<Skeleton>(model);
  state_ = std::make_unique<AnimationState>(model);
  state_->defaultMix = setup.defaultMix;
  skeleton_->flipX = setup.initialFlipX;
  skeleton_->flipY = setup.initialFlipY;
  if (!setup.initialSkin.empty() && setup.initialSkin != "default") skeleton_->SetSkin(setup.initialSkin);
  if (!setup.startingAnimation.empty()) state_->SetAnimation(0, setup.startingAnimation, setup.startingLoop);
  ApplyNow();
  return true;
}

void SkeletonInstance::Clear() {
  state_.reset();
  skeleton_.reset();
}

void SkeletonInstance::Update(float dt) {
  if (!skeleton_) return;
  state_->Update(dt);
  // Every frame poses from set-up, so what the last animation keyed and this one does not (a
  // bone, a tint, an open mouth) goes back to how the skeleton was built.
  ApplyNow();
}

void SkeletonInstance::ApplyNow() {
  if (!skeleton_) return;
  skeleton_->SetToSetupPose();
  state_->Apply(*skeleton_);
  // Comes last because Draw and Bounds read bone.world and must see the pose just applied.
  skeleton_->UpdateWorldTransform();
}

int SkeletonInstance::Draw(Renderer& renderer, const Affine2& toScreen, Color tint, bool cull) const {
  if (!skeleton_) return 0;
  const Vec2 screen = renderer.LogicalSize();
  const auto& bones = skeleton_->bones();
  int drawn = 0;
  for (const Slot& slot : skeleton_->slots()) {
    const RegionAttachment* att = slot.attachment;
    if (!att || !att->sprite) continue;
    const Color c{tint.r * slot.color.r, tint.g * slot.color.g, tint.b * slot.color.b, tint.a * slot.color.a};
    if (c.a <= 0) continue;
    const Vec2 size = AttachmentSize(*att);
    const Affine2 m = toScreen * AttachmentMatrix(bones[slot.bone], *att);
    // Quads run y down from their top-left while attachments run y up: mirror the y axis once.
    const float a = m.a, b = m.b, cc = -m.c, d = -m.d;
    // Splits the matrix into a rotation, a width scale and a signed height scale. With a = 2, b =
    // 0, cc = 0, d = -3: sx = 2 and sy = -3, so the quad is twice as wide, three times as high and
    // flipped. A mirror in x comes out as a half turn plus flipY. Skew is dropped, though the area
    // is kept.
    const float sx = std::sqrt(a * a + b * b);
    if (sx < 1e-6f) continue;
    const float sy = (a * d - b * cc) / sx;  // negative: the attachment is mirrored
    const float w = size.x * sx, h = size.y * std::fabs(sy);
    // Written as a negation so that NaN sizes are skipped too.
    if (!(w > 0.01f && h > 0.01f)) continue;
    if (cull) {
      // Half the diagonal covers the quad at any rotation: 30 by 40 gives 25.
      const float reach = 0.5f * std::sqrt(w * w + h * h);
      if (m.tx + reach < 0 || m.ty + reach < 0 || m.tx - reach > screen.x || m.ty - reach > screen.y) continue;
    }
    // No pixels (a broken image): skip rather than draw a solid box in its place.
    const Texture* tex = att->sprite->GetTexture(renderer);
    if (!tex) continue;
    QuadDraw q;
    q.texture = tex;
    q.src = att->sprite->TextureRect();
    q.dest = {m.tx - w * 0.5f, m.ty - h * 0.5f, w, h};
    q.rotationDeg = std::atan2(b, a) * kRad2Deg;
    q.pivot = {w * 0.5f, h * 0.5f};
    q.tint = c;
    q.flipY = sy < 0;
    renderer.DrawQuad(q);
    ++drawn;
  }
  return drawn;
}

Rect SkeletonInstance::Bounds() const {
  if (!skeleton_) return {};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  const auto& bones = skeleton_->bones();
  for (const Slot& slot : skeleton_->slots()) {
    if (!slot.attachment) continue;
    const Vec2 size = AttachmentSize(*slot.attachment) * 0.5f;
    const Affine2 m = AttachmentMatrix(bones[slot.bone], *slot.attachment);
    const Vec2 corners[4] = {{-size.x, -size.y}, {size.x, -size.y}, {size.x, size.y}, {-size.x, size.y}};
    for (Vec2 p : corners) {
      p = m.Apply(p);
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
  }
  // The limits are still inverted when no slot had an attachment, which gives the empty rectangle.
  if (x1 < x0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
