/*
 * Moves objects along waypoint paths and grows trails behind moving heads. The waypoints are
 * sampled once into a table of running lengths, so a linear tween of one share from 0 to 1 gives
 * an even speed. Awake must build that path before Setup starts a run; each tween step then places
 * the object and turns the model when a new waypoint is reached. The dragon ties a trail to this
 * and clears it after each setup. The snake instead chains one tween per target, each completion
 * starting the next, while its Update adds points to the line.
 */
#include "engine/reflect/Registry.h"
#include "scene/movers/PathMovers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/Ease.h"

namespace game {

namespace {
constexpr float kRadToDeg = 57.29577951f;
// Degrees from the +x axis, counterclockwise, in -180 to 180: {0, 1} gives 90 and a zero vector
// gives 0.
float AngleDeg(engine::Vec2 v) { return std::atan2(v.y, v.x) * kRadToDeg; }
}  // namespace

// ---- waypoint path ----

void WaypointPath::Build(std::vector<engine::Vec2> points, PathKind kind) {
  points_ = std::move(points);
  kind_ = kind;
  cumulative_.clear();
  total_ = 0;
  // Fewer than two points leave the table empty and the total 0, which the lookups test before
  // reading the table.
  if (points_.size() < 2) return;
  const int segs = int(points_.size()) - 1;
  // The table holds one entry for the start plus kResolution per segment, so waypoint i sits at
  // entry i * kResolution. Three waypoints give 21 entries, the middle one at entry 10; ShareAt
  // and At both rely on this layout.
  cumulative_.push_back(0);
  engine::Vec2 prev = points_[0];
  for (int s = 0; s < segs; ++s)
    for (int r = 1; r <= kResolution; ++r) {
      const engine::Vec2 p = Curve(s, float(r) / kResolution);
      total_ += engine::Vec2::Distance(prev, p);
      cumulative_.push_back(total_);
      prev = p;
    }
}

engine::Vec2 WaypointPath::Curve(int seg, float t) const {
  const int n = int(points_.size());
  const engine::Vec2 p1 = points_[size_t(seg)];
  const engine::Vec2 p2 = points_[size_t(std::min(seg + 1, n - 1))];
  if (kind_ == PathKind::Linear) return engine::Vec2::Lerp(p1, p2, t);
  // The ends repeat their own point as the outer control point.
  const engine::Vec2 p0 = points_[size_t(std::max(seg - 1, 0))];
  const engine::Vec2 p3 = points_[size_t(std::min(seg + 2, n - 1))];
  const float t2 = t * t, t3 = t2 * t;
  // Uniform Catmull-Rom: t = 0 gives p1 and t = 1 gives p2, so the curve passes through each
  // waypoint and neighbouring segments join without a gap.
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 + (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) * 0.5f;
}

float WaypointPath::ShareAt(int i) const {
  // Waypoints that all coincide have no length, and the division below would fail.
  if (empty() || !(total_ > 0)) return 0;
  const size_t k = size_t(std::clamp(i, 0, int(points_.size()) - 1)) * kResolution;
  return cumulative_[k] / total_;
}

engine::Vec2 WaypointPath::At(float s, int* segment) const {
  if (points_.empty()) return {};
  const int segs = int(points_.size()) - 1;
  // With a single point or no length, every share gives the last point. The segment reported is
  // the last one, or 0 when there is none.
  if (segs < 1 || s >= 1 || !(total_ > 0)) {
    if (segment) *segment = std::max(segs - 1, 0);
    return s <= 0 && total_ > 0 ? points_.front() : points_.back();
  }
  if (s <= 0) {
    if (segment) *segment = 0;
    return points_.front();
  }
  const float d = s * total_;
  // The first sample beyond d ends the piece that holds d. For a straight path of length 100 and s
  // = 0.25, d is 25 and the samples are 0, 10, 20, 30: j is 2, frac 0.5 and t (2 + 0.5) / 10 =
  // 0.25.
  const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
  // Capped at the last but one entry so that j + 1 exists even when rounding brings d up to the
  // total.
  const size_t j = std::min(size_t(std::max<ptrdiff_t>(it - cumulative_.begin() - 1, 0)), cumulative_.size() - 2);
  // Duplicate waypoints give samples of equal length, hence the test for a zero span.
  const float span = cumulative_[j + 1] - cumulative_[j];
  const float frac = span > 0 ? (d - cumulative_[j]) / span : 0;
  const int seg = int(j) / kResolution;
  const float t = (float(int(j) % kResolution) + frac) / kResolution;
  if (segment) *segment = seg;
  return Curve(seg, t);
}

// ---- path mover ----

void ElementMovePath::Reflect(engine::TypeBuilder<ElementMovePath>& t) {
  t.Base<ElementMoveBase>();
  t.Field("pathPoints", &ElementMovePath::pathPoints)
      .Field("rotationTime", &ElementMovePath::rotationTime)
      .Field("model", &ElementMovePath::model)
      .Field("pathType", &ElementMovePath::pathType)
      .Field("isMoveLeft", &ElementMovePath::isMoveLeft);
  t.Method("Resume", &ElementMovePath::Resume).Method("MoveFromCurrentToEnd", &ElementMovePath::MoveFromCurrentToEnd);
}

// Positions are read once, so waypoint objects that move later do not bend the path. Missing
// objects are skipped, which makes every waypoint index here an index into cachedPath, not
// pathPoints.
void ElementMovePath::Awake() {
  ElementMoveBase::Awake();
  cachedPath.clear();
  if (pathPoints.size() >= 2)
    for (auto& p : pathPoints)
      if (engine::GameObject* o = p.Get()) cachedPath.push_back(o->transform().position());
  path_.Build(cachedPath, pathType);
}

void ElementMovePath::Setup(int32_t time) {
  moveTime = float(time);
  Run(0, moveTime);
}

// Travels from the given waypoint to the end in the given duration, however much of the path is
// left.
void ElementMovePath::Run(int fromIndex, float duration) {
  // An earlier run must stop first, or two tweens would both set the position.
  tween_.Kill();
  if (path_.empty()) return;
  currentPointIndexCache = fromIndex;
  const float from = path_.ShareAt(fromIndex);
  auto place = [this](float s) {
    int seg = 0;
    transform().SetPosition(path_.At(s, &seg));
    // The segment number is the waypoint last passed. At the end it would stay one short, so the
    // last waypoint is set by hand: four waypoints give 0, 1, 2 on the way and 3 on arrival.
    const int reached = s >= 1 ? int(cachedPath.size()) - 1 : seg;
    // Acting only on a change keeps the turn from being restarted at every step.
    if (reached != currentPointIndexCache) {
      currentPointIndexCache = reached;
      TurnTo(reached);
    }
  };
  if (!(duration > 0)) {  // no time to travel: straight to the end
    place(1);
    OnMoveEnd();
    return;
  }
  place(from);
  // Both callbacks outlive this call, so the share they read and write lives on the heap and is
  // owned by them together.
  auto progress = std::make_shared<float>(from);
  tween_ = engine::Tween::To<float>(
               this, [progress] { return *progress; },
               [progress, place](float s) {
                 *progress = s;
                 place(s);
               },
               1.0f, duration)
               .SetEase(engine::Ease::Linear)
               .OnComplete([this] { OnMoveEnd(); });
}

// Faces the model along the straight line from the previous waypoint to this one, even on a curved
// path. Waypoint 0 has no segment behind it and causes no turn.
void ElementMovePath::TurnTo(int index) {
  engine::GameObject* m = model.Get();
  if (!m || index <= 0 || index >= int(cachedPath.size())) return;
  float angle = AngleDeg(cachedPath[size_t(index)] - cachedPath[size_t(index - 1)]);
  if (isMoveLeft) angle += 180;
  // rotationTime may be longer than a segment takes, so the last turn can still be running.
  turn_.Kill();
  turn_ = engine::Tween::Rotate(m->transform(), angle, rotationTime);
}

void ElementMovePath::Pause() {
  isPause_ = true;
  if (tween_.IsPlaying()) tween_.Pause();
}

void ElementMovePath::Resume() {
  if (tween_.IsActive() && !tween_.IsPlaying()) tween_.Play();
}

// Starts at the waypoint last reached, not at the present position: between waypoints 2 and 3 the
// object is put back on 2, then covers the rest with a duration of 1.
void ElementMovePath::MoveFromCurrentToEnd() {
  if (cachedPath.size() < 2 || currentPointIndexCache < 0 || currentPointIndexCache >= int(cachedPath.size())) return;
  Run(currentPointIndexCache, 1);
}

// The tweens' callbacks hold this object, so they are stopped before the base cleans up.
void ElementMovePath::CleanUp() {
  tween_.Kill();
  turn_.Kill();
  ElementMoveBase::CleanUp();
}

// ---- dragon body ----

void DragonBody::Reflect(engine::TypeBuilder<DragonBody>& t) {
  t.Field("distanceBetweenPoints", &DragonBody::distanceBetweenPoints)
      .Field("maxPoints", &DragonBody::maxPoints)
      .Field("bodySpeed", &DragonBody::bodySpeed)
      .Field("headTarget", &DragonBody::headTarget);
}

void DragonBody::Awake() {
  line_ = engine::Ref<LineRenderer>(gameObject()->GetComponent<LineRenderer>());
  // Room for the whole trail from the start, here and in the line, so a growing trail allocates
  // nothing frame by frame (a trail longer than any level draws grows as it goes).
  constexpr int32_t kMostPointsAhead = 1024;
  // One more than maxPoints, because Update adds the new point before it removes the oldest: 100
  // points briefly become 101.
  const size_t room = size_t(std::clamp(maxPoints, 1, kMostPointsAhead)) + 1;
  bodyPoints.reserve(room);
  if (LineRenderer* l = line_.Get()) l->positions.reserve(room);
}

// Leaves the trail empty; the next Update starts it again at the head's position.
void DragonBody::ResetBody() {
  sum_ = 0;
  timeMove = 0;
  bodyPoints.clear();
  UpdateLine();
}

void DragonBody::UpdateLine() {
  if (LineRenderer* l = line_.Get()) l->SetPositions(bodyPoints);
}

void DragonBody::Update() {
  engine::GameObject* h = headTarget.Get();
  if (!h) return;
  const engine::Vec2 head = h->transform().position();
  if (bodyPoints.empty()) {
    bodyPoints.push_back(head);
    UpdateLine();
    return;
  }
  const float d = engine::Vec2::Distance(bodyPoints.back(), head);
  sum_ += d;
  if (sum_ >= distanceBetweenPoints) {
    // New points go to the back and the oldest leave from the front. At least one is kept, so
    // back() below stays valid.
    bodyPoints.push_back(head);
    sum_ = 0;
    while (int(bodyPoints.size()) > std::max(maxPoints, 1)) bodyPoints.erase(bodyPoints.begin());
    UpdateLine();
  }
  // Grows with the gap between the newest point and the head; in a frame that drops a point the
  // gap is 0 and nothing is added.
  timeMove += engine::Vec2::Distance(bodyPoints.back(), head) * bodySpeed * engine::Time::deltaTime();
}

void DragonConfig::Reflect(engine::TypeBuilder<DragonConfig>& t) {
  t.Field("line", &DragonConfig::line).Field("datas", &DragonConfig::datas).Field("selected", &DragonConfig::selected);
  t.Method("OnSelect", &DragonConfig::OnSelect);
}

// The first entry with the name wins; an unknown name gives a default entry, with an empty name
// and white.
DragonData DragonConfig::GetDataByName(const std::string& name) const {
  for (const DragonData& d : datas)
    if (d.name == name) return d;
  return {};
}

void DragonConfig::OnSelect(int32_t index) {
  if (index < 0 || index >= int(datas.size())) return;
  selected = index;
  if (LineRenderer* l = line.Get()) l->color = datas[size_t(index)].material;
}

// ---- dragon ----

void Dragon::Reflect(engine::TypeBuilder<Dragon>& t) {
  t.Base<ElementMovePath>();
  t.Field("dragonBody", &Dragon::dragonBody)
      .Field("animator", &Dragon::animator)
      .Field("attackAnimation", &Dragon::attackAnimation)
      .Field("attackEventName", &Dragon::attackEventName)
      .Field("fxAttack", &Dragon::fxAttack);
  t.Method("OnLevelLose", &Dragon::OnLevelLose);
}

void Dragon::Awake() {
  ElementMovePath::Awake();
  if (DragonBody* b = dragonBody.Get()) b->SetUp(gameObject());
}

void Dragon::Initialize() {
  Play();
  if (AnimatorComponent* a = animator.Get()) {
    a->Init();
    engine::Ref<ParticleEffect> fx(fxAttack.Get());
    // CleanUp unregisters by this same name, so attackEventName must not change in between.
    a->RegisterEvent(attackEventName, [fx] {
      if (fx) fx->Play();
    });
  }
}

void Dragon::CleanUp() {
  if (AnimatorComponent* a = animator.Get()) a->UnRegisterEvent(attackEventName);
  ElementMovePath::CleanUp();
}

void Dragon::Setup(int32_t time) {
  // The path goes first: it puts the dragon at the start, so the cleared trail begins there and
  // not where the last run ended.
  ElementMovePath::Setup(time);
  if (DragonBody* b = dragonBody.Get()) b->ResetBody();
}

void Dragon::OnLevelLose() {
  if (AnimatorComponent* a = animator.Get(); a && !attackAnimation.empty()) a->PlayAnimation(0, attackAnimation, false, 1);
}

// ---- snake ----

void Snake::Reflect(engine::TypeBuilder<Snake>& t) {
  t.Field("speedMove", &Snake::speedMove)
      .Field("head", &Snake::head)
      .Field("body", &Snake::body)
      .Field("distanceCreateNextPosBody", &Snake::distanceCreateNextPosBody)
      .Field("listTargetMove", &Snake::listTargetMove)
      .Field("isUpdating", &Snake::isUpdating);
  t.Method("CallMove", &Snake::CallMove).Method("StopMove", &Snake::StopMove).Method("Setup", &Snake::Setup);
}

void Snake::CallMove() {
  currentTargetMoveIndex_ = 0;
  isMoving_ = true;
  MoveTo(0);
}

void Snake::MoveTo(int index) {
  engine::GameObject* h = head.Get();
  // Running past the last target ends the move here. The speed must be above zero because it
  // divides the distance below.
  if (!h || index >= int(listTargetMove.size()) || !(speedMove > 0)) {
    isMoving_ = false;
    return;
  }
  currentTargetMoveIndex_ = index;
  engine::GameObject* t = listTargetMove[size_t(index)].Get();
  if (!t) {
    MoveTo(index + 1);
    return;
  }
  const engine::Vec2 to = t->transform().position();
  const engine::Vec2 from = h->transform().position();
  // The added 90 makes rotation 0 a head that faces down: a target straight below is at -90, which
  // gives 0.
  h->transform().SetRotation(AngleDeg(to - from) + 90);
  move_.Kill();
  // Time is distance over speed, so the pace is the same between near and far targets: 300 units
  // at speed 100 take 3 seconds.
  move_ = engine::Tween::Move(h->transform(), to, engine::Vec2::Distance(from, to) / speedMove)
              .SetEase(engine::Ease::Linear)
              .OnComplete([this, index] { MoveTo(index + 1); });
}

// The head runs on for 1.5 seconds before it stops; calling again restarts that wait.
void Snake::StopMove() {
  stop_.Kill();
  stop_ = engine::Tween::DelayedCall(this, 1.5f, [this] {
    move_.Kill();
    isMoving_ = false;
  });
}

void Snake::Setup() {
  if (!isUpdating) return;
  engine::GameObject* h = head.Get();
  LineRenderer* b = body.Get();
  if (!h || !b || b->positions.empty()) return;
  // The back of the line is its newest point, the end at which GrowBody adds.
  h->transform().SetPosition(b->positions.back());
  if (!listTargetMove.empty())
    if (engine::GameObject* t = listTargetMove[0].Get()) h->transform().SetRotation(AngleDeg(t->transform().position() - b->positions.back()) + 90);
}

void Snake::Update() {
  if (!isMoving_) return;
  timeCurrent_ += engine::Time::deltaTime() * speedMove;
  GrowBody();
}

void Snake::GrowBody() {
  engine::GameObject* h = head.Get();
  LineRenderer* b = body.Get();
  if (!h || !b) return;
  const engine::Vec2 at = h->transform().position();
  // The body grows in the line's own points.
  std::vector<engine::Vec2>& pts = b->positions;
  while (pts.size() < 2) pts.push_back(at);  // a line needs two points
  const engine::Vec2 last = pts.back();
  if (engine::Vec2::Distance(at, last) < distanceCreateNextPosBody) return;
  engine::Vec2 target = at;
  if (currentTargetMoveIndex_ < int(listTargetMove.size()))
    if (engine::GameObject* t = listTargetMove[size_t(currentTargetMoveIndex_)].Get()) target = t->transform().position();
  // Compares the way to the target with the way back to the previous point. Going straight on
  // gives 180 degrees; from (-100, 0) through (0, 0) towards (0, 200) gives 90. Below 120, a bend
  // of more than 60, counts as a corner.
  const engine::Vec2 a = target - last;
  const engine::Vec2 c = pts[pts.size() - 2] - last;
  // A vector of almost no length has no angle and would divide by zero, so it counts as a corner.
  bool corner = a.Length() < 1e-4f || c.Length() < 1e-4f;
  if (!corner) {
    const float cosAngle = (a.x * c.x + a.y * c.y) / (a.Length() * c.Length());
    // Rounding can push the cosine just past 1 or -1, where acos gives NaN.
    corner = std::acos(std::clamp(cosAngle, -1.0f, 1.0f)) * kRadToDeg < 120;
  }
  // With the three copies, four equal points stand at the bend before the new one is added.
  if (corner)
    for (int i = 0; i < 3; ++i) pts.push_back(last);
  pts.push_back(at);
}

void Snake::OnDestroy() {
  move_.Kill();
  stop_.Kill();
  engine::Component::OnDestroy();
}

}  // namespace game
