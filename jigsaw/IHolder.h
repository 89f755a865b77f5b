#pragma once
// IHolder: anything that holds at most one jigsaw piece (a board slot, a tray slot).
namespace engine {
class RectTransform;
}

namespace game {

class PiecePuzzle;

class IHolder {
 public:
  virtual ~IHolder() = default;
  /// The rectangle that parents a held piece.
  virtual engine::RectTransform* Rect() const = 0;
  virtual bool IsOccupied() const = 0;
  virtual PiecePuzzle* Occupant() const = 0;
  virtual bool CanAccept(PiecePuzzle* piece) const = 0;
  /// Takes the piece; `setAnchored` centres it.
  virtual void Place(PiecePuzzle* piece, bool setAnchored) = 0;
  /// Lets go of the piece when it is the one held.
  virtual void Remove(PiecePuzzle* piece) = 0;
};

}  // namespace game
