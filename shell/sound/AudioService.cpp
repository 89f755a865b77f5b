/*
 * Turns sound events into playback on pooled players. A request passes the switches and the repeat
 * guard, rents a player, starts it and is entered in players_ and activeAudios; the player's
 * OnCompleted, raised by a natural end or by Stop, takes it out again and returns it to the pool.
 * The listening flag in each entry decides whether a completion counts, so it is set after Play
 * and cleared before the Stop in Return. Loops refused or stopped by a switch wait in cacheSounds
 * and stay listed there until StopSound removes them.
 */
#include "engine/reflect/Registry.h"
#include "shell/sound/AudioService.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"

namespace game {
namespace {
using PlayerCb = Delegate<void(AudioComponent*)>;
bool Contains(const std::vector<SoundData*>& v, SoundData* s) { return std::find(v.begin(), v.end(), s) != v.end(); }
}  // namespace

void AudioService::Initialize() {
  SceneEntity::Initialize();
  for (int i = 0; i < prewarmCount; ++i)
    if (AudioComponent* p = CreatePlayer()) idle_.push_back(p);
  lastSoundPlayedTimes_.clear();
  if (playSoundEvent) subscriptions_.push_back(playSoundEvent->Listen([this](SoundData* const& s) { PlaySound(s); }));
  if (playSoundOneShotEvent)
    subscriptions_.push_back(
        playSoundOneShotEvent->Listen([this](engine::AudioClip* const& c) { PlaySoundOneShot(c); }));
  if (pauseSoundEvent) subscriptions_.push_back(pauseSoundEvent->Listen([this](SoundData* const& s) { PauseSound(s); }));
  if (resumeSoundEvent)
    subscriptions_.push_back(resumeSoundEvent->Listen([this](SoundData* const& s) { ResumeSound(s); }));
  if (stopSoundEvent) subscriptions_.push_back(stopSoundEvent->Listen([this](SoundData* const& s) { StopSound(s); }));
  if (pauseAllSoundsEvent) subscriptions_.push_back(pauseAllSoundsEvent->Listen([this] { PauseAll(); }));
  if (resumeAllSoundsEvent) subscriptions_.push_back(resumeAllSoundsEvent->Listen([this] { ResumeAll(); }));
  if (stopAllSoundsEvent) subscriptions_.push_back(stopAllSoundsEvent->Listen([this] { StopAll(); }));
  if (isAudioOn) subscriptions_.push_back(isAudioOn->Listen([this](const bool& on) { OnAudioOnChanged(on); }));
  if (isMusicOn) subscriptions_.push_back(isMusicOn->Listen([this](const bool& on) { OnMusicOnChanged(on); }));
  initialized_ = true;
}

void AudioService::CleanUp() {
  SceneEntity::CleanUp();
  // Iterating the live list works only because Return clears listening first: the completion
  // raised by its Stop is then ignored by OnPlayerCompleted, which would otherwise erase from
  // activeAudios during this loop.
  for (AudioComponent* p : activeAudios) Return(p);
  activeAudios.clear();
  // Drops the completion subscriptions before the players they are on are destroyed.
  players_.clear();
  for (AudioComponent* p : idle_)
    if (p && p->gameObject()) engine::Destroy(p->gameObject());
  idle_.clear();
  subscriptions_.clear();
  initialized_ = false;
}

AudioComponent* AudioService::CreatePlayer() {
  engine::GameObject* host = gameObject();
  if (!host) return nullptr;
  engine::GameObject* obj = nullptr;
  if (!audioInstanceTemplate.empty()) obj = engine::SceneLoader::Instantiate(audioInstanceTemplate, host->scene(), host);
  if (!obj) {
    if (!audioInstanceTemplate.empty())
      spdlog::warn("[AudioService] template '{}' could not be made; using a bare player", audioInstanceTemplate);
    obj = host->CreateChild("AudioPlayer");
  }
  AudioComponent* player = obj->GetComponent<AudioComponent>();
  if (!player) player = obj->AddComponent<AudioComponent>();
  // Pooled players stay inactive until Rent switches them on.
  obj->SetActive(false);
  ++created_;
  return player;
}

AudioComponent* AudioService::Rent() {
  AudioComponent* p = nullptr;
  // Takes the player returned last and discards destroyed ones until a live one turns up or the
  // pool is empty; then a new player is made, so the pool has no upper limit.
  while (!idle_.empty() && !p) {
    p = idle_.back();
    idle_.pop_back();
    if (p && p->IsDestroyed()) p = nullptr;
  }
  if (!p) p = CreatePlayer();
  if (p) p->gameObject()->SetActive(true);
  return p;
}

void AudioService::Return(AudioComponent* p) {
  if (!p) return;
  if (auto it = players_.find(p); it != players_.end()) {
    it->second.listening = false;  // before the stop below, which reports a completion
    it->second.sound = nullptr;
  }
  // When Return is reached from inside the player's own Stop, the stopping_ guard there makes this
  // call do nothing. After a natural end it runs in full and raises OnCompleted a second time,
  // which the cleared flag filters out.
  p->Stop();
  if (p->gameObject()) p->gameObject()->SetActive(false);
  // The search keeps a player from entering the pool twice, which would let two sounds rent the
  // same one.
  if (std::find(idle_.begin(), idle_.end(), p) == idle_.end()) idle_.push_back(p);
}

// A refused request does not renew the time stamp. With a delay of 0.5, a clip played at 5.0 is
// dropped at 5.25 and plays again at 5.5. With the default 0 even two requests in one frame pass.
// Times are kept per clip, so two variants of one sound do not block each other.
bool AudioService::PassesRepeatGuard(engine::AudioClip* clip) {
  const double now = engine::Time::time();
  auto it = lastSoundPlayedTimes_.find(clip);
  if (it != lastSoundPlayedTimes_.end() && now - it->second < double(soundRepeatDelay)) return false;
  lastSoundPlayedTimes_[clip] = now;
  return true;
}

void AudioService::StartPlayer(AudioComponent* player, SoundData* sound) {
  PlayerEntry& e = players_[player];
  // A new object at a reused address has a different Id, so it gets its own subscription, which
  // replaces the old one.
  if (e.player != player->Id()) {
    e.player = player->Id();
    e.completed = player->OnCompleted.Add(PlayerCb::Bind<&AudioService::OnPlayerCompleted>(this));
  }
  e.listening = true;
  e.sound = sound;
  activeAudios.push_back(player);
}

void AudioService::PlaySound(SoundData* sound) {
  if (!sound) return;
  // Drawn once and kept, since another call could pick a different variant than the one the guard
  // checked.
  engine::AudioClip* clip = sound->AudioClip();
  if (!clip) return;
  if ((isAudioOn && !isAudioOn->GetValue()) || (sound->Loop() && isMusicOn && !isMusicOn->GetValue())) {
    // Only loops are remembered, each once; a one-off refused while sound is off is dropped for
    // good.
    if (sound->Loop() && !Contains(cacheSounds, sound)) cacheSounds.push_back(sound);
    return;
  }
  if (!PassesRepeatGuard(clip)) return;
  AudioComponent* player = Rent();
  if (!player) return;
  // Play must come before StartPlayer: it begins with a Stop that raises OnCompleted, and with
  // listening already true that would send the player back to the pool as it starts.
  player->Play(clip, sound->Loop(), sound->Volume(), sound->TimeDelayPlay());
  StartPlayer(player, sound);
}

void AudioService::PlaySoundOneShot(engine::AudioClip* clip) {
  if (isAudioOn && !isAudioOn->GetValue()) return;
  if (!clip) return;
  if (!PassesRepeatGuard(clip)) return;
  AudioComponent* player = Rent();
  if (!player) return;
  player->Play(clip, false, 1, 0);
  // No SoundData is recorded, so pause, resume and stop by sound pass this player by; only the
  // calls for all players reach it.
  StartPlayer(player, nullptr);
}

void AudioService::OnPlayerCompleted(AudioComponent* player) {
  if (auto it = players_.find(player); it == players_.end() || !it->second.listening) return;
  std::erase(activeAudios, player);
  Return(player);
}

// Returns a fresh list because stopping a player erases it from activeAudios, which would break a
// loop running over that vector.
std::vector<AudioComponent*> AudioService::PlayersOf(SoundData* sound) const {
  std::vector<AudioComponent*> out;
  for (AudioComponent* p : activeAudios)
    if (SoundOf(p) == sound) out.push_back(p);
  return out;
}

SoundData* AudioService::SoundOf(const AudioComponent* player) const {
  auto it = players_.find(player);
  return it == players_.end() ? nullptr : it->second.sound;
}

void AudioService::PauseSound(SoundData* sound) {
  if (!sound) return;
  for (AudioComponent* p : PlayersOf(sound)) p->Pause();
}

void AudioService::ResumeSound(SoundData* sound) {
  if (!sound) return;
  for (AudioComponent* p : PlayersOf(sound))
    if (!p->IsPlaying()) p->Resume();
}

void AudioService::StopSound(SoundData* sound) {
  if (!sound) return;
  // Forgotten even when no player is active; otherwise the next switch-on would start a sound that
  // was stopped while silent.
  if (sound->Loop()) std::erase(cacheSounds, sound);
  for (AudioComponent* p : PlayersOf(sound)) p->Stop();
}

void AudioService::PauseAll() {
  std::vector<AudioComponent*> players = activeAudios;
  for (AudioComponent* p : players) p->Pause();
}

void AudioService::ResumeAll() {
  std::vector<AudioComponent*> players = activeAudios;
  for (AudioComponent* p : players) p->Resume();
}

void AudioService::StopAll() {
  // Copied because each Stop removes its player from activeAudios through OnPlayerCompleted.
  std::vector<AudioComponent*> players = activeAudios;
  for (AudioComponent* p : players) p->Stop();
}

void AudioService::OnMusicOnChanged(bool on) {
  if (!on) {
    // the music stops and is remembered, to start again when the switch is on
    std::vector<AudioComponent*> players = activeAudios;
    for (AudioComponent* p : players) {
      // Read before the Stop below, which returns the player to the pool and clears its sound.
      // One-shots give null and play on.
      SoundData* s = SoundOf(p);
      if (!s || !s->Loop()) continue;
      if (!Contains(cacheSounds, s)) cacheSounds.push_back(s);
      p->Stop();
    }
    return;
  }
  if (isAudioOn && !isAudioOn->GetValue()) return;  // the sound switch starts it when it turns on
  std::vector<SoundData*> cached = cacheSounds;
  for (SoundData* s : cached)
    if (PlayersOf(s).empty()) PlaySound(s);
}

void AudioService::OnAudioOnChanged(bool on) {
  if (!on) {
    // Paused loops remain in activeAudios for ResumeAll; one-off clips complete on pause and go
    // back to the pool.
    PauseAll();
    return;
  }
  ResumeAll();
  std::vector<SoundData*> cached = cacheSounds;
  for (SoundData* s : cached) {
    if (!PlayersOf(s).empty()) continue;  // still active (resumed above): starting it again would stack it
    // If the music switch is still off, PlaySound leaves a loop in the cache instead of starting
    // it.
    PlaySound(s);
  }
}

// activeAudios and cacheSounds are public but hold run-time state, so they are not listed as
// fields.
void AudioService::Reflect(engine::TypeBuilder<AudioService>& t) {
  t.Field("prewarmCount", &AudioService::prewarmCount)
      .Field("soundRepeatDelay", &AudioService::soundRepeatDelay)
      .Field("audioInstanceTemplate", &AudioService::audioInstanceTemplate)
      .Field("isAudioOn", &AudioService::isAudioOn)
      .Field("isMusicOn", &AudioService::isMusicOn)
      .Field("playSoundEvent", &AudioService::playSoundEvent)
      .Field("playSoundOneShotEvent", &AudioService::playSoundOneShotEvent)
      .Field("pauseSoundEvent", &AudioService::pauseSoundEvent)
      .Field("resumeSoundEvent", &AudioService::resumeSoundEvent)
      .Field("stopSoundEvent", &AudioService::stopSoundEvent)
      .Field("pauseAllSoundsEvent", &AudioService::pauseAllSoundsEvent)
      .Field("resumeAllSoundsEvent", &AudioService::resumeAllSoundsEvent)
      .Field("stopAllSoundsEvent", &AudioService::stopAllSoundsEvent);
}

}  // namespace game
