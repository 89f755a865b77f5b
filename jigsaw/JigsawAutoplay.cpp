/*
 * Plays the jigsaw by sending pointer events, one small step per Pump call. FindDrag looks up a
 * tray piece that can be pressed and works out the press and release points; Pump then walks the
 * shared State through press, lift, glide and release, and goes back to searching. The state is
 * kept between calls, so a drag advances only as often as Pump runs.
 */
#include "jigsaw/JigsawAutoplay.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "jigsaw/BoardController.h"
#include "jigsaw/BoardSlot.h"
#include "jigsaw/InfiniteLoop.h"
#include "jigsaw/JigsawUi.h"
#include "jigsaw/PiecePuzzle.h"
#include "jigsaw/PuzzleGamePlay.h"
#include "jigsaw/ScrollViewSpawner.h"
#include "shell/input/PointerProbe.h"

namespace game {
namespace {

constexpr int kSteps = 8;

struct State {
  bool enabled = false;
  int phase = 0;  // 0 idle, 1..kSteps gliding, kSteps+1 release
  engine::Vec2 from{}, lift{}, to{};
  double quietUntil = -1;
  double nextTry = -1;
  int drops = 0;
};
State& S() {
  static State s;
  return s;
}

using pointer_probe::Whole;

/// The piece a tray child holds (its own, or its original's for a looped copy).
PiecePuzzle* PieceOf(engine::GameObject* child) {
  engine::GameObject* source = child;
  if (auto* m = child->GetComponent<IL_BufferMarker>()) source = m->original.Get();
  return source ? source->GetComponentInChildren<PiecePuzzle>() : nullptr;
}

/// A drag that places a tray piece on its own cell: press, lift and target points.
bool FindDrag(engine::Vec2& from, engine::Vec2& to) {
  PuzzleGamePlay* popup = PuzzleGamePlay::Showing();
  if (!popup) return false;
  BoardController* board = popup->boardController.Get();
  ScrollViewSpawner* tray = popup->scrollViewSpawner.Get();
  if (!board || !tray || !tray->Content()) return false;
  for (auto& childPtr : tray->Content()->gameObject()->children()) {
    engine::GameObject* child = childPtr.get();
    if (child->IsDestroyed() || !child->activeInHierarchy()) continue;
    PiecePuzzle* piece = PieceOf(child);
    if (!piece || piece->IsLocked() || !piece->IsInScrollView()) continue;
    BoardSlot* slot = board->GetSlotByGrid(piece->pieceData.gridPos);
    // A loose piece on the target cell does not rule it out; only a locked one does.
    if (!slot || (slot->Occupant() && slot->Occupant()->IsLocked())) continue;
    auto* r = child->GetComponent<engine::RectTransform>();
    if (!r) continue;
    const engine::Vec2 at = Whole(jigsaw_ui::ScreenCentre(r));
    if (!pointer_probe::UiHits(child, at)) continue;
    from = at;
    // The held piece is shown offset from the pointer, so the offset is taken off the cell's
    // centre: centre (400, 300) with offset (0, -80) gives (400, 380).
    to = Whole(jigsaw_ui::ScreenCentre(slot->Rect()) - piece->Offset_LocalDrag_to_Screen());
    return true;
  }
  return false;
}

}  // namespace

void JigsawAutoplay::Enable(bool on) {
  S().enabled = on;
  S().phase = 0;
  S().quietUntil = -1;
}
bool JigsawAutoplay::Enabled() { return S().enabled; }
int JigsawAutoplay::Drops() { return S().drops; }

void JigsawAutoplay::Pump(engine::Engine& engine) {
  State& s = S();
  if (!s.enabled) return;
  engine::Input& in = engine.input();
  const double now = engine.time().unscaledTime;
  // The drag in progress is given up, not resumed; after the quiet time a new search starts.
  if (pointer_probe::OthersHaveThePointer(in, s.phase != 0)) {
    s.phase = 0;
    s.quietUntil = now + pointer_probe::kQuiet;
    return;
  }
  if (s.phase == 0) {
    if (now < s.quietUntil || now < s.nextTry) return;
    if (!FindDrag(s.from, s.to)) {
      // With nothing to drag, the tray is searched again after 0.1 s, not every frame.
      s.nextTry = now + 0.1;
      return;
    }
    s.lift = {s.from.x, s.from.y - 40};
    in.PointerMove(s.from);
    in.PointerDown(s.from);
    s.phase = 1;
    return;
  }
  if (s.phase == 1) {
    in.PointerMove(s.lift);
    s.phase = 2;
    return;
  }
  if (s.phase <= kSteps) {
    // Phase 2 gives f = 1/7 and phase 8 gives 1, so seven moves bring the pointer from lift to
    // target, and phase 9 releases it.
    const float f = float(s.phase - 1) / float(kSteps - 1);
    in.PointerMove(Whole({s.lift.x + (s.to.x - s.lift.x) * f, s.lift.y + (s.to.y - s.lift.y) * f}));
    ++s.phase;
    return;
  }
  in.PointerMove(s.to);
  in.PointerUp(s.to);
  s.phase = 0;
  ++s.drops;
}

}  // namespace game
