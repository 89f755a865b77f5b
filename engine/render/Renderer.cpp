#include "engine/render/Renderer.h"

namespace engine {

uint64_t Renderer::NextSerial() {
  static uint64_t next = 0;
  return ++next;
}

void Renderer::DrawNineSlice(const Texture* tex, Rect src, const float border[4], Rect dest, Color tint) {
  if (!tex) {
    QuadDraw q;
    q.dest = dest;
    q.tint = tint;
    DrawQuad(q);
    return;
  }
  if (src.w <= 0) src = {0, 0, float(tex->width), float(tex->height)};
  // Insets in texels: left, bottom, right, top. Screen space is y-down, so "top" is the first row.
  float l = border[0], b = border[1], r = border[2], t = border[3];
  // Shrink the corners when the destination is smaller than the borders.
  float sx = (l + r) > dest.w && l + r > 0 ? dest.w / (l + r) : 1.0f;
  float sy = (t + b) > dest.h && t + b > 0 ? dest.h / (t + b) : 1.0f;
  float dl = l * sx, dr = r * sx, dt = t * sy, db = b * sy;
  const float sxs[4] = {src.x, src.x + l, src.x + src.w - r, src.x + src.w};
  const float sys[4] = {src.y, src.y + t, src.y + src.h - b, src.y + src.h};
  const float dxs[4] = {dest.x, dest.x + dl, dest.x + dest.w - dr, dest.x + dest.w};
  const float dys[4] = {dest.y, dest.y + dt, dest.y + dest.h - db, dest.y + dest.h};
  for (int iy = 0; iy < 3; ++iy)
    for (int ix = 0; ix < 3; ++ix) {
      QuadDraw q;
      q.texture = tex;
      q.src = {sxs[ix], sys[iy], sxs[ix + 1] - sxs[ix], sys[iy + 1] - sys[iy]};
      q.dest = {dxs[ix], dys[iy], dxs[ix + 1] - dxs[ix], dys[iy + 1] - dys[iy]};
      q.tint = tint;
      if (q.src.w > 0 && q.src.h > 0 && q.dest.w > 0 && q.dest.h > 0) DrawQuad(q);
    }
}

}  // namespace engine
