#pragma once
// The kings: the hero beside the board, idling while the level runs, reacting to every level
// point the goal gate announces, and playing its win or lose lists at the end.
//   KingCharacter    on the 2D skeletal character base; idle list, then the play list
//   KingCharacter3D  on CharacterBase3D; touching a "Rock" object starts its rock-zone mover and
//                    its push phases (enter, loop, ... back to first); the win knocks its shield away
//   DarkKing         the opponent: its attack event makes the spawner create objects, and it
//                    answers the result in reverse
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/tween/Tween.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "framework/runner/DelayHandle.h"
#include "gameplay/LevelBase.h"
#include "gameplay/ResultSequences.h"
#include "scene/characters/CharacterBase3D.h"
#include "scene/core/SceneEvents.h"
#include "ui/characters/CharacterBase.h"

namespace game {

/// The data both kings share, over their kind of animation entry: where they stand and where a win
/// walks them, their idle, win and lose lists (and the reaction list played on a level point when
/// `isUpdateAnimationInRuntime`), the wait before the lose list, and the events they answer.
template <class Anim>
struct KingFields {
  engine::ObjectRef<engine::GameObject> center;
  engine::ObjectRef<engine::GameObject> winPos;
  std::vector<Anim> idleAnimations;
  std::vector<Anim> winAnimations;
  std::vector<Anim> loseAnimations;
  float timeDelayLose = 0.5f;
  engine::AssetRef<LevelWinEvent> onLevelWin;
  engine::AssetRef<GameEvent> onLevelLose;
  bool isUpdateAnimationInRuntime = false;
  std::vector<Anim> runtimeIdleAnimations;
  engine::AssetRef<Vector2DGameEvent> onAddLevelPoint;

  engine::GameObject* Center() const { return center.Get(); }

  /// Lists these fields on a king's type, under the names its data files use.
  template <class King>
  static void ReflectFields(engine::TypeBuilder<King>& t);
};

class KingCharacter : public CharacterBase, public KingFields<AnimationData> {
 public:
  std::vector<AnimationData> playAnimations;

  bool IsPlaying() const { return isPlaying_; }
  bool IsRuntimePlaying() const { return isRuntimePlaying_; }

  virtual void Play();
  void PlayWithContinue();
  void OnLevelWin(const LevelWinInfo& info);
  void CallOnLevelWin();
  void OnLevelLose();
  void MoveToWinPos();
  void OnAddLevelPoint(const engine::Vec2& pos);

  void DoEnable() override;
  void DoDisable() override;
  void Initialize() override;

  static void Reflect(engine::TypeBuilder<KingCharacter>& t);

 private:
  void OnWinEvent(const LevelWinInfo& info) { OnLevelWin(info); }
  std::vector<AnimationData> listAnimationPlayCache_;
  DelayHandle delayHandleLose_;
  /// The lose list, as the lose screen waits for it: held from the loss until the list has played.
  ResultSequenceHold loseHold_;
  DelayHandle delayRuntimePlay_;
  DelayHandle delayPlay_;
  bool isPlaying_ = false;
  bool isRuntimePlaying_ = false;
};

class ElementMoveDirection3D;

class KingCharacter3D : public CharacterBase3D, public KingFields<AnimationData3D> {
 public:
  float forcePushShield = 800;
  engine::ObjectRef<engine::GameObject> shieldSkeleton;
  std::vector<PushPhaseData3D> pushPhases;
  AnimationData3D backToFirstAnimation;

  bool IsPlaying() const { return isPlaying_; }
  bool IsPushing() const { return isPushing_; }
  bool IsRuntimePlaying() const { return isRuntimePlaying_; }
  /// The phase the push is in (-1: not pushing; pushPhases.size(): going back to the first).
  int PushPhase() const { return pushing_ ? phase_ : -1; }

  void PlayIdle();
  void PlayPushAnimation();
  void StopPushRoutine();
  void OnLevelWin(const LevelWinInfo& info);
  void OnLevelLose();
  void MoveToWinPos();
  void OnAddLevelPoint(const engine::Vec2& pos);

  void DoEnable() override;
  void DoDisable() override;
  void Initialize() override;
  void Tick() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;

  static void Reflect(engine::TypeBuilder<KingCharacter3D>& t);

 private:
  void OnWinEvent(const LevelWinInfo& info) { OnLevelWin(info); }
  void RunPhase(uint64_t gen);
  void AfterEnter(uint64_t gen);
  void PlayBack(uint64_t gen);
  void EndPush();
  void KnockShield();

  DelayHandle delayHandleLose_;
  /// The lose list, as the lose screen waits for it: held from the loss until the list has played.
  ResultSequenceHold loseHold_;
  DelayHandle delayRuntimePlay_;
  bool isPlaying_ = false;
  bool isRuntimePlaying_ = false;
  bool isPushing_ = false;
  bool pointWhilePushing_ = false;  // a level point came during the current push cycle
  bool isContactRockFirstTime_ = true;
  // The push routine, stepped by completion callbacks and the tick.
  bool pushing_ = false;
  uint64_t pushGen_ = 0;
  int phase_ = 0;
  float loopLeft_ = 0;
  bool looping_ = false;
  bool restart_ = false;
};

class DarkKing : public CharacterBase {
 public:
  std::vector<AnimationData> playAnimations;
  std::vector<AnimationData> winAnimations;
  std::vector<AnimationData> loseAnimations;
  std::vector<AnimationData> idleAnimations;
  std::string attackCompleteEvent;
  int32_t spawnCount = 3;
  engine::AssetRef<LevelWinEvent> onLevelWin;
  engine::AssetRef<LevelLoseEvent> onLevelLose;
  engine::AssetRef<IntGameEvent> spawnCreateEvent;

  void OnLevelWin(const LevelWinInfo& info);
  void OnLevelLose(const LevelLoseInfo& info);
  void OnAttack();
  void OnSpawnerFull();

  void DoEnable() override;
  void DoDisable() override;
  void Initialize() override;

  static void Reflect(engine::TypeBuilder<DarkKing>& t);

 private:
  bool listening_ = false;
};

}  // namespace game
