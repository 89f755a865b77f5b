// Characters over the skeletal runtime: lists of animations with their callbacks and sounds,
// completion per loop or once, named events, skins, and the emoji widget's return to its idle list.
#include <algorithm>
#include <vector>

#include "CharacterFixture.h"
#include "shell/sound/SoundData.h"
#include "ui/characters/AnimatorComponent.h"
#include "ui/characters/CharacterBase.h"
#include "ui/characters/EmojiUI.h"
#include "ui/characters/SkinComponent.h"

using namespace game;
using namespace chartest;

namespace {
std::string Playing(engine::AnimationState* s, int track = 0) {
  engine::TrackEntryHandle e = s->GetCurrent(track);
  return e ? e->animation().name : std::string();
}
}  // namespace

class Characters : public CharacterTest {
 protected:
  /// The king on a world skeleton with an animator and a character over it, active.
  CharacterBase* King() {
    engine::GameObject* o = Figure("skeletons/king");
    auto* animator = o->AddComponent<AnimatorSkeleton>();
    auto* c = o->AddComponent<CharacterBase>();
    c->animator.Set(animator);
    c->playSoundEvent = playEvent;
    c->stopSoundEvent = stopEvent;
    o->SetActive(true);
    return c;
  }
  void SetUp() override {
    CharacterTest::SetUp();
    playEvent = Asset<PlaySoundEvent>("test/play_sound");
    stopEvent = Asset<StopSoundEvent>("test/stop_sound");
    plays = playEvent->Listen([this](SoundData* const& s) { played.push_back(s); });
    stops = stopEvent->Listen([this](SoundData* const& s) { stopped.push_back(s); });
  }
  PlaySoundEvent* playEvent = nullptr;
  StopSoundEvent* stopEvent = nullptr;
  Subscription plays, stops;
  std::vector<SoundData*> played, stopped;
};

TEST_F(Characters, AListCallsTheStepCallbackBetweenItemsAndTheFinalOnce) {
  CharacterBase* king = King();
  int steps = 0, finals = 0;
  std::vector<std::string> seenAtStep;
  auto* state = king->Animator()->AnimationState();
  king->PlayAnimation({{"walk", nullptr, false}, {"push", nullptr, false}, {"cheer", nullptr, false}}, 0,
                      [&] { ++steps; seenAtStep.push_back(Playing(state)); }, [&] { ++finals; });
  EXPECT_EQ(Playing(state), "walk") << "the first item shows at once";
  Run(3);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(finals, 1);
  EXPECT_EQ(seenAtStep, (std::vector<std::string>{"walk", "push"})) << "each step runs before the next item starts";

  // A new list part-way through another restarts the count; the replaced list never finishes.
  steps = finals = 0;
  int secondFinals = 0;
  king->PlayAnimation({{"walk", nullptr, false}, {"push", nullptr, false}, {"cheer", nullptr, false}}, 0,
                      [&] { ++steps; }, [&] { ++finals; });
  Run(1.0f);  // walk done, push running
  ASSERT_EQ(king->PlayAnimationCount(), 1);
  king->PlayAnimation({{"cheer", nullptr, false}, {"sad", nullptr, false}}, 0, nullptr, [&] { ++secondFinals; });
  EXPECT_EQ(king->PlayAnimationCount(), 0);
  Run(3);
  EXPECT_EQ(finals, 0);
  EXPECT_EQ(secondFinals, 1);

  int empty = 0;
  king->PlayAnimation(std::vector<AnimationData>{}, 0, nullptr, [&] { ++empty; });
  EXPECT_EQ(empty, 1) << "an empty list finishes at once";
}

TEST_F(Characters, DisablingStopsEverySoundItPlayedAndClearsItsTracks) {
  CharacterBase* king = King();
  auto* a = Asset<SoundData>("test/sound_a");
  auto* b = Asset<SoundData>("test/sound_b");
  king->PlayAnimation({{"walk", a, false}, {"push", b, false}, {"cheer", a, false}});
  Run(3);
  EXPECT_EQ(played, (std::vector<SoundData*>{a, b, a}));
  EXPECT_TRUE(stopped.empty());

  king->gameObject()->SetActive(false);
  std::sort(stopped.begin(), stopped.end());
  std::vector<SoundData*> both{a, b};
  std::sort(both.begin(), both.end());
  EXPECT_EQ(stopped, both) << "each sound stopped once";
  EXPECT_FALSE(king->Animator()->AnimationState()->GetCurrent(0));

  // The list was emptied: a second disable stops nothing.
  stopped.clear();
  king->gameObject()->SetActive(true);
  king->gameObject()->SetActive(false);
  EXPECT_TRUE(stopped.empty());
}

TEST_F(Characters, ALoopingAnimationCompletesOnceOrAtEveryLoop) {
  // idle lasts 1.6 s: 5 s covers three loops.
  for (bool everyLoop : {false, true}) {
    SCOPED_TRACE(everyLoop);
    CharacterBase* king = King();
    int completions = 0;
    king->PlayAnimation(AnimationData{"idle", nullptr, true}, 0, [&] { ++completions; }, everyLoop);
    Run(5);
    EXPECT_EQ(completions, everyLoop ? 3 : 1);
    EXPECT_EQ(Playing(king->Animator()->AnimationState()), "idle") << "the loop goes on";
  }
}

TEST_F(Characters, ALoopCompletionThatPlaysAgainHandsOverToTheNewOne) {
  // The first loop's completion starts idle again with a completion of its own: the first is not
  // run again at the next loops (each animation's completion belongs to its own play).
  CharacterBase* king = King();
  int first = 0, second = 0;
  king->PlayAnimation(AnimationData{"idle", nullptr, true}, 0, [&] {
    ++first;
    king->PlayAnimation(AnimationData{"idle", nullptr, true}, 0, [&] { ++second; }, true);
  }, true);
  Run(5);  // 1.6 s loops: the first completes at 1.6 s, the second play at 3.2 s and 4.8 s
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

TEST_F(Characters, NamedEventsReachTheirCallbackOnce) {
  CharacterBase* king = King();
  AnimatorComponent* animator = king->Animator();
  int steps = 0;
  animator->RegisterEvent("step", [&] { ++steps; });
  animator->Init();  // subscribing again must not deliver twice
  animator->PlayAnimation(0, "walk", true);
  Run(1.5f);  // walk keys "step" at 0 and 0.4 s of every 0.8 s loop
  EXPECT_EQ(steps, 4);
  animator->UnRegisterEvent("step");
  animator->UnRegisterEvent("step");
  Run(1.0f);
  EXPECT_EQ(steps, 4);

  // Freezing stops time on every track; Stop clears them.
  animator->PlayAnimation(0, "idle", true, 1);
  animator->StopAnimation();
  EXPECT_EQ(animator->AnimationState()->timeScale, 0);
  animator->Stop();
  EXPECT_FALSE(animator->AnimationState()->GetCurrent(0));
}

TEST_F(Characters, SkinsMixOnTopOfEachOtherAndTheEmptyNamesChangeNothing) {
  engine::GameObject* o = Figure("skeletons/emoji");
  auto* skins = o->AddComponent<SkinSkeleton>();
  o->SetActive(true);
  engine::Skeleton* sk = skins->Skeleton();
  ASSERT_NE(sk, nullptr);
  const engine::Skin* base = &sk->skin();
  skins->MixSkin(std::string("defaut"));
  skins->MixSkin(std::string());
  skins->MixSkin(std::vector<std::string>{"", "defaut"});
  EXPECT_EQ(&sk->skin(), base);
  EXPECT_TRUE(skins->WornSkins().empty());

  skins->MixSkin(std::string("red"));
  EXPECT_EQ(sk->skin().name(), "red") << "the first skin is put on";
  skins->MixSkin(std::string("blue"));
  EXPECT_EQ(skins->WornSkins(), (std::vector<std::string>{"red", "blue"}));
  skins->UpdateSkin("blue");
  EXPECT_EQ(skins->WornSkins(), (std::vector<std::string>{"blue"}));
  skins->MixSkin(std::vector<std::string>{"red", "defaut"});
  EXPECT_EQ(skins->WornSkins(), (std::vector<std::string>{"blue", "red"}));
}

TEST_F(Characters, EmojiPlaysAReactionAndReturnsToItsIdleList) {
  auto* happyEvent = Asset<GameEvent>("test/happy");
  auto* angryEvent = Asset<GameEvent>("test/angry");
  engine::GameObject* o = Figure("skeletons/emoji");
  auto* animator = o->AddComponent<AnimatorSkeleton>();
  auto* emoji = o->AddComponent<EmojiUI>();
  emoji->animator.Set(animator);
  emoji->dataDefault = {false, 0, {{"idle", nullptr, true}}, {}};
  emoji->configs = {{true, 0, {{"happy", nullptr, false}}, happyEvent}, {false, 0, {{"angry", nullptr, false}}, angryEvent}};
  o->SetActive(true);
  Run(0.1f);
  engine::AnimationState* state = animator->AnimationState();
  EXPECT_EQ(Playing(state), "idle");

  happyEvent->Raise();
  EXPECT_EQ(Playing(state), "happy");
  EXPECT_TRUE(emoji->IsAnimation());
  const uint64_t entry = state->GetCurrent(0)->id();
  Run(0.1f);
  happyEvent->Raise();
  EXPECT_EQ(state->GetCurrent(0)->id(), entry) << "the record already playing is not restarted";

  const float happy = state->GetCurrent(0)->animation().duration;
  Run(happy + 0.1f);
  EXPECT_EQ(Playing(state), "idle") << "back to the list before the reaction";
  EXPECT_FALSE(emoji->IsAnimation());

  // Another record interrupts the one playing.
  angryEvent->Raise();
  Run(0.1f);
  happyEvent->Raise();
  EXPECT_EQ(Playing(state), "happy");

  // Without the return flag the reaction becomes the list to return to.
  Run(happy + 0.1f);
  angryEvent->Raise();
  Run(state->GetCurrent(0)->animation().duration + 0.1f);
  happyEvent->Raise();
  Run(happy + 0.1f);
  EXPECT_EQ(Playing(state), "angry");

  // Once destroyed, the events reach nothing.
  engine::Destroy(o);
  Run(0.1f);
  happyEvent->Raise();
  EXPECT_EQ(happyEvent->ActionCount(), 0u);
}
