#include "shell/startup/GameSettings.h"

#include <spdlog/spdlog.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Object.h"
#include "engine/reflect/Registry.h"

namespace game {
namespace {
// The copy is an engine object, whose destructor leaves the object table: it must be destroyed before
// the table is. Statics are destroyed in the reverse order of their construction, so the table is
// touched first, and the holder constructed after it.
std::unique_ptr<GameSettings>& SettingsCopy() {
  [[maybe_unused]] static const size_t tableFirst = engine::Object::LiveCount();
  static std::unique_ptr<GameSettings> copy;
  return copy;
}
int gLoads = 0;
int32_t gTargetFrameRate = 0;
bool gExitRequested = false;
int gExitCode = 0;
std::string gExitMessage;
}  // namespace

void GameSettings::Reflect(engine::TypeBuilder<GameSettings>& t) {
  t.Base<EntityAsset>();
  t.Field("targetFrameRate", &GameSettings::targetFrameRate).Field("isDebug", &GameSettings::isDebug);
}

const GameSettings& GameSettingsStatic::Settings() {
  std::unique_ptr<GameSettings>& settings = SettingsCopy();
  if (settings) return *settings;
  ++gLoads;
  settings = std::make_unique<GameSettings>();
  auto* db = engine::AssetDatabase::Current();
  auto* loaded = db ? db->Load<GameSettings>(kAssetKey) : nullptr;
  if (!loaded) {
    spdlog::warn("[GameSettings] content/{}.json is missing or not a GameSettings; using {} fps, debug off", kAssetKey,
                 settings->targetFrameRate);
  } else {
    settings->targetFrameRate = loaded->targetFrameRate;
    settings->isDebug = loaded->isDebug;
    if (settings->targetFrameRate <= 0 || settings->targetFrameRate > 1000) {
      spdlog::warn("[GameSettings] targetFrameRate {} is out of range; using 60", settings->targetFrameRate);
      settings->targetFrameRate = 60;
    }
  }
  return *settings;
}

int GameSettingsStatic::LoadCount() { return gLoads; }

void GameSettingsStatic::Reset() {
  SettingsCopy().reset();
  gLoads = 0;
}

void FrameRate::SetTarget(int32_t framesPerSecond) { gTargetFrameRate = framesPerSecond; }
int32_t FrameRate::Target() { return gTargetFrameRate; }

void AppExit::Request(int code, std::string message) {
  if (gExitRequested) return;  // the first reason stands
  gExitRequested = true;
  gExitCode = code;
  gExitMessage = std::move(message);
}
bool AppExit::Requested() { return gExitRequested; }
int AppExit::Code() { return gExitCode; }
const std::string& AppExit::Message() { return gExitMessage; }
void AppExit::Reset() {
  gExitRequested = false;
  gExitCode = 0;
  gExitMessage.clear();
}

}  // namespace game
