// Registers the Christmas event: its data, the points shop and the screens.
#include "engine/reflect/Registry.h"
#include "events/noel/NoelData.h"
#include "events/noel/NoelScreens.h"

namespace game {

// Binds the classes of the event to string names in the registry, data classes as assets and
// screen classes as components, each under its own class name.
void RegisterNoelTypes(engine::Registry& r) {
  r.Asset<NoelMissionData>("NoelMissionData");
  r.Asset<NoelMissionSource>("NoelMissionSource");
  r.Asset<NoelRewardData>("NoelRewardData");
  r.Asset<NoelRewardSource>("NoelRewardSource");
  r.Asset<NoelData>("NoelData");
  r.Component<NoelButton>("NoelButton");
  r.Component<NoelStartPopup>("NoelStartPopup");
  // Adds nothing to MissionElementUI except a registered name of its own.
  r.Component<NoelElementUI>("NoelElementUI");
  r.Component<NoelPopup>("NoelPopup");
  r.Component<NoelShopButton>("NoelShopButton");
  r.Component<NoelShopElementUI>("NoelShopElementUI");
  r.Component<NoelShopPopup>("NoelShopPopup");
  r.Component<NoelIAPButton>("NoelIAPButton");
  // Needs an entry beside its base NoelIAPButton, because each entry names one exact class.
  r.Component<NoelIAPButtonInMenu>("NoelIAPButtonInMenu");
  r.Component<NoelIAPPopup>("NoelIAPPopup");
  r.Component<NoelManager>("NoelManager");
  r.Component<NoelPointDisplay>("NoelPointDisplay");
  r.Component<SeasonElementSetup>("SeasonElementSetup");
}

}  // namespace game
