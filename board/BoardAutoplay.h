#pragma once
// The board's automatic player (--autoplay): whenever a board is idle it makes the first swap that
// gives a line (BoardModel::FindFirstValidSwap's fixed order), as a drag through the engine's
// pointer input: press on the first piece, move onto the second, release. An element introduction
// (TutorialPopup) holding the game is closed by a tap on its button once the button shows.
namespace engine {
class Engine;
}

namespace game {

class BoardAutoplay {
 public:
  static void Enable(bool on);
  static bool Enabled();
  /// Feeds the next pointer event of the current drag, if any; called before each frame.
  static void Pump(engine::Engine& engine);
  /// Swaps made since the program started.
  static int Swaps();
};

}  // namespace game
