/*
 * Runs the guided board lesson and the two panels that explain lessons, joined by events rather
 * than direct calls. LevelTutorial waits out a delay, then for an idle board, freezes everything
 * but its marked pieces and raises the show event; a press on one of them hides it again.
 * LevelTutorialUIManager shows the text, and BoosterTutorialManager the booster hand, each taking
 * a hold while visible. TutorialTime counts holds so that overlapping ones stop the clock once and
 * restart it when the last is released.
 */
#include "engine/reflect/Registry.h"
#include "board/tutorials/LevelTutorial.h"

#include <spdlog/spdlog.h>

#include "board/GameGrid.h"
#include "board/GamePiece.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/Data.h"
#include "framework/runner/App.h"
#include "shell/localization/Localization.h"

namespace game {

namespace {
void SetShown(const engine::ObjectRef<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.Get()) g->SetActive(on);
}
// Does nothing for an object without a RectTransform, so it has no effect outside the UI.
void Anchor(engine::GameObject* o, engine::Vec2 p) {
  if (auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr) rt->SetAnchoredPosition(p);
}
}  // namespace

// ---- time ----

void TutorialTime::Hold() {
  // Just the first hold saves the scale. With the game at 1, a second hold would otherwise save
  // the 0 set by the first, and the speed to return to would be lost.
  if (holds_++ == 0) {
    scale_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
  }
}

void TutorialTime::Release() {
  // An extra release is ignored; a negative count would make the next Hold miss the 0 that stops
  // the clock.
  if (holds_ <= 0) return;
  // A saved scale of 0 is replaced by 1, so the last release does set time running.
  if (--holds_ == 0) engine::Time::SetTimeScale(scale_ > 0 ? scale_ : 1);
}

// ---- board tutorial ----

namespace {
engine::Ref<LevelTutorial>& ShowingNow() {
  static engine::Ref<LevelTutorial> t;
  return t;
}
}  // namespace

// The slot keeps the last lesson shown, even after it hides, so showing_ decides whether it
// counts.
LevelTutorial* LevelTutorial::Showing() {
  LevelTutorial* t = ShowingNow().Get();
  return t && t->showing_ ? t : nullptr;
}

bool LevelTutorial::IsShowed() const { return Data::Get<bool>(id + "_is_showed", false); }

void LevelTutorial::OnLevelWin() {
  // Written on a win and not on showing, so a lesson seen in a level that was then lost comes back
  // next time.
  if (!id.empty()) Data::Set(id + "_is_showed", true);
}

void LevelTutorial::Initialize() {
  SceneEntity::Initialize();
  SetShown(broad, false);
  if (IsShowed()) return;
  engine::Ref<LevelTutorial> self = this;
  // The delay just arms the lesson; Tick does the showing, because the board may still be moving
  // when the time is up.
  delayShow_ = App::Delay(timeDelayShow, [self] {
    if (LevelTutorial* t = self.Get()) t->waiting_ = true;
  });
}

void LevelTutorial::Tick() {
  if (!waiting_ || showing_) return;
  GameGrid* grid = gameGrid.Get();
  // A board still filling or swapping would move the marked pieces away: wait until it settles.
  if (grid && !grid->model().IsIdle()) return;
  // Cleared before Show, so a lesson that finds no board or no piece gives up after one warning
  // instead of trying again each tick. A missing board gets past the idle test above and is
  // reported there.
  waiting_ = false;
  Show();
}

void LevelTutorial::Show() {
  GameGrid* grid = gameGrid.Get();
  if (!grid) {
    spdlog::warn("[LevelTutorial] '{}' has no board to mark pieces on; it is not shown", id);
    return;
  }
  // The pieces are collected before anything is frozen or raised, so both early returns leave the
  // board and the input as they were.
  listPieces_.clear();
  for (const TutorialCell& c : listPiecePos)
    if (GamePiece* p = grid->GetPiece(c.x, c.y)) listPieces_.push_back(p);
  if (listPieces_.empty()) {
    // Freezing the board with nothing to press would leave the player stuck.
    spdlog::warn("[LevelTutorial] '{}' marks no piece on this board; it is not shown", id);
    return;
  }
  showing_ = true;
  ShowingNow() = this;
  // Freeze first, then reactivate the marked pieces below; the other order would leave nothing to
  // press.
  grid->ActiveAll(false);
  // Paired with the true raised by Hide, or by CleanUp if the lesson is torn down while showing.
  if (onChangeInputEvent) onChangeInputEvent->Raise(false);
  for (const auto& p : listPieces_) grid->model().SetActive(p->Handle(), true);
  SetShown(broad, true);
  if (onChangeBoardPosition) onChangeBoardPosition->Raise(boradPosition);
  if (onShowLevelTutorial) onShowLevelTutorial->Raise(desc);
  for (const auto& p : listPieces_)
    if (p) p->HighlightOn(grid->highlightSortingOrder);
}

void LevelTutorial::OnPieceSelect(GamePiece* const& piece) {
  if (!showing_ || !piece) return;
  bool marked = false;
  for (const auto& p : listPieces_) marked = marked || p.Get() == piece;
  if (!marked) return;
  GameGrid* grid = piece->GameGridRef();
  const BoardModel::Piece* mp = grid ? grid->model().Get(piece->Handle()) : nullptr;
  // A marked piece that is inactive or not available does not end the lesson; the player has to
  // press one that can respond.
  if (!mp || !mp->active || !grid->model().IsAvailable(*mp)) return;
  // Hidden before the callbacks run, so they see the board released and may freeze it again, as
  // SwapLevelTutorial does.
  Hide();
  // Iterating over a copy lets a callback add to the list or clear it without breaking the loop.
  auto callbacks = OnHideTutorialEvent;
  for (auto& fn : callbacks)
    if (fn) fn();
}

// Gives the board and input back and takes the highlights off. It does not run
// OnHideTutorialEvent; OnPieceSelect does that, so the next step follows a real press.
void LevelTutorial::Hide() {
  showing_ = false;
  if (GameGrid* grid = gameGrid.Get()) grid->ActiveAll(true);
  SetShown(broad, false);
  for (const auto& p : listPieces_)
    if (p) p->HighlightOff();
  if (onHideLevelTutorial) onHideLevelTutorial->Raise();
  if (onChangeInputEvent) onChangeInputEvent->Raise(true);
}

void LevelTutorial::DoEnable() {
  SceneEntity::DoEnable();
  // One guard covers both subscriptions, which last until the lesson is disabled and are made anew
  // on the next enable.
  if (SubscribedUntilDisable()) return;
  if (pieceSelectEvent)
    KeepUntilDisable(pieceSelectEvent->AddListener(PieceSelectEvent::TypedCallback::Bind<&LevelTutorial::OnPieceSelect>(this)));
  if (onLevelWin) KeepUntilDisable(onLevelWin->AddListener(LevelWinEvent::TypedCallback::Bind<&LevelTutorial::OnLevelWinEvent>(this)));
}

void LevelTutorial::CleanUp() {
  // Cancelled first, so the delay cannot arm a lesson that is being torn down.
  delayShow_.Cancel();
  waiting_ = false;
  // The board and input are given back just if this lesson took them. The follow-up callbacks are
  // skipped, since no piece was pressed.
  if (showing_) {
    showing_ = false;
    if (GameGrid* grid = gameGrid.Get()) grid->ActiveAll(true);
    if (onChangeInputEvent) onChangeInputEvent->Raise(true);
  }
  // Raised even when nothing was showing, so listeners have to accept a hide without a show before
  // it.
  if (onHideLevelTutorial) onHideLevelTutorial->Raise();
  SceneEntity::CleanUp();
}

// The field onLevelWin and the method OnLevelWin differ in one capital letter: the first is the
// event listened to, the second marks the lesson as seen.
void LevelTutorial::Reflect(engine::TypeBuilder<LevelTutorial>& t) {
  t.Base<SceneEntity>();
  t.Field("broad", &LevelTutorial::broad)
      .Field("gameGrid", &LevelTutorial::gameGrid)
      .Field("listPiecePos", &LevelTutorial::listPiecePos)
      .Field("timeDelayShow", &LevelTutorial::timeDelayShow)
      .Field("desc", &LevelTutorial::desc)
      .Field("boradPosition", &LevelTutorial::boradPosition)
      .Field("onShowLevelTutorial", &LevelTutorial::onShowLevelTutorial)
      .Field("onHideLevelTutorial", &LevelTutorial::onHideLevelTutorial)
      .Field("onChangeInputEvent", &LevelTutorial::onChangeInputEvent)
      .Field("onChangeBoardPosition", &LevelTutorial::onChangeBoardPosition)
      .Field("pieceSelectEvent", &LevelTutorial::pieceSelectEvent)
      .Field("onLevelWin", &LevelTutorial::onLevelWin);
  t.Method("OnLevelWin", &LevelTutorial::OnLevelWin);
}

// ---- text panel ----

void LevelTutorialUIManager::Awake() {
  SceneEntity::Awake();
  SetShown(broad, false);
  SetShown(bg, false);
  // Subscribed until destruction rather than until disable, so the panel still hears the show
  // event after being switched off.
  if (SubscribedUntilDestroy()) return;
  if (onShowLevelTutorial)
    KeepUntilDestroy(onShowLevelTutorial->AddListener(StringGameEvent::TypedCallback::Bind<&LevelTutorialUIManager::OnShow>(this)));
  if (onHideLevelTutorial) KeepUntilDestroy(onHideLevelTutorial->AddListener(GameEvent::Callback::Bind<&LevelTutorialUIManager::OnHide>(this)));
  if (onChangeBoardPosition)
    KeepUntilDestroy(onChangeBoardPosition->AddListener(BoardPositionGameEvent::TypedCallback::Bind<&LevelTutorialUIManager::OnMove>(this)));
}

void LevelTutorialUIManager::CleanUp() {
  // A panel destroyed while open gets no OnHide, so the hold is given up here or the game would
  // stay stopped.
  hold_.Drop();
  SceneEntity::CleanUp();
}

void LevelTutorialUIManager::OnShow(const std::string& desc) {
  SetShown(broad, true);
  SetShown(bg, true);
  // An empty description leaves the label with the text it already has.
  if (LocalizedText* t = txtDesc.Get(); t && !desc.empty()) t->SetText(desc);
  hold_.Take();
}

void LevelTutorialUIManager::OnHide() {
  hold_.Drop();
  SetShown(broad, false);
  SetShown(bg, false);
}

// Moves the whole panel, unlike BoosterTutorialManager::OnMove, which shifts the description alone
// and leaves the hand on its target.
void LevelTutorialUIManager::OnMove(const engine::Vec2& position) { Anchor(broad.Get(), position); }

void LevelTutorialUIManager::Reflect(engine::TypeBuilder<LevelTutorialUIManager>& t) {
  t.Base<SceneEntity>();
  t.Field("broad", &LevelTutorialUIManager::broad)
      .Field("bg", &LevelTutorialUIManager::bg)
      .Field("txtDesc", &LevelTutorialUIManager::txtDesc)
      .Field("onShowLevelTutorial", &LevelTutorialUIManager::onShowLevelTutorial)
      .Field("onHideLevelTutorial", &LevelTutorialUIManager::onHideLevelTutorial)
      .Field("onChangeBoardPosition", &LevelTutorialUIManager::onChangeBoardPosition);
}

// ---- booster hand ----

void BoosterTutorialManager::Initialize() {
  SceneEntity::Initialize();
  SetShown(broad, false);
  if (SubscribedUntilDestroy()) return;
  if (startEvent)
    KeepUntilDestroy(startEvent->AddListener(BoosterTutorialStartEvent::TypedCallback::Bind<&BoosterTutorialManager::OnStart>(this)));
  if (hideEvent) KeepUntilDestroy(hideEvent->AddListener(GameEvent::Callback::Bind<&BoosterTutorialManager::OnHide>(this)));
  if (onChangeBoardPosition)
    KeepUntilDestroy(onChangeBoardPosition->AddListener(BoardPositionGameEvent::TypedCallback::Bind<&BoosterTutorialManager::OnMove>(this)));
}

void BoosterTutorialManager::CleanUp() {
  // Covers teardown while the hand is still up, when no hide event has come to end the hold.
  hold_.Drop();
  SceneEntity::CleanUp();
}

// Shows the hint and the hand, then stops the game until OnHide or CleanUp drops the hold.
void BoosterTutorialManager::OnStart(const BoosterTutorialInfo& info) {
  SetShown(broad, true);
  SetShown(hand, true);
  // The hint is a text key like every other text of the screen: it is shown translated.
  if (LocalizedText* t = txtDesc.Get()) t->SetText(info.desc);
  if (engine::GameObject* h = hand.Get()) {
    // Set on the transform directly, not through Anchor: the info carries a position for the
    // object itself, not an anchored offset.
    h->transform().SetPosition(info.position);
  }
  hold_.Take();
}

// Leaves the hand object's own active flag as it is; OnStart switches both on again for the next
// hint.
void BoosterTutorialManager::OnHide() {
  SetShown(broad, false);
  hold_.Drop();
}

void BoosterTutorialManager::OnMove(const engine::Vec2& position) { Anchor(broadDesc.Get(), position); }

void BoosterTutorialManager::Reflect(engine::TypeBuilder<BoosterTutorialManager>& t) {
  t.Base<SceneEntity>();
  t.Field("broad", &BoosterTutorialManager::broad)
      .Field("broadDesc", &BoosterTutorialManager::broadDesc)
      .Field("hand", &BoosterTutorialManager::hand)
      .Field("txtDesc", &BoosterTutorialManager::txtDesc)
      .Field("startEvent", &BoosterTutorialManager::startEvent)
      .Field("hideEvent", &BoosterTutorialManager::hideEvent)
      .Field("onChangeBoardPosition", &BoosterTutorialManager::onChangeBoardPosition);
}

}  // namespace game
