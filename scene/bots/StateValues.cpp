/*
 * Turns physics triggers, level events and frame time into values and effects for the scene. The
 * rock zone keeps a list from its enter and exit callbacks and, after a delayed calibration,
 * writes a ratio per tick. The time controller needs the level's total from one event before
 * countdown steps from the other have an effect. The drill runs one chain per loss: slide, then
 * smoke, then hiding the player, with a hold spanning the slide.
 */
#include "engine/reflect/Registry.h"
#include "scene/bots/StateValues.h"

#include <spdlog/spdlog.h>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "scene/spawn/ObjectSpawn.h"

namespace game {

// ---- RockZoneCheck ----

void RockZoneCheck::Initialize() {
  SceneEntity::Initialize();
  // Tick writes nothing while this is false. Stopping the earlier wait before starting another
  // leaves a single calibration pending when Initialize runs twice.
  startCheck_ = false;
  delay_.Stop();
  delay_ = engine::StartRoutine(this, Calibrate());
}

// Takes the content present after timeDelayCheck seconds as the full amount, so objects that enter
// during the wait still count toward it.
engine::Routine RockZoneCheck::Calibrate() {
  co_await engine::WaitForSecondsRealtime(timeDelayCheck);  // runs while the game is paused too
  startCheck_ = true;
  maxRocks_ = CurrentRock();
}

// Prunes before counting, so an object destroyed inside the area drops out of the share without
// needing an exit callback.
int32_t RockZoneCheck::CurrentRock() {
  std::erase_if(activeRocks, [](const engine::Ref<ObjectSpawn>& r) { return !r.Get() || r.Get()->IsDestroyed(); });
  return int32_t(activeRocks.size());
}

void RockZoneCheck::Tick() {
  SceneEntity::Tick();
  if (!startCheck_) return;
  // An area empty at calibration takes its first content as full; until then nothing is written.
  if (maxRocks_ <= 0) maxRocks_ = CurrentRock();
  if (maxRocks_ <= 0 || !fillValue) return;
  // With 8 rocks at calibration, 6 left writes 0.75 and 10 writes 1.25, since nothing clamps the
  // share. The casts avoid an integer division, which would give 0 for 6 of 8.
  fillValue->SetValue(float(CurrentRock()) / float(maxRocks_));
}

void RockZoneCheck::DoDisable() {
  SceneEntity::DoDisable();
  // Otherwise the pending wait could calibrate a zone that is switched off.
  delay_.Stop();
  delay_ = {};
}

void RockZoneCheck::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->gameObject()) return;
  ObjectSpawn* o = other->gameObject()->GetComponentInParent<ObjectSpawn>();
  if (!o) return;
  // The component is looked up through the parents, so several colliders can lead to the same
  // object; it is listed once.
  for (auto& r : activeRocks)
    if (r.Get() == o) return;
  activeRocks.emplace_back(o);
}

void RockZoneCheck::OnTriggerExit2D(engine::Collider2D* other) {
  if (!other || !other->gameObject()) return;
  ObjectSpawn* o = other->gameObject()->GetComponentInParent<ObjectSpawn>();
  if (!o) return;
  // Needs no lookup first: erasing an object that is not listed changes nothing.
  std::erase_if(activeRocks, [o](const engine::Ref<ObjectSpawn>& r) { return r.Get() == o; });
}

void RockZoneCheck::Reflect(engine::TypeBuilder<RockZoneCheck>& t) {
  t.Base<SceneEntity>();
  t.Field("fillValue", &RockZoneCheck::fillValue).Field("timeDelayCheck", &RockZoneCheck::timeDelayCheck);
}

// ---- CharacterTimeStateController ----

void CharacterTimeStateController::OnTimeCountDownUpdate(const int32_t& time) {
  if (totalTime_ <= 0 || !characterStatePoint) return;  // no level time yet: keep the last share
  // A 60 second level with 45 left writes 0.75.
  characterStatePoint->SetValue(float(time) / float(totalTime_));
}

void CharacterTimeStateController::DoEnable() {
  SceneEntity::DoEnable();
  // Both subscriptions last until disable and are made anew on the next enable.
  if (levelSetupTime) KeepUntilDisable(levelSetupTime->AddListener(IntGameEvent::TypedCallback::Bind<&CharacterTimeStateController::OnTimeSetup>(this)));
  if (onTimeCountDownUpdateEvent)
    KeepUntilDisable(onTimeCountDownUpdateEvent->AddListener(IntGameEvent::TypedCallback::Bind<&CharacterTimeStateController::OnTimeCountDownUpdate>(this)));
  // Only warns: whichever events are assigned stay subscribed.
  if (!levelSetupTime || !onTimeCountDownUpdateEvent || !characterStatePoint)
    spdlog::warn("[CharacterTimeStateController] '{}' lacks its level-time event, countdown event or state variable",
                 gameObject()->Name());
}

void CharacterTimeStateController::Reflect(engine::TypeBuilder<CharacterTimeStateController>& t) {
  using C = CharacterTimeStateController;
  t.Base<SceneEntity>();
  t.Field("levelSetupTime", &C::levelSetupTime).Field("onTimeCountDownUpdateEvent", &C::onTimeCountDownUpdateEvent)
      .Field("characterStatePoint", &C::characterStatePoint);
}

// ---- CounterTime ----

void CounterTime::Execute() { Execute(engine::Time::deltaTime()); }

void CounterTime::Execute(float dt) {
  // A finished or cancelled countdown stops here, so the callback runs once per Start. Starting
  // with 0 seconds therefore never reaches it through Execute.
  if (time <= 0) return;
  time -= dt;
  // With 0.02 left and a frame of 0.05 the time becomes -0.03 and the callback runs. It runs from
  // a copy because it may call Start or Cancel, which replace doneAction while it is executing.
  if (time <= 0)
    if (auto done = doneAction) done();
}

// ---- DrillManagerController ----

void DrillManagerController::Awake() {
  SceneEntity::Awake();
  if (smokeFx) smokeFx->SetActive(false);
  if (onLevelLose && !SubscribedUntilDestroy())
    KeepUntilDestroy(onLevelLose->AddListener(GameEvent::Callback::Bind<&DrillManagerController::HandleLevelLose>(this)));
}

void DrillManagerController::OnDestroy() {
  moveTween.Kill();
  // The slide's completion normally drops this hold; an object destroyed earlier gives it up here,
  // so the lose screen is not left waiting.
  slideHold_.Drop();
  SceneEntity::OnDestroy();
}

void DrillManagerController::HandleLevelLose() {
  if (hasHandledLose) return;
  // Set before the references are checked, so a drill with missing references also warns once, not
  // on each further loss event.
  hasHandledLose = true;
  if (!drillTransform || !playerTarget) {
    spdlog::warn("[DrillManagerController] '{}' is missing drillTransform or playerTarget; no drill finale", gameObject()->Name());
    return;
  }
  for (const auto& a : drillAnimators)
    if (a) a->PlayAnimation(0, "EndGame", false);
  moveTween.Kill();
  engine::Transform& drill = drillTransform->transform();
  // The slide moves the drill's local x; the target's world position is taken into the drill's
  // parent space first, so a moved or scaled parent still lands the drill on the target.
  const engine::Vec2 world = playerTarget->transform().position();
  engine::Transform* parent = drill.parent();
  // With an unrotated parent at x 3 and scale 2, a target at world x 7 becomes local x 2. Without
  // a parent, local and world are the same.
  const engine::Vec2 local = parent ? parent->LocalToWorld().Inverse().Apply(world) : world;
  engine::Vec2 to = drill.localPosition();
  to.x = local.x;
  // The completion tests this reference before it touches a member, so it does nothing once the
  // object is gone.
  engine::Ref<engine::Object> self(this);
  slideHold_.Take();
  moveTween = engine::Tween::LocalMove(drill, to, moveDuration).SetEase(moveEase).SetOwner(this).OnComplete([this, self] {
    if (!self.Get()) return;
    slideHold_.Drop();
    PlaySmokeFx();
    HidePlayer();
  });
}

void DrillManagerController::PlaySmokeFx() {
  if (!smokeFx) return;
  engine::Transform& tr = smokeFx->transform();
  // Smoke parented under the player or the drill group would be switched off with it by
  // HidePlayer, which follows at once. The world pose is saved first and set again after the
  // parent is gone.
  if (smokeFxDetachBeforePlay && smokeFx->parent()) {
    const engine::Vec2 p = tr.position();
    const float r = tr.rotation();
    smokeFx->SetParent(nullptr);
    tr.SetPosition(p);
    tr.SetRotation(r);
  }
  if (playerTarget) tr.SetPosition(playerTarget->transform().position());
  // Off and on again, so smoke that is already active restarts.
  smokeFx->SetActive(false);
  smokeFx->SetActive(true);
}

void DrillManagerController::HidePlayer() {
  if (player) player->SetActive(false);
  if (groupDrill) groupDrill->SetActive(false);
}

void DrillManagerController::ResetLoseState() {
  // Lets HandleLevelLose act on the next loss event.
  hasHandledLose = false;
  moveTween.Kill();
}

void DrillManagerController::Reflect(engine::TypeBuilder<DrillManagerController>& t) {
  using C = DrillManagerController;
  t.Base<SceneEntity>();
  t.Field("onLevelLose", &C::onLevelLose).Field("drillTransform", &C::drillTransform).Field("player", &C::player)
      .Field("groupDrill", &C::groupDrill).Field("playerTarget", &C::playerTarget).Field("smokeFx", &C::smokeFx)
      .Field("drillAnimators", &C::drillAnimators).Field("moveDuration", &C::moveDuration).Field("moveEase", &C::moveEase)
      .Field("smokeFxDetachBeforePlay", &C::smokeFxDetachBeforePlay);
  t.Method("HandleLevelLose", &C::HandleLevelLose).Method("PlaySmokeFx", &C::PlaySmokeFx).Method("HidePlayer", &C::HidePlayer)
      .Method("ResetLoseState", &C::ResetLoseState);
}

}  // namespace game
