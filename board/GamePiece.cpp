/*
 * Runs the scene side of one board piece: its input, blocker, travel, colour, break and reuse,
 * plus the multi-cell items. The model decides and these components follow: presses go to the
 * model through the piece's handle, while moves, colours and clears come back as calls that
 * animate the object over later frames. Moving and colliding are tied together, because a
 * travelling brick has its colliders off and must find its cell free of dynamic bodies before it
 * closes again. A reused view goes through the ResetForReuse methods and needs Init again before
 * it answers for a board cell.
 */
#include "engine/reflect/Registry.h"
#include "board/GamePiece.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "board/GameGrid.h"
#include "board/elements/ElementPiece.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "framework/variables/MissionVariable.h"
#include "ui/effects/ParticleEffect.h"
#include "shell/sound/SoundData.h"
#include "ui/effects/ObjectPool.h"

namespace game {

namespace {
// One frame of a straight move of a board piece from `start` to `end` over `time` seconds, `t` the
// time spent so far. True once the piece sits on `end`.
bool StepLocalMove(engine::Transform& tr, engine::Vec2 start, engine::Vec2 end, float time, float& t) {
  // The position is set before `t` grows, so the first call draws the start. With time 0.1 and
  // frames of 0.04 s, the calls draw 0, 0.4 and 0.8 of the way, and the fourth (t = 0.12) lands
  // exactly on `end`. A time of zero or less lands on the first call.
  if (t <= time && time > 0) {
    const float k = std::clamp(t / time, 0.0f, 1.0f);
    tr.SetLocalPosition({start.x + (end.x - start.x) * k, start.y + (end.y - start.y) * k});
    t += engine::Time::deltaTime();
    return false;
  }
  tr.SetLocalPosition(end);
  return true;
}
}  // namespace

// ---------------------------------------------------------------- PieceColliders

const std::vector<engine::Collider2D*>& PieceColliders::Of(engine::GameObject* o) {
  // The cached list holds while the component count is unchanged and each stored id still resolves
  // to the same collider. The id check catches a collider swapped for another component, which
  // leaves the count equal, and it never dereferences an old pointer.
  bool stale = o->components().size() != components_;
  for (size_t i = 0; i < ids_.size() && !stale; ++i) stale = engine::Object::Resolve(ids_[i]) != list_[i];
  if (stale) {
    list_.clear();
    o->GetComponents(list_);
    ids_.clear();
    for (engine::Collider2D* c : list_) ids_.push_back(c->Id());
    components_ = o->components().size();
  }
  return list_;
}

// Call this after the object's components were given new ids: the old ids would no longer match
// and force a new search. The known colliders are compared by address only, so a pointer that has
// gone is never followed.
void PieceColliders::Renamed(const engine::GameObject* o) {
  const auto& comps = o->components();
  bool same = comps.size() == components_;
  for (size_t i = 0; i < list_.size() && same; ++i)
    same = std::any_of(comps.begin(), comps.end(), [&](const auto& c) { return c.get() == list_[i]; });
  if (!same) {
    // No real component count equals this value, so Of() sees the list as stale.
    components_ = size_t(-1);  // found again at the next use
    return;
  }
  for (size_t i = 0; i < list_.size(); ++i) ids_[i] = list_[i]->Id();
}

void PieceColliders::SetEnabled(engine::Collider2D* c, bool on) { c->SetEnabled(on); }

// ---------------------------------------------------------------- GamePiece

int GamePiece::X() const {
  // The cell is read from the model on each call, so it is never out of step with the board. -1
  // means no board, or a handle the model no longer knows.
  const auto* p = grid_ ? grid_->model().Get(handle_) : nullptr;
  return p ? p->x : -1;
}
int GamePiece::Y() const {
  const auto* p = grid_ ? grid_->model().Get(handle_) : nullptr;
  return p ? p->y : -1;
}

void GamePiece::Init(PieceHandle h, GameGrid* grid, PieceType type) {
  handle_ = h;
  grid_ = grid;
  _type = type;
  // Looked up once per Init; each stays null when the piece kind lacks that part.
  movable_ = GetComponent<MovablePiece>();
  color_ = GetComponent<ColorPiece>();
  clearable_ = GetComponent<ClearablePiece>();
}

ElementPiece* GamePiece::Element() const { return grid_ ? grid_->ElementOf(handle_) : nullptr; }

void GamePiece::SetPieceAlpha(float alpha) {
  std::vector<engine::SpriteRenderer*> sprites;
  gameObject()->GetComponents(sprites);
  for (auto* s : sprites) s->color.a = alpha;
}

void GamePiece::HighlightOn(int highlightSortingOrder) {
  // A second call would save the highlight order as the original one, and HighlightOff could then
  // never restore the real orders.
  if (isHighlighted_) return;
  std::vector<engine::SpriteRenderer*> sprites;
  gameObject()->GetComponents(sprites);
  originalLayers_.clear();
  for (auto* s : sprites) {
    originalLayers_.push_back(s->sortingOrder);
    s->sortingOrder = highlightSortingOrder;
  }
  // The element rides just above its piece on the highlight layer.
  if (ElementPiece* e = Element()) e->SetLayer(highlightSortingOrder + 1);
  isHighlighted_ = true;
}

void GamePiece::HighlightOff() {
  if (!isHighlighted_) return;
  std::vector<engine::SpriteRenderer*> sprites;
  gameObject()->GetComponents(sprites);
  // Orders are matched by renderer position in the component list, so the renderers must keep
  // their order between On and Off. The double bound covers a changed count.
  for (size_t i = 0; i < sprites.size() && i < originalLayers_.size(); ++i) sprites[i]->sortingOrder = originalLayers_[i];
  if (ElementPiece* e = Element()) e->ResetLayer();
  isHighlighted_ = false;
}

// Cuts the view's ties to its old piece: until the next Init, X() and Y() give -1 and pointer
// input stops at the missing board. `checkBlock_` is left out on purpose of the reset, since
// OnEnable makes that subscription only once.
void GamePiece::ResetForReuse() {
  handle_ = {};
  grid_ = nullptr;
  isHighlighted_ = false;
  originalLayers_.clear();
  selectInstance = nullptr;
  blockerObject_ = {};
  blocker_ = nullptr;
  blockerBreak_ = Subscription();
}

void GamePiece::OnEnable() {
  // Subscribed once and kept while the piece is off (a kept view is enabled again and again);
  // a piece that is off does not look for a blocker.
  if (onCheckBlockEvent && !checkBlock_.Active())
    checkBlock_ = onCheckBlockEvent->Listen([this] {
      if (gameObject() && gameObject()->activeInHierarchy()) GetBlock();
    });
}

void GamePiece::OnDisable() { blockerBreak_ = Subscription(); }

IBlocker* GamePiece::Blocker() const {
  // `blocker_` is a plain interface pointer that cannot tell whether its object lives, so the
  // object's id is resolved first and a destroyed blocker reads as null.
  return blocker_ && engine::Object::Resolve(blockerObject_) ? blocker_ : nullptr;
}

void GamePiece::GetBlock() {
  if (Blocker()) return;  // registered once
  engine::Engine* e = engine::Engine::Current();
  if (!e || !gameObject()) return;
  std::vector<engine::Collider2D*> hits;
  e->physics().OverlapPoint(transform().position(), hits);
  for (engine::Collider2D* c : hits) {
    if (!c->gameObject()) continue;
    // The collider may sit on a child of the blocker, hence the search through the parents. Hits
    // without a blocker are passed over and the first one found wins.
    IBlocker* b = c->gameObject()->GetComponentInParent<IBlocker>();
    // The interface alone has no object id, so the cast reaches the engine object behind it. A
    // blocker that is not an engine object is skipped, as its lifetime could not be checked.
    auto* obj = dynamic_cast<engine::Object*>(b);
    if (!b || !obj) continue;
    blocker_ = b;
    blockerObject_ = obj->Id();
    blockerBreak_ = b->OnBreak([this] { OnBlockBreak(); });
    if (grid_) grid_->TrackBlocker(handle_);
    return;
  }
}

void GamePiece::OnBlockBreak() {
  IBlocker* b = Blocker();
  if (!grid_ || !b) return;
  // A blocker that clears its piece has it destroyed and a refill requested first. In both cases
  // the blocked state is updated before ClearGamePiece, which depends on it.
  if (b->IsClearWhenBreak()) {
    grid_->model().DestroyPiece(handle_);
    grid_->model().RequestRefill();
  }
  // Does nothing while the blocker still reports itself active, so the piece is cleared once.
  grid_->model().SetBlocked(handle_, b->IsActive());
  grid_->model().ClearGamePiece(handle_);
}

void GamePiece::OnPointerDown(engine::Vec2 position) {
  if (onPieceSelect) onPieceSelect->Raise(this);
  if (!grid_) return;
  // The element hears every press, also one that cannot move the piece it blocks.
  if (ElementPiece* e = Element()) e->OnClick(gameObject());
  // The press and the later drags must both be in board units, so that the distance between them
  // can be compared with the model's thresholds.
  grid_->model().PressPiece(handle_, grid_->ToBoardUnits(position));
  // The marker shows only when the press started a drag of this piece.
  if (!selectTemplate.empty() && !selectInstance.Get() && grid_->model().pressedPiece() == handle_)
    selectInstance = engine::SceneLoader::Instantiate(selectTemplate, gameObject()->scene(), gameObject());
}

void GamePiece::OnPointerDrag(engine::Vec2 position) {
  if (!grid_) return;
  const auto* p = grid_->model().Get(handle_);
  // No handle is passed to DragPiece: the model remembers which piece was pressed, and this piece
  // only filters out drags it may not take part in.
  if (!p || !p->active || p->isSelect || !grid_->model().IsAvailable(*p)) return;
  grid_->model().DragPiece(grid_->ToBoardUnits(position));
}

void GamePiece::OnPointerEnter(engine::Vec2) {
  if (!grid_) return;
  const auto* p = grid_->model().Get(handle_);
  if (!p || !grid_->model().IsAvailable(*p)) return;
  if (grid_->model().state() != GameState::Animating) grid_->model().EnterPiece(handle_);
}

void GamePiece::OnPointerUp(engine::Vec2) {
  if (!grid_) return;
  const auto* p = grid_->model().Get(handle_);
  // Only a piece that is known but inactive stops here. When the handle no longer resolves, the
  // release still reaches the model, so a press does not outlast its piece.
  if (p && !p->active) return;
  if (engine::GameObject* marker = selectInstance.Get()) engine::Destroy(marker);
  selectInstance = nullptr;
  grid_->model().ReleasePiece();
}

void GamePiece::Reflect(engine::TypeBuilder<GamePiece>& t) {
  t.Field("onPieceSelect", &GamePiece::onPieceSelect)
      .Field("onCheckBlockEvent", &GamePiece::onCheckBlockEvent)
      .Field("selectTemplate", &GamePiece::selectTemplate)
      .Field("score", &GamePiece::score)
      .Field("_type", &GamePiece::_type);
  t.Method("GetBlock", &GamePiece::GetBlock).Method("OnBlockBreak", &GamePiece::OnBlockBreak);
}

// ---------------------------------------------------------------- MovablePiece

void MovablePiece::MoveToLocal(engine::Vec2 localTarget, float time) {
  // Starting from where the piece is now lets a new target arrive in mid-move without a jump.
  start_ = transform().localPosition();
  end_ = localTarget;
  time_ = time;
  t_ = 0;
  // Colliders go off at the start of a run only; a retargeted move already has them off.
  if (!isMoving_) colliders_.SetEnabled(gameObject(), false);
  // A waiting brick may be on the open layer. It must get its own layer back before moving, or the
  // next arrival would record the open layer as its own.
  if (waitingToClose_ && ownLayer_ >= 0) SetLayer(ownLayer_);
  isMoving_ = true;
  waitingToClose_ = false;
  // An instant move lands within this call. The flags above must be set first, because Update
  // reads them.
  if (time_ <= 0) Update();
}

void MovablePiece::ResetForReuse() {
  colliders_.Renamed(gameObject());
  isMoving_ = waitingToClose_ = false;
  ownLayer_ = -1;
  waitFrames_ = 0;
  start_ = end_ = {};
  time_ = t_ = 0;
}

void MovablePiece::Update() {
  // A brick that objects still fill looks again every few frames, not every frame: the cells of
  // a board that the stream pours through would otherwise query the world each frame.
  if (waitingToClose_) {
    // The third, sixth, ninth waiting frame and so on look again; the first look was made on
    // arrival.
    if (++waitFrames_ % 3 == 0) TryClose();
    return;
  }
  if (!isMoving_ || !StepLocalMove(transform(), start_, end_, time_, t_)) return;
  isMoving_ = false;
  waitingToClose_ = true;
  waitFrames_ = 0;
  ownLayer_ = gameObject()->layer;
  TryClose();
}

void MovablePiece::SetLayer(int layer) {
  if (gameObject()->layer == layer) return;
  gameObject()->layer = layer;
  // Writing the object's layer field does not by itself reach the colliders, so each one is told.
  for (auto* c : colliders_.Of(gameObject())) c->RefreshLayer();
}

// Ends in one of three ways: a breaking piece gives up waiting, an occupied cell leaves the brick
// waiting, and a free cell closes it on its own layer. Without a physics world the cell counts as
// free.
void MovablePiece::TryClose() {
  auto* c = GetComponent<ClearablePiece>();
  if (c && c->IsBeingCleared()) {
    waitingToClose_ = false;  // a breaking piece stays open
    return;
  }
  engine::Physics2D* physics = engine::Physics2D::Current();
  bool overlapped = false;
  if (physics) {
    // The cell, a little smaller than the brick, so an object resting on the brick below or
    // beside it does not count.
    const engine::Vec2 s = transform().lossyScale();
    // The absolute value keeps the box size positive under a mirrored scale. A brick scaled to 0.5
    // tests a box of 0.4 by 0.4.
    overlapped = physics->OverlapsDynamicBody(transform().position(), {std::fabs(s.x) * 0.8f, std::fabs(s.y) * 0.8f}, 0);
  }
  // The index is looked up by name once and kept; while it is negative, each attempt asks again.
  if (openLayerIndex_ < 0 && physics) openLayerIndex_ = physics->NameToLayer(openLayer);
  const int open = openLayerIndex_;
  if (overlapped) {
    if (open < 0) return;  // no open layer: stay off until the cell is empty
    // The brick collides on the open layer for now. `waitingToClose_` stays true, so Update keeps
    // testing until the cell is free.
    SetLayer(open);
    colliders_.SetEnabled(gameObject(), true);
    return;
  }
  waitingToClose_ = false;
  SetLayer(ownLayer_ >= 0 ? ownLayer_ : gameObject()->layer);
  colliders_.SetEnabled(gameObject(), true);
}

void MovablePiece::Reflect(engine::TypeBuilder<MovablePiece>& t) { t.Field("openLayer", &MovablePiece::openLayer); }

// ---------------------------------------------------------------- ColorPiece

void ColorPiece::SetColor(int color) {
  // The code is stored even when no sprite can be set, as OnBreak counts missions and picks the
  // effect by it. The sprite needs the board, so GamePiece::Init has to come first.
  _color = color;
  auto* g = GetComponent<GamePiece>();
  auto* s = GetComponent<engine::SpriteRenderer>();
  if (!g || !s || !g->GameGridRef()) return;
  // A colour without a sprite keeps the template's.
  if (engine::Sprite* sprite = g->GameGridRef()->SpriteOf(color)) s->sprite = engine::AssetRef<engine::Sprite>(sprite);
}

void ColorPiece::SetNoColor() {
  if (auto* s = GetComponent<engine::SpriteRenderer>()) s->SetEnabled(false);
}

void ColorPiece::Reflect(engine::TypeBuilder<ColorPiece>& t) { t.Field("_color", &ColorPiece::_color); }

// ---------------------------------------------------------------- ClearablePiece

void ClearablePiece::StartClear(int cascade) {
  // A repeated call must not restart the shrink, as it would take the already reduced scale for
  // the base, nor play the sound twice.
  if (clearing_) return;
  clearing_ = true;
  t_ = 0;
  baseScale_ = transform().localScale();
  SoundData* sound = soundBreak.Get();
  // Cascade 1 plays the first combo sound, and cascades past the end repeat the last: with three
  // sounds, cascade 5 gives index 2. Cascade 0 or an empty list keeps `soundBreak`.
  if (cascade > 0 && !soundBreakCombo.empty())
    sound = soundBreakCombo[size_t(std::min<int>(cascade, int(soundBreakCombo.size())) - 1)].Get();
  if (sfxPlayEvent && sound) sfxPlayEvent->Raise(sound);
}

void ClearablePiece::OnBreak() {
  if (breakTotalBrickMission) breakTotalBrickMission->Add(1);
  // From here the objects resting on the brick fall through its cell.
  if (engine::Collider2D* c = col2D.Get())
    c->SetEnabled(false);
  else
    colliders_.SetEnabled(gameObject(), false);
  // A piece without a colour counts only toward the total mission and shows no break effect.
  if (auto* c = GetComponent<ColorPiece>()) {
    if (c->_color == int(ColorType::Red) && breakRedBrickMission) breakRedBrickMission->Add(1);
    if (c->_color == int(ColorType::Green) && breakGreenBrickMission) breakGreenBrickMission->Add(1);
    if (onPieceClearableEvent) onPieceClearableEvent->Raise(PieceClearableInfo{transform().position(), c->_color});
    ShowBreakFx(c->_color);
  }
}

void ClearablePiece::ShowBreakFx(int color) {
  // The colour's effect of the board's current brick skin, from the shared pool, unrotated.
  GamePiece* piece = GetComponent<GamePiece>();
  GameGrid* grid = piece ? piece->GameGridRef() : nullptr;
  engine::GameObject* templ = grid ? grid->GetBreakFx(color) : nullptr;
  if (!templ) return;
  engine::GameObject* at = fxBreakTransform.Get() ? fxBreakTransform.Get() : gameObject();
  // The effect hangs beside the board rather than under the piece, so the piece's shrinking and
  // removal do not affect it.
  engine::GameObject* holder = grid->gameObject()->parent() ? grid->gameObject()->parent() : grid->gameObject();
  engine::GameObject* fx = ObjectPool::Shared().Rent(templ, holder);
  if (!fx) {
    spdlog::error("Error instantiating break effect: the pool gave no copy of '{}'", templ->Name());
    return;
  }
  fx->transform().SetPosition(at->transform().position());
  fx->transform().SetRotation(0);
  // A pooled copy is enabled again, not created: its burst is asked for each time.
  if (auto* burst = fx->GetComponent<ParticleEffect>()) burst->Play();
}

void ClearablePiece::ResetForReuse() {
  colliders_.Renamed(gameObject());
  clearing_ = false;
  t_ = 0;
  baseScale_ = {1, 1};
}

void ClearablePiece::Update() {
  if (!clearing_) return;
  t_ += engine::Time::deltaTime();
  // Held for the delay, then shrinks away over the rest of the clip.
  const float rest = std::max(0.01f, clipLength - timeDelayClear);
  // With a delay of 0.1 and a clip of 0.5, the scale is full until 0.1 s, half at 0.3 s and zero
  // from 0.5 s on. The 0.01 floor on `rest` avoids dividing by zero when the clip is no longer
  // than the delay.
  const float k = t_ <= timeDelayClear ? 1.0f : std::max(0.0f, 1.0f - (t_ - timeDelayClear) / rest);
  transform().SetLocalScale({baseScale_.x * k, baseScale_.y * k});
}

void ClearablePiece::Reflect(engine::TypeBuilder<ClearablePiece>& t) {
  t.Field("col2D", &ClearablePiece::col2D)
      .Field("fxBreakTransform", &ClearablePiece::fxBreakTransform)
      .Field("timeDelayClear", &ClearablePiece::timeDelayClear)
      .Field("clipLength", &ClearablePiece::clipLength)
      .Field("sfxPlayEvent", &ClearablePiece::sfxPlayEvent)
      .Field("soundBreak", &ClearablePiece::soundBreak)
      .Field("soundBreakCombo", &ClearablePiece::soundBreakCombo)
      .Field("breakTotalBrickMission", &ClearablePiece::breakTotalBrickMission)
      .Field("breakRedBrickMission", &ClearablePiece::breakRedBrickMission)
      .Field("breakGreenBrickMission", &ClearablePiece::breakGreenBrickMission)
      .Field("onPieceClearableEvent", &ClearablePiece::onPieceClearableEvent);
}

// ---------------------------------------------------------------- items

void GroupPiece::Init(int item, GameGrid* grid) {
  item_ = item;
  grid_ = grid;
  // A kinematic body is not moved by gravity or contacts, so the item stays where its board moves
  // put it.
  if (auto* rb = GetComponent<engine::Rigidbody2D>()) rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
}

void GroupPiece::OutGird() {
  engine::GameObject* self = gameObject();
  engine::GameObject* board = self->parent();
  // World position and scale are read before the parent changes, because both are derived from the
  // parent chain.
  const engine::Vec2 world = transform().position();
  const engine::Vec2 scale = transform().lossyScale();
  self->SetParent(board ? board->parent() : nullptr);
  transform().SetLocalScale(scale);
  transform().SetPosition(world);
  // The board move must end before the body turns dynamic, or Update would keep pulling the
  // falling item toward its old cell.
  if (auto* m = GetComponent<MovableGroupPiece>()) m->Stop();
  if (auto* rb = GetComponent<engine::Rigidbody2D>()) {
    rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    rb->WakeUp();
  }
  // From here the item belongs to no board slot.
  item_ = -1;
  grid_ = nullptr;
}

void GroupPiece::Reflect(engine::TypeBuilder<GroupPiece>& t) {
  t.Field("sizeX", &GroupPiece::sizeX).Field("sizeY", &GroupPiece::sizeY).Field("_pieceTemplate", &GroupPiece::_pieceTemplate);
}

void MovableGroupPiece::MoveToLocal(engine::Vec2 localTarget, float time) {
  start_ = transform().localPosition();
  end_ = localTarget;
  time_ = time;
  t_ = 0;
  moving_ = true;
  // An instant move is finished here instead of on the next frame.
  if (time_ <= 0) Update();
}

void MovableGroupPiece::Update() {
  if (moving_ && StepLocalMove(transform(), start_, end_, time_, t_)) moving_ = false;
}

}  // namespace game
