#pragma once
// The win screen's multiplier needle. LuckySpin swings its pivot between two turning angles; each
// SpinItem is a slot that covers a range of the needle's angle and carries a multiplier. The slot
// under the needle is found from the angle after each step (never skipped, however long the frame)
// and a slot becomes current when the needle enters it.
#include <functional>
#include <string>
#include <vector>

#include "engine/reflect/Codec.h"
#include "engine/ui/Text.h"
#include "framework/entity/SceneEntity.h"

namespace game {

class SpinItem : public SceneEntity {
 public:
  /// The slot's multiplier; kept in tenths when it pays (see LuckySpin::Tenths).
  float value = 0;
  /// The needle angles (degrees, the pivot's rotation) the slot covers: [minAngle, maxAngle).
  float minAngle = 0;
  float maxAngle = 0;
  engine::ObjectRef<engine::Text> txtSelect;
  std::string stringFormatSelectText = "X{0}";
  engine::ObjectRef<engine::Text> txtUnSelect;
  std::string stringFormatUnSelectText = "X{0}";
  /// Optional looks shown with the selected and the unselected label (the slot's backgrounds).
  engine::ObjectRef<engine::GameObject> groupSelect;
  engine::ObjectRef<engine::GameObject> groupUnSelect;

  /// Invoked when the needle enters the slot.
  std::function<void(SpinItem*)> ActionSelect;

  float Value() const { return value; }
  bool Covers(float angle) const { return angle >= minAngle && angle < maxAngle; }
  void Select();
  void UnSelect();
  void UpdateView();
  /// The needle entered: selected labels, then ActionSelect.
  void Enter();

  void Initialize() override;
  static void Reflect(engine::TypeBuilder<SpinItem>& t);

 private:
  void Show(bool selected);
};

class LuckySpin : public SceneEntity {
 public:
  /// The needle's pivot; its rotation is the swing.
  engine::ObjectRef<engine::GameObject> anchor;
  std::vector<engine::ObjectRef<SpinItem>> listSpinItem;
  /// Degrees per second of game time.
  float speed = 0;
  float minAngleRotate = 0;
  float maxAngleRotate = 180;
  bool isInitialized = false;

  /// Invoked with the value of each newly entered slot.
  std::function<void(float)> ActionSelect;

  LuckySpin() { tick = true; }

  void Setup();
  /// Stops a swinging needle and then calls `onStopped` with the current slot; nothing when stopped.
  void Pause(std::function<void(SpinItem*)> onStopped = {});
  void Reset();
  bool IsRun() const { return isRun_; }
  bool IsLeft() const { return isLeft_; }
  SpinItem* Current() const { return current_.Get(); }
  /// The pivot's angle in [0, 360).
  float Angle() const;
  /// One swing step of `dt` seconds (the frame's game time).
  void Step(float dt);

  /// A multiplier as whole tenths (2.3 -> 23), so that pays multiply exactly.
  static int32_t Tenths(float multiplier);
  /// `coins` x the multiplier given in tenths, truncated toward zero.
  static int32_t Multiply(int32_t coins, int32_t tenths);

  void Tick() override;
  static void Reflect(engine::TypeBuilder<LuckySpin>& t);

 private:
  void SetAngle(float a);
  void OnItemSelect(SpinItem* item);
  bool isRun_ = false;
  bool isLeft_ = false;
  engine::Ref<SpinItem> current_;
  engine::Ref<SpinItem> under_;
};

}  // namespace game
