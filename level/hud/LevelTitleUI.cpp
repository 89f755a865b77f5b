/*
 * Refresh does the work: it reads the level number from the mode setup and passes it as text, with
 * the key, to the localized title; Initialize calls it once and the level-start subscription calls
 * it again.
 */
#include "engine/reflect/Registry.h"
#include "level/hud/LevelTitleUI.h"

#include <spdlog/spdlog.h>

#include "level/modes/GameMode.h"
#include "shell/localization/Localization.h"

namespace game {

void LevelTitleUI::Initialize() {
  SceneEntity::Initialize();
  Refresh();
}

void LevelTitleUI::ListenEvents() {
  SceneEntity::ListenEvents();
  if (onLevelStart) startSub_ = onLevelStart->Listen([this] { Refresh(); });
}

void LevelTitleUI::StopListenEvents() {
  // Drops the callback, which captures `this`.
  startSub_.Reset();
  SceneEntity::StopListenEvents();
}

void LevelTitleUI::Refresh() {
  LocalizedText* text = txtTitle.Get();
  if (!text) {
    spdlog::warn("[LevelTitleUI] no title text to write");
    return;
  }
  // Without a mode setup the title shows level 1.
  const int32_t level = gameModeSetup ? gameModeSetup->LevelShowedCurrent() : 1;
  text->SetText(key, {std::to_string(level)});
}

void LevelTitleUI::Reflect(engine::TypeBuilder<LevelTitleUI>& t) {
  t.Base<SceneEntity>();
  t.Field("gameModeSetup", &LevelTitleUI::gameModeSetup)
      .Field("onLevelStart", &LevelTitleUI::onLevelStart)
      .Field("txtTitle", &LevelTitleUI::txtTitle)
      .Field("key", &LevelTitleUI::key);
}

}  // namespace game
