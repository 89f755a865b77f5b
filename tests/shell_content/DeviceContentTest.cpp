// The version prompt and the vibration switch in the shipped game: when remote configuration
// names a newer version, the home screen queues the update popup once on its popup manager, and
// its update button opens the store page; the vibration manager of the services scene follows the
// player's setting.
#include <gtest/gtest.h>

#include "ShippedGame.h"
#include "platform/device/Device.h"
#include "shell/device/DeviceServices.h"
#include "shell/popups/PopupManager.h"

namespace {

class DeviceContentTest : public shellcontent::ShippedGame {
 protected:
  void SetUp() override {
    ShippedGame::SetUp();
    platform::Haptics::Reset();
    platform::LinkOpener::SetOpener([this](const std::vector<std::string>& argv) {
      opened.push_back(argv);
      return true;
    });
  }
  void TearDown() override {
    platform::LinkOpener::SetOpener(nullptr);
    game::Vibration::SetEnable(false);
    ShippedGame::TearDown();
  }
  /// The version remote configuration answers with: in the service's values and, as a fetch
  /// before the home screen leaves it, in the variable it fills.
  void RemoteVersion(const std::string& version) {
    UseGameContent();
    WriteJson("platform/remote_config.json", {{"values", {{{"key", "version_update"}, {"value", version}}}}});
    WriteJson("remoteconfig/variables/version_remote_config.json", {{"type", "StringVariable"}, {"_value", version}});
  }
  game::VersionUpdatePopup* Prompt() {
    auto* menu = game::PopupManagerRegister::Get("Menu");
    return menu ? menu->GetPopup<game::VersionUpdatePopup>() : nullptr;
  }
  std::vector<std::vector<std::string>> opened;
};

TEST_F(DeviceContentTest, ANewerRemoteVersionQueuesTheUpdatePromptWhichOpensTheStorePage) {
  RemoteVersion("1.1.0");
  ASSERT_NO_FATAL_FAILURE(StartToMenu(false));
  RunUntil(Now() + 0.5);
  game::VersionUpdatePopup* prompt = Prompt();
  ASSERT_NE(prompt, nullptr) << "the home screen's manager reads the remote version and opens the prompt";
  EXPECT_TRUE(prompt->gameObject()->activeSelf());
  EXPECT_TRUE(game::PopupManagerRegister::Get("Menu")->IsQueueProcessing()) << "opened through the queue";
  EXPECT_TRUE(world().Find(prompt->gameObject()->Path() + "/Panel/CloseButton")->activeSelf()) << "not forced";

  ASSERT_NO_FATAL_FAILURE(Click(prompt->gameObject()->Path() + "/Panel/UpdateButton"));
  RunUntil(Now() + 0.5);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].back(), "https://store.example.com/apps/details?id=com.brickpuzzle.game");
  EXPECT_FALSE(prompt->gameObject()->activeSelf());
  EXPECT_FALSE(game::PopupManagerRegister::Get("Menu")->IsQueueProcessing());

  // Back home from a level: the prompt is not offered a second time.
  ASSERT_NO_FATAL_FAILURE(Click("Canvas/PlayButton"));
  RunUntil(Now() + 1);
  ASSERT_NO_FATAL_FAILURE(Click("Canvas/HomeButton"));
  RunUntil(Now() + 1);
  ASSERT_EQ(LiveScenes(), (std::vector<std::string>{"services", "menu"}));
  game::VersionUpdatePopup* again = Prompt();
  EXPECT_TRUE(again == nullptr || !again->gameObject()->activeSelf());
}

TEST_F(DeviceContentTest, TheSameVersionOpensNoPrompt) {
  RemoteVersion("1.0.0");
  ASSERT_NO_FATAL_FAILURE(StartToMenu(false));
  RunUntil(Now() + 0.5);
  EXPECT_EQ(Prompt(), nullptr);
}

TEST_F(DeviceContentTest, VibrationFollowsTheSettingsSwitch) {
  ASSERT_NO_FATAL_FAILURE(StartToMenu());
  ASSERT_NE(world().Find("Device"), nullptr);
  EXPECT_NE(world().Find("Device")->GetComponent<game::InAppReviewManager>(), nullptr) << "the review is prepared there";
  EXPECT_TRUE(game::Vibration::HasVibrator()) << "on by default";
  assets().Load<game::BoolVariable>("settings/variables/is_vibration_on")->SetValue(false);
  game::Vibration::Pop();
  EXPECT_TRUE(platform::Haptics::History().empty());
  assets().Load<game::BoolVariable>("settings/variables/is_vibration_on")->SetValue(true);
  game::Vibration::Pop();
  EXPECT_EQ(platform::Haptics::History(), (std::vector<int64_t>{50}));
}

}  // namespace
