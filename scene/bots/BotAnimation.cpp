/*
 * Turns a bot's mood into one clip or skeleton animation plus its sound. Both controllers work
 * alike: a mood method first calls CancelStateAnimation to end the routines of the mood before,
 * then starts its animation, and the sound is looked up in a map that Awake builds. Retreat and
 * win idle leave a routine running, which goes on until the next mood or DoDisable cancels it.
 * Awake must run before the first mood, or no sound is found.
 */
#include "engine/reflect/Registry.h"
#include "scene/bots/BotAnimation.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace game {

// Has a meaning only once StartTime is set; CanPlay asks for it only when IsPlayed is true.
float AnimationSoundConfig::PlayedTime() const { return float(engine::Time::time()) - StartTime; }

const std::string& AnimationSoundConfig::ClipName() const {
  // Static, so the returned reference stays valid when there is no clip.
  static const std::string none;
  return transition.clip ? transition.clip->name() : none;
}

SoundData* PickSound(SoundPlayMode mode, const engine::AssetRef<SoundData>& single,
                     const std::vector<engine::AssetRef<SoundData>>& randoms) {
  switch (mode) {
    case SoundPlayMode::Single: return single.Get();
    case SoundPlayMode::Random:
      if (randoms.empty()) return nullptr;
      // Stays in bounds only while Range leaves out its upper limit: three sounds must give index
      // 0, 1 or 2. An empty list has no index to draw, hence the check before.
      return randoms[size_t(engine::Random::Range(0, int(randoms.size())))].Get();
    default: return nullptr;
  }
}

void BotActionConfig::Reflect(engine::TypeBuilder<BotActionConfig>& t) {
  t.Base<SceneEntity>();
  t.Field("canMatchAction", &BotActionConfig::canMatchAction).Field("animationStartConfigs", &BotActionConfig::animationStartConfigs)
      .Field("animationLoopConfigs", &BotActionConfig::animationLoopConfigs).Field("groupAction", &BotActionConfig::groupAction);
}

// ---- BotAnimatorController ----

void BotAnimatorController::Awake() {
  SceneEntity::Awake();
  if (!clipPlayer) clipPlayer.Set(GetComponent<BotClipPlayer>());
  // The map will point into animationSoundConfigs, so that vector must not be resized or replaced
  // after Awake. When two configs name the same clip, the later one wins.
  soundConfigMap.clear();
  for (const AnimationSoundConfig& c : animationSoundConfigs)
    if (c.transition.clip) soundConfigMap[c.transition.clip.Get()] = &c;
}

void BotAnimatorController::DoDisable() {
  SceneEntity::DoDisable();
  CancelStateAnimation();
}

void BotAnimatorController::RaiseSound(const BotClip* clip) {
  if (!clip) return;
  auto it = soundConfigMap.find(clip);
  if (it == soundConfigMap.end()) return;
  const AnimationSoundConfig& c = *it->second;
  if (c.playSoundOnlyOnceEver && playedOneTimeClips.count(clip)) return;
  SoundData* s = PickSound(c.soundMode, c.singleSound, c.randomSounds);
  if (s && playSoundEvent) {
    playSoundEvent->Raise(s);
    ++soundsRaised_;
  }
  // The clip is marked on its first pass here, whether or not a sound was found for it.
  if (c.playSoundOnlyOnceEver) playedOneTimeClips.insert(clip);
}

// Asking for the current clip does nothing, so a repeated mood neither restarts the clip nor
// repeats its sound.
void BotAnimatorController::Play(const BotClipTransition& transition) {
  if (!clipPlayer || !transition.clip || transition.clip.Get() == current_) return;
  // Returns before current_ is set, so the same clip can still be played once Setup has given an
  // owner.
  if (!bot) {
    spdlog::warn("[BotAnimatorController] '{}' has no owning bot; clip '{}' not played", gameObject()->Name(),
                 transition.clip->name());
    return;
  }
  // A copy, because the owner's speed for this clip name replaces the configured one, which must
  // stay as it is.
  BotClipTransition t = transition;
  t.speed = bot->GetSpeed(transition.clip->name());
  RaiseSound(transition.clip.Get());
  clipPlayer->Play(t);
  current_ = transition.clip.Get();
}

void BotAnimatorController::CancelStateAnimation() {
  retreatRoutine_.Stop();
  winIdleSoundRoutine_.Stop();
  retreatRoutine_ = {};
  winIdleSoundRoutine_ = {};
}

// The first call plays idleFirstAnim and later ones idleLoopAnim, until ResetIdleCycle starts the
// cycle over.
void BotAnimatorController::PlayIdle() {
  CancelStateAnimation();
  Play(isFirstIdleEnter ? idleFirstAnim : idleLoopAnim);
  isFirstIdleEnter = false;
}

void BotAnimatorController::PlayRetreat() {
  CancelStateAnimation();
  retreatRoutine_ = engine::StartRoutine(this, RetreatCycle());
}

// Runs until CancelStateAnimation stops it. With two pairs and an interval of 10: main 0 for 10
// seconds, transition 0 for its clip's length, main 1 for 10 seconds, transition 1, then main 0
// again.
engine::Routine BotAnimatorController::RetreatCycle() {
  if (retreatPairs.empty()) co_return;
  for (size_t i = 0;; i = (i + 1) % retreatPairs.size()) {
    // Copied, so the pair stays usable across the waits whatever happens to the list.
    const RetreatAnimationPair pair = retreatPairs[i];
    Play(pair.mainAnim);
    co_await BotWait(retreatSwapInterval);
    if (pair.transitionAnim.clip) {
      Play(pair.transitionAnim);
      co_await BotWait(pair.transitionAnim.clip->length());
    }
  }
}

void BotAnimatorController::PlayPush() {
  CancelStateAnimation();
  if (pushAnims.empty()) return;
  Play(pushAnims[size_t(engine::Random::Range(0, int(pushAnims.size())))]);
}

void BotAnimatorController::PlayWinIdle() {
  CancelStateAnimation();
  Play(winIdleAnim);  // raises the sound unless it is the current clip already
  winIdleSoundRoutine_ = engine::StartRoutine(this, WinIdleSound());
}

engine::Routine BotAnimatorController::WinIdleSound() {
  // The wait comes first because Play has already raised the sound on entering the mood. The
  // repeats go through RaiseSound, so a config with playSoundOnlyOnceEver still sounds once.
  for (;;) {
    co_await BotWait(winIdleSoundDelay);
    RaiseSound(winIdleAnim.clip.Get());
  }
}

// Hands the first clip straight to the player, so it skips the check for the current clip and
// keeps the transition's own speed instead of the owner's. The follow-up goes through Play and
// gets both.
void BotAnimatorController::PlayWin() {
  CancelStateAnimation();
  if (!clipPlayer || !winAnim.clip) return;
  BotClipTransition t = winAnim;
  if (winAnim2.clip) {
    // Set on the copy: it replaces the configured onEnd for this play only.
    t.onEnd = [this] {
      current_ = nullptr;  // the follow-up always plays
      Play(winAnim2);
    };
  }
  clipPlayer->Play(t);
  // Play was bypassed, so the current clip is noted by hand; otherwise the next Play would compare
  // with the clip before the win.
  current_ = winAnim.clip.Get();
  RaiseSound(current_);
}

void BotAnimatorController::PlayLose() {
  CancelStateAnimation();
  Play(loseAnim);
}

// The caller starts this routine and holds its handle, so CancelStateAnimation does not stop it.
engine::Routine BotAnimatorController::StartGame() {
  CancelStateAnimation();
  Play(startGameAnim1);
  co_await BotWait(timeNextStartAnim);
  if (startGameAnim2.clip) {
    Play(startGameAnim2);
    co_await BotWait(startGameAnim2.clip->length());
  }
}

std::string BotAnimatorController::GetCurrentAnimName() const { return current_ ? current_->name() : std::string(); }

void BotAnimatorController::Reflect(engine::TypeBuilder<BotAnimatorController>& t) {
  using C = BotAnimatorController;
  t.Base<SceneEntity>();
  t.Field("clipPlayer", &C::clipPlayer).Field("playSoundEvent", &C::playSoundEvent).Field("animationSoundConfigs", &C::animationSoundConfigs)
      .Field("startGameAnim1", &C::startGameAnim1).Field("startGameAnim2", &C::startGameAnim2).Field("timeNextStartAnim", &C::timeNextStartAnim)
      .Field("idleFirstAnim", &C::idleFirstAnim).Field("idleLoopAnim", &C::idleLoopAnim).Field("retreatPairs", &C::retreatPairs)
      .Field("retreatSwapInterval", &C::retreatSwapInterval).Field("pushAnims", &C::pushAnims)
      .Field("winIdleSoundDelay", &C::winIdleSoundDelay).Field("winIdleAnim", &C::winIdleAnim).Field("winAnim", &C::winAnim)
      .Field("winAnim2", &C::winAnim2).Field("loseAnim", &C::loseAnim);
  t.Method("PlayIdle", &C::PlayIdle).Method("PlayRetreat", &C::PlayRetreat).Method("PlayPush", &C::PlayPush)
      .Method("PlayWinIdle", &C::PlayWinIdle).Method("PlayWin", &C::PlayWin).Method("PlayLose", &C::PlayLose)
      .Method("ResetIdleCycle", &C::ResetIdleCycle).Method("CancelStateAnimation", &C::CancelStateAnimation);
}

// ---- BotAnimationController2 ----

void BotAnimationController2::Awake() {
  SceneEntity::Awake();
  if (!skeletonAnimation) skeletonAnimation.Set(GetComponent<engine::SkeletonAnimation>());
  // As in the other controller, the values point into animationSoundConfigs, which must keep its
  // elements in place from here on.
  soundConfigMap.clear();
  for (const BotNamedSoundConfig& c : animationSoundConfigs)
    if (!c.animationName.empty()) soundConfigMap[c.animationName] = &c;
}

void BotAnimationController2::DoDisable() {
  SceneEntity::DoDisable();
  CancelStateAnimation();
}

void BotAnimationController2::RaiseSound(const std::string& name) {
  auto it = soundConfigMap.find(name);
  if (it == soundConfigMap.end()) return;
  const BotNamedSoundConfig& c = *it->second;
  if (c.playSoundOnlyOnceEver && playedOneTimeSoundAnimations.count(name)) return;
  SoundData* s = PickSound(c.soundMode, c.singleSound, c.randomSounds);
  if (s && playSoundEvent) playSoundEvent->Raise(s);
  if (c.playSoundOnlyOnceEver) playedOneTimeSoundAnimations.insert(name);
}

// Only the name is compared: asking for the current name with another loop flag changes nothing.
void BotAnimationController2::PlayAnimation(const std::string& animName, bool loop) {
  if (!skeletonAnimation || animName.empty() || animName == currentAnimName_) return;
  skeletonAnimation->SetAnimation(0, animName, loop);
  currentAnimName_ = animName;
  RaiseSound(animName);
}

void BotAnimationController2::CancelStateAnimation() {
  retreatRoutine_.Stop();
  winIdleSoundRoutine_.Stop();
  retreatRoutine_ = {};
  winIdleSoundRoutine_ = {};
  // Unhooks the follow-up to the win. Without this, a win animation completing after the mood has
  // changed would put winAnim2 over the new mood.
  if (engine::TrackEntry* e = winEntry_.Get()) e->onComplete = nullptr;
  winEntry_ = {};
}

void BotAnimationController2::PlayIdle() {
  CancelStateAnimation();
  PlayAnimation(isFirstIdleEnter ? idleFirstAnim : idleLoopAnim, true);
  isFirstIdleEnter = false;
}

void BotAnimationController2::PlayRetreat() {
  CancelStateAnimation();
  retreatRoutine_ = engine::StartRoutine(this, RetreatCycle());
}

// Steps through the names in order and wraps: 0, 1, 2, 0 for three. With a single name
// PlayAnimation ignores the later turns, so the animation loops on undisturbed.
engine::Routine BotAnimationController2::RetreatCycle() {
  if (retreatAnims.empty()) co_return;
  for (size_t i = 0;; i = (i + 1) % retreatAnims.size()) {
    PlayAnimation(retreatAnims[i], true);
    co_await BotWait(retreatSwapInterval);
  }
}

void BotAnimationController2::PlayPush() {
  CancelStateAnimation();
  if (pushAnims.empty()) return;
  PlayAnimation(pushAnims[size_t(engine::Random::Range(0, int(pushAnims.size())))], true);
}

void BotAnimationController2::PlayWinIdle() {
  CancelStateAnimation();
  PlayAnimation(winIdleAnim, true);
  winIdleSoundRoutine_ = engine::StartRoutine(this, WinIdleSound());
}

engine::Routine BotAnimationController2::WinIdleSound() {
  for (;;) {
    co_await BotWait(winIdleSoundDelay);
    RaiseSound(winIdleAnim);
  }
}

void BotAnimationController2::PlayWinIdle2() {
  CancelStateAnimation();
  PlayAnimation(winIdle2Anim, true);
}

void BotAnimationController2::PlayWinIdle3() {
  CancelStateAnimation();
  PlayAnimation(winIdle3Anim, true);
}

// Calls SetAnimation itself, because it needs the track entry to hook the follow-up to, and so the
// win starts again even when it is the current name.
void BotAnimationController2::PlayWin() {
  CancelStateAnimation();
  if (!skeletonAnimation || winAnim.empty()) return;
  winEntry_ = skeletonAnimation->SetAnimation(0, winAnim, false);
  currentAnimName_ = winAnim;
  RaiseSound(winAnim);
  if (engine::TrackEntry* e = winEntry_.Get(); e && !winAnim2.empty()) {
    const uint64_t id = e->id();
    // Acts only if the entry held now and the one that completed both carry the id from this call,
    // so a late completion of a replaced entry does nothing.
    e->onComplete = [this, id](engine::TrackEntry& done) {
      engine::TrackEntry* still = winEntry_.Get();
      if (!still || still->id() != id || done.id() != id) return;
      // Let go before winAnim2 starts, so a later cancel does not reach for the finished entry.
      winEntry_ = {};
      PlayAnimation(winAnim2, true);
    };
  }
}

void BotAnimationController2::PlayLose() {
  CancelStateAnimation();
  PlayAnimation(loseAnim, true);
}

void BotAnimationController2::Reflect(engine::TypeBuilder<BotAnimationController2>& t) {
  using C = BotAnimationController2;
  t.Base<SceneEntity>();
  t.Field("skeletonAnimation", &C::skeletonAnimation).Field("playSoundEvent", &C::playSoundEvent)
      .Field("animationSoundConfigs", &C::animationSoundConfigs).Field("idleFirstAnim", &C::idleFirstAnim)
      .Field("idleLoopAnim", &C::idleLoopAnim).Field("retreatAnims", &C::retreatAnims).Field("retreatSwapInterval", &C::retreatSwapInterval)
      .Field("pushAnims", &C::pushAnims).Field("winIdleSoundDelay", &C::winIdleSoundDelay).Field("winIdleAnim", &C::winIdleAnim)
      .Field("winIdle2Anim", &C::winIdle2Anim).Field("winIdle3Anim", &C::winIdle3Anim).Field("winAnim", &C::winAnim)
      .Field("winAnim2", &C::winAnim2).Field("loseAnim", &C::loseAnim);
  t.Method("PlayIdle", &C::PlayIdle).Method("PlayRetreat", &C::PlayRetreat).Method("PlayPush", &C::PlayPush)
      .Method("PlayWinIdle", &C::PlayWinIdle).Method("PlayWinIdle2", &C::PlayWinIdle2).Method("PlayWinIdle3", &C::PlayWinIdle3)
      .Method("PlayWin", &C::PlayWin).Method("PlayLose", &C::PlayLose).Method("ResetIdleCycle", &C::ResetIdleCycle)
      .Method("CancelStateAnimation", &C::CancelStateAnimation);
}

}  // namespace game
