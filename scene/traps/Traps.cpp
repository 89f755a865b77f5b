/*
 * Runs the level's adversaries by pairing animation lists with tweens, custom actions and shared
 * events. A trap's result entry points set a flag first, and later calls test that flag, so a
 * level ends once for each trap. Attacks that the lose screen waits for are bracketed by a hold,
 * which is taken before the animation starts and dropped by its completion callback or by
 * teardown. Scoring reaches an enemy through a level point event, whose handler reads the shared
 * counters and then updates the bar, clip, effect and floating text. Teardown kills the stored
 * tweens, because their callbacks capture the trap.
 */
#include "engine/reflect/Registry.h"
#include "scene/traps/Traps.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "scene/render/RisingText.h"
#include "ui/effects/ObjectPool.h"

namespace game {

// ---- spine trap ----

void SpineTrap::Reflect(engine::TypeBuilder<SpineTrap>& t) {
  t.Base<CharacterBase>();
  t.Field("isIdleWhenAttack", &SpineTrap::isIdleWhenAttack)
      .Field("idleAnimations", &SpineTrap::idleAnimations)
      .Field("attackAnimations", &SpineTrap::attackAnimations)
      .Field("dieAnimations", &SpineTrap::dieAnimations)
      .Field("losePos", &SpineTrap::losePos)
      .Field("timeMove", &SpineTrap::timeMove)
      .Field("idleAction", &SpineTrap::idleAction)
      .Field("attackAction", &SpineTrap::attackAction)
      .Field("dieAction", &SpineTrap::dieAction)
      .Field("timeDelayDie", &SpineTrap::timeDelayDie);
  t.Method("Idle", &SpineTrap::Idle)
      .Method("OnLevelLose", &SpineTrap::OnLevelLose)
      .Method("OnLevelWin", &SpineTrap::OnLevelWin)
      .Method("MoveToLosePos", &SpineTrap::MoveToLosePos);
}

void SpineTrap::Initialize() {
  CharacterBase::Initialize();
  isLevelLose_ = false;
  Idle();
}

// Also serves as the return path after a hit clip in CharacterTrap, so the idle action is executed
// again each time, not just at initialization.
void SpineTrap::Idle() {
  PlayAnimation(idleAnimations, 0);
  if (CharacterCustomAction* a = idleAction.Get()) a->Execute();
}

// Ignored once either result is set, so a second loss event can't restart the strike. The move and
// the attack list run side by side, and the hold ends with whichever finishes last.
void SpineTrap::OnLevelLose() {
  if (isLevelLose_ || isLevelWin_) return;
  if (CharacterCustomAction* a = idleAction.Get()) a->Stop();
  isLevelLose_ = true;
  attackHold_.Take();
  // Set before the move and the animation begin: EndAttackSequence may be reached from either one,
  // and would drop the hold early if the flag were still false.
  attackPlaying_ = true;
  MoveToLosePos();
  if (CharacterCustomAction* a = attackAction.Get()) a->Execute();
  PlayAnimation(attackAnimations, 0, nullptr, [this] {
    attackPlaying_ = false;
    EndAttackSequence();
    if (isIdleWhenAttack) PlayAnimation(idleAnimations, 0);
  });
}

// Called from both the move's and the attack list's completion. With a 1 second move and a 2
// second list, the first call finds attackPlaying_ still true and does nothing; the second drops
// the hold.
void SpineTrap::EndAttackSequence() {
  if (!attackPlaying_ && !move_.IsActive()) attackHold_.Drop();
}

// Shares its guard with OnLevelLose, so whichever result comes first blocks the other. The die
// action starts at once, while the die clips wait for timeDelayDie.
void SpineTrap::OnLevelWin() {
  if (isLevelLose_ || isLevelWin_) return;
  if (CharacterCustomAction* a = idleAction.Get()) a->Stop();
  isLevelWin_ = true;
  if (CharacterCustomAction* a = dieAction.Get()) a->Execute();
  dieDelay_.Kill();
  dieDelay_ = engine::Tween::DelayedCall(this, timeDelayDie, [this] { PlayAnimation(dieAnimations, 0); });
}

// Without a losePos the trap strikes where it stands: move_ stays inactive and the hold depends on
// the attack list alone. The destination is read once, so a losePos that moves later isn't
// followed.
void SpineTrap::MoveToLosePos() {
  engine::GameObject* p = losePos.Get();
  if (!p) return;
  move_.Kill();
  move_ = engine::Tween::Move(transform(), p->transform().position(), timeMove).SetEase(engine::Ease::InOutSine).OnComplete([this] {
    // The handle is cleared first because EndAttackSequence tests move_, and this finished move
    // must not count as running.
    move_ = {};
    EndAttackSequence();
  });
}

// Gives null for an index out of range. The pointer refers into the vector, so an append through
// SetIdleAnim can invalidate it.
const AnimationData* SpineTrap::GetIdleAnim(int index) const {
  return index >= 0 && index < int(idleAnimations.size()) ? &idleAnimations[size_t(index)] : nullptr;
}

// Replaces an existing entry or appends exactly one past the end; other indices are ignored. With
// two entries, 0 and 1 replace, 2 appends, and 3 or -1 does nothing.
void SpineTrap::SetIdleAnim(int index, const AnimationData& data) {
  if (index >= 0 && index < int(idleAnimations.size()))
    idleAnimations[size_t(index)] = data;
  else if (index == int(idleAnimations.size()))
    idleAnimations.push_back(data);
}

// The hold is dropped here because killing the move means its completion can no longer do it, and
// the lose screen would go on waiting.
void SpineTrap::CleanUp() {
  move_.Kill();
  dieDelay_.Kill();
  attackHold_.Drop();
  CharacterBase::CleanUp();
}

// ---- enemy trap ----

void CharacterTrap::Reflect(engine::TypeBuilder<CharacterTrap>& t) {
  t.Base<SpineTrap>();
  t.Field("takeDameAnimations", &CharacterTrap::takeDameAnimations)
      .Field("pointVariable", &CharacterTrap::pointVariable)
      .Field("pointTargetVariable", &CharacterTrap::pointTargetVariable)
      .Field("isInverse", &CharacterTrap::isInverse)
      .Field("isShowText", &CharacterTrap::isShowText)
      .Field("root", &CharacterTrap::root)
      .Field("text", &CharacterTrap::text)
      .Field("textTemplate", &CharacterTrap::textTemplate)
      .Field("onAddLevelPoint", &CharacterTrap::onAddLevelPoint)
      .Field("healthUI", &CharacterTrap::healthUI)
      .Field("attackEventName", &CharacterTrap::attackEventName)
      .Field("fxAttack", &CharacterTrap::fxAttack)
      .Field("takeDameEvent", &CharacterTrap::takeDameEvent)
      .Field("deadEvent", &CharacterTrap::deadEvent)
      .Field("onLevelStart", &CharacterTrap::onLevelStart);
  t.Method("UpdateHealth", &CharacterTrap::UpdateHealth)
      .Method("OnLevelContinue", &CharacterTrap::OnLevelContinue)
      .Method("OnAttack", &CharacterTrap::OnAttack);
}

// The listening flags keep a repeated Initialize from subscribing twice; CleanUp clears them so
// that the next one subscribes again. The closing UpdateHealth shows the counter as it stands,
// which matters for an enemy made mid-level.
void CharacterTrap::Initialize() {
  SpineTrap::Initialize();
  isDied_ = false;
  // The point counter is the level's: it starts from 0 at the level's start, not whenever an
  // enemy is made (a trap enabled mid-level would wipe the player's points).
  if (GameEvent* e = onLevelStart.Get(); e && !listeningStart_) {
    startSub_ = e->AddListener(GameEvent::Callback::Bind<&CharacterTrap::OnStart>(this));
    listeningStart_ = true;
  }
  if (isShowText && !listeningPoints_)
    if (Vector2DGameEvent* e = onAddLevelPoint.Get()) {
      pointsSub_ = e->AddListener(Vector2DGameEvent::TypedCallback::Bind<&CharacterTrap::OnAddLevelPoint>(this));
      listeningPoints_ = true;
    }
  if (AnimatorComponent* a = Animator(); a && !attackEventName.empty()) a->RegisterEvent(attackEventName, [this] { OnAttack(); });
  UpdateHealth();
}

// Needs both variables and the bar, and a target above 0, which also rules out division by zero.
// Points are capped at the target: 3 of 10 fills 0.7, or 0.3 when isInverse is set, and 12 of 10
// counts as 10, giving 0 or 1.
void CharacterTrap::UpdateHealth() {
  IntVariable* pv = pointVariable.Get();
  IntVariable* tv = pointTargetVariable.Get();
  FillSprite* bar = healthUI.Get();
  if (!pv || !tv || !bar) return;
  const int32_t t = tv->Value();
  if (t <= 0) return;
  const int32_t c = std::min(pv->Value(), t);
  bar->fillAmount = isInverse ? float(c) / float(t) : float(t - c) / float(t);
}

void CharacterTrap::OnAddLevelPoint(const engine::Vec2& pos) {
  IntVariable* pv = pointVariable.Get();
  IntVariable* tv = pointTargetVariable.Get();
  if (!pv || !tv) return;
  // The test is strict: with a target of 10, the tenth point is still handled as a hit and the
  // eleventh invokes deadEvent. From then on isDied_ swallows further points past the target, so
  // the death is announced once.
  if (pv->Value() > tv->Value()) {
    if (isDied_) return;
    isDied_ = true;
    deadEvent.Invoke();
    return;
  }
  UpdateHealth();
  // After a result the hit clip is skipped, since it would replace the attack or die clips and its
  // callback would send the trap back to idle.
  if (!isLevelLose_ && !isLevelWin_) PlayAnimation(takeDameAnimations, 0, nullptr, [this] { Idle(); });
  // A hit cuts off the attack effect and hides its object; OnAttack activates it again before
  // playing.
  if (ParticleEffect* fx = fxAttack.Get()) {
    fx->Stop(true);
    fx->gameObject()->SetActive(false);
  }
  if (engine::GameObject* templ = textTemplate.Get()) {
    // The text hangs under root when one is set, otherwise under the trap itself.
    engine::GameObject* parent = root ? root.Get() : gameObject();
    if (engine::GameObject* o = ObjectPool::Shared().Rent(templ, parent)) {
      o->SetActive(true);
      if (auto* rt = o->GetComponent<RisingText>()) {
        rt->SetUpStartPos(pos);
        rt->UpdateText(text);
        ++textsShowing_;
        engine::Ref<engine::GameObject> ref(o);
        // The count drops even if the text object has gone by then; only the return to the pool
        // depends on the reference still being valid.
        rt->Show([this, ref] {
          --textsShowing_;
          if (ref) ObjectPool::Shared().Return(ref.Get());
        });
      }
    }
  }
  takeDameEvent.Invoke();
}

void CharacterTrap::OnAttack() {
  if (ParticleEffect* fx = fxAttack.Get()) {
    fx->gameObject()->SetActive(true);
    fx->Play();
  }
}

void CharacterTrap::CleanUp() {
  pointsSub_.Reset();
  listeningPoints_ = false;
  startSub_.Reset();
  listeningStart_ = false;
  if (AnimatorComponent* a = Animator(); a && !attackEventName.empty()) a->UnRegisterEvent(attackEventName);
  SpineTrap::CleanUp();
}

// ---- attack-on-demand traps ----

void TrapAttackMove::Reflect(engine::TypeBuilder<TrapAttackMove>& t) {
  t.Base<CharacterBase>();
  t.Field("idleAnimations", &TrapAttackMove::idleAnimations).Field("attackAnimations", &TrapAttackMove::attackAnimations);
  t.Method("Attack", &TrapAttackMove::Attack);
}

void TrapAttackMove::Initialize() {
  CharacterBase::Initialize();
  PlayAnimation(idleAnimations, 0);
}

// No completion callback is passed, so nothing here goes back to the idle list after the attack.
void TrapAttackMove::Attack() { PlayAnimation(attackAnimations, 0); }

void TrainTrap::Reflect(engine::TypeBuilder<TrainTrap>& t) {
  t.Base<TrapAttackMove>();
  t.Field("onCameraShakeEvent", &TrainTrap::onCameraShakeEvent)
      .Field("duration", &TrainTrap::duration)
      .Field("strength", &TrainTrap::strength)
      .Field("vibrato", &TrainTrap::vibrato)
      .Field("randomness", &TrainTrap::randomness)
      .Field("fadeOut", &TrainTrap::fadeOut)
      .Field("useUnscaledTime", &TrainTrap::useUnscaledTime)
      .Field("targets", &TrainTrap::targets)
      .Field("flyDistance", &TrainTrap::flyDistance)
      .Field("flyTime", &TrainTrap::flyTime)
      .Field("rotationSpeed", &TrainTrap::rotationSpeed)
      .Field("randomAngle", &TrainTrap::randomAngle)
      .Field("rotateAngle", &TrainTrap::rotateAngle)
      .Field("flyEase", &TrainTrap::flyEase)
      .Field("rotateEase", &TrainTrap::rotateEase);
}

// Each call adds one flight per existing target, starting from the prop's current position, so
// repeated attacks carry props further.
void TrainTrap::Attack() {
  if (CameraShakeEvent* e = onCameraShakeEvent.Get())
    e->Raise(CameraShakeInfo{duration, strength, vibrato, randomness, fadeOut, useUnscaledTime});
  // Finished flights are forgotten; the running ones stay in the list so they can be killed.
  std::erase_if(targetTweens_, [](const engine::Sequence& s) { return !s.IsActive(); });
  for (auto& r : targets) {
    engine::GameObject* o = r.Get();
    if (!o) continue;
    const float deg = engine::Random::Range(-randomAngle, randomAngle);
    const float rad = deg * 3.14159265f / 180;
    // An angle of 0 gives (0, 1), straight up; 90 gives (-1, 0), to the left. With randomAngle at
    // 45, props leave within 45 degrees either side of up.
    const engine::Vec2 dir{-std::sin(rad), std::cos(rad)};  // up turned by deg about z
    // Owned by the prop: its flight dies with it.
    engine::Sequence s = engine::Tween::Sequence(o);
    s.Append(engine::Tween::Move(o->transform(), o->transform().position() + dir * flyDistance, flyTime).SetEase(flyEase));
    const float from = o->transform().rotation();
    // Turns an angular speed into a duration: from 90 to 360 at speed 540 takes 270 / 540 = 0.5. A
    // speed of 0 or less gives a duration of 0 instead of dividing by it.
    const float spin = rotationSpeed > 0 ? std::fabs(rotateAngle - from) / rotationSpeed : 0;
    engine::Ref<engine::GameObject> ref(o);
    // Joined, not appended, so the turn starts together with the move. The two durations are
    // independent, and the sequence lasts as long as the longer one.
    s.Join(engine::Tween::To<float>(
               o, [ref] { return ref ? ref->transform().rotation() : 0.0f; },
               [ref](float v) {
                 if (ref) ref->transform().SetRotation(v);
               },
               rotateAngle, spin)
               .SetEase(rotateEase));
    targetTweens_.push_back(s);
  }
  attackHold_.Take();
  PlayAnimation(attackAnimations, 0, nullptr, [this] { attackHold_.Drop(); });
}

// Disabling can cut the attack list short, so the hold is dropped here without relying on the
// animation's callback.
void TrainTrap::DoDisable() {
  TrapAttackMove::DoDisable();
  for (auto& s : targetTweens_) s.Kill();
  targetTweens_.clear();
  attackHold_.Drop();
}

// ---- walker ----

void PoliceCharacterMover::Reflect(engine::TypeBuilder<PoliceCharacterMover>& t) {
  t.Field("characterTrap", &PoliceCharacterMover::characterTrap)
      .Field("startPoint", &PoliceCharacterMover::startPoint)
      .Field("targetPoint", &PoliceCharacterMover::targetPoint)
      .Field("moveDuration", &PoliceCharacterMover::moveDuration)
      .Field("moveEase", &PoliceCharacterMover::moveEase)
      .Field("playOnStart", &PoliceCharacterMover::playOnStart)
      .Field("moveAnimation", &PoliceCharacterMover::moveAnimation)
      .Field("completeAnimation", &PoliceCharacterMover::completeAnimation);
}

void PoliceCharacterMover::Start() {
  if (playOnStart) StartMoveSequence(nullptr);
}

// Does nothing without a character or with an unnamed clip, so both walk clips are optional.
void PoliceCharacterMover::PlayOn(const AnimationData& a) {
  if (CharacterTrap* c = characterTrap.Get(); c && !a.AnimationName().empty()) c->PlayAnimation(a, 0);
}

// Restarts cleanly by killing the earlier walk. Without a startPoint the walk begins at the
// current position. Without a targetPoint it counts as arrived at once, so onComplete runs before
// this method returns. On both paths onComplete, which may be empty, comes before the arrival
// clip.
void PoliceCharacterMover::StartMoveSequence(std::function<void()> onComplete) {
  moveTween.Kill();
  if (engine::GameObject* s = startPoint.Get()) transform().SetPosition(s->transform().position());
  PlayOn(moveAnimation);
  engine::GameObject* t = targetPoint.Get();
  if (!t) {
    if (onComplete) onComplete();
    PlayOn(completeAnimation);
    return;
  }
  moveTween = engine::Tween::Move(transform(), t->transform().position(), moveDuration).SetEase(moveEase).OnComplete([this, onComplete] {
    if (onComplete) onComplete();
    PlayOn(completeAnimation);
  });
}

void PoliceCharacterMover::OnDestroy() {
  moveTween.Kill();
  engine::Component::OnDestroy();
}

void DogTakeDame::Reflect(engine::TypeBuilder<DogTakeDame>& t) {
  t.Base<SceneEntity>();
  t.Field("point", &DogTakeDame::point);
  t.Method("OnTakeDame", &DogTakeDame::OnTakeDame);
}

// Adds one to the shared counter with no upper limit, and does nothing when no variable is
// assigned.
void DogTakeDame::OnTakeDame() {
  if (IntVariable* p = point.Get()) p->SetValue(p->Value() + 1);
}

}  // namespace game
