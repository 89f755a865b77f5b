#pragma once
// AudioSource: plays a clip from a scene object; with playOnAwake it starts when enabled, and a
// looping one stops when disabled or destroyed.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"

namespace engine {

class AudioSource : public Component {
 public:
  AssetRef<AudioClip> clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;

  static void Reflect(TypeBuilder<AudioSource>& t);

  /// Plays the clip (a looping source restarts its loop).
  void Play();
  /// Stops what this source started.
  void Stop();
  bool isPlaying() const { return channel_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  int channel_ = -1;
  bool playedOnAwake_ = false;
};

}  // namespace engine
