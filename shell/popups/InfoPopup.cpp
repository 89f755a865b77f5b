/*
 * Fills the popup's title and body from the data passed at show time, after the base class has
 * prepared itself.
 */
#include "shell/popups/InfoPopup.h"

#include "engine/reflect/Registry.h"

namespace game {

void InfoPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  const InfoPopupData* info = std::any_cast<InfoPopupData>(&data);
  // The pointer form of any_cast gives null for empty or differently typed data.
  if (!info) return;
  if (engine::Text* t = titleText.Get()) t->SetText(info->title);
  if (engine::Text* t = bodyText.Get()) t->SetText(info->body);
}

void InfoPopup::Reflect(engine::TypeBuilder<InfoPopup>& t) {
  t.Base<PopupUI>();
  t.Field("titleText", &InfoPopup::titleText).Field("bodyText", &InfoPopup::bodyText);
}

}  // namespace game
