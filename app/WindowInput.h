#pragma once
// Turns the window's SDL events into the engine's input for the frame.
namespace engine {
class Input;
}

namespace app {

class WindowInput {
 public:
  explicit WindowInput(engine::Input& input) : input_(input) {}
  /// Handles every pending event; false once the window was asked to close.
  bool Pump();

 private:
  engine::Input& input_;
  bool textInputOn_ = true;  // SDL starts with text input on
};

}  // namespace app
