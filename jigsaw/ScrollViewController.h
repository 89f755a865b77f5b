#pragma once
// ScrollViewController: closes the tray's row up. Requests in a frame coalesce into one compaction
// at the end of the frame (LateUpdate): hidden or empty slots go, the rest keep their order and are
// renumbered 0..n-1.
#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

enum class CompactMode { RemoveHoles = 0 };

class ScrollViewController : public engine::Component {
 public:
  engine::ObjectRef<engine::ScrollRect> scrollRect;
  CompactMode compactMode = CompactMode::RemoveHoles;

  void RequestCompact();
  bool IsPending() const { return pending_; }
  /// Rebuilds the content's layout at once.
  void RebuildContent();
  engine::RectTransform* Content() const;
  /// Slots' Index and the spawner's list order follow the content's child order again.
  void RenumberSlots();
  /// Compactions run since the start (tests check that a frame runs one).
  int compactions = 0;
  static bool IsCompacting() { return isCompacting_; }

  void LateUpdate() override;
  static void Reflect(engine::TypeBuilder<ScrollViewController>& t);

 private:
  void RemoveHoles();
  bool pending_ = false;
  static inline bool isCompacting_ = false;
};

}  // namespace game
