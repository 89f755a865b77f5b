#pragma once
// The bots' clip player. A `BotClip` is a flipbook (sprite frames at a frame rate, looping or
// not); a `BotClipTransition` is a clip with its playback settings (speed, cross-fade) and, at run
// time, its timed event callbacks and end callback. `BotClipPlayer` plays one clip at a time on a
// sprite renderer, cross-fading out of the previous one on a second renderer, and keeps one
// `BotClipState` per clip (time, speed, normalised time, length). Times advance in scaled game time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/reflect/Codec.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "framework/entity/SceneEntity.h"

namespace game {

class BotClip : public engine::Asset {
 public:
  std::string clipName;  // empty: the asset key's last part
  std::vector<engine::AssetRef<engine::Sprite>> frames;
  float frameRate = 8;
  bool loop = true;

  /// Seconds of one play-through at speed 1 (0 without frames or with a frame rate of 0 or less).
  float length() const;
  const std::string& name() const;
  /// The frame shown `seconds` into the clip (wrapped when looping, held on the last otherwise).
  engine::Sprite* FrameAt(double seconds) const;
  void OnLoaded() override;
  static void Reflect(engine::TypeBuilder<BotClip>& t);

 private:
  std::string fallbackName_;
};

/// A clip with its playback settings. `events` and `onEnd` are set by code, not by data.
struct BotClipTransition {
  engine::AssetRef<BotClip> clip;
  float speed = 1;
  float fadeDuration = 0.15f;
  std::vector<std::function<void()>> events;
  std::function<void()> onEnd;

  bool HasClip() const { return bool(clip); }
};

/// The playing state of one clip on one player.
class BotClipState {
 public:
  BotClip* clip = nullptr;
  double time = 0;  // seconds into the clip (grows past the length when looping)
  float speed = 1;
  bool isPlaying = false;
  std::function<void()> onEnd;  // after each play-through (once for a non-looping clip)

  float length() const { return clip ? clip->length() : 0; }
  float NormalizedTime() const;
  /// Sets the time as a share of the length; false when the clip has no length.
  bool SetNormalizedTime(float normalized);

 private:
  friend class BotClipPlayer;
  int completions_ = 0;
};

class BotClipPlayer : public SceneEntity {
 public:
  BotClipPlayer() { tick = true; }

  engine::ObjectRef<engine::SpriteRenderer> target;      // taken from its own object when empty
  engine::ObjectRef<engine::SpriteRenderer> fadeTarget;  // optional: shows the clip faded out of

  /// Plays the transition's clip with its speed and fade, and its end callback as the state's.
  /// The clip playing already continues (its time is kept); another clip starts from 0.
  BotClipState* Play(const BotClipTransition& transition);
  /// The same at `speed` in place of the transition's own.
  BotClipState* Play(const BotClipTransition& transition, float speed);
  /// Plays `clip` at once without a fade.
  BotClipState* Play(BotClip* clip);
  /// The clip's state on this player (nullptr when it was never played, was stopped, or its state
  /// went to a later clip: only the current clip and the one it fades from keep theirs).
  BotClipState* GetState(const BotClip* clip);
  /// The state last played (nullptr when none or after Stop).
  BotClipState* CurrentState() const { return current_; }
  /// Stops every clip; the renderer keeps its last frame.
  void Stop();

  void Awake() override;
  void Tick() override;
  static void Reflect(engine::TypeBuilder<BotClipPlayer>& t);

 private:
  void Draw();
  std::vector<std::unique_ptr<BotClipState>> states_;
  std::vector<std::unique_ptr<BotClipState>> spare_;  // states of stopped clips, reused
  BotClipState* current_ = nullptr;
  BotClipState* fadingFrom_ = nullptr;
  float fadeDuration_ = 0, fadeTime_ = 0;
};

/// Waits `seconds` of scaled game time, and always at least one frame (a zero or negative wait
/// still yields once, so loops built on it cannot spin inside one frame).
struct BotWait {
  explicit BotWait(float seconds);
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<engine::RoutinePromise> h);
  void await_resume() const noexcept {}
  bool Ready() const;
  double until;
  int64_t frame;
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::BotClipTransition> : game::RecordCodec<game::BotClipTransition, Codec<game::BotClipTransition>> {
  using R = game::BotClipTransition;
  static auto Fields() {
    return std::make_tuple(game::F("clip", &R::clip), game::F("speed", &R::speed), game::F("fadeDuration", &R::fadeDuration));
  }
};
}  // namespace engine
