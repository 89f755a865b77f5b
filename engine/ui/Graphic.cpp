/*
 * Turns a UI rectangle and a colour into quads for the renderer. Draw takes the rectangle from the
 * RectTransform, ToScreenQuad converts it from y-up local space to y-down screen space, and
 * FinalColor combines the authored colour, the tint and the tree's alpha. Image adds a sprite:
 * DrawnRect trims the local rectangle and the texture rectangle together, so a partly filled image
 * is cut off, not squashed.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::Awake() {
  // Drawing needs a RectTransform, so one is added when the object has none.
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}
void Graphic::OnEnable() { UISystem::MarkLayoutDirty(); }
void Graphic::OnDisable() { UISystem::MarkLayoutDirty(); }

Color Graphic::FinalColor(float alpha) const {
  // Channels multiply, so a white tint leaves the colour unchanged and a tint alpha of 0.5 halves
  // the opacity.
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * alpha};
}

void Graphic::ToScreenQuad(const Rect& local, QuadDraw& q) const {
  const Transform& t = transform();
  Vec2 s = t.lossyScale();
  // Local (0, 0) is the pivot, so the other values are offsets from this screen point.
  Vec2 pivotScreen = rectTransform() ? rectTransform()->LocalToScreen({0, 0}) : Vec2{};
  float top = local.y + local.h;
  // Local y grows upwards and screen y downwards, so the quad's screen top comes from the local
  // top edge. With rectangle {-50, -20, 100, 40}, scale 2 and the pivot at (300, 200), top is 20
  // and dest is {200, 160, 200, 80}.
  q.dest = {pivotScreen.x + local.x * s.x, pivotScreen.y - top * s.y, local.w * s.x, local.h * s.y};
  // Screen rotation is clockwise; ours is counter-clockwise in a y-up world.
  q.rotationDeg = -t.rotation();
  // The pivot is measured from dest's top-left corner: {100, 40} in the example above, which lands
  // on (300, 200) again. Rotation thus turns around the pivot even when the rectangle was trimmed.
  q.pivot = {-local.x * s.x, top * s.y};
}

void Graphic::Draw(Renderer& renderer, float alpha) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  QuadDraw q;
  ToScreenQuad(rt->rect(), q);
  q.tint = FinalColor(alpha);
  renderer.DrawQuad(q);
}

void Image::Reflect(TypeBuilder<Image>& t) {
  t.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("imageType", &Image::type)  // "type" names the component in scene files
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount)
      .Field("preserveAspect", &Image::preserveAspect);
}

Rect Image::DrawnRect(Rect* srcOut, Vec2 textureSize) const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  Rect src{};
  if (Sprite* sp = sprite.Get()) {
    src = sp->rect;
    // A sprite rectangle without width stands for the whole texture.
    if (src.w <= 0) src = {0, 0, textureSize.x, textureSize.y};
  }
  Vec2 native = sprite ? sprite->size() : Vec2{};
  // Shrinks the longer side and centres the result: a 100x50 sprite in a 300x100 rectangle becomes
  // 200x100, moved right by 50. Sliced images are left out since they stretch to the full
  // rectangle.
  if (preserveAspect && type != ImageType::Sliced && native.x > 0 && native.y > 0 && r.w > 0 && r.h > 0) {
    float aspect = native.x / native.y;
    if (r.w / r.h > aspect) {
      float w = r.h * aspect;
      r.x += (r.w - w) * 0.5f;
      r.w = w;
    } else {
      float h = r.w / aspect;
      r.y += (r.h - h) * 0.5f;
      r.h = h;
    }
  }
  // Runs after the aspect step, so the fill is a share of the fitted image. The same share is cut
  // from the rectangle and the texture: at 0.25 from the right, a 200-wide rectangle moves right
  // by 150 and keeps 50.
  if (type == ImageType::Filled) {
    float f = Clamp01(fillAmount);
    bool fromEnd = fillOrigin == FillOrigin::RightOrTop;
    if (fillMethod == FillMethod::Horizontal) {
      float cut = r.w * (1 - f);
      if (fromEnd) r.x += cut;
      r.w -= cut;
      float scut = src.w * (1 - f);
      if (fromEnd) src.x += scut;
      src.w -= scut;
    } else {
      float cut = r.h * (1 - f);
      if (fromEnd) r.y += cut;  // filling from the top keeps the top edge
      r.h -= cut;
      // Texels run top-down: filling from the bottom drops the top rows.
      float scut = src.h * (1 - f);
      // For a 64-row source at 0.25 from the bottom, 48 rows are skipped and the last 16 drawn.
      if (!fromEnd) src.y += scut;
      src.h -= scut;
    }
  }
  if (srcOut) *srcOut = src;
  return r;
}

void Image::Draw(Renderer& renderer, float alpha) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  if (type == ImageType::Filled && fillAmount <= 0) return;
  Sprite* sp = sprite.Get();
  const Texture* tex = sp ? sp->GetTexture(renderer) : nullptr;
  Vec2 texSize = tex ? Vec2{float(tex->width), float(tex->height)} : Vec2{};
  Color tintColor = FinalColor(alpha);
  // The nine-slice call gets no rotation, so a rotated sliced image falls through to one stretched
  // quad. Without a texture it becomes a plain colour quad.
  if (type == ImageType::Sliced && tex && transform().rotation() == 0) {
    QuadDraw q;
    ToScreenQuad(rt->rect(), q);
    Rect src = sp->rect;
    if (src.w <= 0) src = {0, 0, texSize.x, texSize.y};
    renderer.DrawNineSlice(tex, src, sp->border, q.dest, tintColor);
    return;
  }
  Rect src{};
  Rect local = DrawnRect(&src, texSize);
  if (local.w <= 0 || local.h <= 0) return;
  QuadDraw q;
  ToScreenQuad(local, q);
  q.texture = tex;
  q.src = tex ? src : Rect{};
  q.tint = tintColor;
  renderer.DrawQuad(q);
}

}  // namespace engine
