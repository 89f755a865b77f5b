#pragma once
// CharacterBase: a game character over an animator. It plays one animation with its sound, or a
// list of animations one after another on one track, and stops every sound it started when it is
// disabled. EmojiUI and TitleUI are the screen widgets built on it.
#include <functional>
#include <string>
#include <vector>

#include "engine/reflect/Codec.h"
#include "framework/entity/SceneEntity.h"
#include "shell/sound/SoundData.h"
#include "ui/characters/AnimatorComponent.h"

namespace game {

/// One animation of a character: its name, an optional sound raised with it, and its loop flag.
struct AnimationData {
  AnimationData() = default;
  AnimationData(std::string animationName, engine::AssetRef<SoundData> sound, bool isLoop)
      : animationName(std::move(animationName)), sound(sound), isLoop(isLoop) {}

  std::string animationName;
  engine::AssetRef<SoundData> sound;
  bool isLoop = false;

  const std::string& AnimationName() const { return animationName; }
  SoundData* Sound() const { return sound.Get(); }
  bool IsLoop() const { return isLoop; }
};

class CharacterBase : public SceneEntity {
 public:
  using Action = std::function<void()>;

  engine::ObjectRef<AnimatorComponent> animator;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  engine::AssetRef<StopSoundEvent> stopSoundEvent;

  AnimatorComponent* Animator() const { return animator.Get(); }

  /// Plays one animation with its sound at speed 1.
  void PlayAnimation(const AnimationData& animation, int trackIndex = 0, Action actionComplete = nullptr,
                     bool isCheckLoopComplete = false);
  /// Plays `animationBases` one after another on `trackIndex`: `actionStepComplete` after every
  /// item but the last, `actionComplete` after the last (at once for an empty list). Starting
  /// another list replaces this one.
  void PlayAnimation(const std::vector<AnimationData>& animationBases, int trackIndex = 0,
                     Action actionStepComplete = nullptr, Action actionComplete = nullptr,
                     bool isCheckLoopComplete = false);
  /// Raises the play event with `sound` and remembers it, so disabling stops it.
  virtual void PlaySound(SoundData* sound);
  /// Takes another animator (and initialises it) unless it is the one held.
  void SetAnimator(AnimatorComponent* value);

  int PlayAnimationCount() const { return playAnimationCount_; }
  const std::vector<engine::Ref<SoundData>>& SoundsPlayed() const { return listSoundDataCache_; }

  void Awake() override;
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<CharacterBase>& t);

 private:
  void PlayListItem(uint64_t run);

  std::vector<engine::Ref<SoundData>> listSoundDataCache_;
  int playAnimationCount_ = 0;
  // The running list: a newer list (or a disable) makes the older one's completions stale.
  std::vector<AnimationData> list_;
  Action listStep_, listDone_;
  int listTrack_ = 0;
  bool listEveryLoop_ = false;
  uint64_t listRun_ = 0;
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::AnimationData> : game::RecordCodec<game::AnimationData, Codec<game::AnimationData>> {
  using R = game::AnimationData;
  static auto Fields() {
    return std::make_tuple(game::F("animationName", &R::animationName), game::F("sound", &R::sound),
                           game::F("isLoop", &R::isLoop));
  }
};
}  // namespace engine
