// Registers the level's screens and makes them the driver's: each opens on the manager it is
// given, animated, and hands the open popup back to the driver.
#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"
#include "level/driver/GamePlayManager.h"
#include "level/screens/DriverScreen.h"
#include "level/screens/BonusScreens.h"
#include "level/screens/GetMoreHeartPopup.h"
#include "level/screens/LevelInfo.h"
#include "level/screens/LuckySpin.h"
#include "level/screens/OfferPopups.h"
#include "level/screens/WinPopup.h"
#include "level/screens/WinReward.h"
#include "level/ui/LevelHud.h"
#include "shell/popups/PopupManager.h"
#include "shop/store/ShopViews.h"
#include "ui/wallet/DisplayUIManager.h"

namespace game {

void RegisterLevelScreenTypes(engine::Registry& r) {
  r.Enum<ELevelType>({{"normal", ELevelType::normal}, {"hard", ELevelType::hard}, {"very_hard", ELevelType::very_hard}});
  r.Asset<LevelInfoData>("LevelInfoData");
  r.Asset<WinReward>("WinReward");
  r.Component<SpinItem>("SpinItem");
  r.Component<LuckySpin>("LuckySpin");
  r.Component<WinPopup>("WinPopup");
  r.Component<ResurrectionPopup>("ResurrectionPopup");
  r.Component<ContinuePopup>("ContinuePopup");
  r.Component<QuitPopup>("QuitPopup");
  r.Component<LosePopup>("LosePopup");
  r.Component<NotEnoughCoinsUI>("NotEnoughCoinsUI");
  r.Component<LevelBonusPopup>("LevelBonusPopup");
  r.Component<LevelPreWinSequencePopup>("LevelPreWinSequencePopup");
  r.Component<GetMoreHeartPopup>("GetMoreHeartPopup");
  r.Component<TimeCountDownUI>("TimeCountDownUI");
  r.Component<WarringAnimator>("WarringAnimator");
  r.Component<WarringUI>("WarringUI");
  r.Component<CharacterHealthUI>("CharacterHealthUI");
  r.Component<PointUI>("PointUI");
  r.Component<GamePlayUI>("GamePlayUI");
  r.Component<MessengerText>("MessengerText");
  r.Component<MessengerNotificationManager>("MessengerNotificationManager");
  r.Component<LevelIconUI>("LevelIconUI");
  r.Component<LevelProcessUI>("LevelProcessUI");
  r.Component<LevelHardWarringUI>("LevelHardWarringUI");

  DriverScreen<WinPopup>("WinPopup");
  DriverScreen<ResurrectionPopup>("ResurrectionPopup");
  DriverScreen<ContinuePopup>("ContinuePopup");
  DriverScreen<QuitPopup>("QuitPopup");
  DriverScreen<LosePopup>("LosePopup");
  DriverScreen<LevelBonusPopup>("LevelBonusPopup");
  DriverScreen<LevelPreWinSequencePopup>("LevelPreWinSequencePopup");
  DriverScreen<GetMoreHeartPopup>("GetMoreHeartPopup");
  // The shop, opened above a level's screens by their shop buttons and unaffordable prices.
  DriverScreen<IAPPopup>("IAPPopup");
  // The heads-up heart counter's "+" opens the same offer, placed as from the counter.
  DisplayUIManager::SetEnergyOfferOpener([](PopupManagerBase* overlay) {
    overlay->Show<GetMoreHeartPopup>(true, true, GetMorePopupData{EPlacement::plus_heart_button},
                                     PopupShowOption::DoNothing);
  });
}

}  // namespace game
