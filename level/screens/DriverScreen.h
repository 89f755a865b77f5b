#pragma once
// Makes a popup type one of the driver's screens: it opens on the manager it is given, animated,
// and hands the open popup back to the driver.
#include <spdlog/spdlog.h>

#include <string>

#include "level/driver/GamePlayManager.h"
#include "shell/popups/PopupManager.h"

namespace game {

template <class T>
void DriverScreen(const std::string& name) {
  LevelScreens::Register(name, [name](PopupManagerBase* manager, bool animatedHide, const std::any& data, LevelScreens::Opened opened) {
    manager->Show<T>(true, animatedHide, data, PopupShowOption::DoNothing);
    T* popup = manager->GetPopup<T>();
    if (!popup) spdlog::warn("[LevelScreens] the popup layer has no {}; the level goes on", name);
    if (opened) opened(popup);
  });
}

}  // namespace game
