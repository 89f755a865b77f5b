#pragma once
// Pointer and key state for the current frame, fed by the platform window (or by tests).
// Every pointer change is also queued as an event so a press and release inside one frame are
// both seen; the UI system consumes the queue each frame and EndFrame clears it.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PointerEventType { Down, Move, Up };

/// One queued pointer change, in logical screen pixels (top-left origin, y down).
struct PointerInputEvent {
  PointerEventType type = PointerEventType::Move;
  Vec2 position{};
};

/// One queued text-entry event: typed text (UTF-8), or an editing key.
struct TextInputEvent {
  enum class Kind { Text, Backspace, Submit, Cancel };
  Kind kind = Kind::Text;
  std::string text;
};

class Input {
 public:
  Input() { events_.reserve(32); }

  /// Pointer in logical screen pixels (top-left origin, y down).
  Vec2 pointerPosition{};
  /// True while the pointer is held.
  bool pointerDown = false;
  /// True in the frame the pointer went down / up.
  bool pointerPressedThisFrame = false;
  bool pointerReleasedThisFrame = false;

  /// The pointer went down at `p`.
  void PointerDown(Vec2 p);
  /// The pointer moved to `p` (held or hovering).
  void PointerMove(Vec2 p);
  /// The pointer was released at `p`.
  void PointerUp(Vec2 p);
  /// The pointer was released where it is.
  void PointerUp() { PointerUp(pointerPosition); }

  /// Pointer events queued since the last EndFrame, oldest first.
  const std::vector<PointerInputEvent>& pointerEvents() const { return events_; }

  /// Typed text (UTF-8, as the window delivers it) for the focused text field.
  void TextEntered(const std::string& utf8) { textEvents_.push_back({TextInputEvent::Kind::Text, utf8}); }
  /// An editing key for the focused text field.
  void EditKey(TextInputEvent::Kind kind) { textEvents_.push_back({kind, {}}); }
  /// Text events queued since the last EndFrame, oldest first.
  const std::vector<TextInputEvent>& textEvents() const { return textEvents_; }
  /// True while a text field has the focus (the window then sends Escape to it, not to the game).
  bool textEntryActive = false;

  /// Clears the per-frame edges and the event queues; called by the player loop at the end of a frame.
  void EndFrame();

 private:
  std::vector<PointerInputEvent> events_;
  std::vector<TextInputEvent> textEvents_;
};

}  // namespace engine
