/*
 * Checks the audio system by what it counts and reports rather than by listening: plays per clip,
 * the current loop, looping channels and generated samples. The fixture gives each test a fresh
 * engine and its headless Audio, so counts start at zero and then build up through the test, which
 * makes the order of plays part of each expected number. Sources are driven by switching their
 * object on and off. The last two tests build their own engine or Audio, to load a clip from JSON
 * and to ask for a real device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

class AudioTest : public ::testing::Test {
 protected:
  // Declared before the reference below, because members initialise in declaration order and audio
  // binds to this engine.
  Engine engine;
  Audio& audio = engine.audio();

  AudioClip* Tone(const std::string& key, float duration) {
    auto* clip = engine.assets().Create<AudioClip>(key);
    clip->duration = duration;
    clip->Generate();
    return clip;
  }
};

}  // namespace

TEST_F(AudioTest, HeadlessCountsWhatWouldBeHeard) {
  ASSERT_TRUE(audio.headless());
  AudioClip* pop = Tone("sfx/pop", 0.1f);
  AudioClip* theme = Tone("music/theme", 1);
  AudioClip* other = Tone("music/other", 1);

  int a = audio.Play(pop);
  int b = audio.Play(pop, 0.5f);
  EXPECT_GE(a, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(audio.Play(nullptr), -1);  // misuse: logged, not counted

  audio.PlayLoop(theme);
  audio.PlayLoop(theme, 0.3f);  // already playing: not restarted or counted again
  EXPECT_EQ(audio.looping(), theme);
  audio.PlayLoop(other);
  EXPECT_EQ(audio.looping(), other);

  // Two pops, one theme and one other make 4; the null play and the repeated PlayLoop add nothing.
  EXPECT_EQ(audio.playCount(), 4);
  EXPECT_EQ(audio.PlayCount(pop), 2);
  EXPECT_EQ(audio.PlayCount(theme), 1);
  audio.StopLoop();
  EXPECT_EQ(audio.looping(), nullptr);

  int loop = audio.Play(pop, 1, true);
  EXPECT_EQ(audio.loopingChannels(), 1);
  audio.Stop(loop);
  EXPECT_EQ(audio.loopingChannels(), 0);

  // Volume is clamped to a top of 1, so 2 reads back as 1.
  audio.SetMasterVolume(2);
  EXPECT_EQ(audio.masterVolume(), 1);
  audio.SetMuted(true);
  audio.Pause();
  EXPECT_TRUE(audio.muted());
  EXPECT_TRUE(audio.paused());
  audio.ResetCounts();
  EXPECT_EQ(audio.PlayCount(pop), 0);
}

TEST_F(AudioTest, GeneratedToneHasItsLengthEnvelopeAndVolume) {
  struct Case {
    Waveform wave;
    float frequency, endFrequency;
  };
  // The end frequencies cover a rise (220 to 880), a fall (330 to 110) and zero.
  for (Case c : {Case{Waveform::Sine, 440, 0}, Case{Waveform::Square, 220, 880}, Case{Waveform::Triangle, 330, 110},
                 Case{Waveform::Noise, 0, 0}}) {
    SCOPED_TRACE(int(c.wave));
    AudioClip clip;
    clip.waveform = c.wave;
    clip.frequency = c.frequency;
    clip.endFrequency = c.endFrequency;
    clip.duration = 0.25f;
    clip.volume = 0.5f;
    clip.attack = 0.01f;
    clip.decay = 0.05f;
    clip.Generate();
    ASSERT_EQ(clip.samples().size(), size_t(AudioClip::kSampleRate / 4));
    EXPECT_FLOAT_EQ(clip.length(), 0.25f);
    EXPECT_EQ(clip.samples().front(), 0);  // attack starts from silence
    EXPECT_LE(std::abs(clip.samples().back()), 30);  // decay ends near silence
    int peak = 0;
    for (int16_t s : clip.samples()) peak = std::max(peak, std::abs(int(s)));
    // Half volume of the 16-bit peak is 0.5 * 32767 = 16383.5, hence the ceiling of 16384; the
    // floor of 10000 catches a tone that is silent or far too quiet.
    EXPECT_LE(peak, 16384);
    EXPECT_GT(peak, 10000);
    // A plain PCM WAV header takes 44 bytes, and each 16-bit sample takes 2.
    EXPECT_EQ(clip.ToWav().size(), 44 + clip.samples().size() * 2);
  }
}

TEST_F(AudioTest, AGeneratedToneAskingForHoursIsCutToTheLongestTone) {
  // A clip file is content a modder or a damaged download can change: a duration of hours (or one
  // beyond a float's range) once asked for that many samples at load.
  for (float duration : {628.5f, 1e30f, std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(duration);
    AudioClip clip;
    clip.duration = duration;
    clip.Generate();
    EXPECT_FLOAT_EQ(clip.length(), AudioClip::kMaxGeneratedSeconds);
  }
  AudioClip nan;
  // NaN compares false with everything, so an ordinary upper limit can miss it; the expected
  // result is no samples, not the longest tone.
  nan.duration = std::numeric_limits<float>::quiet_NaN();
  nan.Generate();
  EXPECT_TRUE(nan.samples().empty());
}

TEST_F(AudioTest, SourcePlaysOnAwakeAndStopsItsLoopWhenDisabled) {
  Scene* scene = engine.world().CreateScene("sounds");
  AudioClip* hum = Tone("sfx/hum", 0.5f);
  GameObject* go = scene->CreateObject("speaker");
  auto* src = go->AddComponent<AudioSource>();
  EXPECT_EQ(audio.playCount(), 0);  // playOnAwake was false when it enabled

  GameObject* looped = scene->CreateObject("looped");
  // Inactive while its fields are set, so the source first enables with its clip, loop and
  // playOnAwake already in place.
  looped->SetActive(false);
  auto* loop = looped->AddComponent<AudioSource>();
  loop->clip = hum;
  loop->loop = true;
  loop->playOnAwake = true;
  looped->SetActive(true);
  EXPECT_EQ(audio.PlayCount(hum), 1);
  EXPECT_EQ(audio.loopingChannels(), 1);
  looped->SetActive(false);
  EXPECT_EQ(audio.loopingChannels(), 0);

  src->Play();  // no clip: logged, nothing heard
  EXPECT_EQ(audio.PlayCount(hum), 1);
}

TEST(AudioClipAsset, LoadsFromDataByTypeName) {
  std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "audio_content";
  std::filesystem::create_directories(root / "sfx");
  // The temporary stream closes at the end of this statement, so the file is complete before Load
  // reads it.
  std::ofstream(root / "sfx" / "blip.json")
      << R"({"type": "AudioClip", "waveform": "Square", "frequency": 660, "endFrequency": 990, "duration": 0.1})";
  EngineConfig config;
  config.contentRoot = root.string();
  Engine engine(config);
  auto* clip = engine.assets().Load<AudioClip>("sfx/blip");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->waveform, Waveform::Square);
  EXPECT_EQ(clip->endFrequency, 990);
  // Load must have generated the samples itself, as nothing here calls Generate.
  EXPECT_NEAR(clip->length(), 0.1f, 1e-4f);
  EXPECT_EQ(engine.audio().Play(clip), 1);
}

TEST(AudioDevice, OpensTheDeviceOrFallsBackToCounting) {
  // Tests run with SDL_AUDIODRIVER=dummy, which opens without hardware.
  Audio audio(false);
  AudioClip clip;
  clip.duration = 0.05f;
  clip.Generate();
  int channel = audio.Play(&clip, 0.5f);
  // Nothing checks headless(), so the same expectations hold with a device or without one.
  EXPECT_GE(channel, 0);
  EXPECT_EQ(audio.playCount(), 1);
  audio.PlayLoop(&clip);
  EXPECT_EQ(audio.looping(), &clip);
  audio.SetMasterVolume(0.5f);
  // Audio still points at the looping clip, and the clip is destroyed before audio, so playback
  // ends first.
  audio.StopAll();
  EXPECT_EQ(audio.looping(), nullptr);
}
