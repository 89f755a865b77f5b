/*
 * Moves single objects in small ways: tweens to an offset, steps taken every frame, and bodies
 * driven through physics. Each tween is held in a handle that is killed before a new one starts
 * and again when the object is cleaned up or disabled. For the bars, a point change is turned into
 * one share of the span between two markers, and each bar adds that share to a goal it keeps for
 * itself.
 */
#include "engine/reflect/Registry.h"
#include "scene/movers/SimpleMovers.h"

#include <cmath>

#include "engine/core/Time.h"

namespace game {

void ElementAction::Reflect(engine::TypeBuilder<ElementAction>& t) {
  t.Base<SceneEntity>();
  t.Method("OnLevelLose", &ElementAction::OnLevelLose).Method("OnLevelWin", &ElementAction::OnLevelWin);
}

void CharacterMoveDown::Reflect(engine::TypeBuilder<CharacterMoveDown>& t) {
  t.Base<ElementAction>();
  t.Field("distance", &CharacterMoveDown::distance).Field("timeMove", &CharacterMoveDown::timeMove);
}

// The goal is measured from where the object stands now, so a second call during the move goes
// down by the full distance again from there.
void CharacterMoveDown::OnLevelLose() {
  move_.Kill();
  const engine::Vec2 p = transform().position();
  move_ = engine::Tween::Move(transform(), {p.x, p.y - distance}, timeMove);
}

void CharacterMoveDown::CleanUp() {
  move_.Kill();
  ElementAction::CleanUp();
}

void CharacterMove::Reflect(engine::TypeBuilder<CharacterMove>& t) {
  t.Base<SceneEntity>();
  t.Field("distance", &CharacterMove::distance)
      .Field("timeMove", &CharacterMove::timeMove)
      .Field("isScale", &CharacterMove::isScale)
      .Field("scaleOrigin", &CharacterMove::scaleOrigin)
      .Field("scaleEnd", &CharacterMove::scaleEnd)
      .Field("onMoveCompleteEvent", &CharacterMove::onMoveCompleteEvent);
  t.Method("Move", &CharacterMove::Move);
}

// Without isScale the scale set in the scene is left alone, here and in Move.
void CharacterMove::Initialize() {
  if (isScale) transform().SetLocalScale(scaleOrigin);
}

void CharacterMove::Move() {
  seq_.Kill();
  seq_ = engine::Tween::Sequence(this);
  seq_.Append(engine::Tween::Move(transform(), transform().position() + distance, timeMove));
  // Join runs the scaling beside the move, not after it, so both finish after timeMove and the
  // event fires once for the pair.
  if (isScale) seq_.Join(engine::Tween::Scale(transform(), scaleEnd, timeMove));
  seq_.OnComplete([this] { onMoveCompleteEvent.Invoke(); });
}

// The completion callback holds this object, so the sequence must not outlive its being enabled.
void CharacterMove::DoDisable() { seq_.Kill(); }

void BarMove::Reflect(engine::TypeBuilder<BarMove>& t) {
  t.Base<SceneEntity>();
  t.Field("constant", &BarMove::constant).Field("rb", &BarMove::rb);
  t.Method("ChangePosition", &BarMove::ChangePosition);
}

void BarMove::ChangePosition(float distance) {
  engine::Rigidbody2D* body = rb.Get();
  if (!body) return;
  // Several changes can come between two physics steps, before the body has reached the last
  // goal: each step adds to the goal, so none is lost.
  if (!hasGoal_) {
    // The body is read only for the first change. From then on the goal is the reference, so a
    // shift of the body by other means is not taken into account.
    goal_ = body->position();
    hasGoal_ = true;
  }
  // The sign of constant picks the direction: a distance of 5 with constant -1 lowers the goal by
  // 5, and a second such call makes it 10.
  goal_.y += distance * float(constant);
  body->MovePosition(goal_);
}

void Line::Reflect(engine::TypeBuilder<Line>& t) {
  t.Base<SceneEntity>();
  t.Field("pos1", &Line::pos1)
      .Field("pos2", &Line::pos2)
      .Field("bar1", &Line::bar1)
      .Field("bar2", &Line::bar2)
      .Field("levelPointCount", &Line::levelPointCount)
      .Field("levelTargetPoint", &Line::levelTargetPoint);
  t.Method("OnPointChange", &Line::OnPointChange);
}

float Line::DistanceMove() const {
  const int32_t target = levelTargetPoint ? levelTargetPoint->Value() : 0;
  if (!pos1 || !pos2 || target <= 0) return 0;  // no span or no target: nothing to share out
  // One point's share of the height between the markers: 12 units and a target of 4 give 3. It is
  // never negative; the direction comes from each bar.
  return std::fabs(pos1->transform().position().y - pos2->transform().position().y) / float(target);
}

// Moves both bars by one share per call. The count only decides whether to move: reaching the
// target still moves them, going beyond it does not.
void Line::OnPointChange(int32_t count) {
  const int32_t target = levelTargetPoint ? levelTargetPoint->Value() : 0;
  if (target < count) return;
  const float d = DistanceMove();
  if (BarMove* b = bar1.Get()) b->ChangePosition(d);
  if (BarMove* b = bar2.Get()) b->ChangePosition(d);
}

void Line::Initialize() {
  // Initialize can run again while the listener is still held; a second listener would move the
  // bars twice for each point.
  if (IntVariable* v = levelPointCount.Get(); v && !SubscribedUntilDestroy())
    KeepUntilDestroy(v->AddListener(IntVariable::ValueCallback::Bind<&Line::OnValue>(this)));
}

void Line::CleanUp() {
  SceneEntity::CleanUp();
}

void MoveAround::Reflect(engine::TypeBuilder<MoveAround>& t) {
  t.Base<SceneEntity>();
  t.Field("speed", &MoveAround::speed).Field("minX", &MoveAround::minX).Field("maxX", &MoveAround::maxX).Field("direction", &MoveAround::direction);
}

void MoveAround::Tick() {
  engine::Vec2 p = transform().position();
  p.x += speed * float(direction) * engine::Time::deltaTime();
  // The direction is set by the edge that was crossed, not flipped, so an object that starts
  // outside the range is put on the nearer edge and sent inwards. With maxX 100, a step to 104
  // ends at 100 and heads left.
  if (p.x > maxX) {
    p.x = maxX;
    direction = -1;
  } else if (p.x < minX) {
    p.x = minX;
    direction = 1;
  }
  transform().SetPosition(p);
}

void MoveByDirection2D::Reflect(engine::TypeBuilder<MoveByDirection2D>& t) {
  t.Field("moveSpeed", &MoveByDirection2D::moveSpeed)
      .Field("moveDirectionType", &MoveByDirection2D::moveDirectionType)
      .Field("isMoving", &MoveByDirection2D::isMoving)
      .Field("moveDirection", &MoveByDirection2D::moveDirection);
  t.Method("StartMove", &MoveByDirection2D::StartMove)
      .Method("StopMove", &MoveByDirection2D::StopMove)
      .Method("SetSpeed", &MoveByDirection2D::SetSpeed)
      .Method("SetDirection", &MoveByDirection2D::SetDirection);
}

namespace {
engine::Vec2 DirectionOf(MoveDirectionType type) {
  switch (type) {
    case MoveDirectionType::Up: return {0, 1};
    case MoveDirectionType::Down: return {0, -1};
    case MoveDirectionType::Left: return {-1, 0};
    case MoveDirectionType::Right: return {1, 0};
  }
  // A stored number outside the four directions gives a zero vector, so the object stays in place.
  return {};
}
}  // namespace

// Replaces any moveDirection set by hand with the one for the type. Setting isMoving directly
// keeps the custom vector.
void MoveByDirection2D::StartMove() {
  moveDirection = DirectionOf(moveDirectionType);
  isMoving = true;
}

// Takes effect at the next Update if already moving; it does not start the movement.
void MoveByDirection2D::SetDirection(MoveDirectionType newDirection) {
  moveDirectionType = newDirection;
  moveDirection = DirectionOf(newDirection);
}

void MoveByDirection2D::Update() {
  if (!isMoving) return;
  // The vector is not normalized, so its length scales the speed: {1, 1} moves about 1.41 times as
  // fast as {1, 0}.
  transform().SetPosition(transform().position() + moveDirection * (moveSpeed * engine::Time::deltaTime()));
}

void ElementFollow::Reflect(engine::TypeBuilder<ElementFollow>& t) {
  t.Base<SceneEntity>();
  t.Field("target", &ElementFollow::target)
      .Field("offset", &ElementFollow::offset)
      .Field("isFollowX", &ElementFollow::isFollowX)
      .Field("isFollowY", &ElementFollow::isFollowY);
  t.Method("UnFollow", &ElementFollow::UnFollow);
}

void ElementFollow::Tick() {
  engine::GameObject* t = target.Get();
  if (!isFollow_ || !t) return;
  engine::Vec2 p = transform().position();
  const engine::Vec2 to = t->transform().position();
  // Each axis snaps to the target plus the offset, with no smoothing: a target at 50 with offset
  // -20 gives 30. An axis that is not followed keeps its own value.
  if (isFollowX) p.x = to.x + offset.x;
  if (isFollowY) p.y = to.y + offset.y;
  transform().SetPosition(p);
}

void ElementForce::Reflect(engine::TypeBuilder<ElementForce>& t) {
  t.Base<SceneEntity>();
  t.Field("rig2D", &ElementForce::rig2D);
  t.Method("ForceX", &ElementForce::ForceX).Method("ForceY", &ElementForce::ForceY);
}

// Pushes along x alone, leaving y without force; with no body assigned the call does nothing.
void ElementForce::ForceX(float value) {
  if (engine::Rigidbody2D* b = rig2D.Get()) b->AddForce({value, 0});
}
void ElementForce::ForceY(float value) {
  if (engine::Rigidbody2D* b = rig2D.Get()) b->AddForce({0, value});
}

}  // namespace game
