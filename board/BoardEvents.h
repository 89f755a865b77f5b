#pragma once
// The board's event payloads and event assets, and the blocker interface of scene objects that
// cover board pieces.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "framework/events/GameEventBase.h"
#include "framework/runner/Subscription.h"

namespace game {

class GamePiece;

/// The pieces of one match in match order, before any of them is cleared (the board's own list).
struct MatchPieceInfo {
  std::vector<GamePiece*> pieces;
};
/// A broken coloured piece: where it was and its colour.
struct PieceClearableInfo {
  engine::Vec2 position{};
  int colorType = 0;
};

class PieceSelectEvent : public GameEventBase<GamePiece*> {};
class MatchPieceEvent : public GameEventBase<MatchPieceInfo> {};
class OnPieceClearableEvent : public GameEventBase<PieceClearableInfo> {};

/// A scene object over board pieces (a curtain): while active the pieces under it can neither be
/// dragged nor matched; when it breaks it may clear them.
class IBlocker {
 public:
  virtual ~IBlocker() = default;
  virtual bool IsActive() const = 0;
  virtual bool IsClearWhenBreak() const = 0;
  /// Calls `fn` when the blocker breaks; the handle removes it when dropped.
  [[nodiscard]] virtual Subscription OnBreak(std::function<void()> fn) = 0;
};

}  // namespace game
