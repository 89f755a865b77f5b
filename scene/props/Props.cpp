/*
 * Turns shared counters, level-point events and scene calls into changes of scene dressing:
 * emission rates, sprite alpha, chain lengths, pooled blocks and texts, tweens and scrolling. The
 * counter and event props check their assets in Initialize, subscribe for the life of the object,
 * and then recompute or take a step when a value or position arrives. Result methods such as
 * OnLevelWin and OnLevelLose are exposed as reflected methods instead of being subscribed here.
 * Optional references are tested where they are used, so a half-wired prop skips that part of its
 * work.
 */
#include "engine/reflect/Registry.h"
#include "scene/props/Props.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "framework/runner/App.h"
#include "scene/render/RisingText.h"
#include "ui/effects/ObjectPool.h"

namespace game {
namespace {
// Counter and event props write `return Missing(...)` to log and leave Initialize in one
// statement, which C++ allows because both functions return void.
void Missing(const char* tag, engine::Component* c, const char* what) {
  spdlog::warn("[{}] '{}' has no {}; it does nothing", tag, c->gameObject()->Path(), what);
}
}  // namespace

// ---- fire ----

void FireFx::Reflect(engine::TypeBuilder<FireFx>& t) {
  t.Base<SceneEntity>();
  t.Field("ps", &FireFx::ps);
  t.Method("SetRateOverTime", &FireFx::SetRateOverTime);
}

// Takes the effect's present rate as the full rate, so it has to run before the first
// SetRateOverTime; after that the effect holds a scaled value. Without a wired `ps`, the effect on
// the same object is used.
void FireFx::Initialize() {
  if (!ps) ps.Set(GetComponent<ParticleEffect>());
  if (ParticleEffect* p = ps.Get()) rateOverTime_ = p->rateOverTime;
}

// Scales the stored base and not the current rate, so repeated calls don't compound: base 50 with
// ratio 0.6 gives 30, and a later ratio of 0.5 gives 25.
void FireFx::SetRateOverTime(float ratio) {
  if (ParticleEffect* p = ps.Get()) p->rateOverTime = rateOverTime_ * ratio;
}

void FireGroupFx::Reflect(engine::TypeBuilder<FireGroupFx>& t) {
  t.Base<SceneEntity>();
  t.Field("pointVariable", &FireGroupFx::pointVariable).Field("pointTargetVariable", &FireGroupFx::pointTargetVariable).Field("listFx", &FireGroupFx::listFx);
  t.Method("OnPointChanged", &FireGroupFx::OnPointChanged);
}

void FireGroupFx::Initialize() {
  if (!pointVariable || !pointTargetVariable) return Missing("FireGroupFx", this, "point counter or target");
  // The guard keeps a repeated Initialize from adding a second listener, which would run the
  // handler twice per change. The subscription lasts until destruction, so CleanUp has nothing to
  // undo.
  if (!SubscribedUntilDestroy()) KeepUntilDestroy(pointVariable->AddListener(GameEventBase<>::Callback::Bind<&FireGroupFx::OnPointChanged>(this)));
}

void FireGroupFx::CleanUp() {
}

void FireGroupFx::OnPointChanged() {
  if (!pointVariable || !pointTargetVariable) return;
  const float t = float(pointTargetVariable->Value());
  if (!(t > 0)) return;  // no target: keep the fires as they are rather than divide by zero
  // At 4 of 10 points the ratio is 1 - 0.4 = 0.6. Points above the target are capped, so the ratio
  // stops at 0 and can't turn negative.
  const float ratio = 1 - std::min(float(pointVariable->Value()), t) / t;
  for (auto& f : listFx)
    if (FireFx* fx = f.Get()) fx->SetRateOverTime(ratio);
}

// ---- ice ----

void IceAlpha::Reflect(engine::TypeBuilder<IceAlpha>& t) {
  t.Base<SceneEntity>();
  t.Field("pointVariable", &IceAlpha::pointVariable)
      .Field("pointTargetVariable", &IceAlpha::pointTargetVariable)
      .Field("sprite", &IceAlpha::sprite)
      .Field("minAlpha", &IceAlpha::minAlpha)
      .Field("maxAlpha", &IceAlpha::maxAlpha);
  t.Method("UpdateAlpha", &IceAlpha::UpdateAlpha);
}

void IceAlpha::Initialize() {
  if (!pointVariable || !pointTargetVariable) return Missing("IceAlpha", this, "point counter or target");
  if (!SubscribedUntilDestroy()) KeepUntilDestroy(pointVariable->AddListener(GameEventBase<>::Callback::Bind<&IceAlpha::UpdateAlpha>(this)));
  // Applied once at the start, so the sprite matches the counter before the first change arrives.
  UpdateAlpha();
}

void IceAlpha::CleanUp() {
}

void IceAlpha::UpdateAlpha() {
  engine::SpriteRenderer* s = sprite.Get();
  if (!s || !pointVariable || !pointTargetVariable) return;
  const float t = float(pointTargetVariable->Value());
  // A target of zero or less leaves the alpha untouched and avoids the division.
  if (t <= 0) return;
  // Target 10 and 5 points give k = 0.5; with alphas 0.2 and 1 the result is 0.6. The lower clamp
  // holds a negative count at minAlpha.
  const float k = std::clamp(std::min(float(pointVariable->Value()), t) / t, 0.0f, 1.0f);
  s->color.a = minAlpha + (maxAlpha - minAlpha) * k;
}

void IceBreak::Reflect(engine::TypeBuilder<IceBreak>& t) {
  t.Base<SceneEntity>();
  t.Field("sprite", &IceBreak::sprite)
      .Field("duration", &IceBreak::duration)
      .Field("minAlpha", &IceBreak::minAlpha)
      .Field("maxAlpha", &IceBreak::maxAlpha)
      .Field("charactor", &IceBreak::charactor)
      .Field("losePosition", &IceBreak::losePosition);
  t.Method("BreakIce", &IceBreak::BreakIce);
}

void IceBreak::Initialize() {
  if (!sprite) sprite.Set(GetComponent<engine::SpriteRenderer>());
}

// With duration 60 and the default alphas, 15 seconds give k = 0.25 and alpha 0.25. A duration of
// zero or less jumps straight to maxAlpha, and past the end k stays at 1.
void IceBreak::Tick() {
  engine::SpriteRenderer* s = sprite.Get();
  if (!s) return;
  elapsed_ += engine::Time::deltaTime();
  const float k = duration > 0 ? std::min(elapsed_, duration) / duration : 1;
  s->color.a = std::clamp(minAlpha + (maxAlpha - minAlpha) * k, 0.0f, 1.0f);
}

// Switches off the direct children and leaves this object itself active. The move to
// `losePosition` is skipped unless both references are set.
void IceBreak::BreakIce() {
  for (auto& ch : gameObject()->children()) ch->SetActive(false);
  if (engine::GameObject* c = charactor.Get(); c && losePosition) c->transform().SetPosition(losePosition->transform().position());
}

// ---- chains ----

void ChainMove::Reflect(engine::TypeBuilder<ChainMove>& t) {
  t.Base<SceneEntity>();
  t.Field("model", &ChainMove::model);
  t.Method("Move", &ChainMove::Move);
}

// `model` is looked up on first use, since this class has no Initialize of its own. A negative
// distance shortens the chain; the width is kept.
void ChainMove::Move(float distance) {
  if (!model) model.Set(GetComponent<engine::SpriteRenderer>());
  engine::SpriteRenderer* m = model.Get();
  if (!m) return;
  const engine::Vec2 size = m->WorldSize();
  m->size = {size.x, size.y + distance};
}

void ChainGroup::Reflect(engine::TypeBuilder<ChainGroup>& t) {
  t.Base<SceneEntity>();
  t.Field("target", &ChainGroup::target)
      .Field("chainMoveUp", &ChainGroup::chainMoveUp)
      .Field("chainMoveDown", &ChainGroup::chainMoveDown)
      .Field("targetMoveDown", &ChainGroup::targetMoveDown)
      .Field("targetMoveUp", &ChainGroup::targetMoveUp)
      .Field("levelPointCount", &ChainGroup::levelPointCount)
      .Field("levelTargetPoint", &ChainGroup::levelTargetPoint);
  t.Method("OnPointChange", &ChainGroup::OnPointChange);
}

void ChainGroup::Initialize() {
  if (!levelPointCount || !levelTargetPoint) return Missing("ChainGroup", this, "point counter or target");
  // The height between `target` and `targetMoveDown` is split evenly over the points: heights 500
  // and 100 with 10 points give 40 per point. It is measured here and not on each change, so the
  // positions and the target count must be set before this runs.
  const float t = float(levelTargetPoint->Value());
  if (target && targetMoveDown && t > 0)
    distance_ = (target->transform().position().y - targetMoveDown->transform().position().y) / t;
  else
    distance_ = 0;  // no target height or no target points: the chains stay still
  if (!SubscribedUntilDestroy()) KeepUntilDestroy(levelPointCount->AddListener(IntVariable::ValueCallback::Bind<&ChainGroup::OnPoint>(this)));
}

void ChainGroup::CleanUp() {
}

// Takes one step per notification, whatever the size of the change, so the counter has to rise one
// point at a time for the objects to end at the planned height. The argument is ignored and the
// counter is read directly.
void ChainGroup::OnPointChange(int32_t) {
  if (!levelPointCount || !levelTargetPoint) return;
  // Equality still passes, so the step for the last point is taken; above the target everything
  // stays put.
  if (levelPointCount->Value() > levelTargetPoint->Value()) return;
  if (ChainMove* c = chainMoveDown.Get()) c->Move(-distance_);
  if (ChainMove* c = chainMoveUp.Get()) c->Move(distance_);
  // With a positive distance_ this object goes toward +y, in spite of its name, and its chain
  // shortens by the same amount. The other chain and object get the opposite change.
  if (engine::GameObject* o = targetMoveDown.Get()) o->transform().SetPosition(o->transform().position() + engine::Vec2{0, distance_});
  if (engine::GameObject* o = targetMoveUp.Get()) o->transform().SetPosition(o->transform().position() - engine::Vec2{0, distance_});
}

// ---- lava and pulley ----

void LavaBlock::Reflect(engine::TypeBuilder<LavaBlock>& t) {
  t.Base<SceneEntity>();
  t.Field("root", &LavaBlock::root).Field("blockTemplate", &LavaBlock::blockTemplate).Field("onAddLevelPoint", &LavaBlock::onAddLevelPoint);
}

void LavaBlock::Initialize() {
  if (!onAddLevelPoint) return Missing("LavaBlock", this, "level-point event");
  if (!SubscribedUntilDestroy()) KeepUntilDestroy(onAddLevelPoint->AddListener(Vector2DGameEvent::TypedCallback::Bind<&LavaBlock::OnPoint>(this)));
}

void LavaBlock::CleanUp() {
}

// Rents one block per event, under `root` when it is wired and otherwise under this object. `pos`
// is applied as a world position, so the parent's own position doesn't shift the block.
void LavaBlock::OnAddLevelPoint(engine::Vec2 pos) {
  engine::GameObject* templ = blockTemplate.Get();
  if (!templ) return;
  if (engine::GameObject* b = ObjectPool::Shared().Rent(templ, root ? root.Get() : gameObject())) b->transform().SetPosition(pos);
}

void PulleyLine::Reflect(engine::TypeBuilder<PulleyLine>& t) {
  t.Base<LavaBlock>();
  t.Field("listRig", &PulleyLine::listRig);
  t.Method("OnLevelLose", &PulleyLine::OnLevelLose);
}

// The bodies are disabled even when the base finds no event and returns early, so the parts still
// hang until the loss.
void PulleyLine::Initialize() {
  LavaBlock::Initialize();
  for (auto& r : listRig)
    if (engine::Rigidbody2D* rb = r.Get()) rb->SetEnabled(false);  // frozen where it hangs
}

void PulleyLine::OnLevelLose() {
  for (auto& r : listRig)
    if (engine::Rigidbody2D* rb = r.Get()) rb->SetEnabled(true);
}

// ---- bonus chest ----

void ChestBonus::Reflect(engine::TypeBuilder<ChestBonus>& t) {
  t.Base<CharacterBase>();
  t.Field("idleAnimations", &ChestBonus::idleAnimations)
      .Field("takeDameAnimations", &ChestBonus::takeDameAnimations)
      .Field("winAnimations", &ChestBonus::winAnimations)
      .Field("text", &ChestBonus::text)
      .Field("root", &ChestBonus::root)
      .Field("textTemplate", &ChestBonus::textTemplate)
      .Field("onAddLevelPoint", &ChestBonus::onAddLevelPoint);
  t.Method("Idle", &ChestBonus::Idle).Method("Win", &ChestBonus::Win).Method("OnLevelFinish", &ChestBonus::OnLevelFinish);
}

void ChestBonus::Initialize() {
  // Set before the event check, so a chest without an event still reports that it is playing.
  isPlaying_ = true;
  if (!onAddLevelPoint) return Missing("ChestBonus", this, "level-point event");
  if (!SubscribedUntilDestroy()) KeepUntilDestroy(onAddLevelPoint->AddListener(Vector2DGameEvent::TypedCallback::Bind<&ChestBonus::OnPoint>(this)));
}

// Cancelling the delay keeps a pending hide from switching the object off after the clean-up.
// Texts still on show go back to the pool here.
void ChestBonus::CleanUp() {
  CharacterBase::CleanUp();
  delayHandle_.Cancel();
  delayHandle_ = {};
  for (auto& r : shown_)
    if (engine::GameObject* o = r.Get()) ObjectPool::Shared().Return(o);
  shown_.clear();
}

void ChestBonus::OnAddLevelPoint(engine::Vec2 pos) {
  if (!isPlaying_) return;
  engine::Ref<engine::Object> self(this);
  // The hit animation hands over to idle in its callback. `self` is tested first because the chest
  // may be destroyed before the animation ends, and `this` would then dangle.
  PlayAnimation(takeDameAnimations, 0, nullptr, [this, self] {
    if (self.Get()) PlayAnimation(idleAnimations, 0);
  });
  engine::GameObject* templ = textTemplate.Get();
  engine::GameObject* copy = templ ? ObjectPool::Shared().Rent(templ, root ? root.Get() : gameObject()) : nullptr;
  auto* rt = copy ? copy->GetComponent<RisingText>() : nullptr;
  // A copy without a RisingText can't report its end, so it is given back at once instead of
  // staying rented.
  if (!rt) {
    if (copy) ObjectPool::Shared().Return(copy);
    return;
  }
  // Recorded before Show, so the entry exists when the callback looks for it and CleanUp can
  // return a text that is still rising.
  shown_.emplace_back(copy);
  rt->SetUpStartPos(pos);
  rt->UpdateText(text);
  engine::Ref<engine::GameObject> ref(copy);
  // The callback holds Refs and tests them separately: the copy goes back to the pool even when
  // the chest is gone. The erase drops the finished entry and also entries whose object has been
  // destroyed.
  rt->Show([chest = engine::Ref<ChestBonus>(this), ref] {
    engine::GameObject* o = ref.Get();
    if (o) ObjectPool::Shared().Return(o);
    if (ChestBonus* c = chest.Get())
      std::erase_if(c->shown_, [o](const engine::Ref<engine::GameObject>& r) { return !r.Get() || r.Get() == o; });
  });
}

void ChestBonus::Idle() { PlayAnimation(idleAnimations, 0); }
void ChestBonus::Win() { PlayAnimation(winAnimations, 0); }

// Clearing isPlaying_ first stops later points from replacing the win animation with the hit one.
// A repeated call cancels the earlier delay, so the half second before hiding starts again.
void ChestBonus::OnLevelFinish() {
  isPlaying_ = false;
  PlayAnimation(winAnimations, 0);
  delayHandle_.Cancel();
  engine::Ref<engine::GameObject> obj(gameObject());
  delayHandle_ = App::Delay(0.5f, [obj] {
    if (engine::GameObject* o = obj.Get()) o->SetActive(false);
  });
}

// ---- wooden element ----

void WoodElement::Reflect(engine::TypeBuilder<WoodElement>& t) {
  t.Base<ElementTime>();
  t.Field("statusMoveOffsets", &WoodElement::statusMoveOffsets)
      .Field("listFx", &WoodElement::listFx)
      .Field("statusMoveTime", &WoodElement::statusMoveTime)
      .Field("statusMoveEase", &WoodElement::statusMoveEase)
      .Field("driftSpeed", &WoodElement::driftSpeed)
      .Field("driftEnabled", &WoodElement::driftEnabled)
      .Field("driftEase", &WoodElement::driftEase)
      .Field("useLocalPosition", &WoodElement::useLocalPosition)
      .Field("onPlaySoundEvent", &WoodElement::onPlaySoundEvent)
      .Field("soundFx", &WoodElement::soundFx);
  t.Method("OnLevelLose", &WoodElement::OnLevelLose);
}

// Y and SetY have to choose the same space; otherwise a read, add and write would mix local and
// world heights.
float WoodElement::Y() const { return useLocalPosition ? transform().localPosition().y : transform().position().y; }

void WoodElement::SetY(float y) {
  if (useLocalPosition) {
    engine::Vec2 p = transform().localPosition();
    p.y = y;
    transform().SetLocalPosition(p);
  } else {
    engine::Vec2 p = transform().position();
    p.y = y;
    transform().SetPosition(p);
  }
}

void WoodElement::Initialize() {
  if (driftEnabled) StartDrift();
  if (listFx.empty()) spdlog::warn("[WoodElement] '{}' has no effect entries", gameObject()->Path());
  else PlayFx(listFx[0]);
}

// The looping tween on dummy_ serves as a per-frame clock, and the movement itself is in OnUpdate.
// With driftSpeed 10 and a frame of 0.02 seconds, y drops by 0.2.
void WoodElement::StartDrift() {
  driftTween_.Kill();
  dummy_ = 0;
  driftTween_ = engine::Tween::To<float>(this, [this] { return dummy_; }, [this](float v) { dummy_ = v; }, 1.0f, 1.0f)
                    .SetEase(driftEase)
                    .SetLoops(-1)
                    .OnUpdate([this] { SetY(Y() - driftSpeed * engine::Time::deltaTime()); });
}

void WoodElement::StopDrift() {
  driftTween_.Kill();
  driftTween_ = {};
}

// The previous effects are stopped and cleared before the new ones start, so an effect found in
// both lists begins afresh. The sound is raised even when the list holds no effect.
void WoodElement::PlayFx(const ParticleList& fx) {
  for (auto& r : fxs_)
    if (ParticleEffect* p = r.Get()) p->Stop(true);
  fxs_.clear();
  for (auto& r : fx.list)
    if (ParticleEffect* p = r.Get()) {
      p->Play();
      fxs_.emplace_back(p);
    }
  if (onPlaySoundEvent) onPlaySoundEvent->Raise(soundFx.Get());
}

// Drift and jolt both write y, so the drift stops first and starts again on completion if it is
// enabled. The end height is fixed from the present one: y 100 with offset 30 ends at 130. A
// second jolt during the first counts from wherever the first had got to.
void WoodElement::Jolt(float offset) {
  StopDrift();
  statusTween_.Kill();
  const float from = Y();
  statusTween_ = engine::Tween::To<float>(this, [this] { return Y(); }, [this](float y) { SetY(y); }, from + offset, statusMoveTime)
                     .SetEase(statusMoveEase)
                     .OnComplete([this] {
                       if (driftEnabled) StartDrift();
                     });
}

// Effects use index + 1 and offsets use the index itself: index 0 plays listFx[1] and jolts by
// statusMoveOffsets[0]. Index -1 plays entry 0 again and jolts by 0. An index past the end of
// either list skips that part.
void WoodElement::OnStatusChanged(int index) {
  ElementTime::OnStatusChanged(index);
  if (statusMoveOffsets.empty()) return;
  if (index < int(listFx.size()) - 1) PlayFx(listFx[size_t(index + 1)]);
  if (index <= int(statusMoveOffsets.size()) - 1) Jolt(index >= 0 ? statusMoveOffsets[size_t(index)] : 0);
}

// Both tweens have to go, because a status tween left alive would restart the drift when it
// completes. The effects play on until OnLevelLoseFinish.
void WoodElement::OnLevelLose() {
  statusTween_.Kill();
  StopDrift();
}

void WoodElement::OnLevelLoseFinish() {
  ElementTime::OnLevelLoseFinish();
  for (auto& r : fxs_)
    if (ParticleEffect* p = r.Get()) p->Stop(true);
  fxs_.clear();
}

void WoodElement::DoDisable() { OnLevelLose(); }

// ---- background ----

void ScrollSprite::Reflect(engine::TypeBuilder<ScrollSprite>& t) {
  t.Field("sprite", &ScrollSprite::sprite).Field("size", &ScrollSprite::size).Field("color", &ScrollSprite::color).Field("sortingOrder", &ScrollSprite::sortingOrder).Field("_ScrollSpeedX", &ScrollSprite::_ScrollSpeedX);
}
void ScrollSprite::OnEnable() {
  // The registered() check keeps a sprite that is already in the render system from being added
  // twice.
  if (engine::Engine* e = engine::Engine::Current(); e && !registered()) e->renderSystem().Add(this);
}
void ScrollSprite::OnDisable() { Unregister(); }
void ScrollSprite::Update() {
  offset_ += _ScrollSpeedX * engine::Time::deltaTime();
  // Wraps the offset into 0 to 1, for negative speeds too: -0.25 - floor(-0.25) = 0.75. DrawWorld
  // relies on this range when it cuts the texture.
  offset_ -= std::floor(offset_);
}

bool ScrollSprite::DrawWorld(engine::Renderer& renderer, const engine::CameraView& view) {
  engine::Sprite* s = sprite.Get();
  if (!s) return false;
  const engine::Texture* tex = s->GetTexture(renderer);
  if (!tex) return false;
  const engine::Rect src = s->TextureRect();
  const float w = size.x * view.scale, h = size.y * view.scale;
  const engine::Vec2 at = view.WorldToScreen(transform().position());
  const float left = at.x - w / 2, top = at.y - h / 2;
  // The texture shifted by the offset: its right part first, then its left part.
  const float cut = offset_;
  // With offset 0.25 and w = 400, this quad shows the right three quarters of the texture, 300
  // wide, and the second fills the remaining 100 with the left quarter.
  engine::QuadDraw a;
  a.texture = tex;
  a.src = {src.x + src.w * cut, src.y, src.w * (1 - cut), src.h};
  a.dest = {left, top, w * (1 - cut), h};
  a.tint = color;
  renderer.DrawQuad(a);
  // At offset 0 the first quad covers the full width and a second one would have none.
  if (cut > 0) {
    engine::QuadDraw b = a;
    b.src = {src.x, src.y, src.w * cut, src.h};
    b.dest = {left + w * (1 - cut), top, w * cut, h};
    renderer.DrawQuad(b);
  }
  return true;
}

void BackgroundScroll::Reflect(engine::TypeBuilder<BackgroundScroll>& t) {
  t.Base<SceneEntity>();
  t.Field("scrollSpeed", &BackgroundScroll::scrollSpeed);
  t.Method("SetSpeed", &BackgroundScroll::SetSpeed).Method("Pause", &BackgroundScroll::Pause).Method("Resume", &BackgroundScroll::Resume);
}

void BackgroundScroll::Initialize() {
  material_ = GetComponent<ScrollSprite>();
  if (!material_.Get()) Missing("BackgroundScroll", this, "scrolling sprite");
  SetSpeed(scrollSpeed);
}

// Writes to the sprite and leaves scrollSpeed alone, which is how Pause can set 0 and Resume still
// has a speed to restore. A different speed passed in from outside lasts until the next Resume.
void BackgroundScroll::SetSpeed(float speed) {
  if (ScrollSprite* m = material_.Get()) m->_ScrollSpeedX = speed;
}

void BackgroundScroll::Pause() {
  isPaused = true;
  SetSpeed(0);
}

void BackgroundScroll::Resume() {
  isPaused = false;
  SetSpeed(scrollSpeed);
}

// ---- results ----

void WallBlock::Reflect(engine::TypeBuilder<WallBlock>& t) {
  t.Base<SceneEntity>();
  t.Field("valueDefault", &WallBlock::valueDefault).Field("valueEnd", &WallBlock::valueEnd).Field("timeFill", &WallBlock::timeFill).Field("value", &WallBlock::value);
  t.Method("OnLevelWin", &WallBlock::OnLevelWin);
}

void WallBlock::Initialize() {
  if (FillSprite* f = value.Get()) f->fillAmount = valueDefault;
  else Missing("WallBlock", this, "fill image");
}

// Fills from the current amount and not from valueDefault. The old tween is killed first so that
// two tweens don't write the same field.
void WallBlock::OnLevelWin() {
  FillSprite* f = value.Get();
  if (!f) return;
  tweenFill_.Kill();
  tweenFill_ = engine::Tween::To<float>(this, [f] { return f->fillAmount; }, [f](float v) { f->fillAmount = v; }, valueEnd, timeFill);
}

void WallBlock::CleanUp() { tweenFill_.Kill(); }

void Bottle::Reflect(engine::TypeBuilder<Bottle>& t) {
  t.Base<SceneEntity>();
  t.Field("bottleNormal", &Bottle::bottleNormal).Field("bottleBreak", &Bottle::bottleBreak);
  t.Method("OnLevelWin", &Bottle::OnLevelWin);
}

// Sets both states explicitly, so the start doesn't depend on which object the scene had left
// active.
void Bottle::Initialize() {
  if (engine::GameObject* n = bottleNormal.Get()) n->SetActive(true);
  if (engine::GameObject* b = bottleBreak.Get()) b->SetActive(false);
}

void Bottle::OnLevelWin() {
  if (engine::GameObject* n = bottleNormal.Get()) n->SetActive(false);
  if (engine::GameObject* b = bottleBreak.Get()) b->SetActive(true);
}

}  // namespace game
