// Registers the gift codes: the configured codes and their source, the entry and its popup, which
// other screens open by its type name.
#include "engine/reflect/Registry.h"
#include "events/giftcode/GiftCodeData.h"
#include "events/giftcode/GiftCodeScreens.h"
#include "level/screens/DriverScreen.h"

namespace game {

void RegisterGiftCodeTypes(engine::Registry& r) {
  r.Asset<GiftCodeData>("GiftCodeData");
  r.Asset<GiftCodeSource>("GiftCodeSource");
  r.Component<GiftCodeUI>("GiftCodeUI");
  r.Component<GiftCodePopup>("GiftCodePopup");
  // Screens of other folders (settings, the developer panel) open it by this name.
  DriverScreen<GiftCodePopup>("GiftCodePopup");
}

}  // namespace game
