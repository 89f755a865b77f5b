/*
 * Resolves the key and IV texts afresh on each call, preferring the environment to the asset's
 * fields, and registers those fields under their names.
 */
#include "framework/data/LocalStorageSettings.h"

#include <cstdlib>

#include "engine/reflect/Registry.h"

namespace game {
namespace {
std::string FromEnvironmentOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  // A variable set to empty text counts as unset, so it cannot blank out the field's value.
  return v && *v ? std::string(v) : fallback;
}
}  // namespace

std::string LocalStorageSettings::EffectiveKey() const { return FromEnvironmentOr(kKeyEnvironment, aesKey); }
std::string LocalStorageSettings::EffectiveIV() const { return FromEnvironmentOr(kIvEnvironment, aesIV); }

void LocalStorageSettings::Reflect(engine::TypeBuilder<LocalStorageSettings>& t) {
  t.Field("fileName", &LocalStorageSettings::fileName)
      .Field("useEncryption", &LocalStorageSettings::useEncryption)
      .Field("aesKey", &LocalStorageSettings::aesKey)
      .Field("aesIV", &LocalStorageSettings::aesIV)
      .Field("autoSaveOnSet", &LocalStorageSettings::autoSaveOnSet);
}

}  // namespace game
