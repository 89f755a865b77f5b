// The progress file and the plain store below it.
#include <fstream>
#include <sstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "framework/data/AESStringEncryptor.h"
#include "framework/data/DataValue.h"
#include "framework/data/FileDataService.h"
#include "framework/data/LocalStorageSettings.h"
#include "fuzz/targets/FuzzTargets.h"
#include "jigsaw/JigsawSave.h"

namespace fuzz {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every conversion a caller of Data::Get may ask of a stored value.
void ConvertEveryWay(const game::DataValue& v) {
  (void)game::ConvertTo<bool>(v);
  (void)game::ConvertTo<int32_t>(v);
  (void)game::ConvertTo<int64_t>(v);
  (void)game::ConvertTo<uint32_t>(v);
  (void)game::ConvertTo<uint64_t>(v);
  (void)game::ConvertTo<float>(v);
  (void)game::ConvertTo<double>(v);
  (void)game::ConvertTo<std::string>(v);
  (void)game::ConvertTo<game::DateTime>(v);
  (void)game::ConvertTo<game::StringList>(v);
  (void)game::ConvertTo<nlohmann::json>(v);
}

// A store that was read is written in a form that reads back to the same store.
void ExpectRoundTrip(const std::string& exported) {
  game::FileDataService::Map again;
  bool isNull = false;
  std::string error;
  Expect(game::FileDataService::Parse(exported, again, isNull, error), "a written store parses again");
  Expect(game::FileDataService::Serialize(again) == exported, "a written store reads back to the same text");
}

const game::LocalStorageSettings& ShippedSettings() {
  StartEngine();
  static game::LocalStorageSettings* settings =
      engine::Engine::Current()->assets().Load<game::LocalStorageSettings>("settings/local_storage");
  Expect(settings != nullptr && settings->useEncryption, "the shipped storage settings load (encrypted)");
  return *settings;
}

}  // namespace

namespace {

// Loads the progress file holding `file` as the game does at start-up, and checks what it promises.
void LoadProgressFile(const game::LocalStorageSettings& settings, std::string_view file) {
  ClearDataFolder();
  WriteFile(engine::DataFolder::File(settings.fileName), file);
  game::FileDataService service(settings);
  if (!service.backupPath().empty()) {
    // An unreadable file is never lost: it is kept, byte for byte, and the store starts empty.
    Expect(service.size() == 0, "an unreadable file gives an empty store");
    Expect(ReadAll(service.backupPath()) == file, "an unreadable file is kept as it was");
    return;
  }
  Expect(service.canSave(), "a file that was read does not block saving");
  const std::string exported = service.Export();
  ExpectRoundTrip(exported);
  // What is saved is read back by the next start.
  Expect(service.Save(), "the store saves");
  game::FileDataService next(settings);
  Expect(next.backupPath().empty() && next.Export() == exported, "a saved store loads back unchanged");
}

}  // namespace

// The input is the whole progress file as found at start-up (encrypted, as shipped); then the input
// as the text inside a file encrypted with the shipped key, so that what follows the decryption is
// fuzzed too.
int Progress(const uint8_t* data, size_t size) {
  const game::LocalStorageSettings& settings = ShippedSettings();
  LoadProgressFile(settings, Text(data, size));
  static const game::AESStringEncryptor cipher(settings.EffectiveKey(), settings.EffectiveIV());
  if (auto file = cipher.Encrypt(Text(data, size))) LoadProgressFile(settings, *file);
  return 0;
}

// The input is the plain store text, as Data::Update and a cloud copy hand it over.
int Store(const uint8_t* data, size_t size) {
  game::FileDataService::Map store;
  bool isNull = false;
  std::string error;
  if (!game::FileDataService::Parse(Text(data, size), store, isNull, error)) {
    Expect(!error.empty(), "a refused store says why");
    return 0;
  }
  for (const auto& [key, value] : store) ConvertEveryWay(value);
  ExpectRoundTrip(game::FileDataService::Serialize(store));
  return 0;
}

// The input is a jigsaw board's record, one text value of the store (it may come from another
// device's cloud copy). A record that reads is written back in a form that reads to the same record.
int JigsawSave(const uint8_t* data, size_t size) {
  std::string error;
  const auto save = game::JigsawSave::Parse(std::string(Text(data, size)), error);
  if (!save) {
    Expect(!error.empty(), "a refused record says why");
    return 0;
  }
  Expect(save->pieceQuantity >= 0 && save->pieceQuantity <= game::JigsawSave::kMaxPieces, "the piece count is within the board");
  const std::string written = save->ToJson();
  const auto again = game::JigsawSave::Parse(written, error);
  Expect(again && again->ToJson() == written, "a written record reads back the same");
  return 0;
}

}  // namespace fuzz
