#pragma once
// Small steps the live events' screens share: show or hide an optional object, and show a format
// text through the object's LocalizedText when it has one (the format is then a key).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/ui/Text.h"
#include "shell/localization/Localization.h"
#include "shell/localization/TextFormat.h"

namespace game::screenparts {

inline void SetShown(const engine::ObjectRef<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.Get()) g->SetActive(on);
}

inline void ShowText(engine::Text* text, const std::string& format, const std::vector<std::string>& args) {
  if (!text) return;
  if (auto* loc = text->GetComponent<LocalizedText>()) {
    loc->SetText(format, args);
    return;
  }
  text->SetText(FormatText(format, args));
}

}  // namespace game::screenparts
