/*
 * Draws a player's current picture as one tinted quad, asking the player's texture for this
 * renderer's copy and placing it in the rectangle that DrawnRect works out.
 */
#include "engine/video/VideoImage.h"

#include "engine/reflect/Registry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void VideoImage::Reflect(TypeBuilder<VideoImage>& t) {
  t.Base<Graphic>().Field("player", &VideoImage::player).Field("preserveAspect", &VideoImage::preserveAspect);
}

Rect VideoImage::DrawnRect() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  VideoPlayer* p = player.Get();
  // The size tests also keep the division below from a zero height.
  if (!preserveAspect || !p || !p->texture().HasFrame() || r.w <= 0 || r.h <= 0) return r;
  const float aspect = float(p->texture().width()) / float(p->texture().height());
  // A square picture in 400 x 200 becomes 200 x 200, moved right by 100.
  if (r.w / r.h > aspect) {
    const float w = r.h * aspect;
    return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
  }
  // A square picture in 200 x 400 keeps its width and moves by 100 in y.
  const float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

void VideoImage::Draw(Renderer& renderer, float alpha) {
  VideoPlayer* p = player.Get();
  if (!p || !rectTransform()) return;
  const Texture* tex = p->texture().Get(renderer);
  if (!tex) return;
  QuadDraw q;
  q.texture = tex;
  ToScreenQuad(DrawnRect(), q);
  q.tint = FinalColor(alpha);
  renderer.DrawQuad(q);
}

}  // namespace engine
