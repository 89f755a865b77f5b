/*
 * Polls the engine's pointer on each tick and turns it into a gesture on one world object: Press
 * picks the handler, and Drag and Release keep calling that same handler even after the pointer
 * has left it. The raw handler pointer is paired with its object id, which Tick resolves before
 * use to notice that the object is gone. The trail object is made inactive in Awake, shown on
 * press and hidden again on release.
 */
#include "shell/input/InputPointerManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Registry.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UISystem.h"

namespace game {

void InputPointerManager::Awake() {
  SceneEntity::Awake();
  engine::Engine* e = engine::Engine::Current();
  if (!cameraMain.Get() && e) cameraMain.Set(e->renderSystem().mainCamera());
  if (!trailTemplate.empty() && !trail_.Get() && gameObject()) {
    engine::GameObject* t = engine::SceneLoader::Instantiate(trailTemplate, gameObject()->scene());
    if (!t)
      spdlog::warn("[InputPointerManager] trail '{}' could not be made", trailTemplate);
    else
      t->SetActive(false);
    trail_ = t;
  }
}

void InputPointerManager::Initialize() {
  SceneEntity::Initialize();
  ResetInput();
}

// Forgets the gesture silently: the target gets no OnPointerUp, and a pointer still held does
// nothing until the next press, because Tick drags only while isPointerActive_ is set.
void InputPointerManager::ResetInput() {
  multiTouch_ = allowMultiTouch;
  isPointerActive_ = false;
  if (engine::GameObject* t = trail_.Get()) t->SetActive(false);
  currentTarget_ = nullptr;
  currentTargetObject_ = {};
}

engine::Vec2 InputPointerManager::PointerWorldPos() const {
  engine::Engine* e = engine::Engine::Current();
  engine::Camera* cam = cameraMain.Get();
  // The origin stands in when there is no engine or camera; Tick returns before calling handlers
  // in that case.
  if (!e || !cam) return {0, 0};
  return cam->ScreenToWorld(e->input().pointerPosition);
}

bool InputPointerManager::IsPointerOverUI() const {
  engine::Engine* e = engine::Engine::Current();
  engine::UISystem* ui = engine::UISystem::Current();
  if (!e || !ui) return false;
  return ui->Raycast(e->input().pointerPosition) != nullptr;
}

IPointerInputHandler* InputPointerManager::HandlerUnderPointer() const {
  engine::Engine* e = engine::Engine::Current();
  if (!e) return nullptr;
  // A ray of length zero at the pointer: the collider containing that point.
  engine::Collider2D* hit = e->physics().OverlapPoint(PointerWorldPos(), inputLayer);
  if (!hit || !hit->gameObject()) return nullptr;
  return hit->gameObject()->GetComponentInParent<IPointerInputHandler>();
}

void InputPointerManager::Tick() {
  engine::Engine* e = engine::Engine::Current();
  // The camera taken at creation may belong to a scene that was unloaded since (the level is made
  // while the previous screen is still up): follow the current main camera then.
  if (e && !cameraMain.Get()) cameraMain.Set(e->renderSystem().mainCamera());
  if (isPaused_ || !e || !cameraMain.Get()) return;
  // A handler whose object went away must not be called.
  if (currentTarget_ && !engine::Object::Resolve(currentTargetObject_)) {
    currentTarget_ = nullptr;
    currentTargetObject_ = {};
  }
  const engine::Input& in = e->input();
  // This order lets a press and a release within one frame arrive as down, then up. A press is
  // also followed by a drag in the same frame while the pointer is still down.
  if (in.pointerPressedThisFrame) Press();
  if (in.pointerDown && isPointerActive_) Drag();
  if (in.pointerReleasedThisFrame) Release();
}

void InputPointerManager::Press() {
  // Leaving here keeps isPointerActive_ unset, so a gesture begun on the UI does not turn into
  // world drags when the pointer slides off it.
  if (IsPointerOverUI()) return;
  isPointerActive_ = true;
  currentTarget_ = HandlerUnderPointer();
  currentTargetObject_ = {};
  if (auto* c = dynamic_cast<engine::Object*>(currentTarget_)) currentTargetObject_ = c->Id();
  if (currentTarget_) currentTarget_->OnPointerDown(PointerWorldPos());
  if (engine::GameObject* t = trail_.Get()) {
    // Moved before it is shown, so the trail does not appear where the last gesture ended.
    MoveTrail();
    t->SetActive(true);
  }
}

void InputPointerManager::Drag() {
  // Called on every dragging frame for whatever handler lies under the pointer, the pressed one
  // included, so handlers must accept repeated enter calls.
  if (IPointerInputHandler* under = HandlerUnderPointer()) under->OnPointerEnter(PointerWorldPos());
  // The enter call above can run code that resets the input, so the state is tested again.
  if (isPointerActive_ && currentTarget_) currentTarget_->OnPointerDrag(PointerWorldPos());
  MoveTrail();
}

void InputPointerManager::Release() {
  // Cleared before the call, so a handler that asks IsPointerActive() from OnPointerUp already
  // sees false.
  isPointerActive_ = false;
  if (currentTarget_) currentTarget_->OnPointerUp(PointerWorldPos());
  currentTarget_ = nullptr;
  currentTargetObject_ = {};
  if (engine::GameObject* t = trail_.Get()) t->SetActive(false);
}

void InputPointerManager::MoveTrail() {
  if (engine::GameObject* t = trail_.Get()) t->transform().SetPosition(PointerWorldPos());
}

void InputPointerManager::Reflect(engine::TypeBuilder<InputPointerManager>& t) {
  t.Field("cameraMain", &InputPointerManager::cameraMain)
      .Field("trailTemplate", &InputPointerManager::trailTemplate)
      .Field("inputLayer", &InputPointerManager::inputLayer)
      .Field("rayDistance", &InputPointerManager::rayDistance)
      .Field("allowMultiTouch", &InputPointerManager::allowMultiTouch);
  t.Method("ResetInput", &InputPointerManager::ResetInput);
}

}  // namespace game
