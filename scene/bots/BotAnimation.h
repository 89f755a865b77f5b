/*
 * Holds the settings of each clip and the state behind the two mood drivers. A driver needs its
 * configs filled in first, then Awake to index them by clip or by name; BotAnimatorController also
 * needs Setup to name its owner. From then on each driver remembers what is current, which
 * once-only sounds are used up and which routines still run. The codecs at the end list the
 * members that make up each record.
 */
#pragma once
// What a bot plays: one clip with its sound and extras (`AnimationSoundConfig`), the asset action a
// clip may run while it plays (`AnimationAction`), the data-driven bot's action bundle
// (`BotActionConfig`), and two drivers: `BotAnimatorController` (moods over clip transitions, for
// the rock-pushing bot) and `BotAnimationController2` (the same moods over a skeleton's animation
// names, offered to scene wiring).
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "framework/entity/EntityAsset.h"
#include "scene/actions/AnimationAction.h"
#include "framework/entity/SceneEntity.h"
#include "scene/bots/BotClip.h"
#include "scene/bots/NewBot.h"
#include "shell/sound/SoundData.h"

namespace game {

// PickSound returns nullptr for None and for a value that is not listed here.
enum class SoundPlayMode { None = 0, Single = 1, Random = 2 };

// BotAnimatorController's sound lookup reads only the clip of `transition`, the sound members and
// playSoundOnlyOnceEver; the timing and action members have no effect on it.
struct AnimationSoundConfig {
  BotClipTransition transition;
  BotClipTransition endTransition;
  SoundPlayMode soundMode = SoundPlayMode::None;
  engine::AssetRef<SoundData> singleSound;
  std::vector<engine::AssetRef<SoundData>> randomSounds;
  bool playSoundOnlyOnceEver = false;
  float playTime = 0;
  float cooldown = 0;
  bool isActionWhenPlaying = false;
  float timePlayAction = 5;
  engine::AssetRef<AnimationAction> animationAction;
  // run time
  bool IsPlayed = false;
  // In seconds on the engine's clock, since PlayedTime subtracts it from Time::time().
  float StartTime = 0;

  float PlayedTime() const;
  // The first play is free; after that the cooldown counts from StartTime, not from the clip's
  // end. With StartTime 10 and cooldown 5 it is false at 14 and true from 15.
  bool CanPlay() const { return !IsPlayed || PlayedTime() >= cooldown; }
  const std::string& ClipName() const;
};

/// The sound that goes with a clip: none, the single sound, or one drawn from the list (nullptr
/// when the mode's sound is missing).
SoundData* PickSound(SoundPlayMode mode, const engine::AssetRef<SoundData>& single,
                     const std::vector<engine::AssetRef<SoundData>>& randoms);

class BotActionConfig : public SceneEntity {
 public:
  bool canMatchAction = false;
  std::vector<AnimationSoundConfig> animationStartConfigs;
  std::vector<AnimationSoundConfig> animationLoopConfigs;
  std::vector<ActionGroup> groupAction;
  static void Reflect(engine::TypeBuilder<BotActionConfig>& t);
};

// One step of the retreat: mainAnim is held for retreatSwapInterval seconds, then transitionAnim
// for its clip's length. A transitionAnim without a clip is skipped.
struct RetreatAnimationPair {
  BotClipTransition mainAnim;
  BotClipTransition transitionAnim;
};

class BotAnimatorController : public SceneEntity {
 public:
  engine::ObjectRef<BotClipPlayer> clipPlayer;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  std::vector<AnimationSoundConfig> animationSoundConfigs;
  BotClipTransition startGameAnim1, startGameAnim2;
  // Seconds from the start of startGameAnim1 to that of startGameAnim2, whatever the first clip's
  // length.
  float timeNextStartAnim = 2;
  BotClipTransition idleFirstAnim, idleLoopAnim;
  std::vector<RetreatAnimationPair> retreatPairs;
  float retreatSwapInterval = 10;
  std::vector<BotClipTransition> pushAnims;
  float winIdleSoundDelay = 2;
  BotClipTransition winIdleAnim, winAnim, winAnim2, loseAnim;

  // Must come before the first Play, which asks the owner for the clip's speed and without one
  // only warns.
  void Setup(NewBot* owner) { bot.Set(owner); }
  void Play(const BotClipTransition& transition);
  void CancelStateAnimation();
  void PlayIdle();
  void ResetIdleCycle() { isFirstIdleEnter = true; }
  void PlayRetreat();
  void PlayPush();
  void PlayWinIdle();
  void PlayWin();
  void PlayLose();
  engine::Routine StartGame();
  std::string GetCurrentAnimName() const;
  const BotClip* CurrentTransition() const { return current_; }
  /// How often a clip's sound was raised (for display and checks).
  size_t SoundsRaised() const { return soundsRaised_; }

  void Awake() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<BotAnimatorController>& t);

 private:
  void RaiseSound(const BotClip* clip);
  engine::Routine RetreatCycle();
  engine::Routine WinIdleSound();
  // Keyed by the clip's address, so two transitions sharing a clip share its sound. The values
  // point into animationSoundConfigs.
  std::unordered_map<const BotClip*, const AnimationSoundConfig*> soundConfigMap;
  // Neither Awake nor DoDisable clears it, so a once-only sound stays used up when the bot is
  // disabled and enabled again.
  std::set<const BotClip*> playedOneTimeClips;
  // The clip Play compares with. Cancelling a mood leaves it set, since that stops the routines
  // and not the clip.
  const BotClip* current_ = nullptr;
  engine::RoutineHandle retreatRoutine_, winIdleSoundRoutine_;
  bool isFirstIdleEnter = true;
  engine::ObjectRef<NewBot> bot;
  size_t soundsRaised_ = 0;
};

// The sound part of a clip's config, tied to an animation name. An entry with an empty name is not
// indexed.
struct BotNamedSoundConfig {
  std::string animationName;
  SoundPlayMode soundMode = SoundPlayMode::None;
  engine::AssetRef<SoundData> singleSound;
  std::vector<engine::AssetRef<SoundData>> randomSounds;
  bool playSoundOnlyOnceEver = false;
};

// Unlike BotAnimatorController it needs no owner, takes no speed from one, and has no transition
// clips between its retreat animations.
class BotAnimationController2 : public SceneEntity {
 public:
  engine::ObjectRef<engine::SkeletonAnimation> skeletonAnimation;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  std::vector<BotNamedSoundConfig> animationSoundConfigs;
  // These names go to the skeleton as they are and also serve as keys for the sounds, so the
  // spelling and case must match in both places. An empty name plays nothing.
  std::string idleFirstAnim = "Walk1", idleLoopAnim = "Walk2";
  std::vector<std::string> retreatAnims{"Back1", "Back2", "Back3"};
  float retreatSwapInterval = 10;
  std::vector<std::string> pushAnims{"Push"};
  float winIdleSoundDelay = 2;
  std::string winIdleAnim = "Idle", winIdle2Anim = "Idle2", winIdle3Anim = "Idle3";
  std::string winAnim = "Kick", winAnim2 = "WIN";
  std::string loseAnim = "LOSE";

  void PlayAnimation(const std::string& animName, bool loop);
  void PlayIdle();
  void PlayRetreat();
  void PlayPush();
  void PlayWinIdle();
  void PlayWinIdle2();
  void PlayWinIdle3();
  void PlayWin();
  void PlayLose();
  void ResetIdleCycle() { isFirstIdleEnter = true; }
  void CancelStateAnimation();
  const std::string& CurrentAnimName() const { return currentAnimName_; }

  void Awake() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<BotAnimationController2>& t);

 private:
  void RaiseSound(const std::string& name);
  engine::Routine RetreatCycle();
  engine::Routine WinIdleSound();
  std::unordered_map<std::string, const BotNamedSoundConfig*> soundConfigMap;
  std::set<std::string> playedOneTimeSoundAnimations;
  std::string currentAnimName_;
  engine::RoutineHandle retreatRoutine_, winIdleSoundRoutine_;
  bool isFirstIdleEnter = true;
  // The win's track entry, held from PlayWin until the follow-up starts or another mood cancels
  // it.
  engine::TrackEntryHandle winEntry_;
};

}  // namespace game

namespace engine {
// Stands after the struct because the member pointers need its full definition. IsPlayed and
// StartTime are left out as run-time state; a new setting must be added to this list to become
// part of the record.
template <>
struct Codec<game::AnimationSoundConfig> : game::RecordCodec<game::AnimationSoundConfig, Codec<game::AnimationSoundConfig>> {
  using R = game::AnimationSoundConfig;
  static auto Fields() {
    return std::make_tuple(game::F("transition", &R::transition), game::F("endTransition", &R::endTransition),
                           game::F("soundMode", &R::soundMode), game::F("singleSound", &R::singleSound),
                           game::F("randomSounds", &R::randomSounds), game::F("playSoundOnlyOnceEver", &R::playSoundOnlyOnceEver),
                           game::F("playTime", &R::playTime), game::F("cooldown", &R::cooldown),
                           game::F("isActionWhenPlaying", &R::isActionWhenPlaying), game::F("timePlayAction", &R::timePlayAction),
                           game::F("animationAction", &R::animationAction));
  }
};
template <>
struct Codec<game::RetreatAnimationPair> : game::RecordCodec<game::RetreatAnimationPair, Codec<game::RetreatAnimationPair>> {
  using R = game::RetreatAnimationPair;
  static auto Fields() { return std::make_tuple(game::F("mainAnim", &R::mainAnim), game::F("transitionAnim", &R::transitionAnim)); }
};
template <>
struct Codec<game::BotNamedSoundConfig> : game::RecordCodec<game::BotNamedSoundConfig, Codec<game::BotNamedSoundConfig>> {
  using R = game::BotNamedSoundConfig;
  static auto Fields() {
    return std::make_tuple(game::F("animationName", &R::animationName), game::F("soundMode", &R::soundMode),
                           game::F("singleSound", &R::singleSound), game::F("randomSounds", &R::randomSounds),
                           game::F("playSoundOnlyOnceEver", &R::playSoundOnlyOnceEver));
  }
};
}  // namespace engine
