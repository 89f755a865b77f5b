#pragma once
// The companion bots of a level scene:
//   BotController   idles through a cycle of clips, cheers on a match, plays a win or lose clip;
//   BotController2  pushes against a rock zone as it empties (a five-state machine over a driver);
//   BotController3  cycles idle clips on a timer, then a win or lose clip;
//   BotController4  picks a bot action from a shared state value and plays its groups and clips,
//                   reacting to matches while the action allows it.
// Every wait is in scaled game time and lasts at least one frame.
#include <set>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/routine/Routine.h"
#include "framework/events/GameEvents.h"
#include "framework/variables/Variables.h"
#include "scene/bots/BotAnimation.h"
#include "scene/bots/BotClip.h"
#include "scene/bots/NewBot.h"
#include "framework/runner/Subscription.h"
#include "scene/goal/RockZoneManager.h"
#include "shell/sound/SoundData.h"
#include "ui/characters/AnimatorComponent.h"

namespace game {

/// Raises an entry's sound under the once-only rule; returns the sound raised (nullptr: none).
SoundData* RaiseEntrySound(const AnimationSoundConfig& entry, std::set<const BotClip*>& playedOnce, PlaySoundEvent* event);

class BotController : public NewBot {
 public:
  engine::AssetRef<GameObjectGameEvent> onMatchMidEvent;
  engine::ObjectRef<BotClipPlayer> clipPlayer;
  std::vector<AnimationSoundConfig> idleMainList;
  std::vector<AnimationSoundConfig> idleTransitionList;
  AnimationSoundConfig match, win, lose;
  float delayWinAnim = 0, delayLoseAnim = 0;
  float matchDuration = 5;
  float idleMainDuration = 10;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;

  void HandleMatchMidEvent(engine::GameObject* obj);
  void HandleLevelWin(LevelWinInfo info) override;
  void HandleLevelLose() override;
  void StartIdleLoop(bool playSoundFirst);
  void StopIdleLoop();
  void StopAllRunningRoutines();
  bool IsMatch() const { return isMatch_; }

  void Initialize() override;
  void DoEnable() override;
  static void Reflect(engine::TypeBuilder<BotController>& t);

 private:
  void PlayAnimAndSound(const AnimationSoundConfig& config, bool playSound);
  engine::Routine IdleLoop(bool playSound);
  engine::Routine MatchReaction();
  engine::Routine EndClip(float delay, const AnimationSoundConfig* clip, bool thenWinGroups);
  void OnMatch(engine::GameObject* const& obj) { HandleMatchMidEvent(obj); }
  bool isMatch_ = false, isWin_ = false, isLose_ = false;
  size_t mainIndex_ = 0, transitionIndex_ = 0;
  engine::RoutineHandle idleRoutine_, matchRoutine_, endRoutine_;
  std::set<const BotClip*> playedOneTimeClips;
};

/// A tiny state machine: a state fills the enter, each-frame and exit hooks.
class StateMachine {
 public:
  using Hook = std::function<void()>;
  using State = void (*)(void* owner, Hook& onEnter, Hook& onExecute, Hook& onExit);
  explicit StateMachine(void* owner) : owner_(owner) {}
  void ChangeState(State state);
  void Execute() {
    if (onExecute) onExecute();
  }
  bool IsState(State s) const { return c_StateMachine == s; }
  bool IsP_State(State s) const { return p_StateMachine == s; }
  Hook onEnter, onExecute, onExit;
  State c_StateMachine = nullptr;
  State p_StateMachine = nullptr;

 private:
  void* owner_;
};

class BotController2 : public NewBot {
 public:
  BotController2() : stateMachine(this) { tick = true; }

  engine::ObjectRef<BotAnimatorController> botAnimationController;
  engine::ObjectRef<RockZoneManager> rockZoneManager;
  engine::AssetRef<IntGameEvent> levelSetupTime;
  engine::ObjectRef<engine::GameObject> retreatPoint;
  engine::ObjectRef<engine::GameObject> pushPoint;
  float minPushSpeed = 2;
  float maxPushSpeed = 8;
  float pushThreshold = 0.3f;
  float waitBeforeIdle = 0.15f;
  float rockChangeThreshold = 0.01f;
  float winThreshold = 0.05f;
  float winIdleCheckInterval = 5;
  engine::ObjectRef<engine::SkeletonAnimation> doorAnimation;
  engine::AssetRef<PlaySoundOneShotEvent> playSoundEvent;
  engine::AssetRef<SoundData> doorKickSound;

  StateMachine stateMachine;
  int32_t maxTime = 0;
  float retreatSpeed = 0;
  float initialPushX = 0;
  float currentTargetX = 0;
  float idleWaitTimer = 0;
  float lastRockPercentage = 0;
  float winIdleTimer = 0;
  /// The push speed of the last frame in Push (for display and checks).
  float currentPushSpeed = 0;

  void SetupLevelTime(const int32_t& obj) { maxTime = obj; }
  void HandleLevelWin(LevelWinInfo info) override;
  void HandleLevelLose() override;

  static void Retreat(void*, StateMachine::Hook&, StateMachine::Hook&, StateMachine::Hook&);
  static void Push(void*, StateMachine::Hook&, StateMachine::Hook&, StateMachine::Hook&);
  static void Idle(void*, StateMachine::Hook&, StateMachine::Hook&, StateMachine::Hook&);
  static void WinIdle(void*, StateMachine::Hook&, StateMachine::Hook&, StateMachine::Hook&);
  static void Empty(void*, StateMachine::Hook&, StateMachine::Hook&, StateMachine::Hook&);

  void Initialize() override;
  void Tick() override;
  void DoEnable() override;
  static void Reflect(engine::TypeBuilder<BotController2>& t);

 private:
  float Fill() const;
  float X() const;
  void MoveXTowards(float target, float speed);
  void Cancel();
  engine::Routine Begin();
  engine::RoutineHandle begin_;
};

class BotController3 : public NewBot {
 public:
  BotController3() { tick = true; }
  engine::ObjectRef<BotClipPlayer> clipPlayer;
  std::vector<AnimationSoundConfig> idles;
  AnimationSoundConfig win, lose;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  float delayWinAnim = 0;
  float nextIdleTime = 5;

  void HandleLevelWin(LevelWinInfo info) override;
  void HandleLevelLose() override;
  void Initialize() override;
  void Tick() override;
  static void Reflect(engine::TypeBuilder<BotController3>& t);

 private:
  BotClipState* PlayEntry(AnimationSoundConfig& entry);
  void PlayNextIdle();
  void StopCurrentAction();
  engine::Routine WinRoutine();
  bool isGameEnded_ = false;
  size_t currentIdleIndex_ = 0;
  float timer_ = 0, timeAnimationPlaying_ = 0;
  AnimationSoundConfig* current_ = nullptr;
  std::set<const BotClip*> playedOneTimeClips;
  engine::RoutineHandle winRoutine_;
};

struct BotActionInfo {
  float Point = 1;
  engine::ObjectRef<BotActionConfig> BotAction;
  bool IsLock = false;
};

class BotController4 : public NewBot {
 public:
  BotController4() { tick = true; }
  engine::AssetRef<FloatVariable> statePointValue;
  bool useClipPlayer = true;
  engine::ObjectRef<BotClipPlayer> clipPlayer;
  engine::ObjectRef<AnimatorComponent> animator;
  engine::AssetRef<GameObjectGameEvent> onMatchMidEvent;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  engine::AssetRef<StopSoundEvent> stopSoundEvent;
  std::vector<BotActionInfo> botActionInfos;
  engine::ObjectRef<BotActionConfig> win, lose;
  AnimationSoundConfig match;
  float delayCheck = 1;
  float delayWinAnim = 0, delayLoseAnim = 0;

  void HandleMatchMidEvent(engine::GameObject* obj);
  void HandleLevelWin(LevelWinInfo info) override;
  void HandleLevelLose() override;
  void ChangeState(float point) { pointState_ = point; }
  /// The index in botActionInfos that the current state value selects (-1: no entries).
  int InfoIndex() const;
  const BotActionInfo* Info() const;
  const BotActionInfo* Current() const { return info_ >= 0 && size_t(info_) < botActionInfos.size() ? &botActionInfos[size_t(info_)] : nullptr; }
  bool IsMatch() const { return isMatch_; }
  /// The clip hold of an entry: its length over its speed, repeated to cover playTime.
  float HoldSeconds(const AnimationSoundConfig& entry) const;

  void Initialize() override;
  void Tick() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<BotController4>& t);

 private:
  void StartAction(BotActionConfig* action, bool conditioned);
  engine::Routine RunAction(BotActionConfig* action, bool conditioned);
  engine::Routine RunClipList(BotActionConfig* action, std::vector<AnimationSoundConfig>* list, bool conditioned, bool loop);
  engine::Routine MatchReaction();
  engine::Routine EndAction(float delay, BotActionConfig* action, bool winGroups);
  /// `owner`: the action config whose list holds the entry (nullptr for the bot's own `match`).
  void PlayEntry(AnimationSoundConfig& entry, bool sound, BotActionConfig* owner);
  /// The current and the cached entry, or nullptr once the action config holding them is gone.
  AnimationSoundConfig* LiveConfig() const { return config_ && (!configOwned_ || configOwner_.Get()) ? config_ : nullptr; }
  AnimationSoundConfig* LiveTransCache() const { return transCache_ && (!transOwned_ || transOwner_.Get()) ? transCache_ : nullptr; }
  void PlayTransition(const BotClipTransition& t);
  void StopCurrentAction();
  void StopRoutines();
  void ListenMatch(bool on);
  void OnMatch(engine::GameObject* const& obj) { HandleMatchMidEvent(obj); }
  bool isMatch_ = false, isWin_ = false, isLose_ = false, isCheck_ = false, isPauseAction_ = false;
  Subscription matchSub_;
  engine::RoutineHandle actionRoutine_, matchRoutine_, endRoutine_, checkRoutine_;
  std::set<const BotClip*> playedOneTimeClips;
  SoundData* soundCurrent_ = nullptr;
  float timeAnimationPlaying_ = 0;
  AnimationSoundConfig* config_ = nullptr;
  AnimationSoundConfig* transCache_ = nullptr;
  engine::Ref<BotActionConfig> configOwner_, transOwner_;
  bool configOwned_ = false, transOwned_ = false;
  float pointState_ = -1;
  int info_ = -1;
};

}  // namespace game

namespace engine {
template <>
struct Codec<game::BotActionInfo> : game::RecordCodec<game::BotActionInfo, Codec<game::BotActionInfo>> {
  using R = game::BotActionInfo;
  static auto Fields() { return std::make_tuple(game::F("Point", &R::Point), game::F("BotAction", &R::BotAction), game::F("IsLock", &R::IsLock)); }
};
}  // namespace engine
