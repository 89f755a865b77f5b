/*
 * Turns announced rewards into temporary animated copies and destroys each copy when its animation
 * ends. The base manager listens for the event, clones the item and tracks the clones in copies_,
 * so that disabling can destroy whatever is left. One subclass queues its copies and a single
 * routine launches them one after another, with OnArrived closing each flight; the other starts
 * each copy's own rise routine at once. Completion callbacks hold Refs and look them up again,
 * because the manager, copy or target may be gone by then.
 */
#include "ui/collect/CollectRewardUIManager.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"

namespace game {

// ---- base ----

void CollectRewardUIManager::Reflect(engine::TypeBuilder<CollectRewardUIManager>& t) {
  t.Base<SceneEntity>();
  t.Field("root", &CollectRewardUIManager::root).Field("onCollectRewardEvent", &CollectRewardUIManager::onCollectRewardEvent);
  t.Method("Clear", &CollectRewardUIManager::Clear);
}

void CollectRewardUIManager::Initialize() {
  if (CollectRewardEvent* e = onCollectRewardEvent.Get())
    sub_ = e->Listen([this](const CollectRewardInfo& info) { OnCollectReward(info); });
}

// The listener captures a bare this, so the subscription has to end here, before the manager goes
// away.
void CollectRewardUIManager::CleanUp() { sub_.Reset(); }

void CollectRewardUIManager::DoDisable() { Clear(); }

// Clones the item under root, or under this object when root is unset. A null result means there
// is nothing to animate, and the callers stop there.
engine::GameObject* CollectRewardUIManager::MakeCopy(const CollectRewardInfo& info) {
  engine::GameObject* templ = info.template_.Get();
  if (!templ || templ->IsDestroyed()) return nullptr;
  engine::GameObject* parent = root.Get() ? root.Get() : gameObject();
  engine::GameObject* copy = engine::SceneLoader::Clone(*templ, parent);
  if (!copy) return nullptr;
  copy->SetActive(true);
  copy->transform().SetLocalScale(info.scale);
  // The position is set in world space after parenting, so the parent's own placement does not
  // shift the copy.
  copy->transform().SetPosition(info.posGroup);
  // Copies destroyed elsewhere are dropped on each new copy, which keeps the list from growing
  // with dead entries.
  std::erase_if(copies_, [](const engine::Ref<engine::GameObject>& r) { return !r.Get() || r.Get()->IsDestroyed(); });
  copies_.push_back(copy);
  return copy;
}

void CollectRewardUIManager::OnCollectReward(const CollectRewardInfo& info) { MakeCopy(info); }

void CollectRewardUIManager::Forget(engine::GameObject* copy, bool destroy) {
  for (size_t i = 0; i < copies_.size(); ++i)
    if (copies_[i].Get() == copy) {
      copies_.erase(copies_.begin() + long(i));
      break;
    }
  if (destroy && copy && !copy->IsDestroyed()) engine::Destroy(copy);
}

void CollectRewardUIManager::Clear() {
  std::vector<engine::Ref<engine::GameObject>> copies;
  // The list is emptied before anything is destroyed, so a Forget that arrives during destruction
  // cannot disturb this loop.
  copies.swap(copies_);
  for (auto& r : copies)
    if (engine::GameObject* o = r.Get(); o && !o->IsDestroyed()) engine::Destroy(o);
}

// ---- fly-to ----

void RewardMoveToUI::Show(engine::GameObject* to, float duration, engine::Ease ease, std::function<void()> onComplete) {
  if (!to) return;
  // A second Show replaces the first flight instead of competing with it for the position.
  engine::Tween::KillAll(gameObject());
  engine::Tween::Move(transform(), to->transform().position(), duration)
      .SetEase(ease)
      .SetUpdate(true)
      .OnComplete(std::move(onComplete));
}

void RewardMoveToUI::OnDestroy() {
  SceneEntity::OnDestroy();
  engine::Tween::KillAll(gameObject());
}

void CollectRewardMoveToUIManger::Reflect(engine::TypeBuilder<CollectRewardMoveToUIManger>& t) {
  t.Base<CollectRewardUIManager>();
  t.Field("moveToConfigs", &CollectRewardMoveToUIManger::moveToConfigs)
      .Field("delay", &CollectRewardMoveToUIManger::delay)
      .Field("timeNextStep", &CollectRewardMoveToUIManger::timeNextStep)
      .Field("duration", &CollectRewardMoveToUIManger::duration)
      .Field("easeMove", &CollectRewardMoveToUIManger::easeMove)
      .Field("toScale", &CollectRewardMoveToUIManger::toScale)
      .Field("timeToScaleUp", &CollectRewardMoveToUIManger::timeToScaleUp)
      .Field("timeToScaleDown", &CollectRewardMoveToUIManger::timeToScaleDown)
      .Field("easeScale", &CollectRewardMoveToUIManger::easeScale)
      .Field("playSoundEvent", &CollectRewardMoveToUIManger::playSoundEvent)
      .Field("soundClaim", &CollectRewardMoveToUIManger::soundClaim);
}

// The first entry of a type wins, so later duplicates have no effect. The pointer goes into
// moveToConfigs and is valid only while that vector is unchanged.
const RewardMoveToConfig* CollectRewardMoveToUIManger::ConfigFor(ERewardType type) const {
  for (const RewardMoveToConfig& c : moveToConfigs)
    if (c.type == type) return &c;
  return nullptr;
}

void CollectRewardMoveToUIManger::Initialize() {
  CollectRewardUIManager::Initialize();
  for (size_t i = 0; i < moveToConfigs.size(); ++i)
    if (GameObjectGameEvent* e = moveToConfigs[i].onSetMoveTo.Get())
      KeepUntilDestroy(e->Listen([this, i](engine::GameObject* const& obj) {
        if (i < moveToConfigs.size()) moveToConfigs[i].to = obj;
      }));
}

void CollectRewardMoveToUIManger::CleanUp() {
  CollectRewardUIManager::CleanUp();
}

void CollectRewardMoveToUIManger::OnCollectReward(const CollectRewardInfo& info) {
  RewardData* reward = info.rewardData.Get();
  if (!reward) return;
  const RewardMoveToConfig* config = ConfigFor(reward->Type());
  // Checked before cloning, so a reward with no element to fly to leaves no copy behind.
  if (!config || !config->to) return;
  engine::GameObject* copy = MakeCopy(info);
  if (!copy) return;
  // MakeCopy activates the copy; it is hidden again until RunQueue reaches it.
  copy->SetActive(false);
  queue_.push_back(Pending{copy, reward->Type()});
  // One routine serves the whole queue; a reward that arrives while it runs is simply picked up by
  // its loop.
  if (!queueRoutine_.IsRunning()) queueRoutine_ = engine::StartRoutine(this, RunQueue());
}

// Launches queued copies at a fixed spacing without waiting for arrivals. With delay 0.25,
// timeNextStep 0.25 and duration 1, three rewards announced together start at about 0.25, 0.5 and
// 0.75 s and land at about 1.25, 1.5 and 1.75 s.
engine::Routine CollectRewardMoveToUIManger::RunQueue() {
  if (delay > 0) co_await engine::WaitForSecondsRealtime(delay);
  while (!queue_.empty()) {
    Pending next = queue_.front();
    queue_.pop_front();
    engine::GameObject* copy = next.copy.Get();
    if (!copy || copy->IsDestroyed()) {
      co_await engine::NextFrame();
      continue;
    }
    // Looked up again because the event may have replaced the element since the copy was queued. A
    // copy whose element is gone is destroyed unflown.
    const RewardMoveToConfig* config = ConfigFor(next.type);
    engine::GameObject* target = config ? config->to.Get() : nullptr;
    if (!target) {
      Forget(copy, true);
      co_await engine::NextFrame();
      continue;
    }
    copy->SetActive(true);
    // Multiplies the announced scale: a copy at 0.8 with factor 1.25 flies at 1.
    copy->transform().SetLocalScale(copy->transform().localScale() * config->scale);
    auto* mover = copy->AddComponent<RewardMoveToUI>();
    engine::Ref<CollectRewardMoveToUIManger> self(this);
    engine::Ref<engine::GameObject> copyRef(copy), targetRef(target);
    mover->Show(target, duration, easeMove, [self, copyRef, targetRef] {
      if (CollectRewardMoveToUIManger* m = self.Get()) m->OnArrived(copyRef.Get(), targetRef.Get());
    });
    // The wait also follows the last copy, so a reward that comes during it joins this run and
    // skips the initial delay. With no spacing, the remaining copies launch in the same frame.
    if (timeNextStep > 0) co_await engine::WaitForSecondsRealtime(timeNextStep);
  }
  queueRoutine_ = {};
}

// Ends one flight. A target that vanished on the way skips only the pulse; the copy is still
// destroyed and the sound still raised.
void CollectRewardMoveToUIManger::OnArrived(engine::GameObject* copy, engine::GameObject* target) {
  if (target) {
    for (size_t i = 0; i < pulses_.size(); ++i)
      if (pulses_[i].target.Get() == target) {
        // The handle is copied out because the erase destroys its entry. Completing the old pulse
        // brings the element back to its resting scale before that scale is read below. Otherwise
        // an arrival at 1.2 in mid-pulse would take 1.2 as the rest and peak at 1.5 with toScale
        // 1.25.
        engine::Sequence running = pulses_[i].seq;
        pulses_.erase(pulses_.begin() + long(i));
        running.Complete();
        break;
      }
    engine::Transform& t = target->transform();
    engine::Vec2 s = t.localScale();
    engine::Sequence seq = engine::Tween::Sequence(target);
    seq.Append(engine::Tween::Scale(t, s * toScale, timeToScaleUp).SetEase(easeScale).SetUpdate(true))
        .Append(engine::Tween::Scale(t, s, timeToScaleDown).SetEase(easeScale).SetUpdate(true));
    seq.SetUpdate(true);
    pulses_.push_back(Pulse{target, seq});
  }
  if (copy) Forget(copy, true);
  if (playSoundEvent && soundClaim) playSoundEvent->Raise(soundClaim.Get());
}

void CollectRewardMoveToUIManger::DoDisable() {
  CollectRewardUIManager::DoDisable();
  // The queue's copies were destroyed by the base call, so the routine and its entries go too.
  // Clearing the handle lets the next reward start a fresh routine.
  queueRoutine_.Stop();
  queueRoutine_ = {};
  queue_.clear();
  std::vector<Pulse> pulses;
  pulses.swap(pulses_);
  // Completed rather than dropped, so the elements are left at their resting scale instead of
  // partway through a pulse.
  for (Pulse& p : pulses) p.seq.Complete();
}

// ---- rise ----

void RewardMoveUpUI::SetStartPos(engine::Vec2 pos) {
  // Takes a world position but stores the parent-relative one, because the rise is computed in
  // local units.
  transform().SetPosition(pos);
  start_ = transform().localPosition();
}

void RewardMoveUpUI::Show(float startScale, float timeDelayMove, float moveUpDistance, float duration, float fadeDelay,
                          std::function<void()> onShowComplete) {
  engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
  group_ = group;
  start_ = transform().localPosition();
  // An earlier run is stopped first, so two routines never drive the same position and alpha.
  routine_.Stop();
  routine_ = engine::StartRoutine(
      this, ShowRoutine(startScale, timeDelayMove, moveUpDistance, duration, fadeDelay, std::move(onShowComplete)));
}

// Scales up in half the time and back in the other half. peakScale is an absolute scale, not a
// factor. A time of 0.15 gives halves of 0.075 s; a time of zero or less goes straight to the
// final scale.
engine::Routine RewardMoveUpUI::ScaleBounce(float startScale, float peakScale, float time) {
  engine::Vec2 from{startScale, startScale}, to{peakScale, peakScale};
  float half = time / 2;
  if (half > 0) {
    transform().SetLocalScale(from);
    for (float t = 0; t < half;) {
      co_await engine::NextFrame();
      t += engine::Time::unscaledDeltaTime();
      // Clamping makes a long frame land exactly on the peak instead of passing it.
      transform().SetLocalScale(engine::Vec2::Lerp(from, to, engine::Clamp01(t / half)));
    }
    for (float t = 0; t < half;) {
      co_await engine::NextFrame();
      t += engine::Time::unscaledDeltaTime();
      transform().SetLocalScale(engine::Vec2::Lerp(to, from, engine::Clamp01(t / half)));
    }
  }
  transform().SetLocalScale(from);
}

engine::Routine RewardMoveUpUI::ShowRoutine(float startScale, float timeDelayMove, float moveUpDistance, float duration,
                                            float fadeDelay, std::function<void()> onShowComplete) {
  if (engine::CanvasGroup* g = group_.Get()) g->alpha = 1;
  transform().SetLocalPosition(start_);
  co_await ScaleBounce(startScale, 1.15f, 0.15f);
  if (timeDelayMove > 0) co_await engine::WaitForSecondsRealtime(timeDelayMove);
  engine::Vec2 target = start_ + engine::Vec2{0, 1} * moveUpDistance;
  // With duration 1 and fadeDelay 0.5 the fade starts at 0.5 s and spans 0.5 s. At 0.75 s the copy
  // has risen 150 of 200 units and its alpha is 0.5.
  float fadeStart = duration * fadeDelay;
  float fadeSpan = duration - fadeStart;
  // Each frame after this one adds its time; the rise ends in the frame its time runs out.
  for (float elapsed = 0; elapsed < duration;) {
    co_await engine::NextFrame();
    elapsed += engine::Time::unscaledDeltaTime();
    transform().SetLocalPosition(start_ + (target - start_) * engine::Clamp01(elapsed / duration));
    // With no time left to fade in, the copy stays opaque until it ends.
    if (elapsed > fadeStart && fadeSpan > 0)
      if (engine::CanvasGroup* g = group_.Get()) g->alpha = 1 - engine::Clamp01((elapsed - fadeStart) / fadeSpan);
  }
  // End values are written outright, which also covers a duration of zero, where the loop never
  // runs.
  if (engine::CanvasGroup* g = group_.Get()) g->alpha = 0;
  transform().SetLocalPosition(target);
  // The handle is cleared before the callback, which may destroy this object; nothing of it is
  // touched afterwards.
  routine_ = {};
  if (onShowComplete) onShowComplete();
}

void CollectRewardUpUIManger::Reflect(engine::TypeBuilder<CollectRewardUpUIManger>& t) {
  t.Base<CollectRewardUIManager>();
  t.Field("moveUpDistance", &CollectRewardUpUIManger::moveUpDistance)
      .Field("delay", &CollectRewardUpUIManger::delay)
      .Field("duration", &CollectRewardUpUIManger::duration)
      .Field("fadeDelay", &CollectRewardUpUIManger::fadeDelay)
      .Field("circleRange", &CollectRewardUpUIManger::circleRange);
}

void CollectRewardUpUIManger::OnCollectReward(const CollectRewardInfo& info) {
  engine::GameObject* copy = MakeCopy(info);
  if (!copy) return;
  engine::Vec2 pos;
  if (info.type == ERewardGroupType::chest) {
    float angle = engine::Random::Range(0.0f, 2 * engine::kPi);
    // The square root spreads points evenly over the disc's area instead of crowding the centre: a
    // random value of 0.25 gives radius 50 of 100.
    float radius = circleRange * std::sqrt(engine::Random::Value());
    pos = info.posGroup + engine::Vec2{std::cos(angle), std::sin(angle)} * radius;
  } else {
    engine::GameObject* item = info.template_.Get();
    pos = item ? item->transform().position() : info.posGroup;
  }
  auto* up = copy->AddComponent<RewardMoveUpUI>();
  // Must come before Show, which takes the current local position as the start of the rise.
  up->SetStartPos(pos);
  engine::Ref<CollectRewardUpUIManger> self(this);
  engine::Ref<engine::GameObject> copyRef(copy);
  up->Show(copy->transform().localScale().x, delay, moveUpDistance, duration, fadeDelay, [self, copyRef] {
    // Normally the manager forgets and destroys the copy; if the manager is gone, the copy is
    // destroyed directly.
    if (CollectRewardUpUIManger* m = self.Get()) m->Forget(copyRef.Get(), true);
    else if (engine::GameObject* c = copyRef.Get()) engine::Destroy(c);
  });
}

}  // namespace game
