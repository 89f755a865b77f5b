#pragma once
// Game time. The player loop advances it; Time gives static read access to the running engine's.
#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0;               // scaled seconds since start
  double unscaledTime = 0;
  double fixedTime = 0;
  float deltaTime = 0;           // scaled, clamped to maximumDeltaTime
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;  // 50 Hz
  float maximumDeltaTime = 1.0f / 3.0f;  // cap on scaled time consumed in one frame (catch-up cap)
  float timeScale = 1;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static double time();
  static double unscaledTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int64_t frameCount();
  static TimeState& State();
  /// Installs the state read by the static accessors (the engine does this).
  static void Install(TimeState* state);
};

}  // namespace engine
