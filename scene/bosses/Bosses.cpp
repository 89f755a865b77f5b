/*
 * Runs two kinds of boss. BossNew attacks in a cycle: Tick counts idle time, PlayAttack picks a
 * single attack or a combo, and Attack plays the clip while a delayed call fires the bullet; the
 * clip's end leads back to Idle or to the next combo attack. BossHit follows the level's
 * countdown: the time is divided among its waypoints, and each share that passes triggers an
 * attack and a move to the next one. Losing the level sends it to the last waypoint, under a hold
 * that is dropped on arrival. CleanUp in both kills pending tweens, because their callbacks use
 * the boss.
 */
#include "engine/reflect/Registry.h"
#include "scene/bosses/Bosses.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "ui/effects/ObjectPool.h"

namespace game {

// ---- BossNew ----

void BossNew::Reflect(engine::TypeBuilder<BossNew>& t) {
  t.Base<CharacterTrap>();
  t.Field("attackIdle", &BossNew::attackIdle)
      .Field("delayToAttack", &BossNew::delayToAttack)
      .Field("isAttackWhenIdle", &BossNew::isAttackWhenIdle)
      .Field("playAttackEvent", &BossNew::playAttackEvent)
      .Field("bulletTemplate", &BossNew::bulletTemplate)
      .Field("bulletMoveDuration", &BossNew::bulletMoveDuration)
      .Field("bulletStartPosition", &BossNew::bulletStartPosition)
      .Field("bulletTarget", &BossNew::bulletTarget)
      .Field("bulletFx", &BossNew::bulletFx)
      .Field("randomRange", &BossNew::randomRange)
      .Field("soundAttackStart", &BossNew::soundAttackStart)
      .Field("soundAttackComplete", &BossNew::soundAttackComplete)
      .Field("timeToAttack", &BossNew::timeToAttack)
      .Field("attackTimeToCombo", &BossNew::attackTimeToCombo)
      .Field("comboAttackCount", &BossNew::comboAttackCount)
      .Field("onAttackEvent", &BossNew::onAttackEvent)
      .Field("statePointValue", &BossNew::statePointValue);
  t.Method("PlayAttack", &BossNew::PlayAttack);
}

void BossNew::Initialize() {
  CharacterTrap::Initialize();
  // Room for a level's shots and flights up front (a longer fight grows the record as it goes).
  constexpr size_t kShotsAhead = 256, kFlightsAhead = 16;
  aims_.reserve(kShotsAhead);
  flights_.reserve(kFlightsAhead);
  // Without the subscription check, a second Initialize would add another listener and each event
  // would start two attacks.
  if (GameEvent* e = playAttackEvent.Get(); e && !SubscribedUntilDestroy())
    KeepUntilDestroy(e->AddListener(GameEvent::Callback::Bind<&BossNew::PlayAttack>(this)));
}

void BossNew::Idle() {
  CharacterTrap::Idle();
  // Only such a boss has its clock run in Tick; any other attacks when playAttackEvent or another
  // caller asks for it.
  if (isAttackWhenIdle) isIdle_ = true;
}

void BossNew::Tick() {
  if (!IsPlaying() || !isIdle_) return;
  idleTime_ += engine::Time::deltaTime();
  if (idleTime_ < timeToAttack) return;
  // Restarts from zero and drops the overshoot, so the real interval is timeToAttack rounded up to
  // a whole frame.
  idleTime_ = 0;
  if (SceneObjectGameEvent* e = onAttackEvent.Get()) e->Raise(gameObject());
  PlayAttack();
}

// Plays attackTimeToCombo single attacks, then one combo. With a value of 2, two calls attack
// singly and the third starts the combo; with 0 every call is a combo. A single attack is counted
// when its clip completes, so one that never completes does not bring the combo nearer.
void BossNew::PlayAttack() {
  if (attackTime_ < attackTimeToCombo) {
    Attack(nullptr, [this] {
      ++attackTime_;
      if (IsPlaying()) Idle();
    });
    return;
  }
  attackTime_ = 0;
  Combo([this] {
    if (IsPlaying()) Idle();
  });
}

// Chains comboAttackCount attacks, each started by the end of the one before. A count of zero or
// less goes straight to onComboComplete.
void BossNew::Combo(Action onComboComplete) {
  comboLeft_ = comboAttackCount;
  comboDone_ = std::move(onComboComplete);
  ComboStep();
}

// The combo's count and its completion are kept here, so each attack's handler holds only the boss.
void BossNew::ComboStep() {
  if (comboLeft_ <= 0) {
    // Moved out before the call, because the handler may start another combo, which writes
    // comboDone_ again.
    Action done = std::move(comboDone_);
    comboDone_ = nullptr;
    if (done) done();
    return;
  }
  Attack(nullptr, [this] {
    --comboLeft_;
    ComboStep();
  });
}

// onAttackEvent runs right after the shot, onCompleteEvent when the clip ends. A shot still
// pending from the previous attack is killed, so delayToAttack has to be shorter than the clip for
// every attack of a combo to fire.
void BossNew::Attack(Action onAttackEvent, Action onCompleteEvent) {
  PlayAnimation(attackIdle, 0, std::move(onCompleteEvent));
  attackTween_.Kill();
  onShot_ = std::move(onAttackEvent);
  attackTween_ = engine::Tween::DelayedCall(this, delayToAttack, [this] {
    Shoot();
    if (onShot_) {
      // Cleared before it runs, so a handler that starts a new attack does not have its own
      // callback wiped.
      Action shot = std::move(onShot_);
      onShot_ = nullptr;
      shot();
    }
  });
}

void BossNew::Shoot() {
  engine::GameObject* templ = bulletTemplate.Get();
  engine::GameObject* from = bulletStartPosition.Get();
  engine::GameObject* to = bulletTarget.Get();
  if (!templ || !from || !to) {
    spdlog::warn("[BossNew] '{}' has no bullet, start or target", gameObject()->Path());
    return;
  }
  engine::GameObject* b = ObjectPool::Shared().Rent(templ, gameObject());
  if (!b) return;
  b->SetActive(true);
  // A point uniformly inside the unit circle.
  const float angle = engine::Random::Range(0.0f, 6.2831853f);
  // The square root evens out the spread over the area; without it shots would crowd the centre. A
  // draw of 0.25 gives radius 0.5, the circle that holds a quarter of the area, and a randomRange
  // of 40 makes that 20.
  const float radius = std::sqrt(engine::Random::Range(0.0f, 1.0f));
  const engine::Vec2 aim = to->transform().position() + engine::Vec2{std::cos(angle), std::sin(angle)} * (radius * randomRange);
  // Recorded only once a bullet has been obtained, so aims_ and shots_ grow together.
  aims_.push_back(aim);
  ++shots_;
  b->transform().SetPosition(from->transform().position());
  PlaySound(soundAttackStart.Get());
  engine::Ref<engine::GameObject> ref(b);
  // Ended flights are dropped before the new one is added, which keeps the list near the number of
  // bullets in the air.
  std::erase_if(flights_, [](const engine::TweenHandle& h) { return !h.IsActive(); });
  flights_.push_back(engine::Tween::Move(b->transform(), aim, bulletMoveDuration).OnComplete([this, ref] {
    if (!ref) return;
    PlaySound(soundAttackComplete.Get());
    if (engine::GameObject* fx = bulletFx.Get())
      if (engine::GameObject* f = ObjectPool::Shared().Rent(fx, gameObject()->parent() ? gameObject()->parent() : gameObject())) {
        // A pooled effect may carry the placement of its last use, so both position and rotation
        // are set. The bullet's position is read before it goes back to the pool.
        f->transform().SetPosition(ref->transform().position());
        f->transform().SetRotation(0);
      }
    ObjectPool::Shared().Return(ref.Get());
  }));
}

void BossNew::OnLevelWin() {
  CharacterTrap::OnLevelWin();
  // Cancels only the shot still waiting; bullets already flying go on to land.
  attackTween_.Kill();
}

void BossNew::UpdateHealth() {
  CharacterTrap::UpdateHealth();
  // Read after the base call, so that any change it makes to the bar is in the published value.
  if (FloatVariable* v = statePointValue.Get())
    if (FillSprite* bar = healthUI.Get()) v->SetValue(bar->fillAmount);
}

void BossNew::CleanUp() {
  attackTween_.Kill();
  for (auto& f : flights_) f.Kill();
  flights_.clear();
  CharacterTrap::CleanUp();
}

// ---- BossHit ----

void BossHit::Reflect(engine::TypeBuilder<BossHit>& t) {
  t.Base<SceneEntity>();
  t.Field("character", &BossHit::character)
      .Field("idle", &BossHit::idle)
      .Field("Attack", &BossHit::Attack)
      .Field("hit", &BossHit::hit)
      .Field("die", &BossHit::die)
      .Field("target", &BossHit::target)
      .Field("timeMove", &BossHit::timeMove)
      .Field("timeDelayToMove", &BossHit::timeDelayToMove)
      .Field("moveTos", &BossHit::moveTos)
      .Field("levelSetupTime", &BossHit::levelSetupTime)
      .Field("onTimeCountDownUpdateEvent", &BossHit::onTimeCountDownUpdateEvent)
      .Field("shootDameEvent", &BossHit::shootDameEvent)
      .Field("levelPointCount", &BossHit::levelPointCount)
      .Field("onCameraShakeEvent", &BossHit::onCameraShakeEvent)
      .Field("duration", &BossHit::duration)
      .Field("strength", &BossHit::strength)
      .Field("vibrato", &BossHit::vibrato)
      .Field("randomness", &BossHit::randomness)
      .Field("fadeOut", &BossHit::fadeOut)
      .Field("useUnscaledTime", &BossHit::useUnscaledTime)
      .Field("playSoundEvent", &BossHit::playSoundEvent)
      .Field("soundAttack", &BossHit::soundAttack)
      .Field("onTargetMoveStartEvent", &BossHit::onTargetMoveStartEvent)
      .Field("onTargetMoveCompleteEvent", &BossHit::onTargetMoveCompleteEvent);
  t.Method("OnStatusChanged", &BossHit::OnStatusChanged)
      .Method("Idle", &BossHit::Idle)
      .Method("OnLevelLoseFinish", &BossHit::OnLevelLoseFinish)
      .Method("OnLevelWin", &BossHit::OnLevelWin);
}

void BossHit::Awake() {
  SceneEntity::Awake();
  // Keeps the listeners from being added twice.
  if (SubscribedUntilDestroy()) return;
  if (IntGameEvent* e = levelSetupTime.Get()) KeepUntilDestroy(e->AddListener(IntGameEvent::TypedCallback::Bind<&BossHit::OnTimeSetup>(this)));
  if (IntGameEvent* e = onTimeCountDownUpdateEvent.Get()) KeepUntilDestroy(e->AddListener(IntGameEvent::TypedCallback::Bind<&BossHit::OnTimeUpdate>(this)));
  if (IntGameEvent* e = shootDameEvent.Get()) KeepUntilDestroy(e->AddListener(IntGameEvent::TypedCallback::Bind<&BossHit::OnShootDame>(this)));
}

void BossHit::CleanUp() {
  // The waypoint move has no handle of its own, so it is stopped through the object it moves.
  if (engine::GameObject* t = target.Get()) engine::Tween::KillAll(t);
  tweenDelay_.Kill();
  // With the move killed its completion can no longer drop the hold, so it is dropped here.
  loseHold_.Drop();
  SceneEntity::CleanUp();
}

// Without a character nothing plays and done is not called.
void BossHit::Play(const AnimationData& a, std::function<void()> done) {
  if (CharacterBase* c = character.Get()) c->PlayAnimation(a, 0, std::move(done));
}

void BossHit::Initialize() {
  // Names just the first field found missing, in this order; the boss starts all the same.
  const char* missing = !character ? "character" : !target ? "target" : !levelSetupTime ? "levelSetupTime"
                      : !onTimeCountDownUpdateEvent ? "onTimeCountDownUpdateEvent" : !shootDameEvent ? "shootDameEvent"
                      : !levelPointCount ? "levelPointCount" : nullptr;
  if (missing) spdlog::warn("[BossHit] '{}' has no {}; that part of the boss does nothing", gameObject()->Path(), missing);
  if (moveTos.empty()) spdlog::warn("[BossHit] '{}' has no waypoints; it stays where it stands", gameObject()->Path());
  isPlaying_ = true;
  Idle();
}

void BossHit::Idle() { Play(idle); }

// Gives each waypoint an equal share of the time, in whole units: 60 over 4 waypoints is 15 each,
// and a remainder is dropped. The index starts at -1 so that the first step leads to waypoint 0.
void BossHit::OnTimeSetup(const int32_t& time) {
  turn_ = int32_t(moveTos.size());
  lastIndex_ = -1;
  timeCache_ = time;
  timeNextToChange_ = turn_ > 0 ? time / turn_ : 0;
}

// Takes the remaining time, which counts down. With 60 and 4 waypoints, steps come at 45, 30 and
// 15 for waypoints 0 to 2; the last is kept for losing the level. One update makes at most one
// step, so a jump from 60 to 20 still goes only to waypoint 0.
void BossHit::OnTimeUpdate(const int32_t& time) {
  if (timeCache_ < 0 || lastIndex_ >= turn_ - 2) return;
  // A time above the last mark counts as no time passed.
  const int32_t t = std::min(time, timeCache_);
  if (timeCache_ - t < timeNextToChange_) return;
  ++lastIndex_;
  timeCache_ = t;
  OnStatusChanged(lastIndex_);
}

void BossHit::OnStatusChanged(int32_t index) {
  // Hits show no reaction until the attack clip has ended.
  canTakeDame_ = false;
  Play(Attack, [this] {
    canTakeDame_ = true;
    Idle();
  });
  // A move still in its delay is replaced, so the newest index wins. The index is captured by
  // value because lastIndex_ may have advanced by the time the delay is over.
  tweenDelay_.Kill();
  tweenDelay_ = engine::Tween::Sequence(this);
  tweenDelay_.AppendInterval(timeDelayToMove).AppendCallback([this, index] {
    if (CameraShakeEvent* e = onCameraShakeEvent.Get()) {
      if (PlaySoundEvent* s = playSoundEvent.Get(); s && soundAttack) s->Raise(soundAttack.Get());
      e->Raise(CameraShakeInfo{duration, strength, vibrato, randomness, fadeOut, useUnscaledTime});
    }
    // Without a waypoint at `index` (none at all, or a bad index) there is nowhere to go.
    engine::GameObject* t = target.Get();
    engine::GameObject* to = index >= 0 && index < int32_t(moveTos.size()) ? moveTos[size_t(index)].Get() : nullptr;
    if (!t || !to) {
      loseHold_.Drop();
      return;
    }
    onTargetMoveStartEvent.Invoke();
    engine::Tween::Move(t->transform(), to->transform().position(), timeMove).OnComplete([this] {
      loseHold_.Drop();
      onTargetMoveCompleteEvent.Invoke();
    });
  });
}

// Damage is added to the level's points in every case; the conditions decide only whether the hit
// clip plays.
void BossHit::OnShootDame(const int32_t& dame) {
  if (canTakeDame_ && isPlaying_)
    Play(hit, [this] {
      // If the level ended during the clip, going back to idle would cover the closing animation.
      if (isPlaying_) Idle();
    });
  if (IntVariable* p = levelPointCount.Get()) p->SetValue(p->Value() + dame);
}

void BossHit::OnLevelLoseFinish() {
  isPlaying_ = false;
  // Held until the boss stands on its last waypoint (or finds none to go to).
  loseHold_.Take();
  // With 4 waypoints this is index 3. With none it is -1, which the delayed step treats as nowhere
  // to go and drops the hold.
  OnStatusChanged(int32_t(moveTos.size()) - 1);
}

void BossHit::OnLevelWin() {
  // Cleared before the death clip, so a hit clip that ends late does not return to idle.
  isPlaying_ = false;
  Play(die);
}

}  // namespace game
