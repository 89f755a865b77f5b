#pragma once
// DelayHandle: one scheduled callback counted in seconds (scaled or unscaled) or in frames by the
// global runner. Copies refer to the same delay. Cancel, Pause and Resume are safe at any time, also
// after the delay has fired and on an empty handle.
#include <cstdint>
#include <functional>
#include <memory>

namespace game {

class GlobalRunner;

class DelayHandle {
 public:
  DelayHandle() = default;
  /// A seconds delay; unscaled real time when `ignoreTimeScale`.
  static DelayHandle Seconds(float seconds, std::function<void()> onFinished, bool ignoreTimeScale = false);
  /// A frame delay (counts frames; time scale does not matter).
  static DelayHandle Frames(int32_t frames, std::function<void()> onFinished);

  /// The callback will never run.
  void Cancel() {
    if (s_) s_->isCancelled = true;
  }
  /// Suspends counting.
  void Pause() {
    if (s_) s_->isPaused = true;
  }
  void Resume() {
    if (s_) s_->isPaused = false;
  }
  /// Cancelled, or the target reached.
  bool IsDone() const;
  bool IsCancelled() const { return s_ && s_->isCancelled; }
  bool IsPaused() const { return s_ && s_->isPaused; }
  bool IsFrameBased() const { return s_ && s_->isFrameBased; }
  float ElapsedTime() const { return s_ ? s_->elapsedTime : 0; }
  int32_t ElapsedFrames() const { return s_ ? s_->elapsedFrames : 0; }
  explicit operator bool() const { return s_ != nullptr; }
  bool operator==(const DelayHandle& o) const { return s_ == o.s_; }

 private:
  friend class GlobalRunner;
  struct State {
    std::function<void()> onFinished;
    bool isFrameBased = false;
    bool ignoreTimeScale = false;
    float targetSeconds = 0;
    int32_t targetFrames = 0;
    float elapsedTime = 0;
    int32_t elapsedFrames = 0;
    bool isPaused = false;
    bool isCancelled = false;
  };
  /// One counting step; true when the callback should now run.
  bool Count(float scaledDelta, float unscaledDelta);
  std::shared_ptr<State> s_;
};

}  // namespace game
