/*
 * Drives the three kings' animations from level events, points, collisions and timers. The 2D and
 * 3D kings idle, cheer on points and play win or lose lists, with a hold covering the delayed lose
 * animation. The 3D king also runs a push cycle: clip callbacks and Tick move it through the
 * phases, and a generation number voids callbacks of a stopped cycle. The dark king answers level
 * results with the opposite lists and raises a spawn event from its attack animation.
 */
#include "engine/reflect/Registry.h"
#include "scene/characters/Kings.h"

#include <spdlog/spdlog.h>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Ease.h"
#include "framework/runner/App.h"
#include "scene/movers/LevelMovers.h"

namespace game {

namespace {
// Equal to the default fadeDuration of CharacterBase3D::PlayAnimation.
constexpr float kFade = 0.15f;
void Cancel(DelayHandle& h) {
  h.Cancel();
  h = {};
}
}  // namespace

// ---- 2D king ----

template <class Anim>
template <class King>
void KingFields<Anim>::ReflectFields(engine::TypeBuilder<King>& t) {
  using F = KingFields<Anim>;
  // A member of this base is a member of the king (the standard base-to-derived conversion).
  const auto field = [&t]<class V>(const char* name, V F::*member) { t.Field(name, static_cast<V King::*>(member)); };
  // The names below are shared by both kings, which call this with their own type builder.
  field("center", &F::center);
  field("winPos", &F::winPos);
  field("idleAnimations", &F::idleAnimations);
  field("winAnimations", &F::winAnimations);
  field("loseAnimations", &F::loseAnimations);
  field("timeDelayLose", &F::timeDelayLose);
  field("onLevelWin", &F::onLevelWin);
  field("onLevelLose", &F::onLevelLose);
  field("isUpdateAnimationInRuntime", &F::isUpdateAnimationInRuntime);
  field("runtimeIdleAnimations", &F::runtimeIdleAnimations);
  field("onAddLevelPoint", &F::onAddLevelPoint);
}

void KingCharacter::Reflect(engine::TypeBuilder<KingCharacter>& t) {
  t.Base<CharacterBase>();
  ReflectFields(t);
  t.Field("playAnimations", &KingCharacter::playAnimations);
  t.Method("Play", &KingCharacter::Play)
      .Method("PlayWithContinue", &KingCharacter::PlayWithContinue)
      .Method("CallOnLevelWin", &KingCharacter::CallOnLevelWin)
      .Method("OnLevelLose", &KingCharacter::OnLevelLose)
      .Method("MoveToWinPos", &KingCharacter::MoveToWinPos);
}

void KingCharacter::DoEnable() {
  // A second enable without a disable between would otherwise subscribe twice and play each
  // reaction twice.
  if (SubscribedUntilDisable()) return;
  if (LevelWinEvent* e = onLevelWin.Get()) KeepUntilDisable(e->AddListener(LevelWinEvent::TypedCallback::Bind<&KingCharacter::OnWinEvent>(this)));
  if (GameEvent* e = onLevelLose.Get()) KeepUntilDisable(e->AddListener(GameEvent::Callback::Bind<&KingCharacter::OnLevelLose>(this)));
  // Read only while enabling, so changing the flag later has no effect until the next enable.
  if (isUpdateAnimationInRuntime)
    if (Vector2DGameEvent* e = onAddLevelPoint.Get())
      KeepUntilDisable(e->AddListener(Vector2DGameEvent::TypedCallback::Bind<&KingCharacter::OnAddLevelPoint>(this)));
}

void KingCharacter::DoDisable() {
  Cancel(delayHandleLose_);
  // The lose animation that would drop this hold may no longer play, so it is given up here.
  loseHold_.Drop();
  Cancel(delayRuntimePlay_);
  Cancel(delayPlay_);
}

void KingCharacter::Initialize() {
  // The idle list runs first and its completion hands over to Play.
  PlayAnimation(idleAnimations, 0, nullptr, [this] { Play(); });
  listAnimationPlayCache_.clear();
  // Same clips and loop flags as playAnimations but with empty sounds, so PlayWithContinue repeats
  // them silently.
  for (const AnimationData& a : playAnimations) listAnimationPlayCache_.emplace_back(a.AnimationName(), engine::AssetRef<SoundData>{}, a.IsLoop());
  isPlaying_ = true;
}

void KingCharacter::Play() {
  // Play and PlayWithContinue share this handle, so the later call wins and only one list starts.
  delayPlay_.Cancel();
  delayPlay_ = App::Delay(0.01f, [this] { PlayAnimation(playAnimations, 0); });
}

void KingCharacter::PlayWithContinue() {
  delayPlay_.Cancel();
  delayPlay_ = App::Delay(0.01f, [this] { PlayAnimation(listAnimationPlayCache_, 0); });
}

void KingCharacter::OnAddLevelPoint(const engine::Vec2&) {
  // Points that arrive during a cheer are dropped; one cheer is running already.
  if (!isPlaying_ || isRuntimePlaying_) return;
  isRuntimePlaying_ = true;
  Cancel(delayRuntimePlay_);
  // A Play still pending would cut the cheer short.
  delayPlay_.Cancel();
  PlayAnimation(runtimeIdleAnimations, 0, nullptr, [this] {
    isRuntimePlaying_ = false;
    delayRuntimePlay_ = App::Delay(0.05f, [this] {
      if (!isRuntimePlaying_) Play();
    });
  }, true);
}

void KingCharacter::OnLevelWin(const LevelWinInfo&) { PlayAnimation(winAnimations, 0); }

void KingCharacter::CallOnLevelWin() {
  // Ends the reaction to points, so a later one does not replace the win animation with a cheer.
  isPlaying_ = false;
  PlayAnimation(winAnimations, 0);
}

void KingCharacter::OnLevelLose() {
  isPlaying_ = false;
  delayHandleLose_.Cancel();
  // Taken now, not when the animation starts, so the wait covers timeDelayLose as well as the lose
  // list.
  loseHold_.Take();
  delayHandleLose_ = App::Delay(timeDelayLose, [this] { PlayAnimation(loseAnimations, 0, nullptr, [this] { loseHold_.Drop(); }); });
}

void KingCharacter::MoveToWinPos() {
  engine::GameObject* w = winPos.Get();
  if (!w) {
    spdlog::warn("[KingCharacter] '{}' has no win position", gameObject()->Path());
    return;
  }
  engine::Tween::Move(transform(), w->transform().position(), 2).SetEase(engine::Ease::InOutSine);
}

// ---- 3D king ----

void KingCharacter3D::Reflect(engine::TypeBuilder<KingCharacter3D>& t) {
  t.Base<CharacterBase3D>();
  ReflectFields(t);
  t.Field("forcePushShield", &KingCharacter3D::forcePushShield)
      .Field("shieldSkeleton", &KingCharacter3D::shieldSkeleton)
      .Field("pushPhases", &KingCharacter3D::pushPhases)
      .Field("backToFirstAnimation", &KingCharacter3D::backToFirstAnimation);
  t.Method("PlayIdle", &KingCharacter3D::PlayIdle)
      .Method("PlayPushAnimation", &KingCharacter3D::PlayPushAnimation)
      .Method("StopPushRoutine", &KingCharacter3D::StopPushRoutine)
      .Method("OnLevelLose", &KingCharacter3D::OnLevelLose)
      .Method("MoveToWinPos", &KingCharacter3D::MoveToWinPos);
}

void KingCharacter3D::DoEnable() {
  if (SubscribedUntilDisable()) return;
  if (LevelWinEvent* e = onLevelWin.Get()) KeepUntilDisable(e->AddListener(LevelWinEvent::TypedCallback::Bind<&KingCharacter3D::OnWinEvent>(this)));
  if (GameEvent* e = onLevelLose.Get()) KeepUntilDisable(e->AddListener(GameEvent::Callback::Bind<&KingCharacter3D::OnLevelLose>(this)));
  if (isUpdateAnimationInRuntime)
    if (Vector2DGameEvent* e = onAddLevelPoint.Get())
      KeepUntilDisable(e->AddListener(Vector2DGameEvent::TypedCallback::Bind<&KingCharacter3D::OnAddLevelPoint>(this)));
}

void KingCharacter3D::DoDisable() {
  // The base drops the clip callbacks first, so none of them can restart the push or the idle
  // while the rest is torn down.
  CharacterBase3D::DoDisable();
  Cancel(delayHandleLose_);
  loseHold_.Drop();
  Cancel(delayRuntimePlay_);
  StopPushRoutine();
  isPlaying_ = isRuntimePlaying_ = isPushing_ = false;
}

void KingCharacter3D::Initialize() {
  isPushing_ = false;
  isRuntimePlaying_ = false;
  pointWhilePushing_ = false;
  // Arms the king for one rock contact; the first one clears it until the next Initialize.
  isContactRockFirstTime_ = true;
  isPlaying_ = true;
  PlayIdle();
}

void KingCharacter3D::PlayIdle() {
  // Voids the phase callbacks, so a push in progress does not take over from the idle clip.
  StopPushRoutine();
  if (!idleAnimations.empty()) PlayAnimation(idleAnimations, nullptr, nullptr, false, kFade);
}

void KingCharacter3D::OnAddLevelPoint(const engine::Vec2&) {
  // A point while the king pushes is cheered once its push cycle ends (below), not lost: the push
  // repeats for the whole level, so a king that only cheered between pushes would never cheer.
  if (isPlaying_ && isPushing_) pointWhilePushing_ = true;
  if (!isPlaying_ || isRuntimePlaying_ || isPushing_) return;
  isRuntimePlaying_ = true;
  Cancel(delayRuntimePlay_);
  PlayAnimation(runtimeIdleAnimations, nullptr, [this] {
    isRuntimePlaying_ = false;
    delayRuntimePlay_ = App::Delay(0.05f, [this] {
      // Checked again after the 0.05 seconds, in which a push or another cheer may have begun or
      // the level ended.
      if (isPlaying_ && !isRuntimePlaying_ && !isPushing_) PlayIdle();
    });
  }, true, kFade);
}

void KingCharacter3D::OnCollisionEnter2D(const engine::Collision2D& c) {
  if (!c.collider || !c.collider->gameObject() || !isContactRockFirstTime_ || !isPlaying_) return;
  engine::Physics2D* physics = engine::Physics2D::Current();
  const int rock = physics ? physics->NameToLayer("Rock") : -1;
  // Without a physics world the layer is -1 and the touch is ignored. This comes before the
  // first-contact flag is cleared, so touching something else does not use it up.
  if (rock < 0 || c.collider->gameObject()->layer != rock) return;
  // Only the first touch starts the walk: a later one (the rock rolling back against the king, or
  // the won king walking on to its flag) must not start the rock-zone walk again.
  isContactRockFirstTime_ = false;
  // A missing mover is only warned about; the push animation plays either way.
  if (auto* mover = gameObject()->GetComponent<ElementMoveDirection3D>())
    mover->Play();
  else
    spdlog::warn("[KingCharacter3D] '{}' touched a rock without a mover", gameObject()->Path());
  PlayPushAnimation();
}

void KingCharacter3D::PlayPushAnimation() {
  if (!isPlaying_ || isPushing_ || pushPhases.empty()) return;
  StopPushRoutine();
  // This flag lets Tick drive the cycle, while isPushing_ is the state that points and idle
  // consult. StopPushRoutine clears just the first; EndPush clears both.
  pushing_ = true;
  isPushing_ = true;
  // Read after StopPushRoutine has raised it, or the new cycle would count as stale from the
  // start.
  const uint64_t gen = pushGen_;
  phase_ = 0;
  RunPhase(gen);
}

void KingCharacter3D::StopPushRoutine() {
  // Callbacks hold the number they were started with: one made under 4 finds 5 here and returns
  // without acting.
  ++pushGen_;
  pushing_ = false;
  looping_ = false;
  restart_ = false;
}

void KingCharacter3D::EndPush() {
  StopPushRoutine();
  isPushing_ = false;
}

void KingCharacter3D::RunPhase(uint64_t gen) {
  if (gen != pushGen_) return;
  if (!isPlaying_) return EndPush();
  // Take three phases: enter and loop, empty, enter only. Phase 0 plays both clips, 1 is skipped,
  // 2 plays its enter clip, and index 3 equals the size, which leads to PlayBack.
  while (phase_ < int(pushPhases.size()) && pushPhases[size_t(phase_)].enterAnimation.clip.empty() &&
         pushPhases[size_t(phase_)].loopAnimation.clip.empty())
    ++phase_;  // an empty entry
  if (phase_ >= int(pushPhases.size())) return PlayBack(gen);
  const PushPhaseData3D& p = pushPhases[size_t(phase_)];
  if (!p.enterAnimation.clip.empty())
    PlayAnimation(p.enterAnimation, [this, gen] { AfterEnter(gen); }, false, kFade);
  else
    AfterEnter(gen);
}

void KingCharacter3D::AfterEnter(uint64_t gen) {
  if (gen != pushGen_) return;
  const PushPhaseData3D& p = pushPhases[size_t(phase_)];
  if (!p.loopAnimation.clip.empty()) {
    // Played without a callback, since a loop has no end of its own; Tick counts loopLeft_ down
    // and moves on.
    PlayAnimation(p.loopAnimation, nullptr, false, kFade);
    looping_ = true;
    loopLeft_ = p.loopDuration;
    return;
  }
  // A phase without a loop is over as soon as its enter clip is.
  ++phase_;
  RunPhase(gen);
}

void KingCharacter3D::PlayBack(uint64_t gen) {
  phase_ = int(pushPhases.size());
  PlayAnimation(backToFirstAnimation, [this, gen] {
    if (gen != pushGen_) return;
    // Three points in one cycle give one cheer. A point during that cheer sets the flag again,
    // because isPushing_ stays true, and is cheered after the next cycle.
    if (isPushing_ && isPlaying_ && pointWhilePushing_ && !runtimeIdleAnimations.empty()) {
      // The points scored during the cycle: one cheer, then the push goes on.
      pointWhilePushing_ = false;
      isRuntimePlaying_ = true;
      PlayAnimation(runtimeIdleAnimations, nullptr, [this, gen] {
        isRuntimePlaying_ = false;
        if (gen == pushGen_ && isPushing_ && isPlaying_) restart_ = true;
      }, true, kFade);
      return;
    }
    // Tick performs the restart, not this callback: empty clips complete at once, so calling
    // RunPhase from here could recurse without end when the phases and the closing clip are empty.
    if (isPushing_ && isPlaying_) {
      restart_ = true;  // from the first phase at the next frame
      return;
    }
    EndPush();
  }, false, kFade);
}

void KingCharacter3D::Tick() {
  // The base goes first because it fires clip completions; a loop or restart they set up is then
  // seen by the checks below.
  CharacterBase3D::Tick();
  if (!pushing_) return;
  if (!isPushing_ || !isPlaying_) {
    StopPushRoutine();
    return;
  }
  if (restart_) {
    restart_ = false;
    phase_ = 0;
    RunPhase(pushGen_);
    return;
  }
  if (!looping_) return;
  // A loopDuration of 1 with frames of 0.4 leaves 0.6, 0.2 and -0.2, so the phase ends on the
  // third frame. A duration of 0 ends on the first.
  loopLeft_ -= engine::Time::deltaTime();
  if (loopLeft_ > 0) return;
  // Cleared before RunPhase, which may set it again for the next phase.
  looping_ = false;
  ++phase_;
  RunPhase(pushGen_);
}

void KingCharacter3D::OnLevelWin(const LevelWinInfo&) {
  // Lowered before the win clips start, so that rock contacts, points and PlayPushAnimation leave
  // the win animation alone.
  isPlaying_ = isRuntimePlaying_ = isPushing_ = pointWhilePushing_ = false;
  StopPushRoutine();
  Cancel(delayHandleLose_);
  Cancel(delayRuntimePlay_);
  PlayAnimation(winAnimations, nullptr, nullptr, false, kFade);
  KnockShield();
}

void KingCharacter3D::KnockShield() {
  engine::GameObject* shield = shieldSkeleton.Get();
  if (!shield) {
    spdlog::warn("[KingCharacter3D] '{}' has no shield to knock away", gameObject()->Path());
    return;
  }
  // A repeated win reuses the body the first one added.
  auto* body = shield->GetComponent<engine::Rigidbody2D>();
  if (!body) {
    body = shield->AddComponent<engine::Rigidbody2D>();
    // Applies only to a body added here; one already on the shield keeps its own mass.
    body->SetMassOverride(10);
  }
  // Pushes the shield away from the king: king at x 2 and shield at 3 gives +1, the reverse gives
  // -1, and equal positions also give -1.
  const float direction = transform().position().x < shield->transform().position().x ? 1.0f : -1.0f;
  body->AddImpulse({forcePushShield * direction, 0});
}

void KingCharacter3D::OnLevelLose() {
  isPlaying_ = isRuntimePlaying_ = isPushing_ = false;
  StopPushRoutine();
  Cancel(delayRuntimePlay_);
  // A repeated loss restarts the delay instead of playing the lose list twice.
  delayHandleLose_.Cancel();
  loseHold_.Take();
  delayHandleLose_ = App::Delay(timeDelayLose, [this] {
    // An empty lose list completes at once, so the hold is still dropped.
    PlayAnimation(loseAnimations, nullptr, [this] { loseHold_.Drop(); }, false, kFade);
  });
}

void KingCharacter3D::MoveToWinPos() {
  engine::GameObject* w = winPos.Get();
  // Without a win position the king stays where it is.
  if (!w) return;
  engine::Tween::Move(transform(), w->transform().position(), 2).SetEase(engine::Ease::InOutSine);
}

// ---- dark king ----

void DarkKing::Reflect(engine::TypeBuilder<DarkKing>& t) {
  t.Base<CharacterBase>();
  t.Field("playAnimations", &DarkKing::playAnimations)
      .Field("winAnimations", &DarkKing::winAnimations)
      .Field("loseAnimations", &DarkKing::loseAnimations)
      .Field("idleAnimations", &DarkKing::idleAnimations)
      .Field("attackCompleteEvent", &DarkKing::attackCompleteEvent)
      .Field("spawnCount", &DarkKing::spawnCount)
      .Field("onLevelWin", &DarkKing::onLevelWin)
      .Field("onLevelLose", &DarkKing::onLevelLose)
      .Field("spawnCreateEvent", &DarkKing::spawnCreateEvent);
  t.Method("OnAttack", &DarkKing::OnAttack).Method("OnSpawnerFull", &DarkKing::OnSpawnerFull);
}

void DarkKing::DoEnable() {
  if (listening_) return;
  if (LevelWinEvent* e = onLevelWin.Get()) KeepUntilDisable(e->AddListener(LevelWinEvent::TypedCallback::Bind<&DarkKing::OnLevelWin>(this)));
  if (LevelLoseEvent* e = onLevelLose.Get()) KeepUntilDisable(e->AddListener(LevelLoseEvent::TypedCallback::Bind<&DarkKing::OnLevelLose>(this)));
  // KeepUntilDisable does not cover this animator registration, so DoDisable removes it by hand,
  // under the same condition.
  if (AnimatorComponent* a = Animator(); a && !attackCompleteEvent.empty()) a->RegisterEvent(attackCompleteEvent, [this] { OnAttack(); });
  listening_ = true;
}

void DarkKing::DoDisable() {
  // Pairs with the flag set in DoEnable, so the animator event is removed once per registration.
  if (!listening_) return;
  if (AnimatorComponent* a = Animator(); a && !attackCompleteEvent.empty()) a->UnRegisterEvent(attackCompleteEvent);
  listening_ = false;
}

void DarkKing::Initialize() { PlayAnimation(playAnimations, 0); }

void DarkKing::OnAttack() {
  // Runs when the attack animation reaches its event and asks for spawnCount spawns through the
  // event asset.
  if (IntGameEvent* e = spawnCreateEvent.Get()) e->Raise(spawnCount);
}

// The level's win is this king's defeat, so the lists are crossed here and in the handler below.
void DarkKing::OnLevelWin(const LevelWinInfo&) { PlayAnimation(loseAnimations, 0); }
void DarkKing::OnLevelLose(const LevelLoseInfo&) { PlayAnimation(winAnimations, 0); }
// Replaces the attack list with the idle one, so its attack event is no longer reached and no
// further spawns are requested.
void DarkKing::OnSpawnerFull() { PlayAnimation(idleAnimations, 0); }

}  // namespace game
