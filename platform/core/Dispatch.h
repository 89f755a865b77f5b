#pragma once
// How platform stand-ins answer: never synchronously inside the request, always later on the main
// thread. `Dispatch::After(seconds, fn)` schedules on the stand-ins' own virtual clock, which the
// game advances once per frame with `Dispatch::Tick(unscaledDelta)` (tests advance it by hand);
// due callbacks are handed to the poster — the game's main-thread queue — or run by Tick itself
// when no poster is set. Work from other threads goes through `Dispatch::Post`, which is locked.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class Dispatch {
 public:
  using Task = std::function<void()>;
  using Poster = std::function<void(Task)>;

  /// Routes due work into the game's main-thread queue (nullptr: Tick runs it directly).
  static void SetPoster(Poster poster);
  /// Queues `task` for the main thread; safe from any thread.
  static void Post(Task task);
  /// Runs `task` on the main thread after `seconds` of the stand-ins' clock (0: next Tick).
  /// Returns an id for Cancel.
  static uint64_t After(double seconds, Task task);
  static void Cancel(uint64_t id);
  /// Advances the clock, posts what fell due (in due order), then runs posted work when there is
  /// no poster. Call once per frame on the main thread.
  static void Tick(double unscaledDelta);
  /// Seconds on the stand-ins' clock.
  static double Now();
  /// Drops everything pending and resets the clock (tests).
  static void Reset();
  /// Number of timed tasks not yet due.
  static size_t PendingCount();
};

}  // namespace platform
