/*
 * Turns text keys into the player's language and keeps visible texts in step with it. Tables are
 * read lazily into one process-wide state, and a lookup falls back from the requested language to
 * English and then to the key itself. A language change goes from ChangeLanguage into the shared
 * index variable, whose listeners make subscribed LocalizedTexts resolve their last key again and
 * pick the matching font and material. Language values index the names, the tables and the font
 * data alike, so the order must agree in all three.
 */
#include "shell/localization/Localization.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "shell/localization/TextFormat.h"

namespace game {
namespace {
// Indexed by LanguageType, so the order must follow that enum. An entry is also the table's file
// name and the stored preference, so renaming one orphans files and saved choices. Entries hold no
// spaces because ParseLanguage strips them from its input before comparing.
constexpr std::array<const char*, kLanguageCount> kNames = {
    "English", "Spanish", "Portuguese", "German", "French", "Russian",
    "Japanese", "Korean", "Vietnamese", "Thai", "Indonesian", "SimplifiedChinese"};
// A table bigger than this is not a translation table.
constexpr size_t kMaxTableBytes = 4 << 20;

// One language's cached table. loaded means a read was attempted, not that it succeeded: after a
// failed main read loaded is true, enabled is false and texts is empty.
struct Table {
  bool loaded = false;
  bool enabled = false;
  std::unordered_map<std::string, std::string> texts;
};
struct Tables {
  std::array<Table, kLanguageCount> tables;
  LanguageType current = LanguageType::English;
  bool currentRead = false;  // the player's choice is read from the preferences on first use
};
// The player's language, kept across runs in the preferences store (as the device's table
// service keeps it); a missing or unknown value means English.
constexpr const char* kLanguagePreference = "language_current";
// Built on the first call, so it does not depend on the initialisation order of other statics. The
// array never moves its elements, which lets Translate hold one table while loading English.
Tables& State() {
  static Tables s;
  return s;
}

// Reads one table file into t; false when the file is missing or is not a translation table.
// A key the table already holds keeps its first text (the main table comes first).
bool ReadTable(const std::string& path, const std::string& name, Table& t, bool isMain) {
  // Read to its size (a table is a few kilobytes), refused past the cap.
  engine::FileRead read = engine::ReadFileSafe(path, kMaxTableBytes);
  if (read.missing()) {
    // A feature folder may lack a file for this language, so only a missing main table is logged.
    if (isMain) spdlog::warn("[Localization] table '{}' is missing", path);
    return false;
  }
  if (!read.ok()) {
    spdlog::warn("[Localization] table '{}' cannot be read ({}); ignored", path, read.error);
    return false;
  }
  nlohmann::json j = nlohmann::json::parse(read.text, nullptr, false);
  if (!j.is_object() || !j.contains("texts") || !j["texts"].is_object()) {
    spdlog::warn("[Localization] table '{}' is not a translation table; ignored", path);
    return false;
  }
  // A missing flag counts as enabled, while a flag of another type, such as the string "true",
  // counts as disabled. Feature tables cannot change it.
  if (isMain) t.enabled = !j.contains("enabled") || (j["enabled"].is_boolean() && j["enabled"].get<bool>());
  for (auto& [key, value] : j["texts"].items()) {
    if (!value.is_string()) {
      spdlog::warn("[Localization] {}: '{}' is not a text; skipped", name, key);
      continue;
    }
    if (!t.texts.emplace(key, value.get<std::string>()).second)
      spdlog::warn("[Localization] {}: '{}' in '{}' is already defined; the first text is kept", name, key, path);
  }
  return true;
}

// A language's texts: its main table "localization/<Language>.json", then the feature tables
// "localization/<feature>/<Language>.json" of every subfolder, in name order. Each feature keeps
// its own texts next to the others; a language is enabled by its main table.
Table& Load(LanguageType language) {
  Table& t = State().tables[size_t(language)];
  if (t.loaded) return t;
  // Set before reading, so a missing or broken table is tried once and not again on each lookup
  // until Reset.
  t.loaded = true;
  const std::string name = kNames[size_t(language)];
  engine::AssetDatabase* db = engine::AssetDatabase::Current();
  if (!db) {
    spdlog::warn("[Localization] no content folder; '{}' is empty", name);
    return t;
  }
  // Without a usable main table the feature folders are not read, so the language stays empty even
  // where a feature has texts for it.
  if (!ReadTable(db->PathOf("localization/" + name + ".json"), name, t, true)) return t;
  std::vector<std::filesystem::path> features;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(db->PathOf("localization"), ec))
    if (e.is_directory(ec)) features.push_back(e.path());
  // Directory iteration has no defined order. Sorting makes the winner of a duplicate key
  // predictable: if folders "a" and "b" both define it, the text of "a" stays, unless the main
  // table already has the key.
  std::sort(features.begin(), features.end());
  for (const auto& folder : features) ReadTable((folder / (name + ".json")).string(), name, t, false);
  return t;
}
}  // namespace

const char* LanguageName(int index) { return index >= 0 && index < kLanguageCount ? kNames[size_t(index)] : ""; }

std::optional<LanguageType> ParseLanguage(const std::string& name) {
  std::string compact;
  for (char c : name)
    if (c != ' ') compact += c;
  for (size_t i = 0; i < kNames.size(); ++i)
    if (compact == kNames[i]) return LanguageType(i);
  return std::nullopt;
}

std::string LocalizationTables::CurrentLanguageName() {
  Tables& s = State();
  if (!s.currentRead) {
    s.currentRead = true;
    s.current = ParseLanguage(engine::Preferences::GetString(kLanguagePreference, kNames[0])).value_or(LanguageType::English);
  }
  return kNames[size_t(s.current)];
}
void LocalizationTables::SetCurrentLanguage(LanguageType language) {
  Tables& s = State();
  s.currentRead = true;
  if (s.current == language && engine::Preferences::HasKey(kLanguagePreference)) return;
  s.current = language;
  engine::Preferences::SetString(kLanguagePreference, kNames[size_t(language)]);
  engine::Preferences::Save();
}
bool LocalizationTables::IsEnabled(LanguageType language) { return Load(language).enabled; }
std::vector<std::string> LocalizationTables::EnabledLanguages() {
  std::vector<std::string> out;
  for (int i = 0; i < kLanguageCount; ++i)
    if (IsEnabled(LanguageType(i))) out.push_back(kNames[size_t(i)]);
  return out;
}
// Does not look at the enabled flag: a disabled language still supplies its texts. The fallback is
// per key, so a partly translated table mixes in English lines.
std::optional<std::string> LocalizationTables::Translate(const std::string& key, LanguageType language) {
  const Table& t = Load(language);
  if (auto it = t.texts.find(key); it != t.texts.end()) return it->second;
  if (language != LanguageType::English) {
    const Table& en = Load(LanguageType::English);
    if (auto it = en.texts.find(key); it != en.texts.end()) return it->second;
  }
  return std::nullopt;
}
// Leaves the preference alone, so the next query reads the saved language again and tables reload
// on demand.
void LocalizationTables::Reset() { State() = Tables{}; }

// ---- fonts ----

const std::string* FontDataAsset::GetFont(int language) const {
  // The position in fontDatas is the language; the languageType stored in an entry is not
  // consulted.
  if (language < 0 || size_t(language) >= fontDatas.size()) return nullptr;
  const std::string& f = fontDatas[size_t(language)].font;
  return f.empty() ? nullptr : &f;
}
const std::string* FontDataAsset::GetMaterial(int language, int index) const {
  if (language < 0 || size_t(language) >= fontDatas.size()) return nullptr;
  const auto& m = fontDatas[size_t(language)].materials;
  if (index < 0 || size_t(index) >= m.size()) return nullptr;
  return &m[size_t(index)];
}
int FontDataAsset::GetMaterialIndex(int language, const std::string& material) const {
  if (language < 0 || size_t(language) >= fontDatas.size()) {
    spdlog::error("{} doesn't exsit", material);
    return -1;
  }
  const auto& m = fontDatas[size_t(language)].materials;
  for (size_t i = 0; i < m.size(); ++i)
    if (m[i] == material) return int(i);
  return -1;
}
void FontDataAsset::Reflect(engine::TypeBuilder<FontDataAsset>& t) { t.Field("fontDatas", &FontDataAsset::fontDatas); }

// ---- LocalizedText ----

std::string LocalizedText::KeyFromEditorText(const std::string& text) {
  // A run of white space holding a line break becomes one space; then markup tags "<...>" go.
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  std::string joined;
  joined.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (!space(text[i])) {
      joined += text[i++];
      continue;
    }
    size_t end = i;
    bool lineBreak = false;
    while (end < text.size() && space(text[end])) lineBreak |= text[end++] == '\n';
    joined.append(lineBreak ? std::string(" ") : text.substr(i, end - i));
    i = end;
  }
  std::string out;
  out.reserve(joined.size());
  for (size_t i = 0; i < joined.size(); ++i) {
    if (joined[i] == '<') {
      size_t close = joined.find('>', i + 1);
      // A '<' with no later '>' is ordinary text and is kept, as in "3 < 5".
      if (close != std::string::npos) {
        i = close;
        continue;
      }
    }
    out += joined[i];
  }
  return out;
}

// The variable's value is returned unchecked and may lie outside 0-11, so the users of this index
// check the range themselves.
int LocalizedText::LanguageIndex() const {
  if (currentLanguage) return currentLanguage->_value;
  return int(LocalizationService::CurrentLanguage());
}

void LocalizedText::Init() {
  if (isInit) return;
  // Set first, so the component lookup, the warning and the subscription happen once, however many
  // entry points call Init.
  isInit = true;
  if (!txtText.Get() && gameObject()) txtText.Set(gameObject()->GetComponent<engine::Text>());
  engine::Text* text = txtText.Get();
  if (!text) {
    spdlog::warn("[LocalizedText] '{}' has no text component; disabled", gameObject() ? gameObject()->Path() : "");
    SetEnabled(false);
    return;
  }
  currentFont = text->font;
  // Taken once, while material still holds the authored name; ApplyLocalization overwrites it
  // later. If English lists "plain" and "outline" and the text uses "outline", the index is 1, and
  // each language then takes its own material 1.
  materialDefaultIndex = fontData ? fontData->GetMaterialIndex(int(LanguageType::English), material) : -1;
  if (currentLanguage) {
    // The callback captures this, so the subscription must not outlive the component; OnDestroy
    // drops it. The all-zero colour keeps whatever colour the text has.
    languageSub_ = currentLanguage->Listen([this](const int32_t&) {
      if (lastKey.empty()) return;
      ApplyLocalization(lastKey, lastArgs, {0, 0, 0, 0});
    });
  }
}

void LocalizedText::Awake() {
  Init();
  if (engine::Text* text = txtText.Get()) ApplyLocalization(KeyFromEditorText(text->text()), {}, {0, 0, 0, 0});
}

void LocalizedText::OnDestroy() { languageSub_.Reset(); }

void LocalizedText::SetText(const std::string& key, const std::vector<std::string>& args, engine::Color colorCode) {
  Init();
  ApplyLocalization(key, args, colorCode);
}
void LocalizedText::SetText(const std::string& key, engine::Color colorCode) {
  Init();
  ApplyLocalization(key, {}, colorCode);
}

std::string LocalizedText::GetTextWithKey(const std::string& key, const std::vector<std::string>& formation,
                                          std::optional<LanguageType> overrideLanguage) const {
  if (key.empty()) return {};
  LanguageType lang = overrideLanguage.value_or(LocalizationService::CurrentLanguage());
  if (!overrideLanguage) {
    // The shared variable outranks the stored language; an index outside the range leaves the
    // stored one in force.
    const int index = LanguageIndex();
    if (index >= 0 && index < kLanguageCount) lang = LanguageType(index);
  }
  // A key without a translation stands in for it and is still formatted: "Level {0}" with "3"
  // shows "Level 3".
  std::string result = LocalizationTables::Translate(key, lang).value_or(key);
  if (!formation.empty()) result = FormatText(result, formation);
  if (result == key) spdlog::warn("{} have no localization", key);
  return result;
}

void LocalizedText::ApplyLocalization(const std::string& key, const std::vector<std::string>& args,
                                      engine::Color colorCode) {
  Init();
  engine::Text* text = txtText.Get();
  if (!text) return;
  try {
    text->SetText(GetTextWithKey(key, args));
    if (!(colorCode == engine::Color{0, 0, 0, 0})) text->color = colorCode;
    // Remembered before the font part, so a text without font data still follows language changes.
    // When the listener calls, key and args refer to these very members, and the self-assignments
    // leave them unchanged.
    lastKey = key;
    lastArgs = args;
    const int lang = LanguageIndex();
    if (!fontData) return;
    if (const std::string* font = fontData->GetFont(lang))
      text->font = *font;
    else
      spdlog::error("Font is null");
    if (const std::string* m = fontData->GetMaterial(lang, materialDefaultIndex)) {
      material = *m;
    } else {
      spdlog::error("[Font Error] IndexOutOfRange\nLanguage: {}\nMaterial Index: {}\nObject: {}", LanguageName(lang),
                    materialDefaultIndex, gameObject() ? gameObject()->Name() : "");
      material.clear();  // the font's default material
    }
  } catch (const std::exception& e) {
    spdlog::error("[LocalizedText] '{}': {}", key, e.what());
  }
}

void LocalizedText::Reflect(engine::TypeBuilder<LocalizedText>& t) {
  t.Field("txtText", &LocalizedText::txtText)
      .Field("fontData", &LocalizedText::fontData)
      .Field("currentLanguage", &LocalizedText::currentLanguage)
      .Field("material", &LocalizedText::material);
}

// ---- service ----

LanguageType LocalizationService::CurrentLanguage() {
  return ParseLanguage(LocalizationTables::CurrentLanguageName()).value_or(LanguageType::English);
}

void LocalizationService::Awake() {
  SceneEntity::Awake();
  // Publishes the saved language first, so the shared variable starts from the player's choice and
  // not from its asset value.
  if (currentLanguage) currentLanguage->SetValue(int(CurrentLanguage()));
  if (onLanguageChange) changeSub_ = onLanguageChange->Listen([this](const int32_t& i) { ChangeLanguage(i); });
}

void LocalizationService::OnDestroy() {
  SceneEntity::OnDestroy();
  changeSub_.Reset();
}

void LocalizationService::ChangeLanguage(int languageIndex) {
  if (languageIndex < 0 || languageIndex >= kLanguageCount) {
    spdlog::warn("[LocalizationService] language index {} is outside 0-{}; ignored", languageIndex, kLanguageCount - 1);
    return;
  }
  const auto language = LanguageType(languageIndex);
  // Storing comes before the variable write, so a listener that asks CurrentLanguage while being
  // notified already gets the stored choice.
  if (LocalizationTables::IsEnabled(language)) LocalizationTables::SetCurrentLanguage(language);
  if (currentLanguage) currentLanguage->SetValue(languageIndex);
}

void LocalizationService::Reflect(engine::TypeBuilder<LocalizationService>& t) {
  t.Field("currentLanguage", &LocalizationService::currentLanguage)
      .Field("onLanguageChange", &LocalizationService::onLanguageChange)
      .Field("languageTypeTest", &LocalizationService::languageTypeTest);
  t.Method("ChangeLan", &LocalizationService::ChangeLan);
}

void ShowFormattedText(engine::Text* text, const std::string& format, const std::vector<std::string>& args) {
  if (!text) return;
  // The early return matters: formatting here as well would overwrite the translated text.
  if (auto* loc = text->GetComponent<LocalizedText>()) {
    loc->SetText(format, args);
    return;
  }
  text->SetText(FormatText(format, args));
}

}  // namespace game
