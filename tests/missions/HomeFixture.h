#pragma once
// The shipped game at its home screen with the renderer attached (drawing only the frames a test
// keeps), the "Menu" popup layer, and a home button that a test re-enables after changing the
// player's level.
#include <string>

#include "framework/variables/Variables.h"
#include "level_screens/LevelScreensSupport.h"
#include "shell/popups/PopupManager.h"

namespace missiontest {

class HomeTest : public levelscreens::LevelScreensTest {
 protected:
  void ToHome() {
    ToMenu();
    engine_->SetRenderer(&renderer);
    engine_->drawFrames = false;
    Run(0.5);
  }
  /// The home screen's object at `path` under its canvas.
  engine::GameObject* HomeObject(const std::string& path) { return world().GetScene("menu")->Find("Canvas/" + path); }
  game::PopupManagerBase* Menu() { return game::PopupManagerRegister::Get("Menu"); }
  /// The player reaches `level`; the button at `path` is enabled again, as a new home screen would.
  void ReachLevel(int level, const std::string& path) {
    assets().Load<game::IntVariable>("variables/level_current")->SetValue(level);
    HomeObject(path)->SetActive(false);
    HomeObject(path)->SetActive(true);
    Run(0.1);
  }
  void TapOn(engine::GameObject* obj) {
    Tap(CenterOf(obj));
    Run(1.0);
  }
};

}  // namespace missiontest
