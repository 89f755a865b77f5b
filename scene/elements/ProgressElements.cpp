/*
 * Shows level progress in two ways: rows of sprites switched by points or time, and circles filled
 * by flying tokens. The row elements convert a value into a number of steps and hand it to
 * SpriteRow, which remembers what has switched and never reverts it. Their step size must be set
 * before updates have any effect. For the circles, ElementUpgradeGroup sends a token to the first
 * element with room, and its arrival calls Upgrade, which redraws through UpdateProcess and ends
 * in OnFull.
 */
#include "engine/reflect/Registry.h"
#include "scene/elements/ProgressElements.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "ui/effects/ObjectPool.h"

namespace game {

// Starts the row afresh, including sprites on inactive children. The group's own object is left
// out, since hiding it would hide the whole row. A null group gives an empty row, on which the
// other methods do nothing.
void SpriteRow::Collect(engine::GameObject* group, bool startShown) {
  sprites_.clear();
  startShown_ = startShown;
  if (group) {
    std::vector<engine::SpriteRenderer*> found;
    group->GetComponentsInChildren(found, true);
    for (engine::SpriteRenderer* s : found)
      if (s->gameObject() != group) sprites_.emplace_back(s->gameObject());
  }
  // Must stay the same length as sprites_, because one index is used for both.
  switched_.assign(sprites_.size(), false);
  for (auto& r : sprites_)
    if (engine::GameObject* o = r.Get()) o->SetActive(startShown_);
}

void SpriteRow::Switch(int index) {
  // Callers may pass an index outside the row: an empty ElementTime row asks for -1.
  if (index < 0 || index >= Count() || switched_[size_t(index)]) return;
  switched_[size_t(index)] = true;
  if (engine::GameObject* o = sprites_[size_t(index)].Get()) o->SetActive(!startShown_);
}

// Works from a total, not a difference, so a jump in value catches up on skipped sprites: with one
// switched, n = 4 switches indices 1 to 3. A smaller n later changes nothing.
void SpriteRow::SwitchFirst(int n, const std::function<void(int)>& onSwitch) {
  for (int i = 0; i < std::min(n, Count()); ++i) {
    if (switched_[size_t(i)]) continue;
    Switch(i);
    if (onSwitch) onSwitch(i);
  }
}

bool SpriteRow::IsSwitched(int index) const { return index >= 0 && index < Count() && switched_[size_t(index)]; }

// ---- point element ----

void ElementPoint::Reflect(engine::TypeBuilder<ElementPoint>& t) {
  t.Base<SceneEntity>();
  t.Field("pointVariable", &ElementPoint::pointVariable)
      .Field("pointTargetVariable", &ElementPoint::pointTargetVariable)
      .Field("group", &ElementPoint::group)
      .Field("isUp", &ElementPoint::isUp);
  t.Method("OnSetup", &ElementPoint::OnSetup);
}

void ElementPoint::Awake() {
  SceneEntity::Awake();
  // With isUp the sprites start hidden and appear one by one; without it they start visible and
  // disappear.
  isStatus_ = !isUp;
  row_.Collect(group.Get(), isStatus_);
  // Needed before OnSetup below, which divides by it.
  turn_ = row_.Count();
  if (IntVariable* v = pointVariable.Get()) {
    pointSub_ = v->AddListener(IntVariable::ValueCallback::Bind<&ElementPoint::OnPoint>(this));
  } else {
    spdlog::warn("[ElementPoint] '{}' has no point counter", gameObject()->Path());
  }
  OnSetup(pointTargetVariable ? pointTargetVariable->Value() : 0);
}

void ElementPoint::OnDestroy() {
  pointSub_.Reset();
  SceneEntity::OnDestroy();
}

void ElementPoint::OnSetup(int32_t value) {
  // The row is complete one point short of the target. A target of 21 with four sprites gives a
  // maximum of 20 and a step of 5, so 12 points make 2.4 and switch the first two.
  pointMax_ = float(value) - 1;
  // No sprites or a target of one or less leaves no steps to count (and nothing to divide by).
  pointNextToChange_ = turn_ > 0 && pointMax_ > 0 ? pointMax_ / float(turn_) : 0;
}

void ElementPoint::OnPoint(const int32_t& p) {
  if (!(pointNextToChange_ > 0)) return;
  // Capping the points keeps the result within the row when the score passes the target.
  const float a = std::min(float(p), pointMax_) / pointNextToChange_;
  // A tiny tolerance so that 99 points of a 100 target reach the tenth of ten sprites.
  if (a > 0) row_.SwitchFirst(int(std::floor(a + 1e-4f)));
}

// ---- time element ----

void ElementTime::Reflect(engine::TypeBuilder<ElementTime>& t) {
  t.Base<SceneEntity>();
  t.Field("levelSetupTime", &ElementTime::levelSetupTime)
      .Field("onTimeCountDownUpdateEvent", &ElementTime::onTimeCountDownUpdateEvent)
      .Field("group", &ElementTime::group)
      .Field("isUp", &ElementTime::isUp);
  t.Method("OnLevelLoseFinish", &ElementTime::OnLevelLoseFinish);
}

// Unlike the point row, no step is computed here; countdown ticks are ignored until the setup
// event delivers the level's time.
void ElementTime::Awake() {
  SceneEntity::Awake();
  isStatus_ = !isUp;
  row_.Collect(group.Get(), isStatus_);
  turn_ = row_.Count();
  if (IntGameEvent* e = levelSetupTime.Get()) KeepUntilDestroy(e->AddListener(IntGameEvent::TypedCallback::Bind<&ElementTime::OnSetupTime>(this)));
  if (IntGameEvent* e = onTimeCountDownUpdateEvent.Get())
    KeepUntilDestroy(e->AddListener(IntGameEvent::TypedCallback::Bind<&ElementTime::OnCountDown>(this)));
}

void ElementTime::OnSetupTime(const int32_t& seconds) {
  timeMax_ = float(seconds);
  timeNextToChange_ = turn_ > 0 ? timeMax_ / float(turn_) : 0;
}

void ElementTime::OnCountDown(const int32_t& secondsLeft) {
  // Before the time is set (or with no time or no sprites) there is nothing to divide by.
  if (!(timeNextToChange_ > 0)) return;
  // Elapsed time in steps: with 60 seconds and four sprites a step is 15, so 25 seconds left gives
  // 35 / 15 = 2.33 and switches two. Time left above the maximum counts as nothing elapsed.
  const float a = (timeMax_ - std::min(timeMax_, float(secondsLeft))) / timeNextToChange_;
  // In that example zero seconds left gives exactly 4 and returns here, which leaves the last
  // sprite to OnLevelLoseFinish.
  if (!(a > 0) || a == float(turn_)) return;
  row_.SwitchFirst(int(std::floor(a + 1e-4f)), [this](int i) { OnStatusChanged(i); });
}

// Goes straight to the row, so OnStatusChanged is not called for this sprite.
void ElementTime::OnLevelLoseFinish() { row_.Switch(turn_ - 1); }

// ---- upgrade elements ----

namespace {
// Only the first "{0}" is replaced; a format without one is shown as it is.
std::string FormatPercent(const std::string& format, int value) {
  std::string out = format;
  const std::string v = std::to_string(value);
  if (size_t at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, v);
  return out;
}
}  // namespace

void ElementUpgrade::Reflect(engine::TypeBuilder<ElementUpgrade>& t) {
  t.Base<SceneEntity>();
  t.Field("max", &ElementUpgrade::max)
      .Field("group", &ElementUpgrade::group)
      .Field("circle", &ElementUpgrade::circle)
      .Field("txtPercent", &ElementUpgrade::txtPercent)
      .Field("stringFormatTextPercent", &ElementUpgrade::stringFormatTextPercent);
  t.Method("Upgrade", &ElementUpgrade::Upgrade);
}

// The point tokens fly to: the circle if there is one, otherwise the element itself.
engine::Vec2 ElementUpgrade::Pos() const {
  if (const FillSprite* c = circle.Get()) return c->transform().position();
  return transform().position();
}

void ElementUpgrade::Initialize() {
  count_ = 0;
  // Runs after the reset to zero, and being virtual it also lets the sprite variant put its old
  // sprite back.
  UpdateProcess();
  if (engine::GameObject* g = group.Get()) g->SetActive(false);
}

void ElementUpgrade::Upgrade(int32_t n) {
  if (IsFull()) return;
  if (engine::GameObject* g = group.Get()) g->SetActive(true);
  // Clamping matters because IsFull tests for equality: at 19 of 20, adding 5 must land on 20, not
  // 24. Once full, the early return above keeps OnFull from running again until Initialize resets
  // the count.
  count_ = std::min(count_ + n, max);
  UpdateProcess();
  if (count_ == max) OnFull();
}

void ElementUpgrade::UpdateProcess() {
  const float fill = max > 0 ? float(count_) / float(max) : 0;
  if (FillSprite* c = circle.Get()) c->fillAmount = fill;
  // Rounds down, so 1 of 3 shows 33. The small tolerance keeps a product that lands just under a
  // whole number from showing one percent less.
  if (WorldText* t = txtPercent.Get()) t->SetText(FormatPercent(stringFormatTextPercent, int(std::floor(fill * 100 + 1e-4f))));
}

void ElementUpgrade::OnFull() {
  if (engine::GameObject* g = group.Get()) g->SetActive(false);
}

void ElementSpritesUpgrade::Reflect(engine::TypeBuilder<ElementSpritesUpgrade>& t) {
  t.Base<ElementUpgrade>();
  t.Field("model", &ElementSpritesUpgrade::model).Field("oldSprite", &ElementSpritesUpgrade::oldSprite).Field("newSprite", &ElementSpritesUpgrade::newSprite);
}

void ElementSpritesUpgrade::UpdateProcess() {
  ElementUpgrade::UpdateProcess();
  // On the last step UpdateProcess runs before OnFull, so the full state is excluded here and the
  // new sprite is set there.
  if (engine::SpriteRenderer* m = model.Get(); m && !IsFull() && oldSprite) m->sprite = oldSprite;
}

void ElementSpritesUpgrade::OnFull() {
  ElementUpgrade::OnFull();
  if (engine::SpriteRenderer* m = model.Get(); m && newSprite) m->sprite = newSprite;
}

void ElementSpineUpgrade::Reflect(engine::TypeBuilder<ElementSpineUpgrade>& t) {
  t.Base<ElementUpgrade>();
  t.Field("model", &ElementSpineUpgrade::model);
}

void ElementUpgradeToken::Reflect(engine::TypeBuilder<ElementUpgradeToken>& t) { t.Base<SceneEntity>(); }

void ElementUpgradeToken::Move(engine::Vec2 pos, float timeMove, engine::Ease ease, std::function<void()> actionMoveComplete) {
  move_.Kill();
  move_ = engine::Tween::Move(transform(), pos, timeMove).SetEase(ease).OnComplete(std::move(actionMoveComplete));
}

void ElementUpgradeToken::OnDestroy() {
  // Completing the flight runs its callback, so a token destroyed in the air still delivers its
  // step if the group is alive.
  move_.Kill(true);
  SceneEntity::OnDestroy();
}

void ElementUpgradeGroup::Reflect(engine::TypeBuilder<ElementUpgradeGroup>& t) {
  t.Base<SceneEntity>();
  t.Field("elements", &ElementUpgradeGroup::elements)
      .Field("onAddLevelPoint", &ElementUpgradeGroup::onAddLevelPoint)
      .Field("token", &ElementUpgradeGroup::token)
      .Field("root", &ElementUpgradeGroup::root)
      .Field("timeMove", &ElementUpgradeGroup::timeMove)
      .Field("easeMove", &ElementUpgradeGroup::easeMove);
}

// List order decides the filling order; empty references are skipped, and null means that no
// element has room.
ElementUpgrade* ElementUpgradeGroup::Current() const {
  for (const auto& e : elements)
    if (ElementUpgrade* u = e.Get(); u && !u->IsFull()) return u;
  return nullptr;
}

void ElementUpgradeGroup::Initialize() {
  // Initialize can run more than once; a second listener would launch two tokens for each point.
  if (Vector2DGameEvent* e = onAddLevelPoint.Get(); e && !SubscribedUntilDestroy())
    KeepUntilDestroy(e->AddListener(Vector2DGameEvent::TypedCallback::Bind<&ElementUpgradeGroup::OnPoint>(this)));
}

void ElementUpgradeGroup::CleanUp() {
  for (auto& r : flying_)
    if (engine::GameObject* o = r.Get()) ObjectPool::Shared().Return(o);
  flying_.clear();
}

void ElementUpgradeGroup::OnAddLevelPoint(engine::Vec2 pos) {
  ElementUpgrade* current = Current();
  // Once every element is full, further points launch nothing.
  if (!current) return;
  engine::GameObject* templ = token.Get();
  engine::GameObject* copy = templ ? ObjectPool::Shared().Rent(templ, root ? root.Get() : gameObject()) : nullptr;
  auto* tk = copy ? copy->GetComponent<ElementUpgradeToken>() : nullptr;
  if (!tk) {
    // Without a token the step is taken at once.
    if (copy) ObjectPool::Shared().Return(copy);
    current->Upgrade(1);
    return;
  }
  copy->transform().SetPosition(pos);
  flying_.emplace_back(copy);
  engine::Ref<engine::GameObject> ref(copy);
  engine::Ref<engine::Object> self(this);
  // The flight's end is fixed now, but the receiver is looked up on landing. If two tokens head
  // for an element at 19 of 20, the first fills it and the second counts for the next element in
  // the list.
  tk->Move(current->Pos(), timeMove, easeMove, [this, ref, self] {
    engine::GameObject* o = ref.Get();
    if (o) ObjectPool::Shared().Return(o);
    if (!self.Get()) return;
    std::erase_if(flying_, [o](const engine::Ref<engine::GameObject>& r) { return !r.Get() || r.Get() == o; });
    // The element current on arrival takes the step; a full group only takes the token back.
    if (ElementUpgrade* now = Current()) now->Upgrade(1);
  });
}

}  // namespace game
