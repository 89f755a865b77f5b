/*
 * Asks for and ends a track purely by raising events, so it needs no reference to the sound
 * service; an unset sound or event makes that step do nothing.
 */
#include "engine/reflect/Registry.h"
#include "shell/sound/SceneMusic.h"

namespace game {

void SceneMusic::DoEnable() {
  SceneEntity::DoEnable();
  if (sound && playSoundEvent) playSoundEvent->Raise(sound.Get());
}

void SceneMusic::DoDisable() {
  SceneEntity::DoDisable();
  // Must be the SoundData raised in DoEnable, as StopSound finds players by it.
  if (sound && stopSoundEvent) stopSoundEvent->Raise(sound.Get());
}

void SceneMusic::Reflect(engine::TypeBuilder<SceneMusic>& t) {
  t.Field("sound", &SceneMusic::sound)
      .Field("playSoundEvent", &SceneMusic::playSoundEvent)
      .Field("stopSoundEvent", &SceneMusic::stopSoundEvent);
}

}  // namespace game
