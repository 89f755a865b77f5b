#pragma once
// JigsawSave: the stored play state of one jigsaw board, one JSON record under
// "puzzle:<persistentId>:save:state": which piece lies on which board cell and whether it is locked,
// which pieces wait in the tray and where, the tray's scroll position, the correct count, the
// chests' claim states and the board's two flags (informational: the store's own flags rule).
//
// A record may come from another device (a cloud copy), so reading is defensive: a text over
// kMaxTextSize, a member of the wrong kind or a list over its cap is a parse failure; null lists
// read as empty; "pieceQuantity" is clamped to 0..105.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "jigsaw/JigsawGrid.h"

namespace game {

struct SerializableVector2 {
  float x = 0;
  float y = 0;
};

struct BoardPlacedState {
  GridPos grid;
  std::string pieceId;
  bool isLocked = false;
};

struct ScrollViewState {
  std::string pieceId;
  SerializableVector2 normalizedPos;
  GridPos grid;
};

struct ChestMilestoneState {
  int rewardType = 0;
  int atPoint = 0;
  bool isClaimed = false;
};

struct JigsawSave {
  static constexpr size_t kMaxTextSize = 256 * 1024;
  static constexpr size_t kMaxListSize = 512;
  static constexpr int kMaxPieces = 105;

  int version = 1;
  std::string boardId;
  int totalSlots = 0;
  std::vector<BoardPlacedState> placed;
  std::vector<ScrollViewState> scrollView;
  std::vector<std::string> bag;
  float scrollNormalized = 0;
  int pieceQuantity = 0;
  std::vector<ChestMilestoneState> chests;
  bool isUnlocked = false;
  bool iscomplete = false;

  std::string ToJson() const;
  /// The record read from `text`; none (with `error` set) when it is not a record of this shape.
  static std::optional<JigsawSave> Parse(const std::string& text, std::string& error);
  /// The stored key of a board's record.
  static std::string KeyOf(const std::string& boardId) { return "puzzle:" + boardId + ":save:state"; }
};

}  // namespace game
