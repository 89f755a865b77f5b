/*
 * Plays clips on SDL_mixer channels, or only keeps the books when no device is open. The
 * constructor settles which: a failed step there switches to headless, and later methods test that
 * flag before touching the mixer. Play and PlayLoop count the clip, fetch its decoded chunk from a
 * cache and start it, with music kept on its own reserved channel. Requested volumes are stored
 * unscaled, so master volume and mute can be reapplied to them whenever they change.
 */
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

// SDL_mixer is opened when a device is, not at program start: it pulls in a dozen decoders whose
// loading and start-up code a headless run would pay for nothing.
struct Mixer {
  int (*OpenAudio)(int, Uint16, int, int) = nullptr;
  int (*AllocateChannels)(int) = nullptr;
  int (*ReserveChannels)(int) = nullptr;
  int (*HaltChannel)(int) = nullptr;
  void (*FreeChunk)(Mix_Chunk*) = nullptr;
  void (*CloseAudio)() = nullptr;
  Mix_Chunk* (*LoadWAV_RW)(SDL_RWops*, int) = nullptr;
  int (*PlayChannel)(int, Mix_Chunk*, int) = nullptr;
  int (*Volume)(int, int) = nullptr;
  void (*Pause)(int) = nullptr;
  void (*Resume)(int) = nullptr;
  void* library = nullptr;

  template <class F>
  bool Find(F& fn, const char* name) {
    // SDL_LoadFunction returns an untyped pointer; F is deduced from the member passed in, so the
    // member's declared signature must match the library's function.
    fn = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return fn != nullptr;
  }
  /// Opens the library once; false (with the reason in SDL_GetError) when it or a function is missing.
  bool Open() {
    if (library) return true;
    library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    if (!library) return false;
    const bool ok = Find(OpenAudio, "Mix_OpenAudio") && Find(AllocateChannels, "Mix_AllocateChannels") &&
                    Find(ReserveChannels, "Mix_ReserveChannels") && Find(HaltChannel, "Mix_HaltChannel") &&
                    Find(FreeChunk, "Mix_FreeChunk") && Find(CloseAudio, "Mix_CloseAudio") &&
                    Find(LoadWAV_RW, "Mix_LoadWAV_RW") && Find(PlayChannel, "Mix_PlayChannel") &&
                    Find(Volume, "Mix_Volume") && Find(Pause, "Mix_Pause") && Find(Resume, "Mix_Resume");
    // The handle is cleared as well as unloaded, because a non-null library makes the next Open
    // report success without looking up any function.
    if (!ok) {
      SDL_UnloadObject(library);
      library = nullptr;
    }
    return ok;
  }
};
Mixer mix;  // kept open for the program's life: chunks and the device outlive any one Audio
}  // namespace

Audio::Audio(bool headless) : headless_(headless) {
  if (headless_) return;
  // SDL counts subsystem starts, so each later failure path in this constructor, like the
  // destructor, pairs this with one SDL_QuitSubSystem.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    spdlog::warn("[Audio] no audio ({}); sounds are counted only", SDL_GetError());
    headless_ = true;
    return;
  }
  if (!mix.Open()) {
    spdlog::warn("[Audio] no sound library ({}); sounds are counted only", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    headless_ = true;
    return;
  }
  if (mix.OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    spdlog::warn("[Audio] no audio device ({}); sounds are counted only", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    headless_ = true;
    return;
  }
  mix.AllocateChannels(kChannels);
  // Reserves the first channel, number 0, so that PlayChannel(-1, ...) picks from 1 to 15 and
  // effects cannot take the music's place.
  mix.ReserveChannels(1);
  spdlog::info("[Audio] device open ({})", SDL_GetCurrentAudioDriver());
}

Audio::~Audio() {
  if (headless_) return;
  // Teardown order matters: channels stop before their chunks are freed, and chunks are freed
  // while the mixer is still open. Null entries left by failed clips are ignored by Mix_FreeChunk.
  mix.HaltChannel(-1);
  for (auto& [id, chunk] : chunks_) mix.FreeChunk(chunk);
  chunks_.clear();
  mix.CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Audio* Audio::Current() {
  Engine* e = Engine::Current();
  return e ? &e->audio() : nullptr;
}

Mix_Chunk* Audio::ChunkOf(const AudioClip* clip) {
  // Keyed by object id rather than address, so a new clip allocated where an old one lay does not
  // get the old sound.
  uint64_t key = clip->Id().Packed();
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (clip->generated()) {
    std::vector<uint8_t> wav = clip->ToWav();
    // The samples are decoded into the chunk's own memory before this returns, so the local buffer
    // may go away. The final 1 makes the mixer close the stream, here and for files.
    chunk = mix.LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
  } else {
    AssetDatabase* db = AssetDatabase::Current();
    std::string file = db ? db->PathOf(clip->path) : clip->path;
    chunk = mix.LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
  }
  // A failure is cached too, so a broken clip logs once.
  if (!chunk) spdlog::warn("[Audio] cannot load clip '{}': {}", clip->key().empty() ? clip->path : clip->key(), SDL_GetError());
  chunks_[key] = chunk;
  return chunk;
}

// Scales to the mixer's 0..128 range; the added 0.5 rounds to nearest. With volume 0.7 and master
// 1, 89.6 + 0.5 is cut to 90.
int Audio::MixVolume(float volume) const {
  if (muted_) return 0;
  return int(std::clamp(volume * master_, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

void Audio::ApplyVolumes() {
  if (headless_) return;
  for (auto& [ch, v] : channelVolume_) mix.Volume(ch, MixVolume(v));
  mix.Volume(kMusicChannel, MixVolume(musicVolume_));
}

int Audio::Play(const AudioClip* clip, float volume, bool loop) {
  if (!clip) {
    spdlog::warn("[Audio] Play without a clip");
    return -1;
  }
  // Counted before decoding or finding a channel, so a play that then fails and returns -1 is
  // counted too.
  ++playCount_;
  ++counts_[clip->Id().Packed()];
  int channel;
  if (headless_) {
    // Virtual handles start at 1 and are not reused, so they never equal the music channel.
    channel = nextVirtualChannel_++;
  } else {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return -1;
    // The mixer takes the number of repeats: -1 loops until halted, 0 plays once.
    channel = mix.PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
      spdlog::warn("[Audio] no free channel: {}", SDL_GetError());
      return -1;
    }
    // Overwrites the volume left by an earlier sound on the same channel, so ApplyVolumes uses the
    // newest request.
    channelVolume_[channel] = volume;
    mix.Volume(channel, MixVolume(volume));
    // A sound started during a pause is held at once and is heard after Resume.
    if (paused_) mix.Pause(channel);
  }
  if (loop) loopChannels_.push_back(channel);
  return channel;
}

void Audio::PlayLoop(const AudioClip* clip, float volume) {
  if (!clip) {
    spdlog::warn("[Audio] PlayLoop without a clip");
    return;
  }
  // Stored before the same-clip test, so repeating a call with the current clip changes its volume
  // without restarting or counting it again.
  musicVolume_ = volume;
  if (clip->Id() == music_) {
    if (!headless_) mix.Volume(kMusicChannel, MixVolume(volume));
    return;
  }
  music_ = clip->Id();
  ++playCount_;
  ++counts_[clip->Id().Packed()];
  if (headless_) return;
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return;
  mix.PlayChannel(kMusicChannel, chunk, -1);
  mix.Volume(kMusicChannel, MixVolume(volume));
  if (paused_) mix.Pause(kMusicChannel);
}

void Audio::StopLoop() {
  // Forgetting the id lets a following PlayLoop of the same clip start it afresh instead of taking
  // the same-clip path.
  music_ = {};
  if (!headless_) mix.HaltChannel(kMusicChannel);
}

void Audio::Stop(int channel) {
  // Makes it harmless to pass on the -1 of a failed Play; the mixer would read -1 as every
  // channel.
  if (channel < 0) return;
  std::erase(loopChannels_, channel);
  if (headless_ || channel == kMusicChannel) return;
  channelVolume_.erase(channel);
  mix.HaltChannel(channel);
}

void Audio::StopAll() {
  loopChannels_.clear();
  channelVolume_.clear();
  music_ = {};
  if (!headless_) mix.HaltChannel(-1);
}

void Audio::Pause() {
  // The flag is kept headless too, and Play and PlayLoop consult it for sounds started later.
  paused_ = true;
  if (!headless_) mix.Pause(-1);
}

void Audio::Resume() {
  paused_ = false;
  if (!headless_) mix.Resume(-1);
}

void Audio::SetMasterVolume(float volume) {
  // Clamped on storing, so masterVolume() reports the value in effect: setting 1.5 gives 1.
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

// The static cast holds because music_ is only ever set from an AudioClip's id, in PlayLoop, or
// cleared.
const AudioClip* Audio::looping() const { return static_cast<const AudioClip*>(Object::Resolve(music_)); }

// Music already looping is not counted again, so afterwards looping() can name a clip whose
// PlayCount is 0.
void Audio::ResetCounts() {
  playCount_ = 0;
  counts_.clear();
}

}  // namespace engine
