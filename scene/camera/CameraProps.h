#pragma once
// The scene camera's services and two small scene pieces:
//   CameraResize        fits the orthographic size to the screen's shape, once
//   CameraShake         shakes the camera's position on the shake event and returns it after
//   Door                shows its closed picture when the next level's data arrives
//   SpriteRemoteConfig  shows an alternative picture when a remote switch is on (first frame only)
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Codec.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"

namespace game {

class CameraResize : public SceneEntity {
 public:
  engine::Vec2 screenSizeOrigin{1080, 1920};
  engine::ObjectRef<engine::Camera> cameraTarget;
  /// The device's width / height; 0 reads it from the renderer's output (or the reference shape).
  float deviceAspect = 0;

  /// The factor for an aspect (width / height).
  static float FactorFor(float aspect);
  /// The fitted orthographic size for a base size and a device aspect.
  static float FitSize(float baseSize, float aspectOrigin, float aspect);
  /// The factor for the current `aspect_`.
  float CheckDeviceResolution() const { return FactorFor(aspect_); }
  float ReNativeValue() const { return reNativeValue_; }

  void Initialize() override;

  static void Reflect(engine::TypeBuilder<CameraResize>& t);

 private:
  float fieldOfView_ = 0;
  float aspectOrigin_ = 0.5625f;
  float aspect_ = 0.5625f;
  float reNativeValue_ = 1;
  bool fitted_ = false;
};

struct CameraShakeInfo {
  float duration = 0;
  float strength = 0;
  int32_t vibrato = 0;
  float randomness = 0;
  bool fadeOut = false;
  bool useUnscaledTime = false;
};

class CameraShakeEvent : public GameEventBase<CameraShakeInfo> {};

class CameraShake : public SceneEntity {
 public:
  engine::AssetRef<CameraShakeEvent> onCameraShakeEvent;

  /// Restarts the shake from where the camera is now and returns it there afterwards.
  void Shake(const CameraShakeInfo& info);
  bool IsShaking() const { return shake_.IsActive(); }
  engine::Vec2 OriginPos() const { return originPos_; }

  void Awake() override;
  void Initialize() override;
  void CleanUp() override;

  static void Reflect(engine::TypeBuilder<CameraShake>& t);

 private:
  engine::TweenHandle shake_;
  engine::Vec2 originPos_;
};

class Door : public engine::Component {
 public:
  engine::AssetRef<GameEvent> nextLevelDataEvent;
  engine::ObjectRef<engine::SpriteRenderer> model;
  engine::AssetRef<engine::Sprite> closeSprite;

  void Awake() override;
  void OnDestroy() override;
  void Close();

  static void Reflect(engine::TypeBuilder<Door>& t);

 private:
  Subscription closeSub_;
};

class SpriteRemoteConfig : public engine::Component {
 public:
  engine::ObjectRef<engine::SpriteRenderer> model;
  engine::AssetRef<BoolVariable> remoteConfigValue;
  engine::AssetRef<engine::Sprite> spriteRemote;

  void Awake() override;
  void Start() override;

  static void Reflect(engine::TypeBuilder<SpriteRemoteConfig>& t);

 private:
  engine::AssetRef<engine::Sprite> spriteDefault_;
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::CameraShakeInfo> : game::RecordCodec<game::CameraShakeInfo, Codec<game::CameraShakeInfo>> {
  using R = game::CameraShakeInfo;
  static auto Fields() {
    return std::make_tuple(game::F("duration", &R::duration), game::F("strength", &R::strength), game::F("vibrato", &R::vibrato),
                           game::F("randomness", &R::randomness), game::F("fadeOut", &R::fadeOut),
                           game::F("useUnscaledTime", &R::useUnscaledTime));
  }
};
}  // namespace engine
