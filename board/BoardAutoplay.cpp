#include "board/BoardAutoplay.h"

#include <cmath>

#include "board/GameGrid.h"
#include "board/GamePiece.h"
#include "board/tutorials/LevelTutorial.h"
#include "board/tutorials/TutorialPopup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/popups/PopupManager.h"

namespace game {

namespace {
// The drag passes from the first piece to the second in kSteps frames, the way a recorded drag of
// kSteps / 60 s is played back from an input script, so a recorded autoplay run replays exactly.
constexpr int kSteps = 6;

struct State {
  bool enabled = false;
  int phase = 0;  // 0 idle, 1 .. kSteps - 1 moving, kSteps released; -1 a tap to release
  engine::Vec2 from{}, to{};
  int swaps = 0;
  bool tap = false;  // the press in hand is a tap on a tutorial's marked piece, not a swap
};
State& S() {
  static State s;
  return s;
}
engine::Vec2 Whole(engine::Vec2 v) { return {std::round(v.x), std::round(v.y)}; }

/// The screen centre of the open tutorial popup's close button, once it shows and takes input.
bool TutorialButton(engine::Vec2& at) {
  PopupManagerBase* m = PopupManagerRegister::Has("GamePlay") ? PopupManagerRegister::Get("GamePlay") : nullptr;
  TutorialPopup* popup = m ? m->GetPopup<TutorialPopup>() : nullptr;
  if (!popup || !popup->gameObject()->activeInHierarchy()) return false;
  if (engine::CanvasGroup* g = popup->canvasGroup(); g && !g->interactable) return false;
  engine::GameObject* button = popup->button.Get();
  auto* rect = button && button->activeInHierarchy() ? button->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return false;
  const engine::Rect r = rect->ScreenRect();
  at = Whole({r.x + r.w / 2, r.y + r.h / 2});
  return true;
}
}  // namespace

void BoardAutoplay::Enable(bool on) {
  S().enabled = on;
  S().phase = 0;  // a new run starts without a half-made drag
  S().tap = false;
}
bool BoardAutoplay::Enabled() { return S().enabled; }
int BoardAutoplay::Swaps() { return S().swaps; }

void BoardAutoplay::Pump(engine::Engine& engine) {
  State& s = S();
  if (!s.enabled) return;
  engine::Input& in = engine.input();
  if (s.phase == -1) {
    in.PointerUp(s.to);
    s.phase = 0;
    return;
  }
  if (s.phase == 0 && TutorialButton(s.to)) {
    in.PointerMove(s.to);
    in.PointerDown(s.to);
    s.phase = -1;
    return;
  }
  if (s.phase == 0) {
    engine::Camera* cam = engine.renderSystem().mainCamera();
    if (!cam) return;
    // A board tutorial waits for a press on one of its marked pieces: press the first one.
    if (LevelTutorial* t = LevelTutorial::Showing()) {
      for (const auto& ref : t->MarkedPieces()) {
        GamePiece* p = ref.Get();
        GameGrid* g = p ? p->GameGridRef() : nullptr;
        const BoardModel::Piece* m = g ? g->model().Get(p->Handle()) : nullptr;
        if (!m) continue;
        const engine::Vec2 at = Whole(cam->WorldToScreen(g->GetWorldPosition(m->x, m->y)));
        in.PointerMove(at);
        in.PointerDown(at);
        s.from = s.to = at;
        s.phase = kSteps;
        s.tap = true;
        return;
      }
    }
    for (GameGrid* g : GameGrid::Instances()) {
      if (!g->gameObject() || !g->gameObject()->activeInHierarchy() || !g->model().IsIdle() || !g->model().CanDrag())
        continue;
      int x1, y1, x2, y2;
      if (!g->model().FindFirstValidSwap(x1, y1, x2, y2)) continue;
      s.from = Whole(cam->WorldToScreen(g->GetWorldPosition(x1, y1)));
      s.to = Whole(cam->WorldToScreen(g->GetWorldPosition(x2, y2)));
      in.PointerMove(s.from);
      in.PointerDown(s.from);
      s.phase = 1;
      return;
    }
    return;
  }
  if (s.phase < kSteps) {
    const float f = float(s.phase) / float(kSteps);
    in.PointerMove({s.from.x + (s.to.x - s.from.x) * f, s.from.y + (s.to.y - s.from.y) * f});
    ++s.phase;
    return;
  }
  in.PointerMove(s.to);
  in.PointerUp(s.to);
  s.phase = 0;
  if (!s.tap) ++s.swaps;
  s.tap = false;
}

}  // namespace game
