#pragma once
// InfoPopup: a titled message with a close button, for the menu's "how to play" and other notes.
// Shown with an InfoPopupData it takes the title and body from it; otherwise it keeps the texts the
// prefab was authored with.
#include <string>

#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

namespace game {

struct InfoPopupData {
  std::string title;
  std::string body;
};

class InfoPopup : public PopupUI {
 public:
  engine::ObjectRef<engine::Text> titleText;
  engine::ObjectRef<engine::Text> bodyText;

  static void Reflect(engine::TypeBuilder<InfoPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
};

}  // namespace game
