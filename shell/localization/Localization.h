#pragma once
// Localised text: the twelve languages, the translation tables (one JSON file per language under
// content/localization/, and one per language in each feature folder under it; a key missing in
// a language falls back to English for that key), fonts and material variants per language,
// LocalizedText beside an engine Text, and LocalizationService, which switches the language and
// re-applies every LocalizedText through a shared index variable.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/Text.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"

namespace game {

enum class LanguageType {
  English = 0, Spanish = 1, Portuguese = 2, German = 3, French = 4, Russian = 5,
  Japanese = 6, Korean = 7, Vietnamese = 8, Thai = 9, Indonesian = 10, SimplifiedChinese = 11,
};
inline constexpr int kLanguageCount = 12;

/// The name of a language ("SimplifiedChinese"); "" for a value outside 0-11.
const char* LanguageName(int index);
/// The language of a name, spaces ignored ("Simplified Chinese" reads too).
std::optional<LanguageType> ParseLanguage(const std::string& name);

/// The translation tables. Each language file is read on first use:
///   {"language": "German", "enabled": true, "texts": {"key": "text", ...}}
/// A missing, truncated or hostile file logs "[Localization]" and leaves that language empty.
class LocalizationTables {
 public:
  static std::string CurrentLanguageName();
  static void SetCurrentLanguage(LanguageType language);
  /// Languages whose table loaded and is enabled, in index order.
  static std::vector<std::string> EnabledLanguages();
  static bool IsEnabled(LanguageType language);
  /// The translation of `key` in `language`, else in English; nothing when neither has it.
  static std::optional<std::string> Translate(const std::string& key, LanguageType language);
  /// Forgets the loaded tables and the current language (tests, content reload).
  static void Reset();
};

struct FontData {
  LanguageType languageType = LanguageType::English;
  std::string font;                    // the engine font name
  std::vector<std::string> materials;  // variant k is the same look in every language
};

class FontDataAsset : public EntityAsset {
 public:
  std::vector<FontData> fontDatas;
  /// The font of a language; nullptr outside the table.
  const std::string* GetFont(int languageType) const;
  /// Material `index` of a language; nullptr outside either range.
  const std::string* GetMaterial(int languageType, int index) const;
  /// Position of a material in a language's list, -1 when absent or the language is unknown.
  int GetMaterialIndex(int languageType, const std::string& material) const;
  static void Reflect(engine::TypeBuilder<FontDataAsset>& t);
};

class LocalizedText : public engine::Component {
 public:
  engine::ObjectRef<engine::Text> txtText;
  engine::AssetRef<FontDataAsset> fontData;
  engine::AssetRef<IntVariable> currentLanguage;
  /// The text's material variant (the engine text has no material of its own).
  std::string material;

  std::string lastKey;
  std::vector<std::string> lastArgs;
  std::string currentFont;
  int materialDefaultIndex = -1;
  bool isInit = false;

  engine::Text* Text() const { return txtText.Get(); }

  void Init();
  void SetText(const std::string& key, const std::vector<std::string>& args, engine::Color colorCode = {0, 0, 0, 0});
  void SetText(const std::string& key, engine::Color colorCode = {0, 0, 0, 0});
  void ApplyLocalization(const std::string& key, const std::vector<std::string>& args, engine::Color colorCode);
  std::string GetTextWithKey(const std::string& key, const std::vector<std::string>& formation = {},
                             std::optional<LanguageType> overrideLanguage = std::nullopt) const;
  /// The editor text cleaned into a key: line breaks with their surrounding blanks become one
  /// space, tags are removed.
  static std::string KeyFromEditorText(const std::string& text);

  void Awake() override;
  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<LocalizedText>& t);

 private:
  int LanguageIndex() const;
  Subscription languageSub_;
};

class LocalizationService : public SceneEntity {
 public:
  engine::AssetRef<IntVariable> currentLanguage;
  engine::AssetRef<IntGameEvent> onLanguageChange;
  LanguageType languageTypeTest = LanguageType::English;

  static LanguageType CurrentLanguage();
  void ChangeLanguage(int languageIndex);
  std::vector<std::string> ListLanguages() const { return LocalizationTables::EnabledLanguages(); }
  void ChangeLan() { ChangeLanguage(int(languageTypeTest)); }

  void Awake() override;
  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<LocalizationService>& t);

 private:
  Subscription changeSub_;
};

/// Shows `format` with `args` on `text`: through its LocalizedText when it has one (the format is
/// then a translation key), else formatted as it stands.
void ShowFormattedText(engine::Text* text, const std::string& format, const std::vector<std::string>& args = {});

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::FontData> : game::RecordCodec<game::FontData, Codec<game::FontData>> {
  using R = game::FontData;
  static auto Fields() {
    return std::make_tuple(game::F("languageType", &R::languageType), game::F("font", &R::font),
                           game::F("materials", &R::materials));
  }
};
}  // namespace engine
