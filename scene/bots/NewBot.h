#pragma once
// NewBot: base of the companion bots and 3D-style characters. It hands the level's win and lose to
// two overridable operations, runs its win and lose action groups, and answers a clip's playback
// speed from a shared speed table.
//
// A group's steps are the scene's scripted steps (`CharacterCustomAction`): Execute starts one and
// returns at once, Stop cancels its work, IsDone says it has finished.
#include <string>
#include <vector>

#include "engine/reflect/Codec.h"
#include "engine/routine/Routine.h"
#include "framework/entity/EntityAsset.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "gameplay/LevelBase.h"
#include "scene/actions/CharacterCustomAction.h"

namespace game {

enum class ActionPlayMode { Sequential = 0, Parallel = 1 };

struct ActionGroup {
  ActionPlayMode playMode = ActionPlayMode::Sequential;
  std::vector<engine::ObjectRef<CharacterCustomAction>> actions;
};

struct Charactor3DAnimationInfo {
  std::string TransitionName;
  float Speed = 1;
};

class Charactor3DAnimationConfigs : public EntityAsset {
 public:
  std::vector<Charactor3DAnimationInfo> animations;
  const Charactor3DAnimationInfo* GetAnimationInfo(const std::string& transitionName) const;
  float GetSpeed(const std::string& transitionName) const;
  static void Reflect(engine::TypeBuilder<Charactor3DAnimationConfigs>& t);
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
template <>
struct Codec<game::Charactor3DAnimationInfo>
    : game::RecordCodec<game::Charactor3DAnimationInfo, Codec<game::Charactor3DAnimationInfo>> {
  using R = game::Charactor3DAnimationInfo;
  static auto Fields() { return std::make_tuple(game::F("TransitionName", &R::TransitionName), game::F("Speed", &R::Speed)); }
};
}  // namespace engine
