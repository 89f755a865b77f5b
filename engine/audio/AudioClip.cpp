/*
 * Synthesises tones as 16-bit mono samples and wraps them as an in-memory WAV. OnLoaded runs
 * Generate for clips without a path; Generate replaces samples_, and ToWav only reads it. Editing
 * a field therefore changes nothing audible until Generate runs again.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include <spdlog/spdlog.h>

#include "engine/core/Math.h"
#include "engine/reflect/Registry.h"

namespace engine {

void AudioClip::Reflect(TypeBuilder<AudioClip>& t) {
  t.Field("path", &AudioClip::path)
      .Field("waveform", &AudioClip::waveform)
      .Field("frequency", &AudioClip::frequency)
      .Field("endFrequency", &AudioClip::endFrequency)
      .Field("duration", &AudioClip::duration)
      .Field("volume", &AudioClip::volume)
      .Field("attack", &AudioClip::attack)
      .Field("decay", &AudioClip::decay)
      .Field("seed", &AudioClip::seed);
}

void AudioClip::OnLoaded() {
  if (generated()) Generate();
}

void AudioClip::Generate() {
  samples_.clear();
  if (!generated()) return;
  // The argument order matters: std::max returns its first argument when the comparison is false.
  float seconds = std::max(0.0f, duration);  // a NaN reads as 0
  if (seconds > kMaxGeneratedSeconds) {
    spdlog::warn("[AudioClip] '{}': a generated tone of {} s is longer than {} s; cut to {} s", key(), duration,
                 kMaxGeneratedSeconds, kMaxGeneratedSeconds);
    seconds = kMaxGeneratedSeconds;
  }
  // Adding 0.5 rounds to the nearest sample: 0.2 s gives 8820. Zero seconds gives an empty clip.
  const size_t n = size_t(seconds * kSampleRate + 0.5f);
  samples_.resize(n);
  // A fresh generator per call makes the same seed yield the same noise.
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
  const float f0 = std::max(0.0f, frequency);
  const float f1 = endFrequency > 0 ? endFrequency : f0;
  const float amp = Clamp01(volume);
  double phase = 0;  // in cycles; integrated so a glide stays continuous
  for (size_t i = 0; i < n; ++i) {
    float t = float(i) / kSampleRate;
    // Runs from 0 at the first sample to exactly 1 at the last; a single sample would divide by
    // zero.
    float u = n > 1 ? float(i) / float(n - 1) : 0.0f;
    phase += (f0 + (f1 - f0) * u) / kSampleRate;
    float p = float(phase - std::floor(phase));
    float s = 0;
    switch (waveform) {
      case Waveform::Sine: s = std::sin(2 * kPi * p); break;
      case Waveform::Square: s = p < 0.5f ? 1.0f : -1.0f; break;
      // p = 0 gives -1, 0.25 gives 0 and 0.5 gives the peak of 1.
      case Waveform::Triangle: s = 1 - 4 * std::fabs(p - 0.5f); break;
      case Waveform::Noise: s = noise(rng); break;
    }
    float env = 1;
    if (attack > 0 && t < attack) env = t / attack;
    float left = float(n - i) / kSampleRate;
    // Taking the minimum lets overlapping fades meet without a jump when the tone is shorter than
    // both together.
    if (decay > 0 && left < decay) env = std::min(env, left / decay);
    samples_[i] = int16_t(std::lround(std::clamp(s * env * amp, -1.0f, 1.0f) * 32767.0f));
  }
}

std::vector<uint8_t> AudioClip::ToWav() const {
  const uint32_t dataBytes = uint32_t(samples_.size() * 2);
  std::vector<uint8_t> out(44 + dataBytes);
  auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i)); };
  auto put16 = [&](size_t at, uint16_t v) { out[at] = uint8_t(v), out[at + 1] = uint8_t(v >> 8); };
  std::memcpy(&out[0], "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 plus the data.
  put32(4, 36 + dataBytes);
  std::memcpy(&out[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);  // PCM
  put16(22, 1);  // mono
  put32(24, kSampleRate);
  put32(28, kSampleRate * 2);
  put16(32, 2);
  put16(34, 16);
  std::memcpy(&out[36], "data", 4);
  put32(40, dataBytes);
  for (size_t i = 0; i < samples_.size(); ++i) put16(44 + i * 2, uint16_t(samples_[i]));
  return out;
}

}  // namespace engine
