#pragma once
// The shipped game from its first scene to the home screen, over a copy of the game's content and
// a fresh data folder, on the virtual clock; with helpers to press the home screen's buttons and
// read what the audio layer counted.
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneLoader.h"
#include "engine/io/Preferences.h"
#include "engine/ui/PointerEvents.h"
#include "shell/localization/Localization.h"
#include "framework/variables/Variables.h"
#include "shell/buttons/ButtonBase.h"
#include "shell_startup/StartupTestSupport.h"

namespace shellcontent {

class ShippedGame : public startuptest::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    engine::Preferences::Reload();  // the test's own data folder
    game::LocalizationTables::Reset();
  }
  void TearDown() override {
    StartupTest::TearDown();
    engine::Preferences::DeleteAll();
    game::LocalizationTables::Reset();
  }
  /// Runs the start-up chain until the home screen shows (over content the test has already
  /// copied, and perhaps changed, when `copyContent` is false).
  void StartToMenu(bool copyContent = true) {
    if (copyContent) UseGameContent();
    StartEngine();
    ASSERT_TRUE(engine::SceneLoader::Load(world(), "present"));
    RunUntil(0.5);
    assets().Load<game::BoolVariable>("analytics/is_firebase_initialized")->SetValue(true);
    RunUntil(6);
    ASSERT_EQ(LiveScenes(), (std::vector<std::string>{"services", "menu"}));
  }
  /// Clicks the ButtonUI at `path` as a pointer would.
  void Click(const std::string& path) {
    engine::GameObject* obj = world().Find(path);
    ASSERT_NE(obj, nullptr) << path;
    auto* button = obj->GetComponent<game::ButtonUI>();
    ASSERT_NE(button, nullptr) << path;
    engine::PointerEventData e;
    button->OnPointerDown(e);
    button->OnPointerUp(e);
    button->OnPointerClick(e);
  }
  engine::Audio& audio() { return engine_->audio(); }
  int Plays(const std::string& clipKey) { return audio().PlayCount(assets().Load<engine::AudioClip>(clipKey)); }
};

}  // namespace shellcontent
