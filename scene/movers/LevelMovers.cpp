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
  if (IntGameEvent* e = levelSetupTime.Get()) e->AddListener(IntGameEvent::TypedCallback::Bind<&ElementMoveBase::OnSetupEvent>(this));
  if (IntGameEvent* e = levelAddTime.Get()) e->AddListener(IntGameEvent::TypedCallback::Bind<&ElementMoveBase::OnAddEvent>(this));
}

void ElementMoveBase::StopListenEvents() {
  if (IntGameEvent* e = levelSetupTime.Get()) e->RemoveListener(IntGameEvent::TypedCallback::Bind<&ElementMoveBase::OnSetupEvent>(this));
  if (IntGameEvent* e = levelAddTime.Get()) e->RemoveListener(IntGameEvent::TypedCallback::Bind<&ElementMoveBase::OnAddEvent>(this));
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
    _startPoint = transform().position();
    _targetPoint = t->transform().position();
  }
}

void ElementMoveDirection::FixedTick() {
  engine::Rigidbody2D* body = rb.Get();
  if (!body) return;
  if (moveBack_.IsActive()) return;  // the move-back tween drives the body
  const float dt = engine::Time::fixedDeltaTime();
  if (_timeLevelAdded > 0) {
    _timeLevelAdded -= dt;
    body->SetVelocity({});
    return;
  }
  if (!_isPause && target) {
    _isMoving = _timeElapsed < moveTime;
    // A travel time of zero or less has nothing to pace: the mover stands.
    if (_isMoving && moveTime > 0) {
      _timeElapsed += dt;
      const float speed = engine::Vec2::Distance(_startPoint, _targetPoint) / moveTime;
      body->SetVelocity((_targetPoint - body->position()).Normalized() * speed);
      return;
    }
  }
  body->SetVelocity({});
}

void ElementMoveDirection::OnLevelWin() {
  if (!isMoveBackWhenLose) return;
  engine::Rigidbody2D* body = rb.Get();
  if (!body) return;
  moveBack_.Kill();
  const engine::Vec2 to = _startPoint * 2.0f - _targetPoint;
  engine::Ref<engine::Rigidbody2D> ref(body);
  moveBack_ = engine::Tween::To<engine::Vec2>(
      this, [ref] { return ref ? ref->position() : engine::Vec2{}; },
      [ref](engine::Vec2 p) {
        if (ref) ref->MovePosition(p);
      },
      to, 0.5f);
  // Once back the mover stays there: its run towards the target is over.
  moveBack_.OnComplete([this, ref, to] {
    _isPause = true;
    if (ref) ref->gameObject()->transform().SetPosition(to);
  });
}

void ElementMoveDirection::CleanUp() {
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

void ElementMoveDirection3D::Initialize() {
  if (!rb) rb.Set(gameObject()->GetComponent<engine::Rigidbody2D>());
  _startPoint = rb ? rb->position() : transform().position();
  if (engine::GameObject* t = target.Get()) _targetPoint = t->transform().position();
  _timeElapsed = 0;
  if (playOnCreate)
    Play();
  else
    Pause();
}

void ElementMoveDirection3D::Setup(int32_t time) {
  _timeElapsed = 0;
  moveTime = float(time);
}

float ElementMoveDirection3D::DrivenX(float fill) const {
  const float a = moveTime > 0 ? Clamp01(_timeElapsed / moveTime) : 1.0f;
  const float b = Clamp01(fill);
  if (b <= 0.0001f) return _startPoint.x;
  if (b >= 0.9999f) return _startPoint.x + a * (_targetPoint.x - _startPoint.x);
  return _startPoint.x + b * a * (_targetPoint.x - _startPoint.x);
}

void ElementMoveDirection3D::FixedTick() {
  engine::Rigidbody2D* body = rb.Get();
  if (!body || !target) return;
  const float dt = engine::Time::fixedDeltaTime();
  if (_timeLevelAdded > 0) {
    _timeLevelAdded -= dt;
    body->SetVelocity({});
    return;
  }
  if (_isPause) {
    body->SetVelocity({});
    return;
  }
  _timeElapsed += dt;
  const float fill = rockZoneManager ? rockZoneManager->CurrentPercentage() : 1.0f;
  body->MovePosition({DrivenX(fill), body->position().y});
}

void ElementMoveDirection3D::OnLevelWin() {
  if (!isMoveBackWhenLose) return;
  if (engine::Rigidbody2D* body = rb.Get()) body->MovePosition(_startPoint * 2.0f - _targetPoint);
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
    e->AddListener(IntGameEvent::TypedCallback::Bind<&ElementMovePathTransofrm::OnSetupEvent>(this));
  if (IntGameEvent* e = levelAddTime.Get()) e->AddListener(IntGameEvent::TypedCallback::Bind<&ElementMovePathTransofrm::OnAddEvent>(this));
}

void ElementMovePathTransofrm::StopListenEvents() {
  if (IntGameEvent* e = levelSetupTime.Get())
    e->RemoveListener(IntGameEvent::TypedCallback::Bind<&ElementMovePathTransofrm::OnSetupEvent>(this));
  if (IntGameEvent* e = levelAddTime.Get())
    e->RemoveListener(IntGameEvent::TypedCallback::Bind<&ElementMovePathTransofrm::OnAddEvent>(this));
}

void ElementMovePathTransofrm::ResetCounters() {
  _timer = 0;
  _timeCache = 0;
  _currentIndex = 0;
  _timeMove = -1;
}

void ElementMovePathTransofrm::Initialize() {
  _startPos = transform().position();
  ResetCounters();
}

void ElementMovePathTransofrm::ResetState() { ResetCounters(); }

void ElementMovePathTransofrm::ResetPath() {
  ResetCounters();
  _startPos = transform().position();
}

void ElementMovePathTransofrm::Setup(int32_t time) {
  moveTime = std::max(float(time), 0.01f);
  _points.clear();
  _wayCache.clear();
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
    lengths.push_back(len);
    total += len;
  }
  if (!(total > 0)) return;
  float sum = 0;
  for (float len : lengths) {
    sum += len;
    _points.push_back(moveTime * sum / total);
  }
  Play();
}

void ElementMovePathTransofrm::Tick() {
  if (_isPause || targets.empty() || _currentIndex >= int(targets.size()) || _currentIndex >= int(_points.size())) return;
  engine::GameObject* t = targets[size_t(_currentIndex)].Get();
  if (!t) return;  // stops at a missing target
  _timer += engine::Time::deltaTime();
  const float span = std::max(_points[size_t(_currentIndex)] - _timeCache, 0.0001f);
  const float k = Clamp01(_timer / span);
  const engine::Vec2 to = t->transform().position();
  transform().SetPosition(engine::Vec2::Lerp(_startPos, to, k));
  if (turnBackTime && moveTime >= float(_timeMove)) {
    const int s = int(std::floor(_timer + _timeCache));
    if (s > _timeMove) {
      _wayCache[s] = transform().position();
      _timeMove = s;
    }
  }
  if (k >= 1) {
    transform().SetPosition(to);
    _startPos = to;
    _timeCache = _points[size_t(_currentIndex)];
    ++_currentIndex;
    _timer = 0;
  }
}

void ElementMovePathTransofrm::OnLevelAddTime(int32_t time) {
  _timeLevelAdded = float(time);
  if (!turnBackTime) return;
  const int t = std::max(int(std::floor(moveTime)) - time, 0);
  auto it = _wayCache.find(t);
  if (it == _wayCache.end() || _points.empty()) return;
  transform().SetPosition(it->second);
  _startPos = it->second;
  const float ft = float(t);
  int index = int(_points.size()) - 1;
  for (size_t i = 0; i < _points.size(); ++i)
    if (_points[i] >= ft) {
      index = int(i);
      break;
    }
  _currentIndex = index;
  // The segment restarts from the turn point at second t: its clock starts there, so the next
  // frame goes on from the cached position instead of jumping by the time already spent in it.
  _timeCache = ft;
  _timer = 0;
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
  if (IntGameEvent* e = levelSetupTime.Get()) e->AddListener(IntGameEvent::TypedCallback::Bind<&ElementMoveTransform::OnSetupEvent>(this));
  if (IntGameEvent* e = levelAddTime.Get()) e->AddListener(IntGameEvent::TypedCallback::Bind<&ElementMoveTransform::OnAddEvent>(this));
}

void ElementMoveTransform::StopListenEvents() {
  if (IntGameEvent* e = levelSetupTime.Get())
    e->RemoveListener(IntGameEvent::TypedCallback::Bind<&ElementMoveTransform::OnSetupEvent>(this));
  if (IntGameEvent* e = levelAddTime.Get()) e->RemoveListener(IntGameEvent::TypedCallback::Bind<&ElementMoveTransform::OnAddEvent>(this));
}

void ElementMoveTransform::Initialize() {
  _startPos = transform().position();
  Play();
}

void ElementMoveTransform::ResetMove() {
  _timer = 0;
  _startPos = transform().position();
}

void ElementMoveTransform::Tick() {
  engine::GameObject* t = target.Get();
  if (_isPause || !t || !(moveTime > 0)) return;
  _timer += engine::Time::deltaTime();
  const float k = Clamp01(_timer / (moveTime + _timeLevelAdded));
  transform().SetPosition(engine::Vec2::Lerp(_startPos, t->transform().position(), k));
}

}  // namespace game
