#pragma once
// Traps, the scene's adversaries:
//   SpineTrap            idles; on the loss moves to its attack spot and strikes; on the win dies.
//                        One result per level (a revive's continue clears the loss).
//   CharacterTrap        an enemy that takes a hit per level point: its bar drains, a "-1" rises
//                        from the scoring spot, and it announces its death once past the target
//   TrapAttackMove       idles and attacks on demand; TrainTrap also shakes the camera and flings
//                        props away (their flights die with their props or the trap)
//   PoliceCharacterMover walks a trap character between two points with walk and arrival clips
//   DogTakeDame          counts hits on a dog prop
// Steps (CharacterCustomAction) are run, never waited on.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/Codec.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "gameplay/ResultSequences.h"
#include "scene/actions/CharacterCustomAction.h"
#include "scene/camera/CameraProps.h"
#include "scene/core/SceneEvents.h"
#include "ui/effects/ParticleEffect.h"
#include "scene/render/SceneDrawables.h"
#include "ui/characters/CharacterBase.h"

namespace game {

class SpineTrap : public CharacterBase {
 public:
  bool isIdleWhenAttack = true;
  std::vector<AnimationData> idleAnimations;
  std::vector<AnimationData> attackAnimations;
  std::vector<AnimationData> dieAnimations;
  engine::ObjectRef<engine::GameObject> losePos;
  float timeMove = 1;
  engine::ObjectRef<CharacterCustomAction> idleAction;
  engine::ObjectRef<CharacterCustomAction> attackAction;
  engine::ObjectRef<CharacterCustomAction> dieAction;
  float timeDelayDie = 0;

  virtual void Idle();
  virtual void OnLevelLose();
  virtual void OnLevelWin();
  virtual void MoveToLosePos();
  const AnimationData* GetIdleAnim(int index) const;
  void SetIdleAnim(int index, const AnimationData& data);
  bool IsLevelLose() const { return isLevelLose_; }
  bool IsLevelWin() const { return isLevelWin_; }

  void Initialize() override;
  void CleanUp() override;

  static void Reflect(engine::TypeBuilder<SpineTrap>& t);

 protected:
  bool isLevelLose_ = false;
  bool isLevelWin_ = false;
  /// The attack on a loss, as the lose screen waits for it: held until the attack list has
  /// played and the trap stands at its attack post.
  ResultSequenceHold attackHold_;

 private:
  void EndAttackSequence();
  engine::TweenHandle move_;
  engine::TweenHandle dieDelay_;
  bool attackPlaying_ = false;
};

class CharacterTrap : public SpineTrap {
 public:
  std::vector<AnimationData> takeDameAnimations;
  engine::AssetRef<IntVariable> pointVariable;
  engine::AssetRef<IntVariable> pointTargetVariable;
  bool isInverse = false;
  bool isShowText = true;
  engine::ObjectRef<engine::GameObject> root;
  std::string text = "-1";
  engine::ObjectRef<engine::GameObject> textTemplate;  // a WorldText with a RisingText
  engine::AssetRef<Vector2DGameEvent> onAddLevelPoint;
  engine::ObjectRef<FillSprite> healthUI;
  std::string attackEventName = "attack";
  engine::ObjectRef<ParticleEffect> fxAttack;
  engine::CallList takeDameEvent;
  engine::CallList deadEvent;
  /// The level's start: the point counter starts from 0 there (optional).
  engine::AssetRef<GameEvent> onLevelStart;

  virtual void UpdateHealth();
  void OnAddLevelPoint(const engine::Vec2& pos);
  void OnLevelContinue() {
    isLevelLose_ = false;
    attackHold_.Drop();
  }
  void OnAttack();
  bool IsDied() const { return isDied_; }
  int TextsShowing() const { return textsShowing_; }

  void Initialize() override;
  void CleanUp() override;

  static void Reflect(engine::TypeBuilder<CharacterTrap>& t);

 private:
  void OnStart() {
    if (IntVariable* p = pointVariable.Get()) p->SetValue(0);
    UpdateHealth();
  }
  bool isDied_ = false;
  bool listeningPoints_ = false;
  bool listeningStart_ = false;
  Subscription pointsSub_;
  Subscription startSub_;
  int textsShowing_ = 0;
  std::vector<engine::Ref<engine::GameObject>> rented_;
};

class PoliceC1 : public CharacterTrap {
 public:
  static void Reflect(engine::TypeBuilder<PoliceC1>& t) { t.Base<CharacterTrap>(); }
};

class TrapAttackMove : public CharacterBase {
 public:
  std::vector<AnimationData> idleAnimations;
  std::vector<AnimationData> attackAnimations;
  virtual void Attack();
  void Initialize() override;
  static void Reflect(engine::TypeBuilder<TrapAttackMove>& t);
};

class PigTrap : public TrapAttackMove {
 public:
  static void Reflect(engine::TypeBuilder<PigTrap>& t) { t.Base<TrapAttackMove>(); }
};

class TrainTrap : public TrapAttackMove {
 public:
  engine::AssetRef<CameraShakeEvent> onCameraShakeEvent;
  float duration = 0;
  float strength = 0;
  int32_t vibrato = 0;
  float randomness = 0;
  bool fadeOut = false;
  bool useUnscaledTime = false;
  std::vector<engine::ObjectRef<engine::GameObject>> targets;
  float flyDistance = 150;
  float flyTime = 0.4f;
  float rotationSpeed = 0.4f;
  float randomAngle = 45;
  float rotateAngle = 360;
  engine::Ease flyEase = engine::Ease::OutCubic;
  engine::Ease rotateEase = engine::Ease::Linear;

  void Attack() override;
  void DoDisable() override;
  size_t FlightCount() const { return targetTweens_.size(); }

  static void Reflect(engine::TypeBuilder<TrainTrap>& t);

 private:
  std::vector<engine::Sequence> targetTweens_;
  /// The charge, as the lose screen waits for it: held until the attack list has played.
  ResultSequenceHold attackHold_;
};

class PoliceCharacterMover : public engine::Component {
 public:
  engine::ObjectRef<CharacterTrap> characterTrap;
  engine::ObjectRef<engine::GameObject> startPoint;
  engine::ObjectRef<engine::GameObject> targetPoint;
  float moveDuration = 1.5f;
  engine::Ease moveEase = engine::Ease::Linear;
  bool playOnStart = true;
  AnimationData moveAnimation;
  AnimationData completeAnimation;

  void StartMoveSequence(std::function<void()> onComplete);
  void Start() override;
  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<PoliceCharacterMover>& t);

 private:
  void PlayOn(const AnimationData& a);
  engine::TweenHandle moveTween;
};

class DogTakeDame : public SceneEntity {
 public:
  engine::AssetRef<IntVariable> point;
  void OnTakeDame();
  static void Reflect(engine::TypeBuilder<DogTakeDame>& t);
};

}  // namespace game
