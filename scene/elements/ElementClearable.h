#pragma once
// Clearable elements: scene targets that count the board's cleared pieces. Each clear (while the
// counter is above 0) lowers the counter, at once or when a token flown from the cleared piece to
// the element's number arrives; at 0 the element completes, once. The colour variant counts one
// colour only and plays its character's idle, update and completion animations.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/Codec.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/entity/SceneEntity.h"
#include "framework/runner/Subscription.h"
#include "scene/core/BoardLink.h"
#include "scene/render/SceneDrawables.h"
#include "shell/sound/SoundData.h"
#include "ui/characters/CharacterBase.h"
#include "ui/characters/SkinComponent.h"

namespace game {

/// The token flown from a cleared piece to an element.
class ElementClearableToken : public SceneEntity {
 public:
  void SetPosition(engine::Vec2 pos) { transform().SetPosition(pos); }
  /// Tweens to `pos` in `timeMove` seconds with `ease`, then calls `actionMoveComplete`.
  void Move(engine::Vec2 pos, float timeMove, engine::Ease ease, std::function<void()> actionMoveComplete);
  /// Kills the flight with completion, so its callback still runs.
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<ElementClearableToken>& t);

 private:
  engine::TweenHandle move_;
};

class ElementClearable : public SceneEntity {
 public:
  int32_t count = 0;
  engine::ObjectRef<WorldText> txtCount;
  std::string stringFormatTextCount = "{0}";
  engine::AssetRef<OnPieceClearableEvent> onPieceClearableEvent;
  bool isHaveFx = false;
  engine::ObjectRef<engine::GameObject> token;
  float timeMove = 1;
  engine::Ease easeMove = engine::Ease::OutQuad;
  engine::AssetRef<PlaySoundOneShotEvent> playSoundOneShotEvent;
  engine::AssetRef<SoundData> sfxElement;

  bool IsComplete() const { return count_ <= 0; }
  int32_t RemainingCount() const { return count_; }

  virtual void OnPieceClearable(const PieceClearableInfo& info);
  virtual void OnUpdate();
  virtual void OnComplete();
  virtual void Clearable(engine::Vec2 posFrom, std::function<void()> actionComplete);
  virtual void PlaySfx();

  void Initialize() override;
  void CleanUp() override;

  static void Reflect(engine::TypeBuilder<ElementClearable>& t);

 protected:
  void UpdateText();
  int32_t count_ = 1;

 private:
  void OnClearEvent(const PieceClearableInfo& info) { OnPieceClearable(info); }
  std::vector<engine::Ref<engine::GameObject>> tokens_;  // in flight, returned on clean-up
};

struct SkinColorConfig {
  SceneColorType colorType = -1;
  std::string skinName;
};

class ElementClearableColor : public ElementClearable {
 public:
  SceneColorType colorType = 0;
  std::vector<SkinColorConfig> configs;
  engine::ObjectRef<SkinComponent> skinComponent;
  engine::ObjectRef<CharacterBase> character;
  std::vector<AnimationData> idleAnimations;
  std::vector<AnimationData> updateAnimations;
  std::vector<AnimationData> completeAnimations;

  void OnPieceClearable(const PieceClearableInfo& info) override;
  void OnUpdate() override;
  void OnComplete() override;
  virtual void Finished() {}
  virtual void Idle(std::function<void()> actionComplete);

  void Initialize() override;

  static void Reflect(engine::TypeBuilder<ElementClearableColor>& t);

 protected:
  /// Plays `list` on track 0 then calls `done`; without a character, calls `done` at once.
  void Play(const std::vector<AnimationData>& list, std::function<void()> done);
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::SkinColorConfig> : game::RecordCodec<game::SkinColorConfig, Codec<game::SkinColorConfig>> {
  using R = game::SkinColorConfig;
  static auto Fields() { return std::make_tuple(game::F("colorType", &R::colorType), game::F("skinName", &R::skinName)); }
};
}  // namespace engine
