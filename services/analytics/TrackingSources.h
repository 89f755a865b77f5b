#pragma once
// What analytics reads from features built elsewhere. The decoration data, the daily race and the
// game-mode holder implement these; the analytics side finds them by asset key and falls back to
// neutral values while they are absent.
#include <cstdint>
#include <optional>
#include <string>

namespace game {

/// The room-decoration progress ("room{0}_{1}"); nothing when it cannot be told.
class ITrackingAreasSource {
 public:
  virtual ~ITrackingAreasSource() = default;
  virtual std::optional<std::string> GetAreasName() = 0;
};

/// The daily race: running, and its current level.
class ITrackingRaceSource {
 public:
  virtual ~ITrackingRaceSource() = default;
  virtual bool IsRunning() = 0;
  virtual int32_t LevelCurrent() = 0;
};

/// The current game mode: the number and the id of the level being played.
class ITrackingModeSource {
 public:
  virtual ~ITrackingModeSource() = default;
  virtual int32_t LevelShowedCurrent() = 0;
  virtual int32_t LevelLoopByCurrent() = 0;
};

}  // namespace game
