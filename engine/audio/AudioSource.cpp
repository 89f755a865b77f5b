/*
 * Plays a clip through the current Audio and remembers a channel only for loops. channel_ stays -1
 * for one-shots, so Stop and isPlaying do not see them.
 */
#include "engine/audio/AudioSource.h"

#include <spdlog/spdlog.h>

#include "engine/audio/Audio.h"
#include "engine/reflect/Registry.h"

namespace engine {

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake);
  t.Method("Play", &AudioSource::Play).Method("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
  Audio* audio = Audio::Current();
  if (!audio) {
    spdlog::warn("[AudioSource] no running engine");
    return;
  }
  if (!clip) {
    spdlog::warn("[AudioSource] '{}' has no clip", Name());
    return;
  }
  // Release the old loop first: overwriting channel_ would lose the only handle that can stop it.
  if (loop) Stop();
  int ch = audio->Play(clip.Get(), volume, loop);
  // One-shots are not tracked: the mixer frees their channel when they end.
  channel_ = loop ? ch : -1;
}

void AudioSource::Stop() {
  if (channel_ < 0) return;
  if (Audio* audio = Audio::Current()) audio->Stop(channel_);
  channel_ = -1;
}

void AudioSource::OnEnable() {
  // A one-shot plays on the first enable only; a loop starts again at each one.
  if (playOnAwake && (!playedOnAwake_ || loop)) {
    playedOnAwake_ = true;
    Play();
  }
}

void AudioSource::OnDisable() {
  if (loop) Stop();
}

}  // namespace engine
