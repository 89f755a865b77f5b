#pragma once
// AudioService: the one place that plays game sound. Features raise sound events with a SoundData
// (or a bare clip for a one-shot); the service plays each request on a pooled AudioComponent,
// drops a repeat of the same clip that comes within soundRepeatDelay seconds of game time,
// follows the shared sound on/off switch, and keeps looping sounds asked for while sound was off
// so that they start when it is switched on again.
//
// Every active player remembers the SoundData that started it: pause, resume and stop of a sound
// reach all of that sound's players whatever clip variant each one drew, and a cached loop that
// is still playing is not started a second time at the next switch-on.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "shell/sound/AudioComponent.h"
#include "shell/sound/SoundData.h"

namespace game {

class AudioService : public SceneEntity {
 public:
  int prewarmCount = 10;
  float soundRepeatDelay = 0;
  /// Prefab key of the player object; empty: a bare object with an AudioComponent.
  std::string audioInstanceTemplate;
  engine::AssetRef<BoolVariable> isAudioOn;
  /// The music switch: looping sounds (the music) stay silent while it is off, the rest plays on.
  engine::AssetRef<BoolVariable> isMusicOn;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  engine::AssetRef<PlaySoundOneShotEvent> playSoundOneShotEvent;
  engine::AssetRef<PauseSoundEvent> pauseSoundEvent;
  engine::AssetRef<ResumeSoundEvent> resumeSoundEvent;
  engine::AssetRef<StopSoundEvent> stopSoundEvent;
  engine::AssetRef<GameEvent> pauseAllSoundsEvent;
  engine::AssetRef<GameEvent> resumeAllSoundsEvent;
  engine::AssetRef<GameEvent> stopAllSoundsEvent;

  std::vector<AudioComponent*> activeAudios;
  std::vector<SoundData*> cacheSounds;

  void Initialize() override;
  void CleanUp() override;

  void PlaySound(SoundData* sound);
  void PlaySoundOneShot(engine::AudioClip* clip);
  void PauseSound(SoundData* sound);
  void ResumeSound(SoundData* sound);
  void StopSound(SoundData* sound);
  void PauseAll();
  void ResumeAll();
  void StopAll();

  /// Idle players in the pool.
  size_t PoolIdleCount() const { return idle_.size(); }
  /// Players made by the pool so far.
  size_t PoolCreatedCount() const { return created_; }
  /// The sound that started an active player (nullptr for one-shots and unknown players).
  SoundData* SoundOf(const AudioComponent* player) const;

  static void Reflect(engine::TypeBuilder<AudioService>& t);

 private:
  void OnAudioOnChanged(bool on);
  void OnMusicOnChanged(bool on);
  void OnPlayerCompleted(AudioComponent* player);
  bool PassesRepeatGuard(engine::AudioClip* clip);
  AudioComponent* Rent();
  void Return(AudioComponent* player);
  AudioComponent* CreatePlayer();
  void StartPlayer(AudioComponent* player, SoundData* sound);
  std::vector<AudioComponent*> PlayersOf(SoundData* sound) const;

  std::vector<AudioComponent*> idle_;
  size_t created_ = 0;
  std::unordered_map<const engine::AudioClip*, double> lastSoundPlayedTimes_;
  // What the service knows of each player it started: the sound, and its completion, listened to
  // while the player is active. Kept when the player goes back to the pool, so a sound started
  // on a pooled player makes no entry or subscription anew.
  struct PlayerEntry {
    engine::ObjectId player;  // the player the subscription is on (another may reuse the address)
    Subscription completed;
    SoundData* sound = nullptr;
    bool listening = false;
  };
  std::unordered_map<const AudioComponent*, PlayerEntry> players_;
  std::vector<Subscription> subscriptions_;
  bool initialized_ = false;
};

}  // namespace game
