// Registers the jigsaw's video popup: the popup, its player wrapper and the end card.
#include "engine/reflect/Registry.h"
#include "jigsaw/video/VideoPopup.h"
#include "jigsaw/video/VideoUI.h"

namespace game {

void RegisterJigsawVideoTypes(engine::Registry& r) {
  r.Component<VideoUI>("VideoUI");
  r.Component<VideoPopup>("VideoPopup");
  r.Component<EndCardDelayShow>("EndCardDelayShow");
}

}  // namespace game
