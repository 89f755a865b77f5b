/*
 * Fires a bullet from the middle of each match and lets it wear down the bricks in its way.
 * OnMatchMid adds a bullet with a pooled effect object, and Update moves each one, casts a ray
 * along its step and calls TakeDamage on the first living brick. Bricks show their wear through
 * UpdateSprite and hide at zero health.
 */
#include "engine/reflect/Registry.h"
#include "board/bricks/BrickObstacle.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneLoader.h"

namespace game {

void BrickObstacle::Init() {
  currentHp = maxHp();
  isDead_ = false;
  UpdateSprite();
}

// Maps lost health to a picture: with maxHp() at 3, health 3, 2 and 1 give index 0, 1 and 2. The
// early return matters because clamp needs an upper bound not below the lower one.
void BrickObstacle::UpdateSprite() {
  const int32_t n = maxHp();
  if (n <= 0) return;
  picture_ = std::clamp(n - currentHp, 0, n - 1);
  if (engine::SpriteRenderer* s = spriteDisplay.Get()) s->sprite = visualState[size_t(picture_)];
}

// The argument is a signed change, not an amount to subtract: the manager passes -1 to take one
// point.
void BrickObstacle::TakeDamage(int32_t damage) {
  if (isDead_) return;
  currentHp += damage;
  // Raised for every hit on a living brick, not just the last, with the first clip that is set.
  if (playSoundOneShotEvent) {
    engine::AudioClip* clip = nullptr;
    if (deadSfx)
      for (const auto& c : deadSfx->audioClips)
        if (c && !clip) clip = c.Get();
    playSoundOneShotEvent->Raise(clip);
  }
  if (currentHp <= 0) {
    isDead_ = true;
    gameObject()->SetActive(false);
  } else {
    UpdateSprite();
  }
}

void BrickObstacle::Reflect(engine::TypeBuilder<BrickObstacle>& t) {
  t.Field("spriteDisplay", &BrickObstacle::spriteDisplay)
      .Field("visualState", &BrickObstacle::visualState)
      .Field("playSoundOneShotEvent", &BrickObstacle::playSoundOneShotEvent)
      .Field("deadSfx", &BrickObstacle::deadSfx);
}

void BrickObstacleManager::Awake() {
  if (onMatchMidEvent && !subscribed_) {
    subscribed_ = true;
    subscriptions_.push_back(onMatchMidEvent->AddListener(GameObjectGameEvent::TypedCallback::Bind<&BrickObstacleManager::OnMatchMid>(this)));
  }
  if (engine::GameObject* t = vfxTemplate.Get()) t->SetActive(false);
  for (const auto& b : brickObstacleList)
    if (BrickObstacle* brick = b.Get()) brick->Init();
}

void BrickObstacleManager::OnDestroy() {
  if (subscribed_) {
    subscribed_ = false;
    subscriptions_.clear();
  }
  for (auto& s : activeBullets)
    if (engine::GameObject* o = s.vfxInstance.Get()) engine::Destroy(o);
  activeBullets.clear();
}

engine::GameObject* BrickObstacleManager::TakeVfx(engine::Vec2 at) {
  engine::GameObject* templ = vfxTemplate.Get();
  if (!templ) return nullptr;
  engine::GameObject* o = nullptr;
  // Pooled objects may have been destroyed meanwhile; those come out as null and are passed over
  // until a live one turns up.
  while (!vfxPool.empty() && !o) {
    o = vfxPool.front().Get();
    vfxPool.pop_front();
  }
  if (!o) o = engine::SceneLoader::Clone(*templ, templ->parent());
  if (!o) return nullptr;
  // Placed before it is activated, so a reused effect does not appear at its old spot.
  o->transform().SetPosition(at);
  o->transform().SetRotation(0);
  o->SetActive(true);
  return o;
}

void BrickObstacleManager::GiveBack(engine::GameObject* vfx) {
  // The active check keeps an object from entering the pool twice, which would hand it to two
  // bullets.
  if (!vfx || vfx->IsDestroyed() || !vfx->activeSelf()) return;
  vfx->SetActive(false);
  vfxPool.push_back(vfx);
}

void BrickObstacleManager::OnMatchMid(engine::GameObject* const& middle) {
  if (!middle) return;
  const engine::Vec2 at = middle->transform().position();
  activeBullets.push_back({at, 0, TakeVfx(at)});
}

void BrickObstacleManager::Update() {
  if (activeBullets.empty()) return;
  engine::Engine* e = engine::Engine::Current();
  const float step = bulletSpeed * engine::Time::deltaTime();
  // Runs backwards so that erasing entry k leaves the entries still to visit at their indices.
  for (size_t k = activeBullets.size(); k-- > 0;) {
    BulletData& s = activeBullets[k];
    engine::GameObject* vfx = s.vfxInstance.Get();
    if (!vfx) {
      activeBullets.erase(activeBullets.begin() + long(k));
      continue;
    }
    BrickObstacle* hit = nullptr;
    if (e && step > 0) {
      // The ray covers the whole step, so a fast bullet cannot jump over a thin brick. Dead bricks
      // do not stop it.
      e->physics().RaycastAll(s.position, bulletDirection, step, hits_);
      for (const auto& h : hits_) {
        BrickObstacle* b = h.collider && h.collider->gameObject() ? h.collider->gameObject()->GetComponent<BrickObstacle>()
                                                                 : nullptr;
        if (b && !b->IsDead()) {
          hit = b;
          break;
        }
      }
    }
    if (hit) {
      GiveBack(vfx);
      activeBullets.erase(activeBullets.begin() + long(k));
      hit->TakeDamage(-1);
      continue;
    }
    s.position = s.position + bulletDirection * step;
    vfx->transform().SetPosition(s.position);
    // The step just made is counted too: with maxDistance 10 and steps of 4, the totals are 4, 8
    // and 12, so the third step ends the flight.
    if (s.distanceTraveled + step >= maxDistance) {
      GiveBack(vfx);
      activeBullets.erase(activeBullets.begin() + long(k));
    } else {
      s.distanceTraveled += step;
    }
  }
}

void BrickObstacleManager::Reflect(engine::TypeBuilder<BrickObstacleManager>& t) {
  t.Field("brickObstacleList", &BrickObstacleManager::brickObstacleList)
      .Field("vfxTemplate", &BrickObstacleManager::vfxTemplate)
      .Field("onMatchMidEvent", &BrickObstacleManager::onMatchMidEvent)
      .Field("bulletSpeed", &BrickObstacleManager::bulletSpeed)
      .Field("maxDistance", &BrickObstacleManager::maxDistance)
      .Field("bulletDirection", &BrickObstacleManager::bulletDirection);
}

}  // namespace game
