#pragma once
// SoundData: one configured sound (its clip variants, volume, loop flag and start delay), and the
// sound events features raise instead of playing audio themselves.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"
#include "framework/events/GameEventBase.h"

namespace game {

class SoundData : public EntityAsset {
 public:
  SoundData() = default;
  SoundData(std::vector<engine::AssetRef<engine::AudioClip>> clips, float volume, bool loop, float timeDelayPlay);

  float timeDelayPlay = 0;
  float volume = 1;
  bool loop = false;
  std::vector<engine::AssetRef<engine::AudioClip>> audioClips;

  const std::vector<engine::AssetRef<engine::AudioClip>>& AudioClips() const { return audioClips; }
  float Volume() const { return volume; }
  bool Loop() const { return loop; }
  float TimeDelayPlay() const { return timeDelayPlay; }
  /// One variant drawn uniformly at random; nullptr (with a warning) when there is none.
  engine::AudioClip* AudioClip() const;

  static void Reflect(engine::TypeBuilder<SoundData>& t);
};

class PlaySoundEvent : public GameEventBase<SoundData*> {};
class PlaySoundOneShotEvent : public GameEventBase<engine::AudioClip*> {};
class PauseSoundEvent : public GameEventBase<SoundData*> {};
class ResumeSoundEvent : public GameEventBase<SoundData*> {};
class StopSoundEvent : public GameEventBase<SoundData*> {};

}  // namespace game
