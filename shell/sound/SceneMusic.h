#pragma once
// SceneMusic: a scene's background track. While it is enabled its looping sound is requested from
// the sound service; disabling it (leaving the scene) stops that sound. With sound switched off
// the service keeps the request and starts the track when sound comes back on.
#include "engine/reflect/Codec.h"
#include "framework/entity/SceneEntity.h"
#include "shell/sound/SoundData.h"

namespace game {

class SceneMusic : public SceneEntity {
 public:
  engine::AssetRef<SoundData> sound;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  engine::AssetRef<StopSoundEvent> stopSoundEvent;

  void DoEnable() override;
  void DoDisable() override;

  static void Reflect(engine::TypeBuilder<SceneMusic>& t);
};

}  // namespace game
