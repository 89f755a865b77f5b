// The sound service: repeat guard on game time, the on/off switch with cached loops, per-sound
// pause/resume/stop across clip variants, and the pool.
#include "ServicesFixture.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "shell/sound/AudioService.h"

using namespace game;

namespace {
// Drives AudioService the way a game would, by raising shared event assets and flipping the sound
// switch, and then reads the engine's channel and play counts. The service keeps its busy players
// in activeAudios and the loops asked for while sound is off in cacheSounds, and most checks
// compare these lists with what the engine really plays. Service has to be called before an event
// is raised, since the service sets itself up in the frame that call runs.
class SoundTest : public uikittest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    on = Asset<BoolVariable>("vars/sound_on");
    on->SetValue(true);
    play = Asset<PlaySoundEvent>("events/play");
    stop = Asset<StopSoundEvent>("events/stop");
    pause = Asset<PauseSoundEvent>("events/pause");
    resume = Asset<ResumeSoundEvent>("events/resume");
    stopAll = Asset<GameEvent>("events/stop_all");
    click = Clip("clips/click", 0.1f);
    music = Clip("clips/music", 2.0f);
  }
  engine::AudioClip* Clip(const std::string& key, float seconds) {
    auto* c = Asset<engine::AudioClip>(key);
    c->duration = seconds;
    c->Generate();
    return c;
  }
  SoundData* Sound(const std::string& key, std::vector<engine::AudioClip*> clips, bool loop) {
    auto* s = Asset<SoundData>(key);
    for (auto* c : clips) s->audioClips.emplace_back(c);
    s->loop = loop;
    return s;
  }
  // All fields must be set before the frame, because that is when the service reads them. The
  // delay is in seconds, and 0 lets a test raise the same sound several times in a row.
  AudioService* Service(float repeatDelay) {
    auto* o = scene->CreateObject("Audio");
    auto* s = o->AddComponent<AudioService>();
    s->soundRepeatDelay = repeatDelay;
    s->isAudioOn = on;
    s->playSoundEvent = play;
    s->stopSoundEvent = stop;
    s->pauseSoundEvent = pause;
    s->resumeSoundEvent = resume;
    s->stopAllSoundsEvent = stopAll;
    Frame();  // Start runs Initialize
    return s;
  }
  engine::Audio& audio() { return engine().audio(); }

  BoolVariable* on = nullptr;
  PlaySoundEvent* play = nullptr;
  StopSoundEvent* stop = nullptr;
  PauseSoundEvent* pause = nullptr;
  ResumeSoundEvent* resume = nullptr;
  GameEvent* stopAll = nullptr;
  engine::AudioClip* click = nullptr;
  engine::AudioClip* music = nullptr;
};
}  // namespace

TEST_F(SoundTest, RepeatOfTheSameClipWithinTheDelayIsDropped) {
  AudioService* s = Service(0.25f);
  SoundData* pop = Sound("sounds/pop", {click}, false);
  play->Raise(pop);
  Run(0.1f);
  play->Raise(pop);  // 0.1 s later: dropped
  EXPECT_EQ(audio().PlayCount(click), 1);
  Run(0.2f);
  // This is only 0.2 s after the dropped attempt, less than the 0.25 s delay. It is accepted
  // because a dropped repeat does not restart the delay.
  play->Raise(pop);  // 0.3 s after the first: accepted
  EXPECT_EQ(audio().PlayCount(click), 2);

  // Game time stands still at time scale 0: every repeat is dropped however long it waits.
  engine::Time::SetTimeScale(0);
  Run(2.0f);
  play->Raise(pop);
  EXPECT_EQ(audio().PlayCount(click), 2);
  // The time scale is global, so it is put back for the tests that follow.
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(s->PoolCreatedCount(), 10u);  // the prewarmed players sufficed
}

// Switching off frees the looping channel but keeps the player in the active list. Switching on
// starts that same player again, which the engine counts as a second play of the clip, and no
// second player may appear.
TEST_F(SoundTest, LoopSwitchedOffAndOnRestartsExactlyOnce) {
  AudioService* s = Service(0);
  SoundData* track = Sound("sounds/music", {music}, true);
  play->Raise(track);
  ASSERT_EQ(audio().PlayCount(music), 1);
  EXPECT_EQ(audio().loopingChannels(), 1);

  on->SetValue(false);
  Run(0.5f);
  EXPECT_EQ(audio().loopingChannels(), 0);
  EXPECT_EQ(s->activeAudios.size(), 1u);  // paused, still held

  on->SetValue(true);
  Run(0.5f);
  EXPECT_EQ(audio().PlayCount(music), 2);
  EXPECT_EQ(audio().loopingChannels(), 1);
  EXPECT_EQ(s->activeAudios.size(), 1u);
}

TEST_F(SoundTest, LoopAskedForWhileOffStartsOnceAtEverySwitchOnWithoutStacking) {
  AudioService* s = Service(0);
  SoundData* track = Sound("sounds/music", {music}, true);
  SoundData* pop = Sound("sounds/pop", {click}, false);
  on->SetValue(false);
  play->Raise(track);
  play->Raise(track);
  play->Raise(pop);  // not a loop: dropped, not cached
  EXPECT_EQ(audio().playCount(), 0);
  // The track was asked for twice but is cached once, so it can start only one player.
  EXPECT_EQ(s->cacheSounds.size(), 1u);

  // With the switch-on after the loop, sound comes on four times. If the cached loop were started
  // anew each time, four players would pile up.
  for (int round = 0; round < 3; ++round) {
    on->SetValue(true);
    Run(0.1f);
    on->SetValue(false);
    Run(0.1f);
  }
  on->SetValue(true);
  Run(0.1f);
  // Started once by the cache, then only resumed: one player, one looping channel.
  EXPECT_EQ(s->activeAudios.size(), 1u);
  EXPECT_EQ(audio().loopingChannels(), 1);
  EXPECT_EQ(audio().PlayCount(click), 0);

  // Stopping has to clear the cache entry as well as the player, or the track would come back the
  // next time sound is switched on.
  stop->Raise(track);
  EXPECT_TRUE(s->cacheSounds.empty());
  EXPECT_TRUE(s->activeAudios.empty());
  EXPECT_EQ(audio().loopingChannels(), 0);
}

TEST_F(SoundTest, PauseResumeAndStopReachEveryPlayerOfTheSoundWhateverClipItDrew) {
  AudioService* s = Service(0);
  auto* a = Clip("clips/a", 2), *b = Clip("clips/b", 2), *c = Clip("clips/c", 2);
  SoundData* ambience = Sound("sounds/ambience", {a, b, c}, true);
  SoundData* other = Sound("sounds/other", {music}, true);
  // Six players share three clips, so at least two of them hold the same clip. The events must
  // match players by their sound, not by clip; the other loop makes the seventh player.
  for (int i = 0; i < 6; ++i) play->Raise(ambience);
  play->Raise(other);
  ASSERT_EQ(s->activeAudios.size(), 7u);

  pause->Raise(ambience);
  int playing = 0;
  for (auto* p : s->activeAudios) playing += p->IsPlaying();
  EXPECT_EQ(playing, 1);  // only the other sound

  resume->Raise(ambience);
  playing = 0;
  for (auto* p : s->activeAudios) playing += p->IsPlaying();
  EXPECT_EQ(playing, 7);

  stop->Raise(ambience);
  ASSERT_EQ(s->activeAudios.size(), 1u);
  EXPECT_EQ(s->SoundOf(s->activeAudios[0]), other);
}

// A pause treats the two kinds differently: a loop is held for later, while a one-off sound counts
// as finished and gives its player back.
TEST_F(SoundTest, SwitchingOffCompletesOneOffSoundsAndStopAllEndsEverything) {
  AudioService* s = Service(0);
  SoundData* pop = Sound("sounds/pop", {Clip("clips/long_pop", 1.0f)}, false);
  SoundData* track = Sound("sounds/music", {music}, true);
  play->Raise(pop);
  play->Raise(track);
  on->SetValue(false);
  Run(0.1f);
  ASSERT_EQ(s->activeAudios.size(), 1u);  // the one-off completed on pause
  EXPECT_EQ(s->SoundOf(s->activeAudios[0]), track);

  on->SetValue(true);
  // Three new loops join the held track, which makes four active players.
  for (int i = 0; i < 3; ++i) play->Raise(Sound("sounds/x" + std::to_string(i), {Clip("clips/x" + std::to_string(i), 1)}, true));
  ASSERT_EQ(s->activeAudios.size(), 4u);
  stopAll->Raise();
  EXPECT_TRUE(s->activeAudios.empty());
  // Equal counts mean that every player the pool ever made has been returned to it.
  EXPECT_EQ(s->PoolIdleCount(), s->PoolCreatedCount());
}

TEST_F(SoundTest, OneOffClipReturnsItsPlayerWhenItEndsAndAnEmptySoundPlaysNothing) {
  AudioService* s = Service(0);
  play->Raise(Sound("sounds/pop", {click}, false));
  EXPECT_EQ(s->activeAudios.size(), 1u);
  Run(0.3f);  // the 0.1 s clip has ended
  EXPECT_TRUE(s->activeAudios.empty());

  // A sound without clips and a null sound are both accepted quietly. The play count stays at 1,
  // from the first sound alone.
  play->Raise(Sound("sounds/empty", {}, false));
  play->Raise(nullptr);
  EXPECT_TRUE(s->activeAudios.empty());
  EXPECT_EQ(audio().playCount(), 1);
}

TEST_F(SoundTest, PlayOnABusyPlayerStopsItFirst) {
  auto* o = scene->CreateObject("Player");
  auto* p = o->AddComponent<AudioComponent>();
  Frame();
  std::vector<std::string> trace;
  auto s1 = p->OnStopped.Connect(p->Id(), [&](AudioComponent*) { trace.push_back("stopped"); });
  auto s2 = p->OnCompleted.Connect(p->Id(), [&](AudioComponent*) { trace.push_back("completed"); });
  p->Play(music, true, 1, 0);
  // Discards whatever the first Play reported, so that only the events of the second one are
  // compared.
  trace.clear();
  p->Play(click, false, 1, 0);
  // Interrupting a clip reports both events, stopped before completed, so a listener to completion
  // also hears about clips that were cut short.
  EXPECT_EQ(trace, (std::vector<std::string>{"stopped", "completed"}));
  EXPECT_EQ(p->Clip(), click);
  EXPECT_FALSE(p->IsLooping());
}
