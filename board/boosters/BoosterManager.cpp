/*
 * Introduces newly unlocked boosters at the start of a level and prepares the unlock labels of one
 * remote variant. A level start picks at most one booster, marks it as introduced and grants its
 * gift at once; the popup follows after a delay. Variant 1 gives the gift without a popup, variant
 * 2 adds a guided use when the popup closes, and other values show the popup alone.
 * BoosterRemoteManager acts only in variant 1, writing the labels before it asks for a reload.
 */
#include "engine/reflect/Registry.h"
#include "board/boosters/BoosterManager.h"

#include <spdlog/spdlog.h>

#include "board/tutorials/TutorialPopup.h"
#include "framework/runner/App.h"
#include "shell/popups/PopupManager.h"

namespace game {

BoosterData* BoosterManager::OnStartLevel() {
  BoosterData* pick = nullptr;
  for (const auto& b : listData)
    if (b && b->IsUnlocked() && !b->IsFirstShow()) {
      // The first match in list order wins. If two boosters unlock at the same level, the second
      // is introduced at the next level start.
      pick = b.Get();
      break;
    }
  if (!pick) return nullptr;
  // Marked and granted right away, so a popup that never opens neither costs the player the gift
  // nor leads to a second one.
  pick->SetIsFirstShow(true);
  pick->AddCount(boosterCountForFirstShow, "default_value", placement);
  const int32_t variant = boosterRemoteCount ? boosterRemoteCount->GetValue() : 0;
  if (variant == 1) return pick;
  // The introduction: the popup opens once the level has started; in the guided variant its
  // closing starts the booster button's guided free use.
  engine::Ref<BoosterData> booster = pick;
  // The callback runs timeDelayShow later, when either object may be gone, so it holds Refs and
  // checks both again.
  engine::Ref<BoosterManager> self = this;
  // A further level start replaces a popup still pending, so two introductions cannot be waiting
  // at once.
  delay_.Cancel();
  delay_ = App::Delay(timeDelayShow, [self, booster, variant] {
    BoosterManager* m = self.Get();
    BoosterData* b = booster.Get();
    if (!m || !b) return;
    PopupManagerBase* popups = PopupManagerRegister::Has("GamePlay") ? PopupManagerRegister::Get("GamePlay") : nullptr;
    if (!popups) {
      spdlog::warn("[BoosterManager] no gameplay popup layer: '{}' is granted without its introduction", b->id);
      return;
    }
    popups->Show<TutorialPopup>(true, true, TutorialPopupData{b->displayName, b->Desc(), b->GetObjects(), b->tutorialIcon},
                                PopupShowOption::DoNothing);
    // Fetched after Show, since the guided variant needs the popup itself to hook its closing.
    TutorialPopup* popup = popups->GetPopup<TutorialPopup>();
    if (variant != 2 || !popup) return;
    // A booster of another kind has no guided event; the null is carried along and tested when the
    // popup closes.
    GameEvent* e = b->type == EBoosterType::Bomb   ? m->showBombTutorialEvent.Get()
                   : b->type == EBoosterType::Time ? m->showTimeTutorialEvent.Get()
                   : b->type == EBoosterType::Swap ? m->showSwapTutorialEvent.Get()
                                                   : nullptr;
    engine::AssetRef<GameEvent> guided = e;
    // Closing the popup drops its closing listeners, so this runs for this showing only.
    popup->OnClosed.Add([guided] {
      if (guided) guided->Raise();
    });
  });
  return pick;
}

void BoosterManager::DoEnable() {
  SceneEntity::DoEnable();
  // An existing subscription is kept, as a second listener would run the introduction twice per
  // level start.
  if (SubscribedUntilDisable() || !onLevelStart) return;
  KeepUntilDisable(onLevelStart->AddListener(LevelStartEvent::TypedCallback::Bind<&BoosterManager::OnLevelStartEvent>(this)));
}


void BoosterManager::CleanUp() {
  // Stops a pending introduction from opening its popup after the cleanup.
  delay_.Cancel();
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
  // The scene's name OnStartLevel leads to StartLevelFromScene, not to the method of the same
  // name.
  t.Method("OnStartLevel", &BoosterManager::StartLevelFromScene);
}

void BoosterRemoteManager::Initialize() {
  SceneEntity::Initialize();
  if (!boosterRemoteCount || boosterRemoteCount->GetValue() != 1) return;
  if (boosterBombLevelName && boosterBombData) boosterBombLevelName->SetValue(boosterBombData->LevelName());
  if (boosterTimeLevelName && boosterTimeData) boosterTimeLevelName->SetValue(boosterTimeData->LevelName());
  if (boosterSwapLevelName && boosterSwapData) boosterSwapLevelName->SetValue(boosterSwapData->LevelName());
  // Raised after the labels are set, so listeners that rebuild from them read the new text. Level
  // 10 still triggers it, level 11 does not.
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
