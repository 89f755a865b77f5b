#pragma once
// InputPointerManager: turns the primary pointer into press, drag and release calls on world
// objects. A press on the UI is ignored; otherwise the object under the pointer is found with a
// point query on inputLayer, and the calls go to the IPointerInputHandler on that object or its
// nearest parent that has one. An optional trail follows the pointer while it is held.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/render/Camera.h"
#include "framework/entity/SceneEntity.h"

namespace game {

class IPointerInputHandler {
 public:
  virtual ~IPointerInputHandler() = default;
  virtual void OnPointerEnter(engine::Vec2 position) = 0;
  virtual void OnPointerDown(engine::Vec2 position) = 0;
  virtual void OnPointerDrag(engine::Vec2 position) = 0;
  virtual void OnPointerUp(engine::Vec2 position) = 0;
};

class InputPointerManager : public SceneEntity {
 public:
  InputPointerManager() { tick = true; }

  engine::ObjectRef<engine::Camera> cameraMain;
  /// Prefab key of the trail object; empty: no trail.
  std::string trailTemplate;
  uint32_t inputLayer = 0xffffffffu;
  float rayDistance = 10;
  bool allowMultiTouch = false;

  void Pause(bool pause) { isPaused_ = pause; }
  void ResetInput();
  engine::Vec2 PointerWorldPos() const;
  bool IsPointerActive() const { return isPointerActive_; }
  IPointerInputHandler* CurrentTarget() const { return currentTarget_; }
  engine::GameObject* Trail() const { return trail_.Get(); }
  /// Whether the engine's multi-touch switch is on (the engine reads one pointer; kept for data).
  static bool MultiTouchEnabled() { return multiTouch_; }

  void Awake() override;
  void Initialize() override;
  void Tick() override;
  static void Reflect(engine::TypeBuilder<InputPointerManager>& t);

 private:
  IPointerInputHandler* HandlerUnderPointer() const;
  bool IsPointerOverUI() const;
  void Press();
  void Drag();
  void Release();
  void MoveTrail();

  bool isPaused_ = false;
  bool isPointerActive_ = false;
  IPointerInputHandler* currentTarget_ = nullptr;
  engine::ObjectId currentTargetObject_;  // the target's component, so a destroyed one is dropped
  engine::Ref<engine::GameObject> trail_;
  static inline bool multiTouch_ = false;
};

}  // namespace game
