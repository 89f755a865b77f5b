#pragma once
// InfiniteLoop: turns a horizontal scroll view into an endless strip. The visible children of the
// content are the originals; `bufferCopies` sets of copies go before and after them, and every
// frame the content moves back by whole periods (the width of one set of originals), so the strip
// scrolls either way forever. The copies are display only: they carry no piece or slot of their own
// (lookups, the save and the compaction see the originals alone), and a drag that starts on a copy
// drags its original. Any change of the children (or the refresh event) rebuilds the copies after a
// short quiet time.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/routine/Routine.h"
#include "engine/ui/PointerEvents.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"

namespace engine {
class HorizontalLayoutGroup;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

/// The identity of a looped original; its copies carry the same key.
class IL_ItemKey : public engine::Component {
 public:
  std::string key;
  static void Reflect(engine::TypeBuilder<IL_ItemKey>& t);
};

/// On a copy's root: keeps the copy's piece number labels showing what the original's show (their
/// text and whether they are on), since the numbers tool switches only the originals.
class IL_LabelMirror : public engine::Component {
 public:
  std::vector<std::pair<engine::Ref<engine::Text>, engine::Ref<engine::Text>>> labels;  // (original's, copy's)

  void Sync();
  void LateUpdate() override { Sync(); }
};

/// Marks a copy. A drag that starts on it goes to the original's drag handler.
class IL_BufferMarker : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler,
                        public engine::IDragFilter {
 public:
  /// The original of this copy (set when the copy is made).
  engine::Ref<engine::GameObject> original;

  bool WantsDrag(const engine::PointerEventData& e) const override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;

 private:
  template <class H>
  H* Target() const;
};

class InfiniteLoop : public engine::Component {
 public:
  static constexpr int MAX_RECURSION_DEPTH = 3;

  engine::ObjectRef<engine::ScrollRect> scrollRect;
  engine::ObjectRef<engine::RectTransform> viewport;
  engine::ObjectRef<engine::RectTransform> content;
  engine::ObjectRef<engine::HorizontalLayoutGroup> layout;
  int bufferCopies = 1;
  bool forceUnrestricted = true;
  bool logInfo = false;
  bool autoRefreshOnChildChange = true;
  float refreshDebounce = 0.05f;
  engine::AssetRef<GameEvent> refreshFromContentAndRebuild;
  std::vector<engine::ObjectRef<engine::RectTransform>> ItemList;

  float Period() const { return period_; }
  bool IsReady() const { return ready_; }
  /// Rebuilds run since the start (tests check that a burst gives one).
  int rebuilds = 0;

  /// Children changed: restart the quiet time before a rebuild.
  void OnChildrenChanged();
  void RefreshFromContentAndRebuild();
  void PurgeAllInstancesByKey(const std::string& key);
  /// Recomputes the period and puts the content at the start of the originals.
  void RecomputePeriod();
  /// One step of the wrap (each frame while ready).
  void Wrap();
  /// The content x after a wrap step from `x`, for a period `period` and `copies` sets each side.
  static float WrappedX(float x, float period, int copies);

  static std::string EnsureKey(engine::RectTransform* r);
  static void EnsureKeysOnSequence(const std::vector<engine::RectTransform*>& rs);
  static engine::GameObject* CloneWithKeyAndMark(engine::GameObject* source, engine::GameObject* parent);
  /// True for a looped copy or anything inside one.
  static bool IsCopy(const engine::GameObject* obj);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  static void Reflect(engine::TypeBuilder<InfiniteLoop>& t);

 private:
  engine::Routine SetUp();
  engine::Routine BuildFromTemplates();
  engine::Routine CapturePass(bool nested);
  engine::Routine RebuildAroundOriginals(std::vector<engine::GameObject*> originals);
  engine::Routine Debounce();
  engine::Routine RefreshAfterFrame();
  uint64_t ChildSignature() const;

  float period_ = 0;
  bool ready_ = false;
  bool rebuildInProgress_ = false;
  bool secondPassRunning_ = false;
  int recursionDepth_ = 0;
  uint64_t lastSignature_ = 0;
  engine::RoutineHandle setUp_, debounce_, refresh_;
  Subscription refreshSub_;
};

}  // namespace game
