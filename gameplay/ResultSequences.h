#pragma once
// The cast's result sequences as the level driver waits for them. A character that plays a
// sequence on the final loss (a trap stepping up and beaming the hero, the king's sad steps, the
// drill sliding onto the player) holds a ResultSequenceHold from the moment it starts until it
// has played; the hold is given back when the sequence ends or when its owner goes. The driver
// opens the lose screen once none is held, and never later than its cap.
namespace game {

class ResultSequences {
 public:
  /// Sequences playing now.
  static int Playing() { return playing_; }
  /// Longest the lose screen waits for them after the final loss, in seconds of game time.
  static constexpr float kLoseScreenCap = 2.0f;

 private:
  friend class ResultSequenceHold;
  static inline int playing_ = 0;
};

/// One sequence's share: taken at most once, given back at most once (and when destroyed).
class ResultSequenceHold {
 public:
  ResultSequenceHold() = default;
  ResultSequenceHold(const ResultSequenceHold&) = delete;
  ResultSequenceHold& operator=(const ResultSequenceHold&) = delete;
  ~ResultSequenceHold() { Drop(); }

  void Take() {
    if (held_) return;
    held_ = true;
    ++ResultSequences::playing_;
  }
  void Drop() {
    if (!held_) return;
    held_ = false;
    --ResultSequences::playing_;
  }
  bool Held() const { return held_; }

 private:
  bool held_ = false;
};

}  // namespace game
