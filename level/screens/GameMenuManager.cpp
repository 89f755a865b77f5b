/*
 * Starts a level from the menu, or offers hearts first when the player has too few. OnClickPlay
 * checks the energy and either raises onStartLevel or opens the offer popup, whose closing runs
 * the same check again. Initialize also gives the starting coins the first time.
 */
#include "level/screens/GameMenuManager.h"

#include <any>

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"
#include "level/config/GamePlayConfigs.h"
#include "level/driver/GamePlayManager.h"
#include "level/energy/EnergyData.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "shell/popups/PopupManager.h"
#include "ui/wallet/UserData.h"

namespace game {

void GameMenuManager::Initialize() {
  SceneEntity::Initialize();
  GamePlayRuntimeData::SetIsLoadedMenuSceneInGamePlay(true);
  // False here means the starting coins are still owed; it turns true before they are added, so a
  // later Initialize skips the grant. Without the variable nothing is granted.
  if (isFirstPlay && !isFirstPlay->GetValue()) {
    isFirstPlay->SetValue(true);
    const int32_t coins = gamePlayConfigs ? gamePlayConfigs->CoinDefault() : 0;
    UserData::AddCoin(coins);
    if (trackingResourceEarnAnalytics)
      trackingResourceEarnAnalytics->TrackEvent(std::string("currency"), std::string("coin"), coins, std::string("default_value"),
                                                std::string("tut_coin"));
  }
}

void GameMenuManager::StartLevel() {
  // Written before the event, so its listeners already read "home".
  if (playType) playType->SetValue(std::string("home"));
  onStartLevel.Invoke();
}

bool GameMenuManager::HasEnoughEnergy() const {
  if (!energyData) return true;
  // Only compares and spends nothing: at a cost of 15, a count of 14 fails and 15 passes; an
  // immortal player passes at any count.
  const int32_t cost = gamePlayConfigs ? gamePlayConfigs->EnergyToPlay() : 15;
  return energyData->IsImmortal() || energyData->Count() >= cost;
}

void GameMenuManager::OnClickPlay() {
  if (waitingOffer_) return;  // the offer is open; its close decides
  if (HasEnoughEnergy()) {
    StartLevel();
    return;
  }
  PopupManagerBase* overlay = PopupManagerRegister::Has("Overlay") ? PopupManagerRegister::Get("Overlay") : nullptr;
  if (!overlay) spdlog::warn("[GameMenuManager] no \"Overlay\" popup manager; the level does not start without hearts");
  waitingOffer_ = true;
  engine::Ref<GameMenuManager> self(this);
  LevelScreens::Show("GetMoreHeartPopup", overlay, true, std::any(GetMorePopupData{EPlacement::start_button_in_menu}),
                     [self](PopupBase* popup) {
                       LevelScreens::OnceClosed(popup, [self] {
                         GameMenuManager* m = self.Get();
                         if (!m) return;
                         m->waitingOffer_ = false;
                         // The offer may close with nothing gained, so the energy is checked
                         // afresh; if it is still short, the player stays in the menu and can tap
                         // again.
                         if (m->HasEnoughEnergy()) m->StartLevel();
                       });
                     });
}

void GameMenuManager::Reflect(engine::TypeBuilder<GameMenuManager>& t) {
  t.Base<SceneEntity>();
  t.Field("energyData", &GameMenuManager::energyData)
      .Field("gamePlayConfigs", &GameMenuManager::gamePlayConfigs)
      .Field("playType", &GameMenuManager::playType)
      .Field("isFirstPlay", &GameMenuManager::isFirstPlay)
      .Field("trackingResourceEarnAnalytics", &GameMenuManager::trackingResourceEarnAnalytics)
      .Field("onStartLevel", &GameMenuManager::onStartLevel);
  t.Method("OnClickPlay", &GameMenuManager::OnClickPlay);
}

}  // namespace game
