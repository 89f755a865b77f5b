/*
 * Adjusts what the camera shows and swaps sprites in response to settings and events. The camera
 * size is computed once from the authored size, the reference shape and the device shape. Each
 * shake event replaces the running shake and records a new return position. The two sprite pieces
 * fall back to a renderer on their own object when none is assigned.
 */
#include "engine/reflect/Registry.h"
#include "scene/camera/CameraProps.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace game {

void CameraResize::Reflect(engine::TypeBuilder<CameraResize>& t) {
  t.Base<SceneEntity>();
  t.Field("screenSizeOrigin", &CameraResize::screenSizeOrigin).Field("cameraTarget", &CameraResize::cameraTarget).Field("deviceAspect", &CameraResize::deviceAspect);
}

float CameraResize::FactorFor(float aspect) {
  // Tested from wide to narrow with strict limits, so the order matters: 0.5625 falls through to
  // 1.25, and exactly 1.5 gets 1.65.
  if (aspect > 1.5f) return 1.7f;
  if (aspect > 1.0f) return 1.65f;
  if (aspect > 0.6f) return 1.6f;
  if (aspect > 0.5f) return 1.25f;
  return 1.0f;
}

float CameraResize::FitSize(float baseSize, float aspectOrigin, float aspect) {
  // Written as a negation so that NaN is caught along with zero and negative values.
  if (!(aspect > 0)) return baseSize;  // no shape to fit: keep the authored size
  // For base 5 and reference 0.5625, an aspect of 0.45 gives 1.25 * 5 * 1 = 6.25; the reference
  // aspect itself gives 1 * 5 * 1.25 = 6.25.
  return aspectOrigin / aspect * baseSize * FactorFor(aspect);
}

void CameraResize::Initialize() {
  // A second pass would scale the already fitted size. The flag is set only at the end, so a call
  // that found no camera can be repeated.
  if (fitted_) return;
  if (!cameraTarget) cameraTarget.Set(GetComponent<engine::Camera>());
  engine::Camera* cam = cameraTarget.Get();
  if (!cam) {
    spdlog::warn("[CameraResize] '{}' has no camera to fit", gameObject()->Path());
    return;
  }
  fieldOfView_ = cam->orthographicSize;
  aspectOrigin_ = screenSizeOrigin.y > 0 ? screenSizeOrigin.x / screenSizeOrigin.y : 0.5625f;
  aspect_ = deviceAspect;
  // Sources in order: the authored deviceAspect, the renderer's output, then the reference size.
  // An output without height falls back to the reference aspect.
  if (!(aspect_ > 0)) {
    engine::Engine* e = engine::Engine::Current();
    const engine::Vec2 out = e && e->renderer() ? e->renderer()->LogicalSize() : screenSizeOrigin;
    aspect_ = out.y > 0 ? out.x / out.y : aspectOrigin_;
  }
  reNativeValue_ = aspectOrigin_ / aspect_;
  cam->orthographicSize = FitSize(fieldOfView_, aspectOrigin_, aspect_);
  fitted_ = true;
}

void CameraShake::Reflect(engine::TypeBuilder<CameraShake>& t) {
  t.Base<SceneEntity>();
  t.Field("onCameraShakeEvent", &CameraShake::onCameraShakeEvent);
}

void CameraShake::Awake() {
  SceneEntity::Awake();
  originPos_ = transform().localPosition();
}

void CameraShake::Initialize() {
  // The guard keeps a repeated Initialize from subscribing twice, which would start two shakes per
  // event.
  if (CameraShakeEvent* e = onCameraShakeEvent.Get(); e && !SubscribedUntilDestroy())
    KeepUntilDestroy(e->AddListener(CameraShakeEvent::TypedCallback::Bind<&CameraShake::Shake>(this)));
}

void CameraShake::Shake(const CameraShakeInfo& info) {
  shake_.Kill();
  originPos_ = transform().localPosition();
  // Copied into the completion, so this shake returns to its own start whatever originPos_ holds
  // by then.
  const engine::Vec2 back = originPos_;
  engine::Transform* tr = &transform();
  shake_ = engine::Tween::ShakePosition(transform(), info.duration, {info.strength, info.strength}, info.vibrato, info.randomness)
               .SetUpdate(info.useUnscaledTime)
               .OnComplete([tr, back] { tr->SetLocalPosition(back); });
  (void)info.fadeOut;  // the shake always fades out toward its end
}

void CameraShake::CleanUp() {
  shake_.Kill(true);
}

void Door::Reflect(engine::TypeBuilder<Door>& t) {
  t.Field("nextLevelDataEvent", &Door::nextLevelDataEvent).Field("model", &Door::model).Field("closeSprite", &Door::closeSprite);
  t.Method("Close", &Door::Close);
}

void Door::Awake() {
  if (!model) model.Set(GetComponent<engine::SpriteRenderer>());
  if (GameEvent* e = nextLevelDataEvent.Get()) {
    // The listener is bound to this object, so the subscription is kept and released in OnDestroy.
    closeSub_ = e->AddListener(GameEvent::Callback::Bind<&Door::Close>(this));
  }
}

void Door::OnDestroy() {
  closeSub_.Reset();
}

void Door::Close() {
  if (engine::SpriteRenderer* m = model.Get(); m && closeSprite) m->sprite = closeSprite;
}

void SpriteRemoteConfig::Reflect(engine::TypeBuilder<SpriteRemoteConfig>& t) {
  t.Field("model", &SpriteRemoteConfig::model).Field("remoteConfigValue", &SpriteRemoteConfig::remoteConfigValue).Field("spriteRemote", &SpriteRemoteConfig::spriteRemote);
}

void SpriteRemoteConfig::Awake() {
  if (!model) model.Set(GetComponent<engine::SpriteRenderer>());
  // Must be read before Start, which may overwrite the renderer's sprite.
  if (engine::SpriteRenderer* m = model.Get()) spriteDefault_ = m->sprite;
}

void SpriteRemoteConfig::Start() {
  engine::SpriteRenderer* m = model.Get();
  if (!m) return;
  BoolVariable* v = remoteConfigValue.Get();
  // The variable has to be assigned and true and the remote sprite set; otherwise the default is
  // put back.
  const bool remote = v && v->Value() && spriteRemote;
  m->sprite = remote ? spriteRemote : spriteDefault_;
}

}  // namespace game
