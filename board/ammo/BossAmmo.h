#pragma once
// Boss-level ammunition. Every matched piece drops a token (BulletVirtual) from the match to the
// ground; with a free slot in the ammunition bar (BulletBar) it jumps in, otherwise it lies for a
// while and fades unless a slot frees first (MatchLevelBossManager). The shooter
// (BotShootController) fires one projectile (Bullet) per attack; each hit raises the damage event
// and frees a slot.
#include <cstdint>
#include <functional>
#include <vector>

#include "board/BoardEvents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/runner/Subscription.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/variables/Variables.h"
#include "shell/sound/SoundData.h"

namespace game {

/// A pool of copies of one template object, kept inactive under `parent`. Returning a copy kills its
/// tweens; disposing kills every copy's tweens before destroying it.
class TemplatePool {
 public:
  TemplatePool() = default;
  TemplatePool(engine::GameObject* templ, engine::GameObject* parent) : templ_(templ), parent_(parent) {}
  ~TemplatePool() { Dispose(); }
  engine::GameObject* Rent();
  void Return(engine::GameObject* obj);
  void Dispose();
  size_t Created() const { return all_.size(); }

 private:
  engine::Ref<engine::GameObject> templ_, parent_;
  std::vector<engine::Ref<engine::GameObject>> free_, all_;
};

/// The pooled projectile, flown in a straight line and turned toward its flight.
class Bullet : public SceneEntity {
 public:
  engine::AssetRef<PlaySoundEvent> playSoundEvent;

  engine::TweenHandle Move(engine::Vec2 startPosition, engine::Vec2 targetPosition, float duration,
                           std::function<void()> onComplete, engine::Vec2 random = {}, SoundData* soundStart = nullptr,
                           SoundData* soundAttack = nullptr);
  /// Where the last flight was sent (before its spread).
  engine::Vec2 Target() const { return target_; }
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<Bullet>& t);

 private:
  engine::Vec2 target_{};
  std::function<void()> arrival_;
  SoundData* arrivalSound_ = nullptr;
};

/// An ammunition token.
class BulletVirtual : public SceneEntity {
 public:
  engine::ObjectRef<engine::SpriteRenderer> model;

  engine::TweenHandle Move(engine::Vec2 start, engine::Vec2 target, float duration, std::function<void()> onComplete = {});
  engine::TweenHandle Jump(engine::Vec2 start, engine::Vec2 target, float duration, float jumpPower, int numJumps,
                           std::function<void()> onComplete = {});
  engine::TweenHandle DoFade(float endValue, float duration, std::function<void()> onComplete = {});
  engine::TweenHandle Default() { return DoFade(1, 0.01f); }
  float Alpha() const;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<BulletVirtual>& t);
};

class BulletBarIcon : public SceneEntity {
 public:
  engine::ObjectRef<engine::GameObject> model;
  void SetActive(bool isActive);
  static void Reflect(engine::TypeBuilder<BulletBarIcon>& t);
};

class BulletBar : public SceneEntity {
 public:
  engine::ObjectRef<engine::GameObject> content;
  engine::ObjectRef<engine::GameObject> iconTemplate;
  /// World distance between the icons along x, for a bar outside the UI (0: the icons stay where
  /// the template is, for a layout group to place).
  float iconSpacing = 0;
  /// Icons per row (0: one row); the next row starts `rowSpacing` lower.
  int32_t iconsPerRow = 0;
  float rowSpacing = 0;
  /// Called after every RemoveAmount.
  std::vector<std::function<void()>> RemoveEvent;

  int32_t Max() const { return max_; }
  int32_t Amount() const { return amount_; }
  bool IsFull() const { return amount_ >= max_; }
  int32_t Space() const { return max_ - amount_; }
  /// Icons showing their filled look.
  int32_t ShownCount() const;

  void Setup(int32_t max);
  void Reload();
  void UpdateAmount();
  void AddAmount(int32_t count, bool isUpdate = true);
  void RemoveAmount(int32_t count);
  static void Reflect(engine::TypeBuilder<BulletBar>& t);

 private:
  std::vector<engine::Ref<BulletBarIcon>> items_;
  int32_t amount_ = 0;
  int32_t max_ = 0;
};

class MatchLevelBossManager : public SceneEntity {
 public:
  engine::ObjectRef<BulletBar> bulletBar;
  engine::ObjectRef<engine::GameObject> ground;
  engine::AssetRef<MatchPieceEvent> onMatchEvent;
  engine::ObjectRef<engine::GameObject> bulletTemplate;
  engine::AssetRef<IntGameEvent> onAddBulletEvent;
  engine::AssetRef<GameEvent> onLevelWin;
  engine::AssetRef<GameEvent> onLevelLoseFinish;
  float bulletActiveTime = 3;
  float bulletFadeDuration = 0.5f;
  float bulletMoveDuration = 1.5f;
  float bulletDelayAfterMove = 0.5f;
  float bulletJumpDuration = 1;
  float bulletJumpPower = 1;

  bool IsPlaying() const { return isPlaying_; }
  size_t LyingCount() const { return activeBullets_.size(); }
  /// Tokens out of the pool (falling, waiting, jumping, lying or fading).
  size_t TokensOut() const { return out_; }

  /// Tokens for the matched pieces (world positions), the centre being the middle one. `unit` is the
  /// world length of one board unit (a cell): the tokens' spread and their jump height are in it.
  void OnMatchPositions(const std::vector<engine::Vec2>& positions, float unit = 1);
  /// A match of the board: tokens from its pieces, measured in the board's units.
  void OnMatch(const MatchPieceInfo& info);
  void OnLevelLoseFinish() { isPlaying_ = false; }
  void ONLevelWin() { isPlaying_ = false; }

  void Initialize() override;
  void DoEnable() override;
  void DoDisable() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<MatchLevelBossManager>& t);

 private:
  void OnBulletBarUpdate();
  void Arrived(engine::GameObject* token);
  void Give(engine::GameObject* token);
  engine::Vec2 BarPosition() const;

  TemplatePool bulletPool_;
  engine::Sequence tweenMove_;
  bool isPlaying_ = false;
  float unit_ = 1;  // the board unit of the latest match, for the jumps of lying tokens
  // Tokens waiting for room in the bar, oldest first (vectors: a queue's chunks would come and go
  // with every token).
  std::vector<engine::Ref<BulletVirtual>> activeBullets_;
  std::vector<engine::Sequence> activeBulletTweens_;
  size_t out_ = 0;
  bool barHooked_ = false;
};

class BotShootController : public SceneEntity {
 public:
  BotShootController() { tick = true; }
  engine::AssetRef<IntGameEvent> dameEvent;
  engine::AssetRef<FloatVariable> statePointValue;
  engine::ObjectRef<BulletBar> bulletBar;
  int32_t maxBulletAmount = 10;
  engine::ObjectRef<engine::GameObject> bulletTemplate;
  float bulletMoveDuration = 1;
  engine::ObjectRef<engine::GameObject> bulletStartPosition;
  engine::ObjectRef<engine::GameObject> bulletTarget;
  /// Template of the hit effect (optional), rented from the shared pool at the target.
  engine::ObjectRef<engine::GameObject> bulletFx;
  float bulletDame = 15;
  engine::AssetRef<IntGameEvent> onAddBulletAmountEvent;
  engine::AssetRef<GameEvent> onAttackEvent;
  engine::AssetRef<SoundData> soundShoot;

  int32_t Amount() const { return amount_; }
  void AddAmount(const int32_t& amount);
  void MinusAmount(int32_t amount);
  void Shoot();

  void Initialize() override;
  void DoEnable() override;
  void CleanUp() override;
  /// Writes the out-of-ammunition state each frame (the bot may have reset it).
  void Tick() override { WriteState(); }
  static void Reflect(engine::TypeBuilder<BotShootController>& t);

 private:
  void WriteState();
  TemplatePool bulletPool_;
  int32_t amount_ = 0;
};

}  // namespace game
