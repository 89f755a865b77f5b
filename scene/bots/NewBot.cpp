/*
 * Connects the level's win and lose events to virtual handlers and runs lists of scripted steps as
 * routines. DoEnable subscribes, a raised event reaches HandleLevelWin or HandleLevelLose, and
 * PlayGroups then walks the groups frame by frame. The two routine handles let a new run replace
 * the old one and let DoDisable end both.
 */
#include "engine/reflect/Registry.h"
#include "scene/bots/NewBot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "scene/bots/BotClip.h"

namespace game {

void Charactor3DAnimationConfigs::Reflect(engine::TypeBuilder<Charactor3DAnimationConfigs>& t) {
  t.Base<EntityAsset>();
  t.Field("animations", &Charactor3DAnimationConfigs::animations);
}

// With duplicate names the first entry wins. The pointer refers into animations, so changing that
// list can invalidate it.
const Charactor3DAnimationInfo* Charactor3DAnimationConfigs::GetAnimationInfo(const std::string& transitionName) const {
  for (const auto& a : animations)
    if (a.TransitionName == transitionName) return &a;
  return nullptr;
}

float Charactor3DAnimationConfigs::GetSpeed(const std::string& transitionName) const {
  const Charactor3DAnimationInfo* i = GetAnimationInfo(transitionName);
  return i ? i->Speed : 1.0f;
}

void NewBot::DoEnable() {
  SceneEntity::DoEnable();
  if (onLevelWin) KeepUntilDisable(onLevelWin->AddListener(LevelWinEvent::TypedCallback::Bind<&NewBot::OnWinRaised>(this)));
  if (onLevelLose) KeepUntilDisable(onLevelLose->AddListener(GameEvent::Callback::Bind<&NewBot::OnLoseRaised>(this)));
}

// This ends the routines, so no further steps start; StopGroups is what tells the steps themselves
// to stop.
void NewBot::DoDisable() {
  SceneEntity::DoDisable();
  winRoutine.Stop();
  loseRoutine.Stop();
}

// A win does nothing here by default; an override calls PlayWin to run the win groups. A loss, in
// contrast, starts its groups in the base handler.
void NewBot::HandleLevelWin(LevelWinInfo) {}

void NewBot::PlayWin() {
  // Stopping the earlier run first means a repeated win restarts from the first group instead of
  // running two at once.
  winRoutine.Stop();
  winRoutine = engine::StartRoutine(this, PlayGroups(&winGroups));
}

void NewBot::HandleLevelLose() {
  loseRoutine.Stop();
  loseRoutine = engine::StartRoutine(this, PlayGroups(&loseGroups));
}

void NewBot::StopGroups(const std::vector<ActionGroup>& groups) {
  for (const ActionGroup& g : groups)
    for (const auto& step : g.actions)
      if (step) step->Stop();
}

// Falls back to normal speed, 1, when there is no table or no matching name.
float NewBot::GetSpeed(const std::string& transitionName) const {
  if (!configs) return 1;
  for (const auto& a : configs->animations)
    if (a.TransitionName == transitionName) return a.Speed;
  return 1;
}

namespace {
// Empty or dead references count as finished, so a step destroyed while running cannot hold up its
// group.
bool AllDone(const std::vector<engine::ObjectRef<CharacterCustomAction>>& steps) {
  for (const auto& s : steps)
    if (s && !s->IsDone()) return false;
  return true;
}
}  // namespace

engine::Routine NewBot::PlayGroups(const std::vector<ActionGroup>* groups) {
  if (!groups || groups->empty()) co_return;
  // A copy: the routine reads its own list even if the field changes meanwhile.
  const std::vector<ActionGroup> list = *groups;
  for (const ActionGroup& g : list) {
    if (g.actions.empty()) continue;
    // Each sequential step takes at least one frame, so three instant steps need three frames,
    // while a parallel group of the same steps needs one.
    if (g.playMode == ActionPlayMode::Sequential) {
      for (const auto& ref : g.actions) {
        if (!ref) continue;
        ref->Execute();
        do co_await engine::NextFrame();  // checked once a frame, from the next frame on
        while (ref && !ref->IsDone());
      }
    } else {
      // These steps start in list order within the same frame, and the next group waits for the
      // slowest of them.
      for (const auto& ref : g.actions)
        if (ref) ref->Execute();
      do co_await engine::NextFrame();
      while (!AllDone(g.actions));
    }
  }
}

void NewBot::Reflect(engine::TypeBuilder<NewBot>& t) {
  t.Base<SceneEntity>();
  t.Field("winGroups", &NewBot::winGroups).Field("loseGroups", &NewBot::loseGroups).Field("onLevelWin", &NewBot::onLevelWin)
      .Field("onLevelLose", &NewBot::onLevelLose).Field("configs", &NewBot::configs);
  t.Method("PlayWin", &NewBot::PlayWin).Method("HandleLevelLose", &NewBot::HandleLevelLose);
}

}  // namespace game
