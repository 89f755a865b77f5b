#include "board/BoardAutoplay.h"

#include "board/GameGrid.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace game {

namespace {
struct State {
  bool enabled = false;
  int phase = 0;  // 0 idle, 1 pressed, 2 moved, 3 held, then released
  engine::Vec2 from{}, to{};
  int swaps = 0;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void BoardAutoplay::Enable(bool on) {
  S().enabled = on;
  S().phase = 0;  // a new run starts without a half-made drag
}
bool BoardAutoplay::Enabled() { return S().enabled; }
int BoardAutoplay::Swaps() { return S().swaps; }

void BoardAutoplay::Pump(engine::Engine& engine) {
  State& s = S();
  if (!s.enabled) return;
  engine::Input& in = engine.input();
  switch (s.phase) {
    case 0: {
      engine::Camera* cam = engine.renderSystem().mainCamera();
      if (!cam) return;
      for (GameGrid* g : GameGrid::Instances()) {
        if (!g->gameObject() || !g->gameObject()->activeInHierarchy() || !g->model().IsIdle() || !g->model().CanDrag())
          continue;
        int x1, y1, x2, y2;
        if (!g->model().FindFirstValidSwap(x1, y1, x2, y2)) continue;
        s.from = cam->WorldToScreen(g->GetWorldPosition(x1, y1));
        s.to = cam->WorldToScreen(g->GetWorldPosition(x2, y2));
        in.PointerDown(s.from);
        s.phase = 1;
        return;
      }
      return;
    }
    case 1:
      in.PointerMove(s.to);
      s.phase = 2;
      return;
    case 2:
      in.PointerMove(s.to);  // the preview shows a frame after the drag reached the neighbour
      s.phase = 3;
      return;
    default:
      in.PointerUp(s.to);
      s.phase = 0;
      ++s.swaps;
      return;
  }
}

}  // namespace game
