/*
 * Runs the lessons that hold back a booster button and later offer it with a guide. The base class
 * hides the button on Initialize, and ShowTutorial reveals it after a delay; the derived lessons
 * decide when to call that: on a trigger zone, after the board lesson, or after a wait. The bomb
 * and shuffle lessons then react once to the booster's use, by pointing at marked pieces or by
 * exchanging boards. A level win sets the shared variable that IsDone reads, which stops further
 * showings.
 */
#include "engine/reflect/Registry.h"
#include "board/tutorials/BoosterLessons.h"

#include <spdlog/spdlog.h>

#include "board/GameGrid.h"
#include "board/GamePiece.h"
#include "framework/data/Data.h"
#include "framework/runner/App.h"
#include "gameplay/TriggerRelay.h"
#include "gameplay/ICheck.h"

namespace game {

namespace {
void SetShown(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void ShowGrid(GameGrid* g, bool on) {
  if (g) g->gameObject()->SetActive(on);
}
// One slot shared by the bomb lessons; a later lesson that points replaces the earlier one. It is
// not cleared when a lesson ends, so Showing checks the lesson's own state as well.
engine::Ref<BombLevelTutorial>& BombShowingNow() {
  static engine::Ref<BombLevelTutorial> t;
  return t;
}
}  // namespace

// ---- base ----

void BoosterLevelTutorial::Initialize() {
  SceneEntity::Initialize();
  // Kept until destruction, so a win still counts while the lesson is disabled. The guard stops a
  // repeated Initialize from subscribing twice.
  if (levelWinEvent && !SubscribedUntilDestroy())
    KeepUntilDestroy(levelWinEvent->AddListener(LevelWinEvent::TypedCallback::Bind<&BoosterLevelTutorial::OnLevelWin>(this)));
  if (showButtonEvent) {
    showButtonEvent->Raise(false);
    // Remembers that this lesson hid the button, so DoDisable does not raise the event for one
    // that had no part in it.
    buttonHidden_ = true;
  }
}

// The board position changes at once; the button and the guide follow together after
// timeDelayShow. A second call before then kills the first, so the guide starts once.
void BoosterLevelTutorial::ShowTutorial() {
  if (IsDone()) return;
  if (onChangeBoardPosition) onChangeBoardPosition->Raise(boradPosition);
  // The callback captures the two events rather than this, so it reads no field of the lesson when
  // it fires.
  engine::AssetRef<BoolGameEvent> button = showButtonEvent;
  engine::AssetRef<GameEvent> guided = showTutorialEvent;
  delay_.Kill();
  delay_ = engine::Tween::DelayedCall(this, timeDelayShow, [button, guided] {
             if (button) button->Raise(true);
             if (guided) guided->Raise();
           }).SetUpdate(true);
}

void BoosterLevelTutorial::OnLevelWin(const LevelWinInfo&) {
  // Without this variable assigned, IsDone stays false and the lesson runs again whenever its
  // level is played.
  if (showTutorialComplete) showTutorialComplete->SetValue(true);
}

void BoosterLevelTutorial::DoDisable() {
  SceneEntity::DoDisable();
  // Killed before the button is restored, so a pending ShowTutorial cannot start the guide after
  // the lesson is gone.
  delay_.Kill();
  // The button belongs to the gameplay screen: the levels after this one show it again.
  if (buttonHidden_ && showButtonEvent) showButtonEvent->Raise(true);
  buttonHidden_ = false;
}


// The strings are separate from the C++ names: renaming a member leaves its registered name as it
// was, spelling included.
void BoosterLevelTutorial::Reflect(engine::TypeBuilder<BoosterLevelTutorial>& t) {
  t.Base<SceneEntity>();
  t.Field("levelWinEvent", &BoosterLevelTutorial::levelWinEvent)
      .Field("showTutorialEvent", &BoosterLevelTutorial::showTutorialEvent)
      .Field("showButtonEvent", &BoosterLevelTutorial::showButtonEvent)
      .Field("showTutorialComplete", &BoosterLevelTutorial::showTutorialComplete)
      .Field("timeDelayShow", &BoosterLevelTutorial::timeDelayShow)
      .Field("boradPosition", &BoosterLevelTutorial::boradPosition)
      .Field("onChangeBoardPosition", &BoosterLevelTutorial::onChangeBoardPosition);
  t.Method("ShowTutorial", &BoosterLevelTutorial::ShowTutorial);
}

// ---- bomb ----

BombLevelTutorial* BombLevelTutorial::Showing() {
  BombLevelTutorial* t = BombShowingNow().Get();
  // Release drops the hold but keeps marked_, so the hold is what tells a running lesson from a
  // finished one.
  return t && t->hold_.Held() && !t->marked_.empty() ? t : nullptr;
}

void BombLevelTutorial::DoEnable() {
  BoosterLevelTutorial::DoEnable();
  TriggerRelay* zone = triggerZone.Get();
  if (IsDone()) {
    // A finished lesson closes its zone and returns before subscribing to anything, so neither
    // spawned objects nor presses reach it.
    if (zone) zone->gameObject()->SetActive(false);
    return;
  }
  // The handler captures a bare this, so enter_ has to be reset when the lesson is disabled.
  if (zone) enter_ = zone->OnEnter2DEvent.Connect(zone->Id(), [this](engine::Collider2D* c) { OnEnter(c); });
  SetShown(hand.Get(), false);
  if (pieceSelectEvent && !SubscribedUntilDisable())
    KeepUntilDisable(pieceSelectEvent->AddListener(PieceSelectEvent::TypedCallback::Bind<&BombLevelTutorial::OnPieceSelect>(this)));
}

void BombLevelTutorial::DoDisable() {
  BoosterLevelTutorial::DoDisable();
  enter_.Reset();
  // Leaving in the middle of the lesson must give up the hold, or the game would stay stopped with
  // no lesson to release it.
  hold_.Drop();
}

void BombLevelTutorial::OnEnter(engine::Collider2D* other) {
  engine::GameObject* o = other ? other->gameObject() : nullptr;
  // targetLayer is a bit mask: an object on layer 3 passes if bit 8 is set. The default mask has
  // 32 bits set and accepts layers 0 to 31.
  if (!o || !(targetLayer & (1u << uint32_t(o->layer)))) return;
  // Searched up through the parents because the collider may sit on a child of the object that
  // carries the check.
  ICheck* check = o->GetComponentInParent<ICheck>();
  if (!check || check->IsChecked()) return;
  // Closing the zone first keeps later objects from starting the lesson again.
  if (TriggerRelay* zone = triggerZone.Get()) zone->gameObject()->SetActive(false);
  ShowTutorial();
}

void BombLevelTutorial::OnBombUse() {
  if (isUseFree_ || IsDone()) return;
  // Not reset anywhere, so a second bomb in the same level gets no pointing hand.
  isUseFree_ = true;
  PointAtMarkedSoon(0.01f);
}

void BombLevelTutorial::PointAtMarkedSoon(float delay) {
  engine::Ref<BombLevelTutorial> self = this;
  // The lesson may be destroyed during the delay, so the callback goes through a reference and
  // does nothing once it is gone.
  engine::Tween::DelayedCall(this, delay, [self] {
    if (BombLevelTutorial* t = self.Get()) t->PointAtMarked();
  }).SetUpdate(true);
}

// Waits in steps of 0.05 until the boards in listGrid are idle, then freezes them, reactivates the
// marked cells of `grid` and takes the hold. Release undoes this, either on a press of a marked
// piece or at once when no piece was found.
void BombLevelTutorial::PointAtMarked() {
  // The hand holds the game: a board still refilling would freeze its pieces on their way, out of
  // reach of a press (a moving piece takes none), so the hand waits for the boards to settle.
  for (const auto& g : listGrid)
    if (GameGrid* grid = g.Get(); grid && !grid->model().IsIdle()) return PointAtMarkedSoon(0.05f);
  SetShown(hand.Get(), true);
  hold_.Take();
  BombShowingNow() = this;
  for (const auto& g : listGrid)
    if (GameGrid* grid = g.Get()) {
      grid->HighLightAllOff();
      // Has to come before the marked pieces are activated below, or it would switch them off
      // again.
      grid->ActiveAll(false);
    }
  marked_.clear();
  if (GameGrid* grid = this->grid.Get())
    for (const TutorialCell& c : listPiecePos)
      if (GamePiece* p = grid->GetPiece(c.x, c.y)) {
        p->HighlightOn(grid->highlightSortingOrder);
        // The model's active flag is what SwapInput::PressPiece tests, so this is what makes the
        // marked piece pressable.
        grid->model().SetActive(p->Handle(), true);
        marked_.push_back(p);
      }
  if (marked_.empty()) {
    // Nothing left at the marked cells: a frozen board with nothing to press would hold the
    // game for good, so the bomb goes to whichever piece the player picks.
    spdlog::warn("[BombLevelTutorial] no piece at the marked cells; the board stays free");
    Release();
  }
}

void BombLevelTutorial::OnPieceSelect(GamePiece* const& piece) {
  // After Release the hold is gone, so later presses in the level pass through without effect.
  if (!hold_.Held() || !piece) return;
  bool marked = false;
  for (const auto& p : marked_) marked = marked || p.Get() == piece;
  if (!marked) return;
  Release();
}

void BombLevelTutorial::Release() {
  hold_.Drop();
  for (const auto& g : listGrid)
    if (GameGrid* grid = g.Get()) {
      grid->HighLightAllOff();
      grid->ActiveAll(true);
    }
  SetShown(hand.Get(), false);
  // Closed here too, because the bomb may be used before an object has reached the zone; a later
  // arrival would otherwise call ShowTutorial.
  if (TriggerRelay* zone = triggerZone.Get()) zone->gameObject()->SetActive(false);
}

void BombLevelTutorial::Reflect(engine::TypeBuilder<BombLevelTutorial>& t) {
  t.Base<BoosterLevelTutorial>();
  t.Field("triggerZone", &BombLevelTutorial::triggerZone)
      .Field("targetLayer", &BombLevelTutorial::targetLayer)
      .Field("listGrid", &BombLevelTutorial::listGrid)
      .Field("grid", &BombLevelTutorial::grid)
      .Field("hand", &BombLevelTutorial::hand)
      .Field("listPiecePos", &BombLevelTutorial::listPiecePos)
      .Field("pieceSelectEvent", &BombLevelTutorial::pieceSelectEvent);
  t.Method("OnBombUse", &BombLevelTutorial::OnBombUse);
}

// ---- shuffle ----

void SwapLevelTutorial::Initialize() {
  BoosterLevelTutorial::Initialize();
  LevelTutorial* lesson = tutorial.Get();
  // Off by default, and switched on again below just for a lesson not yet done, so a completed one
  // plays on the first board without guidance.
  if (lesson) lesson->gameObject()->SetActive(false);
  ShowGrid(grid.Get(), true);
  ShowGrid(gridSwap.Get(), false);
  if (IsDone() || !lesson) return;
  lesson->gameObject()->SetActive(true);
  // This is the key LevelTutorial::IsShowed reads; left true, it would make that lesson's
  // Initialize return before starting its delay.
  if (!lesson->id.empty()) Data::Set(lesson->id + "_is_showed", false);  // the board lesson runs every time
  engine::Ref<SwapLevelTutorial> self = this;
  lesson->OnHideTutorialEvent.push_back([self] {
    SwapLevelTutorial* t = self.Get();
    if (!t) return;
    // LevelTutorial runs these callbacks after Hide has reactivated the board, so freezing it here
    // has the last word and leaves the shuffle as the next step.
    if (GameGrid* g = t->grid.Get()) g->ActiveAll(false);
    t->ShowTutorial();
  });
}

void SwapLevelTutorial::OnSwapUsing() {
  if (isUseFree_ || IsDone()) return;
  isUseFree_ = true;
  // References to the boards are captured instead of this, so the exchange needs nothing from the
  // lesson when it fires.
  engine::Ref<GameGrid> from = grid.Get(), to = gridSwap.Get();
  engine::Tween::DelayedCall(this, timeSwap, [from, to] {
    ShowGrid(from.Get(), false);
    ShowGrid(to.Get(), true);
  }).SetUpdate(true);
}

void SwapLevelTutorial::Reflect(engine::TypeBuilder<SwapLevelTutorial>& t) {
  t.Base<BoosterLevelTutorial>();
  t.Field("tutorial", &SwapLevelTutorial::tutorial)
      .Field("timeSwap", &SwapLevelTutorial::timeSwap)
      .Field("grid", &SwapLevelTutorial::grid)
      .Field("gridSwap", &SwapLevelTutorial::gridSwap);
  t.Method("OnSwapUsing", &SwapLevelTutorial::OnSwapUsing);
}

// ---- time ----

void TimeLevelTutorial::DoEnable() {
  BoosterLevelTutorial::DoEnable();
  // Re-enabling starts a full new wait. With the defaults the button appears about 5.5 s after
  // enabling: 5 here plus 0.5 in ShowTutorial.
  wait_.Cancel();
  engine::Ref<TimeLevelTutorial> self = this;
  wait_ = App::Delay(timeShowWarring, [self] {
    if (TimeLevelTutorial* t = self.Get()) t->ShowTutorial();
  });
}

void TimeLevelTutorial::DoDisable() {
  BoosterLevelTutorial::DoDisable();
  // The base class kills only its own tween; this wait is separate and would still call
  // ShowTutorial on a disabled lesson.
  wait_.Cancel();
}

void TimeLevelTutorial::Reflect(engine::TypeBuilder<TimeLevelTutorial>& t) {
  t.Base<BoosterLevelTutorial>();
  t.Field("timeShowWarring", &TimeLevelTutorial::timeShowWarring);
}

// ---- board switcher ----

void SwapLevelTool::OnSwapUsing() {
  if (isFirstUse_) return;
  isFirstUse_ = true;
  // The lists are copied as references, so boards destroyed before the delay ends are skipped by
  // ShowGrid's null test.
  std::vector<engine::Ref<GameGrid>> from, to;
  for (const auto& g : grids) from.push_back(g.Get());
  for (const auto& g : gridSwaps) to.push_back(g.Get());
  engine::Tween::DelayedCall(gameObject(), timeSwap, [from, to] {
    for (const auto& g : from) ShowGrid(g.Get(), false);
    // Showing comes after hiding, so a board listed in both groups ends up visible.
    for (const auto& g : to) ShowGrid(g.Get(), true);
  }).SetUpdate(true);
}

void SwapLevelTool::Reflect(engine::TypeBuilder<SwapLevelTool>& t) {
  t.Field("timeSwap", &SwapLevelTool::timeSwap).Field("grids", &SwapLevelTool::grids).Field("gridSwaps", &SwapLevelTool::gridSwaps);
  t.Method("OnSwapUsing", &SwapLevelTool::OnSwapUsing);
}

}  // namespace game
