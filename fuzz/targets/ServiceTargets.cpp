// Remote configuration values, the realtime ingest's settings, the cloud copy of progress and the
// program's pointer scripts.
#include <cmath>
#include <limits>

#include "app/InputScript.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "framework/data/AESStringEncryptor.h"
#include "framework/data/Data.h"
#include "framework/data/DataManager.h"
#include "framework/data/FileDataService.h"
#include "framework/data/LocalStorageSettings.h"
#include "fuzz/targets/FuzzTargets.h"
#include "platform/ingest/IngestSettings.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "services/cloud/SaveGameProgress.h"
#include "services/remoteconfig/RemoteConfigParse.h"

namespace fuzz {

// The input is a remote values file (the data folder's override, or the shipped one); every value
// is then read as each kind a remote variable parses.
int RemoteConfig(const uint8_t* data, size_t size) {
  (void)Sandbox();
  ClearDataFolder();
  const std::string path = engine::DataFolder::File("remote_config.json");
  WriteFile(path, Text(data, size));
  for (const auto& [key, value] : platform::LocalRemoteConfig::ReadValuesFile(path)) {
    Expect(!key.empty(), "a remote key is never empty");
    (void)game::ParseRemoteBool(value);
    (void)game::ParseRemoteInt(value);
    if (auto d = game::ParseRemoteDouble(value)) Expect(std::isfinite(*d), "a remote number is finite");
    if (auto t = game::ParseRemoteDateTime(value)) (void)t->ToIsoString();
  }
  return 0;
}

// The input is the ingest's settings file, ingest.json in the data folder.
int IngestSettings(const uint8_t* data, size_t size) {
  (void)Sandbox();
  ClearDataFolder();
  const std::string path = engine::DataFolder::File("ingest.json");
  WriteFile(path, Text(data, size));
  const platform::IngestSettings s = platform::IngestSettings::FromFile(path);
  Expect(s.timeoutSeconds > 0 && s.timeoutSeconds <= 120 && s.queueCapacity >= 1 && s.queueCapacity <= 10000,
         "the ingest's limits stay within their bounds");
  (void)s.IsUsable();
  return 0;
}

// The input is a cloud copy's document, as the cloud answers a load; it is applied over a store
// that holds one local value.
int CloudCopy(const uint8_t* data, size_t size) {
  StartEngine();
  ClearDataFolder();
  game::LocalStorageSettings settings;
  settings.useEncryption = false;
  auto store = std::make_shared<game::FileDataService>(settings);
  game::Data::Initialize(store);
  game::Data::Set("fuzz_local", 1);
  const std::string before = game::Data::Get();
  const std::string text(Text(data, size));
  if (game::SaveGameProgressHandle::ApplyDocument(text)) {
    // The local progress was kept before it was replaced, and the new store writes back.
    Expect(!game::SaveGameProgressHandle::BackupPath().empty(), "an applied copy keeps the local progress first");
    const std::string after = game::Data::Get();
    Expect(game::Data::Update(after) && game::Data::Get() == after, "an applied copy reads back unchanged");
  } else {
    Expect(game::Data::Get() == before, "a refused copy leaves the local progress as it was");
  }
  (void)game::GameDataJson::FromText(text);
  // The by-hand inspection tool reads the same document from its Base64 text.
  game::PlayerDataConvert convert;
  convert.text = game::AESStringEncryptor::Base64Encode(text);
  (void)convert.Decode();
  game::Data::Initialize(nullptr);
  return 0;
}

// The input is a --input script file, then played into an input queue on game time.
int InputScript(const uint8_t* data, size_t size) {
  const std::string path = InSandbox("input.jsonl", data, size);
  app::InputScript script;
  std::string error;
  if (!script.Load(path, error)) {
    Expect(!error.empty(), "a refused script says why");
    return 0;
  }
  engine::Input input;
  // A few frames, then the rest of the script at once.
  for (int frame = 0; frame < 8 && !script.Done(); ++frame) {
    script.Feed(frame / 60.0, input);
    input.EndFrame();
  }
  // Any finite time is a line's time, however far off: the largest double is past every line.
  script.Feed(std::numeric_limits<double>::max(), input);
  Expect(script.Done(), "a script fed past its last event is done");
  return 0;
}

}  // namespace fuzz
