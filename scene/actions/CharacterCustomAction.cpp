/*
 * Gives the scripted steps their behaviour. Nearly all of them share one shape: Execute calls the
 * base version, which resets the done flag to isDoneDefault, then resolves the object references
 * and does or starts the work. Instant steps set the flag before Execute returns; timed ones set
 * it later from a tween, delayed call or animation callback. Steps that may have to be cut short
 * keep a handle, or the object they moved, for Stop or OnDestroy to kill.
 */
#include "engine/reflect/Registry.h"
#include "scene/actions/CharacterCustomAction.h"

#include <algorithm>
#include <memory>

#include "framework/runner/App.h"

namespace game {

void CharacterCustomAction::Reflect(engine::TypeBuilder<CharacterCustomAction>& t) {
  t.Field("isDoneDefault", &CharacterCustomAction::isDoneDefault);
  // The flag is registered through its accessors rather than as a field, so reads by name reach
  // the virtual IsDone.
  t.Property("IsDone", &CharacterCustomAction::IsDone, &CharacterCustomAction::SetIsDone);
  t.Method("Execute", &CharacterCustomAction::Execute).Method("Stop", &CharacterCustomAction::Stop);
}

// ---- simple steps ----

void ActiveObjectAction::Reflect(engine::TypeBuilder<ActiveObjectAction>& t) {
  t.Base<CharacterCustomAction>();
  t.Field("target", &ActiveObjectAction::target);
}
void ActiveObjectAction::Execute() {
  CharacterCustomAction::Execute();
  // An empty target is skipped and the step still finishes, so a group does not stall on it.
  if (engine::GameObject* o = target.Get()) o->SetActive(true);
  SetIsDone(true);
}
// Always leaves the target inactive, even if it was already active before Execute.
void ActiveObjectAction::Stop() {
  if (engine::GameObject* o = target.Get()) o->SetActive(false);
}

void DeactivateObjectAction::Reflect(engine::TypeBuilder<DeactivateObjectAction>& t) {
  t.Base<CharacterCustomAction>();
  t.Field("target", &DeactivateObjectAction::target);
}
void DeactivateObjectAction::Execute() {
  CharacterCustomAction::Execute();
  if (engine::GameObject* o = target.Get()) o->SetActive(false);
  SetIsDone(true);
}

void DeactivateObjectsAction::Reflect(engine::TypeBuilder<DeactivateObjectsAction>& t) {
  t.Base<CharacterCustomAction>();
  t.Field("targets", &DeactivateObjectsAction::targets);
}
void DeactivateObjectsAction::Execute() {
  CharacterCustomAction::Execute();
  // Empty entries are skipped, and an empty list finishes at once.
  for (auto& r : targets)
    if (engine::GameObject* o = r.Get()) o->SetActive(false);
  SetIsDone(true);
}

void PlaySoundAction::Reflect(engine::TypeBuilder<PlaySoundAction>& t) {
  t.Base<CharacterCustomAction>();
  t.Field("playSoundEvent", &PlaySoundAction::playSoundEvent).Field("soundData", &PlaySoundAction::soundData);
}
void PlaySoundAction::Execute() {
  CharacterCustomAction::Execute();
  // Done means the sound was requested, not that it has ended.
  if (PlaySoundEvent* e = playSoundEvent.Get()) e->Raise(soundData.Get());
  SetIsDone(true);
}

void DelayAction::Reflect(engine::TypeBuilder<DelayAction>& t) {
  t.Base<CharacterCustomAction>();
  t.Field("delay", &DelayAction::delay);
}
void DelayAction::Execute() {
  CharacterCustomAction::Execute();
  // Ended waits are dropped here so that repeated runs do not grow the list; those still running
  // stay, for OnDestroy to kill.
  std::erase_if(waits_, [](const engine::TweenHandle& h) { return !h.IsActive(); });
  waits_.push_back(engine::Tween::DelayedCall(this, delay, [this] { SetIsDone(true); }));
}
// The delayed calls capture a bare this, so they are killed before the component goes away.
void DelayAction::OnDestroy() {
  for (auto& h : waits_) h.Kill();
  waits_.clear();
  CharacterCustomAction::OnDestroy();
}

void ScaleDownAction::Reflect(engine::TypeBuilder<ScaleDownAction>& t) {
  t.Base<CharacterCustomAction>();
  t.Field("duration", &ScaleDownAction::duration).Field("target", &ScaleDownAction::target);
}
// Settles once which object shrinks: the configured target, or the step's own object when none is
// set. Execute calls it too, because a step may be executed before the engine has started it;
// fixed_ turns the later call into a no-op.
void ScaleDownAction::Start() {
  if (fixed_) return;
  target_ = engine::Ref<engine::GameObject>(target ? target.Get() : gameObject());
  fixed_ = true;
}
void ScaleDownAction::Execute() {
  CharacterCustomAction::Execute();
  Start();
  engine::GameObject* o = target_.Get();
  if (!o) return;
  engine::Tween::Scale(o->transform(), engine::Vec2{0, 0}, duration).OnComplete([this] { SetIsDone(true); });
}

void SpineAction::Reflect(engine::TypeBuilder<SpineAction>& t) {
  t.Base<CharacterCustomAction>();
  t.Field("character", &SpineAction::character).Field("actionAnimData", &SpineAction::actionAnimData);
}
void SpineAction::Execute() {
  CharacterCustomAction::Execute();
  CharacterBase* c = character.Get();
  if (!c) return;
  // Each Execute gets its own flag, shared by the copies of its callback. If the callback fires
  // again, as a looping clip's might, the repeat cannot mark a step done that has been reset
  // since. The Ref covers a character that outlives the step.
  auto first = std::make_shared<bool>(true);
  engine::Ref<SpineAction> self(this);
  c->PlayAnimation(actionAnimData, 0, [first, self] {
    if (!*first || !self) return;
    *first = false;
    self->SetIsDone(true);
  }, actionAnimData.IsLoop());
}

// ---- rotate ----

void RotateAction::Reflect(engine::TypeBuilder<RotateAction>& t) {
  t.Base<CharacterCustomAction>();
  t.Field("rotateTarget", &RotateAction::rotateTarget)
      .Field("targetRotation", &RotateAction::targetRotation)
      .Field("rotateDuration", &RotateAction::rotateDuration)
      .Field("scale", &RotateAction::scale);
}
void RotateAction::Execute() {
  CharacterCustomAction::Execute();
  rotateTween.Kill();
  engine::GameObject* o = rotateTarget.Get();
  if (!o) return;
  // The tween's getter and setter hold a Ref, so once the object is gone they read 0 and write
  // nothing.
  engine::Ref<engine::GameObject> ref(o);
  engine::Tween::To<float>(
      o, [ref] { return ref ? ref->transform().rotation() : 0.0f; },
      [ref](float v) {
        if (ref) ref->transform().SetRotation(v);
      },
      targetRotation, rotateDuration)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] { SetIsDone(true); });
  rotateTween = engine::Tween::Scale(o->transform(), scale, 0).SetEase(engine::Ease::Linear).OnComplete([this] { SetIsDone(true); });
}
void RotateAction::Stop() { rotateTween.Kill(); }

// ---- moves ----

void MoveToTargetAction::Reflect(engine::TypeBuilder<MoveToTargetAction>& t) {
  t.Base<CharacterCustomAction>();
  t.Field("target", &MoveToTargetAction::target)
      .Field("mover", &MoveToTargetAction::mover)
      .Field("useSpeed", &MoveToTargetAction::useSpeed)
      .Field("moveDuration", &MoveToTargetAction::moveDuration)
      .Field("speed", &MoveToTargetAction::speed)
      .Field("easeType", &MoveToTargetAction::easeType)
      .Field("playSoundEvent", &MoveToTargetAction::playSoundEvent)
      .Field("soundStart", &MoveToTargetAction::soundStart);
}

// With useSpeed the time is distance over speed, but at least 0.05 s: 1000 pixels at speed 500
// take 2 s, while 10 pixels would take 0.02 s and are raised to 0.05. A missing object or a speed
// of zero or less also gives 0.05. A fixed moveDuration is returned as it is, without that floor.
float MoveToTargetAction::Duration() const {
  if (!useSpeed) return moveDuration;
  engine::GameObject* m = mover ? mover.Get() : gameObject();
  engine::GameObject* t = target.Get();
  const float d = m && t ? engine::Vec2::Distance(m->transform().position(), t->transform().position()) : 0;
  return std::max(speed > 0 ? d / speed : 0.0f, 0.05f);
}

void MoveToTargetAction::Execute() {
  CharacterCustomAction::Execute();
  engine::GameObject* t = target.Get();
  // With nowhere to go the step counts as done, so a waiting group moves on.
  if (!t) {
    SetIsDone(true);
    return;
  }
  if (soundStart && playSoundEvent) playSoundEvent->Raise(soundStart.Get());
  engine::GameObject* m = mover ? mover.Get() : gameObject();
  // Remembered so that Stop acts on the object this run really moved.
  movedPlacement = engine::Ref<engine::GameObject>(m);
  const float duration = Duration();
  // Clears every tween on the mover, not just moves, so that no older one competes for its
  // position. The destination is read once below; a target that moves later is not followed.
  engine::Tween::KillAll(m);
  engine::Tween::Move(m->transform(), t->transform().position(), duration).SetEase(easeType).OnComplete([this] { SetIsDone(true); });
}

void MoveToTargetAction::Stop() {
  if (engine::GameObject* m = movedPlacement.Get()) engine::Tween::KillAll(m);
  movedPlacement = {};
}

void MoveBackAction::Reflect(engine::TypeBuilder<MoveBackAction>& t) {
  t.Base<CharacterCustomAction>();
  t.Field("mover", &MoveBackAction::mover).Field("target", &MoveBackAction::target).Field("levelSetupTime", &MoveBackAction::levelSetupTime);
}

// Fills in an empty mover with the step's own object, so the other methods need no fallback, and
// starts listening for the level time from which the pace is worked out.
void MoveBackAction::Awake() {
  if (!mover) mover.Set(gameObject());
  if (IntGameEvent* e = levelSetupTime.Get()) {
    setupSub_ = e->AddListener(IntGameEvent::TypedCallback::Bind<&MoveBackAction::OnSetupTime>(this));
  }
}

void MoveBackAction::OnDestroy() {
  setupSub_.Reset();
  moveSequence_.Kill();
  CharacterCustomAction::OnDestroy();
}

// Sets the pace that would cover the present distance in the whole level time: 600 pixels and a
// time of 60 give 10 pixels per second.
void MoveBackAction::OnSetupTime(const int32_t& time) {
  engine::GameObject* m = mover.Get();
  engine::GameObject* t = target.Get();
  // A level time of zero or less gives no pace: the last one stays.
  if (!m || !t || time <= 0) return;
  speed_ = engine::Vec2::Distance(m->transform().position(), t->transform().position()) / float(time);
}

void MoveBackAction::Execute() {
  CharacterCustomAction::Execute();
  // Done before the move even starts, so a group never waits for the way back.
  SetIsDone(true);
  engine::GameObject* m = mover.Get();
  engine::GameObject* t = target.Get();
  if (!m || !t) return;
  engine::Tween::KillAll(m);
  // The distance is measured afresh, so a mover already part of the way keeps its pace: at 10
  // pixels per second, 300 remaining pixels take 30 s.
  const float d = engine::Vec2::Distance(m->transform().position(), t->transform().position());
  // A mover set up on its target has no pace (speed 0): it is already there, or goes at once.
  const float seconds = speed_ > 0 ? d / speed_ : 0;
  moveSequence_ = engine::Tween::Move(m->transform(), t->transform().position(), seconds).SetEase(engine::Ease::Linear);
}

void MoveBackAction::Stop() {
  moveSequence_.Kill();
  moveSequence_ = {};
}

void MoveAndDeactivate::Reflect(engine::TypeBuilder<MoveAndDeactivate>& t) {
  t.Base<CharacterCustomAction>();
  t.Field("target", &MoveAndDeactivate::target)
      .Field("moveDuration", &MoveAndDeactivate::moveDuration)
      .Field("easeType", &MoveAndDeactivate::easeType)
      .Field("delayBeforeDisable", &MoveAndDeactivate::delayBeforeDisable);
}

// Moves the step's own object to the target's position, waits delayBeforeDisable, shrinks it to
// nothing and deactivates it. With the default values that is 1 + 0.2 + 0.2 = 1.4 s.
void MoveAndDeactivate::Execute() {
  // Never done: a group waiting on it waits until stopped.
  engine::GameObject* t = target.Get();
  if (!t) return;
  engine::Ref<engine::GameObject> self(gameObject());
  engine::Tween::Move(transform(), t->transform().position(), moveDuration).SetEase(easeType).OnComplete([this, self] {
    // Checked before this is used, since the object may have gone during the move.
    if (!self) return;
    engine::Tween::Scale(transform(), engine::Vec2{0, 0}, 0.2f).SetDelay(delayBeforeDisable).OnComplete([self] {
      if (self) self->SetActive(false);
    });
  });
}

void DeadByDoor::Reflect(engine::TypeBuilder<DeadByDoor>& t) {
  t.Base<CharacterCustomAction>();
  t.Field("target", &DeadByDoor::target)
      .Field("fx", &DeadByDoor::fx)
      .Field("door", &DeadByDoor::door)
      .Field("doorRotationTo", &DeadByDoor::doorRotationTo)
      .Field("offsetMove", &DeadByDoor::offsetMove)
      .Field("delayTime", &DeadByDoor::delayTime)
      .Field("rotationTime", &DeadByDoor::rotationTime);
}

void DeadByDoor::Execute() {
  CharacterCustomAction::Execute();
  if (engine::GameObject* o = target.Get()) o->SetActive(false);
  if (engine::GameObject* o = fx.Get()) o->SetActive(true);
  engine::GameObject* d = door.Get();
  if (!d) return;  // required by the scene
  // Read before the door moves, so offsetMove counts from where the door stands now.
  const engine::Vec2 p = d->transform().position();
  tween_.Kill();
  tween_ = engine::Tween::Sequence(this);
  // The parts run one after another: wait, turn, then slide. The defaults take 0 + 0.5 + 0.5 = 1
  // s.
  tween_.AppendInterval(delayTime)
      .Append(engine::Tween::LocalRotate(d->transform(), doorRotationTo, rotationTime))
      .Append(engine::Tween::Move(d->transform(), p + offsetMove, rotationTime));
  tween_.OnComplete([this] { SetIsDone(true); });
}

// Halts the door where it is; the hidden target and the shown effect are not reverted.
void DeadByDoor::Stop() {
  tween_.Kill();
  tween_ = {};
}

}  // namespace game
