#pragma once
// Pointer event data and the handler interfaces UI components implement. The UI system sends each
// event to the hit object, or to its nearest ancestor with a component implementing the handler
// (a drag to the nearest drag handler that wants it, see IDragFilter).
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class GameObject;

/// What a handler learns about the pointer. Positions are logical screen pixels (y down).
struct PointerEventData {
  PointerEventType type = PointerEventType::Move;
  Vec2 position{};
  Vec2 delta{};              // movement since the previous pointer event
  Vec2 pressPosition{};      // where the current press started
  GameObject* pressed = nullptr;  // object receiving the press (nullptr when not pressed on the UI)
  GameObject* hovered = nullptr;  // UI object under the pointer, if any
  bool dragging = false;
};

struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& e) = 0;
};
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
/// Down and up on the same handler without a drag in between.
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};

/// Optional beside the drag handlers: hears every press that could become a drag for it (a press on
/// it or its children), before anything else of the press. A scroll view stops moving there.
struct IInitializeDragHandler {
  virtual ~IInitializeDragHandler() = default;
  virtual void OnInitializeDrag(const PointerEventData& e) = 0;
};
/// Optional beside IDragHandler: chooses which drags the handler takes. When a press becomes a drag,
/// the drag handlers from the pressed object up to the root are asked nearest first; the first that
/// does not implement this, or whose WantsDrag answers true, gets the drag. So a horizontal list
/// passes an upward drag to a handler above or below it that takes that axis. When every handler
/// declines, the gesture is still a drag (no click) that nobody receives.
struct IDragFilter {
  virtual ~IDragFilter() = default;
  /// `e.position - e.pressPosition` is the movement so far (screen pixels, y down).
  virtual bool WantsDrag(const PointerEventData& e) const = 0;
};

/// Receives pointer events that did not land on the UI (the game's world taps and drags). A press
/// that starts off the UI keeps going to world listeners until it is released.
struct IWorldPointerListener {
  virtual ~IWorldPointerListener() = default;
  virtual void OnWorldPointer(const PointerEventData& e) = 0;
};

}  // namespace engine
