/*
 * Turns elapsed time into events, callbacks and poses. Update moves each track's current entry
 * forward and hands over to queued entries, while Advance fires what the step crossed. Apply is
 * separate and const: it reads the entries' clocks and poses the skeleton track by track through
 * ApplyAnimation. Callbacks may change tracks in the middle of a step, so the update path holds
 * entries by shared_ptr and asks Still after a callback before going on.
 */
#include "engine/anim/AnimationState.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonModel.h"
#include "engine/core/RecyclingAllocator.h"

namespace engine {
namespace {
uint64_t gNextEntryId = 1;
// A huge step (a hostile dt or a long pause) fires at most this many loops; the rest are skipped.
constexpr double kMaxLoopsPerStep = 256;

// Where `e`'s play-through ends in its own trackTime: the end of a non-looping animation (or
// now, when it is already past it), the end of the loop in progress for a looping one.
double PlayEnd(const TrackEntry& e) {
  const double d = e.animation().duration, t = std::max(0.0, e.trackTime());
  if (!e.loop()) return std::max(d, t);
  if (d <= 0) return t;
  // With d = 2, t = 3 gives ceil(1.5) * 2 = 4. The max covers t = 0, where ceil gives 0 but the
  // first loop is still to come.
  return std::max(1.0, std::ceil(t / d)) * d;
}
}  // namespace

float TrackEntry::AnimationTime() const {
  const double d = animation_->duration;
  if (trackTime_ <= 0 || d <= 0) return 0;
  if (loop_) return float(std::fmod(trackTime_, d));
  return float(std::min(trackTime_, d));
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonModel> model) : model_(std::move(model)) {
  tracks_.reserve(4);
}

AnimationState::~AnimationState() {
  // Entries end silently: their callbacks may point at what is being torn down with the state.
  for (Track& t : tracks_) {
    // Setting the flag without calling End skips onEnd but still makes every handle resolve to
    // nullptr.
    if (t.current) t.current->ended_ = true;
    for (auto& q : t.queue) q->ended_ = true;
  }
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const Animation* a, bool loop) {
  // Characters start clips all the time: the entries' storage is recycled.
  auto e = std::allocate_shared<TrackEntry>(RecyclingAllocator<TrackEntry>());
  e->animation_ = a;
  e->track_ = track;
  e->loop_ = loop;
  e->id_ = gNextEntryId++;
  e->mixDuration = defaultMix > 0 ? defaultMix : 0;
  return e;
}

bool AnimationState::CheckTrack(int track, const char* what) const {
  if (track >= 0 && track < kMaxTracks) return true;
  spdlog::warn("[AnimationState] {}: track {} is outside 0..{}", what, track, kMaxTracks - 1);
  return false;
}

TrackEntryHandle AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  if (!CheckTrack(track, "SetAnimation")) return {};
  const Animation* a = model_->FindAnimation(name);
  if (!a) {
    spdlog::warn("[AnimationState] SetAnimation: no animation \"{}\"", name);
    return {};
  }
  if (size_t(track) >= tracks_.size()) tracks_.resize(track + 1);
  auto e = NewEntry(track, a, loop);
  // The track is emptied into locals and the new entry installed before any onEnd runs, so a
  // callback that uses this track finds it complete. If the callback replaces e, the handle
  // returned below already resolves to nullptr.
  std::shared_ptr<TrackEntry> old = std::move(tracks_[track].current);
  std::vector<std::shared_ptr<TrackEntry>> dropped = std::move(tracks_[track].queue);
  tracks_[track].queue.clear();
  tracks_[track].current = e;
  if (old) MixFrom(e, old);
  if (old) End(old);
  for (auto& q : dropped) End(q);
  return TrackEntryHandle(e);
}

// Sharing ownership keeps the replaced entry alive after End until the fade is over. SetAnimation
// gets here before it returns a handle, so defaultMix decides whether it fades; a queued entry's
// mixDuration can still change until the handover.
void AnimationState::MixFrom(const std::shared_ptr<TrackEntry>& to, const std::shared_ptr<TrackEntry>& from) {
  // Only a pose that was shown can be faded from; one level deep, so chains cannot grow.
  if (!(to->mixDuration > 0) || from->trackTime_ < 0) return;
  from->mixingFrom_.reset();
  to->mixingFrom_ = from;
}

TrackEntryHandle AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  if (!CheckTrack(track, "AddAnimation")) return {};
  const Animation* a = model_->FindAnimation(name);
  if (!a) {
    spdlog::warn("[AnimationState] AddAnimation: no animation \"{}\"", name);
    return {};
  }
  if (!(delay > 0)) delay = 0;  // also NaN
  if (size_t(track) >= tracks_.size()) tracks_.resize(track + 1);
  Track& t = tracks_[track];
  auto e = NewEntry(track, a, loop);
  const TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
  if (!last) {
    // The delay runs on the entry's own clock: 1.5 starts it at -1.5, and it poses and fires
    // nothing before 0.
    e->trackTime_ = -double(delay);
    t.current = e;
  } else {
    // Fixed now, on the previous entry's clock: behind a looping 2-second entry at trackTime 3, a
    // delay of 0.5 gives 4.5. A previous entry that is itself queued stands at 0, so its full
    // length counts.
    e->startAt_ = PlayEnd(*last) + delay;
    t.queue.push_back(e);
  }
  return TrackEntryHandle(e);
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || size_t(track) >= tracks_.size()) return;
  std::shared_ptr<TrackEntry> old = std::move(tracks_[track].current);
  std::vector<std::shared_ptr<TrackEntry>> dropped = std::move(tracks_[track].queue);
  tracks_[track].current.reset();
  tracks_[track].queue.clear();
  if (old) End(old);
  for (auto& q : dropped) End(q);
}

void AnimationState::ClearTracks() {
  // The size is read on each pass: a higher track added by a callback is cleared too, while
  // something started on a track already cleared stays.
  for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(int(i));
}

TrackEntryHandle AnimationState::GetCurrent(int track) const {
  if (track < 0 || size_t(track) >= tracks_.size() || !tracks_[track].current) return {};
  return TrackEntryHandle(tracks_[track].current);
}

void AnimationState::End(const std::shared_ptr<TrackEntry>& e) {
  if (e->ended_) return;
  // Set before the callback, so a nested End returns at once and handles are already empty inside
  // onEnd.
  e->ended_ = true;
  if (e->onEnd) e->onEnd(*e);
}

bool AnimationState::Still(int track, const std::shared_ptr<TrackEntry>& e) const {
  return size_t(track) < tracks_.size() && tracks_[track].current == e && !e->ended_;
}

void AnimationState::Update(float dt) {
  const double delta = double(dt) * double(timeScale);
  // A negative timeScale therefore freezes playback; it never runs backwards.
  if (!std::isfinite(delta) || delta <= 0) return;
  // Callbacks may add tracks; those start with the next Update.
  const size_t count = tracks_.size();
  for (size_t t = 0; t < count; ++t) UpdateTrack(int(t), delta);
}

// Splits the step at each handover: with trackTime 1.8, a step of 0.5 and startAt_ 2, the current
// entry runs to 2 and the next gets 0.3. Time left after 64 handovers is dropped.
void AnimationState::UpdateTrack(int track, double delta) {
  double remaining = delta;
  // Each pass hands over to the next queued entry; a chain of empty animations cannot spin.
  for (int pass = 0; pass < 64; ++pass) {
    std::shared_ptr<TrackEntry> e = tracks_[track].current;
    if (!e) return;
    const double from = e->trackTime_, to = from + remaining;
    std::shared_ptr<TrackEntry> next = tracks_[track].queue.empty() ? nullptr : tracks_[track].queue.front();
    if (!next || to < next->startAt_) {
      Advance(track, e, from, to);
      return;
    }
    const double at = std::max(next->startAt_, from);
    if (!Advance(track, e, from, at)) return;
    // Taken only now, as callbacks in Advance may have grown tracks_. The queue's front is still
    // next: callbacks can append, and whatever empties the queue also ends e, which returned
    // above.
    Track& t = tracks_[track];
    t.queue.erase(t.queue.begin());
    t.current = next;
    next->trackTime_ = 0;
    MixFrom(next, e);
    End(e);
    if (!Still(track, next)) return;
    remaining = to - at;
  }
}

bool AnimationState::Advance(int track, const std::shared_ptr<TrackEntry>& e, double lo, double hi) {
  e->trackTime_ = hi;
  if (e->mixingFrom_) {
    // The faded-out entry keeps moving (silently) until the fade is over.
    if (hi >= e->mixDuration) e->mixingFrom_.reset();
    else e->mixingFrom_->trackTime_ += hi - lo;
  }
  if (hi < 0) return true;  // the start delay is still running
  // A step from -0.2 to 0.3 leaves the start delay and plays [0, 0.3), so events keyed at 0 fire.
  lo = std::max(lo, 0.0);
  const Animation& a = *e->animation_;
  const double d = a.duration;
  auto fire = [&](const EventKey& ev) {
    if (e->onEvent) e->onEvent(*e, ev);
    if (!Still(track, e)) return false;
    if (onEvent) onEvent(*e, ev);
    return Still(track, e);
  };
  auto complete = [&] {
    ++e->completions_;
    if (e->onComplete) e->onComplete(*e);
    return Still(track, e);
  };

  if (!e->loop_ || d <= 0) {
    // trackTime keeps growing while the last pose is held; the flag stops the events and
    // onComplete from repeating.
    if (e->reachedEnd_) return true;
    const double a0 = std::min(lo, d), b0 = std::min(hi, d);
    const bool ends = hi >= d;
    for (const EventKey& ev : a.events)
      // The last instant belongs to the play-through once it is reached.
      if (ev.time >= a0 && (ev.time < b0 || (ends && ev.time <= d)))
        if (!fire(ev)) return false;
    if (ends) {
      e->reachedEnd_ = true;
      if (!complete()) return false;
    }
    return true;
  }

  if (hi <= lo) return true;
  // For d = 2 and a step over [1.5, 4.5), k runs from 0 to 2: loop 0 fires its events from 1.5 on
  // and completes, loop 1 plays whole, and loop 2 fires those before 0.5.
  double k0 = std::floor(lo / d);
  const double k1 = std::floor(hi / d);
  double loops = k1 - k0;
  if (!(loops <= kMaxLoopsPerStep)) {  // also when a loop is so short that the count is infinite
    loops = kMaxLoopsPerStep;
    // Keeps the most recent loops: a step from loop 0 to loop 1000 starts at 744, and the skipped
    // ones do not count in completions_.
    k0 = k1 - kMaxLoopsPerStep;
    lo = k0 * d;
  }
  // Counted, not stepped through k: past 2^53 loops, k + 1 is k again.
  for (int n = 0; n <= int(loops); ++n) {
    const double k = k0 + n;
    const double base = k * d;
    for (const EventKey& ev : a.events) {
      const double at = base + ev.time;
      if (at >= lo && at < hi)
        if (!fire(ev)) return false;
    }
    if ((k + 1) * d <= hi)
      if (!complete()) return false;
  }
  return true;
}

void AnimationState::Apply(Skeleton& skeleton) const {
  if (&skeleton.model() != model_.get()) {
    spdlog::warn("[AnimationState] Apply: the skeleton was built from another model");
    return;
  }
  for (const Track& t : tracks_) {
    const TrackEntry* e = t.current.get();
    if (!e || e->trackTime_ < 0) continue;
    const TrackEntry* from = e->mixingFrom_.get();
    if (from && e->trackTime_ < e->mixDuration) {
      // At trackTime 0.1 with mixDuration 0.4, alpha is 0.25. The condition above rules out
      // dividing by zero, since trackTime is not negative here.
      const float alpha = float(e->trackTime_ / e->mixDuration);
      ApplyAnimation(*from->animation_, from->AnimationTime(), skeleton, 1 - alpha, e->animation_);
      ApplyAnimation(*e->animation_, e->AnimationTime(), skeleton, alpha);
    } else {
      ApplyAnimation(*e->animation_, e->AnimationTime(), skeleton);
    }
  }
}

namespace {
enum class Channel { Rotate, Translate, Scale, Attachment, Color };

bool KeysBone(const Animation* a, int bone, Channel c) {
  if (!a) return false;
  for (const BoneTimeline& t : a->bones)
    if (t.bone == bone)
      return c == Channel::Rotate ? !t.rotate.empty() : c == Channel::Translate ? !t.translate.empty() : !t.scale.empty();
  return false;
}

bool KeysSlot(const Animation* a, int slot, Channel c) {
  if (!a) return false;
  for (const SlotTimeline& t : a->slots)
    if (t.slot == slot) return c == Channel::Attachment ? !t.attachment.empty() : !t.color.empty();
  return false;
}

// Full weight lands exactly on the keyed value.
float Mix(float from, float to, float w) { return w >= 1 ? to : Lerp(from, to, w); }
Color Mix(Color from, Color to, float w) { return w >= 1 ? to : Color::Lerp(from, to, w); }
}  // namespace

void ApplyAnimation(const Animation& animation, float time, Skeleton& skeleton, float alpha, const Animation* fadingInto) {
  alpha = Clamp01(alpha);
  // What the next animation also keys is written in full. Fading from 40 to 80 degrees at alpha
  // 0.25 then gives 50; weighting the 40 by 0.75 over a bone at 0 would give 30, then 42.5, a sag
  // in mid-fade.
  auto weight = [&](bool keyedByNext) { return keyedByNext ? 1.0f : alpha; };
  auto& bones = skeleton.bones();
  for (const BoneTimeline& tl : animation.bones) {
    if (tl.bone < 0 || size_t(tl.bone) >= bones.size()) continue;
    Bone& b = bones[tl.bone];
    const BoneData& d = *b.data;
    // Keys are offsets from the set-up pose, so one animation fits every skin and proportion.
    if (!tl.rotate.empty()) {
      const float w = weight(KeysBone(fadingInto, tl.bone, Channel::Rotate));
      b.rotation = Mix(b.rotation, d.rotation + Sample(tl.rotate, time), w);
    }
    if (!tl.translate.empty()) {
      const float w = weight(KeysBone(fadingInto, tl.bone, Channel::Translate));
      const Vec2 v = Sample(tl.translate, time);
      b.x = Mix(b.x, d.x + v.x, w);
      b.y = Mix(b.y, d.y + v.y, w);
    }
    if (!tl.scale.empty()) {
      const float w = weight(KeysBone(fadingInto, tl.bone, Channel::Scale));
      const Vec2 v = Sample(tl.scale, time);
      // Scale keys multiply where the others add: set-up 2 with key 1.5 gives 3.
      b.scaleX = Mix(b.scaleX, d.scaleX * v.x, w);
      b.scaleY = Mix(b.scaleY, d.scaleY * v.y, w);
    }
  }
  auto& slots = skeleton.slots();
  for (const SlotTimeline& tl : animation.slots) {
    if (tl.slot < 0 || size_t(tl.slot) >= slots.size()) continue;
    // Attachments cannot blend, so they switch halfway. At exactly 0.5 both sides of a fade pass
    // and the new animation, applied second, wins.
    if (!tl.attachment.empty() && weight(KeysSlot(fadingInto, tl.slot, Channel::Attachment)) >= 0.5f) {
      const int i = KeyIndex(tl.attachment, time);
      if (i >= 0) skeleton.SetSlotAttachment(tl.slot, tl.attachment[i].name);
    }
    if (!tl.color.empty()) {
      const float w = weight(KeysSlot(fadingInto, tl.slot, Channel::Color));
      // Colour keys are absolute and replace the set-up colour.
      slots[tl.slot].color = Mix(slots[tl.slot].color, Sample(tl.color, time), w);
    }
  }
}

}  // namespace engine
