// Registers the shell's small services (sound, time, countdown, notifications, localised text,
// device services, world pointer input) with the registry.
#include "engine/reflect/Registry.h"
#include "shell/sound/AudioService.h"
#include "shell/time/TimeChecker.h"
#include "shell/time/TimeManager.h"
#include "ui/timer/TimerUI.h"

namespace game {

void RegisterUiKitServiceTypes(engine::Registry& r) {
  r.Asset<SoundData>("SoundData").Base<EntityAsset>();
  r.Asset<PlaySoundEvent>("PlaySoundEvent").Base<EntityAsset>();
  r.Asset<PlaySoundOneShotEvent>("PlaySoundOneShotEvent").Base<EntityAsset>();
  r.Asset<PauseSoundEvent>("PauseSoundEvent").Base<EntityAsset>();
  r.Asset<ResumeSoundEvent>("ResumeSoundEvent").Base<EntityAsset>();
  r.Asset<StopSoundEvent>("StopSoundEvent").Base<EntityAsset>();
  r.Component<AudioComponent>("AudioComponent").Base<SceneEntity>();
  r.Component<AudioService>("AudioService").Base<SceneEntity>();

  r.Component<TimeChecker>("TimeChecker").Base<SceneEntity>();
  r.Component<TimeManager>("TimeManager").Base<SceneEntity>();

  r.Enum<ETimerType>({{"Two", ETimerType::Two}, {"Three", ETimerType::Three}, {"Four", ETimerType::Four}});
  r.Component<TimerUI>("TimerUI").Base<SceneEntity>();
}

}  // namespace game
