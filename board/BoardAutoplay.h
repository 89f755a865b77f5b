#pragma once
// The board's automatic player (--autoplay): whenever a board is idle it makes the first swap that
// gives a line, rows nearest the goal first (BoardModel::FindFirstValidSwap's fixed order from the
// exit row: clears there open the way for what the board holds), as a drag through the engine's
// pointer input: press on the first piece, move onto the second, release. It answers every guide
// that waits for a press: a tutorial popup's button once it shows, the button of a booster lesson,
// a bomb lesson's marked piece and a board tutorial's marked piece.
//
// It presses only where the press reaches what it means: a button only when the button is the
// topmost thing under the point, a board piece only when no screen element lies over it (a popup,
// a full-screen ad). Pointer input from elsewhere (the player in a window, a script) owns the
// pointer: autoplay gives up a half-made drag and waits until the pointer has been left alone for
// half a second.
namespace engine {
class Engine;
}

namespace game {

class BoardAutoplay {
 public:
  /// Switches autoplay on or off; switching it starts without a half-made drag, and asking for
  /// the state it is already in changes nothing.
  static void Enable(bool on);
  static bool Enabled();
  /// Feeds the next pointer event of the current drag or guide press, if any; called before each
  /// frame, after the frame's other pointer input has been queued.
  static void Pump(engine::Engine& engine);
  /// Swaps made since the program started.
  static int Swaps();
};

}  // namespace game
