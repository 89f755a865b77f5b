#pragma once
// Routines: C++20 coroutines resumed by the player loop after Update.
namespace engine {
class RoutineScheduler {
 public:
  /// Resumes every routine whose wait is over.
  void Tick();
};
}  // namespace engine
