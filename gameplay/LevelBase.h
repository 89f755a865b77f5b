#pragma once
// LevelBase: the level's own small state machine, one per level copy. It announces the start of the
// level, raises the win or the lose record once its subclass decides the outcome, returns to play
// after a continue and marks the end of play. Win and lose events that reach a level which is not
// playing (a second win, a forced loss after the win) are ignored.
#include <vector>
#include <string>

#include "engine/reflect/Codec.h"
#include "framework/runner/Subscription.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"

namespace game {

enum class ELevelState { None = 0, Playing = 1, Win = 2, Lose = 3 };

struct LevelWinInfo {
  std::string type;
  float time = 0;
};
struct LevelLoseInfo {
  std::string type;
  float time = 0;
};

class LevelBase;
class LevelStartEvent : public GameEventBase<LevelBase*> {};
class LevelWinEvent : public GameEventBase<LevelWinInfo> {};
class LevelLoseEvent : public GameEventBase<LevelLoseInfo> {};

class LevelBase : public SceneEntity {
 public:
  ELevelState state = ELevelState::None;
  float delayWinTime = 1.0f;
  float delayLoseTime = 0.5f;
  engine::AssetRef<LevelStartEvent> onLevelStart;
  engine::AssetRef<GameEvent> onLevelFinish;
  engine::AssetRef<LevelWinEvent> onLevelWin;
  engine::AssetRef<LevelLoseEvent> onLevelLose;
  engine::AssetRef<GameEvent> onLevelPlayContinue;

  ELevelState State() const { return state; }
  bool IsPlaying() const { return state == ELevelState::Playing; }
  bool IsWin() const { return state == ELevelState::Win; }
  bool IsLose() const { return state == ELevelState::Lose; }

  void Initialize() override;
  void DoEnable() override;

  /// Raises the start event (listeners still see the previous state), then plays.
  virtual void StartLevel();
  /// Raise the win / lose record; subclasses call them once the outcome is decided.
  virtual void Win();
  virtual void OnWin(const LevelWinInfo& info);
  virtual void Lose();
  virtual void OnContinue();
  virtual void OnLose(const LevelLoseInfo& info);
  virtual void OnFinish();

  static void Reflect(engine::TypeBuilder<LevelBase>& t);

 protected:
  std::string winType_ = "normal";
  std::string loseType_ = "normal";
  float winTime_ = 0;
  float loseTime_ = 0;
};

}  // namespace game
