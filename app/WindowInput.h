#pragma once
// Turns the window's SDL events into the engine's input for the frame.
#include <functional>

namespace engine {
class Input;
}

namespace app {

class InputRecorder;

class WindowInput {
 public:
  explicit WindowInput(engine::Input& input) : input_(input) {}
  /// Also writes the pointer input to `recorder`, stamped with `now()` (game time).
  void Record(InputRecorder* recorder, std::function<double()> now) {
    recorder_ = recorder;
    now_ = std::move(now);
  }
  /// Handles every pending event; false once the window was asked to close.
  bool Pump();

 private:
  engine::Input& input_;
  InputRecorder* recorder_ = nullptr;
  std::function<double()> now_;
  bool textInputOn_ = true;  // SDL starts with text input on
};

}  // namespace app
