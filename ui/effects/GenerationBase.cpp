/*
 * Sends pooled copies of a template from a start point to a landing point and reports progress
 * through the request's callbacks. Create makes one shared run per request; HandleGeneration
 * launches its copies at random intervals, and a HandleOne routine carries each copy to the
 * target, returns it to the pool and counts it. The run ends when the finished count reaches the
 * requested one. Subclasses shape the flight through BeforeMove and MoveAnimationTo and may add an
 * ending in OnMoveAll. Cancel cuts all of this short, using runs_ and inFlight_ to find what is
 * still open.
 */
#include "ui/effects/GenerationBase.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/RecyclingAllocator.h"
#include "engine/core/Random.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "ui/effects/ObjectPool.h"
#include "ui/effects/TweenExtensions.h"

namespace game {

void GenerationBase::Reflect(engine::TypeBuilder<GenerationBase>& t) {
  t.Base<SceneEntity>();
  t.Field("template", &GenerationBase::template_)
      .Field("from", &GenerationBase::from)
      .Field("to", &GenerationBase::to)
      .Field("delay", &GenerationBase::delay)
      .Field("scale", &GenerationBase::scale)
      .Field("defaultCount", &GenerationBase::defaultCount)
      .Field("durationTarget", &GenerationBase::durationTarget)
      .Field("easeTarget", &GenerationBase::easeTarget)
      .Field("playSoundEvent", &GenerationBase::playSoundEvent)
      .Field("defaultStartMoveSound", &GenerationBase::defaultStartMoveSound)
      .Field("generationEvent", &GenerationBase::generationEvent)
      .Field("onSetMoveToEvent", &GenerationBase::onSetMoveToEvent);
  t.Method("Cancel", &GenerationBase::Cancel);
}

void GenerationBase::Initialize() {
  canvasRect_ = GetComponent<engine::RectTransform>();
  // Looked up once, so moving the object under another canvas later does not change the answer.
  hasCanvas_ = gameObject()->GetComponentInParent<engine::Canvas>() != nullptr;
  if (GenerationEvent* e = generationEvent.Get())
    generationSub_ = e->Listen([this](const GenerationData& d) { OnGeneration(d); });
  if (GameObjectGameEvent* e = onSetMoveToEvent.Get())
    moveToSub_ = e->Listen([this](engine::GameObject* const& obj) { OnSetMoveTo(obj); });
}

void GenerationBase::CleanUp() {
  // Cancel is virtual, so a subclass's own clean-up runs here as well.
  Cancel();
  generationSub_.Reset();
  moveToSub_.Reset();
}

// Under a canvas no camera is needed; elsewhere a main camera must exist, or copies are not moved.
bool GenerationBase::HasView() const {
  if (hasCanvas_) return true;
  engine::Engine* e = engine::Engine::Current();
  return e && e->renderSystem().mainCamera() != nullptr;
}

size_t GenerationBase::RunningCount() const {
  size_t n = 0;
  // Finished runs stay in the list until the next Create, so they have to be filtered out here.
  for (auto& r : runs_)
    if (!r->ended && !r->cancelled) ++n;
  return n;
}

// Affects only runs that start later, since a run reads its landing point once.
void GenerationBase::OnSetMoveTo(engine::GameObject* obj) { to.Set(obj); }

void GenerationBase::OnGeneration(const GenerationData& data) { Create(data); }

void GenerationBase::Create(const GenerationData& data) {
  // Runs start at every collected item and every diamond: their state's blocks are reused.
  auto run = std::allocate_shared<GenerationRun>(engine::RecyclingAllocator<GenerationRun>());
  // The run keeps its own copy of the request, because its routines go on after this call returns.
  run->data = data;
  // Ended runs leave the list here, so it holds only what Cancel still has to reach.
  std::erase_if(runs_, [](const std::shared_ptr<GenerationRun>& r) { return r->ended || r->cancelled; });
  // Listed before the routine starts, so Cancel can reach the run from its first step.
  runs_.push_back(run);
  engine::StartRoutine(this, HandleGeneration(run));
}

void GenerationBase::Cancel() {
  // Take the lists first: a cancelled callback may start new runs.
  std::vector<std::shared_ptr<GenerationRun>> runs;
  runs.swap(runs_);
  std::vector<engine::Ref<engine::GameObject>> flying;
  flying.swap(inFlight_);
  // Routines stop before the copies go back to the pool; otherwise a waiting one could resume and
  // move an object already rented for something else.
  engine::StopAllRoutines(this);
  ObjectPool& pool = ObjectPool::Shared();
  for (auto& ref : flying)
    if (engine::GameObject* obj = ref.Get()) pool.Return(obj);
  for (auto& run : runs) {
    if (run->ended || run->cancelled) continue;
    run->cancelled = true;
    // Reported only when some copies were never launched: 3 started of 5 calls it, 5 of 5 does
    // not, even if some are still flying.
    if (run->started < run->count && run->data.onCancelled) run->data.onCancelled();
  }
}

void GenerationBase::RemoveInFlight(engine::GameObject* obj) {
  for (size_t i = 0; i < inFlight_.size(); ++i)
    if (inFlight_[i].Get() == obj) {
      inFlight_.erase(inFlight_.begin() + long(i));
      return;
    }
}

// Launches one run. The start, target, template and start sound given in the request take
// precedence over the component's own. The shared pointer parameter keeps the data reference valid
// across every wait.
engine::Routine GenerationBase::HandleGeneration(std::shared_ptr<GenerationRun> run) {
  GenerationData& data = run->data;
  engine::GameObject* start = data.from.Get();
  if (!start) start = from.Get();
  engine::GameObject* target = data.to.Get();
  if (!target) target = to.Get();
  run->count = GetCount(data.number);
  // Both ends are read once: later movement of either does not change this run.
  engine::Vec2 startPos = start ? start->transform().position() : transform().position();
  engine::Vec2 targetPos = target ? target->transform().position() : startPos;
  if (!target) spdlog::warn("[GenerationBase] '{}' has no landing point; copies land where they start", gameObject()->Name());

  PlaySound(data.startMoveSound ? data.startMoveSound : defaultStartMoveSound.Get());
  engine::Ref<engine::GameObject> templRef = data.template_.Get() ? data.template_ : engine::Ref<engine::GameObject>(template_.Get());
  for (int32_t i = 0; i < run->count; ++i) {
    if (run->cancelled) co_return;
    // A random whole number of milliseconds before each copy, bounded by delay: 0.1 gives a bound
    // of 100. The waits add up, so copies leave in sequence, not together.
    int waitMs = engine::Random::Range(0, int(delay * 1000.0f));
    if (waitMs > 0) co_await engine::WaitForSecondsRealtime(float(waitMs) / 1000.0f);
    // Checked again because the run may have been cancelled during the wait.
    if (run->cancelled) co_return;
    engine::GameObject* copy = ObjectPool::Shared().Rent(templRef.Get(), gameObject());
    if (!copy) {
      spdlog::warn("[GenerationBase] '{}' has no copy template; the run ends", gameObject()->Name());
      // Copies already in flight still land and report themselves, but the finished count can no
      // longer reach the total, so onAllMoved is not called.
      run->ended = true;
      if (data.onCancelled) data.onCancelled();
      co_return;
    }
    // A pooled copy may still carry the scale and position of its last use, so both are set on
    // every rent.
    copy->transform().SetLocalScale({scale, scale});
    copy->transform().SetPosition(startPos);
    // Recorded before its routine starts, because HandleOne removes it again on landing.
    inFlight_.push_back(copy);
    ++run->started;
    PlaySound(data.startOneSound);
    engine::StartRoutine(this, HandleOne(copy, targetPos, run));
  }
}

// Carries one copy through its two moves. The Ref is resolved again after each wait because the
// object may be destroyed meanwhile; a lost copy still counts as finished, so the run can complete
// without it.
engine::Routine GenerationBase::HandleOne(engine::Ref<engine::GameObject> obj, engine::Vec2 target,
                                          std::shared_ptr<GenerationRun> run) {
  if (engine::GameObject* o = obj.Get()) {
    engine::TweenHandle before = BeforeMove(o);
    // An inactive handle means there is no move to wait for, and the next stage begins at once.
    if (before.IsActive()) co_await before.WaitForCompletion();
  }
  if (run->cancelled) co_return;
  if (engine::GameObject* o = obj.Get()) {
    engine::TweenHandle move = MoveToTarget(o, target);
    if (move.IsActive()) co_await move.WaitForCompletion();
  }
  if (run->cancelled) co_return;
  if (engine::GameObject* o = obj.Get()) {
    // Taken off the list before the return, so Cancel cannot hand the same object back a second
    // time.
    RemoveInFlight(o);
    ObjectPool::Shared().Return(o);
  }
  ++run->finished;
  PlaySound(run->data.endOneSound);
  if (run->data.onOneMoved) run->data.onOneMoved();
  // The callback just made may have cancelled the run, in which case its completion must not be
  // reported.
  if (run->cancelled) co_return;
  if (run->finished == run->count) {
    // Set before the completion callback, so a Cancel made from inside it skips this run.
    run->ended = true;
    OnMoveAll(run->data);
  }
}

void GenerationBase::OnMoveAll(const GenerationData& data) {
  if (data.onAllMoved) data.onAllMoved();
}

engine::TweenHandle GenerationBase::MoveToTarget(engine::GameObject* obj, engine::Vec2 worldPos) {
  return MoveToScreenPosition(obj, worldPos, durationTarget, easeTarget);
}

engine::TweenHandle GenerationBase::MoveToScreenPosition(engine::GameObject* obj, engine::Vec2 worldPos, float duration,
                                                         engine::Ease ease) {
  // The empty handle makes HandleOne go on immediately, so the copy finishes without travelling.
  if (!obj || !canvasRect_.Get() || !HasView()) return {};
  engine::Transform* parent = obj->transform().parent();
  // The tweens work in the parent's space. Under an unrotated, unscaled parent at (100, 0), the
  // world point (300, 50) becomes (200, 50).
  engine::Vec2 local = parent ? parent->LocalToWorld().Inverse().Apply(worldPos) : worldPos;
  return MoveAnimationTo(obj, local, duration, ease);
}

void GenerationBase::PlaySound(engine::AudioClip* clip) {
  if (clip && playSoundEvent) playSoundEvent->Raise(clip);
}

// ---- coins ----

void CoinGeneration::Reflect(engine::TypeBuilder<CoinGeneration>& t) {
  t.Base<GenerationBase>();
  t.Field("moveNearRadius", &CoinGeneration::moveNearRadius)
      .Field("durationNear", &CoinGeneration::durationNear)
      .Field("easeNear", &CoinGeneration::easeNear);
}

// Scatters each coin around its start before the main flight, which then leaves from the scattered
// spot. The square root keeps the spread even over the disc: a random value of 0.64 gives 80% of
// moveNearRadius.
engine::TweenHandle CoinGeneration::BeforeMove(engine::GameObject* obj) {
  float angle = engine::Random::Range(0.0f, 2 * engine::kPi);
  float radius = moveNearRadius * std::sqrt(engine::Random::Value());
  engine::Vec2 p = obj->transform().position() + engine::Vec2{std::cos(angle), std::sin(angle)} * radius;
  return MoveToScreenPosition(obj, p, durationNear, easeNear);
}

engine::TweenHandle CoinGeneration::MoveAnimationTo(engine::GameObject* obj, engine::Vec2 localPos, float duration,
                                                    engine::Ease ease) {
  return engine::Tween::LocalMove(obj->transform(), localPos, duration).SetEase(ease).SetUpdate(true);
}

// ---- stars ----

void StarGeneration::Reflect(engine::TypeBuilder<StarGeneration>& t) {
  t.Base<GenerationBase>();
  t.Field("height", &StarGeneration::height);
}

// Bends the flight into an arc by height; the duration and ease are those passed down by
// MoveToTarget.
engine::TweenHandle StarGeneration::MoveAnimationTo(engine::GameObject* obj, engine::Vec2 localPos, float duration,
                                                    engine::Ease ease) {
  return TweenExtensions::DoArcMoveEased(obj->transform(), localPos, duration, height, 20, ease);
}

// ---- collected items ----

void RewardCollectGeneration::Reflect(engine::TypeBuilder<RewardCollectGeneration>& t) {
  t.Base<GenerationBase>();
  t.Field("height", &RewardCollectGeneration::height)
      .Field("toScale", &RewardCollectGeneration::toScale)
      .Field("timeToScaleUp", &RewardCollectGeneration::timeToScaleUp)
      .Field("timeToScaleDown", &RewardCollectGeneration::timeToScaleDown)
      .Field("easeToScale", &RewardCollectGeneration::easeToScale);
}

engine::TweenHandle RewardCollectGeneration::MoveAnimationTo(engine::GameObject* obj, engine::Vec2 localPos, float duration,
                                                             engine::Ease ease) {
  return TweenExtensions::DoArcMoveEased(obj->transform(), localPos, duration, height, 20, ease);
}

// The request's callback runs first, then the target pulses. Only a target named in the request
// pulses; the component's own landing point does not.
void RewardCollectGeneration::OnMoveAll(const GenerationData& data) {
  GenerationBase::OnMoveAll(data);
  engine::GameObject* target = data.to.Get();
  if (!target) return;
  engine::Transform& t = target->transform();
  pulse_ = engine::Tween::Sequence(target);
  // Both scales are absolute, so the target ends at 1 whatever scale it had before.
  pulse_.Append(engine::Tween::Scale(t, toScale, timeToScaleUp).SetEase(easeToScale).SetUpdate(true))
      .Append(engine::Tween::Scale(t, 1.0f, timeToScaleDown).SetEase(easeToScale).SetUpdate(true));
  pulse_.SetUpdate(true);
}

void RewardCollectGeneration::Cancel() {
  GenerationBase::Cancel();
  // Finishing the pulse leaves the target at its end scale instead of partway through.
  pulse_.Complete();
}

}  // namespace game
