/*
 * Plays one tracked clip at a time on a mixer channel and judges by the clock, not the mixer, when
 * it ends. Play first runs Stop, then starts a routine that waits out the delay and calls
 * StartSource. For a clip that does not loop, a second routine waits until IsPlaying turns false
 * and raises OnCompleted. Stop raises OnCompleted too, even on an idle player.
 */
#include "engine/reflect/Registry.h"
#include "shell/sound/AudioComponent.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"

namespace game {
namespace {
auto LogError() {
  return [](const char* what) { spdlog::error("[AudioComponent] listener threw: {}", what); };
}
}  // namespace

bool AudioComponent::IsPlaying() const {
  if (!started_ || paused_ || !clip_) return false;
  if (loop_) return true;
  // A 2 second clip started at 10 counts as playing until 12, whatever the game's time scale.
  return engine::Time::unscaledTime() - startedAt_ < double(clip_->length());
}

void AudioComponent::SetVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }

void AudioComponent::StartSource() {
  StopSource();
  started_ = true;
  paused_ = false;
  startedAt_ = engine::Time::unscaledTime();
  // With no mixer channel_ stays -1, but the clock set above still runs, so the completion still
  // comes.
  if (engine::Audio* audio = engine::Audio::Current()) channel_ = audio->Play(clip_, volume_, loop_);
}

void AudioComponent::StopSource() {
  if (channel_ >= 0)
    if (engine::Audio* audio = engine::Audio::Current()) audio->Stop(channel_);
  channel_ = -1;
  started_ = false;
}

void AudioComponent::Play(engine::AudioClip* clip, bool isLooping, float volume, float delay) {
  if (!clip) return;
  Stop();
  delayedStart_ = engine::StartRoutine(this, DelayedStart(clip, isLooping, volume, delay));
}

engine::Routine AudioComponent::DelayedStart(engine::AudioClip* clip, bool isLooping, float volume, float delay) {
  if (delay > 0) co_await engine::WaitForSeconds(delay);
  delayedStart_ = {};
  clip_ = clip;
  loop_ = isLooping;
  SetVolume(volume);
  StartSource();
  if (!loop_) endWait_ = engine::StartRoutine(this, EndWait());
}

engine::Routine AudioComponent::EndWait() {
  co_await engine::WaitWhile([this] { return IsPlaying(); });
  HandleOnCompleted();
}

void AudioComponent::PlayOneShot(engine::AudioClip* clip, float volume, float delay) {
  if (!clip) return;
  engine::StartRoutine(this, OneShot(clip, std::clamp(volume, 0.0f, 1.0f), delay));
}

engine::Routine AudioComponent::OneShot(engine::AudioClip* clip, float volume, float delay) {
  if (delay > 0) co_await engine::WaitForSeconds(delay);
  // The channel is not kept, so Stop and Pause do not reach a one-shot.
  if (engine::Audio* audio = engine::Audio::Current()) audio->Play(clip, volume, false);
}

void AudioComponent::Pause() {
  if (!IsPlaying()) return;
  if (channel_ >= 0)
    if (engine::Audio* audio = engine::Audio::Current()) audio->Stop(channel_);
  channel_ = -1;
  // started_ and clip_ stay set for Resume. For a one-off clip this makes IsPlaying false, which
  // ends EndWait.
  paused_ = true;
  OnPaused.ForEach(false, LogError(), this);
}

void AudioComponent::Resume() {
  if (!clip_) return;
  if (paused_) StartSource();
  OnResumed.ForEach(false, LogError(), this);
}

void AudioComponent::Stop() {
  if (stopping_) return;  // a completion handler that returns this player stops it again
  stopping_ = true;
  delayedStart_.Stop();
  delayedStart_ = {};
  // Ended here so that EndWait cannot report again the completion raised below.
  endWait_.Stop();
  endWait_ = {};
  StopSource();
  paused_ = false;
  OnStopped.ForEach(false, LogError(), this);
  HandleOnCompleted();
  stopping_ = false;
}

void AudioComponent::Finish() {
  if (!loop_ || !clip_) return;
  loop_ = false;
  // The mixer loops the channel itself; the current pass is taken to end one clip length after
  // the finish request.
  startedAt_ = engine::Time::unscaledTime();
  endWait_.Stop();
  endWait_ = engine::StartRoutine(this, EndWait());
}

void AudioComponent::HandleOnCompleted() {
  // Dropped before the callbacks, because a listener may call Stop, which must not act on the
  // routine that is raising this.
  endWait_ = {};
  OnCompleted.ForEach(false, LogError(), this);
}

void AudioComponent::OnDestroy() {
  SceneEntity::OnDestroy();
  // StopSource rather than Stop, so destruction raises no OnStopped or OnCompleted.
  StopSource();
}

void AudioComponent::Reflect(engine::TypeBuilder<AudioComponent>&) {}

}  // namespace game
