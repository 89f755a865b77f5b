/*
 * Keeps a virtual clock and two queues for deferred callbacks. After puts a task in the timed
 * list, Post puts one in the locked posted list, and Tick advances the clock, takes out what is
 * due and passes both to the poster, or runs them itself when there is none.
 */
#include "platform/core/Dispatch.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>

namespace platform {
namespace {
struct Timed {
  // A moment on the clock, not a delay: After(0.25) at 2.0 gives 2.25.
  double due;
  uint64_t id;
  Dispatch::Task task;
};

struct State {
  std::mutex lock;  // guards `posted` only; everything else is main-thread
  std::vector<Dispatch::Task> posted;
  std::vector<Timed> timed;
  Dispatch::Poster poster;
  double now = 0;
  uint64_t nextId = 1;
};

State& S() {
  static State s;
  return s;
}

void RunSafely(const Dispatch::Task& t) {
  try {
    t();
  } catch (const std::exception& e) {
    spdlog::error("[Dispatch] a platform callback threw: {}", e.what());
  } catch (...) {
    spdlog::error("[Dispatch] a platform callback threw");
  }
}
}  // namespace

void Dispatch::SetPoster(Poster poster) { S().poster = std::move(poster); }

void Dispatch::Post(Task task) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  s.posted.push_back(std::move(task));
}

uint64_t Dispatch::After(double seconds, Task task) {
  State& s = S();
  uint64_t id = s.nextId++;
  s.timed.push_back({s.now + std::max(0.0, seconds), id, std::move(task)});
  return id;
}

void Dispatch::Cancel(uint64_t id) {
  auto& t = S().timed;
  t.erase(std::remove_if(t.begin(), t.end(), [id](const Timed& x) { return x.id == id; }), t.end());
}

void Dispatch::Tick(double unscaledDelta) {
  State& s = S();
  s.now += std::max(0.0, unscaledDelta);
  // Collect what is due first: a task may schedule more, which waits for a later tick.
  std::vector<Timed> due;
  for (auto it = s.timed.begin(); it != s.timed.end();) {
    // The margin absorbs rounding: ten ticks of 0.1 add up to slightly less than 1.0, and a task
    // due at 1.0 must still fire.
    if (it->due <= s.now + 1e-9) {
      due.push_back(std::move(*it));
      it = s.timed.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Timed& a, const Timed& b) { return a.due < b.due; });
  for (auto& d : due) {
    // With a poster, due tasks go ahead of work already posted; without one they queue behind it.
    if (s.poster) s.poster(std::move(d.task));
    else Post(std::move(d.task));
  }
  if (s.poster) {
    std::vector<Task> moved;
    {
      std::lock_guard<std::mutex> g(s.lock);
      moved.swap(s.posted);
    }
    for (auto& t : moved) s.poster(std::move(t));
    return;
  }
  std::vector<Task> run;
  {
    std::lock_guard<std::mutex> g(s.lock);
    run.swap(s.posted);
  }
  // The tasks run after the lock is released, because a task that calls Post would otherwise lock
  // the same mutex again.
  for (auto& t : run) RunSafely(t);
}

double Dispatch::Now() { return S().now; }

// nextId keeps counting, so an id from before the reset cannot cancel a later task.
void Dispatch::Reset() {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  s.posted.clear();
  s.timed.clear();
  s.now = 0;
  s.poster = nullptr;
}

size_t Dispatch::PendingCount() { return S().timed.size(); }

}  // namespace platform
