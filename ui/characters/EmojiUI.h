#pragma once
// Screen widgets on CharacterBase. EmojiUI shows an idle list and plays a reaction record when
// that record's event is raised, returning to the previous list afterwards when the record says
// so. TitleUI plays its idle list when it is enabled.
#include <vector>

#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "ui/characters/CharacterBase.h"

namespace game {

struct EmojiAnimationData {
  bool isReturnToPreviousState = false;
  int trackIndex = 0;
  std::vector<AnimationData> animationDatas;
  engine::AssetRef<GameEvent> gameEvent;
};

class EmojiUI : public CharacterBase {
 public:
  EmojiAnimationData dataDefault;
  std::vector<EmojiAnimationData> configs;

  /// Plays `data`'s list on its track, unless that same record is already playing.
  void Play(const EmojiAnimationData& data);
  bool IsAnimation() const { return isAnimation_; }

  void Initialize() override;
  void DoEnable() override;
  void CleanUp() override;

  static void Reflect(engine::TypeBuilder<EmojiUI>& t);

 private:
  std::vector<AnimationData> listAnimationCache_;
  bool isAnimation_ = false;
  const EmojiAnimationData* dataCache_ = nullptr;
};

class TitleUI : public CharacterBase {
 public:
  int trackIndex = 0;
  std::vector<AnimationData> idleAnimations;

  void DoEnable() override;

  static void Reflect(engine::TypeBuilder<TitleUI>& t);
};

}  // namespace game

namespace engine {
template <>
struct Codec<game::EmojiAnimationData> : game::RecordCodec<game::EmojiAnimationData, Codec<game::EmojiAnimationData>> {
  using R = game::EmojiAnimationData;
  static auto Fields() {
    return std::make_tuple(game::F("isReturnToPreviousState", &R::isReturnToPreviousState),
                           game::F("trackIndex", &R::trackIndex), game::F("animationDatas", &R::animationDatas),
                           game::F("gameEvent", &R::gameEvent));
  }
};
}  // namespace engine
