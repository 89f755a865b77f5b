/*
 * Each pointer call updates the polled state and queues an event with the same position; EndFrame
 * resets the edges and queues but leaves pointerDown alone, so a held pointer stays held into the
 * next frame.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::PointerDown(Vec2 p) {
  pointerPosition = p;
  pointerDown = true;
  pointerPressedThisFrame = true;
  events_.push_back({PointerEventType::Down, p});
}

void Input::PointerMove(Vec2 p) {
  pointerPosition = p;
  events_.push_back({PointerEventType::Move, p});
}

void Input::PointerUp(Vec2 p) {
  pointerPosition = p;
  pointerDown = false;
  pointerReleasedThisFrame = true;
  events_.push_back({PointerEventType::Up, p});
}

void Input::EndFrame() {
  pointerPressedThisFrame = false;
  pointerReleasedThisFrame = false;
  events_.clear();  // keeps its capacity
  textEvents_.clear();
}

}  // namespace engine
