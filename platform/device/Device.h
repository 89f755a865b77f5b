#pragma once
// Device stand-ins: haptics, the store's in-app review flow and the system link opener. Haptics
// and review log what they are asked and keep their state in the preferences store; review
// answers arrive later on the main thread through Dispatch.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Haptics {
 public:
  static void Init();
  static bool HasVibrator();
  static void Vibrate(int64_t milliseconds);
  static void VibratePattern(const std::vector<int64_t>& pattern, int repeat);
  static void Cancel();
  static int ApiLevel();
  /// Pulses requested since the last Reset (tests).
  static const std::vector<int64_t>& History();
  static void Reset();
};

class ReviewFlow {
 public:
  /// Answered later with an error text ("" when a flow was prepared).
  static void Request(std::function<void(std::string error)> answered);
  /// Launches a prepared flow; answered later with an error text ("" when it ran).
  static void Launch(std::function<void(std::string error)> answered);
  /// Scripts the next answers (tests): an error text per request and per launch ("" for success).
  static void ScriptRequestError(std::string error);
  static void ScriptLaunchError(std::string error);
  static int RequestCount();
  static int LaunchCount();
  static void Reset();
};

class LinkOpener {
 public:
  /// Opens an http(s) address with the system's opener (xdg-open), given as one argument, never
  /// through a shell. False when the address is refused or the opener cannot start.
  static bool Open(const std::string& url);
  /// Whether an address may be opened: http or https, no control characters, no leading '-'.
  static bool IsSafeUrl(const std::string& url);
  /// Replaces the opener (tests); nullptr restores the system one.
  static void SetOpener(std::function<bool(const std::vector<std::string>& argv)> opener);
};

/// The device's one identifier (32 lower-case hex digits), shared by analytics, the realtime ingest and
/// the ad layer: made once at random and kept in the data folder as "device_id".
class DeviceId {
 public:
  static const std::string& Get();
};

}  // namespace platform
