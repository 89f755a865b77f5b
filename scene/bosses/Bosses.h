#pragma once
// Bosses:
//   BossNew  an enemy trap that fights back: every `timeToAttack` seconds after its first idle it
//            attacks, firing a pooled bullet at its target with a little spread; three singles,
//            then a combo of three, until the level's result
//   BossHit  the boss of the boss levels: the bots' hits play its hit animation and add their
//            damage to the level points; it walks its waypoints in equal steps of the countdown,
//            attacking with a camera shake at each, and reaches the last one on the lost finish
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/Codec.h"
#include "engine/tween/Tween.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "scene/camera/CameraProps.h"
#include "scene/core/SceneEvents.h"
#include "scene/traps/Traps.h"
#include "shell/sound/SoundData.h"
#include "ui/characters/CharacterBase.h"

namespace game {

class BossNew : public CharacterTrap {
 public:
  using Action = std::function<void()>;

  AnimationData attackIdle;
  float delayToAttack = 0.1f;
  bool isAttackWhenIdle = true;
  engine::AssetRef<GameEvent> playAttackEvent;
  engine::ObjectRef<engine::GameObject> bulletTemplate;
  float bulletMoveDuration = 1;
  engine::ObjectRef<engine::GameObject> bulletStartPosition;
  engine::ObjectRef<engine::GameObject> bulletTarget;
  engine::ObjectRef<engine::GameObject> bulletFx;
  float randomRange = 50;
  engine::AssetRef<SoundData> soundAttackStart;
  engine::AssetRef<SoundData> soundAttackComplete;
  float timeToAttack = 2;
  int32_t attackTimeToCombo = 3;
  int32_t comboAttackCount = 3;
  engine::AssetRef<SceneObjectGameEvent> onAttackEvent;
  engine::AssetRef<FloatVariable> statePointValue;

  BossNew() { tick = true; }

  bool IsPlaying() const { return !isLevelLose_ && !isLevelWin_; }
  void PlayAttack();
  void Attack(Action onAttackEvent, Action onCompleteEvent);
  void Combo(Action onComboComplete);
  int ShotsFired() const { return shots_; }
  /// Where each bullet was aimed (the target plus its spread), in firing order.
  const std::vector<engine::Vec2>& AimPoints() const { return aims_; }

  void Idle() override;
  void OnLevelWin() override;
  void UpdateHealth() override;
  void Initialize() override;
  void Tick() override;
  void CleanUp() override;

  static void Reflect(engine::TypeBuilder<BossNew>& t);

 private:
  void Shoot();
  void ComboStep();
  int32_t comboLeft_ = 0;  // attacks of the running combo still to come
  Action comboDone_;
  Action onShot_;  // the running attack's call at its shot
  bool isIdle_ = false;
  float idleTime_ = 0;
  int32_t attackTime_ = 0;
  engine::TweenHandle attackTween_;
  std::vector<engine::TweenHandle> flights_;
  int shots_ = 0;
  std::vector<engine::Vec2> aims_;
};

class BossHit : public SceneEntity {
 public:
  engine::ObjectRef<CharacterBase> character;
  AnimationData idle;
  AnimationData Attack;
  AnimationData hit;
  AnimationData die;
  engine::ObjectRef<engine::GameObject> target;
  float timeMove = 0.5f;
  float timeDelayToMove = 0.75f;
  std::vector<engine::ObjectRef<engine::GameObject>> moveTos;
  engine::AssetRef<IntGameEvent> levelSetupTime;
  engine::AssetRef<IntGameEvent> onTimeCountDownUpdateEvent;
  engine::AssetRef<IntGameEvent> shootDameEvent;
  engine::AssetRef<IntVariable> levelPointCount;
  engine::AssetRef<CameraShakeEvent> onCameraShakeEvent;
  float duration = 0.5f;
  float strength = 0.3f;
  int32_t vibrato = 20;
  float randomness = 90;
  bool fadeOut = true;
  bool useUnscaledTime = false;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  engine::AssetRef<SoundData> soundAttack;
  engine::CallList onTargetMoveStartEvent;
  engine::CallList onTargetMoveCompleteEvent;

  virtual void OnStatusChanged(int32_t index);
  void OnShootDame(const int32_t& dame);
  void OnTimeSetup(const int32_t& time);
  void OnTimeUpdate(const int32_t& time);
  void Idle();
  void OnLevelLoseFinish();
  void OnLevelWin();
  int LastIndex() const { return lastIndex_; }
  bool CanTakeDame() const { return canTakeDame_; }

  void Awake() override;
  void Initialize() override;
  void CleanUp() override;

  static void Reflect(engine::TypeBuilder<BossHit>& t);

 private:
  void Play(const AnimationData& a, std::function<void()> done = nullptr);
  int32_t timeNextToChange_ = 0;
  int32_t turn_ = 0;
  int32_t lastIndex_ = -1;
  int32_t timeCache_ = -1;
  bool canTakeDame_ = true;
  bool isPlaying_ = false;
  engine::Sequence tweenDelay_;
  /// The walk to the last waypoint on a loss, as the lose screen waits for it.
  ResultSequenceHold loseHold_;
};

}  // namespace game
