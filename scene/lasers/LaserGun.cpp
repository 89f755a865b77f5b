/*
 * LaserGun ties its beam to the remaining count: Initialize and TurnBeamOn show the beam only
 * while count_ is above zero, and completion closes the gun to pieces and starts the Shrink
 * routine. Finished then calls onGunCompleted, which LaserGunManager listens to. The manager
 * answers for the current gun only: AfterGun waits, moves the player and lets ActivateNextGunAfter
 * open the next gun. The shrink_, sequence_ and move_ handles each stand for one running action,
 * so the old one is stopped before a new one starts.
 */
#include "engine/reflect/Registry.h"
#include "scene/lasers/LaserGun.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace game {
namespace {
constexpr float kDeg2Rad = 0.0174532925f;

// Rotation is in degrees, counter-clockwise: at 90 the right axis becomes (0, 1) and the up axis
// (-1, 0).
engine::Vec2 AxisOf(const engine::Transform& t, bool up) {
  const float r = t.rotation() * kDeg2Rad;
  return up ? engine::Vec2{-std::sin(r), std::cos(r)} : engine::Vec2{std::cos(r), std::sin(r)};
}
engine::Vec2 Normalized(engine::Vec2 v) {
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  // A vector too short to normalize falls back to world right, which also avoids a division by
  // zero.
  return len > 1e-6f ? engine::Vec2{v.x / len, v.y / len} : engine::Vec2{1, 0};
}
}  // namespace

void LaserGun::Reflect(engine::TypeBuilder<LaserGun>& t) {
  t.Base<ElementClearableColor>();
  t.Field("line", &LaserGun::line)
      .Field("firePoint", &LaserGun::firePoint)
      .Field("beamLength", &LaserGun::beamLength)
      .Field("directionType", &LaserGun::directionType)
      .Field("directionReference", &LaserGun::directionReference)
      .Field("updateLineEveryFrame", &LaserGun::updateLineEveryFrame)
      .Field("beamShrinkDuration", &LaserGun::beamShrinkDuration);
  t.Method("TurnBeamOn", &LaserGun::TurnBeamOn)
      .Method("TurnBeamOff", &LaserGun::TurnBeamOff)
      .Method("TurnBeamOffImmediate", &LaserGun::TurnBeamOffImmediate)
      .Method("SetReceiveCount", &LaserGun::SetReceiveCount);
}

engine::Vec2 LaserGun::Direction() const {
  switch (directionType) {
    case LaserDirectionType::WorldRight: return {1, 0};
    case LaserDirectionType::WorldLeft: return {-1, 0};
    case LaserDirectionType::WorldUp: return {0, 1};
    case LaserDirectionType::WorldDown: return {0, -1};
    case LaserDirectionType::LocalRight: return AxisOf(transform(), false);
    case LaserDirectionType::LocalLeft: return AxisOf(transform(), false) * -1.0f;
    case LaserDirectionType::LocalUp: return AxisOf(transform(), true);
    case LaserDirectionType::LocalDown: return AxisOf(transform(), true) * -1.0f;
    case LaserDirectionType::CustomTransformRight:
    case LaserDirectionType::CustomTransformUp: {
      // Without a reference object the gun's own transform supplies the axis.
      const engine::Transform& ref = directionReference ? directionReference->transform() : transform();
      return AxisOf(ref, directionType == LaserDirectionType::CustomTransformUp);
    }
  }
  return {1, 0};
}

bool LaserGun::IsBeamShown() const {
  const LineRenderer* l = line.Get();
  return l && l->enabled();
}

void LaserGun::UpdatePoints() {
  LineRenderer* l = line.Get();
  engine::GameObject* fp = firePoint.Get();
  if (!l || !fp) return;
  const engine::Vec2 start = fp->transform().position();
  l->SetPositions(start, start + Normalized(Direction()) * beamLength);
}

void LaserGun::Initialize() {
  ElementClearableColor::Initialize();
  if (count_ > 0) TurnBeamOn();
  else TurnBeamOffImmediate();
}

void LaserGun::StopShrink() {
  shrink_.Stop();
  shrink_ = {};
}

void LaserGun::TurnBeamOn() {
  // A gun with nothing left to count never lights up, whoever asks for it.
  if (count_ <= 0) return TurnBeamOffImmediate();
  // A shrink still running would overwrite the full-length points on its next frame and then hide
  // the line.
  StopShrink();
  UpdatePoints();
  if (LineRenderer* l = line.Get()) l->SetEnabled(true);
}

void LaserGun::TurnBeamOffImmediate() {
  StopShrink();
  if (LineRenderer* l = line.Get()) l->SetEnabled(false);
}

void LaserGun::TurnBeamOff() {
  LineRenderer* l = line.Get();
  if (!l) return;
  StopShrink();
  // With no visible segment there is nothing to animate, so the line is just switched off.
  if (!l->enabled() || l->positionCount() < 2) {
    l->SetEnabled(false);
    return;
  }
  // The floor of 0.01 seconds keeps the routine's division valid for a zero or negative setting.
  const float duration = std::max(beamShrinkDuration, 0.01f);
  shrink_ = engine::StartRoutine(this, Shrink(l->positions[0], l->positions[1], duration));
}

engine::Routine LaserGun::Shrink(engine::Vec2 from, engine::Vec2 to, float duration) {
  float elapsed = 0;
  while (elapsed < duration) {
    const float k = std::clamp(elapsed / duration, 0.0f, 1.0f);
    // The start stays put while the end travels back: for a beam from x 0 to 500 over 0.2 seconds,
    // 0.05 seconds in gives k = 0.25 and an end at 375.
    if (LineRenderer* l = line.Get()) l->SetPositions(from, to + (from - to) * k);
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
  }
  if (LineRenderer* l = line.Get()) {
    l->SetPositions(from, from);
    l->SetEnabled(false);
  }
  shrink_ = {};
}

void LaserGun::LateTick() {
  // Refreshing during a shrink would stretch the beam back to full length each frame.
  if (updateLineEveryFrame && IsBeamShown() && !shrink_.IsRunning()) UpdatePoints();
}

void LaserGun::OnPieceClearable(const PieceClearableInfo& info) {
  // Pieces that arrive while the gun is closed are dropped, not saved up for later.
  if (canReceiveCount_) ElementClearableColor::OnPieceClearable(info);
}

void LaserGun::OnComplete() {
  ElementClearableColor::OnComplete();
  canReceiveCount_ = false;
  TurnBeamOff();
}

void LaserGun::Finished() {
  if (isCompletedNotified_) return;
  // Set before the listeners run, so a listener that leads back here cannot cause a second
  // notification.
  isCompletedNotified_ = true;
  onGunCompleted.ForEach(false, [](const char* what) { spdlog::error("[LaserGun] listener threw: {}", what); }, this);
}

void LaserGun::DoDisable() {
  canReceiveCount_ = false;
  TurnBeamOffImmediate();
}

void LaserGunManager::Reflect(engine::TypeBuilder<LaserGunManager>& t) {
  t.Field("gunDatas", &LaserGunManager::gunDatas)
      .Field("autoStartOnEnable", &LaserGunManager::autoStartOnEnable)
      .Field("player", &LaserGunManager::player)
      .Field("moveDuration", &LaserGunManager::moveDuration)
      .Field("moveEase", &LaserGunManager::moveEase);
  t.Method("StartSequence", &LaserGunManager::StartSequence)
      .Method("TurnOnAllBeams", &LaserGunManager::TurnOnAllBeams)
      .Method("TurnOffAllBeamsImmediate", &LaserGunManager::TurnOffAllBeamsImmediate);
}

void LaserGunManager::OnEnable() {
  const auto completed = CallbackList<void(LaserGun*)>::D::Bind<&LaserGunManager::OnGunCompleted>(this);
  gunSubs_.clear();
  for (LaserGunMovePoint& d : gunDatas) {
    LaserGun* g = d.gun.Get();
    // A gun listed twice still reports its completion once.
    if (g && !g->onGunCompleted.Contains(completed)) gunSubs_.push_back(g->onGunCompleted.Add(completed));
  }
  // Comes after the subscriptions, so the manager is already listening when the first gun opens.
  if (autoStartOnEnable) StartSequence();
}

void LaserGunManager::OnDisable() {
  gunSubs_.clear();
  sequence_.Stop();
  move_.Kill();
}

// Restarts from the top of the list: guns that still have a count show their beams, all are closed
// to pieces, and then just one is opened. Guns already completed stay dark and are skipped.
void LaserGunManager::StartSequence() {
  sequence_.Stop();
  move_.Kill();
  currentGunIndex_ = -1;
  for (LaserGunMovePoint& d : gunDatas) {
    LaserGun* g = d.gun.Get();
    if (!g) continue;
    g->SetReceiveCount(false);
    if (g->RemainingCount() > 0) g->TurnBeamOn();
    else g->TurnBeamOffImmediate();
  }
  ActivateNextGunAfter(-1);
}

void LaserGunManager::ActivateNextGunAfter(int index) {
  currentGunIndex_ = -1;
  // Empty entries and guns with no count left are passed over. If entry 0 is done, entry 1 is
  // empty and entry 2 still needs 5, a start from -1 opens entry 2.
  for (int i = index + 1; i < int(gunDatas.size()); ++i) {
    LaserGun* g = gunDatas[size_t(i)].gun.Get();
    if (!g || g->RemainingCount() <= 0) continue;
    currentGunIndex_ = i;
    g->SetReceiveCount(true);
    return;
  }
  spdlog::info("LaserGunManager: All guns completed.");
}

LaserGun* LaserGunManager::GetCurrentGun() const {
  // The index is -1 when no gun is active, and the public list may have become shorter since it
  // was set.
  if (currentGunIndex_ < 0 || currentGunIndex_ >= int(gunDatas.size())) return nullptr;
  return gunDatas[size_t(currentGunIndex_)].gun.Get();
}

engine::GameObject* LaserGunManager::GetCurrentPoint() const {
  if (currentGunIndex_ < 0 || currentGunIndex_ >= int(gunDatas.size())) return nullptr;
  return gunDatas[size_t(currentGunIndex_)].point.Get();
}

void LaserGunManager::TurnOnAllBeams() {
  for (LaserGunMovePoint& d : gunDatas)
    if (LaserGun* g = d.gun.Get(); g && g->RemainingCount() > 0) g->TurnBeamOn();
}

void LaserGunManager::TurnOffAllBeamsImmediate() {
  for (LaserGunMovePoint& d : gunDatas)
    if (LaserGun* g = d.gun.Get()) g->TurnBeamOffImmediate();
}

void LaserGunManager::OnGunCompleted(LaserGun* gun) {
  // Only the current gun moves the sequence on; a completion from any other listed gun is ignored.
  if (!gun || gun != GetCurrentGun()) return;
  sequence_.Stop();
  sequence_ = engine::StartRoutine(this, AfterGun(currentGunIndex_));
}

engine::Routine LaserGunManager::AfterGun(int index) {
  LaserGun* gun = gunDatas[size_t(index)].gun.Get();
  // Lets the beam's shrink time pass before the player moves. currentGunIndex_ still names the
  // completed gun during this wait and the move, and no next gun is open yet.
  co_await engine::WaitForSeconds(gun ? gun->BeamShrinkDuration() : 0);
  engine::GameObject* target = gunDatas[size_t(index)].point.Get();
  // Without a player or a point the move is skipped, but the next gun still opens.
  if (engine::GameObject* p = player.Get(); p && target) {
    move_.Kill();
    move_ = engine::Tween::Move(p->transform(), target->transform().position(), moveDuration).SetEase(moveEase);
    co_await move_.WaitForCompletion();
  }
  ActivateNextGunAfter(index);
}

}  // namespace game
