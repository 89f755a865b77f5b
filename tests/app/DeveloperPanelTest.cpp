// The developer panel in the shipped game, as a tester uses it: the debug button of the home
// screen opens it; a reward kind is chosen, a count typed into the count field, and the grant adds
// the coins; a count that is no whole number grants nothing and leaves the panel open. The panel
// with a typed count is kept as developer_panel_typed.png in the test's own folder. A level typed
// into the panel is the one Play starts, and the panel opened in it wins or loses it.
#include <gtest/gtest.h>

#include "level/kinds/LevelNormal.h"
#include "framework/events/GameEvents.h"
#include "level/modes/GameMode.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "debug/DebugPanel.h"
#include "shell/popups/PopupManager.h"
#include "shell_startup/StartupTestSupport.h"
#include "support/ShippedStart.h"
#include "support/ShotFolder.h"
#include "ui/wallet/UserData.h"

namespace {

class DeveloperPanelTest : public startuptest::StartupTest {
 protected:
  /// Starts the shipped game with its debug flag on and opens the panel from the home screen.
  game::DebugPopup* OpenPanel() {
    UseGameContent();
    Write("settings/game_settings.json", R"({"type": "GameSettings", "targetFrameRate": 60, "isDebug": true})");
    StartEngine();
    engine_->SetRenderer(&renderer_);
    engine_->drawFrames = false;  // only the saved frame is drawn
    if (!engine::SceneLoader::Load(world(), "present")) return nullptr;
    RunUntil(0.5);
    assets().Load<game::BoolVariable>("analytics/is_firebase_initialized")->SetValue(true);
    RunUntil(6);
    engine::GameObject* button = world().Find("Canvas/DebugButtonSpot/DebugButton/Button");
    if (!button) return nullptr;
    Click(button);
    RunUntil(Now() + 0.8);
    auto* overlay = game::PopupManagerRegister::Get("Overlay");
    return overlay ? overlay->GetPopup<game::DebugPopup>() : nullptr;
  }
  /// A press and release at the middle of `obj` on screen.
  void Click(engine::GameObject* obj) {
    engine_->Render();  // lays the screen out as a player sees it
    auto* rt = obj->GetComponent<engine::RectTransform>();
    const engine::Rect& r = rt->rect();
    engine::Vec2 p = rt->LocalToScreen({r.x + r.w / 2, r.y + r.h / 2});
    engine_->input().PointerDown(p);
    Frames();
    engine_->input().PointerUp(p);
    Frames();
  }
  void Type(const std::string& text) {
    engine_->input().TextEntered(text);
    Frames();
  }
  engine::SurfaceRenderer renderer_;
  const testsupport::ShotFolder shots;
};

}  // namespace

TEST_F(DeveloperPanelTest, ATypedCountOfTheChosenKindIsGrantedThroughTheRewardManager) {
  game::DebugPopup* panel = OpenPanel();
  ASSERT_NE(panel, nullptr) << "the debug button of the home screen opens the panel";
  ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
  EXPECT_TRUE(panel->groupMenu->activeSelf());
  // The shipped placements share the remove-ads switch: flipping one shows on all three.
  auto* removeAds = assets().Load<game::BoolVariable>("ads/variables/is_remove_ad");
  const bool was = removeAds->Value();
  panel->tgInterAd->Flip();
  EXPECT_EQ(removeAds->Value(), !was);
  EXPECT_EQ(panel->tgBannerAd->IsOn(), !was);
  EXPECT_EQ(panel->tgRewardAd->IsOn(), !was);
  auto* hard = assets().Load<game::BoolVariable>("variables/hard_level_animation");
  EXPECT_TRUE(panel->onOffHardLevelAnimation->Interactable());
  panel->onOffHardLevelAnimation->Flip();
  EXPECT_EQ(hard->Value(), panel->onOffHardLevelAnimation->IsOn());
  panel->tgInterAd->Flip();  // back as it was

  game::DebugDropdown* kind = panel->resourceDropdown.Get();
  game::DebugDropdown* option = panel->optionDropdown.Get();
  engine::InputField* count = panel->inputResourceCount.Get();
  ASSERT_TRUE(kind && option && count);
  EXPECT_EQ(kind->options.front(), "None");
  EXPECT_EQ(kind->options.size(), 15u);

  // Booster lists its kinds; Coin has no options.
  for (int i = 0; i < 3; ++i) kind->Next();
  EXPECT_EQ(kind->options[size_t(kind->Value())], "Booster");
  EXPECT_TRUE(option->gameObject()->activeSelf());
  EXPECT_EQ(option->options, (std::vector<std::string>{"None", "Bomb", "Time", "Swap"}));
  for (int i = 0; i < 2; ++i) kind->Previous();
  EXPECT_EQ(kind->options[size_t(kind->Value())], "Coin");
  EXPECT_FALSE(option->gameObject()->activeSelf());

  // The field takes digits only, up to its limit; a lone minus sign is no count.
  Click(count->gameObject());
  ASSERT_TRUE(count->IsFocused());
  EXPECT_TRUE(engine_->input().textEntryActive);
  Type("-");
  const int32_t before = game::UserData::Coin();
  panel->AddResource();
  Frames();
  EXPECT_EQ(game::UserData::Coin(), before);
  EXPECT_TRUE(panel->gameObject()->activeSelf()) << "nothing granted, the panel stays open";
  engine_->input().EditKey(engine::TextInputEvent::Kind::Backspace);
  Type("2a5-0");
  EXPECT_EQ(count->text(), "250");
  engine_->Render();
  ASSERT_TRUE(shots.Save(renderer_, "developer_panel_typed.png"));
  engine_->input().EditKey(engine::TextInputEvent::Kind::Submit);
  Frames();
  EXPECT_FALSE(count->IsFocused());

  Click(panel->addResourceButton->gameObject());
  RunUntil(Now() + 1);
  EXPECT_EQ(game::UserData::Coin(), before + 250);
  ASSERT_NE(panel->LastReward(), nullptr);
  EXPECT_EQ(panel->LastReward()->Type(), game::ERewardType::Coin);
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "the panel closes after granting";
}

namespace {

// A level typed into the panel on the home screen becomes the level the home screen's Play starts;
// in the level, the panel's win and lose end it through the level's own result (the level answers
// them while it plays).
class DeveloperPanelLevelTest : public DeveloperPanelTest {
 protected:
  game::LevelNormal* Level() { return testsupport::RunningLevel(world()); }
  /// Types `level` into the panel's level field and presses its button, plays from the home screen,
  /// then opens the panel again from the level's own debug button and returns it; `running` is the
  /// level that plays (checked to be that level, playing).
  game::DebugPopup* PlayFromThePanel(int level, game::LevelNormal*& running) {
    game::DebugPopup* panel = OpenPanel();
    if (!panel || !panel->inputLevel || !panel->playLevelButton) return nullptr;
    EXPECT_TRUE(panel->playLevelButton->IsInteractable()) << "the level flow is there: the action is usable";
    Click(panel->inputLevel->gameObject());
    Type(std::to_string(level));
    engine_->input().EditKey(engine::TextInputEvent::Kind::Submit);
    Frames();
    Click(panel->playLevelButton->gameObject());
    RunUntil(Now() + 1);
    EXPECT_EQ(assets().Load<game::GameModeData>("level/modes/normal")->LevelCurrent(), level)
        << "the level flow makes it the level to play";
    assets().Load<game::StringGameEvent>("events/load_scene")->Raise(std::string("gameplay"));  // the home screen's Play
    RunUntil(Now() + 2);
    EXPECT_EQ(LiveScenes(), (std::vector<std::string>{"services", "gameplay"}));
    engine::GameObject* button = world().Find("Canvas/DebugButtonSpot/DebugButton/Button");
    auto* debugButton = button ? button->GetComponent<game::DebugButton>() : nullptr;
    EXPECT_NE(debugButton, nullptr) << "the level has its debug button";
    if (!debugButton) return nullptr;
    EXPECT_TRUE(button->activeInHierarchy()) << "shown in a debug build";
    debugButton->OnClick();
    RunUntil(Now() + 0.8);
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy()) << "it opens the panel";
    EXPECT_TRUE(panel->groupGamePlay->activeSelf()) << "the level's actions show in the level";
    running = Level();
    EXPECT_TRUE(running && running->IsPlaying() && running->gameObject()->Name() == "Level_" + std::to_string(level));
    return panel;
  }
};

}  // namespace

TEST_F(DeveloperPanelLevelTest, APanelLevelIsPlayedAndItsWinEndsIt) {
  game::LevelNormal* level = nullptr;
  game::DebugPopup* panel = PlayFromThePanel(3, level);
  ASSERT_TRUE(panel && level);
  ASSERT_TRUE(panel->winLevelButton->IsInteractable());
  Click(panel->winLevelButton->gameObject());
  RunUntil(Now() + 0.5);
  EXPECT_TRUE(level->IsWin());
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "the panel closes after acting";
}

TEST_F(DeveloperPanelLevelTest, ThePanelsLoseEndsTheLevelOutOfTime) {
  game::LevelNormal* level = nullptr;
  game::DebugPopup* panel = PlayFromThePanel(2, level);
  ASSERT_TRUE(panel && level);
  std::string lostBy;
  auto sub = assets().Load<game::LevelLoseEvent>("level/events/level_lose")->Listen([&](const game::LevelLoseInfo& i) {
    lostBy = i.type;
  });
  ASSERT_TRUE(panel->loseLevelButton->IsInteractable());
  Click(panel->loseLevelButton->gameObject());
  RunUntil(Now() + 0.5);
  EXPECT_TRUE(level->IsLose());
  EXPECT_EQ(lostBy, "out_of_time");
}
