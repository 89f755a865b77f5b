// Registers the daily race, its screens, and the two of them the level driver and the win screen
// open by name.
#include "engine/reflect/Registry.h"
#include "events/race/GlamRushData.h"
#include "events/race/GlamRushScreens.h"
#include "level/screens/DriverScreen.h"

namespace game {

// Each registered text is the name by which data finds the type, so it has to stay the same even
// if the class is renamed. A new race type needs its own line here, as an Asset or as a Component.
void RegisterRaceTypes(engine::Registry& r) {
  r.Asset<GlamRushConfig>("GlamRushConfig");
  r.Asset<GlamRushPlayerData>("GlamRushPlayerData");
  r.Asset<GlamRushPlayerPlaying>("GlamRushPlayerPlaying");
  r.Asset<GlamRushPlayerManagerData>("GlamRushPlayerManagerData");
  r.Asset<GlamRushData>("GlamRushData");
  r.Component<GlamRushChecker>("GlamRushChecker");
  r.Component<GlamRushPlayerUI>("GlamRushPlayerUI");
  r.Component<GlamRushPlayerPointUI>("GlamRushPlayerPointUI");
  r.Component<GlamRushPopup>("GlamRushPopup");
  r.Component<GlamRushCompletePopup>("GlamRushCompletePopup");
  r.Component<GlamRushFailedPopup>("GlamRushFailedPopup");
  r.Component<GlamRushManager>("GlamRushManager");
  r.Component<GlamRushButton>("GlamRushButton");
  r.Component<GlamRushStartPopup>("GlamRushStartPopup");
  r.Component<GlamRushPlayerJoinAnimation>("GlamRushPlayerJoinAnimation");
  r.Component<GlamRushLoadingPopup>("GlamRushLoadingPopup");
  r.Component<GlamRushLosingPopup>("GlamRushLosingPopup");
  r.Component<GlamRushStopPopup>("GlamRushStopPopup");
  // These calls do not take the registry, so they add to the component entries above and do not
  // replace them: both popups appear in each group.
  DriverScreen<GlamRushPopup>("GlamRushPopup");
  DriverScreen<GlamRushStartPopup>("GlamRushStartPopup");
}

}  // namespace game
