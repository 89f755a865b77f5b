/*
 * Turns level events (a match, a win, a loss) into clips, sounds and movement for the companion
 * bots. Three of the bots run their sequences as routines that play a clip and then wait. The
 * rock-zone bot instead polls the zone each frame through state hooks. A routine handle is stopped
 * before it is reused, so two copies of one sequence never overlap. In the clip-based bots the
 * first win or loss sets a flag that blocks later outcomes and ends the idle behaviour.
 */
#include "engine/reflect/Registry.h"
#include "scene/bots/BotControllers.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

namespace {
// Being void, it can be returned from a void `Initialize`, which then logs and leaves in one
// statement before any routine starts.
void Warn(const char* tag, engine::Component* c, const char* what) {
  spdlog::warn("[{}] '{}' has no {}; it does nothing", tag, c->gameObject()->Name(), what);
}
}  // namespace

// The once-only rule is keyed by clip, not by entry: two entries that share a clip and both have
// the flag share one sound. The clip is recorded before the sound is picked, so an entry with no
// sound still uses up its turn.
SoundData* RaiseEntrySound(const AnimationSoundConfig& entry, std::set<const BotClip*>& playedOnce, PlaySoundEvent* event) {
  const BotClip* clip = entry.transition.clip.Get();
  if (entry.playSoundOnlyOnceEver) {
    if (playedOnce.count(clip)) return nullptr;
    playedOnce.insert(clip);
  }
  SoundData* s = PickSound(entry.soundMode, entry.singleSound, entry.randomSounds);
  if (s && event) event->Raise(s);
  return s;
}

// ---- BotController ----

void BotController::DoEnable() {
  NewBot::DoEnable();
  if (onMatchMidEvent) KeepUntilDisable(onMatchMidEvent->AddListener(GameObjectGameEvent::TypedCallback::Bind<&BotController::OnMatch>(this)));
}

void BotController::Initialize() {
  NewBot::Initialize();
  // "Once ever" therefore counts from the latest `Initialize`.
  playedOneTimeClips.clear();
  if (!clipPlayer) spdlog::warn("[BotController] '{}' has no clip player; its clips are not shown", gameObject()->Name());
  StartIdleLoop(true);
}

// The speed from `GetSpeed` replaces the one stored in the transition. An entry without a clip is
// skipped together with its sound, while a missing clip player drops the picture and keeps the
// sound.
void BotController::PlayAnimAndSound(const AnimationSoundConfig& config, bool playSound) {
  if (!config.transition.clip) return;
  if (clipPlayer) clipPlayer->Play(config.transition, GetSpeed(config.ClipName()));
  if (playSound) RaiseEntrySound(config, playedOneTimeClips, playSoundEvent.Get());
}

// The old loop is stopped first, as two loops would advance the same indices and fight over the
// clip player. The indices are members, so a restarted loop goes on with the next clip instead of
// the first.
void BotController::StartIdleLoop(bool playSoundFirst) {
  idleRoutine_.Stop();
  idleRoutine_ = engine::StartRoutine(this, IdleLoop(playSoundFirst));
}

void BotController::StopIdleLoop() {
  idleRoutine_.Stop();
  idleRoutine_ = {};
}

void BotController::StopAllRunningRoutines() {
  idleRoutine_.Stop();
  matchRoutine_.Stop();
  endRoutine_.Stop();
  idleRoutine_ = matchRoutine_ = endRoutine_ = {};
}

// Alternates one main clip, held for `idleMainDuration`, with one transition clip, held for its
// own length. `playSound` affects the main clip of the first pass; later main clips are silent,
// while transition clips are played with sound on every pass.
engine::Routine BotController::IdleLoop(bool playSound) {
  for (;;) {
    if (isWin_ || isLose_) co_return;
    if (!idleMainList.empty()) {
      // Wraps the saved index before use, so it stays in range even if the list has become shorter
      // since the last pass.
      mainIndex_ %= idleMainList.size();
      PlayAnimAndSound(idleMainList[mainIndex_], playSound);
      mainIndex_ = (mainIndex_ + 1) % idleMainList.size();
    }
    co_await BotWait(idleMainDuration);
    if (isWin_ || isLose_) co_return;
    if (!idleTransitionList.empty()) {
      transitionIndex_ %= idleTransitionList.size();
      const AnimationSoundConfig& e = idleTransitionList[transitionIndex_];
      PlayAnimAndSound(e, true);
      transitionIndex_ = (transitionIndex_ + 1) % idleTransitionList.size();
      const float speed = GetSpeed(e.ClipName());
      // Waits for one play-through at the speed just used: 12 frames at 8 per second and speed 2
      // give 0.75 s. Without a clip or a positive speed the wait is 0, which still yields one
      // frame and keeps the loop from spinning.
      co_await BotWait(e.transition.clip && speed > 0 ? e.transition.clip->length() / speed : 0);
    }
    playSound = false;
  }
}

void BotController::HandleMatchMidEvent(engine::GameObject*) {
  if (isWin_ || isLose_ || isMatch_) return;
  matchRoutine_.Stop();
  matchRoutine_ = engine::StartRoutine(this, MatchReaction());
}

// The reaction has two phases. Idling resumes after 3 s, but `isMatch_` stays set for
// `matchDuration` more, so with the default of 5 further matches are ignored for about 8 s in all.
engine::Routine BotController::MatchReaction() {
  isMatch_ = true;
  StopIdleLoop();
  PlayAnimAndSound(match, true);
  co_await BotWait(3);
  if (!isWin_ && !isLose_) StartIdleLoop(false);
  co_await BotWait(matchDuration);
  isMatch_ = false;
}

void BotController::HandleLevelWin(LevelWinInfo) {
  if (isWin_ || isLose_) return;
  isWin_ = true;
  // Has to come before the end routine starts, since it also stops and clears `endRoutine_`.
  // Stopping the match reaction here keeps it from bringing the idle loop back over the win clip.
  StopAllRunningRoutines();
  endRoutine_ = engine::StartRoutine(this, EndClip(delayWinAnim, &win, true));
}

void BotController::HandleLevelLose() {
  if (isWin_ || isLose_) return;
  isLose_ = true;
  StopAllRunningRoutines();
  endRoutine_ = engine::StartRoutine(this, EndClip(delayLoseAnim, &lose, false));
}

engine::Routine BotController::EndClip(float delay, const AnimationSoundConfig* clip, bool thenWinGroups) {
  co_await BotWait(delay);
  // Drops the running clip state first, so the end clip starts from its beginning even if the same
  // clip was already playing.
  if (clipPlayer) clipPlayer->Stop();
  PlayAnimAndSound(*clip, true);
  if (thenWinGroups) PlayWin();
}

void BotController::Reflect(engine::TypeBuilder<BotController>& t) {
  using C = BotController;
  // Registers the settings; flags, list indices and routine handles are run-time state and stay
  // out.
  t.Base<NewBot>();
  t.Field("onMatchMidEvent", &C::onMatchMidEvent).Field("clipPlayer", &C::clipPlayer).Field("idleMainList", &C::idleMainList)
      .Field("idleTransitionList", &C::idleTransitionList).Field("match", &C::match).Field("win", &C::win).Field("lose", &C::lose)
      .Field("delayWinAnim", &C::delayWinAnim).Field("delayLoseAnim", &C::delayLoseAnim).Field("matchDuration", &C::matchDuration)
      .Field("idleMainDuration", &C::idleMainDuration).Field("playSoundEvent", &C::playSoundEvent);
  t.Method("StopIdleLoop", &C::StopIdleLoop).Method("StopAllRunningRoutines", &C::StopAllRunningRoutines);
}

// ---- StateMachine and BotController2 ----

void StateMachine::ChangeState(State state) {
  // Runs from a local copy, so the call does not depend on the member staying unchanged. The enter
  // hook below is run the same way.
  if (Hook exit = onExit) exit();
  onEnter = onExecute = onExit = nullptr;
  if (state) state(owner_, onEnter, onExecute, onExit);
  // Updated before the enter hook runs, so `IsState` called from there already reports the new
  // state and `IsP_State` the one just left.
  p_StateMachine = c_StateMachine;
  c_StateMachine = state;
  if (Hook enter = onEnter) enter();
}

void BotController2::DoEnable() {
  NewBot::DoEnable();
  if (levelSetupTime) KeepUntilDisable(levelSetupTime->AddListener(IntGameEvent::TypedCallback::Bind<&BotController2::SetupLevelTime>(this)));
}

void BotController2::Initialize() {
  NewBot::Initialize();
  // The state hooks use `botAnimationController` without checking it. Leaving here means `Begin`
  // never runs, so no state that needs the driver is entered.
  if (!botAnimationController || !rockZoneManager) return Warn("BotController2", this, "animation driver or rock zone");
  botAnimationController->Setup(this);
  begin_.Stop();
  begin_ = engine::StartRoutine(this, Begin());
}

// `Retreat` waits for the driver's start sequence. Until then the machine has no hooks and
// `Execute` in `Tick` does nothing.
engine::Routine BotController2::Begin() {
  co_await botAnimationController->StartGame();
  stateMachine.ChangeState(&BotController2::Retreat);
}

void BotController2::Tick() {
  NewBot::Tick();
  stateMachine.Execute();
}

// Without a zone the fill reads as 1, which is full, so thresholds below 1 are not reached.
float BotController2::Fill() const { return rockZoneManager ? rockZoneManager->CurrentPercentage() : 1.f; }
float BotController2::X() const { return gameObject()->transform().position().x; }

// Moves at most one step and lands exactly on the target when it is within reach, so the bot does
// not overshoot and jitter. At speed 5 and a frame of 0.02 s the step is 0.1: from 1.95 towards 2
// it lands on 2.
void BotController2::MoveXTowards(float target, float speed) {
  engine::Transform& tr = gameObject()->transform();
  engine::Vec2 p = tr.position();
  const float step = speed * engine::Time::deltaTime();
  if (std::fabs(target - p.x) <= step) p.x = target;
  else p.x += target - p.x >= 0 ? step : -step;
  tr.SetPosition(p);
}

void BotController2::Cancel() {
  if (botAnimationController) botAnimationController->CancelStateAnimation();
}

// Walks to the retreat point over the level's time until the zone has emptied enough to push or to
// win. The win threshold is tested first, so a fill that drops below both goes straight to
// `WinIdle`.
void BotController2::Retreat(void* o, StateMachine::Hook& enter, StateMachine::Hook& execute, StateMachine::Hook& exit) {
  auto* b = static_cast<BotController2*>(o);
  enter = [b] {
    b->Cancel();
    b->botAnimationController->PlayRetreat();
    // Spreads the distance over the level time: 12 units with a `maxTime` of 60 give 0.2 units per
    // second. The time counts as at least 1, which avoids a division by zero before the level time
    // has arrived. It is computed on entry, so a later `maxTime` does not change the speed.
    b->retreatSpeed = b->retreatPoint ? std::fabs(b->retreatPoint->transform().position().x - b->X()) / float(std::max(b->maxTime, 1)) : 0;
  };
  execute = [b] {
    const float fill = b->Fill();
    if (fill <= b->winThreshold) return b->stateMachine.ChangeState(&BotController2::WinIdle);
    if (fill <= b->pushThreshold) {
      // Stored before the change of state, because `Push` measures its path from here. `Idle` does
      // not set it again, so a resumed push stays on the same path.
      b->initialPushX = b->X();
      return b->stateMachine.ChangeState(&BotController2::Push);
    }
    if (b->retreatPoint) b->MoveXTowards(b->retreatPoint->transform().position().x, b->retreatSpeed);
  };
  exit = [b] { b->Cancel(); };
}

void BotController2::Push(void* o, StateMachine::Hook& enter, StateMachine::Hook& execute, StateMachine::Hook& exit) {
  auto* b = static_cast<BotController2*>(o);
  enter = [b] {
    b->Cancel();
    b->botAnimationController->PlayPush();
    b->idleWaitTimer = 0;
  };
  execute = [b] {
    const float fill = b->Fill();
    if (fill <= b->winThreshold) return b->stateMachine.ChangeState(&BotController2::WinIdle);
    if (!b->pushPoint) return;
    // The share of the threshold already emptied, from 0 to 1, sets both target and speed. With a
    // threshold of 0.3 and a fill of 0.15, t is 0.5: from x 0 to a push point at x 4 the target is
    // 2, and speeds of 2 to 8 give 5. A threshold of 0 or less gives 1 without dividing.
    const float t = b->pushThreshold > 0 ? std::clamp((b->pushThreshold - fill) / b->pushThreshold, 0.f, 1.f) : 1.f;
    b->currentTargetX = b->initialPushX + (b->pushPoint->transform().position().x - b->initialPushX) * t;
    b->currentPushSpeed = b->minPushSpeed + (b->maxPushSpeed - b->minPushSpeed) * t;
    b->MoveXTowards(b->currentTargetX, b->currentPushSpeed);
    // The bot must stay within 0.05 of the target for `waitBeforeIdle` seconds without a break.
    // When the fill drops and the target moves away, the count starts again. The small tolerance
    // absorbs rounding in the summed frame times.
    if (std::fabs(b->currentTargetX - b->X()) < 0.05f) {
      b->idleWaitTimer += engine::Time::deltaTime();
      if (b->idleWaitTimer >= b->waitBeforeIdle - 1e-6f) b->stateMachine.ChangeState(&BotController2::Idle);
    } else {
      b->idleWaitTimer = 0;
    }
  };
  exit = [b] {
    // The baseline for `Idle`, which measures further emptying from this value.
    b->lastRockPercentage = b->Fill();
    b->Cancel();
  };
}

void BotController2::Idle(void* o, StateMachine::Hook& enter, StateMachine::Hook& execute, StateMachine::Hook& exit) {
  auto* b = static_cast<BotController2*>(o);
  enter = [b] {
    b->Cancel();
    b->botAnimationController->PlayIdle();
  };
  execute = [b] {
    const float fill = b->Fill();
    if (fill <= b->winThreshold) return b->stateMachine.ChangeState(&BotController2::WinIdle);
    // The baseline is not moved while idling, so small drops add up. Leaving `Push` at 0.20 with a
    // change threshold of 0.01 resumes pushing at about 0.19. A rising fill makes the difference
    // negative and keeps the bot idle.
    if (b->lastRockPercentage - fill >= b->rockChangeThreshold - 1e-6f) b->stateMachine.ChangeState(&BotController2::Push);
  };
  exit = [b] { b->Cancel(); };
}

void BotController2::WinIdle(void* o, StateMachine::Hook& enter, StateMachine::Hook& execute, StateMachine::Hook& exit) {
  auto* b = static_cast<BotController2*>(o);
  enter = [b] {
    b->winIdleTimer = 0;
    b->Cancel();
    b->botAnimationController->PlayWinIdle();
  };
  // Plays the win idle again every `winIdleCheckInterval` seconds. This state has no exit of its
  // own: it lasts until a win or loss switches to `Empty`.
  execute = [b] {
    b->winIdleTimer += engine::Time::deltaTime();
    if (b->winIdleTimer >= b->winIdleCheckInterval - 1e-6f) {
      b->winIdleTimer = 0;
      b->botAnimationController->PlayWinIdle();
    }
  };
  exit = [b] {
    b->winIdleTimer = 0;
    b->Cancel();
  };
}

// The execute and exit hooks stay empty, so after the end of a level no fill check can replace the
// win or lose animation.
void BotController2::Empty(void* o, StateMachine::Hook& enter, StateMachine::Hook&, StateMachine::Hook&) {
  auto* b = static_cast<BotController2*>(o);
  enter = [b] { b->Cancel(); };
}

void BotController2::HandleLevelWin(LevelWinInfo) {
  // Comes before the driver check and before the win animation: the change of state cancels the
  // state animation, which would otherwise hit the animation just started.
  stateMachine.ChangeState(&BotController2::Empty);
  if (!botAnimationController) return;
  botAnimationController->PlayWin();
  if (doorAnimation) doorAnimation->SetAnimation(0, "Kick", false);
  if (playSoundEvent) playSoundEvent->Raise(doorKickSound ? doorKickSound->AudioClip() : nullptr);
}

void BotController2::HandleLevelLose() {
  stateMachine.ChangeState(&BotController2::Empty);
  if (!botAnimationController) return;
  Cancel();
  botAnimationController->Play(botAnimationController->loseAnim);
}

void BotController2::Reflect(engine::TypeBuilder<BotController2>& t) {
  using C = BotController2;
  t.Base<NewBot>();
  // `maxTime` is not registered because it arrives through `levelSetupTime`; the timers and
  // targets of the states are working values.
  t.Field("botAnimationController", &C::botAnimationController).Field("rockZoneManager", &C::rockZoneManager)
      .Field("levelSetupTime", &C::levelSetupTime).Field("retreatPoint", &C::retreatPoint).Field("pushPoint", &C::pushPoint)
      .Field("minPushSpeed", &C::minPushSpeed).Field("maxPushSpeed", &C::maxPushSpeed).Field("pushThreshold", &C::pushThreshold)
      .Field("waitBeforeIdle", &C::waitBeforeIdle).Field("rockChangeThreshold", &C::rockChangeThreshold)
      .Field("winThreshold", &C::winThreshold).Field("winIdleCheckInterval", &C::winIdleCheckInterval)
      .Field("doorAnimation", &C::doorAnimation).Field("playSoundEvent", &C::playSoundEvent).Field("doorKickSound", &C::doorKickSound);
}

// ---- BotController3 ----

void BotController3::Initialize() {
  NewBot::Initialize();
  playedOneTimeClips.clear();
  if (!clipPlayer) spdlog::warn("[BotController3] '{}' has no clip player; its clips are not shown", gameObject()->Name());
  PlayNextIdle();
}

// Applies to an entry with a timed action. Any other entry stays in `current_` until the next one
// replaces it, as it has nothing to stop.
void BotController3::StopCurrentAction() {
  if (current_ && current_->isActionWhenPlaying) {
    if (current_->animationAction) current_->animationAction->Stop();
    current_ = nullptr;
  }
}

// Makes the entry current, restarts its action timer and plays clip and sound. `current_` points
// into `idles` or at `win` or `lose`, so `idles` must not be resized while one of its entries is
// current. Returns nullptr without a clip or a clip player; in the second case the sound is still
// raised.
BotClipState* BotController3::PlayEntry(AnimationSoundConfig& entry) {
  if (!entry.transition.clip) return nullptr;
  StopCurrentAction();
  current_ = &entry;
  timeAnimationPlaying_ = 0;
  BotClipState* state = nullptr;
  if (clipPlayer) {
    // The speed is set on a copy, so the configured entry keeps its own value.
    BotClipTransition t = entry.transition;
    t.speed = GetSpeed(entry.ClipName());
    state = clipPlayer->Play(t);
  }
  RaiseEntrySound(entry, playedOneTimeClips, playSoundEvent.Get());
  return state;
}

void BotController3::PlayNextIdle() {
  if (idles.empty()) return;
  currentIdleIndex_ %= idles.size();
  PlayEntry(idles[currentIdleIndex_]);
  // Advances even when the entry had no clip, so an empty entry costs one turn and does not block
  // the cycle.
  currentIdleIndex_ = (currentIdleIndex_ + 1) % idles.size();
}

void BotController3::Tick() {
  NewBot::Tick();
  if (isGameEnded_ || idles.empty()) return;
  const float dt = engine::Time::deltaTime();
  timer_ += dt;
  if (timer_ >= nextIdleTime - 1e-5f) {
    timer_ = 0;
    PlayNextIdle();
  }
  if (current_ && current_->isActionWhenPlaying) {
    timeAnimationPlaying_ += dt;
    // The action starts once the entry has played longer than `timePlayAction`, and the timer then
    // returns to 0, so it repeats while the entry is current. With a value of 1 and a 5 s idle it
    // is tried roughly every second; a try while the action still runs is skipped.
    if (timeAnimationPlaying_ > current_->timePlayAction) {
      if (AnimationAction* a = current_->animationAction.Get(); a && !a->IsPlaying()) {
        a->SetTarget(gameObject());
        a->Play();
      }
      timeAnimationPlaying_ = 0;
    }
  }
}

void BotController3::HandleLevelWin(LevelWinInfo) {
  if (isGameEnded_) return;
  isGameEnded_ = true;
  // Stops the idle's action at once, although the win clip comes after `delayWinAnim`. The flag
  // set above keeps `Tick` from starting another idle in between.
  StopCurrentAction();
  winRoutine_.Stop();
  winRoutine_ = engine::StartRoutine(this, WinRoutine());
}

engine::Routine BotController3::WinRoutine() {
  co_await BotWait(delayWinAnim);
  PlayEntry(win);
  PlayWin();
}

void BotController3::HandleLevelLose() {
  if (isGameEnded_) return;
  isGameEnded_ = true;
  StopCurrentAction();
  PlayEntry(lose);
  NewBot::HandleLevelLose();
}

void BotController3::Reflect(engine::TypeBuilder<BotController3>& t) {
  using C = BotController3;
  t.Base<NewBot>();
  t.Field("clipPlayer", &C::clipPlayer).Field("idles", &C::idles).Field("win", &C::win).Field("lose", &C::lose)
      .Field("playSoundEvent", &C::playSoundEvent).Field("delayWinAnim", &C::delayWinAnim).Field("nextIdleTime", &C::nextIdleTime);
}

// ---- BotController4 ----

int BotController4::InfoIndex() const {
  if (botActionInfos.empty()) return -1;
  if (pointState_ < 0) return 0;
  int best = -1;
  for (size_t i = 0; i < botActionInfos.size(); ++i) {
    const float p = botActionInfos[i].Point;
    if (p > 1 || p < pointState_) continue;
    if (best < 0 || p <= botActionInfos[size_t(best)].Point) best = int(i);  // equal points: the later wins
  }
  return best < 0 ? 0 : best;
}

const BotActionInfo* BotController4::Info() const {
  const int i = InfoIndex();
  return i < 0 ? nullptr : &botActionInfos[size_t(i)];
}

float BotController4::HoldSeconds(const AnimationSoundConfig& entry) const {
  if (!entry.transition.clip) return 0;
  const float speed = GetSpeed(entry.ClipName());
  float len = speed > 0 ? entry.transition.clip->length() / speed : 0;
  // Gives a clip without length, or one at speed 0 or less, a small positive length, so the
  // division below stays valid.
  if (len <= 0) len = 0.01f;
  // Rounds up to whole play-throughs: a 1.5 s clip with a `playTime` of 4 is held for 3 rounds,
  // 4.5 s. The small subtraction keeps a quotient just over a whole number from adding a round.
  const float n = entry.playTime <= 0 ? 1.f : std::ceil(entry.playTime / len - 1e-4f);
  return len * n;
}

void BotController4::Initialize() {
  NewBot::Initialize();
  playedOneTimeClips.clear();
  isCheck_ = false;
  // The plain animator takes its skeleton and animation state from its owner, as characters do.
  if (!useClipPlayer && animator) animator->Init();
  if (botActionInfos.empty()) return Warn("BotController4", this, "bot actions");
  info_ = 0;
  StartAction(botActionInfos[0].BotAction.Get(), true);
  checkRoutine_.Stop();
  // The bot is passed as a parameter and not captured. A coroutine copies its parameters into its
  // frame, whereas captures live in the lambda object, a temporary that is gone by the time the
  // wait ends. Until `isCheck_` is set, `Tick` keeps the first action.
  checkRoutine_ = engine::StartRoutine(this, [](BotController4* self) -> engine::Routine {
    co_await BotWait(self->delayCheck);
    self->isCheck_ = true;
  }(this));
  // A negative value selects entry 0, which matches the action just started.
  if (statePointValue) statePointValue->SetValue(-1.f);
}

void BotController4::Tick() {
  NewBot::Tick();
  if (isWin_ || isLose_ || botActionInfos.empty()) return;
  if (statePointValue) pointState_ = statePointValue->Value();
  const int want = InfoIndex();
  // A new selection is held back during the opening delay and during a match reaction. The
  // comparison runs every frame, so the change is made once the block ends. A locked entry is not
  // left this way.
  if (isCheck_ && info_ != want && !isMatch_) {
    if (const BotActionInfo* cur = Current()) {
      if (!cur->IsLock) {
        if (cur->BotAction) StopGroups(cur->BotAction->groupAction);
        config_ = nullptr;
        info_ = want;
        StartAction(botActionInfos[size_t(want)].BotAction.Get(), true);
      }
    } else {
      info_ = want;
      StartAction(botActionInfos[size_t(want)].BotAction.Get(), true);
    }
  }
  if (AnimationSoundConfig* cur = LiveConfig(); cur && cur->isActionWhenPlaying) {
    timeAnimationPlaying_ += engine::Time::deltaTime();
    if (timeAnimationPlaying_ > cur->timePlayAction) {
      if (AnimationAction* a = cur->animationAction.Get(); a && !a->IsPlaying()) {
        a->SetTarget(gameObject());
        a->Play();
      }
      timeAnimationPlaying_ = 0;
    }
  }
}

// Keeps at most one subscription: turning it on twice leaves the first in place, and turning it
// off releases it.
void BotController4::ListenMatch(bool on) {
  if (!onMatchMidEvent) return;
  const auto cb = GameObjectGameEvent::TypedCallback::Bind<&BotController4::OnMatch>(this);
  if (!on) matchSub_.Reset();
  else if (!matchSub_.Active()) matchSub_ = onMatchMidEvent->AddListener(cb);
}

void BotController4::StartAction(BotActionConfig* action, bool conditioned) {
  // Done before the null check, so selecting an entry without a config still ends the previous
  // action.
  actionRoutine_.Stop();
  if (!action) {
    spdlog::warn("[BotController4] '{}': a selected bot action has no config; nothing plays", gameObject()->Name());
    return;
  }
  actionRoutine_ = engine::StartRoutine(this, RunAction(action, conditioned));
}

// Runs the groups to their end, then the start clips once, then the loop clips until the routine
// is stopped. `conditioned` makes the clip lists refuse to start after an outcome or during a
// match; end actions pass false, since their outcome flag is already set.
engine::Routine BotController4::RunAction(BotActionConfig* action, bool conditioned) {
  // A listener already there stays (one more subscription per action would be made and dropped).
  ListenMatch(action->canMatchAction);
  if (!action->groupAction.empty()) co_await PlayGroups(&action->groupAction);
  co_await RunClipList(action, &action->animationStartConfigs, conditioned, false);
  co_await RunClipList(action, &action->animationLoopConfigs, conditioned, true);
}

engine::Routine BotController4::RunClipList(BotActionConfig* action, std::vector<AnimationSoundConfig>* list, bool conditioned,
                                            bool loop) {
  // The list and its entries live inside the action config, which may disappear during a wait.
  // This reference is checked after waits, before the entries are touched again.
  const engine::Ref<BotActionConfig> keep(action);
  if (conditioned && (isWin_ || isLose_ || isMatch_)) co_return;
  size_t index = 0;
  bool last = false;
  for (;;) {
    if (last) co_return;
    if (isPauseAction_) co_await engine::NextFrame();
    if (!keep.Get()) co_return;  // the action config is gone with its lists
    if (!list || list->empty()) {
      co_await engine::NextFrame();
      co_return;
    }
    // The flag is read at the top of the next pass, so the last entry of a non-looping list still
    // gets its full hold and its end transition.
    if (index == list->size() - 1 && !loop) last = true;
    AnimationSoundConfig& entry = (*list)[index];
    index = (index + 1) % list->size();
    if (!entry.CanPlay()) {
      // Yields before trying the next entry, so a looping list in which nothing can play does not
      // spin inside one frame.
      co_await engine::WaitFrames(2);
      continue;
    }
    // Remembered with its owner so that `MatchReaction` can bring this entry back afterwards.
    transCache_ = &entry;
    transOwner_ = keep;
    transOwned_ = true;
    PlayEntry(entry, true, action);
    const float hold = HoldSeconds(entry);
    float held = 0;
    // Counts time by hand, since a `BotWait` would run on through a match. With a 3 s hold and a
    // match after 1 s, about 2 s remain once the pause ends.
    do {
      co_await engine::NextFrame();
      if (!isPauseAction_) held += engine::Time::deltaTime();
    } while (held < hold - 1e-5f);
    if (!keep.Get()) co_return;  // the entry went with its action config during the hold
    if (entry.endTransition.clip) {
      PlayTransition(entry.endTransition);
      // Wraps the end transition in a temporary entry so that `HoldSeconds` can time it.
      AnimationSoundConfig end;
      end.transition = entry.endTransition;
      co_await BotWait(HoldSeconds(end));
    }
    if (!keep.Get()) co_return;
    co_await engine::NextFrame();
  }
}

// The clip player gets a copy with the bot's speed. The animator path plays by clip name and calls
// the events and the end callback straight away, so a callback cannot assume there that the clip
// has finished.
void BotController4::PlayTransition(const BotClipTransition& transition) {
  if (!transition.clip) return;
  const float speed = GetSpeed(transition.clip->name());
  if (useClipPlayer) {
    if (!clipPlayer) return;
    BotClipTransition t = transition;
    t.speed = speed;
    clipPlayer->Play(t);
  } else if (animator) {
    animator->PlayAnimation(0, transition.clip->name(), transition.clip->loop, speed);
    for (const auto& e : transition.events)
      if (e) e();
    if (transition.onEnd) transition.onEnd();
  }
}

void BotController4::StopCurrentAction() {
  if (AnimationSoundConfig* cur = LiveConfig(); cur && cur->isActionWhenPlaying) {
    if (cur->animationAction) cur->animationAction->Stop();
    config_ = nullptr;
  }
}

void BotController4::PlayEntry(AnimationSoundConfig& entry, bool sound, BotActionConfig* owner) {
  if (!entry.transition.clip) return;
  // Playing the current entry again leaves its action and action timer running. For another entry
  // the owner is stored with the pointer, which lets `LiveConfig` return nullptr once the owning
  // config is gone.
  if (&entry != LiveConfig()) {
    StopCurrentAction();
    config_ = &entry;
    configOwner_ = engine::Ref<BotActionConfig>(owner);
    configOwned_ = owner != nullptr;
    timeAnimationPlaying_ = 0;
  }
  if (!entry.CanPlay()) return;
  entry.IsPlayed = true;
  entry.StartTime = float(engine::Time::time());
  if (sound) {
    const BotClip* clip = entry.transition.clip.Get();
    bool silent = false;
    if (entry.playSoundOnlyOnceEver) {
      silent = playedOneTimeClips.count(clip) > 0;
      playedOneTimeClips.insert(clip);
    }
    if (!silent) {
      SoundData* s = PickSound(entry.soundMode, entry.singleSound, entry.randomSounds);
      if (playSoundEvent) playSoundEvent->Raise(s);
      // Kept for `DoDisable`, which raises the stop event for it. An entry silenced by the
      // once-only rule leaves the earlier sound here.
      soundCurrent_ = s;
    }
  }
  PlayTransition(entry.transition);
}

void BotController4::HandleMatchMidEvent(engine::GameObject*) {
  if (isWin_ || isLose_ || isMatch_) return;
  matchRoutine_.Stop();
  if (!match.CanPlay()) return;
  matchRoutine_ = engine::StartRoutine(this, MatchReaction());
}

engine::Routine BotController4::MatchReaction() {
  // `isMatch_` blocks further matches and action changes, while `isPauseAction_` freezes the hold
  // count in `RunClipList`.
  isMatch_ = isPauseAction_ = true;
  PlayEntry(match, true, nullptr);
  co_await BotWait(HoldSeconds(match));
  if (match.endTransition.clip) {
    PlayTransition(match.endTransition);
    AnimationSoundConfig end;
    end.transition = match.endTransition;
    co_await BotWait(HoldSeconds(end));
  }
  // Puts the interrupted clip back, with its sound, before the pause is lifted, so the rest of its
  // hold is spent on the right clip.
  if (AnimationSoundConfig* back = LiveTransCache(); back && back->CanPlay())
    PlayEntry(*back, true, transOwned_ ? transOwner_.Get() : nullptr);
  isMatch_ = isPauseAction_ = false;
}

void BotController4::StopRoutines() {
  actionRoutine_.Stop();
  matchRoutine_.Stop();
  endRoutine_.Stop();
  checkRoutine_.Stop();
  actionRoutine_ = matchRoutine_ = endRoutine_ = checkRoutine_ = {};
  // A stopped reaction never reaches its own reset. If the pause flag stayed set, the end action's
  // clip hold would never count up.
  isMatch_ = isPauseAction_ = false;
}

void BotController4::HandleLevelWin(LevelWinInfo) {
  if (isWin_ || isLose_) return;
  isWin_ = true;
  StopRoutines();
  StopCurrentAction();
  endRoutine_ = engine::StartRoutine(this, EndAction(delayWinAnim, win.Get(), true));
}

void BotController4::HandleLevelLose() {
  if (isWin_ || isLose_) return;
  isLose_ = true;
  StopRoutines();
  StopCurrentAction();
  endRoutine_ = engine::StartRoutine(this, EndAction(delayLoseAnim, lose.Get(), false));
  // The base handler runs at once, while the bot's own lose action waits for `delayLoseAnim`.
  NewBot::HandleLevelLose();
}

engine::Routine BotController4::EndAction(float delay, BotActionConfig* action, bool winGroups) {
  co_await BotWait(delay);
  if (winGroups) PlayWin();
  // Passes false for `conditioned`, because `isWin_` or `isLose_` is set by now and would make the
  // clip lists return immediately.
  if (action) co_await RunAction(action, false);
}

void BotController4::DoDisable() {
  NewBot::DoDisable();
  // Releases the match listener before the routines stop, so a match event cannot start a new
  // reaction on a disabled bot.
  ListenMatch(false);
  StopRoutines();
  StopCurrentAction();
  if (soundCurrent_ && stopSoundEvent) stopSoundEvent->Raise(soundCurrent_);
}

void BotController4::Reflect(engine::TypeBuilder<BotController4>& t) {
  using C = BotController4;
  t.Base<NewBot>();
  t.Field("statePointValue", &C::statePointValue).Field("useClipPlayer", &C::useClipPlayer).Field("clipPlayer", &C::clipPlayer)
      .Field("animator", &C::animator).Field("onMatchMidEvent", &C::onMatchMidEvent).Field("playSoundEvent", &C::playSoundEvent)
      .Field("stopSoundEvent", &C::stopSoundEvent).Field("botActionInfos", &C::botActionInfos).Field("win", &C::win)
      .Field("lose", &C::lose).Field("match", &C::match).Field("delayCheck", &C::delayCheck).Field("delayWinAnim", &C::delayWinAnim)
      .Field("delayLoseAnim", &C::delayLoseAnim);
  // A value set through `ChangeState` lasts while no `statePointValue` is assigned; otherwise
  // `Tick` overwrites it with the variable.
  t.Method("ChangeState", &C::ChangeState);
}

}  // namespace game
