#include "engine/reflect/Registry.h"
#include "board/boosters/BoosterManager.h"

#include "framework/runner/App.h"

namespace game {

BoosterData* BoosterManager::OnStartLevel() {
  BoosterData* pick = nullptr;
  for (const auto& b : listData)
    if (b && b->IsUnlocked() && !b->IsFirstShow()) {
      pick = b.Get();
      break;
    }
  if (!pick) return nullptr;
  pick->SetIsFirstShow(true);
  pick->AddCount(boosterCountForFirstShow, "default_value", placement);
  const int32_t variant = boosterRemoteCount ? boosterRemoteCount->GetValue() : 0;
  if (variant == 2) {
    // The guided variant: the booster's button shows its free guided use once the board is ready.
    engine::Ref<BoosterData> booster = pick;
    _delay.Cancel();
    _delay = App::Delay(timeDelayShow, [this, booster] {
      BoosterData* b = booster.Get();
      if (!b) return;
      GameEvent* e = b->type == EBoosterType::Bomb   ? showBombTutorialEvent.Get()
                     : b->type == EBoosterType::Time ? showTimeTutorialEvent.Get()
                     : b->type == EBoosterType::Swap ? showSwapTutorialEvent.Get()
                                                     : nullptr;
      if (e) e->Raise();
    });
  }
  return pick;
}

void BoosterManager::DoEnable() {
  SceneEntity::DoEnable();
  if (subscribed_ || !onLevelStart) return;
  subscribed_ = true;
  subscriptions_.push_back(onLevelStart->AddListener(LevelStartEvent::TypedCallback::Bind<&BoosterManager::OnLevelStartEvent>(this)));
}

void BoosterManager::DoDisable() {
  SceneEntity::DoDisable();
  if (!subscribed_) return;
  subscribed_ = false;
  subscriptions_.clear();
}

void BoosterManager::CleanUp() {
  _delay.Cancel();
  SceneEntity::CleanUp();
}

void BoosterManager::Reflect(engine::TypeBuilder<BoosterManager>& t) {
  t.Base<SceneEntity>();
  t.Field("placement", &BoosterManager::placement)
      .Field("boosterCountForFirstShow", &BoosterManager::boosterCountForFirstShow)
      .Field("listData", &BoosterManager::listData)
      .Field("timeDelayShow", &BoosterManager::timeDelayShow)
      .Field("boosterRemoteCount", &BoosterManager::boosterRemoteCount)
      .Field("showBombTutorialEvent", &BoosterManager::showBombTutorialEvent)
      .Field("showTimeTutorialEvent", &BoosterManager::showTimeTutorialEvent)
      .Field("showSwapTutorialEvent", &BoosterManager::showSwapTutorialEvent)
      .Field("onLevelStart", &BoosterManager::onLevelStart);
  t.Method("OnStartLevel", &BoosterManager::StartLevelFromScene);
}

void BoosterRemoteManager::Initialize() {
  SceneEntity::Initialize();
  if (!boosterRemoteCount || boosterRemoteCount->GetValue() != 1) return;
  if (boosterBombLevelName && boosterBombData) boosterBombLevelName->SetValue(boosterBombData->LevelName());
  if (boosterTimeLevelName && boosterTimeData) boosterTimeLevelName->SetValue(boosterTimeData->LevelName());
  if (boosterSwapLevelName && boosterSwapData) boosterSwapLevelName->SetValue(boosterSwapData->LevelName());
  if (levelCurrent && levelCurrent->GetValue() <= 10 && reloadLevelEvent) reloadLevelEvent->Raise();
}

void BoosterRemoteManager::Reflect(engine::TypeBuilder<BoosterRemoteManager>& t) {
  t.Base<SceneEntity>();
  t.Field("boosterRemoteCount", &BoosterRemoteManager::boosterRemoteCount)
      .Field("boosterBombData", &BoosterRemoteManager::boosterBombData)
      .Field("boosterBombLevelName", &BoosterRemoteManager::boosterBombLevelName)
      .Field("boosterTimeData", &BoosterRemoteManager::boosterTimeData)
      .Field("boosterTimeLevelName", &BoosterRemoteManager::boosterTimeLevelName)
      .Field("boosterSwapData", &BoosterRemoteManager::boosterSwapData)
      .Field("boosterSwapLevelName", &BoosterRemoteManager::boosterSwapLevelName)
      .Field("reloadLevelEvent", &BoosterRemoteManager::reloadLevelEvent)
      .Field("levelCurrent", &BoosterRemoteManager::levelCurrent);
}

}  // namespace game
