// Sound in the shipped game: the sound service of the "services" scene plays what the home
// screen's buttons, popups and music ask for, and the player's sound switch silences all of it.
// The headless audio layer counts every play, so the counts are what a player would hear.
#include "engine/core/ContentDir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "ShippedGame.h"
#include "shell/popups/PopupManager.h"
#include "home/settings/SettingPopup.h"
#include "shell/sound/AudioService.h"
#include "ui/rewards/ClaimRewardPopup.h"
#include "ui/rewards/RewardData.h"

namespace {
namespace fs = std::filesystem;
using shellcontent::ShippedGame;

// Presses the shipped home screen's controls and compares play counts before and after, since
// start-up and earlier presses have already added to them. The fixture opens the settings popup
// and builds paths below a popup, which the world then looks up. A separate test needs no running
// game: it walks the scene and prefab JSON and checks the sound fields written there.
class SoundContentTest : public ShippedGame {
 protected:
  // A fatal assertion inside Click returns only from Click, so the failure is checked here before
  // going on. The half second lets the popup open before the manager is asked for it. Callers must
  // check for null.
  game::SettingPopup* OpenSettings() {
    Click("Canvas/SettingsButton");
    if (HasFatalFailure()) return nullptr;  // the button is not there
    RunUntil(Now() + 0.5);
    auto* menu = game::PopupManagerRegister::Get("Menu");
    return menu ? menu->GetPopup<game::SettingPopup>() : nullptr;
  }
  std::string PopupPath(game::PopupBase* p, const std::string& child) { return p->gameObject()->Path() + "/" + child; }
};

TEST_F(SoundContentTest, TheHomeScreenClicksOpensWithASoundAndLoopsItsMusic) {
  ASSERT_NO_FATAL_FAILURE(StartToMenu());
  auto* service = world().Find("AudioService") ? world().Find("AudioService")->GetComponent<game::AudioService>() : nullptr;
  ASSERT_NE(service, nullptr) << "the services scene holds the sound service";
  EXPECT_EQ(Plays("sounds/clips/music_loop"), 1) << "the menu starts its music once";
  EXPECT_EQ(audio().loopingChannels(), 1);

  // Counts are taken as a baseline, so the checks below hold whatever was played earlier.
  const int clicks = Plays("sounds/clips/click");
  ASSERT_NO_FATAL_FAILURE(Click("Canvas/TabBar/TabGuide"));
  RunUntil(Now() + 0.2);
  ASSERT_NO_FATAL_FAILURE(Click("Canvas/TabBar/TabHome"));
  RunUntil(Now() + 0.2);
  EXPECT_EQ(Plays("sounds/clips/click"), clicks + 2) << "every tab press clicks";

  const int whooshes = Plays("sounds/clips/whoosh");
  game::SettingPopup* settings = OpenSettings();
  ASSERT_NE(settings, nullptr) << "the settings button opens the settings popup";
  EXPECT_TRUE(settings->gameObject()->activeSelf());
  // Two tab presses and the settings button make three clicks since the baseline.
  EXPECT_EQ(Plays("sounds/clips/click"), clicks + 3);
  EXPECT_EQ(Plays("sounds/clips/whoosh"), whooshes + 1) << "the popup plays its opening sound";
  ASSERT_NO_FATAL_FAILURE(Click(PopupPath(settings, "Panel/CloseButton")));
  RunUntil(Now() + 0.5);
  EXPECT_FALSE(settings->gameObject()->activeSelf());
}

TEST_F(SoundContentTest, TheSoundSwitchSilencesClicksPopupsAndMusicUntilItIsOnAgain) {
  ASSERT_NO_FATAL_FAILURE(StartToMenu());
  ASSERT_EQ(audio().loopingChannels(), 1);
  game::SettingPopup* settings = OpenSettings();
  ASSERT_NE(settings, nullptr);
  auto* isSoundOn = assets().Load<game::BoolVariable>("settings/variables/is_sound_on");
  ASSERT_TRUE(isSoundOn->GetValue());
  // The object is looked up once and its active state is read again after the press, so the same
  // pointer shows both looks of the switch.
  auto* onLook = world().Find(PopupPath(settings, "Panel/Sound/Switch/On"));
  ASSERT_NE(onLook, nullptr);
  EXPECT_TRUE(onLook->activeSelf());

  ASSERT_NO_FATAL_FAILURE(Click(PopupPath(settings, "Panel/Sound/Switch")));
  RunUntil(Now() + 0.2);
  EXPECT_FALSE(isSoundOn->GetValue());
  EXPECT_FALSE(onLook->activeSelf()) << "the switch shows off";
  EXPECT_EQ(audio().loopingChannels(), 0) << "the music stops";

  // The baseline is taken after the switch press, so a sound from that press cannot disturb the
  // comparison.
  const int clicks = Plays("sounds/clips/click"), whooshes = Plays("sounds/clips/whoosh");
  ASSERT_NO_FATAL_FAILURE(Click(PopupPath(settings, "Panel/CloseButton")));
  RunUntil(Now() + 0.5);
  ASSERT_NO_FATAL_FAILURE(Click("Canvas/TabBar/TabGuide"));
  // Opened again so that the switch can be pressed a second time; the path built from the first
  // popup must still lead to it.
  OpenSettings();
  EXPECT_EQ(Plays("sounds/clips/click"), clicks) << "no click is heard with sound off";
  EXPECT_EQ(Plays("sounds/clips/whoosh"), whooshes) << "no opening sound with sound off";

  ASSERT_NO_FATAL_FAILURE(Click(PopupPath(settings, "Panel/Sound/Switch")));
  RunUntil(Now() + 0.2);
  EXPECT_TRUE(isSoundOn->GetValue());
  EXPECT_EQ(audio().loopingChannels(), 1) << "the music comes back";
  ASSERT_NO_FATAL_FAILURE(Click("Canvas/TabBar/TabHome"));
  // The baseline dates from when sound was off, so the one extra click is the home tab's; the
  // press that turned sound back on must add none.
  EXPECT_EQ(Plays("sounds/clips/click"), clicks + 1);
}

TEST_F(SoundContentTest, AClaimOpensWithItsSoundAndChimesTheCoins) {
  ASSERT_NO_FATAL_FAILURE(StartToMenu());
  // The event receives the address of this local, so it stays in scope until the claim has run its
  // course.
  game::ClaimRewardPopupData pack;
  pack.rewards.push_back(engine::Ref<game::RewardData>(assets().Load<game::RewardData>("rewards/items/coin_500")));
  pack.reason = game::EResourceReason::purchase;
  pack.placement = "shop";
  const int whooshes = Plays("sounds/clips/whoosh"), coins = Plays("sounds/clips/coin");
  assets().Load<game::ObjectGameEventCustom>("rewards/events/claim_reward")->Raise(&pack);
  RunUntil(Now() + 1);
  // The claim popup belongs to the Overlay manager, unlike settings, which the Menu manager holds.
  auto* popup = game::PopupManagerRegister::Get("Overlay")->GetPopup<game::ClaimRewardPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Plays("sounds/clips/whoosh"), whooshes + 1) << "the claim popup opens with its sound";
  popup->Claim();
  RunUntil(Now() + 2);
  // A lower bound, because one claim may chime more than once.
  EXPECT_GE(Plays("sounds/clips/coin"), coins + 1) << "the claimed coins chime";
}

TEST_F(SoundContentTest, TheSwitchIsKeptAcrossRuns) {
  ASSERT_NO_FATAL_FAILURE(StartToMenu());
  OpenSettings();
  auto* settings = game::PopupManagerRegister::Get("Menu")->GetPopup<game::SettingPopup>();
  ASSERT_NE(settings, nullptr);
  auto* sw = world().Find(PopupPath(settings, "Panel/Sound/Switch"));
  ASSERT_NE(sw, nullptr);
  sw->GetComponent<game::SettingItemUI>()->OnClick();
  // The fallback is true, so a missing entry would fail here; only a stored false passes.
  EXPECT_FALSE(game::Data::Get<bool>("is_sound_on", true)) << "stored under its key";
}

// Every button of the shipped scenes and prefabs names the click sound, every popup its opening
// sound (the lose screen the lose sound), and the menu has no plain engine button left that would press silently.
TEST(SoundContentFiles, EveryShippedButtonAndPopupNamesItsSound) {
  const fs::path root = engine::ShippedContentDir();
  int buttons = 0, popups = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string rel = fs::relative(entry.path(), root).generic_string();
    // rfind from position 0 tests for a prefix: scenes/menu.json is read,
    // localization/English.json is skipped. generic_string gives forward slashes on every
    // platform, which the prefixes rely on.
    if (entry.path().extension() != ".json" || (rel.rfind("scenes/", 0) != 0 && rel.rfind("prefabs/", 0) != 0))
      continue;
    std::ifstream in(entry.path());
    // Parsing with exceptions off yields a discarded value on bad JSON, so the assertion below can
    // name the file.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << rel;
    // A std::function lets the lambda call itself by name for the children.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& o,
                                                                            const std::string& path) {
      if (!o.is_object()) return;
      // Builds the path for failure messages: a PlayButton under Canvas in scenes/menu.json is
      // reported as scenes/menu.json/Canvas/PlayButton.
      const std::string here = path + "/" + o.value("name", std::string());
      for (const auto& c : o.value("components", nlohmann::json::array())) {
        const std::string type = c.value("type", std::string());
        if (type == "ButtonUI") {
          ++buttons;
          // A missing field reads as an empty string and so fails like a wrong one.
          EXPECT_EQ(c.value("playSoundEvent", ""), "sounds/events/play_sound") << rel << here;
          EXPECT_EQ(c.value("soundClick", ""), "sounds/click") << rel << here;
        }
        // Plain buttons are refused in scenes only; one in a prefab passes this check.
        if (type == "Button" && rel.rfind("scenes/", 0) == 0) ADD_FAILURE() << rel << here << " is a silent button";
        // Matched against the exact component type, so a popup class is checked only when its name
        // stands in this set.
        static const std::set<std::string> kPopups = {
            "InfoPopup", "ClaimRewardPopup", "DebugPopup", "SettingPopup", "LanguagePopup", "SaveYourProgressPopup", "WinPopup", "LosePopup",
            "ResurrectionPopup", "ContinuePopup", "QuitPopup", "LevelBonusPopup", "LevelPreWinSequencePopup",
            "GetMoreHeartPopup"};
        if (kPopups.count(type)) {
          ++popups;
          EXPECT_TRUE(c.value("isPlaySoundWhenOpen", false)) << rel << here;
          // The lose screen opens with the lose sound, every other popup with the opening sound.
          EXPECT_EQ(c.value("soundOpen", ""), type == "LosePopup" ? "sounds/lose" : "sounds/popup_open") << rel << here;
          EXPECT_EQ(c.value("pauseSoundEvent", ""), "sounds/events/pause_sound") << rel << here;
        }
      }
      for (const auto& ch : o.value("children", nlohmann::json::array())) walk(ch, here);
    };
    // A file with an objects list has several roots; otherwise the whole document is taken as a
    // single root object.
    if (j.contains("objects"))
      for (const auto& o : j["objects"]) walk(o, "");
    else
      walk(j, "");
  }
  // Without these minimums the test would pass when the walk found nothing to check, for example
  // after a change to the folder names or the JSON layout. Ten buttons still fail, eleven pass.
  EXPECT_GT(buttons, 10);
  EXPECT_GE(popups, 12);
}

}  // namespace
