#pragma once
// CharacterBase3D: the base of the pushing characters. Its clips play on a skeletal clip player
// (drawn as a 2D rig) with a cross-fade from the clip before, and completion is judged on the
// clip's normalised time (played time over its length): one full length after the start, or
// when the clip has stopped. Lists play their items in order with a step callback between items.
// The speed table asset gives the bots a speed per transition name.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/reflect/Codec.h"
#include "framework/entity/EntityAsset.h"
#include "framework/entity/SceneEntity.h"
#include "scene/bots/NewBot.h"
#include "shell/sound/SoundData.h"

namespace game {

struct AnimationData3D {
  AnimationData3D() = default;
  AnimationData3D(std::string clip, engine::AssetRef<SoundData> sound, bool isLoop) : clip(std::move(clip)), sound(sound), isLoop(isLoop) {}
  std::string clip;  // empty: none
  engine::AssetRef<SoundData> sound;
  bool isLoop = false;
};

struct PushPhaseData3D {
  std::string phaseName;
  AnimationData3D enterAnimation;
  AnimationData3D loopAnimation;
  float loopDuration = 1;
};

class CharacterBase3D : public SceneEntity {
 public:
  using Action = std::function<void()>;

  std::string a;  // the clip played once when the character is made
  engine::ObjectRef<engine::SkeletonAnimation> clipPlayer;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  engine::AssetRef<StopSoundEvent> stopSoundEvent;

  CharacterBase3D() { tick = true; }

  void PlayAnimation(const AnimationData3D& animation, Action actionComplete = nullptr, bool isCheckLoopComplete = false,
                     float fadeDuration = 0.15f);
  void PlayAnimation(const std::vector<AnimationData3D>& animations, Action actionStepComplete = nullptr,
                     Action actionComplete = nullptr, bool isCheckLoopComplete = false, float fadeDuration = 0.15f);
  virtual void PlaySound(SoundData* sound);
  void StopAllPlayingSounds();
  void StopAllAnimationRoutines();

  /// The clip on track 0 and its normalised time (0 when none).
  std::string CurrentClip() const;
  float NormalizedTime() const;
  const std::vector<engine::Ref<SoundData>>& SoundsPlayed() const { return listSoundDataCache_; }

  void Awake() override;
  void Tick() override;
  void DoDisable() override;

  static void Reflect(engine::TypeBuilder<CharacterBase3D>& t);

 protected:
  /// Plays one item, stopping only the running completion wait.
  void PlayOne(const AnimationData3D& animation, Action actionComplete, bool isCheckLoopComplete, float fadeDuration);

 private:
  void PlayListItem(uint64_t generation, size_t index);
  engine::TrackEntryHandle Clip(const std::string& clip, bool loop, float fade);

  std::vector<engine::Ref<SoundData>> listSoundDataCache_;
  struct Wait {
    bool active = false;
    engine::TrackEntryHandle entry;
    float mark = 0;
    Action done;
  } waitCompleteRoutine_;
  struct List {
    uint64_t generation = 0;
    bool active = false;
    std::vector<AnimationData3D> items;
    size_t index = 0;  // the item playing
    Action step, done;
    bool checkLoop = false;
    float fade = 0.15f;
  } playSequenceRoutine_;
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::AnimationData3D> : game::RecordCodec<game::AnimationData3D, Codec<game::AnimationData3D>> {
  using R = game::AnimationData3D;
  static auto Fields() { return std::make_tuple(game::F("clip", &R::clip), game::F("sound", &R::sound), game::F("isLoop", &R::isLoop)); }
};
template <>
struct Codec<game::PushPhaseData3D> : game::RecordCodec<game::PushPhaseData3D, Codec<game::PushPhaseData3D>> {
  using R = game::PushPhaseData3D;
  static auto Fields() {
    return std::make_tuple(game::F("phaseName", &R::phaseName), game::F("enterAnimation", &R::enterAnimation),
                           game::F("loopAnimation", &R::loopAnimation), game::F("loopDuration", &R::loopDuration));
  }
};
}  // namespace engine
