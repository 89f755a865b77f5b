#pragma once
// The jigsaw's automatic player (--autoplay): while the play popup shows a board, it drags the
// first tray piece it can press (an original or a looped copy, inside the tray's window) to its own
// cell, through the engine's pointer input like a player: press, a short lift upwards (the tray's
// gate), a glide so the held piece lands over the cell, release. Pointer input from elsewhere owns
// the pointer; autoplay waits until it has been left alone for half a second.
namespace engine {
class Engine;
}

namespace game {

class JigsawAutoplay {
 public:
  static void Enable(bool on);
  static bool Enabled();
  /// Feeds the next pointer event of the current drag, if any; called before each frame.
  static void Pump(engine::Engine& engine);
  /// Drags finished since the program started.
  static int Drops();
};

}  // namespace game
