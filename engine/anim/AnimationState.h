#pragma once
// Plays animations of one skeleton model on numbered tracks. Each track shows one entry at a
// time and keeps a queue of entries to play after it; higher tracks are applied after lower
// ones, so they override the bones and slots they key. A new entry takes over at once, or
// crossfades from the one it replaces over its mixDuration (defaultMix unless changed).
//
// Callbacks (entry's onComplete / onEvent / onEnd, the state's onEvent) run inside Update or the
// call that ends an entry; they may set, add or clear animations on any track.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

struct Animation;
struct EventKey;
struct SkeletonModel;
class Skeleton;

class TrackEntry {
 public:
  const Animation& animation() const { return *animation_; }
  int track() const { return track_; }
  bool loop() const { return loop_; }
  /// Seconds played, scaled by the state's timeScale (negative while a start delay runs).
  double trackTime() const { return trackTime_; }
  /// Time within the animation that Apply shows.
  float AnimationTime() const;
  /// Loops (or the one play-through) finished so far.
  int completions() const { return completions_; }
  /// Unique for the life of the process.
  uint64_t id() const { return id_; }
  bool ended() const { return ended_; }

  /// Seconds over which this entry fades in over the entry it replaced (0: at once).
  float mixDuration = 0;

  /// At the end of every loop of a looping entry, once at the end of a non-looping one.
  std::function<void(TrackEntry&)> onComplete;
  /// When the entry leaves its track: replaced, cleared, or followed by the next queued entry.
  std::function<void(TrackEntry&)> onEnd;
  /// Each keyed event, once when its time is crossed.
  std::function<void(TrackEntry&, const EventKey&)> onEvent;

 private:
  friend class AnimationState;
  const Animation* animation_ = nullptr;
  int track_ = 0;
  bool loop_ = false;
  bool reachedEnd_ = false;
  bool ended_ = false;
  int completions_ = 0;
  double trackTime_ = 0;
  double startAt_ = 0;  // queued: the previous entry's trackTime at which this one takes over
  std::shared_ptr<TrackEntry> mixingFrom_;  // the replaced entry, posed under this one while it fades in
  uint64_t id_ = 0;
};

/// A handle to a track entry that resolves to nullptr once the entry has ended (and after the
/// state is gone), so callers never hold a dangling entry.
class TrackEntryHandle {
 public:
  TrackEntryHandle() = default;
  explicit TrackEntryHandle(const std::shared_ptr<TrackEntry>& e) : entry_(e) {}
  TrackEntry* Get() const {
    auto e = entry_.lock();
    return e && !e->ended() ? e.get() : nullptr;  // the state keeps the entry alive while live
  }
  TrackEntry* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  std::weak_ptr<TrackEntry> entry_;
};

class AnimationState {
 public:
  static constexpr int kMaxTracks = 16;

  explicit AnimationState(std::shared_ptr<const SkeletonModel> model);
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  /// Multiplies the time of every track.
  float timeScale = 1;
  /// Crossfade given to new entries, in seconds (0: they take over at once).
  float defaultMix = 0;
  /// Every keyed event of every track, after the entry's own onEvent.
  std::function<void(TrackEntry&, const EventKey&)> onEvent;

  /// Plays `name` on `track` now, ending its current and queued entries. Empty (logged) for an
  /// unknown name or a track outside 0..kMaxTracks-1.
  TrackEntryHandle SetAnimation(int track, std::string_view name, bool loop);
  /// Queues `name` on `track` to start `delay` seconds after the last entry there finishes its
  /// play-through (a looping one: the loop in progress). On an empty track it starts after
  /// `delay` from now.
  TrackEntryHandle AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
  /// Ends the current and queued entries of `track`; the pose keeps what they last applied.
  void ClearTrack(int track);
  void ClearTracks();
  /// The entry playing on `track` (empty when none).
  TrackEntryHandle GetCurrent(int track) const;

  /// Advances every track by `dt * timeScale` seconds, firing events and callbacks.
  void Update(float dt);
  /// Poses `skeleton` (built from the same model) with every track's current entry. Bones and
  /// slots no animation keys keep their values. Does not update world transforms.
  void Apply(Skeleton& skeleton) const;

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::vector<std::shared_ptr<TrackEntry>> queue;
  };
  std::shared_ptr<TrackEntry> NewEntry(int track, const Animation* a, bool loop);
  bool CheckTrack(int track, const char* what) const;
  void UpdateTrack(int track, double delta);
  // Moves `e` to `hi`, firing what lies in [lo, hi). False when a callback took `e` off its track.
  bool Advance(int track, const std::shared_ptr<TrackEntry>& e, double lo, double hi);
  bool Still(int track, const std::shared_ptr<TrackEntry>& e) const;
  static void MixFrom(const std::shared_ptr<TrackEntry>& to, const std::shared_ptr<TrackEntry>& from);
  void End(const std::shared_ptr<TrackEntry>& e);

  std::shared_ptr<const SkeletonModel> model_;
  std::vector<Track> tracks_;
};

/// Poses `skeleton` with `animation` at `time` (seconds within the animation), blended by
/// `alpha` over the current pose (attachments switch from alpha 0.5). With `fadingInto`, what
/// that animation also keys is posed fully (it blends over it) and the rest by `alpha`.
void ApplyAnimation(const Animation& animation, float time, Skeleton& skeleton, float alpha = 1,
                    const Animation* fadingInto = nullptr);

}  // namespace engine
