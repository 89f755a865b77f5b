#include "shell/startup/GameSettings.h"

#include <spdlog/spdlog.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/Registry.h"

namespace game {
namespace {
std::unique_ptr<GameSettings> gSettings;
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
  if (gSettings) return *gSettings;
  ++gLoads;
  gSettings = std::make_unique<GameSettings>();
  auto* db = engine::AssetDatabase::Current();
  auto* loaded = db ? db->Load<GameSettings>(kAssetKey) : nullptr;
  if (!loaded) {
    spdlog::warn("[GameSettings] content/{}.json is missing or not a GameSettings; using {} fps, debug off", kAssetKey,
                 gSettings->targetFrameRate);
  } else {
    gSettings->targetFrameRate = loaded->targetFrameRate;
    gSettings->isDebug = loaded->isDebug;
    if (gSettings->targetFrameRate <= 0 || gSettings->targetFrameRate > 1000) {
      spdlog::warn("[GameSettings] targetFrameRate {} is out of range; using 60", gSettings->targetFrameRate);
      gSettings->targetFrameRate = 60;
    }
  }
  return *gSettings;
}

int GameSettingsStatic::LoadCount() { return gLoads; }

void GameSettingsStatic::Reset() {
  gSettings.reset();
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
