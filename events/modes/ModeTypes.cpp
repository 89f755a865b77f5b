// Registers the extra game modes: their data, the home button, the popup and its rows.
#include "engine/reflect/Registry.h"
#include "events/modes/EndlessAdventureButton.h"
#include "events/modes/EndlessAdventureData.h"
#include "events/modes/EndlessAdventurePopup.h"

namespace game {

void RegisterModeTypes(engine::Registry& r) {
  r.Enum<EUnlockType>({{"none", EUnlockType::none}, {"watch_ad", EUnlockType::watch_ad}});
  r.Asset<EndlessAdventureData>("EndlessAdventureData");
  r.Asset<EndlessAdventureSource>("EndlessAdventureSource");
  r.Component<EndlessAdventureButton>("EndlessAdventureButton");
  r.Component<EndlessAdventureElementUI>("EndlessAdventureElementUI");
  r.Component<EndlessAdventurePopup>("EndlessAdventurePopup");
}

}  // namespace game
