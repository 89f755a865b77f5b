#include "engine/render/Renderer.h"

#include <vector>

#include <algorithm>

namespace engine {

uint64_t Renderer::NextSerial() {
  static uint64_t next = 0;
  return ++next;
}

void Renderer::DrawNineSlice(const Texture* tex, Rect src, const float border[4], Rect dest, Color tint, float borderScale,
                             float rotationDeg, Vec2 pivot) {
  if (!tex) {
    QuadDraw q;
    q.dest = dest;
    q.tint = tint;
    q.rotationDeg = rotationDeg;
    q.pivot = pivot;
    DrawQuad(q);
    return;
  }
  if (src.w <= 0) src = {0, 0, float(tex->width), float(tex->height)};
  // Insets in texels: left, bottom, right, top. Screen space is y-down, so "top" is the first row.
  float l = border[0], b = border[1], r = border[2], t = border[3];
  // Shrink the corners when the destination is smaller than the borders.
  float bs = borderScale > 0 ? borderScale : 1.0f;
  float sx = (l + r) * bs > dest.w && l + r > 0 ? dest.w / (l + r) : bs;
  float sy = (t + b) * bs > dest.h && t + b > 0 ? dest.h / (t + b) : bs;
  sx = sy = std::min(sx, sy);  // corners keep their shape when one side is squeezed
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
      // Every piece turns around the box's pivot, so the pieces stay joined.
      q.rotationDeg = rotationDeg;
      q.pivot = {dest.x + pivot.x - q.dest.x, dest.y + pivot.y - q.dest.y};
      if (q.src.w > 0 && q.src.h > 0 && q.dest.w > 0 && q.dest.h > 0) DrawQuad(q);
    }
}

std::unique_ptr<Texture> Renderer::CreateStreamingTexture(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  std::vector<uint8_t> black(size_t(width) * size_t(height) * 4, 0);
  return CreateTexture(width, height, black.data());
}

}  // namespace engine
