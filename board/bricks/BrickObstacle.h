#pragma once
// Brick obstacles above the board: every match sends a shot straight up from its middle piece; the
// first live brick on the shot's path loses a hit point, shows its damage and goes at zero.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/runner/Subscription.h"
#include "framework/events/GameEvents.h"
#include "shell/sound/SoundData.h"

namespace game {

class BrickObstacle : public engine::Component {
 public:
  engine::ObjectRef<engine::SpriteRenderer> spriteDisplay;
  std::vector<engine::AssetRef<engine::Sprite>> visualState;
  engine::AssetRef<PlaySoundOneShotEvent> playSoundOneShotEvent;
  engine::AssetRef<SoundData> deadSfx;
  int32_t currentHp = 0;

  int32_t maxHp() const { return int32_t(visualState.size()); }
  bool IsDead() const { return isDead_; }
  /// The picture index shown now.
  int32_t PictureIndex() const { return picture_; }
  void Init();
  void UpdateSprite();
  void TakeDamage(int32_t damage);
  static void Reflect(engine::TypeBuilder<BrickObstacle>& t);

 private:
  bool isDead_ = false;
  int32_t picture_ = 0;
};

struct BulletData {
  engine::Vec2 position{};
  float distanceTraveled = 0;
  engine::Ref<engine::GameObject> vfxInstance;
};

class BrickObstacleManager : public engine::Component {
 public:
  std::vector<engine::ObjectRef<BrickObstacle>> brickObstacleList;
  engine::ObjectRef<engine::GameObject> vfxTemplate;
  engine::AssetRef<GameObjectGameEvent> onMatchMidEvent;
  float bulletSpeed = 15;
  float maxDistance = 40;
  engine::Vec2 bulletDirection{0, 1};

  size_t ShotCount() const { return activeBullets.size(); }
  void OnMatchMid(engine::GameObject* const& middle);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<BrickObstacleManager>& t);

 private:
  engine::GameObject* TakeVfx(engine::Vec2 at);
  void GiveBack(engine::GameObject* vfx);
  std::deque<engine::Ref<engine::GameObject>> vfxPool;
  std::vector<BulletData> activeBullets;
  std::vector<engine::RaycastHit2D> hits_;
  bool subscribed_ = false;

 private:
  std::vector<Subscription> subscriptions_;
};

}  // namespace game
