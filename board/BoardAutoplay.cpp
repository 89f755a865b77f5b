#include "board/BoardAutoplay.h"

#include <cmath>

#include "board/GameGrid.h"
#include "board/GamePiece.h"
#include "board/boosters/BoosterUI.h"
#include "board/tutorials/BoosterLessons.h"
#include "board/tutorials/LevelTutorial.h"
#include "board/tutorials/TutorialPopup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "shell/input/PointerProbe.h"
#include "services/consent/ConsentDialogScreen.h"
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
  bool tap = false;  // the press in hand answers a guide, it is not a swap
  double quietUntil = -1;
};
State& S() {
  static State s;
  return s;
}
using pointer_probe::UiHits;
using pointer_probe::Whole;

/// True when a press at `at` reaches the board: no screen element takes the pointer there (the
/// board's own pointer input ignores presses over one).
bool BoardFree(engine::Vec2 at) {
  engine::UISystem* ui = engine::UISystem::Current();
  return !ui || ui->Raycast(at) == nullptr;
}

/// The screen centre of a shown button.
bool ButtonCentre(engine::GameObject* button, engine::Vec2& at) {
  auto* rect = button && button->activeInHierarchy() ? button->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return false;
  const engine::Rect r = rect->ScreenRect();
  at = Whole({r.x + r.w / 2, r.y + r.h / 2});
  return true;
}

/// The screen point of the first of `pieces` still on its board.
bool FirstPiece(engine::Engine& engine, const std::vector<engine::Ref<GamePiece>>& pieces, engine::Vec2& at) {
  engine::Camera* cam = engine.renderSystem().mainCamera();
  if (!cam) return false;
  for (const auto& ref : pieces) {
    GamePiece* p = ref.Get();
    GameGrid* g = p ? p->GameGridRef() : nullptr;
    const BoardModel::Piece* m = g ? g->model().Get(p->Handle()) : nullptr;
    if (!m) continue;
    at = Whole(cam->WorldToScreen(g->GetWorldPosition(m->x, m->y)));
    return true;
  }
  return false;
}

enum class Guide {
  None,     // no guide waits for a press
  Wait,     // a guide waits, but what it waits for cannot be pressed yet (not shown, covered)
  Button,   // tap the button at the point
  Piece,    // press the board piece at the point
};

/// The guide on screen that waits for a press, topmost first: the consent form, a tutorial popup (a booster's or
/// an element's introduction) over the board, a booster lesson's button, a bomb lesson's marked
/// piece, a board tutorial's marked piece.
Guide FindGuide(engine::Engine& engine, engine::Vec2& at) {
  // The consent form over everything: accepted, as a player who wants to get on with the game.
  if (ConsentDialogScreen* consent = ConsentDialogScreen::Showing()) {
    engine::GameObject* button = consent->acceptButton();
    if (!ButtonCentre(button, at)) return Guide::Wait;
    return UiHits(button, at) ? Guide::Button : Guide::Wait;
  }
  PopupManagerBase* m = PopupManagerRegister::Has("GamePlay") ? PopupManagerRegister::Get("GamePlay") : nullptr;
  if (TutorialPopup* popup = m ? m->GetPopup<TutorialPopup>() : nullptr; popup && popup->gameObject()->activeInHierarchy()) {
    // Its button shows after a moment and takes input once the popup has opened.
    if (engine::CanvasGroup* g = popup->canvasGroup(); g && !g->interactable) return Guide::Wait;
    engine::GameObject* button = popup->button.Get();
    if (!ButtonCentre(button, at)) return Guide::Wait;
    return UiHits(button, at) ? Guide::Button : Guide::Wait;
  }
  if (BoosterUI* b = BoosterUI::Guided()) {
    engine::GameObject* button = b->tutorialButton.Get();
    if (!ButtonCentre(button, at)) return Guide::Wait;
    return UiHits(button, at) ? Guide::Button : Guide::Wait;
  }
  if (BombLevelTutorial* t = BombLevelTutorial::Showing())
    return FirstPiece(engine, t->MarkedPieces(), at) && BoardFree(at) ? Guide::Piece : Guide::Wait;
  if (LevelTutorial* t = LevelTutorial::Showing())
    return FirstPiece(engine, t->MarkedPieces(), at) && BoardFree(at) ? Guide::Piece : Guide::Wait;
  return Guide::None;
}
}  // namespace

void BoardAutoplay::Enable(bool on) {
  if (S().enabled == on) return;
  S().enabled = on;
  S().phase = 0;  // a new run starts without a half-made drag
  S().tap = false;
  S().quietUntil = -1;
}
bool BoardAutoplay::Enabled() { return S().enabled; }
int BoardAutoplay::Swaps() { return S().swaps; }

void BoardAutoplay::Pump(engine::Engine& engine) {
  State& s = S();
  if (!s.enabled) return;
  engine::Input& in = engine.input();
  const double now = engine.time().unscaledTime;
  if (pointer_probe::OthersHaveThePointer(in, s.phase != 0)) {
    s.phase = 0;
    s.tap = false;
    s.quietUntil = now + pointer_probe::kQuiet;
    return;
  }
  if (s.phase == -1) {
    in.PointerUp(s.to);
    s.phase = 0;
    return;
  }
  if (s.phase == 0) {
    if (now < s.quietUntil) return;
    engine::Vec2 at;
    switch (FindGuide(engine, at)) {
      case Guide::Wait:
        return;
      case Guide::Button:
        in.PointerMove(at);
        in.PointerDown(at);
        s.to = at;
        s.phase = -1;
        return;
      case Guide::Piece:
        in.PointerMove(at);
        in.PointerDown(at);
        s.from = s.to = at;
        s.phase = kSteps;
        s.tap = true;
        return;
      case Guide::None:
        break;
    }
    engine::Camera* cam = engine.renderSystem().mainCamera();
    if (!cam) return;
    for (GameGrid* g : GameGrid::Instances()) {
      if (!g->gameObject() || !g->gameObject()->activeInHierarchy() || !g->model().IsIdle() || !g->model().CanDrag())
        continue;
      int x1, y1, x2, y2;
      if (!g->model().FindFirstValidSwap(x1, y1, x2, y2, true)) continue;
      const engine::Vec2 from = Whole(cam->WorldToScreen(g->GetWorldPosition(x1, y1)));
      // Something over the board (a popup, a full-screen ad) would take the press: wait.
      if (!BoardFree(from)) return;
      s.from = from;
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
