#pragma once
// Audio through SDL2_mixer; silent and counted when headless.
//
// Headless (or when no device opens), nothing is decoded or heard, but every call is counted so
// tests see what would be heard: plays in total and per clip, and what is looping. With a device,
// clips are decoded once (files through the mixer, generated tones from their samples) and
// played on mixer channels; the music loop has a channel of its own.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

struct Mix_Chunk;

namespace engine {

class AudioClip;

class Audio {
 public:
  /// `headless` true never opens a device; false tries to and falls back to counting.
  explicit Audio(bool headless);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  /// The running engine's audio, or nullptr.
  static Audio* Current();

  /// True when no device is open (asked for, or none available).
  bool headless() const { return headless_; }

  /// Plays `clip` once (or looping) at `volume` (0..1, times the master volume). Returns a channel
  /// handle for Stop, or -1 when the clip is missing or cannot play.
  int Play(const AudioClip* clip, float volume = 1, bool loop = false);
  /// Plays `clip` as the looping music, replacing the current one (same clip: keeps playing).
  void PlayLoop(const AudioClip* clip, float volume = 1);
  /// Stops the music loop.
  void StopLoop();
  /// Stops one channel returned by Play.
  void Stop(int channel);
  /// Stops every sound and the music.
  void StopAll();
  /// Pauses or resumes everything that plays.
  void Pause();
  void Resume();
  bool paused() const { return paused_; }

  void SetMasterVolume(float volume);
  float masterVolume() const { return master_; }
  void SetMuted(bool muted);
  bool muted() const { return muted_; }

  // What would be heard (counted headless and with a device alike).
  int playCount() const { return playCount_; }
  int PlayCount(const AudioClip* clip) const;
  /// The music loop, or nullptr.
  const AudioClip* looping() const;
  /// Channels started by Play(..., loop = true) and not stopped since.
  int loopingChannels() const { return int(loopChannels_.size()); }
  /// Forgets the counts (not what plays).
  void ResetCounts();

 private:
  Mix_Chunk* ChunkOf(const AudioClip* clip);
  int MixVolume(float volume) const;
  void ApplyVolumes();

  bool headless_;
  bool paused_ = false;
  bool muted_ = false;
  float master_ = 1;
  float musicVolume_ = 1;
  int playCount_ = 0;
  int nextVirtualChannel_ = 1;
  ObjectId music_;
  std::unordered_map<uint64_t, int> counts_;             // clip id -> plays
  std::unordered_map<uint64_t, Mix_Chunk*> chunks_;      // clip id -> decoded sound
  std::unordered_map<int, float> channelVolume_;         // playing channel -> requested volume
  std::vector<int> loopChannels_;
};

}  // namespace engine
