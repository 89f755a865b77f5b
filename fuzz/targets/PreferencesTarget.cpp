// The preferences file, prefs.json, and the readers of what it holds.
#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "fuzz/targets/FuzzTargets.h"
#include "platform/notifications/LocalNotifications.h"

namespace fuzz {

// The input is the whole prefs.json as found at start-up.
int Preferences(const uint8_t* data, size_t size) {
  (void)Sandbox();
  ClearDataFolder();
  WriteFile(engine::DataFolder::File("prefs.json"), Text(data, size));
  engine::Preferences::Reload();
  // Every stored key read as each kind a caller asks for.
  nlohmann::json doc;
  std::string error;
  if (engine::ParseJson(Text(data, size), doc, error) && doc.is_object()) {
    for (const auto& [key, value] : doc.items()) {
      (void)engine::Preferences::GetInt(key, 7);
      (void)engine::Preferences::GetFloat(key, 7);
      (void)engine::Preferences::GetString(key, "seven");
    }
  }
  // The stored notices are a list inside one preference.
  (void)platform::LocalNotifications::Pending();
  // A change is saved and read back by the next start.
  engine::Preferences::SetInt("fuzz_written", 1);
  Expect(engine::Preferences::Save(), "the preferences save");
  engine::Preferences::Reload();
  Expect(engine::Preferences::GetInt("fuzz_written", 0) == 1, "a saved preference reads back");
  return 0;
}

}  // namespace fuzz
