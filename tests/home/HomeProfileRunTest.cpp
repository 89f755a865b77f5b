// The game program run headless as a new player would: a pointer script opens settings, picks French
// in the language chooser and saves it, signs in on the cloud save screen, saves and loads the
// progress back (the home scene starts again), then taps the avatar button, gives a name and France,
// opens the profile and its editor and saves another avatar. A second run over the same folder shows
// all of it kept.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <variant>

#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"

namespace {

// Canvas points (1080x1920) of the shipped layout: the settings button; the language button, French
// and save; the cloud save button, sign in, save, load and the confirmation's yes; the avatar button,
// the name field, the typed name, the country picker, fourteen drags down the list to France, France,
// confirm; the profile's edit button, the berry avatar and the editor's save.
constexpr const char* kScript = R"({"t": 8.5, "tap": [970, 230]}
{"t": 9.2, "tap": [540, 864]}
{"t": 10.0, "tap": [540, 1132]}
{"t": 10.4, "tap": [540, 1456]}
{"t": 11.2, "tap": [540, 1004]}
{"t": 12.0, "tap": [540, 950]}
{"t": 14.0, "tap": [540, 970]}
{"t": 16.0, "tap": [540, 1120]}
{"t": 17.5, "tap": [540, 1140]}
{"t": 24.0, "tap": [110, 400]}
{"t": 24.7, "tap": [540, 760]}
{"t": 24.9, "text": "Player7"}
{"t": 25.1, "tap": [540, 948]}
{"t": 25.5, "drag": [[540, 1540], [540, 1070]], "duration": 0.3}
{"t": 25.95, "drag": [[540, 1540], [540, 1070]], "duration": 0.3}
{"t": 26.4, "drag": [[540, 1540], [540, 1070]], "duration": 0.3}
{"t": 26.85, "drag": [[540, 1540], [540, 1070]], "duration": 0.3}
{"t": 27.3, "drag": [[540, 1540], [540, 1070]], "duration": 0.3}
{"t": 27.75, "drag": [[540, 1540], [540, 1070]], "duration": 0.3}
{"t": 28.2, "drag": [[540, 1540], [540, 1070]], "duration": 0.3}
{"t": 28.65, "drag": [[540, 1540], [540, 1070]], "duration": 0.3}
{"t": 29.1, "drag": [[540, 1540], [540, 1070]], "duration": 0.3}
{"t": 29.55, "drag": [[540, 1540], [540, 1070]], "duration": 0.3}
{"t": 30.0, "drag": [[540, 1540], [540, 1070]], "duration": 0.3}
{"t": 30.45, "drag": [[540, 1540], [540, 1070]], "duration": 0.3}
{"t": 30.9, "drag": [[540, 1540], [540, 1070]], "duration": 0.3}
{"t": 31.35, "drag": [[540, 1540], [540, 1070]], "duration": 0.3}
{"t": 32.1, "tap": [540, 1162]}
{"t": 32.6, "tap": [540, 1300]}
{"t": 33.4, "tap": [540, 1380]}
{"t": 34.2, "tap": [384, 866]}
{"t": 34.7, "tap": [540, 1560]}
)";

std::string StoredText(const programrun::ProgramRun& run, const std::string& key) {
  const auto map = run.Stored();
  auto it = map.find(key);
  return it != map.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second) : "";
}

TEST(HomeProfileRunTest, SettingsLanguageCloudAndProfileAsANewPlayerUsesThemAndASecondRunShowsThem) {
  programrun::ProgramRun run("home_profile");
  ASSERT_EQ(run.Run(kScript, 36, "--seed 3"), 0) << run.Err();
  const std::string out = run.Out();
  const char* order[] = {"popup SettingPopup",       "popup LanguagePopup",    "popup SettingPopup",
                         "popup SaveYourProgressPopup", "popup LoadProgressConfirmPopup", "scene menu",
                         "popup UpdateProfilePopup", "popup ProfilePopup",     "popup EditProfilePopup"};
  size_t at = out.find("scene menu");
  ASSERT_NE(at, std::string::npos) << out;
  for (const char* line : order) {
    const size_t next = out.find(line, at + 1);
    ASSERT_NE(next, std::string::npos) << line << " after offset " << at << " in:\n" << out << run.Err();
    at = next;
  }
  const std::string err = run.Err();
  EXPECT_NE(err.find("Save Data Success"), std::string::npos);
  EXPECT_NE(err.find("Load Data Success"), std::string::npos);
  EXPECT_EQ(err.find("[error]"), std::string::npos) << err;
  EXPECT_EQ(StoredText(run, "user_name"), "Player7");
  EXPECT_EQ(StoredText(run, "user_country_code"), "FR");
  EXPECT_EQ(StoredText(run, "avatar_current_profile_id"), "avatar_berry");
  std::ifstream prefs(run.root / "data" / "prefs.json");
  const auto j = nlohmann::json::parse(prefs, nullptr, false);
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j.value("language_current", ""), "French");

  // the next start: the avatar button goes straight to the profile
  ASSERT_EQ(run.Run(R"({"t": 8.5, "tap": [110, 400]}
)", 10, "--seed 3"), 0) << run.Err();
  EXPECT_NE(run.Out().find("popup ProfilePopup"), std::string::npos) << run.Out();
  EXPECT_EQ(run.Out().find("popup UpdateProfilePopup"), std::string::npos);
  EXPECT_EQ(StoredText(run, "avatar_current_profile_id"), "avatar_berry");
}

}  // namespace
