#pragma once
// NewBot: base of the companion bots and 3D-style characters. It hands the level's win and lose to
// two overridable operations, runs its win and lose action groups, and answers a clip's playback
// speed from a shared speed table.
//
// A group's steps are `BotActionStep`s: scripted steps with Execute (starts and returns at once),
// Stop (cancels the step's work) and IsDone. The scene's scripted character steps derive from it.
#include <string>
#include <vector>

#include "engine/reflect/Codec.h"
#include "engine/routine/Routine.h"
#include "framework/entity/EntityAsset.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "level/core/LevelBase.h"
#include "scene/characters/CharacterBase3D.h"  // the clip speed table (Charactor3DAnimationConfigs)

namespace game {

class BotActionStep : public SceneEntity {
 public:
  bool isDoneDefault = false;
  /// Starts the step; the base sets IsDone to `isDoneDefault`.
  virtual void Execute() { isDone_ = isDoneDefault; }
  /// Cancels what the step runs; IsDone stays as it is.
  virtual void Stop() {}
  virtual bool IsDone() const { return isDone_; }
  static void Reflect(engine::TypeBuilder<BotActionStep>& t);

 protected:
  bool isDone_ = false;
};

/// A step that waits `duration` seconds of game time, optionally moving its object by `offset`
/// (world pixels) meanwhile; it is done when the time is up.
class BotTimedStep : public BotActionStep {
 public:
  float duration = 1;
  engine::Vec2 offset{};
  void Execute() override;
  void Stop() override;
  static void Reflect(engine::TypeBuilder<BotTimedStep>& t);

 private:
  engine::Routine Run();
  engine::RoutineHandle run_;
};

enum class ActionPlayMode { Sequential = 0, Parallel = 1 };

struct ActionGroup {
  ActionPlayMode playMode = ActionPlayMode::Sequential;
  std::vector<engine::ObjectRef<BotActionStep>> actions;
};

class NewBot : public SceneEntity {
 public:
  std::vector<ActionGroup> winGroups;
  std::vector<ActionGroup> loseGroups;
  engine::AssetRef<LevelWinEvent> onLevelWin;
  engine::AssetRef<GameEvent> onLevelLose;
  engine::AssetRef<Charactor3DAnimationConfigs> configs;

  virtual void HandleLevelWin(LevelWinInfo info);
  virtual void PlayWin();
  virtual void HandleLevelLose();
  virtual void StopGroups(const std::vector<ActionGroup>& groups);
  virtual float GetSpeed(const std::string& transitionName) const;

  /// Runs the groups in order (one after another or all at once), polling IsDone once a frame.
  engine::Routine PlayGroups(const std::vector<ActionGroup>* groups);

  void DoEnable() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<NewBot>& t);

  engine::RoutineHandle winRoutine;
  engine::RoutineHandle loseRoutine;

 private:
  void OnWinRaised(const LevelWinInfo& info) { HandleLevelWin(info); }
  void OnLoseRaised() { HandleLevelLose(); }
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::ActionGroup> : game::RecordCodec<game::ActionGroup, Codec<game::ActionGroup>> {
  using R = game::ActionGroup;
  static auto Fields() { return std::make_tuple(game::F("playMode", &R::playMode), game::F("actions", &R::actions)); }
};
}  // namespace engine
