/*
 * Starts the menu scene and guards the way into a level. Initialize may show the challenge
 * calendar first; either way FinishStart then does the one-time grants and subscribes to the
 * banner events. A tap on start goes through OnClickStart, which checks the energy, offers more
 * hearts when it is short, and reaches OnStart only when there is enough. The callbacks hold an
 * engine::Ref to the manager, because the scene may be gone by the time a popup closes.
 */
#include "home/start/GameMenuManager.h"

#include <any>

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"
#include "jigsaw/PuzzleData.h"
#include "level/config/GamePlayConfigs.h"
#include "level/driver/GamePlayManager.h"
#include "level/energy/EnergyData.h"
#include "level/modes/GameMode.h"
#include "services/ads/AdPlacements.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "shell/popups/PopupManager.h"
#include "framework/variables/MissionVariable.h"
#include "ui/wallet/UserData.h"

namespace game {

// ---- GameMenuManagerBase ----

void GameMenuManagerBase::Initialize() {
  SceneEntity::Initialize();
  if (playSoundEvent && soundBg) playSoundEvent->Raise(soundBg.Get());
}

void GameMenuManagerBase::CleanUp() {
  SceneEntity::CleanUp();
  if (stopSoundEvent && soundBg) stopSoundEvent->Raise(soundBg.Get());
}

void GameMenuManagerBase::OnClickStart() {
  if (loadSceneEvent) loadSceneEvent->Raise("gameplay");
}

void GameMenuManagerBase::Reflect(engine::TypeBuilder<GameMenuManagerBase>& t) {
  t.Base<SceneEntity>();
  t.Field("loadSceneEvent", &GameMenuManagerBase::loadSceneEvent)
      .Field("playSoundEvent", &GameMenuManagerBase::playSoundEvent)
      .Field("stopSoundEvent", &GameMenuManagerBase::stopSoundEvent)
      .Field("soundBg", &GameMenuManagerBase::soundBg);
}

// ---- GameMenuManager ----

void GameMenuManager::Initialize() {
  GameMenuManagerBase::Initialize();
  popupManager_ = PopupManagerRegister::Get("Menu");
  if (bannerAdInGamePlay) bannerAdInGamePlay->Hide();
  // This test has to come before FinishStart, which calls Default on the same mode setup.
  if (gameModeSetup && gameModeSetup->IsDailyMode() && GamePlayRuntimeData::autoShowCalendarPopup) {
    // Cleared before the popup is shown, so the next start of the menu does not bring the calendar
    // up again unless something sets the flag anew.
    GamePlayRuntimeData::autoShowCalendarPopup = false;
    engine::Ref<GameMenuManager> self(this);
    // The calendar registers its screen by name; without it the start goes on at once.
    LevelScreens::Show("ChallengeCalenderPopup", popupManager_.Get(), true, {}, [self](PopupBase*) {
      if (GameMenuManager* m = self.Get()) m->FinishStart();
    });
    return;
  }
  FinishStart();
}

void GameMenuManager::FinishStart() {
  if (gameModeSetup) gameModeSetup->Default();
  // False means the grant is still due, and it is set to true at once so that the pieces are added
  // a single time. A player on level 5 gets 4 pieces, one for each level already passed. Level 1,
  // or no level variable, gives none.
  if (isFirstJigsawPlay && !isFirstJigsawPlay->GetValue()) {
    isFirstJigsawPlay->SetValue(true);
    const int32_t level = levelCurrent ? levelCurrent->GetValue() : 1;
    if (puzzleData && level > 1) puzzleData->AddPiece(level - 1);
  }
  if (onShowBannerAdEvent)
    showBannerSub_ = onShowBannerAdEvent->AddListener(Delegate<void()>::Bind<&GameMenuManager::ShowBannerAd>(this));
  if (onHideBannerAdEvent)
    hideBannerSub_ = onHideBannerAdEvent->AddListener(Delegate<void()>::Bind<&GameMenuManager::HideBannerAd>(this));
  // SettingPopup::AfterShow reads this flag in the level scene and asks for the menu to be loaded
  // only while it is false.
  GamePlayRuntimeData::SetIsLoadedMenuSceneInGamePlay(true);
  if (dailyLoginMission) dailyLoginMission->Add(1);
  // Works like the jigsaw flag above: the value turns true on the first start, and the starting
  // coins are paid on that start alone. Without configs the amount is 0.
  if (isFirstPlay && !isFirstPlay->GetValue()) {
    isFirstPlay->SetValue(true);
    const int32_t coins = configs ? configs->CoinDefault() : 0;
    UserData::AddCoin(coins);
    if (trackingResourceEarnAnalytics)
      trackingResourceEarnAnalytics->TrackEvent("currency", "coin", coins, "default_value", "tut_coin");
  }
}

void GameMenuManager::CleanUp() {
  GameMenuManagerBase::CleanUp();
  // Both listeners are bound to this object, so they must not outlast it.
  showBannerSub_.Reset();
  hideBannerSub_.Reset();
}

void GameMenuManager::ShowBannerAd() {
  if (bannerAd) static_cast<BannerAdCore*>(bannerAd.Get())->Show();
}

void GameMenuManager::HideBannerAd() {
  if (bannerAd) bannerAd->Hide();
}

// Only compares and spends nothing. With the fallback cost of 15, a count of 14 is refused and 15
// passes. Missing energy data or the immortal state lets the player through whatever the count.
bool GameMenuManager::HasEnoughEnergy() const {
  if (!energyData) return true;
  const int32_t cost = gameplayConfigs ? gameplayConfigs->EnergyToPlay() : 15;
  return energyData->IsImmortal() || energyData->Count() >= cost;
}

void GameMenuManager::OnStart() {
  if (playType) playType->SetValue("home");
  // The base version is named explicitly. A plain OnClickStart() would call the override, which
  // calls OnStart again and would never end. The play type is set first, so it is in place when
  // the load event is raised.
  GameMenuManagerBase::OnClickStart();
}

void GameMenuManager::OnClickStart() {
  if (starting_) return;  // the offer is on its way or open; its close decides
  if (HasEnoughEnergy()) {
    OnStart();
    return;
  }
  PopupManagerBase* overlay = PopupManagerRegister::Get("Overlay");
  if (!overlay) {
    spdlog::warn("[GameMenuManager] no \"Overlay\" popup manager; the level does not start without hearts");
    // The starting mark is not set yet at this point, so another tap can try again.
    return;
  }
  // Set before the popup is requested, so a second tap while it is on its way cannot open another
  // offer.
  starting_ = true;
  engine::Ref<GameMenuManager> self(this);
  LevelScreens::Show("GetMoreHeartPopup", overlay, true,
                     std::any(GetMorePopupData{EPlacement::start_button_in_menu}), [self](PopupBase* popup) {
                       LevelScreens::OnceClosed(popup, [self] {
                         GameMenuManager* m = self.Get();
                         if (!m) return;
                         // Closing the offer frees the button in either case. The energy is then
                         // checked afresh: a player who gained enough hearts goes straight into
                         // the level, the others stay in the menu.
                         m->starting_ = false;
                         if (m->HasEnoughEnergy()) m->OnStart();
                       });
                     });
}

void GameMenuManager::Reflect(engine::TypeBuilder<GameMenuManager>& t) {
  t.Base<GameMenuManagerBase>();
  t.Field("energyData", &GameMenuManager::energyData)
      .Field("gameplayConfigs", &GameMenuManager::gameplayConfigs)
      .Field("bannerAdInGamePlay", &GameMenuManager::bannerAdInGamePlay)
      .Field("isFirstPlay", &GameMenuManager::isFirstPlay)
      .Field("gameModeSetup", &GameMenuManager::gameModeSetup)
      .Field("bannerAd", &GameMenuManager::bannerAd)
      .Field("onShowBannerAdEvent", &GameMenuManager::onShowBannerAdEvent)
      .Field("onHideBannerAdEvent", &GameMenuManager::onHideBannerAdEvent)
      .Field("playType", &GameMenuManager::playType)
      .Field("trackingResourceEarnAnalytics", &GameMenuManager::trackingResourceEarnAnalytics)
      .Field("configs", &GameMenuManager::configs)
      .Field("puzzleData", &GameMenuManager::puzzleData)
      .Field("levelCurrent", &GameMenuManager::levelCurrent)
      .Field("isFirstJigsawPlay", &GameMenuManager::isFirstJigsawPlay)
      .Field("dailyLoginMission", &GameMenuManager::dailyLoginMission);
  t.Method("OnClickStart", &GameMenuManager::OnClickStart)
      .Method("OnStart", &GameMenuManager::OnStart)
      .Method("ShowBannerAd", &GameMenuManager::ShowBannerAd)
      .Method("HideBannerAd", &GameMenuManager::HideBannerAd);
}

}  // namespace game
