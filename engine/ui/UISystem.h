#pragma once
// UI: canvases, layout and pointer events through a UI raycast, then to world objects.
//
// Canvases register themselves when enabled. The system keeps a flat, depth-first list of the UI
// objects of every drawing canvas, rebuilt only after something marked the UI dirty; layout,
// drawing and raycasts walk that list, so a static UI neither allocates nor lays out per frame.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Input;
class Renderer;
class Canvas;
class CanvasGroup;
class Mask;
class Graphic;
class RectTransform;
class GameObject;
class Component;
class SafeArea;
class ContentSizeFitter;
class LayoutGroup;
class LayoutElement;
class UISystem;

/// Keeps a world pointer listener registered; unregisters when dropped. Drop it before the
/// UISystem goes (components drop theirs in OnDisable).
class WorldPointerSubscription {
 public:
  WorldPointerSubscription() = default;
  WorldPointerSubscription(UISystem* ui, IWorldPointerListener* l) : ui_(ui), listener_(l) {}
  WorldPointerSubscription(WorldPointerSubscription&& o) noexcept { *this = std::move(o); }
  WorldPointerSubscription& operator=(WorldPointerSubscription&& o) noexcept;
  ~WorldPointerSubscription() { Reset(); }
  void Reset();
  explicit operator bool() const { return listener_ != nullptr; }

 private:
  UISystem* ui_ = nullptr;
  IWorldPointerListener* listener_ = nullptr;
};

class UISystem {
 public:
  UISystem();
  ~UISystem();
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  /// The UI system of the running engine (nullptr when there is none).
  static UISystem* Current();
  /// Marks the UI of the current system for layout (no-op without one).
  static void MarkLayoutDirty();
  /// Screen size of the current system, in logical pixels (1080x1920 without one).
  static Vec2 ScreenSize();
  static float ScreenHeight() { return ScreenSize().y; }

  /// Sends pointer events for this frame's input.
  void ProcessPointer(Input& input);
  /// Lays out every canvas when something changed since the last layout.
  void Layout();
  /// Draws every canvas over the world.
  void Draw(Renderer& renderer);

  /// Screen size the canvases scale to (the renderer's logical size).
  void SetScreenSize(Vec2 size);
  Vec2 screenSize() const { return screenSize_; }
  /// Renderer used to measure text during layout (Draw sets it when unset).
  void SetMeasurer(Renderer* r);
  Renderer* measurer() const { return measurer_; }

  /// Topmost UI object under a screen point that takes the pointer, or nullptr.
  GameObject* Raycast(Vec2 screen);
  /// The UI object under the pointer after the last pointer event.
  GameObject* ObjectUnderPointer() const { return hovered_.Get(); }
  /// True when the pointer is over a UI object that takes it.
  bool IsPointerOverUI() const { return hovered_.Get() != nullptr; }

  /// Blocks all pointer input while the count is above zero (transitions, popups opening).
  void PushInputBlock() { ++inputBlock_; }
  void PopInputBlock();
  bool inputBlocked() const { return inputBlock_ > 0; }

  /// Pointer movement (screen pixels) after which a press becomes a drag.
  float dragThreshold = 10;

  /// Registers a listener for pointer events that miss the UI.
  [[nodiscard]] WorldPointerSubscription AddWorldListener(IWorldPointerListener* listener);

  /// Layout passes that did work (tests check a static UI stays at rest).
  int layoutRuns = 0;

  // Called by Canvas.
  void RegisterCanvas(Canvas* c);
  void UnregisterCanvas(Canvas* c);

 private:
  friend class WorldPointerSubscription;

  struct Node {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    CanvasGroup* group = nullptr;
    SafeArea* safeArea = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    LayoutElement* element = nullptr;  // for ignoreLayout
    int parent = -1;
    int end = 0;  // one past the last node of this subtree
    int elementsBegin = 0, elementsEnd = 0;
    LayoutSizes sizes[2];
  };
  struct Root {
    Canvas* canvas = nullptr;
    int begin = 0, end = 0;
  };
  /// What one component type is to the UI tree: for each role the offset from the component to
  /// that base, or kNotA. Taken once per type with dynamic_cast; a rebuild then casts by offset.
  enum Role { kRect, kCanvas, kGraphic, kMask, kGroup, kSafeArea, kFitter, kLayoutGroup, kElement, kLayoutInput, kRoles };
  static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  struct Roles {
    std::ptrdiff_t offset[kRoles];
  };
  const Roles& RolesOf(Component* c);

  void RemoveWorldListener(IWorldPointerListener* l);
  void Rebuild();
  void Build(GameObject* obj, int parent, Canvas* rootCanvas);
  void SortRoots();
  void CollectLayoutChildren(int i);
  void CalculateNode(int i, int axis);
  void SetNode(int i, int axis, const Root& root);
  void DrawNode(Renderer& r, int i, float alpha);
  bool AncestorsAllow(int i, Vec2 screen, bool& ignoresAbove) const;
  static bool GroupChainAllows(const GameObject* start);
  static float GroupChainAlpha(const GameObject* start);
  void HandlePointer(const PointerInputEvent& ev);
  void UpdateHover(GameObject* hit);
  void SendWorld();

  template <class H>
  static H* FindHandler(GameObject* from, GameObject** owner = nullptr);
  template <class H, class Fn>
  void Send(GameObject* from, Fn fn);
  /// Calls `fn` on `c` as an `H` when it is one and still active and enabled.
  template <class H, class Fn>
  static void SendTo(Component* c, Fn fn);
  /// The nearest drag handler from `from` upwards that wants the drag beginning now (IDragFilter).
  Component* ChooseDragHandler(GameObject* from) const;
  /// Tells every IInitializeDragHandler from `from` upwards that a press began.
  void InitializeDrag(GameObject* from);

  Vec2 screenSize_{1080, 1920};
  Renderer* measurer_ = nullptr;
  bool dirty_ = true;
  bool inLayout_ = false;
  int inputBlock_ = 0;

  std::vector<Canvas*> canvases_;
  std::vector<Root> roots_;
  std::vector<Node> nodes_;
  std::vector<ILayoutElement*> elements_;
  std::vector<LayoutChild> children_;
  std::unordered_map<const std::type_info*, Roles> roles_;

  // Pointer state.
  PointerEventData data_;
  Ref<GameObject> hovered_;
  Ref<GameObject> pressedRaw_;    // object hit by the press
  Ref<GameObject> pressTarget_;   // receives up
  Ref<GameObject> clickTarget_;   // receives click when released over it
  Ref<GameObject> dragTarget_;    // nearest drag handler's object at the press: a drag is possible
  Ref<Component> dragHandler_;    // the handler that took the drag (none when every one declined)
  bool pressOnUI_ = false, pressOnWorld_ = false, dragging_ = false;
  Vec2 lastPosition_{};

  std::vector<IWorldPointerListener*> worldListeners_;
  int dispatchingWorld_ = 0;
  bool worldListenersDirty_ = false;

  UISystem* previous_ = nullptr;
};

}  // namespace engine
