#pragma once
// GameSettings: the frame rate and the debug flag, one asset ("game_settings" in the catalogue).
// GameSettingsStatic reads it once per process and keeps a copy; a missing or bad asset is logged
// with "[GameSettings]" and the defaults stand.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"

namespace game {

class GameSettings : public EntityAsset {
 public:
  int32_t targetFrameRate = 60;
  bool isDebug = false;

  int32_t TargetFrameRate() const { return targetFrameRate; }
  bool IsDebug() const { return isDebug; }

  static void Reflect(engine::TypeBuilder<GameSettings>& t);
};

class GameSettingsStatic {
 public:
  /// The content key of the settings asset.
  static constexpr const char* kAssetKey = "settings/game_settings";
  /// The settings, read on first use and kept for the process.
  static const GameSettings& Settings();
  static int32_t TargetFramerate() { return Settings().TargetFrameRate(); }
  static bool IsDebug() { return Settings().IsDebug(); }
  /// How many times the asset was read (once per process; tests look).
  static int LoadCount();
  /// Forgets the copy so the next read loads again (tests).
  static void Reset();
};

/// The frame rate the window loop paces itself to; 0 or less: as fast as it can.
class FrameRate {
 public:
  static void SetTarget(int32_t framesPerSecond);
  static int32_t Target();
};

/// A request from the game to end the program, with an exit code and a message for the player.
class AppExit {
 public:
  static void Request(int code, std::string message);
  static bool Requested();
  static int Code();
  static const std::string& Message();
  static void Reset();
};

}  // namespace game
