#pragma once
// AudioComponent: one pooled player. It keeps the state of its own source (clip, loop, volume,
// playing, paused) over the engine's mixer and tells its owner when a sound completes.
//
// The mixer interface plays, stops and loops channels; it has no per-channel pause. A paused
// player therefore stops its channel and, when resumed, starts its clip again from the beginning
// (a looping track restarts its loop; a one-off clip completes on pause anyway).
#include "engine/audio/AudioClip.h"
#include "engine/routine/Routine.h"
#include "framework/entity/SceneEntity.h"
#include "framework/runner/CallbackList.h"

namespace game {

class AudioComponent : public SceneEntity {
 public:
  using Notify = CallbackList<void(AudioComponent*)>;

  Notify OnCompleted, OnPaused, OnResumed, OnStopped;

  engine::AudioClip* Clip() const { return clip_; }
  /// True while the clip sounds: started, not paused, and looping or not yet at its end.
  bool IsPlaying() const;
  bool IsLooping() const { return loop_; }
  float Volume() const { return volume_; }
  void SetVolume(float v);

  virtual void Play(engine::AudioClip* clip, bool isLooping, float volume, float delay);
  virtual void PlayOneShot(engine::AudioClip* clip, float volume, float delay);
  virtual void Pause();
  virtual void Resume();
  virtual void Stop();
  virtual void Finish();
  virtual void HandleOnCompleted();

  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<AudioComponent>& t);

 private:
  engine::Routine DelayedStart(engine::AudioClip* clip, bool isLooping, float volume, float delay);
  engine::Routine EndWait();
  engine::Routine OneShot(engine::AudioClip* clip, float volume, float delay);
  void StartSource();
  void StopSource();

  engine::AudioClip* clip_ = nullptr;
  bool loop_ = false;
  float volume_ = 1;
  bool started_ = false;
  bool paused_ = false;
  double startedAt_ = 0;  // unscaled time of the last start (the mixer plays in real time)
  int channel_ = -1;
  bool stopping_ = false;
  engine::RoutineHandle endWait_;
  engine::RoutineHandle delayedStart_;
};

}  // namespace game
