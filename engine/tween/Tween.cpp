/*
 * Moves values over time: each Tick advances the top-level tweens and writes the eased result to a
 * Transform or through a setter. Tweens live in pooled TweenNode slots; a handle holds an index
 * and a generation, and a kill raises the generation, so old handles resolve to nothing. The
 * factories note just the target, and the start value is read once the delay has passed. A
 * sequence is a node whose children are driven by Player on the sequence's clock, not by Tick.
 * Callbacks may create or kill tweens in mid-walk, so slots return to the pool only when walking_
 * is back at zero.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <spdlog/spdlog.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace engine {

// Selects the branch in ReadValue, WriteValue, Capture and ApplyLeaf, so a new kind needs a case
// in each of them that it concerns. It must fit the uint8_t field of the node.
enum TweenKind : uint8_t {
  kMove, kLocalMove, kScale, kRotate, kLocalRotate, kJump,
  kShakePosition, kShakeRotation, kShakeScale, kPath,
  kPunchPosition, kPunchScale, kPunchRotation,
  kCustom, kCall, kSequence,
};

// One pool slot, used for a leaf tween or a sequence. Allocate resets the settings and Release
// drops the callbacks, so a new field has to be handled in one of the two or it leaks into the
// slot's next tween.
struct TweenNode {
  struct Child {
    // Pool index of the child's node, not its place in the sequence.
    uint32_t index;
    float start;
    // Measured once when the child joins, so its delay and loops count as they were at that
    // moment.
    float span;
    // The child reached its end in the current loop; Forward skips it until NewLoop or Rewind
    // clears the flag.
    bool done;
  };

  uint32_t index = 0;
  // Raised by a kill and kept when the slot is reused, which is what makes stale handles fail.
  uint32_t generation = 1;
  bool inUse = false;
  bool killed = false;
  // Set while KillNode completes the tween, so that a callback calling Kill on the same tween does
  // not start a second kill.
  bool killing = false;
  bool paused = false;
  // The tween has passed its delay: a leaf has its start value, and a sequence no longer accepts
  // children.
  bool captured = false;
  bool completed = false;
  bool unscaled = false;
  bool relative = false;
  bool hasOwner = false;
  bool hasTarget = false;
  uint8_t kind = kCustom;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  PathType pathType = PathType::Linear;
  // Pool index of the sequence that drives this node, or -1 for a top-level tween that Tick
  // drives.
  int32_t parent = -1;
  ObjectId owner, target;

  float duration = 0;
  float delay = 0;
  float elapsed = 0;  // including the delay
  int loops = 1;      // -1: forever

  int dims = 0;
  // from is filled by Capture. to holds the requested target, and for a relative tween becomes
  // absolute in Capture.
  float from[4] = {}, to[4] = {};
  float power = 0, randomness = 0, elasticity = 1;
  int count = 1;  // jumps, or vibrato for shakes and punches
  Vec2 strength{};
  std::vector<Vec2> points;    // path points, or shake offsets
  std::vector<float> lengths;  // cumulative path lengths

  std::function<void(float*)> get;
  std::function<void(const float*)> set;
  // Tween::To's typed accessors (at most one pair is set, and then get/set are empty).
  template <class T>
  struct Accessors {
    std::function<T()> get;
    std::function<void(T)> set;
  };
  // Of picks the accessor pair by the static type of its pointer; the pointer's value is not used,
  // so null will do.
  struct Typed {
    Accessors<float> f;
    Accessors<Vec2> v;
    Accessors<Color> c;
    Accessors<float>& Of(float*) { return f; }
    Accessors<Vec2>& Of(Vec2*) { return v; }
    Accessors<Color>& Of(Color*) { return c; }
  } typed;
  std::function<void()> onStart, onUpdate, onComplete, onKill, call;

  // Sequences.
  std::vector<Child> children;
  // Length of one loop: the latest child end, or later when an interval was appended.
  float seqDuration = 0;
  // Start of the child added last, which is where a Join goes.
  float lastStart = 0;
  int loopIndex = 0;
  // Seconds played in the current loop. It also counts upward in a Yoyo loop that plays backward.
  float loopLocal = 0;
};

namespace {

constexpr size_t kReservedPoints = 32;
constexpr size_t kReservedChildren = 8;

// Looked up anew on each use, since the object can go away between frames or inside a callback.
// The cast holds because ForTransform is where target is set, from a GameObject's id.
Transform* TargetOf(const TweenNode& n) {
  if (!n.hasTarget) return nullptr;
  auto* go = static_cast<GameObject*>(Object::Resolve(n.target));
  return go && !go->IsDestroyed() ? &go->transform() : nullptr;
}

// An exception must not escape here: it would skip the --walking_ in Tick or KillNode, and slots
// would then never be released. The callback may kill the tween, so callers test killed before
// they go on.
void Fire(std::function<void()>& fn, const char* what) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    spdlog::error("[Tween] {} callback threw: {}", what, e.what());
  } catch (...) {
    spdlog::error("[Tween] {} callback threw", what);
  }
}

// One loop without the delay. With a duration of 2, a delay of 0.5 and 3 loops this is 2, while
// Span is 6.5.
float LoopLength(const TweenNode& n) { return n.kind == kSequence ? n.seqDuration : n.duration; }

// Delay plus every loop; one loop when looping forever.
float Span(const TweenNode& n) { return n.delay + LoopLength(n) * float(std::max(n.loops, 1)); }

int ChannelDims(uint8_t kind) {
  switch (kind) {
    case kRotate: case kLocalRotate: case kShakeRotation: case kPunchRotation: return 1;
    default: return 2;
  }
}

// Rotations fill out[0] alone; the other floats keep the zeros from Allocate.
void ReadValue(TweenNode& n, Transform& t, float* out) {
  switch (n.kind) {
    case kMove: case kJump: case kShakePosition: case kPath: case kPunchPosition: {
      Vec2 p = t.position();
      out[0] = p.x, out[1] = p.y;
      break;
    }
    case kLocalMove: out[0] = t.localPosition().x, out[1] = t.localPosition().y; break;
    case kScale: case kShakeScale: case kPunchScale: out[0] = t.localScale().x, out[1] = t.localScale().y; break;
    case kRotate: case kShakeRotation: case kPunchRotation: out[0] = t.rotation(); break;
    case kLocalRotate: out[0] = t.localRotation(); break;
    default: break;
  }
}

// The cases must match those of ReadValue. Reading a world position and writing it as a local one
// would make the object jump at the start.
void WriteValue(TweenNode& n, Transform& t, const float* v) {
  switch (n.kind) {
    case kMove: case kJump: case kShakePosition: case kPath: case kPunchPosition: t.SetPosition({v[0], v[1]}); break;
    case kLocalMove: t.SetLocalPosition({v[0], v[1]}); break;
    case kScale: case kShakeScale: case kPunchScale: t.SetLocalScale({v[0], v[1]}); break;
    case kRotate: case kShakeRotation: case kPunchRotation: t.SetRotation(v[0]); break;
    case kLocalRotate: t.SetLocalRotation(v[0]); break;
    default: break;
  }
}

// Shake offsets: one point per direction change with decaying strength, then back to zero.
void BuildShake(TweenNode& n) {
  // Vibrato counts direction changes per second: 10 over 0.5 s gives 5 steps. The minimum of 1
  // keeps the division below valid for very short shakes.
  int steps = std::max(1, int(std::lround(float(n.count) * n.duration)));
  n.points.clear();
  float angle = Random::Range(0.0f, 360.0f);
  for (int i = 0; i < steps; ++i) {
    // With 5 steps the strength goes 1, 0.8, 0.6, 0.4, 0.2.
    float decay = 1.0f - float(i) / float(steps);
    // Each step points roughly opposite to the last one. With a randomness of 0 the shake stays on
    // a single line; larger values spread it.
    if (i > 0) angle += 180.0f + Random::Range(-n.randomness, n.randomness);
    float r = angle * kDeg2Rad;
    // A rotation has no direction in the plane, so it takes the x strength with a random sign.
    if (n.kind == kShakeRotation) n.points.push_back({n.strength.x * decay * (Random::Value() < 0.5f ? -1.f : 1.f), 0});
    else n.points.push_back({std::cos(r) * n.strength.x * decay, std::sin(r) * n.strength.y * decay});
  }
  // ApplyLeaf blends between neighbouring points, so this extra point gives the last step
  // somewhere to settle and guarantees at least two points.
  n.points.push_back({0, 0});
}

// Puts the captured start in front of the given points, then stores the distance along the path to
// each point. From (0,0) through (3,0) to (3,4) the lengths are 0, 3 and 7.
void BuildPath(TweenNode& n) {
  n.points.insert(n.points.begin(), Vec2{n.from[0], n.from[1]});
  n.lengths.clear();
  float total = 0;
  n.lengths.push_back(0);
  for (size_t i = 1; i < n.points.size(); ++i) {
    total += Vec2::Distance(n.points[i - 1], n.points[i]);
    n.lengths.push_back(total);
  }
  // Gives ApplyLeaf the net displacement by which Incremental loops shift the path.
  Vec2 last = n.points.back();
  n.to[0] = last.x, n.to[1] = last.y;
}

// Finds the point at the fraction e of the path's length. Values of e outside 0 to 1 are held at
// the ends, so an overshooting ease does not leave the path.
Vec2 PathAt(const TweenNode& n, float e) {
  const auto& p = n.points;
  if (p.size() < 2 || e >= 1) return p.back();
  float total = n.lengths.back();
  size_t seg = 0;
  float u = 0;
  if (total > 1e-6f) {
    float d = std::max(0.0f, e) * total;
    // The first length greater than d closes the wanted segment. With lengths 0, 3, 7 and e = 0.5,
    // d is 3.5, the search gives index 2, so seg is 1 and u is 0.5 / 4 = 0.125.
    seg = size_t(std::upper_bound(n.lengths.begin(), n.lengths.end(), d) - n.lengths.begin());
    // Rounding can put d at or past the last length, where the search returns the end; the clamp
    // keeps seg + 1 a valid point.
    seg = std::clamp<size_t>(seg, 1, p.size() - 1) - 1;
    float len = n.lengths[seg + 1] - n.lengths[seg];
    // Two equal neighbouring points make a segment of no length, which must not be divided by.
    u = len > 1e-6f ? (d - n.lengths[seg]) / len : 1;
  } else {
    // The whole path has practically no length, so progress is shared evenly among the segments by
    // index.
    float s = std::max(0.0f, e) * float(p.size() - 1);
    seg = std::min(size_t(s), p.size() - 2);
    u = s - float(seg);
  }
  Vec2 p1 = p[seg], p2 = p[seg + 1];
  if (n.pathType == PathType::Linear) return Vec2::Lerp(p1, p2, u);
  // The curve needs a neighbour on either side; at the ends of the path the segment's own end
  // point stands in for the missing one.
  Vec2 p0 = seg > 0 ? p[seg - 1] : p1;
  Vec2 p3 = seg + 2 < p.size() ? p[seg + 2] : p2;
  float u2 = u * u, u3 = u2 * u;
  // Catmull-Rom spline: u = 0 gives exactly p1 and u = 1 gives p2, so the curve passes through the
  // given points. Lengths are measured along straight lines, so speed on a curve is only roughly
  // even.
  return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
}

// Runs when a leaf first passes its delay, not when it is created. A tween that follows another in
// a sequence therefore starts from where the earlier one left the object. Without a getter a
// custom tween starts from zeros.
void Capture(TweenNode& n) {
  if (n.kind == kCustom) {
    try {
      if (n.get) n.get(n.from);
      else if (n.typed.f.get) detail::TweenValue<float>::Pack(n.typed.f.get(), n.from);
      else if (n.typed.v.get) detail::TweenValue<Vec2>::Pack(n.typed.v.get(), n.from);
      else if (n.typed.c.get) detail::TweenValue<Color>::Pack(n.typed.c.get(), n.from);
    } catch (const std::exception& ex) {
      spdlog::error("[Tween] getter threw: {}", ex.what());
    }
  } else if (Transform* t = TargetOf(n)) {
    ReadValue(n, *t, n.from);
  }
  switch (n.kind) {
    case kShakePosition: case kShakeRotation: case kShakeScale: BuildShake(n); [[fallthrough]];
    case kPunchPosition: case kPunchScale: case kPunchRotation:
      // Shakes and punches end where they began, so the target is the start value itself.
      std::copy(n.from, n.from + 4, n.to);
      break;
    case kPath: BuildPath(n); break;
    default:
      // The start value is needed first: a relative move by 5 from 10 gets the target 15.
      if (n.relative)
        for (int i = 0; i < 4; ++i) n.to[i] += n.from[i];
      break;
  }
}

// Applies the value at `local` seconds after the delay (loops unrolled).
void ApplyLeaf(TweenNode& n, float local) {
  // A delayed call has no value to write; LeafTo runs its function.
  if (n.kind == kCall) return;
  float p = 1;
  int k = 0;
  if (n.duration > 0) {
    // With a duration of 2 and local = 5 this is 2.5: loop k = 2, half way through.
    float loopPos = local / n.duration;
    k = int(std::floor(loopPos));
    p = loopPos - float(k);
    // At the exact end the division yields the loop after the last. With 3 loops of 2 s, local = 6
    // gives k = 3, which is turned into loop 2 at its full progress.
    if (n.loops >= 0 && k >= std::max(n.loops, 1)) k = std::max(n.loops, 1) - 1, p = 1;
    if (k < 0) k = 0, p = 0;
  } else if (n.loops >= 0) {
    // A tween without duration goes straight to the end of its last loop, which p = 1 above
    // already stands for.
    k = std::max(n.loops, 1) - 1;
  }
  // Odd loops run backward, so a Yoyo tween with an even number of loops ends on its start value.
  if (n.loopType == LoopType::Yoyo && (k & 1)) p = 1 - p;
  float e = Evaluate(n.ease, p);
  // Shifts each loop by the whole distance already covered: from 0 to 10, in loop 2 at e = 0.5,
  // the value is 10 * 2.5 = 25.
  float inc = n.loopType == LoopType::Incremental ? float(k) : 0.0f;

  float v[4];
  // At the very end write the target itself: from + (to - from) may miss it by a rounding step.
  const bool atEnd = e == 1 && inc == 0;
  for (int i = 0; i < 4; ++i) v[i] = atEnd ? n.to[i] : n.from[i] + (n.to[i] - n.from[i]) * (e + inc);
  switch (n.kind) {
    case kJump: {
      // The whole part counts finished hops and the fraction is the place within the current one.
      // At the end the fraction is forced to 0 so the object lands on its target.
      float f = e * float(n.count);
      float frac = e >= 1 ? 0.0f : f - std::floor(f);
      // The factor 4 * frac * (1 - frac) is 0 at both ends of a hop and 1 in the middle, so power
      // is the height. With 2 hops and e = 0.25, frac is 0.5 and the full power is added.
      v[1] += n.power * 4 * frac * (1 - frac);
      break;
    }
    case kShakePosition: case kShakeRotation: case kShakeScale: {
      size_t steps = n.points.size() - 1;
      float s = Clamp01(e) * float(steps);
      // Limits i to the last segment, so that points[i + 1] exists.
      size_t i = std::min(size_t(s), steps - 1);
      Vec2 off = e >= 1 ? Vec2{} : Vec2::Lerp(n.points[i], n.points[i + 1], s - float(i));
      v[0] = n.from[0] + off.x, v[1] = n.from[1] + off.y;
      break;
    }
    case kPunchPosition: case kPunchScale: case kPunchRotation: {
      // An odd number of half swings begins and ends on the punch's own side: a count of 2 gives 5
      // half swings, three forward and two back.
      float osc = e >= 1 ? 0.0f : std::sin(kPi * e * float(2 * n.count + 1));
      if (osc < 0) osc *= n.elasticity;  // back swings shrink with lower elasticity
      // Fades the swing evenly to nothing, so the value returns to its start without a jump.
      float env = 1 - Clamp01(e);
      v[0] = n.from[0] + n.strength.x * osc * env, v[1] = n.from[1] + n.strength.y * osc * env;
      break;
    }
    case kPath: {
      Vec2 q = PathAt(n, e);
      // PathAt stays within a single pass, so the Incremental shift is added here.
      v[0] = q.x + (n.to[0] - n.from[0]) * inc, v[1] = q.y + (n.to[1] - n.from[1]) * inc;
      break;
    }
    default: break;
  }
  // Either set or a single typed setter is filled, depending on whether Custom or TypedTo made the
  // tween. A setter that throws a std::exception is logged, and the tween keeps running.
  if (n.kind == kCustom) {
    try {
      if (n.set) n.set(v);
      else if (n.typed.f.set) n.typed.f.set(detail::TweenValue<float>::Unpack(v));
      else if (n.typed.v.set) n.typed.v.set(detail::TweenValue<Vec2>::Unpack(v));
      else if (n.typed.c.set) n.typed.c.set(detail::TweenValue<Color>::Unpack(v));
    } catch (const std::exception& ex) {
      spdlog::error("[Tween] setter threw: {}", ex.what());
    }
  } else if (Transform* t = TargetOf(n)) {
    WriteValue(n, *t, v);
  }
}

}  // namespace

// ---- manager ----

namespace detail {
void LogNoManager() { spdlog::warn("[Tween] no running engine; the tween is not created"); }
}  // namespace detail

namespace {
// Managers alive now: a handle kept past its manager (engine shutdown) resolves to nothing.
std::vector<const TweenManager*>& LiveManagers() {
  static std::vector<const TweenManager*> live;
  return live;
}
// Compares addresses without touching m, so it may be asked about a manager that is already
// destroyed.
bool IsLive(const TweenManager* m) {
  auto& live = LiveManagers();
  return std::find(live.begin(), live.end(), m) != live.end();
}
}  // namespace

TweenManager::TweenManager() {
  LiveManagers().push_back(this);
  // Room for a usual load up front, so that creating tweens in play seldom has to allocate.
  nodes_.reserve(128);
  free_.reserve(128);
  active_.reserve(128);
  release_.reserve(32);
}

TweenManager::~TweenManager() { std::erase(LiveManagers(), this); }

TweenManager* TweenManager::Current() {
  Engine* e = Engine::Current();
  return e ? &e->tweens() : nullptr;
}

// The one gate from a handle to a node: the slot must exist, be in use, not be killed and still
// have the handle's generation.
TweenNode* TweenManager::Resolve(uint32_t index, uint32_t generation) const {
  if (index >= nodes_.size()) return nullptr;
  TweenNode* n = nodes_[index].get();
  return n->inUse && !n->killed && n->generation == generation ? n : nullptr;
}

TweenHandle TweenManager::HandleOf(TweenNode* n) const {
  return n ? TweenHandle(const_cast<TweenManager*>(this), n->index, n->generation) : TweenHandle{};
}

TweenNode* TweenManager::Allocate(int kind) {
  TweenNode* n;
  if (!free_.empty()) {
    n = nodes_[free_.back()].get();
    free_.pop_back();
  } else {
    // Nodes are held by pointer so that their addresses stay put when nodes_ grows; a callback may
    // create tweens while Player holds references to nodes.
    nodes_.push_back(std::make_unique<TweenNode>());
    n = nodes_.back().get();
    n->index = uint32_t(nodes_.size() - 1);
    // Any slot may next hold a shake, path or sequence: room for the usual sizes up front.
    n->points.reserve(kReservedPoints);
    n->lengths.reserve(kReservedPoints);
    n->children.reserve(kReservedChildren);
  }
  // Reset every setting but keep the vectors' capacity.
  n->inUse = true;
  // generation is deliberately absent from this reset: it keeps counting across uses of the slot.
  n->killed = n->killing = n->paused = n->captured = n->completed = n->unscaled = n->relative = false;
  n->hasOwner = n->hasTarget = false;
  n->kind = uint8_t(kind);
  n->ease = Ease::OutQuad;
  n->loopType = LoopType::Restart;
  n->pathType = PathType::Linear;
  n->parent = -1;
  n->owner = n->target = {};
  n->duration = n->delay = n->elapsed = 0;
  n->loops = 1;
  n->dims = 0;
  std::fill(n->from, n->from + 4, 0.0f);
  std::fill(n->to, n->to + 4, 0.0f);
  n->power = n->randomness = 0;
  n->elasticity = 1;
  n->count = 1;
  n->strength = {};
  n->points.clear();
  n->lengths.clear();
  n->children.clear();
  n->seqDuration = n->lastStart = n->loopLocal = 0;
  n->loopIndex = 0;
  // Each new node is listed as top-level. Once it joins a sequence, Live rejects it because of its
  // parent, and the next compaction in Tick drops the entry.
  active_.push_back({n->index, n->generation});
  return n;
}

TweenNode* TweenManager::ForTransform(Transform& t, int kind, float duration) {
  GameObject* go = t.gameObject();
  if (!go) {
    spdlog::warn("[Tween] the transform has no object; the tween is not created");
    return nullptr;
  }
  TweenNode* n = Allocate(kind);
  n->hasTarget = true;
  n->target = go->Id();
  // tweenRefs_ counts the nodes that name an object as owner or target, so KillAll can return at
  // once when it is zero. Unname takes this count back.
  ++go->tweenRefs_;
  n->duration = std::max(0.0f, duration);
  n->dims = ChannelDims(uint8_t(kind));
  return n;
}

// A top-level tween still in the pool under the generation it was listed with.
TweenNode* TweenManager::Live(Slot e) const {
  TweenNode* n = nodes_[e.index].get();
  return n->inUse && !n->killed && n->generation == e.generation && n->parent < 0 ? n : nullptr;
}

// Gives back the old owner's count before taking one on the new owner. Setting hasOwner or owner
// directly would upset tweenRefs_. A null owner leaves the tween without one.
void TweenManager::Name(TweenNode* n, Object* owner) {
  if (n->hasOwner)
    if (Object* o = Object::Resolve(n->owner); o && o->tweenRefs_ > 0) --o->tweenRefs_;
  n->hasOwner = owner != nullptr;
  n->owner = owner ? owner->Id() : ObjectId{};
  if (owner) ++owner->tweenRefs_;
}

// Called on release, when the objects may be gone already, so each id is resolved again before its
// count is lowered.
void TweenManager::Unname(TweenNode* n) {
  if (n->hasOwner)
    if (Object* o = Object::Resolve(n->owner); o && o->tweenRefs_ > 0) --o->tweenRefs_;
  if (n->hasTarget)
    if (Object* o = Object::Resolve(n->target); o && o->tweenRefs_ > 0) --o->tweenRefs_;
  n->hasOwner = n->hasTarget = false;
}

// A tween without owner and target counts as alive.
bool TweenManager::Alive(const TweenNode* n) const {
  if (n->hasOwner && Object::IsGone(n->owner)) return false;
  if (n->hasTarget && Object::IsGone(n->target)) return false;
  return true;
}

// Stores the target alone; from stays zero until Capture reads the transform.
TweenHandle TweenManager::Move(Transform& t, Vec2 to, float duration, bool local) {
  TweenNode* n = ForTransform(t, local ? kLocalMove : kMove, duration);
  if (n) n->to[0] = to.x, n->to[1] = to.y;
  return HandleOf(n);
}

TweenHandle TweenManager::Scale(Transform& t, Vec2 to, float duration) {
  TweenNode* n = ForTransform(t, kScale, duration);
  if (n) n->to[0] = to.x, n->to[1] = to.y;
  return HandleOf(n);
}

TweenHandle TweenManager::Rotate(Transform& t, float toDeg, float duration, bool local) {
  TweenNode* n = ForTransform(t, local ? kLocalRotate : kRotate, duration);
  if (n) n->to[0] = toDeg;
  return HandleOf(n);
}

TweenHandle TweenManager::Jump(Transform& t, Vec2 to, float power, int count, float duration) {
  TweenNode* n = ForTransform(t, kJump, duration);
  if (n) n->to[0] = to.x, n->to[1] = to.y, n->power = power, n->count = std::max(1, count);
  return HandleOf(n);
}

// channel: 0 position, 1 rotation, 2 scale.
TweenHandle TweenManager::Shake(Transform& t, int channel, float duration, Vec2 strength, int vibrato, float randomness) {
  static constexpr uint8_t kinds[3] = {kShakePosition, kShakeRotation, kShakeScale};
  TweenNode* n = ForTransform(t, kinds[std::clamp(channel, 0, 2)], duration);
  if (!n) return {};
  n->strength = strength;
  n->count = std::max(1, vibrato);
  n->randomness = std::clamp(randomness, 0.0f, 180.0f);
  // Replaces the default OutQuad so the steps are spread evenly in time; the decay is already in
  // the points. A later SetEase still applies.
  n->ease = Ease::Linear;
  return HandleOf(n);
}

TweenHandle TweenManager::Path(Transform& t, std::span<const Vec2> points, float duration, PathType type) {
  // One point is enough because BuildPath adds the start in front of it.
  if (points.empty()) {
    spdlog::warn("[Tween] a path needs at least one point");
    return {};
  }
  TweenNode* n = ForTransform(t, kPath, duration);
  if (!n) return {};
  // Copied, so the caller's array need not outlive this call.
  n->points.assign(points.begin(), points.end());
  n->pathType = type;
  n->ease = Ease::Linear;
  return HandleOf(n);
}

TweenHandle TweenManager::Punch(Transform& t, int channel, Vec2 punch, float duration, int vibrato, float elasticity) {
  // TweenKind lists scale before rotation for punches, so the channel goes through this table and
  // cannot simply be added to the first kind.
  static constexpr uint8_t kinds[3] = {kPunchPosition, kPunchRotation, kPunchScale};
  TweenNode* n = ForTransform(t, kinds[std::clamp(channel, 0, 2)], duration);
  if (!n) return {};
  n->strength = punch;
  // Zero is allowed and gives a single swing out and back.
  n->count = std::max(0, vibrato);
  n->elasticity = Clamp01(elasticity);
  n->ease = Ease::Linear;
  return HandleOf(n);
}

// end must point to at least as many floats as dims says after its clamp to 1 to 4. get may be
// empty, set may not.
TweenHandle TweenManager::Custom(Object* owner, int dims, std::function<void(float*)> get,
                                 std::function<void(const float*)> set, const float* end, float duration) {
  if (!set) {
    spdlog::warn("[Tween] To needs a setter; the tween is not created");
    return {};
  }
  TweenNode* n = Allocate(kCustom);
  Name(n, owner);
  n->dims = std::clamp(dims, 1, 4);
  std::copy(end, end + n->dims, n->to);
  n->get = std::move(get);
  n->set = std::move(set);
  n->duration = std::max(0.0f, duration);
  return HandleOf(n);
}

template <class T>
TweenHandle TweenManager::TypedTo(Object* owner, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  using V = detail::TweenValue<T>;
  if (!set) {
    spdlog::warn("[Tween] To needs a setter; the tween is not created");
    return {};
  }
  TweenNode* n = Allocate(kCustom);
  Name(n, owner);
  n->dims = V::dims;
  V::Pack(end, n->to);
  n->duration = std::max(0.0f, duration);
  // Stores the accessors as they are, without wrapping them in functions on float arrays. The null
  // pointer merely selects the pair for T.
  auto& slot = n->typed.Of(static_cast<T*>(nullptr));
  slot.get = std::move(get);
  slot.set = std::move(set);
  return HandleOf(n);
}

TweenHandle TweenManager::To(Object* owner, std::function<float()> get, std::function<void(float)> set, float end,
                             float duration) {
  return TypedTo<float>(owner, std::move(get), std::move(set), end, duration);
}
TweenHandle TweenManager::To(Object* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                             float duration) {
  return TypedTo<Vec2>(owner, std::move(get), std::move(set), end, duration);
}
TweenHandle TweenManager::To(Object* owner, std::function<Color()> get, std::function<void(Color)> set, Color end,
                             float duration) {
  return TypedTo<Color>(owner, std::move(get), std::move(set), end, duration);
}

// A leaf of no duration, so it completes in the first step that reaches its delay, and LeafTo then
// runs fn.
TweenHandle TweenManager::DelayedCall(Object* owner, float delay, std::function<void()> fn) {
  TweenNode* n = Allocate(kCall);
  Name(n, owner);
  n->delay = std::max(0.0f, delay);
  n->call = std::move(fn);
  return HandleOf(n);
}

// The sequence is on the active list from here on, so it has to be filled before the tick that
// passes its delay.
engine::Sequence TweenManager::NewSequence(Object* owner) {
  TweenNode* n = Allocate(kSequence);
  Name(n, owner);
  return engine::Sequence(HandleOf(n));
}

// Puts a child on the sequence's time line; a negative at means the current end. Appending 2 s and
// then 1 s gives 0 to 2 and 2 to 3; joining 1.5 s then starts at 2 and extends the sequence to
// 3.5.
void TweenManager::AddToSequence(TweenNode* seq, TweenNode* child, float at, bool isJoin) {
  if (seq->captured) {
    spdlog::warn("[Tween] a sequence cannot change once it has started");
    return;
  }
  // A tween that has begun, or waited through part of its delay, has its own clock running and
  // would not fit the sequence's time.
  if (child == seq || child->parent >= 0 || child->captured || child->elapsed > 0) {
    spdlog::warn("[Tween] only a new, unstarted tween can join a sequence");
    return;
  }
  if (child->loops < 0) spdlog::warn("[Tween] a tween looping forever plays once inside a sequence");
  float start = isJoin ? seq->lastStart : (at < 0 ? seq->seqDuration : at);
  float span = Span(*child);
  child->parent = int32_t(seq->index);
  // Keeps children sorted by start. upper_bound places equal starts after the existing ones, so
  // ties play in the order they were added.
  auto pos = std::upper_bound(seq->children.begin(), seq->children.end(), start,
                              [](float s, const TweenNode::Child& c) { return s < c.start; });
  seq->children.insert(pos, TweenNode::Child{child->index, start, span, false});
  seq->lastStart = start;
  seq->seqDuration = std::max(seq->seqDuration, start + span);
}

// ---- playback ----

namespace {

// Moves nodes to a given time. It holds just the pool, so it can be made on the spot; progress is
// kept in the nodes.
struct Player {
  const std::vector<std::unique_ptr<TweenNode>>& nodes;

  TweenNode& Child(const TweenNode::Child& c) { return *nodes[c.index]; }

  // Sets a leaf to `t` seconds from its start (delay included). Backward moves skip callbacks.
  void LeafTo(TweenNode& n, float t, bool forward) {
    // Forward, nothing happens during the delay. Backward, the tween has been left behind, so it
    // is put back on its start value.
    if (t < n.delay) {
      if (!forward && n.captured) ApplyLeaf(n, 0);
      return;
    }
    // With its object gone the leaf does nothing and does not complete; a sequence around it
    // carries on with its other children.
    if (n.hasTarget && !TargetOf(n)) return;
    if (!n.captured) {
      Capture(n);
      // Set before OnStart runs, so the start value is read once and OnStart fires once, even when
      // the tween is rewound for another loop.
      n.captured = true;
      Fire(n.onStart, "OnStart");
      if (n.killed) return;
    }
    ApplyLeaf(n, t - n.delay);
    if (!forward) return;
    Fire(n.onUpdate, "OnUpdate");
    if (n.killed) return;
    // completed makes the end fire once per run. A tween that loops forever does not get here
    // until KillNode gives it a finite count.
    if (!n.completed && n.loops >= 0 && t >= Span(n)) {
      n.completed = true;
      if (n.kind == kCall) Fire(n.call, "DelayedCall");
      if (!n.killed) Fire(n.onComplete, "OnComplete");
    }
  }

  // A nested sequence is not played backward step by step: it is rewound when the time reaches its
  // start, and left as it is before that.
  void NodeTo(TweenNode& n, float t, bool forward) {
    if (n.kind != kSequence) return LeafTo(n, t, forward);
    if (forward) SeqTo(n, t);
    else if (t <= 0) Rewind(n);
  }

  // Back to the start values, in reverse order so the earliest tween's start wins.
  void Rewind(TweenNode& s) {
    for (size_t i = s.children.size(); i-- > 0;) {
      TweenNode& c = Child(s.children[i]);
      // A child that never started has no start value to go back to.
      if (c.captured) NodeTo(c, 0, false);
      c.completed = false;
      s.children[i].done = false;
    }
    // SeqTo plays the time beyond elapsed, so without this reset a nested sequence would stand
    // still in its parent's next loop.
    s.elapsed = 0;
    s.loopIndex = 0;
    s.loopLocal = 0;
    s.completed = false;
  }

  // Plays children from sequence time a to b, stopping at every child boundary so callbacks
  // fire in time order even in one long step.
  void Forward(TweenNode& s, float a, float b) {
    float x = a;
    // The body runs at least once, so a sequence of zero length still runs its callbacks.
    do {
      // Finds the nearest start or end after x. With children at 0 to 1 and 1 to 2, a step from
      // 0.5 to 2.5 stops at 1, at 2 and at 2.5.
      float next = b;
      for (auto& c : s.children) {
        if (c.done) continue;
        float st = c.start, en = c.start + c.span;
        if (st > x && st < next) next = st;
        if (en > x && en < next) next = en;
      }
      // Callbacks cannot alter the list during this loop: AddToSequence refuses a started
      // sequence, and Release waits for the walk to end.
      for (size_t i = 0; i < s.children.size(); ++i) {
        auto& c = s.children[i];
        // A child starting exactly at next is played in this pass with a local time of 0, so a
        // callback fires at its own time.
        if (c.done || c.start > next) continue;
        // Held to the span so that the child arrives exactly at its end and completes.
        float local = std::min(next - c.start, c.span);
        NodeTo(Child(c), local, true);
        if (s.killed) return;
        if (local >= c.span) c.done = true;
      }
      x = next;
    } while (x < b);
  }

  // Here a is the later time and b the earlier one. Children that have not started, or that begin
  // after a, are not touched.
  void Backward(TweenNode& s, float a, float b) {
    for (size_t i = s.children.size(); i-- > 0;) {
      auto& c = s.children[i];
      TweenNode& n = Child(c);
      if (!n.captured || c.start > a) continue;
      NodeTo(n, std::clamp(b - c.start, 0.0f, c.span), false);
    }
  }

  // Lets the children complete and fire again. Unless the loop type is Yoyo, they also return to
  // their start values, last child first; a Yoyo loop goes on from where they stand.
  void NewLoop(TweenNode& s) {
    for (auto& c : s.children) {
      c.done = false;
      Child(c).completed = false;
    }
    if (s.loopType != LoopType::Yoyo) {
      for (size_t i = s.children.size(); i-- > 0;) {
        TweenNode& c = Child(s.children[i]);
        if (c.captured) NodeTo(c, 0, false);
      }
    }
  }

  // Mirrors the time in odd Yoyo loops: with a length of 4, moving from 1 to 1.5 plays the
  // children from 3 back to 2.5.
  void Step(TweenNode& s, float toLocal) {
    float d = s.seqDuration;
    float a = s.loopLocal, b = std::min(toLocal, d);
    bool fwd = s.loopType != LoopType::Yoyo || (s.loopIndex & 1) == 0;
    if (fwd) Forward(s, a, b);
    else Backward(s, d - a, d - b);
    s.loopLocal = b;
  }

  // Moves a sequence forward to `t` seconds from its start (delay included).
  void SeqTo(TweenNode& s, float t) {
    float prevElapsed = s.elapsed;
    // Time does not run backward here; Rewind is the way back.
    s.elapsed = std::max(t, s.elapsed);
    if (t < s.delay) return;
    if (!s.captured) {
      // Set before OnStart, so that callback can no longer add children.
      s.captured = true;
      Fire(s.onStart, "OnStart");
      if (s.killed) return;
    }
    const float d = s.seqDuration;
    const bool finite = s.loops >= 0;
    const bool reachEnd = finite && t >= Span(s);
    // The time still to be played, with the delay taken out: with a delay of 1, going from 0.5 to
    // 1.5 leaves 0.5.
    float remaining = (t - s.delay) - std::max(0.0f, prevElapsed - s.delay);
    if (d <= 0) {
      Forward(s, 0, 0);
    } else {
      // One step may cross several loops. With a length of 2, at 1.5 and with 3 s remaining, it
      // plays 0.5, 2 and 0.5.
      do {
        float step = std::min(d - s.loopLocal, remaining);
        Step(s, s.loopLocal + step);
        if (s.killed) return;
        remaining -= step;
        if (s.loopLocal >= d) {
          // The last loop stays at its end; wrapping would put the children back on their start
          // values.
          if (finite && s.loopIndex + 1 >= std::max(s.loops, 1)) break;
          ++s.loopIndex;
          s.loopLocal = 0;
          NewLoop(s);
          if (s.killed) return;
        }
      } while (remaining > 0);
      // Rounding in the per-frame sums must not leave a finished sequence a hair short of its end.
      if (reachEnd && (s.loopLocal < d || s.loopIndex + 1 < std::max(s.loops, 1))) {
        s.loopIndex = std::max(s.loops, 1) - 1;
        Step(s, d);
        if (s.killed) return;
      }
    }
    // Fires once per call, however many loops the step crossed.
    Fire(s.onUpdate, "OnUpdate");
    if (s.killed) return;
    if (reachEnd && !s.completed) {
      s.completed = true;
      Fire(s.onComplete, "OnComplete");
    }
  }
};

}  // namespace

void TweenManager::Advance(TweenNode* n, float dt) {
  Player p{nodes_};
  float t = n->elapsed + std::max(0.0f, dt);
  // Frame times are floats: a 1 s tween at 60 Hz must end on frame 60, not one frame later.
  if (n->loops >= 0 && t >= Span(*n) - 1e-5f) t = Span(*n);
  // SeqTo works out its step from the old elapsed and stores the new one itself, so elapsed must
  // not be set beforehand for a sequence.
  if (n->kind == kSequence) {
    p.SeqTo(*n, t);
  } else {
    n->elapsed = t;
    p.LeafTo(*n, t, true);
  }
}

void TweenManager::Tick(float dt, float unscaledDt) {
  // While this is above zero, killed slots are queued and not released, so a callback that kills
  // tweens cannot pull a node out from under the walk.
  ++walking_;
  // Tweens created during the walk start on the next tick.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenNode* n = Live(active_[i]);
    if (!n) continue;
    // Tested before paused, so paused tweens whose object is gone are cleared too.
    if (!Alive(n)) {
      // Owner callbacks may touch the owner, so OnKill runs only while the owner lives.
      KillNode(n, false, !(n->hasOwner && Object::IsGone(n->owner)));
      continue;
    }
    if (n->paused) continue;
    Advance(n, n->unscaled ? unscaledDt : dt);
    if (!n->killed && n->completed) KillNode(n, false, true);
  }
  --walking_;
  if (walking_ == 0) {
    // Closes the gaps in place and keeps the order. This must wait for the outermost walk, as the
    // loops over active_ go by index.
    size_t w = 0;
    for (size_t i = 0; i < active_.size(); ++i)
      if (Live(active_[i])) active_[w++] = active_[i];
    active_.resize(w);
    for (uint32_t idx : release_) Release(nodes_[idx].get());
    release_.clear();
  }
}

// Ends a tween, first jumping to its end when complete is set. A tween that had not started yet is
// then captured and fires OnStart before OnComplete. The slot itself is released when no walk is
// under way.
void TweenManager::KillNode(TweenNode* n, bool complete, bool fireKill) {
  if (!n->inUse || n->killed || n->killing) return;
  n->killing = true;
  ++walking_;
  if (complete && !n->completed) {
    Player p{nodes_};
    if (n->loops < 0) {
      // Forever: finish the loop in progress.
      float len = LoopLength(*n);
      // The number of finished loops: with a duration of 2 and 5 s elapsed, k is 2, loops becomes
      // 3 and the tween ends at 6 s.
      int k = n->kind == kSequence ? n->loopIndex : (len > 0 ? int(std::max(0.0f, n->elapsed - n->delay) / len) : 0);
      n->loops = k + 1;
    }
    if (n->kind == kSequence) {
      p.SeqTo(*n, Span(*n));
    } else {
      n->elapsed = Span(*n);
      p.LeafTo(*n, n->elapsed, true);
    }
  }
  n->killed = true;
  // Raised before OnKill, so inside that callback the tween's own handle is already inactive.
  ++n->generation;
  if (fireKill) Fire(n->onKill, "OnKill");
  release_.push_back(n->index);
  --walking_;
  // Outside a walk the slot is freed at once. Its old entry in active_ stays until the next Tick,
  // and Live rejects it by generation.
  if (walking_ == 0) {
    for (uint32_t idx : release_) Release(nodes_[idx].get());
    release_.clear();
  }
}

// Returns a node and, recursively, its children to the pool. The children get no OnKill. The inUse
// test keeps a slot from entering the free list twice.
void TweenManager::Release(TweenNode* n) {
  if (!n->inUse) return;
  for (auto& c : n->children) {
    TweenNode* child = nodes_[c.index].get();
    // Children are not killed one by one, so their handles are made stale here.
    if (!child->killed) ++child->generation;
    child->killed = true;
    Release(child);
  }
  Unname(n);
  n->inUse = false;
  n->killed = true;
  n->get = nullptr;
  n->set = nullptr;
  n->typed = {};
  // Clearing the functions also frees what they captured, without waiting for the slot to be used
  // again.
  n->onStart = n->onUpdate = n->onComplete = n->onKill = n->call = nullptr;
  n->children.clear();
  free_.push_back(n->index);
}

// Matches top-level tweens by owner or target; a tween inside a sequence goes when its sequence
// does. The result counts sequences as one each.
int TweenManager::KillAll(Object* object, bool complete) {
  if (!object || object->tweenRefs_ == 0) return 0;
  ObjectId id = object->Id();
  int killed = 0;
  // Goes by index and reads the size each time, because callbacks may add tweens and make active_
  // reallocate.
  for (size_t i = 0; i < active_.size(); ++i) {
    TweenNode* n = Live(active_[i]);
    if (!n) continue;
    if ((n->hasOwner && n->owner == id) || (n->hasTarget && n->target == id)) {
      KillNode(n, complete, true);
      ++killed;
    }
  }
  return killed;
}

int TweenManager::KillAll(bool complete) {
  int killed = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    TweenNode* n = Live(active_[i]);
    if (!n) continue;
    KillNode(n, complete, true);
    ++killed;
  }
  return killed;
}

// Paused tweens count; tweens inside a sequence do not.
size_t TweenManager::ActiveCount() const {
  size_t c = 0;
  for (const Slot& e : active_)
    if (Live(e)) ++c;
  return c;
}

// ---- handles ----

TweenNode* TweenHandle::Node() const { return m_ && IsLive(m_) ? m_->Resolve(index_, gen_) : nullptr; }

namespace {
// Lets the setters below do nothing but log when the handle is stale, and still return the handle
// for chaining.
TweenNode* Configurable(TweenNode* n, const char* what) {
  if (!n) spdlog::warn("[Tween] {} on a tween that is no longer active", what);
  return n;
}
}  // namespace

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (auto* n = Configurable(Node(), "SetEase")) n->ease = ease;
  return *this;
}
TweenHandle TweenHandle::SetDelay(float seconds) const {
  if (auto* n = Configurable(Node(), "SetDelay")) n->delay = std::max(0.0f, seconds);
  return *this;
}
TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
  if (auto* n = Configurable(Node(), "SetLoops")) {
    // Zero becomes 1, and each negative count is stored as -1, the mark for looping forever.
    n->loops = count < 0 ? -1 : std::max(1, count);
    n->loopType = type;
  }
  return *this;
}
TweenHandle TweenHandle::SetUpdate(bool unscaled) const {
  if (auto* n = Configurable(Node(), "SetUpdate")) n->unscaled = unscaled;
  return *this;
}
TweenHandle TweenHandle::SetRelative(bool relative) const {
  // Read once in Capture, so it has to be set before the tween starts.
  if (auto* n = Configurable(Node(), "SetRelative")) n->relative = relative;
  return *this;
}
TweenHandle TweenHandle::SetOwner(Object* owner) const {
  // Goes through Name so that both owners' reference counts stay right.
  if (auto* n = Configurable(Node(), "SetOwner")) m_->Name(n, owner);
  return *this;
}
TweenHandle TweenHandle::OnStart(std::function<void()> fn) const {
  if (auto* n = Configurable(Node(), "OnStart")) n->onStart = std::move(fn);
  return *this;
}
TweenHandle TweenHandle::OnUpdate(std::function<void()> fn) const {
  if (auto* n = Configurable(Node(), "OnUpdate")) n->onUpdate = std::move(fn);
  return *this;
}
TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
  if (auto* n = Configurable(Node(), "OnComplete")) n->onComplete = std::move(fn);
  return *this;
}
TweenHandle TweenHandle::OnKill(std::function<void()> fn) const {
  if (auto* n = Configurable(Node(), "OnKill")) n->onKill = std::move(fn);
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  TweenNode* n = Node();
  if (!n) return;
  // The sequence refers to its children by slot index, so a child's slot must not be freed before
  // the sequence is.
  if (n->parent >= 0) {
    spdlog::warn("[Tween] a tween inside a sequence is killed with its sequence");
    return;
  }
  m_->KillNode(n, complete, true);
}
void TweenHandle::Pause() const {
  if (auto* n = Node()) n->paused = true;
}
void TweenHandle::Play() const {
  if (auto* n = Node()) n->paused = false;
}
bool TweenHandle::IsActive() const { return Node() != nullptr; }
bool TweenHandle::IsPlaying() const {
  auto* n = Node();
  return n && !n->paused;
}
// One loop without the delay, or 0 for an inactive handle.
float TweenHandle::Duration() const {
  auto* n = Node();
  return n ? LoopLength(*n) : 0.0f;
}

// ---- sequences ----

namespace {
TweenNode* SequenceNode(TweenNode* n) {
  if (!n) {
    spdlog::warn("[Tween] change of a sequence that is no longer active");
    return nullptr;
  }
  if (n->kind != kSequence) {
    spdlog::warn("[Tween] handle is not a sequence");
    return nullptr;
  }
  return n;
}
}  // namespace

Sequence Sequence::Append(TweenHandle t) const {
  TweenNode* s = SequenceNode(Node());
  TweenNode* c = t.Node();
  if (s && !c) spdlog::warn("[Tween] Append of a tween that is no longer active");
  if (s && c) m_->AddToSequence(s, c, -1, false);
  return *this;
}
Sequence Sequence::Join(TweenHandle t) const {
  TweenNode* s = SequenceNode(Node());
  TweenNode* c = t.Node();
  if (s && !c) spdlog::warn("[Tween] Join of a tween that is no longer active");
  // The time passed here is ignored; a join takes lastStart.
  if (s && c) m_->AddToSequence(s, c, 0, true);
  return *this;
}
Sequence Sequence::Insert(float atSeconds, TweenHandle t) const {
  TweenNode* s = SequenceNode(Node());
  TweenNode* c = t.Node();
  if (s && !c) spdlog::warn("[Tween] Insert of a tween that is no longer active");
  // Clamped because AddToSequence reads a negative time as a request to append.
  if (s && c) m_->AddToSequence(s, c, std::max(0.0f, atSeconds), false);
  return *this;
}
Sequence Sequence::AppendInterval(float seconds) const {
  if (TweenNode* s = SequenceNode(Node())) {
    // Moves the end but not lastStart, so a Join after an interval still goes beside the last
    // child.
    if (s->captured) spdlog::warn("[Tween] a sequence cannot change once it has started");
    else s->seqDuration += std::max(0.0f, seconds);
  }
  return *this;
}
// The callback has no length, so the end stays where it is and the next Append starts at the same
// time.
Sequence Sequence::AppendCallback(std::function<void()> fn) const {
  if (TweenNode* s = SequenceNode(Node())) InsertCallback(s->seqDuration, std::move(fn));
  return *this;
}
Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> fn) const {
  TweenNode* s = SequenceNode(Node());
  if (!s) return *this;
  TweenNode* c = m_->Allocate(kCall);
  c->call = std::move(fn);
  // This also sets lastStart, so a Join right after it starts at the callback's time.
  m_->AddToSequence(s, c, std::max(0.0f, atSeconds), false);
  if (c->parent < 0) m_->KillNode(c, false, false);  // refused: do not leave it running alone
  return *this;
}

// ---- shorthands ----

namespace {
// Without a running engine the shorthands log once per call and return an empty handle, on which
// further setters just warn.
TweenManager* Manager() {
  TweenManager* m = TweenManager::Current();
  if (!m) detail::LogNoManager();
  return m;
}
}  // namespace

TweenHandle Tween::Move(Transform& t, Vec2 to, float d) { auto* m = Manager(); return m ? m->Move(t, to, d) : TweenHandle{}; }
TweenHandle Tween::LocalMove(Transform& t, Vec2 to, float d) { auto* m = Manager(); return m ? m->Move(t, to, d, true) : TweenHandle{}; }
TweenHandle Tween::Scale(Transform& t, Vec2 to, float d) { auto* m = Manager(); return m ? m->Scale(t, to, d) : TweenHandle{}; }
TweenHandle Tween::Scale(Transform& t, float u, float d) { return Scale(t, Vec2{u, u}, d); }
TweenHandle Tween::Rotate(Transform& t, float deg, float d) { auto* m = Manager(); return m ? m->Rotate(t, deg, d) : TweenHandle{}; }
TweenHandle Tween::LocalRotate(Transform& t, float deg, float d) { auto* m = Manager(); return m ? m->Rotate(t, deg, d, true) : TweenHandle{}; }
TweenHandle Tween::Jump(Transform& t, Vec2 to, float power, int count, float d) {
  auto* m = Manager();
  return m ? m->Jump(t, to, power, count, d) : TweenHandle{};
}
TweenHandle Tween::ShakePosition(Transform& t, float d, Vec2 s, int v, float r) { auto* m = Manager(); return m ? m->Shake(t, 0, d, s, v, r) : TweenHandle{}; }
// The strength fills both components, though rotation uses x alone.
TweenHandle Tween::ShakeRotation(Transform& t, float d, float s, int v, float r) { auto* m = Manager(); return m ? m->Shake(t, 1, d, {s, s}, v, r) : TweenHandle{}; }
TweenHandle Tween::ShakeScale(Transform& t, float d, Vec2 s, int v, float r) { auto* m = Manager(); return m ? m->Shake(t, 2, d, s, v, r) : TweenHandle{}; }
TweenHandle Tween::Path(Transform& t, std::span<const Vec2> pts, float d, PathType type) {
  auto* m = Manager();
  return m ? m->Path(t, pts, d, type) : TweenHandle{};
}
TweenHandle Tween::PunchPosition(Transform& t, Vec2 p, float d, int v, float e) { auto* m = Manager(); return m ? m->Punch(t, 0, p, d, v, e) : TweenHandle{}; }
TweenHandle Tween::PunchRotation(Transform& t, float p, float d, int v, float e) { auto* m = Manager(); return m ? m->Punch(t, 1, {p, p}, d, v, e) : TweenHandle{}; }
TweenHandle Tween::PunchScale(Transform& t, Vec2 p, float d, int v, float e) { auto* m = Manager(); return m ? m->Punch(t, 2, p, d, v, e) : TweenHandle{}; }
TweenHandle Tween::DelayedCall(Object* owner, float delay, std::function<void()> fn) {
  auto* m = Manager();
  return m ? m->DelayedCall(owner, delay, std::move(fn)) : TweenHandle{};
}
Sequence Tween::Sequence(Object* owner) {
  auto* m = Manager();
  // The class needs its namespace here, since plain Sequence inside this scope means this
  // function.
  return m ? m->NewSequence(owner) : engine::Sequence{};
}
int Tween::KillAll(Object* object, bool complete) {
  auto* m = Manager();
  return m ? m->KillAll(object, complete) : 0;
}

}  // namespace engine
