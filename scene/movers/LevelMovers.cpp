/*
 * Four ways to carry a level element to its target in a set time. ElementMoveDirection steers a
 * body by velocity, ElementMoveDirection3D places a body by elapsed time and zone fill,
 * ElementMovePathTransofrm walks a list of targets with time shared out by distance, and
 * ElementMoveTransform interpolates a transform. The physics movers work in FixedTick and the
 * other two in Tick. Int events for level setup and added time reach each of them through
 * ListenEvents, and each keeps its own clock, which its pause flag stops.
 */
#include "engine/reflect/Registry.h"
#include "scene/movers/LevelMovers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace game {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// ---- bases ----

void ElementMoveBase::Reflect(engine::TypeBuilder<ElementMoveBase>& t) {
  t.Base<SceneEntity>();
  t.Field("moveTime", &ElementMoveBase::moveTime)
      .Field("levelSetupTime", &ElementMoveBase::levelSetupTime)
      .Field("levelAddTime", &ElementMoveBase::levelAddTime);
  t.Method("Play", &ElementMoveBase::Play).Method("Pause", &ElementMoveBase::Pause);
}

void ElementMoveBase3D::Reflect(engine::TypeBuilder<ElementMoveBase3D>& t) { t.Base<ElementMoveBase>(); }

void ElementMoveBase::Initialize() { Play(); }

void ElementMoveBase::ListenEvents() {
  // Both event assets are optional; one left unset simply adds no listener.
  if (IntGameEvent* e = levelSetupTime.Get()) KeepUntilDisable(e->AddListener(IntGameEvent::TypedCallback::Bind<&ElementMoveBase::OnSetupEvent>(this)));
  if (IntGameEvent* e = levelAddTime.Get()) KeepUntilDisable(e->AddListener(IntGameEvent::TypedCallback::Bind<&ElementMoveBase::OnAddEvent>(this)));
}


// ---- direction mover ----

void ElementMoveDirection::Reflect(engine::TypeBuilder<ElementMoveDirection>& t) {
  t.Base<ElementMoveBase>();
  t.Field("rb", &ElementMoveDirection::rb)
      .Field("target", &ElementMoveDirection::target)
      .Field("isMoveBackWhenLose", &ElementMoveDirection::isMoveBackWhenLose);
  t.Method("OnLevelWin", &ElementMoveDirection::OnLevelWin);
}

void ElementMoveDirection::Initialize() {
  ElementMoveBase::Initialize();
  if (!rb) rb.Set(gameObject()->GetComponent<engine::Rigidbody2D>());
  if (engine::GameObject* t = target.Get()) {
    // Both ends are captured once here, so moving the target object later changes neither the
    // speed nor the destination.
    startPoint_ = transform().position();
    targetPoint_ = t->transform().position();
  }
}

void ElementMoveDirection::FixedTick() {
  engine::Rigidbody2D* body = rb.Get();
  if (!body) return;
  if (moveBack_.IsActive()) return;  // the move-back tween drives the body
  const float dt = engine::Time::fixedDeltaTime();
  // Added time holds the body still for that many seconds. timeElapsed_ does not advance
  // meanwhile, so the travel resumes where it left off. The hold is tested before the pause flag
  // and so runs down during a pause too.
  if (timeLevelAdded_ > 0) {
    timeLevelAdded_ -= dt;
    body->SetVelocity({});
    return;
  }
  if (!isPause_ && target) {
    isMoving_ = timeElapsed_ < moveTime;
    // A travel time of zero or less has nothing to pace: the mover stands.
    if (isMoving_ && moveTime > 0) {
      timeElapsed_ += dt;
      // The speed is fixed by the whole route: 600 pixels in 30 seconds gives 20 pixels per
      // second. The direction is taken from where the body is now, so a body pushed aside heads
      // for the target again.
      const float speed = engine::Vec2::Distance(startPoint_, targetPoint_) / moveTime;
      body->SetVelocity((targetPoint_ - body->position()).Normalized() * speed);
      return;
    }
  }
  body->SetVelocity({});
}

void ElementMoveDirection::OnLevelWin() {
  if (!isMoveBackWhenLose) return;
  engine::Rigidbody2D* body = rb.Get();
  if (!body) return;
  // A repeated call starts a fresh move from the body's current position instead of running two
  // tweens on it.
  moveBack_.Kill();
  // The point as far behind the start as the target is ahead of it: start x 100 and target x 400
  // give -200.
  const engine::Vec2 to = startPoint_ * 2.0f - targetPoint_;
  engine::Ref<engine::Rigidbody2D> ref(body);
  moveBack_ = engine::Tween::To<engine::Vec2>(
      this, [ref] { return ref ? ref->position() : engine::Vec2{}; },
      [ref](engine::Vec2 p) {
        if (ref) ref->MovePosition(p);
      },
      to, 0.5f);
  // Once back the mover stays there: its run towards the target is over.
  moveBack_.OnComplete([this, ref, to] {
    // Once the tween has ended FixedTick takes control again, and without the pause it would drive
    // the body back toward the target.
    isPause_ = true;
    if (ref) ref->gameObject()->transform().SetPosition(to);
  });
}

void ElementMoveDirection::CleanUp() {
  // The tween's completion callback uses this mover, so it is ended before the rest of the
  // cleanup.
  moveBack_.Kill();
  ElementMoveBase::CleanUp();
}

// ---- rock-zone mover ----

void ElementMoveDirection3D::Reflect(engine::TypeBuilder<ElementMoveDirection3D>& t) {
  t.Base<ElementMoveBase3D>();
  t.Field("playOnCreate", &ElementMoveDirection3D::playOnCreate)
      .Field("rb", &ElementMoveDirection3D::rb)
      .Field("target", &ElementMoveDirection3D::target)
      .Field("rockZoneManager", &ElementMoveDirection3D::rockZoneManager)
      .Field("isMoveBackWhenLose", &ElementMoveDirection3D::isMoveBackWhenLose);
  t.Method("OnLevelWin", &ElementMoveDirection3D::OnLevelWin);
}

// Does not call the base version, which always plays; here playOnCreate decides.
void ElementMoveDirection3D::Initialize() {
  if (!rb) rb.Set(gameObject()->GetComponent<engine::Rigidbody2D>());
  startPoint_ = rb ? rb->position() : transform().position();
  if (engine::GameObject* t = target.Get()) targetPoint_ = t->transform().position();
  timeElapsed_ = 0;
  if (playOnCreate)
    Play();
  else
    Pause();
}

void ElementMoveDirection3D::Setup(int32_t time) {
  timeElapsed_ = 0;
  moveTime = float(time);
}

// Scales the distance by the share of time passed and by the fill. From x 0 to 300, with 30 of 60
// seconds gone and the zone half full, the result is 0.5 * 0.5 * 300 = 75. A falling fill
// therefore pulls the element back, and a move time of zero or less leaves the fill alone in
// control.
float ElementMoveDirection3D::DrivenX(float fill) const {
  const float a = moveTime > 0 ? Clamp01(timeElapsed_ / moveTime) : 1.0f;
  const float b = Clamp01(fill);
  if (b <= 0.0001f) return startPoint_.x;
  if (b >= 0.9999f) return startPoint_.x + a * (targetPoint_.x - startPoint_.x);
  return startPoint_.x + b * a * (targetPoint_.x - startPoint_.x);
}

void ElementMoveDirection3D::FixedTick() {
  engine::Rigidbody2D* body = rb.Get();
  if (!body || !target) return;
  const float dt = engine::Time::fixedDeltaTime();
  if (timeLevelAdded_ > 0) {
    timeLevelAdded_ -= dt;
    body->SetVelocity({});
    return;
  }
  if (isPause_) {
    body->SetVelocity({});
    return;
  }
  timeElapsed_ += dt;
  // Without a zone the fill counts as full, so time alone drives the element.
  const float fill = rockZoneManager ? rockZoneManager->CurrentPercentage() : 1.0f;
  // Only x is driven; y stays whatever the body has.
  body->MovePosition({DrivenX(fill), body->position().y});
}

void ElementMoveDirection3D::OnLevelWin() {
  if (!isMoveBackWhenLose) return;
  if (engine::Rigidbody2D* body = rb.Get()) body->MovePosition(startPoint_ * 2.0f - targetPoint_);
}

// ---- distance-timed path mover ----

void ElementMovePathTransofrm::Reflect(engine::TypeBuilder<ElementMovePathTransofrm>& t) {
  t.Base<SceneEntity>();
  t.Field("moveTime", &ElementMovePathTransofrm::moveTime)
      .Field("targets", &ElementMovePathTransofrm::targets)
      .Field("turnBackTime", &ElementMovePathTransofrm::turnBackTime)
      .Field("levelSetupTime", &ElementMovePathTransofrm::levelSetupTime)
      .Field("levelAddTime", &ElementMovePathTransofrm::levelAddTime);
  t.Method("Play", &ElementMovePathTransofrm::Play)
      .Method("Pause", &ElementMovePathTransofrm::Pause)
      .Method("ResetState", &ElementMovePathTransofrm::ResetState)
      .Method("ResetPath", &ElementMovePathTransofrm::ResetPath);
}

void ElementMovePathTransofrm::ListenEvents() {
  if (IntGameEvent* e = levelSetupTime.Get())
    KeepUntilDisable(e->AddListener(IntGameEvent::TypedCallback::Bind<&ElementMovePathTransofrm::OnSetupEvent>(this)));
  if (IntGameEvent* e = levelAddTime.Get()) KeepUntilDisable(e->AddListener(IntGameEvent::TypedCallback::Bind<&ElementMovePathTransofrm::OnAddEvent>(this)));
}


void ElementMovePathTransofrm::ResetCounters() {
  timer_ = 0;
  timeCache_ = 0;
  currentIndex_ = 0;
  // Below zero, so that second 0 is recorded as well.
  timeMove_ = -1;
}

void ElementMovePathTransofrm::Initialize() {
  startPos_ = transform().position();
  ResetCounters();
}

void ElementMovePathTransofrm::ResetState() { ResetCounters(); }

// Takes the current position as the new start of the first segment; the arrival times in points_
// are kept.
void ElementMovePathTransofrm::ResetPath() {
  ResetCounters();
  startPos_ = transform().position();
}

void ElementMovePathTransofrm::Setup(int32_t time) {
  moveTime = std::max(float(time), 0.01f);
  points_.clear();
  wayCache_.clear();
  constexpr float kMostSecondsAhead = 3600;  // a longer move grows its record as it goes
  wayCache_.reserve(size_t(std::min(moveTime, kMostSecondsAhead)) + 2);
  ResetCounters();
  if (targets.empty()) return;
  std::vector<float> lengths;
  lengths.reserve(targets.size());
  engine::Vec2 from = transform().position();
  float total = 0;
  for (auto& t : targets) {
    float len = 0;
    if (engine::GameObject* o = t.Get()) {
      len = engine::Vec2::Distance(from, o->transform().position());
      from = o->transform().position();
    }
    // A missing target adds a zero length, which keeps points_ lined up with targets by index.
    lengths.push_back(len);
    total += len;
  }
  // With no distance to cover there are no arrival times; points_ stays empty and Tick does
  // nothing.
  if (!(total > 0)) return;
  float sum = 0;
  for (float len : lengths) {
    sum += len;
    // Each entry is the time of arrival at that target, counted from the start of the path.
    // Lengths of 100 and 300 with a move time of 40 give 10 and 40, so the speed is the same on
    // both segments.
    points_.push_back(moveTime * sum / total);
  }
  Play();
}

void ElementMovePathTransofrm::Tick() {
  if (isPause_ || targets.empty() || currentIndex_ >= int(targets.size()) || currentIndex_ >= int(points_.size())) return;
  engine::GameObject* t = targets[size_t(currentIndex_)].Get();
  if (!t) return;  // stops at a missing target
  timer_ += engine::Time::deltaTime();
  // timer_ counts within the segment and timeCache_ is the path time at which it began: from 10 to
  // 40 the span is 30, and 15 seconds in gives k = 0.5. The minimum guards the division when two
  // arrival times are equal.
  const float span = std::max(points_[size_t(currentIndex_)] - timeCache_, 0.0001f);
  const float k = Clamp01(timer_ / span);
  const engine::Vec2 to = t->transform().position();
  transform().SetPosition(engine::Vec2::Lerp(startPos_, to, k));
  if (turnBackTime && moveTime >= float(timeMove_)) {
    const int s = int(std::floor(timer_ + timeCache_));
    // Records one position per whole second of path time. Seconds skipped by a long frame stay
    // empty, and seconds travelled again after a turn back keep their first record.
    if (s > timeMove_) {
      if (size_t(s) >= wayCache_.size()) wayCache_.resize(size_t(s) + 1);
      wayCache_[size_t(s)] = transform().position();
      timeMove_ = s;
    }
  }
  if (k >= 1) {
    transform().SetPosition(to);
    startPos_ = to;
    timeCache_ = points_[size_t(currentIndex_)];
    ++currentIndex_;
    timer_ = 0;
  }
}

void ElementMovePathTransofrm::OnLevelAddTime(int32_t time) {
  timeLevelAdded_ = float(time);
  if (!turnBackTime) return;
  // Turns back to the position held that many seconds before the end: a move time of 40 with 5
  // seconds added looks up second 35. More added time than the move lasts goes to second 0.
  const int t = std::max(int(std::floor(moveTime)) - time, 0);
  // If that second was never recorded, the mover stays where it is.
  if (size_t(t) >= wayCache_.size() || !wayCache_[size_t(t)] || points_.empty()) return;
  const engine::Vec2 back = *wayCache_[size_t(t)];
  transform().SetPosition(back);
  startPos_ = back;
  const float ft = float(t);
  // Finds the segment under way at second t, the first whose arrival time is not before it. With
  // arrivals at 10 and 40, second 35 belongs to index 1, and the 5 seconds left bring the mover
  // there at 40 as planned.
  int index = int(points_.size()) - 1;
  for (size_t i = 0; i < points_.size(); ++i)
    if (points_[i] >= ft) {
      index = int(i);
      break;
    }
  currentIndex_ = index;
  // The segment restarts from the turn point at second t: its clock starts there, so the next
  // frame goes on from the cached position instead of jumping by the time already spent in it.
  timeCache_ = ft;
  timer_ = 0;
}

// ---- lerp mover ----

void ElementMoveTransform::Reflect(engine::TypeBuilder<ElementMoveTransform>& t) {
  t.Base<SceneEntity>();
  t.Field("moveTime", &ElementMoveTransform::moveTime)
      .Field("target", &ElementMoveTransform::target)
      .Field("levelSetupTime", &ElementMoveTransform::levelSetupTime)
      .Field("levelAddTime", &ElementMoveTransform::levelAddTime);
  t.Method("Play", &ElementMoveTransform::Play)
      .Method("Pause", &ElementMoveTransform::Pause)
      .Method("ResetMove", &ElementMoveTransform::ResetMove);
}

void ElementMoveTransform::ListenEvents() {
  if (IntGameEvent* e = levelSetupTime.Get()) KeepUntilDisable(e->AddListener(IntGameEvent::TypedCallback::Bind<&ElementMoveTransform::OnSetupEvent>(this)));
  if (IntGameEvent* e = levelAddTime.Get()) KeepUntilDisable(e->AddListener(IntGameEvent::TypedCallback::Bind<&ElementMoveTransform::OnAddEvent>(this)));
}


void ElementMoveTransform::Initialize() {
  startPos_ = transform().position();
  Play();
}

// The next run starts from here and takes the full time again; the pause state is left alone.
void ElementMoveTransform::ResetMove() {
  timer_ = 0;
  startPos_ = transform().position();
}

void ElementMoveTransform::Tick() {
  engine::GameObject* t = target.Get();
  if (isPause_ || !t || !(moveTime > 0)) return;
  timer_ += engine::Time::deltaTime();
  // Added time lengthens the divisor: 15 seconds into a 30 second move k is 0.5, and with 10
  // seconds added it is 0.375.
  const float k = Clamp01(timer_ / (moveTime + timeLevelAdded_));
  // The target's position is read each tick, so a target that moves is followed.
  transform().SetPosition(engine::Vec2::Lerp(startPos_, t->transform().position(), k));
}

}  // namespace game
