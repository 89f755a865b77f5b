// The shipped sounds, language tables and font table load and hang together.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "shell/localization/Localization.h"
#include "shell/sound/SoundData.h"

using namespace game;

namespace {
class ContentTest : public uikittest::ServicesTest {};
}  // namespace

TEST_F(ContentTest, EverySoundHasClipsThatPlay) {
  int sounds = 0;
  const auto root = std::filesystem::path(engine().assets().contentRoot()) / "sounds";
  for (const auto& e : std::filesystem::directory_iterator(root)) {
    if (e.path().extension() != ".json") continue;
    const std::string key = "sounds/" + e.path().stem().string();
    auto* s = engine().assets().Load<SoundData>(key);
    ASSERT_NE(s, nullptr) << key;
    ASSERT_FALSE(s->audioClips.empty()) << key;
    for (auto& c : s->audioClips) {
      ASSERT_TRUE(c) << key;
      if (c->generated()) {
        EXPECT_GT(c->length(), 0) << key;
        continue;
      }
      // A written clip: a WAV file of the content with more than its header.
      const auto file = std::filesystem::path(engine().assets().contentRoot()) / c->path;
      std::error_code ec;
      EXPECT_GT(std::filesystem::file_size(file, ec), 44u) << key << ": " << c->path;
      EXPECT_FALSE(ec) << key << ": " << c->path;
    }
    ++sounds;
  }
  EXPECT_GT(sounds, 0);
  EXPECT_TRUE(engine().assets().Load<SoundData>("sounds/music_menu")->loop);
}

// Every feature folder under content/localization holds all twelve tables with the same keys, and
// no key is defined in two places (a second definition would be silently ignored).
TEST_F(ContentTest, FeatureTablesCoverEveryLanguageWithOneDefinitionPerKey) {
  const auto root = std::filesystem::path(engine().assets().contentRoot()) / "localization";
  auto keysOf = [](const std::filesystem::path& file) {
    std::set<std::string> keys;
    std::ifstream in(file);
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_object() && j.contains("texts") && j["texts"].is_object())
      for (auto& [k, v] : j["texts"].items()) keys.insert(k);
    return keys;
  };
  std::map<std::string, std::string> owner;  // key -> the table that defines it
  auto claim = [&](const std::set<std::string>& keys, const std::string& table) {
    for (const auto& k : keys) {
      auto [it, fresh] = owner.emplace(k, table);
      EXPECT_TRUE(fresh) << "'" << k << "' is defined in " << it->second << " and " << table;
    }
  };
  claim(keysOf(root / "English.json"), "English.json");
  for (const auto& e : std::filesystem::directory_iterator(root)) {
    if (!e.is_directory()) continue;
    const auto english = keysOf(e.path() / "English.json");
    EXPECT_FALSE(english.empty()) << e.path();
    claim(english, e.path().filename().string());
    for (int i = 0; i < kLanguageCount; ++i)
      EXPECT_EQ(keysOf(e.path() / (std::string(LanguageName(i)) + ".json")), english) << e.path() << " " << LanguageName(i);
  }
}

TEST_F(ContentTest, AllTwelveLanguagesLoadAndFallBackToEnglish) {
  LocalizationTables::Reset();
  EXPECT_EQ(LocalizationTables::EnabledLanguages().size(), size_t(kLanguageCount));
  for (int i = 0; i < kLanguageCount; ++i) {
    // Every language answers every English key: its own text or the English one.
    for (const char* key : {"menu_play", "level_label", "notification_hearts_full_message", "game_title"})
      EXPECT_TRUE(LocalizationTables::Translate(key, LanguageType(i))) << LanguageName(i) << " " << key;
  }
  EXPECT_EQ(*LocalizationTables::Translate("Play", LanguageType::German), "Spielen");
  EXPECT_EQ(*LocalizationTables::Translate("menu_play", LanguageType::Japanese), "\u30d7\u30ec\u30a4");
  auto* fonts = engine().assets().Load<FontDataAsset>("fonts/font_data");
  ASSERT_NE(fonts, nullptr);
  EXPECT_EQ(fonts->fontDatas.size(), size_t(kLanguageCount));
  LocalizationTables::Reset();
}
