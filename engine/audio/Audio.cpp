#include "engine/audio/Audio.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
constexpr int kMusicChannel = 0;  // reserved: Play never picks it
constexpr int kChannels = 16;
}  // namespace

Audio::Audio(bool headless) : headless_(headless) {
  if (headless_) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    spdlog::warn("[Audio] no audio ({}); sounds are counted only", SDL_GetError());
    headless_ = true;
    return;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    spdlog::warn("[Audio] no audio device ({}); sounds are counted only", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    headless_ = true;
    return;
  }
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(1);
  spdlog::info("[Audio] device open ({})", SDL_GetCurrentAudioDriver());
}

Audio::~Audio() {
  if (headless_) return;
  Mix_HaltChannel(-1);
  for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Audio* Audio::Current() {
  Engine* e = Engine::Current();
  return e ? &e->audio() : nullptr;
}

Mix_Chunk* Audio::ChunkOf(const AudioClip* clip) {
  uint64_t key = clip->Id().Packed();
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (clip->generated()) {
    std::vector<uint8_t> wav = clip->ToWav();
    chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
  } else {
    AssetDatabase* db = AssetDatabase::Current();
    std::string file = db ? db->PathOf(clip->path) : clip->path;
    chunk = Mix_LoadWAV(file.c_str());
  }
  // A failure is cached too, so a broken clip logs once.
  if (!chunk) spdlog::warn("[Audio] cannot load clip '{}': {}", clip->key().empty() ? clip->path : clip->key(), Mix_GetError());
  chunks_[key] = chunk;
  return chunk;
}

int Audio::MixVolume(float volume) const {
  if (muted_) return 0;
  return int(std::clamp(volume * master_, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

void Audio::ApplyVolumes() {
  if (headless_) return;
  for (auto& [ch, v] : channelVolume_) Mix_Volume(ch, MixVolume(v));
  Mix_Volume(kMusicChannel, MixVolume(musicVolume_));
}

int Audio::Play(const AudioClip* clip, float volume, bool loop) {
  if (!clip) {
    spdlog::warn("[Audio] Play without a clip");
    return -1;
  }
  ++playCount_;
  ++counts_[clip->Id().Packed()];
  int channel;
  if (headless_) {
    channel = nextVirtualChannel_++;
  } else {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return -1;
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
      spdlog::warn("[Audio] no free channel: {}", Mix_GetError());
      return -1;
    }
    channelVolume_[channel] = volume;
    Mix_Volume(channel, MixVolume(volume));
    if (paused_) Mix_Pause(channel);
  }
  if (loop) loopChannels_.push_back(channel);
  return channel;
}

void Audio::PlayLoop(const AudioClip* clip, float volume) {
  if (!clip) {
    spdlog::warn("[Audio] PlayLoop without a clip");
    return;
  }
  musicVolume_ = volume;
  if (clip->Id() == music_) {
    if (!headless_) Mix_Volume(kMusicChannel, MixVolume(volume));
    return;
  }
  music_ = clip->Id();
  ++playCount_;
  ++counts_[clip->Id().Packed()];
  if (headless_) return;
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return;
  Mix_PlayChannel(kMusicChannel, chunk, -1);
  Mix_Volume(kMusicChannel, MixVolume(volume));
  if (paused_) Mix_Pause(kMusicChannel);
}

void Audio::StopLoop() {
  music_ = {};
  if (!headless_) Mix_HaltChannel(kMusicChannel);
}

void Audio::Stop(int channel) {
  if (channel < 0) return;
  std::erase(loopChannels_, channel);
  if (headless_ || channel == kMusicChannel) return;
  channelVolume_.erase(channel);
  Mix_HaltChannel(channel);
}

void Audio::StopAll() {
  loopChannels_.clear();
  channelVolume_.clear();
  music_ = {};
  if (!headless_) Mix_HaltChannel(-1);
}

void Audio::Pause() {
  paused_ = true;
  if (!headless_) Mix_Pause(-1);
}

void Audio::Resume() {
  paused_ = false;
  if (!headless_) Mix_Resume(-1);
}

void Audio::SetMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumes();
}

void Audio::SetMuted(bool muted) {
  muted_ = muted;
  ApplyVolumes();
}

int Audio::PlayCount(const AudioClip* clip) const {
  if (!clip) return 0;
  auto it = counts_.find(clip->Id().Packed());
  return it == counts_.end() ? 0 : it->second;
}

const AudioClip* Audio::looping() const { return static_cast<const AudioClip*>(Object::Resolve(music_)); }

void Audio::ResetCounts() {
  playCount_ = 0;
  counts_.clear();
}

}  // namespace engine
