// Registers the diamond hunt: its data, screens and in-level widgets, and the diamond rewards.
#include "engine/reflect/Registry.h"
#include "events/hunt/DiamondHuntData.h"
#include "events/hunt/DiamondHuntScreens.h"

namespace game {

// Defined in HuntRewards.cpp and declared here by hand instead of through a header, so a change to
// its parameters there must be copied here or the program no longer links.
void RegisterDiamondHuntRewards(engine::Registry& r);

void RegisterDiamondHuntTypes(engine::Registry& r) {
  r.Asset<DiamondHuntLevelRewardData>("DiamondHuntLevelRewardData");
  r.Asset<DiamondHuntLevelData>("DiamondHuntLevelData");
  r.Asset<DiamondHuntData>("DiamondHuntData");
  r.Component<DiamondHuntManager>("DiamondHuntManager");
  r.Component<DiamondHuntButton>("DiamondHuntButton");
  r.Component<DiamondHuntStartPopup>("DiamondHuntStartPopup");
  r.Component<DiamondHuntPopup>("DiamondHuntPopup");
  r.Component<DiamondHuntLevelUI>("DiamondHuntLevelUI");
  r.Component<DiamondHuntElementUI>("DiamondHuntElementUI");
  r.Component<DiamondHuntProcessUI>("DiamondHuntProcessUI");
  r.Component<DiamondGamePlayUI>("DiamondGamePlayUI");
  r.Component<DiamondDisplay>("DiamondDisplay");
  r.Component<DiamondGeneration>("DiamondGeneration");
  // Beyond the types, this ties the Diamond_Point reward to its grant function and reflects the
  // reward manager's diamondHuntData field, which that grant reads.
  RegisterDiamondHuntRewards(r);
}

}  // namespace game
