/*
 * Builds a board's clip frame by frame, each one computed from the painted picture and the frame
 * index alone, with nothing carried over between frames. RenderFrame blends in floats over a brown
 * table: first the flying pieces, then the light over the whole frame, and rounds to bytes at the
 * end. EncodeBoardClip pushes the frames in order through one ClipEncoder (Begin, Add, Finish),
 * and the writers above it put the result on disk.
 */
#include "tools/jigsaw_video/CompletionClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace clips {
namespace {

namespace fs = std::filesystem;

constexpr float kFlyEnd = 1.45f;     // seconds: the last piece lands
constexpr float kFlyTime = 0.7f;     // one piece's flight
constexpr float kShineStart = 1.5f;  // the sweep over the finished picture
constexpr float kShineTime = 0.55f;

// A small fixed hash: the scatter is the same on every machine and library.
float Hash01(uint32_t v) {
  v ^= v >> 16;
  v *= 0x7feb352dU;
  v ^= v >> 15;
  v *= 0x846ca68bU;
  v ^= v >> 16;
  // The low 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
  return float(v & 0xffffff) / float(0x1000000);
}

// Goes from 0 at t = 0 to 1 at t = 1, but overshoots on the way: the peak is about 1.06 near t =
// 0.62.
float EaseOutBack(float t) {
  const float c1 = 1.3f, c3 = c1 + 1;
  const float u = t - 1;
  return 1 + c3 * u * u * u + c1 * u * u;
}

struct Rgba {
  float r, g, b, a;
};

// Bilinear lookup with channels left in 0..255. Whole coordinates are pixel centres, and positions
// outside take the nearest edge pixel. The picture must not be empty.
Rgba Sample(const slicer::Picture& p, float x, float y) {
  x = std::clamp(x, 0.f, float(p.w - 1));
  y = std::clamp(y, 0.f, float(p.h - 1));
  const int x0 = int(x), y0 = int(y), x1 = std::min(x0 + 1, p.w - 1), y1 = std::min(y0 + 1, p.h - 1);
  const float fx = x - float(x0), fy = y - float(y0);
  auto at = [&](int xx, int yy, int c) { return float(p.rgba[(size_t(yy) * size_t(p.w) + size_t(xx)) * 4 + size_t(c)]); };
  Rgba o{};
  float* out[4] = {&o.r, &o.g, &o.b, &o.a};
  for (int c = 0; c < 4; ++c)
    *out[c] = (at(x0, y0, c) * (1 - fx) + at(x1, y0, c) * fx) * (1 - fy) + (at(x0, y1, c) * (1 - fx) + at(x1, y1, c) * fx) * fy;
  return o;
}

}  // namespace

std::vector<uint8_t> RenderFrame(const slicer::Picture& full, int index) {
  const int W = kClipWidth, H = kClipHeight;
  const float t = float(index) / float(kClipRate);
  const float scale = float(W) / float(full.w);  // picture pixels -> frame pixels
  // Centres the picture vertically; a picture taller than the frame gives a negative offset and is
  // cropped evenly.
  const float yOffset = (float(H) - float(full.h) * scale) * 0.5f;
  std::vector<float> px(size_t(W) * size_t(H) * 3);
  // The table under the pieces: a dark wood-brown gradient.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float v = float(y) / float(H);
      float* d = &px[(size_t(y) * size_t(W) + size_t(x)) * 3];
      d[0] = 58 + 30 * v, d[1] = 40 + 18 * v, d[2] = 34 + 10 * v;
    }
  const float r = slicer::kHexRadius * scale;
  // The latest departure, 0.75 s. The two delay weights add up to 1 and the hash stays below 1, so
  // every piece has landed by kFlyEnd. The delay needs at least two columns.
  const float start = kFlyEnd - kFlyTime;
  for (int row = 0; row < slicer::kRows; ++row)
    for (int col = 0; col < slicer::kColumns; ++col) {
      // Seven hash inputs per cell keep delay, angle and distance independent, with no input
      // shared between cells.
      const uint32_t cell = uint32_t(row * slicer::kColumns + col);
      float cx, cy;
      slicer::CellCentre(col, row, cx, cy);
      // Pieces leave in a sweep from the left, each a little after the one before, with some spread.
      const float delay = start * (0.75f * float(col) / float(slicer::kColumns - 1) + 0.25f * Hash01(cell * 7 + 1));
      const float u = std::clamp((t - delay) / kFlyTime, 0.f, 1.f);
      if (u <= 0) continue;
      const float angle = Hash01(cell * 7 + 2) * 6.2831853f;
      const float far = 260 + 140 * Hash01(cell * 7 + 3);
      const float k = EaseOutBack(u);
      const float tx = cx * scale, ty = cy * scale + yOffset;
      // While k is above 1 the offset changes sign, so the piece slips past its cell by up to
      // about 6% of `far` and then settles on it exactly at u = 1.
      const float x = tx + std::cos(angle) * far * (1 - k), y = ty + std::sin(angle) * far * (1 - k);
      const float size = 0.55f + 0.45f * std::min(1.f, u * 1.6f);
      const float alpha = std::min(1.f, u * 3);
      const float rr = r * size;
      // A piece wholly outside the frame gets an empty range here, so the loops skip it.
      const int x0 = std::max(0, int(std::floor(x - rr - 1))), x1 = std::min(W - 1, int(std::ceil(x + rr + 1)));
      const int y0 = std::max(0, int(std::floor(y - rr - 1))), y1 = std::min(H - 1, int(std::ceil(y + rr + 1)));
      for (int py = y0; py <= y1; ++py)
        for (int qx = x0; qx <= x1; ++qx) {
          // Dividing by `size` measures in the landed piece's scale, so a shrunken piece still
          // carries its whole part of the picture.
          const float lx = (float(qx) + 0.5f - x) / size, ly = (float(py) + 0.5f - y) / size;
          const float d = slicer::HexDistance(lx, ly, r);
          // Coverage falls from 1 at d = -0.5 to 0 at d = 0.5, which softens the edge over one
          // pixel.
          const float a = std::clamp(0.5f - d, 0.f, 1.f) * alpha;
          if (a <= 0) continue;
          Rgba c = Sample(full, (tx + lx) / scale - 0.5f, (ty + ly - yOffset) / scale - 0.5f);
          // A landed piece's rim fades out as the picture closes up.
          const float rim = std::clamp(1.2f - std::fabs(d + 1.2f), 0.f, 1.f) * (1 - std::clamp((t - kFlyEnd) * 3, 0.f, 1.f));
          float* o = &px[(size_t(py) * size_t(W) + size_t(qx)) * 3];
          // The rim darkens the colour by up to half, strongest at d = -1.2 and gone at d = 0 and
          // d = -2.4.
          const float cr = c.r * (1 - 0.5f * rim), cg = c.g * (1 - 0.5f * rim), cb = c.b * (1 - 0.5f * rim);
          o[0] += (cr - o[0]) * a, o[1] += (cg - o[1]) * a, o[2] += (cb - o[2]) * a;
        }
    }
  // The shine: a soft diagonal band of light crossing the finished picture, then a short glow.
  const float s = (t - kShineStart) / kShineTime;
  // The glow rises from 1.9 s, peaks at 2.2 s and would reach zero at 2.5 s, just after the last
  // frame.
  const float glow = std::clamp(1 - std::fabs(t - (kShineStart + kShineTime + 0.15f)) / 0.3f, 0.f, 1.f) * 0.18f;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      float* o = &px[(size_t(y) * size_t(W) + size_t(x)) * 3];
      float light = glow;
      if (s > 0 && s < 1) {
        const float band = (float(x) + 0.6f * float(y)) / (float(W) + 0.6f * float(H));
        // The band's centre runs from -0.15 to 1.15 with a half-width of 0.07, so it enters and
        // leaves outside the frame.
        const float dist = std::fabs(band - (-0.15f + 1.3f * s));
        light += std::clamp(1 - dist / 0.07f, 0.f, 1.f) * 0.55f;
      }
      for (int c = 0; c < 3; ++c) o[c] += (255 - o[c]) * light;
    }
  std::vector<uint8_t> out(size_t(W) * size_t(H) * 4);
  for (size_t i = 0, n = size_t(W) * size_t(H); i < n; ++i) {
    for (int c = 0; c < 3; ++c) out[i * 4 + size_t(c)] = uint8_t(std::lround(std::clamp(px[i * 3 + size_t(c)], 0.f, 255.f)));
    out[i * 4 + 3] = 255;
  }
  return out;
}

bool EncodeBoardClip(const slicer::BoardSpec& spec, std::vector<uint8_t>& file, std::string& error) {
  const slicer::Picture full = slicer::Paint(spec);
  ClipEncoder enc;
  ClipSettings settings;
  settings.width = kClipWidth;
  settings.height = kClipHeight;
  settings.frameRate = kClipRate;
  if (!enc.Begin(settings, error)) return false;
  for (int i = 0; i < kClipFrames; ++i) {
    const std::vector<uint8_t> frame = RenderFrame(full, i);
    if (!enc.Add(frame.data(), error)) return false;
  }
  return enc.Finish(file, error);
}

bool WriteBoardClip(const std::string& contentRoot, const slicer::BoardSpec& spec, std::string& error) {
  std::vector<uint8_t> file;
  if (!EncodeBoardClip(spec, file, error)) {
    // The encoder's message knows nothing of the board, so its name is put in front.
    error = spec.name + ": " + error;
    return false;
  }
  const fs::path dir = fs::path(contentRoot) / "videos";
  // With an error code this does not throw; a folder that could not be made shows up as a failed
  // write below.
  std::error_code ec;
  fs::create_directories(dir, ec);
  {
    std::ofstream out(dir / (spec.name + ".webm"), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    if (!out) return error = "cannot write " + (dir / (spec.name + ".webm")).string(), false;
  }
  const nlohmann::json asset{{"type", "VideoClip"},
                             {"path", "videos/" + spec.name + ".webm"},
                             {"width", kClipWidth},
                             {"height", kClipHeight},
                             {"frameRate", kClipRate},
                             {"length", double(kClipFrames) / kClipRate}};
  std::ofstream out(dir / (spec.name + ".json"), std::ios::trunc);
  out << asset.dump(1) << "\n";
  if (!out) return error = "cannot write " + (dir / (spec.name + ".json")).string(), false;
  return true;
}

// Stops at the first board that fails; clips written before it stay on disk.
bool WriteAllClips(const std::string& contentRoot, std::string& error) {
  for (const slicer::ChapterSpec& c : slicer::ShippedChapters())
    for (const slicer::BoardSpec& b : c.boards)
      if (!WriteBoardClip(contentRoot, b, error)) return false;
  return true;
}

}  // namespace clips
