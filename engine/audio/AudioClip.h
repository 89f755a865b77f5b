#pragma once
// AudioClip: a sound asset. Either a file under the content root (WAV or OGG, decoded by the
// mixer when a device is open) or a tone described in data and synthesised to PCM in code, so the
// game has sounds without files:
//   {"type": "AudioClip", "waveform": "Square", "frequency": 660, "endFrequency": 990,
//    "duration": 0.12, "volume": 0.6, "attack": 0.005, "decay": 0.08}
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class Waveform : uint8_t { Sine, Square, Triangle, Noise };

class AudioClip : public Asset {
 public:
  static constexpr int kSampleRate = 44100;
  /// The longest generated tone: the tones are short effects, and a clip file asking for hours of
  /// samples would stall the load and take the memory.
  static constexpr float kMaxGeneratedSeconds = 10;

  std::string path;                 // content-relative file; empty: a generated tone
  Waveform waveform = Waveform::Sine;
  float frequency = 440;            // Hz
  float endFrequency = 0;           // Hz at the end (glide); 0: no glide
  float duration = 0.2f;            // seconds
  float volume = 1;                 // 0..1
  float attack = 0.005f;            // seconds of fade-in
  float decay = 0.05f;              // seconds of fade-out at the end
  uint32_t seed = 1;                // noise seed, so generated sounds repeat

  static void Reflect(TypeBuilder<AudioClip>& t);
  void OnLoaded() override;

  /// True when the clip is a generated tone rather than a file.
  bool generated() const { return path.empty(); }
  /// Synthesises the tone again from the current fields (mono, 16-bit, kSampleRate).
  void Generate();
  /// The synthesised samples (empty for file clips).
  const std::vector<int16_t>& samples() const { return samples_; }
  /// Length in seconds of the generated samples (0 for file clips until decoded).
  float length() const { return float(samples_.size()) / float(kSampleRate); }
  /// The samples as a complete WAV file in memory (for the mixer).
  std::vector<uint8_t> ToWav() const;

 private:
  std::vector<int16_t> samples_;
};

}  // namespace engine
