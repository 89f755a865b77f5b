#include "engine/reflect/Registry.h"

namespace game {

// Each folder lists its own types; this list, at the top of the folders, calls them all.
void RegisterFrameworkCoreTypes(engine::Registry& r);
void RegisterFrameworkDataTypes(engine::Registry& r);
void RegisterShellPopupTypes(engine::Registry& r);
void RegisterShellStartupTypes(engine::Registry& r);
void RegisterUiKitServiceTypes(engine::Registry& r);
void RegisterServicesAnalyticsTypes(engine::Registry& r);
void RegisterServicesAdsTypes(engine::Registry& r);
void RegisterServicesStoreTypes(engine::Registry& r);
void RegisterUiKitCharacterTypes(engine::Registry& r);
void RegisterShellDebugTypes(engine::Registry& r);
void RegisterShellFeatureTypes(engine::Registry& r);
void RegisterBoosterTypes(engine::Registry& r);
void RegisterEnergyTypes(engine::Registry& r);
void RegisterJigsawTypes(engine::Registry& r);
void RegisterJigsawEffectTypes(engine::Registry& r);
void RegisterJigsawVideoTypes(engine::Registry& r);
void RegisterShopTypes(engine::Registry& r);
void RegisterDiamondHuntTypes(engine::Registry& r);
void RegisterMissionTypes(engine::Registry& r);
void RegisterRaceTypes(engine::Registry& r);
void RegisterNoelTypes(engine::Registry& r);
void RegisterModeTypes(engine::Registry& r);
void RegisterGiftCodeTypes(engine::Registry& r);
void RegisterCalendarTypes(engine::Registry& r);
void RegisterLoginTypes(engine::Registry& r);
void RegisterUiKitTypes(engine::Registry& r);
void RegisterRewardTypes(engine::Registry& r);
void RegisterRewardEffectTypes(engine::Registry& r);
void RegisterSceneTypes(engine::Registry& r);
void RegisterBoardTypes(engine::Registry& r);
void RegisterLevelTypes(engine::Registry& r);
void RegisterLevelScreenTypes(engine::Registry& r);
void RegisterBoardLevelTypes(engine::Registry& r);
void RegisterHomeTypes(engine::Registry& r);
void RegisterHomeRankTypes(engine::Registry& r);

// The one list of the game's own component, asset and enum types, registered after the engine's.
void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterEngineTypes();
  engine::Registry& r = engine::Registry::Get();
  RegisterFrameworkCoreTypes(r);
  RegisterFrameworkDataTypes(r);
  RegisterShellPopupTypes(r);
  RegisterShellStartupTypes(r);
  RegisterUiKitServiceTypes(r);
  RegisterServicesAnalyticsTypes(r);
  RegisterServicesAdsTypes(r);
  RegisterServicesStoreTypes(r);
  RegisterUiKitCharacterTypes(r);
  RegisterShellFeatureTypes(r);
  RegisterShellDebugTypes(r);
  RegisterUiKitTypes(r);
  RegisterRewardTypes(r);  // before the folders whose resources rewards feed: they add their kinds
  RegisterBoosterTypes(r);
  RegisterEnergyTypes(r);
  RegisterJigsawTypes(r);
  RegisterJigsawVideoTypes(r);
  RegisterShopTypes(r);
  RegisterMissionTypes(r);
  RegisterRewardEffectTypes(r);
  RegisterJigsawEffectTypes(r);  // the jigsaw's fly effects grow the reward effects
  RegisterSceneTypes(r);
  RegisterBoardTypes(r);
  RegisterLevelTypes(r);
  RegisterLevelScreenTypes(r);
  RegisterRaceTypes(r);  // after the level flow: its popups join the driver's screens
  RegisterNoelTypes(r);
  RegisterModeTypes(r);
  RegisterGiftCodeTypes(r);
  RegisterDiamondHuntTypes(r);  // after the level flow and the fly effects: its data is a live feature
  RegisterCalendarTypes(r);  // after the level flow too: the home start opens its popup by name
  RegisterLoginTypes(r);
  RegisterBoardLevelTypes(r);
  RegisterHomeTypes(r);
  RegisterHomeRankTypes(r);
}

}  // namespace game
