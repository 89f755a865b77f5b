/*
 * Builds the shared countdown state of a delay and advances it one step per Count call. The runner
 * runs the callback when Count returns true and drops handles for which IsDone holds.
 */
#include "framework/runner/DelayHandle.h"

namespace game {

DelayHandle DelayHandle::Seconds(float seconds, std::function<void()> onFinished, bool ignoreTimeScale) {
  DelayHandle h;
  h.s_ = std::make_shared<State>();
  h.s_->onFinished = std::move(onFinished);
  h.s_->ignoreTimeScale = ignoreTimeScale;
  h.s_->targetSeconds = seconds;
  return h;
}

DelayHandle DelayHandle::Frames(int32_t frames, std::function<void()> onFinished) {
  DelayHandle h;
  h.s_ = std::make_shared<State>();
  h.s_->onFinished = std::move(onFinished);
  h.s_->isFrameBased = true;
  h.s_->ignoreTimeScale = true;  // frames do not depend on the time scale
  h.s_->targetFrames = frames;
  return h;
}

bool DelayHandle::IsDone() const {
  if (!s_) return true;
  if (s_->isCancelled) return true;
  // With >=, a target of zero or less counts as reached before any step.
  return s_->isFrameBased ? s_->elapsedFrames >= s_->targetFrames : s_->elapsedTime >= s_->targetSeconds;
}

bool DelayHandle::Count(float scaledDelta, float unscaledDelta) {
  if (!s_ || s_->isCancelled || s_->isPaused) return false;
  if (s_->isFrameBased)
    ++s_->elapsedFrames;
  else
    s_->elapsedTime += s_->ignoreTimeScale ? unscaledDelta : scaledDelta;
  // Nothing here records that the target was already reported, so further calls return true again;
  // the caller must drop the handle after its pass.
  return IsDone();
}

}  // namespace game
