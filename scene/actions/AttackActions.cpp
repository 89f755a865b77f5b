/*
 * Runs the characters' attack steps as chains of delayed calls and tweens: Execute starts a wait,
 * an animation or a flight, and each stage starts the next from its callback. Because time passes
 * between stages, callbacks fetch their objects again or test a held reference before touching
 * them. Tween handles kept in members let Stop, or OnDestroy for the pooled shot, cut off a stage
 * that is still pending. Steps that report completion do so with SetIsDone(true), at a point that
 * differs from step to step.
 */
#include "engine/reflect/Registry.h"
#include "scene/actions/AttackActions.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/scene/SceneLoader.h"
#include "ui/effects/ObjectPool.h"

namespace game {

namespace {
// Does nothing when the reference yields no object, so a step can leave its optional effect, model
// or target unset without a check at each call.
void SetActive(engine::ObjectRef<engine::GameObject>& r, bool on) {
  if (engine::GameObject* o = r.Get()) o->SetActive(on);
}
}  // namespace

// ---- default ----

void DefaultAttackAction::Reflect(engine::TypeBuilder<DefaultAttackAction>& t) {
  t.Base<CharacterCustomAction>();
  t.Field("player", &DefaultAttackAction::player).Field("vfx", &DefaultAttackAction::vfx).Field("timeWait", &DefaultAttackAction::timeWait);
}
// The effect starts hidden so that showing it in Execute is visible as the hit.
void DefaultAttackAction::Awake() { SetActive(vfx, false); }
void DefaultAttackAction::Execute() {
  // Both changes happen in the same callback, so the effect replaces the player with no gap
  // between them.
  engine::Tween::DelayedCall(this, timeWait, [this] {
    SetActive(vfx, true);
    SetActive(player, false);
  });
}

// ---- beam ----

void LazerAttackAction::Reflect(engine::TypeBuilder<LazerAttackAction>& t) {
  t.Base<CharacterCustomAction>();
  t.Field("shootPoint", &LazerAttackAction::shootPoint)
      .Field("player", &LazerAttackAction::player)
      .Field("targetPos", &LazerAttackAction::targetPos)
      .Field("beamLine", &LazerAttackAction::beamLine)
      .Field("headEffect", &LazerAttackAction::headEffect)
      .Field("bulletEffect", &LazerAttackAction::bulletEffect)
      .Field("timeWait", &LazerAttackAction::timeWait)
      .Field("moveDuration", &LazerAttackAction::moveDuration)
      .Field("playSoundEvent", &LazerAttackAction::playSoundEvent)
      .Field("bulletShootSound", &LazerAttackAction::bulletShootSound);
}
void LazerAttackAction::Awake() {
  SetActive(bulletEffect, false);
  if (LineRenderer* l = beamLine.Get()) l->gameObject()->SetActive(false);
  // Without a target of its own the beam aims at the player. This is settled once, on waking, so a
  // player assigned later is not picked up here.
  if (!targetPos) targetPos.Set(player.Get());
}
void LazerAttackAction::Execute() {
  // Clears a wait or beam left from an earlier run, so executing twice restarts the attack instead
  // of running two beams on one line.
  Stop();
  attackRoutine = engine::Tween::DelayedCall(this, timeWait, [this] { Shoot(); });
}
void LazerAttackAction::Shoot() {
  // The delayed call has just fired, so its handle is dropped; from here on bulletTween is the
  // stage that Stop has to cut.
  attackRoutine = {};
  engine::GameObject* from = shootPoint.Get();
  engine::GameObject* to = targetPos.Get();
  LineRenderer* line = beamLine.Get();
  // Checked before the sound, so an incomplete setup makes no noise and leaves the player shown.
  if (!from || !to || !line) return;
  if (bulletShootSound && playSoundEvent) playSoundEvent->Raise(bulletShootSound.Get());
  // Both ends are read once, at the moment of firing. A target that moves during the flight is not
  // followed.
  const engine::Vec2 start = from->transform().position();
  const engine::Vec2 end = to->transform().position();
  line->gameObject()->SetActive(true);
  // Starts with zero length, both points at the shoot point, so no line from an earlier shot shows
  // before the first tween step.
  line->SetPositions(start, start);
  engine::Ref<LineRenderer> lineRef(line);
  // Places the beam's far end and the head effect for progress t; point 0 stays at the shoot
  // point, so the line appears to grow. From (0, 0) to (10, 4), t = 0.5 gives (5, 2). The clamp
  // keeps the head from passing either end, and the size check guards the write to point 1.
  auto place = [this, lineRef, start, end](float t) {
    const engine::Vec2 p = engine::Vec2::Lerp(start, end, std::clamp(t, 0.0f, 1.0f));
    if (lineRef && lineRef->positions.size() >= 2) lineRef->positions[1] = p;
    if (engine::GameObject* h = headEffect.Get()) h->transform().SetPosition(p);
  };
  // The getter and setter need one common progress value that outlives this function, hence the
  // shared pointer captured by both.
  auto value = std::make_shared<float>(0.0f);
  bulletTween = engine::Tween::To<float>(
                    this, [value] { return *value; },
                    [value, place](float t) {
                      *value = t;
                      place(t);
                    },
                    1.0f, moveDuration)
                    .OnComplete([this, place, lineRef, end] {
                      // Puts the head exactly on the end point before the impact effect appears
                      // there, whatever the last step's value was.
                      place(1);
                      if (engine::GameObject* fx = bulletEffect.Get()) {
                        fx->transform().SetPosition(end);
                        fx->SetActive(true);
                      }
                      SetActive(player, false);
                      if (lineRef) lineRef->gameObject()->SetActive(false);
                    });
}
// Covers both stages, since either the wait or the flight may be pending, and hides the line,
// which would otherwise stay frozen halfway. Execute relies on this as its reset.
void LazerAttackAction::Stop() {
  attackRoutine.Kill();
  attackRoutine = {};
  bulletTween.Kill();
  bulletTween = {};
  if (LineRenderer* l = beamLine.Get()) l->gameObject()->SetActive(false);
}

// ---- police bullet ----

void PoliceAttackAction::Reflect(engine::TypeBuilder<PoliceAttackAction>& t) {
  t.Base<CharacterCustomAction>();
  t.Field("bulletParent", &PoliceAttackAction::bulletParent)
      .Field("bulletTemplate", &PoliceAttackAction::bulletTemplate)
      .Field("bulletEffect", &PoliceAttackAction::bulletEffect)
      .Field("shootPoint", &PoliceAttackAction::shootPoint)
      .Field("player", &PoliceAttackAction::player)
      .Field("timeWait", &PoliceAttackAction::timeWait)
      .Field("moveDuration", &PoliceAttackAction::moveDuration)
      .Field("playSoundEvent", &PoliceAttackAction::playSoundEvent)
      .Field("bulletShootSound", &PoliceAttackAction::bulletShootSound);
}
void PoliceAttackAction::Awake() { SetActive(bulletEffect, false); }
void PoliceAttackAction::Execute() {
  Stop();
  attackRoutine = engine::Tween::DelayedCall(this, timeWait, [this] { Shoot(); });
}
void PoliceAttackAction::Shoot() {
  attackRoutine = {};
  engine::GameObject* templ = bulletTemplate.Get();
  engine::GameObject* from = shootPoint.Get();
  engine::GameObject* to = player.Get();
  if (!templ || !from || !to) return;
  if (bulletShootSound && playSoundEvent) playSoundEvent->Raise(bulletShootSound.Get());
  // The clone goes under bulletParent when that is set, otherwise under this step's own object.
  engine::GameObject* b = engine::SceneLoader::Clone(*templ, bulletParent ? bulletParent.Get() : gameObject());
  if (!b) return;
  b->SetActive(true);
  // Must come before the tween is built, because the destination takes its y from the bullet's
  // position.
  b->transform().SetPosition(from->transform().position());
  b->transform().SetRotation(0);
  currentBullet = engine::Ref<engine::GameObject>(b);
  engine::Ref<engine::GameObject> ref(b);
  // Only x comes from the player; y stays that of the shoot point, so the flight is level. A
  // bullet at (2, 3) and a player at (8, 5) give a destination of (8, 3).
  bulletTween = engine::Tween::Move(b->transform(), {to->transform().position().x, b->transform().position().y}, moveDuration)
                    .OnComplete([this, ref] {
                      // The bullet may be gone by the time it lands; then neither the effect nor
                      // the hiding of the player happens.
                      if (!ref) return;
                      ref->SetActive(false);
                      if (engine::GameObject* fx = bulletEffect.Get()) {
                        // The effect goes where the bullet ended, not to the player's position,
                        // whose height can differ.
                        fx->transform().SetPosition(ref->transform().position());
                        fx->SetActive(true);
                      }
                      SetActive(player, false);
                    });
}
void PoliceAttackAction::Stop() {
  attackRoutine.Kill();
  attackRoutine = {};
  bulletTween.Kill();
  bulletTween = {};
}

// ---- pooled shot ----

void ShootNormalAction::Reflect(engine::TypeBuilder<ShootNormalAction>& t) {
  t.Base<CharacterCustomAction>();
  t.Field("bulletTemplate", &ShootNormalAction::bulletTemplate)
      .Field("bulletMoveDuration", &ShootNormalAction::bulletMoveDuration)
      .Field("bulletStartPosition", &ShootNormalAction::bulletStartPosition)
      .Field("bulletTarget", &ShootNormalAction::bulletTarget)
      .Field("bulletFx", &ShootNormalAction::bulletFx)
      .Field("soundShoot", &ShootNormalAction::soundShoot)
      .Field("playSoundEvent", &ShootNormalAction::playSoundEvent);
}
void ShootNormalAction::Execute() {
  CharacterCustomAction::Execute();
  engine::GameObject* templ = bulletTemplate.Get();
  engine::GameObject* from = bulletStartPosition.Get();
  engine::GameObject* to = bulletTarget.Get();
  if (!templ || !from || !to) {
    // The warning carries the object's path, so the badly set up step can be found in the scene.
    spdlog::warn("[ShootNormalAction] '{}' has no bullet, start or target", gameObject()->Path());
    return;
  }
  // The bullet is borrowed from the shared pool and handed back on landing, so repeated shots can
  // reuse objects.
  engine::GameObject* b = ObjectPool::Shared().Rent(templ, gameObject());
  if (!b) return;
  b->SetActive(true);
  b->transform().SetPosition(from->transform().position());
  if (soundShoot && playSoundEvent) playSoundEvent->Raise(soundShoot.Get());
  engine::Ref<engine::GameObject> ref(b);
  // Several bullets may be in the air at once, so a new shot does not cancel earlier ones.
  // Finished handles are dropped first to keep the list short: with three handles of which two
  // have landed, one is kept and the new one makes two.
  std::erase_if(flights_, [](const engine::TweenHandle& h) { return !h.IsActive(); });
  flights_.push_back(engine::Tween::Move(b->transform(), to->transform().position(), bulletMoveDuration).OnComplete([this, ref] {
    if (!ref) return;
    if (engine::GameObject* fx = bulletFx.Get())
      if (engine::GameObject* f = ObjectPool::Shared().Rent(fx, gameObject())) {
        // Reads the bullet's position before the bullet goes back to the pool, after which it may
        // be reused elsewhere.
        f->transform().SetPosition(ref->transform().position());
        f->transform().SetRotation(0);
      }
    ObjectPool::Shared().Return(ref.Get());
    // Done at the first landing, even if other bullets from this step are still flying.
    SetIsDone(true);
  }));
}
void ShootNormalAction::OnDestroy() {
  // The landing callbacks capture this, so flights are killed before the base class tears down.
  for (auto& f : flights_) f.Kill();
  flights_.clear();
  CharacterCustomAction::OnDestroy();
}

// ---- themed ----

void DesertUntilAction::Reflect(engine::TypeBuilder<DesertUntilAction>& t) {
  t.Base<CharacterCustomAction>();
  t.Field("model", &DesertUntilAction::model)
      .Field("character", &DesertUntilAction::character)
      .Field("downAnimation", &DesertUntilAction::downAnimation)
      .Field("upAnimation", &DesertUntilAction::upAnimation)
      .Field("attackAnimation", &DesertUntilAction::attackAnimation)
      .Field("targetMove", &DesertUntilAction::targetMove)
      .Field("timeMove", &DesertUntilAction::timeMove);
}
void DesertUntilAction::Execute() {
  CharacterCustomAction::Execute();
  CharacterBase* c = character.Get();
  if (!c) return;
  engine::Ref<CharacterBase> ref(c);
  // The stages run in sequence: the down clip ends, the model is hidden, the character moves, and
  // ComeUp shows it again. Without a targetMove the move is skipped and it comes up where it
  // stands.
  c->PlayAnimation(downAnimation, 0, [this, ref] {
    if (!ref) return;
    SetActive(model, false);
    if (engine::GameObject* t = targetMove.Get()) {
      moveTween_ = engine::Tween::Move(ref->transform(), t->transform().position(), timeMove).OnComplete([this] { ComeUp(); });
    } else {
      ComeUp();
    }
  });
}
void DesertUntilAction::ComeUp() {
  CharacterBase* c = character.Get();
  if (!c) return;
  SetActive(model, true);
  engine::Ref<CharacterBase> ref(c);
  c->PlayAnimation(upAnimation, 0, [this, ref] {
    if (!ref) return;
    // Set when the up clip ends and before the attack clip starts, so whoever waits on this step
    // does not wait for the attack animation.
    SetIsDone(true);
    ref->PlayAnimation(attackAnimation, 0);
  });
}
void DesertUntilAction::Stop() { moveTween_.Kill(); }

void ForestUntilAction::Reflect(engine::TypeBuilder<ForestUntilAction>& t) {
  t.Base<CharacterCustomAction>();
  t.Field("timeDelayAttack", &ForestUntilAction::timeDelayAttack)
      .Field("attack", &ForestUntilAction::attack)
      .Field("timeAttack", &ForestUntilAction::timeAttack);
}
void ForestUntilAction::Start() { SetActive(attack, false); }
void ForestUntilAction::Execute() {
  CharacterCustomAction::Execute();
  // One handle serves both stages: it first holds the delay, then the callback overwrites it with
  // the strike's duration, so Stop reaches whichever is running. With the defaults the strike
  // shows at 0.5 s and the step is done at 1 s.
  attackTween_ = engine::Tween::DelayedCall(this, timeDelayAttack, [this] {
                   SetActive(attack, true);
                   attackTween_ = engine::Tween::DelayedCall(this, timeAttack, [this] { SetIsDone(true); }).SetUpdate(true);
                 }).SetUpdate(true);
}
void ForestUntilAction::Stop() { attackTween_.Kill(); }

void LavaUntilAction::Reflect(engine::TypeBuilder<LavaUntilAction>& t) {
  t.Base<CharacterCustomAction>();
  t.Field("delayTime", &LavaUntilAction::delayTime)
      .Field("onCameraShakeEvent", &LavaUntilAction::onCameraShakeEvent)
      .Field("duration", &LavaUntilAction::duration)
      .Field("strength", &LavaUntilAction::strength)
      .Field("vibrato", &LavaUntilAction::vibrato)
      .Field("randomness", &LavaUntilAction::randomness)
      .Field("fadeOut", &LavaUntilAction::fadeOut)
      .Field("useUnscaledTime", &LavaUntilAction::useUnscaledTime);
}
void LavaUntilAction::Execute() {
  CharacterCustomAction::Execute();
  tweenDelay_ = engine::Tween::DelayedCall(this, delayTime, [this] {
                  // The event is optional; without it the step still finishes after the delay.
                  // Done marks the moment the shake is requested, not its end. The useUnscaledTime
                  // field travels with the shake and has no effect on this delay.
                  if (CameraShakeEvent* e = onCameraShakeEvent.Get())
                    e->Raise(CameraShakeInfo{duration, strength, vibrato, randomness, fadeOut, useUnscaledTime});
                  SetIsDone(true);
                }).SetUpdate(true);
}
void LavaUntilAction::Stop() {
  tweenDelay_.Kill();
  tweenDelay_ = {};
}

void WinterUntilAction::Reflect(engine::TypeBuilder<WinterUntilAction>& t) {
  t.Base<CharacterCustomAction>();
  t.Field("timeDelayAttack", &WinterUntilAction::timeDelayAttack)
      .Field("attack", &WinterUntilAction::attack)
      .Field("timeMove", &WinterUntilAction::timeMove)
      .Field("target", &WinterUntilAction::target);
}
void WinterUntilAction::Start() { SetActive(attack, false); }
void WinterUntilAction::Execute() {
  CharacterCustomAction::Execute();
  delay_ = engine::Tween::DelayedCall(this, timeDelayAttack, [this] {
             engine::GameObject* a = attack.Get();
             engine::GameObject* t = target.Get();
             // With no strike object or no destination there is nothing to fly, so the step
             // finishes at once and a group waiting on it can go on.
             if (!a || !t) {
               SetIsDone(true);
               return;
             }
             a->SetActive(true);
             engine::Ref<engine::GameObject> ref(a);
             // The strike flies from wherever it currently stands to the target's position as read
             // at launch. Done is set on arrival even if the strike object has gone meanwhile.
             attackTween_ = engine::Tween::Move(a->transform(), t->transform().position(), timeMove).OnComplete([this, ref] {
               if (ref) ref->SetActive(false);
               SetIsDone(true);
             });
           }).SetUpdate(true);
}
// Two handles are needed because the flight is started from inside the delay's callback; either
// may be the one pending.
void WinterUntilAction::Stop() {
  attackTween_.Kill();
  delay_.Kill();
}

}  // namespace game
