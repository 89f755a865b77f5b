#pragma once
// LevelNormal: the timed match level. It writes its time and target into the level statistics when
// created, starts at zero points, counts its time down while it plays (raising the countdown's
// completion event at the end) and wins at the target points or loses "out_of_time". Points come
// from the board, or from a test or the developer panel through AddPoints. It answers the three
// booster requests (extra time, shuffle, bomb) while it plays and rejects them otherwise, so the
// booster gives its stock back.
#include <vector>
#include <any>
#include <cstdint>
#include <vector>

#include "board/boosters/BoosterData.h"

#include "engine/reflect/Codec.h"
#include "framework/runner/Subscription.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/DelayHandle.h"
#include "framework/variables/Variables.h"
#include "gameplay/LevelBase.h"

namespace game {

class SoundData;
class PopupManagerBase;
class GameGrid;
class GamePiece;
class PieceSelectEvent;

class LevelNormal : public LevelBase {
 public:
  /// The level's own music (optional).
  engine::AssetRef<SoundData> soundBGM;
  int32_t levelTime = 60;
  int32_t targetPoint = 100;
  engine::AssetRef<IntVariable> totalDurationStart;
  engine::AssetRef<IntVariable> totalItem;
  /// The level points.
  engine::AssetRef<IntVariable> levelPoint;
  /// Seconds played in this level.
  engine::AssetRef<FloatVariable> playDuration;
  /// The countdown's set-up (seconds), added time (seconds) and completion.
  engine::AssetRef<IntGameEvent> onSetUpTime;
  engine::AssetRef<IntGameEvent> onAddTime;
  engine::AssetRef<GameEvent> onTimeCountDownComplete;
  /// Raised with false while the bomb waits for its piece (buttons off), true when it is placed or
  /// play ends.
  engine::AssetRef<BoolGameEvent> onInputChange;
  /// The level's boards; when empty, every live board of the running scenes.
  std::vector<engine::ObjectRef<GameGrid>> gameGrids;
  /// Whether the point display counts up (true) or counts the missing points down.
  bool runProgressUp = true;
  engine::AssetRef<IntVariable> levelTargetPointCount;
  engine::AssetRef<BoolVariable> runProgressUpVariable;
  /// Raised by the boards on every press of a piece.
  engine::AssetRef<PieceSelectEvent> pieceSelectEvent;
  /// The requests of the time, bomb and shuffle boosters.
  engine::AssetRef<BoosterUsingEvent> delayBoosterUsing;
  engine::AssetRef<BoosterUsingEvent> bombBoosterUsing;
  engine::AssetRef<BoosterUsingEvent> swapBoosterUsing;

  LevelNormal() { tick = true; }

  void Awake() override;
  void Initialize() override;
  void DoEnable() override;
  void DoDisable() override;
  void Tick() override;
  void OnFinish() override;

  virtual void OnPointCountChanged(const int32_t& points);
  virtual void OnTimeCountDownComplete();
  /// Adds level points (the board's matches; a test or the developer panel).
  void AddPoints(int32_t points);
  /// The player selected a board piece: the first move makes the attempt count.
  void OnSelectPiece();
  /// The time booster: seconds added to the countdown while playing.
  void AddTime(int32_t seconds);

  // Booster requests: applied and accepted while playing, rejected otherwise.
  void OnDelayBoosterUsing(const BoosterUsingInfo& info);
  void OnSwapBoosterUsing(const BoosterUsingInfo& info);
  void OnBombBoosterUsing(const BoosterUsingInfo& info);
  /// Any press on a board piece: the first move of the level, or the bomb's target.
  void OnPieceSelect(GamePiece* const& piece);
  bool IsBombBoosterUsing() const { return isBombBoosterUsing_; }
  /// The boards the level acts on: listed (or all live) boards that are active, in order.
  std::vector<GameGrid*> ActiveGrids() const;

  /// The variants answer these (the driver shows their special screens).
  virtual bool IsBonusLevel() const { return false; }
  virtual bool IsPreWinLevel() const { return false; }
  virtual std::any PreWinData() const { return {}; }

  int32_t Points() const { return levelPoint ? levelPoint->GetValue() : points_; }

  static void Reflect(engine::TypeBuilder<LevelNormal>& t);

 protected:
  engine::Ref<PopupManagerBase> popupManager_;
  bool isBombBoosterUsing_ = false;
  BoosterUsingInfo bombUsingInfo_;
  DelayHandle delayBomb_;

 private:
  void EndBombMode();

  int32_t points_ = 0;
};

}  // namespace game
