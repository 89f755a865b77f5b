#pragma once
// Tweens: timed changes of transforms, colours and values, with sequences and easings.
//
//   Tween::Move(transform, {3, 0}, 0.4f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(fn);
//   Sequence s = Tween::Sequence(owner);
//   s.Append(Tween::Scale(t, 1.2f, 0.1f)).Join(Tween::Rotate(t, 15, 0.1f)).AppendInterval(0.3f);
//   co_await s.WaitForCompletion();
//
// A tween captures its start values when it starts (after its delay), then applies eased
// progress in [0, 1] each tick. Tweens live in the manager's pool; a handle is a slot plus a
// generation, so the handle of a finished or killed tween is inert. A tween is killed when its
// target transform's object or its owner is destroyed (both checked by id). Set a tween's options
// before adding it to a sequence: the sequence reads its length when it is added. A sequence plays
// its timeline linearly (its own ease is not used); yoyo loops play it backward without callbacks.
// Rotations are numeric: 0 to 360 turns once.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"

namespace engine {

class Transform;
class TweenManager;
struct TweenNode;

enum class LoopType : uint8_t { Restart, Yoyo, Incremental };
enum class PathType : uint8_t { Linear, CatmullRom };

/// Names a tween in the pool. Every call on an inert handle does nothing and returns a default.
class TweenHandle {
 public:
  TweenHandle() = default;

  TweenHandle SetEase(Ease ease) const;
  TweenHandle SetDelay(float seconds) const;
  /// Plays `count` times (-1: forever) in the given style.
  TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
  /// true: advances on unscaled time, so it runs while the game is paused at time scale 0.
  TweenHandle SetUpdate(bool unscaled) const;
  /// The end value is taken as an offset from the start value.
  TweenHandle SetRelative(bool relative = true) const;
  /// Ties the tween to `owner`: it is killed when the owner is destroyed.
  TweenHandle SetOwner(Object* owner) const;
  TweenHandle OnStart(std::function<void()> fn) const;
  TweenHandle OnUpdate(std::function<void()> fn) const;
  TweenHandle OnComplete(std::function<void()> fn) const;
  /// Runs when the tween leaves the pool (complete, Kill, target gone); not once its owner is gone.
  TweenHandle OnKill(std::function<void()> fn) const;

  /// Stops the tween; with `complete` it first jumps to its end (OnComplete runs).
  void Kill(bool complete = false) const;
  /// Jumps to the end (the end of the current loop when looping forever) and finishes.
  void Complete() const { Kill(true); }
  void Pause() const;
  void Play() const;
  /// True while the tween is in the pool (running, paused or waiting for its delay).
  bool IsActive() const;
  /// True while active and not paused.
  bool IsPlaying() const;
  /// Length of one loop, without the delay (0 for an inert handle).
  float Duration() const;

  /// Awaitable for routines: resumes once the tween has finished or was killed.
  auto WaitForCompletion() const {
    TweenHandle h = *this;
    return WaitWhile([h] { return h.IsActive(); });
  }

  bool operator==(const TweenHandle&) const = default;

 protected:
  friend class TweenManager;
  friend class Sequence;
  TweenHandle(TweenManager* m, uint32_t index, uint32_t generation) : m_(m), index_(index), gen_(generation) {}
  TweenNode* Node() const;
  TweenManager* m_ = nullptr;
  uint32_t index_ = 0, gen_ = 0;
};

/// A tween made of other tweens placed on a timeline.
class Sequence : public TweenHandle {
 public:
  Sequence() = default;
  /// Places `t` after everything added so far.
  Sequence Append(TweenHandle t) const;
  /// Places `t` at the start of the last appended or inserted tween, so they run together.
  Sequence Join(TweenHandle t) const;
  /// Places `t` at `atSeconds` from the start of the sequence.
  Sequence Insert(float atSeconds, TweenHandle t) const;
  Sequence AppendInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> fn) const;
  Sequence InsertCallback(float atSeconds, std::function<void()> fn) const;

 private:
  friend class TweenManager;
  explicit Sequence(TweenHandle h) : TweenHandle(h) {}
};

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// The running engine's manager, or nullptr.
  static TweenManager* Current();

  /// Advances every running tween (scaled ones by `dt`, unscaled ones by `unscaledDt`).
  void Tick(float dt, float unscaledDt);

  /// Kills every tween whose owner or target is `object`; returns how many.
  int KillAll(Object* object, bool complete = false);
  /// Kills every tween.
  int KillAll(bool complete = false);
  /// Top-level tweens in the pool (sequences count once).
  size_t ActiveCount() const;
  /// Tween slots ever allocated (grows only when more run at once than before).
  size_t PoolCapacity() const { return nodes_.size(); }

  // Creation; the Tween functions below use the running engine's manager.
  TweenHandle Move(Transform& t, Vec2 to, float duration, bool local = false);
  TweenHandle Scale(Transform& t, Vec2 to, float duration);
  TweenHandle Rotate(Transform& t, float toDeg, float duration, bool local = false);
  TweenHandle Jump(Transform& t, Vec2 to, float power, int count, float duration);
  TweenHandle Shake(Transform& t, int channel, float duration, Vec2 strength, int vibrato, float randomness);
  TweenHandle Path(Transform& t, std::span<const Vec2> points, float duration, PathType type);
  TweenHandle Punch(Transform& t, int channel, Vec2 punch, float duration, int vibrato, float elasticity);
  TweenHandle Custom(Object* owner, int dims, std::function<void(float*)> get, std::function<void(const float*)> set,
                     const float* end, float duration);
  /// Custom tweens of one float, Vec2 or Color through a typed getter and setter (Tween::To); the
  /// accessors are kept as given, not wrapped, so making one allocates nothing of its own.
  TweenHandle To(Object* owner, std::function<float()> get, std::function<void(float)> set, float end, float duration);
  TweenHandle To(Object* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
  TweenHandle To(Object* owner, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
  TweenHandle DelayedCall(Object* owner, float delay, std::function<void()> fn);
  engine::Sequence NewSequence(Object* owner);

 private:
  friend class TweenHandle;
  friend class engine::Sequence;
  TweenNode* Resolve(uint32_t index, uint32_t generation) const;
  TweenHandle HandleOf(TweenNode* n) const;
  TweenNode* Allocate(int kind);
  TweenNode* ForTransform(Transform& t, int kind, float duration);
  template <class T>
  TweenHandle TypedTo(Object* owner, std::function<T()> get, std::function<void(T)> set, T end, float duration);
  void AddToSequence(TweenNode* seq, TweenNode* child, float at, bool isJoin);
  void KillNode(TweenNode* n, bool complete, bool fireKill);
  void Release(TweenNode* n);
  void Advance(TweenNode* n, float dt);
  bool Alive(const TweenNode* n) const;
  /// Sets the tween's owner, keeping the objects' counts of the tweens that name them.
  void Name(TweenNode* n, Object* owner);
  /// Forgets the tween's owner and target (at its release).
  void Unname(TweenNode* n);

  std::vector<std::unique_ptr<TweenNode>> nodes_;
  std::vector<uint32_t> free_;
  struct Slot {
    uint32_t index, generation;
  };
  TweenNode* Live(Slot e) const;
  std::vector<Slot> active_;       // top-level tweens in creation order
  std::vector<uint32_t> release_;  // killed during a walk, freed after it
  int walking_ = 0;
};

/// Shorthands that create tweens on the running engine's manager (inert without an engine).
struct Tween {
  static TweenHandle Move(Transform& t, Vec2 to, float duration);
  static TweenHandle LocalMove(Transform& t, Vec2 to, float duration);
  static TweenHandle Scale(Transform& t, Vec2 to, float duration);
  static TweenHandle Scale(Transform& t, float uniform, float duration);
  /// Rotates the world rotation to `toDeg` degrees.
  static TweenHandle Rotate(Transform& t, float toDeg, float duration);
  static TweenHandle LocalRotate(Transform& t, float toDeg, float duration);
  /// Moves to `to` in `count` jumps whose peak is `power` above the straight line.
  static TweenHandle Jump(Transform& t, Vec2 to, float power, int count, float duration);
  /// Shakes around the start value with decaying strength and returns to it exactly.
  /// `vibrato`: direction changes per second; `randomness`: degrees of deviation (0..180).
  static TweenHandle ShakePosition(Transform& t, float duration, Vec2 strength = {1, 1}, int vibrato = 10, float randomness = 90);
  static TweenHandle ShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10, float randomness = 90);
  static TweenHandle ShakeScale(Transform& t, float duration, Vec2 strength = {1, 1}, int vibrato = 10, float randomness = 90);
  /// Moves through `points` (starting from the current position).
  static TweenHandle Path(Transform& t, std::span<const Vec2> points, float duration, PathType type = PathType::Linear);
  /// Swings towards `punch` and back elastically (`elasticity` 0: no back swing, 1: full).
  static TweenHandle PunchPosition(Transform& t, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
  static TweenHandle PunchScale(Transform& t, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
  static TweenHandle PunchRotation(Transform& t, float punchDeg, float duration, int vibrato = 10, float elasticity = 1);

  /// Tweens any float, Vec2 or Color reached through a getter and a setter (alpha, colours ...).
  template <class T>
  static TweenHandle To(Object* owner, std::function<T()> getter, std::function<void(T)> setter, T end, float duration);
  /// A float tween named for alpha fades.
  static TweenHandle Fade(Object* owner, std::function<float()> getter, std::function<void(float)> setter, float end,
                          float duration) {
    return To<float>(owner, std::move(getter), std::move(setter), end, duration);
  }
  /// Calls `fn` after `delay` seconds.
  static TweenHandle DelayedCall(Object* owner, float delay, std::function<void()> fn);
  static engine::Sequence Sequence(Object* owner = nullptr);
  /// Kills the tweens whose owner or target is `object`.
  static int KillAll(Object* object, bool complete = false);
};

namespace detail {
template <class T>
struct TweenValue;
template <>
struct TweenValue<float> {
  static constexpr int dims = 1;
  static void Pack(float v, float* o) { o[0] = v; }
  static float Unpack(const float* i) { return i[0]; }
};
template <>
struct TweenValue<Vec2> {
  static constexpr int dims = 2;
  static void Pack(Vec2 v, float* o) { o[0] = v.x, o[1] = v.y; }
  static Vec2 Unpack(const float* i) { return {i[0], i[1]}; }
};
template <>
struct TweenValue<Color> {
  static constexpr int dims = 4;
  static void Pack(Color v, float* o) { o[0] = v.r, o[1] = v.g, o[2] = v.b, o[3] = v.a; }
  static Color Unpack(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};
void LogNoManager();
}  // namespace detail

template <class T>
TweenHandle Tween::To(Object* owner, std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  TweenManager* m = TweenManager::Current();
  if (!m) return detail::LogNoManager(), TweenHandle{};
  return m->To(owner, std::move(getter), std::move(setter), end, duration);
}

}  // namespace engine
