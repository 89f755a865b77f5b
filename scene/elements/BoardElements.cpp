/*
 * Plays out what happens when a curtain, a bomb wall or a drill with its row of rocks is
 * completed. Initialize prepares the state the later hooks rely on: the curtain's list of models
 * and their layer, and the drill's path and rocks. Finished or OnComplete then hides models, plays
 * effects and, for the drill, runs a tween that breaks the rocks one by one. Delays and tweens
 * capture a raw this, so CleanUp or DoDisable stops them.
 */
#include "engine/reflect/Registry.h"
#include "scene/elements/BoardElements.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneLoader.h"
#include "framework/runner/App.h"

namespace game {
namespace {
void LogCurtainThrow(const char* what) { spdlog::error("[Curtain] break handler threw: {}", what); }
constexpr float kDeg2Rad = 0.0174532925f;
}  // namespace

// ---- curtain ----

void Curtain::Reflect(engine::TypeBuilder<Curtain>& t) {
  t.Base<ElementClearableColor>();
  t.Field("broad", &Curtain::broad)
      .Field("fxBreak", &Curtain::fxBreak)
      .Field("isClearBlockWhenBreak", &Curtain::isClearBlockWhenBreak)
      .Field("onBombStartUse", &Curtain::onBombStartUse)
      .Field("onBombUseComplete", &Curtain::onBombUseComplete)
      .Field("onCheckBlockEvent", &Curtain::onCheckBlockEvent);
  t.Method("OnBombStartUse", &Curtain::OnBombStartUse).Method("OnBombUseComplete", &Curtain::OnBombUseComplete);
}

void Curtain::Initialize() {
  ElementClearableColor::Initialize();
  // A curtain that needs no clears never completes, so it would block its pieces all level.
  if (count <= 0)
    spdlog::warn("[Curtain] '{}' has count {}: it never lifts and blocks its pieces for the whole level", gameObject()->Path(), count);
  // The list holds broad and its direct children, not deeper descendants. Activating broad here
  // also undoes the hiding done by Finished when the element is initialized again.
  listModel_.clear();
  if (engine::GameObject* b = broad.Get()) {
    b->SetActive(true);
    listModel_.emplace_back(b);
    for (auto& ch : b->children()) listModel_.emplace_back(ch.get());
    engine::Physics2D* p = engine::Physics2D::Current();
    // Only broad's own layer is remembered, and it is the one the whole list returns to after a
    // bomb. Without a physics world the name falls back to "Default".
    layerName_ = p ? p->LayerName(b->layer) : std::string("Default");
  }
  if (GameEvent* e = onBombStartUse.Get()) KeepUntilDestroy(e->AddListener(GameEvent::Callback::Bind<&Curtain::OnBombStartUse>(this)));
  if (GameEvent* e = onBombUseComplete.Get()) KeepUntilDestroy(e->AddListener(GameEvent::Callback::Bind<&Curtain::OnBombUseComplete>(this)));
  // Dropping a wait that is still pending keeps a repeated Initialize from raising the block check
  // twice.
  checkDelay_.Cancel();
  // Unscaled: the pieces find their blocker once the scene has settled, even at time scale 0.
  checkDelay_ = App::Delay(0.5f, [this] {
    if (GameEvent* e = onCheckBlockEvent.Get()) e->Raise();
  }, true);
  isFinished_ = false;
}

void Curtain::CleanUp() {
  ElementClearableColor::CleanUp();
  checkDelay_.Cancel();
}

// Moves the listed models to a named layer while a bomb is in use, and back afterwards. An unknown
// name, or no physics world, leaves each model where it is.
void Curtain::SetModelsLayer(const std::string& name) {
  engine::Physics2D* p = engine::Physics2D::Current();
  const int layer = p ? p->NameToLayer(name) : -1;
  if (layer < 0) {
    spdlog::warn("[Curtain] unknown layer '{}'", name);
    return;
  }
  for (auto& r : listModel_)
    if (engine::GameObject* o = r.Get(); o && o->layer != layer) {
      // The layer must change before the rebuild, so that the colliders are rebuilt with the new
      // one. Objects already on the layer skip this work.
      o->layer = layer;
      std::vector<engine::Collider2D*> cols;
      o->GetComponents(cols);
      for (engine::Collider2D* c : cols)
        if (c->IsActiveAndEnabled()) c->Rebuild();
    }
}

void Curtain::OnBombStartUse() { SetModelsLayer(highlightLayer_); }
void Curtain::OnBombUseComplete() { SetModelsLayer(layerName_); }

void Curtain::Finished() {
  if (engine::GameObject* b = broad.Get()) b->SetActive(false);
  if (ParticleEffect* fx = fxBreak.Get()) fx->Play();
  // Break handlers run after broad is hidden and while isFinished_ is still false. LogCurtainThrow
  // reports a handler that throws.
  onBreak_.ForEach(false, LogCurtainThrow);
  isFinished_ = true;
}

void BombColor::Reflect(engine::TypeBuilder<BombColor>& t) { t.Base<Curtain>(); }

// ---- bomb wall ----

void BombWall::Reflect(engine::TypeBuilder<BombWall>& t) {
  t.Base<ElementClearable>();
  t.Field("broad", &BombWall::broad).Field("fxBreak", &BombWall::fxBreak).Field("timeDelay", &BombWall::timeDelay);
}

void BombWall::OnComplete() {
  PlaySfx();
  if (ParticleEffect* fx = fxBreak.Get()) fx->Play();
  // A second completion restarts the wait instead of queuing another hide. The wall stays visible
  // for timeDelay while the effect plays.
  delay_.Cancel();
  delay_ = App::Delay(timeDelay, [this] {
    if (engine::GameObject* b = broad.Get()) b->SetActive(false);
  }, true);
}

void BombWall::DoDisable() { delay_.Cancel(); }

// ---- rocks and drill ----

void RockBreak::Reflect(engine::TypeBuilder<RockBreak>& t) {
  t.Base<SceneEntity>();
  t.Field("model", &RockBreak::model).Field("fxBreak", &RockBreak::fxBreak);
  t.Method("Break", &RockBreak::Break);
}

void RockBreak::Break() {
  broken_ = true;
  if (engine::GameObject* m = model.Get()) m->SetActive(false);
  if (ParticleEffect* fx = fxBreak.Get()) fx->Play();
}

void Drill::Reflect(engine::TypeBuilder<Drill>& t) {
  t.Base<ElementClearableColor>();
  t.Field("modelMove", &Drill::modelMove)
      .Field("rockParent", &Drill::rockParent)
      .Field("rockTemplate", &Drill::rockTemplate)
      .Field("rockCount", &Drill::rockCount)
      .Field("offset", &Drill::offset)
      .Field("offsetEndPoint", &Drill::offsetEndPoint)
      .Field("timeModelMove", &Drill::timeModelMove);
  t.Method("Setup", &Drill::Setup);
}

void Drill::Setup() {
  engine::GameObject* parent = rockParent.Get();
  engine::GameObject* templ = rockTemplate.Get();
  if (!parent || !templ) return;
  const auto& children = parent->children();
  // Destroyed children stay in the parent's list until the end of the frame, so BuildPath has to
  // skip them when it runs right after this.
  for (size_t i = children.size(); i-- > 0;) engine::Destroy(children[i].get());
  for (int32_t i = 0; i < rockCount; ++i) {
    engine::GameObject* rock = engine::SceneLoader::Clone(*templ, parent);
    if (!rock) continue;
    rock->SetActive(true);
    // Rocks line up along the parent's local y axis: with an offset of 50, three rocks sit at 0,
    // 50 and 100.
    rock->transform().SetLocalPosition({0, offset * float(i)});
    rock->transform().SetLocalRotation(0);
  }
}

void Drill::BuildPath() {
  listRock_.clear();
  path_.clear();
  engine::GameObject* parent = rockParent.Get();
  if (parent && parent->children().empty()) Setup();
  if (parent) {
    std::vector<RockBreak*> found;
    for (auto& ch : parent->children()) {
      if (ch->IsDestroyed()) continue;  // removed by a rebuild, gone at the end of the frame
      std::vector<RockBreak*> in;
      ch->GetComponentsInChildren(in, true);
      found.insert(found.end(), in.begin(), in.end());
    }
    for (RockBreak* r : found) listRock_.emplace_back(r);
  }
  if (static_cast<int32_t>(listRock_.size()) != rockCount)
    spdlog::warn("[Drill] '{}' expects {} rocks and found {}; the path follows the rocks found", gameObject()->Path(), rockCount,
                 listRock_.size());
  // The path is built from the rocks there are, so a row of another size cannot overrun it.
  path_.push_back(modelMove ? modelMove->transform().position() : transform().position());
  for (auto& r : listRock_) path_.push_back(r->transform().position());
  const float a = transform().rotation() * kDeg2Rad;
  // The drill's local y axis in world space: rotation 0 gives (0, 1), 90 degrees gives about (-1,
  // 0).
  const engine::Vec2 up{-std::sin(a), std::cos(a)};
  path_.push_back(path_.back() + up * offsetEndPoint);
}

void Drill::Initialize() {
  ElementClearableColor::Initialize();
  BuildPath();
}

void Drill::OnComplete() {
  ElementClearableColor::OnComplete();
  engine::GameObject* m = modelMove.Get();
  // BuildPath leaves at least a start and an end, so fewer than two points means that no path was
  // built.
  if (!m || path_.size() < 2) return;
  float total = 0;
  for (size_t i = 1; i < path_.size(); ++i) {
    const engine::Vec2 d = path_[i] - path_[i - 1];
    total += std::sqrt(d.x * d.x + d.y * d.y);
  }
  tween_.Kill();
  tween_ = engine::Tween::Sequence(this);
  engine::Ref<engine::Object> self(this);
  for (size_t i = 1; i < path_.size(); ++i) {
    const engine::Vec2 d = path_[i] - path_[i - 1];
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Each segment gets time in proportion to its length: 100 of a total 400 with timeModelMove 2
    // takes 0.5 seconds. If all points coincide, the time is split equally, which avoids dividing
    // by zero.
    const float seconds = total > 0 ? timeModelMove * len / total : timeModelMove / float(path_.size() - 1);
    // Straight segments at an even speed; each rock breaks as the drill reaches it.
    tween_.Append(engine::Tween::Move(m->transform(), path_[i], seconds).SetEase(engine::Ease::Linear).OnComplete([this, self, i] {
      if (!self.Get()) return;
      // Segment i ends at rock i - 1. With three rocks, segments 1 to 3 break rocks 0 to 2, and
      // segment 4 only runs out to the end point.
      const size_t rock = i - 1;
      if (rock < listRock_.size())
        if (RockBreak* r = listRock_[rock].Get()) r->Break();
    }));
  }
  tween_.OnComplete([m] { m->SetActive(false); });
}

void Drill::DoDisable() { tween_.Kill(); }

}  // namespace game
