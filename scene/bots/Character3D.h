#pragma once
// Characters that play one long action clip through the level and can be rewound: `Character3D`
// snapshots its clip and placement every `timeToShot` seconds and, when the level is given extra
// time, steps back through the snapshots. `Enemy3D` follows the level points with a health bar, a
// red flash and floating texts and disappears once beaten; `Player3D` starts its win clip at the
// sampled frame nearest to where its action left it. They are drawn as 2D flipbooks; placement is
// a world position and a rotation in degrees.
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "engine/reflect/Codec.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "scene/bots/BotClip.h"
#include "scene/bots/NewBot.h"
#include "scene/core/SceneEvents.h"
#include "ui/effects/ParticleEffect.h"
#include "scene/render/SceneDrawables.h"
#include "shell/sound/SoundData.h"

namespace game {

struct AnimationFrameData {
  int32_t frame = 0;
  float time = 0;
  engine::Vec2 localPosition{};
  engine::Vec2 worldPosition{};
};

/// A clip sampled at `sampleRate` frames a second: where the character's root was at each frame.
class AnimationFrameDataSO : public engine::Asset {
 public:
  engine::AssetRef<BotClip> clip;
  int32_t sampleRate = 60;
  std::vector<AnimationFrameData> frames;
  static void Reflect(engine::TypeBuilder<AnimationFrameDataSO>& t);
};

struct Animation3DConfig {
  BotClipTransition Clip;
  engine::AssetRef<AnimationFrameDataSO> FrameData;
  engine::AssetRef<SoundData> Sound;
};

struct AnimSnapshot {
  const BotClip* Clip = nullptr;
  float NormalizedTime = 0;
  engine::Vec2 Position{};
  float Rotation = 0;
};

namespace AnimationMatcher {
/// The frame whose world position is nearest to `currentPos` (the first of equals; 0 when empty).
int FindClosestFrame(const std::vector<AnimationFrameData>& frames, engine::Vec2 currentPos);
}  // namespace AnimationMatcher

/// How many snapshots a rewind for `addedSeconds` of extra level time steps back: the added time
/// over the shot interval, so the character goes back as far as the level's clock does.
int RewindSteps(int addedSeconds, int shotIntervalSeconds);

class Character3DBase : public NewBot {
 public:
  engine::ObjectRef<BotClipPlayer> clipPlayer;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;

  BotClipState* PlayAnimation(const BotClipTransition& transition);
  void PlaySound(SoundData* sound);
  static void Reflect(engine::TypeBuilder<Character3DBase>& t);
};

class Character3D : public Character3DBase {
 public:
  Character3D() { tick = true; }
  Animation3DConfig action, win, lose, idleLoop;
  bool allowRepeat = false;
  int32_t timeToShot = 1;
  engine::AssetRef<IntGameEvent> levelAddTime;
  engine::AssetRef<LevelLoseEvent> levelLose;

  virtual void Win();
  virtual void Lose();
  virtual void OnLevelAddTime(int32_t time);
  virtual void LevelLose() { isPlaying_ = false; }

  void Action();
  BotClipState* Play(const Animation3DConfig& config);
  void HandleLevelWin(LevelWinInfo info) override;
  void HandleLevelLose() override;
  void ResetActionCommanded() { actionCommanded_ = false; }
  void ClearHistory() { history_.clear(); }
  /// Pops up to `n` snapshots and restores the oldest of them (nothing when n <= 0 or none left).
  void Rewind(int n);
  void TakeSnapshot();

  size_t HistorySize() const { return history_.size(); }
  const std::vector<AnimSnapshot>& History() const { return history_; }
  bool IsRecording() const { return isPlaying_ && actionCommanded_; }

  void Awake() override;
  void Tick() override;
  void DoEnable() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<Character3D>& t);

 protected:
  std::vector<AnimSnapshot> history_;  // newest last
  bool isPlaying_ = false;
  bool actionCommanded_ = false;
  const Animation3DConfig* configCache_ = nullptr;
  float timeCache_ = 0;

 private:
  void Apply(const AnimSnapshot& s);
  void OnAddTime(const int32_t& t) { OnLevelAddTime(t); }
  void OnLose() { LevelLose(); }
};

class Enemy3D : public Character3D {
 public:
  engine::ObjectRef<engine::GameObject> model;  // its sprite renderers are recoloured
  engine::Color takeDameColor{0, 0, 0, 0};
  engine::AssetRef<IntVariable> pointVariable;
  engine::AssetRef<IntVariable> pointTargetVariable;
  bool isInverse = false;
  bool isShowText = true;
  engine::ObjectRef<engine::GameObject> root;
  std::string text = "-1";
  engine::ObjectRef<engine::GameObject> textTemplate;
  engine::AssetRef<Vector2DGameEvent> onAddLevelPoint;
  engine::ObjectRef<ParticleEffect> fxAttack;
  engine::ObjectRef<FillSprite> healthUI;
  engine::CallList takeDameEvent, deadEvent;

  void OnAddLevelPoint(engine::Vec2 pos);
  virtual void UpdateHealth();
  void RedFlash(std::function<void()> actionComplete);
  void Normal();
  void Die();
  void OnAttack();
  void HandleLevelWin(LevelWinInfo info) override;
  bool IsDied() const { return isDied_; }
  bool IsRedFlashing() const { return isRedFlashing_; }

  void Initialize() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<Enemy3D>& t);

 private:
  void OnPoint(const engine::Vec2& p) { OnAddLevelPoint(p); }
  std::vector<engine::SpriteRenderer*> Materials() const;
  engine::Routine Flash(std::function<void()> actionComplete);
  bool isDied_ = false, isRedFlashing_ = false;
  std::vector<std::pair<engine::Ref<engine::SpriteRenderer>, engine::Color>> colors_;
  std::vector<engine::Ref<engine::GameObject>> texts_;
  engine::RoutineHandle flash_;
};

class Player3D : public Character3D {
 public:
  Animation3DConfig forceWin;
  void Win() override;
  void ForeWin() { Win(); }
  void PlayMatched(const Animation3DConfig& config);
  /// Where the cached clip's sampled root is at its current time, else the character's position.
  engine::Vec2 CurrentAnimatedPosition() const;
  static void Reflect(engine::TypeBuilder<Player3D>& t);
};

}  // namespace game

namespace engine {
template <>
struct Codec<game::AnimationFrameData> : game::RecordCodec<game::AnimationFrameData, Codec<game::AnimationFrameData>> {
  using R = game::AnimationFrameData;
  static auto Fields() {
    return std::make_tuple(game::F("frame", &R::frame), game::F("time", &R::time), game::F("localPosition", &R::localPosition),
                           game::F("worldPosition", &R::worldPosition));
  }
};
template <>
struct Codec<game::Animation3DConfig> : game::RecordCodec<game::Animation3DConfig, Codec<game::Animation3DConfig>> {
  using R = game::Animation3DConfig;
  static auto Fields() { return std::make_tuple(game::F("Clip", &R::Clip), game::F("FrameData", &R::FrameData), game::F("Sound", &R::Sound)); }
};
}  // namespace engine
