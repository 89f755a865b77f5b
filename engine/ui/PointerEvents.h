#pragma once
// Pointer event data and the handler interfaces UI components implement. The UI system sends each
// event to the hit object, or to its nearest ancestor with a component implementing the handler.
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

/// Receives pointer events that did not land on the UI (the game's world taps and drags). A press
/// that starts off the UI keeps going to world listeners until it is released.
struct IWorldPointerListener {
  virtual ~IWorldPointerListener() = default;
  virtual void OnWorldPointer(const PointerEventData& e) = 0;
};

}  // namespace engine
