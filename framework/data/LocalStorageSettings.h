#pragma once
// Settings of the progress file. The AES key and IV texts are settings, not code: they come from
// this asset's fields, and the environment variables GAME_DATA_AES_KEY and GAME_DATA_AES_IV take
// precedence when set. Their values are never logged.
#include <string>

#include "engine/assets/Asset.h"
#include "engine/reflect/FieldTypes.h"

namespace game {

class LocalStorageSettings : public engine::Asset {
 public:
  std::string fileName = "data.dat";
  bool useEncryption = true;
  std::string aesKey;
  std::string aesIV;
  bool autoSaveOnSet = false;

  static constexpr const char* kKeyEnvironment = "GAME_DATA_AES_KEY";
  static constexpr const char* kIvEnvironment = "GAME_DATA_AES_IV";

  /// The key text in effect: the environment's when set, else the field's.
  std::string EffectiveKey() const;
  std::string EffectiveIV() const;

  static void Reflect(engine::TypeBuilder<LocalStorageSettings>& t);
};

}  // namespace game
