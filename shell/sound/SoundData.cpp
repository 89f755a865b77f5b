/*
 * Holds a sound's settings and picks which of its clips to play; each AudioClip call draws anew,
 * so callers keep the result.
 */
#include "shell/sound/SoundData.h"

#include <spdlog/spdlog.h>

#include "engine/core/Random.h"
#include "engine/reflect/Registry.h"

namespace game {

SoundData::SoundData(std::vector<engine::AssetRef<engine::AudioClip>> clips, float volume_, bool loop_,
                     float timeDelayPlay_)
    : timeDelayPlay(timeDelayPlay_), volume(volume_), loop(loop_), audioClips(std::move(clips)) {}

engine::AudioClip* SoundData::AudioClip() const {
  if (audioClips.empty()) {
    spdlog::warn("AudioClips list is empty. Returning null AudioClip.");
    return nullptr;
  }
  // The upper bound has to be exclusive: with three clips only 0, 1 and 2 are valid indices.
  return audioClips[size_t(engine::Random::Range(0, int(audioClips.size())))].Get();
}

void SoundData::Reflect(engine::TypeBuilder<SoundData>& t) {
  t.Field("timeDelayPlay", &SoundData::timeDelayPlay)
      .Field("volume", &SoundData::volume)
      .Field("loop", &SoundData::loop)
      .Field("audioClips", &SoundData::audioClips);
}

}  // namespace game
