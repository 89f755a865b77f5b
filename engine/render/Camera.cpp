/*
 * Joins the current RenderSystem on enable and leaves it on disable or destruction; the view comes
 * from the object's position and orthographicSize.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera::~Camera() {
  if (system_) system_->Remove(this);
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("orthographicSize", &Camera::orthographicSize).Field("backgroundColor", &Camera::backgroundColor);
}

void Camera::OnEnable() {
  if (!system_)
    if (RenderSystem* rs = RenderSystem::Current()) rs->Add(this);
}

void Camera::OnDisable() {
  if (system_) system_->Remove(this);
}

CameraView Camera::View() const {
  CameraView v;
  if (gameObject()) v.center = transform().position();
  // Size 480 gives scale 2; a zero, tiny or negative size falls back to 1.
  v.scale = orthographicSize > 1e-3f ? 960.0f / orthographicSize : 1.0f;
  return v;
}

}  // namespace engine
