/*
 * A set of independent components that place, show, move or block UI objects, and two that pass on
 * physics contacts. Many follow one pattern: missing references are looked up on the own object, a
 * Setup or Refresh applies the present state, and a subscription runs it again on change until
 * CleanUp drops it. Screen-dependent components take their sizes from DeviceScreen, whose two
 * file-level overrides stand in for the engine's values while they are set. Tween callbacks hold
 * weak references, because a component can be gone by the time its tween completes.
 */
#include "ui/placement/Placement.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>
#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UISystem.h"
#include "shell/localization/Localization.h"
#include "ui/carousel/PageLayout.h"

namespace game {

// ---- DeviceScreen ----

namespace {
// Holds a size that replaces the engine's screen size; empty means the engine's value is used.
std::optional<engine::Vec2> gScreenSize;
std::optional<engine::Rect> gSafeArea;

// Climbs from the hit object through its parents, so root itself counts as a match and a null hit
// gives false.
bool IsSelfOrDescendant(const engine::GameObject* hit, const engine::GameObject* root) {
  for (const engine::GameObject* o = hit; o; o = o->parent())
    if (o == root) return true;
  return false;
}
}  // namespace

engine::Vec2 DeviceScreen::Size() { return gScreenSize.value_or(engine::UISystem::ScreenSize()); }

// Without an override the whole screen counts as safe, and SafeArea::Apply then yields anchors
// from 0 to 1.
engine::Rect DeviceScreen::SafeArea() {
  if (gSafeArea) return *gSafeArea;
  const engine::Vec2 s = Size();
  return {0, 0, s.x, s.y};
}

// Replaces both overrides together, so an empty argument clears that one. Nobody is notified here:
// a SafeArea takes over the new values at its next Refresh.
void DeviceScreen::Set(std::optional<engine::Vec2> size, std::optional<engine::Rect> safeArea) {
  gScreenSize = size;
  gSafeArea = safeArea;
}

// ---- BroadAttachItemSetup ----

void BroadAttachItemSetup::Reflect(engine::TypeBuilder<BroadAttachItemSetup>& t) {
  t.Base<SceneEntity>()
      .Field("broad", &BroadAttachItemSetup::broad)
      .Field("posNormal", &BroadAttachItemSetup::posNormal)
      .Field("posAttach", &BroadAttachItemSetup::posAttach)
      .Field("isFullStretch", &BroadAttachItemSetup::isFullStretch);
  t.Method("Setup", &BroadAttachItemSetup::Setup);
}

void BroadAttachItemSetup::Awake() {
  SceneEntity::Awake();
  if (!broad) broad.Set(GetComponent<engine::RectTransform>());
}

void BroadAttachItemSetup::DoEnable() { Setup(); }

void BroadAttachItemSetup::Setup() {
  engine::RectTransform* rt = broad.Get();
  if (!rt) return;
  const engine::Vec2 p = IsAttachItemActive() ? posAttach : posNormal;
  // Without stretching, both coordinates of the chosen position are used. With stretching, p.y
  // becomes the bottom offset and p.x plays no part.
  if (!isFullStretch) {
    rt->SetAnchoredPosition(p);
    return;
  }
  // Read before the anchors and pivot change, so that the old left, right and top offsets are the
  // ones written back below.
  const engine::Vec2 offMin = rt->offsetMin(), offMax = rt->offsetMax();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetOffsetMin({offMin.x, p.y});
  rt->SetOffsetMax(offMax);
}

void BroadAttachPageLayoutSetup::Reflect(engine::TypeBuilder<BroadAttachPageLayoutSetup>& t) {
  t.Base<BroadAttachItemSetup>().Field("pageLayout", &BroadAttachPageLayoutSetup::pageLayout);
}

// A missing page layout counts as not visible, so Setup then chooses posNormal.
bool BroadAttachPageLayoutSetup::IsAttachItemActive() const {
  PageLayout* l = pageLayout.Get();
  return l && l->IsVisible();
}

void BroadAttachPageLayoutSetup::Awake() {
  BroadAttachItemSetup::Awake();
  PageLayout* l = pageLayout.Get();
  if (!l) {
    spdlog::error("[BroadAttachPageLayoutSetup] '{}' has no carousel", gameObject()->Path());
    return;
  }
  // The layout's visibility can differ after a rebuild, so the position is chosen again each time.
  // The callback captures this, which is why CleanUp drops the subscription.
  rebuildSub_ = l->OnRebuilt.Connect(l->Id(), [this] { Setup(); });
}

void BroadAttachPageLayoutSetup::CleanUp() { rebuildSub_.Reset(); }

// ---- BroadMessage ----

void BroadMessage::Reflect(engine::TypeBuilder<BroadMessage>& t) {
  t.Base<SceneEntity>()
      .Field("broad", &BroadMessage::broad)
      .Field("message", &BroadMessage::message)
      .Field("txtMessage", &BroadMessage::txtMessage);
  t.Method("ShowBroadMessage", &BroadMessage::ShowBroadMessage).Method("SetBroad", &BroadMessage::SetBroad);
}

// Each enable starts hidden, with the flag and the object in step, and puts the configured message
// back in place of any text set through UpdateText.
void BroadMessage::DoEnable() {
  if (engine::GameObject* b = broad.Get()) b->SetActive(false);
  isShowed_ = false;
  if (LocalizedText* t = txtMessage.Get()) t->SetText(message);
}

void BroadMessage::SetBroad(bool isActive) {
  LocalizedText* t = txtMessage.Get();
  engine::Text* text = t ? t->Text() : nullptr;
  // With no text to show, the call ends before it touches the object or isShowed_, so the two stay
  // in step.
  if (!text || text->text().empty()) return;
  // Init runs once, at the first call that gets past the text check, and before the object is
  // switched on.
  if (!textInit_) {
    t->Init();
    textInit_ = true;
  }
  if (engine::GameObject* b = broad.Get()) b->SetActive(isActive);
  isShowed_ = isActive;
}

void BroadMessage::UpdateText(const std::string& key, const std::vector<std::string>& arguments) {
  if (LocalizedText* t = txtMessage.Get()) t->SetText(key, arguments);
}

void BroadMessage::ShowBroadMessage() { SetBroad(!isShowed_); }

// While the message is shown, a press that hits nothing or an object outside this one's hierarchy
// closes it.
void BroadMessage::Tick() {
  if (!isShowed_) return;
  engine::Engine* e = engine::Engine::Current();
  if (!e || !e->input().pointerPressedThisFrame) return;
  engine::GameObject* hit = e->ui().Raycast(e->input().pointerPosition);
  // Presses inside the own hierarchy are left to the objects there. If this closed the message as
  // well, a button there that calls ShowBroadMessage could toggle it straight back open.
  if (hit && IsSelfOrDescendant(hit, gameObject())) return;
  SetBroad(false);
}

// ---- UIMove ----

void UIMove::Reflect(engine::TypeBuilder<UIMove>& t) {
  t.Base<SceneEntity>()
      .Field("moveType", &UIMove::moveType)
      .Field("distance", &UIMove::distance)
      .Field("timeMove", &UIMove::timeMove)
      .Field("timeMoveBack", &UIMove::timeMoveBack)
      .Field("easeMove", &UIMove::easeMove)
      .Field("easeMoveBack", &UIMove::easeMoveBack)
      .Field("onUIMove", &UIMove::onUIMove)
      .Field("onUIMoveBack", &UIMove::onUIMoveBack)
      .Field("onUIDefault", &UIMove::onUIDefault);
  t.Method("Move", &UIMove::Move).Method("MoveBack", &UIMove::MoveBack).Method("Default", &UIMove::Default);
}

void UIMove::Awake() {
  SceneEntity::Awake();
  rectTransform_ = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
  engine::CanvasGroup* g = GetComponent<engine::CanvasGroup>();
  if (!g) g = gameObject()->AddComponent<engine::CanvasGroup>();
  canvasGroup_ = engine::Ref<engine::CanvasGroup>(g);
  // The resting position is taken once, here. Move and MoveBack both aim from it, so it has to be
  // read before any tween shifts the object.
  positionDefault_ = transform().localPosition();
}

void UIMove::Initialize() {
  // Each event is optional: a missing one is covered by the warning and its subscription is left
  // out, while the others still work.
  if (!onUIMove || !onUIMoveBack || !onUIDefault)
    spdlog::warn("[UIMove] '{}' lacks one of its move, move-back and default events", gameObject()->Path());
  if (onUIMove) moveSub_ = onUIMove->Listen([this] { Move(); });
  if (onUIMoveBack) backSub_ = onUIMoveBack->Listen([this] { MoveBack(); });
  if (onUIDefault) defaultSub_ = onUIDefault->Listen([this] { Default(); });
}

void UIMove::CleanUp() {
  moveSub_.Reset();
  backSub_.Reset();
  defaultSub_.Reset();
}

// Both flags change together, so while a move runs the group neither reacts to input nor catches
// raycasts.
void UIMove::SetInteractable(bool value) {
  if (engine::CanvasGroup* g = canvasGroup_.Get()) {
    g->interactable = value;
    g->blocksRaycasts = value;
  }
}

void UIMove::Move() {
  // The moves below are owned by the component, so KillAll(this) is what stops an earlier one; the
  // call on the game object covers tweens owned by the object.
  engine::Tween::KillAll(gameObject());
  engine::Tween::KillAll(this);
  SetInteractable(false);
  // The target is counted from the resting position and not from the current one, so repeated
  // calls do not add up: with a rest at y = 100 and a distance of 50, MOVE_UP ends at 150 however
  // often it is called.
  engine::Vec2 to = positionDefault_;
  switch (moveType) {
    case EMoveType::MOVE_UP: to.y += distance; break;
    case EMoveType::MOVE_DOWN: to.y -= distance; break;
    case EMoveType::MOVE_LEFT: to.x -= distance; break;
    case EMoveType::MOVE_RIGHT: to.x += distance; break;
  }
  engine::Ref<UIMove> self(this);
  engine::Tween::LocalMove(transform(), to, timeMove).SetEase(easeMove).SetOwner(this).OnComplete([self] {
    if (UIMove* m = self.Get()) m->SetInteractable(true);
  });
}

void UIMove::MoveBack() {
  engine::Tween::KillAll(gameObject());
  engine::Tween::KillAll(this);
  SetInteractable(false);
  engine::Ref<UIMove> self(this);
  // Starts from wherever the object is now, so a Move that is cut off halfway returns from that
  // point over the full timeMoveBack.
  engine::Tween::LocalMove(transform(), positionDefault_, timeMoveBack)
      .SetEase(easeMoveBack)
      .SetOwner(this)
      .OnComplete([self] {
        if (UIMove* m = self.Get()) m->SetInteractable(true);
      });
}

void UIMove::Default() {
  engine::Tween::KillAll(gameObject());
  engine::Tween::KillAll(this);
  transform().SetLocalPosition(positionDefault_);
  // Move and MoveBack switch input off until their tween completes. A jump that cuts one short has
  // to switch it on itself.
  SetInteractable(true);
}

// ---- CanvasResizeUI ----

void CanvasResizeUI::Reflect(engine::TypeBuilder<CanvasResizeUI>& t) {
  t.Base<SceneEntity>()
      .Field("canvasScaler", &CanvasResizeUI::canvasScaler)
      .Field("cameraTarget", &CanvasResizeUI::cameraTarget)
      .Field("aspect", &CanvasResizeUI::aspect);
}

void CanvasResizeUI::Awake() {
  SceneEntity::Awake();
  if (!canvasScaler) canvasScaler.Set(GetComponent<engine::Canvas>());
  // Screen-space canvases draw with the screen's shape, which is the camera's aspect.
  const engine::Vec2 s = DeviceScreen::Size();
  // A height of 0 would make the division meaningless, so the canvas then keeps its own match
  // value.
  if (s.y > 0) ApplyAspect(s.x / s.y);
}

void CanvasResizeUI::ApplyAspect(float widthOverHeight) {
  engine::Canvas* c = canvasScaler.Get();
  if (!c) return;
  // A 1080 x 1920 screen has the ratio 0.5625 and gets 0; a 1536 x 2048 screen has 0.75 and gets
  // 1. The value is one or the other, with no blend between them.
  c->matchWidthOrHeight = widthOverHeight > 0.6f ? 1.0f : 0.0f;
  engine::UISystem::MarkLayoutDirty();
}

// ---- SafeArea ----

void SafeArea::Reflect(engine::TypeBuilder<SafeArea>& t) {
  t.Base<SceneEntity>()
      .Field("rect", &SafeArea::rect)
      .Field("lastSafeArea", &SafeArea::lastSafeArea)
      .Field("lastScreenSize", &SafeArea::lastScreenSize);
}

void SafeAreaTopOnly::Reflect(engine::TypeBuilder<SafeAreaTopOnly>& t) { t.Base<SafeArea>(); }

void SafeArea::Initialize() {
  if (!rect) rect.Set(GetComponent<engine::RectTransform>());
  Refresh();
}

void SafeArea::Refresh() {
  const engine::Rect safe = DeviceScreen::SafeArea();
  const engine::Vec2 screen = DeviceScreen::Size();
  const engine::Vec2 d = screen - lastScreenSize;
  // Repeated calls with the same screen end here and leave the anchors alone. The sizes are
  // compared by squared distance, so a difference below about 0.00001 counts as none.
  if (safe == lastSafeArea && d.x * d.x + d.y * d.y < 1e-10f) return;
  lastSafeArea = safe;
  lastScreenSize = screen;
  if (!rect) rect.Set(GetComponent<engine::RectTransform>());
  engine::RectTransform* rt = rect.Get();
  // Apply divides by both screen sides, so neither may be 0.
  if (!rt || screen.x <= 0 || screen.y <= 0) return;
  Apply(*rt, safe, screen);
}

void SafeArea::Apply(engine::RectTransform& rt, const engine::Rect& s, engine::Vec2 screen) {
  // Turns the safe rectangle into fractions of the screen: on a screen 2000 high, a safe area from
  // y = 100 with height 1800 gives vertical anchors of 0.05 and 0.95.
  rt.SetAnchors({s.x / screen.x, s.y / screen.y}, {(s.x + s.w) / screen.x, (s.y + s.h) / screen.y});
}

void SafeAreaTopOnly::Apply(engine::RectTransform& rt, const engine::Rect& s, engine::Vec2 screen) {
  // Keeps the left, right and bottom edges on the screen's edges and lowers just the top: the same
  // example gives vertical anchors of 0 and 0.95.
  rt.SetAnchors({0, 0}, {1, (s.y + s.h) / screen.y});
}

// ---- PositionConfig ----

void PositionConfig::Reflect(engine::TypeBuilder<PositionConfig>& t) {
  t.Base<SceneEntity>()
      .Field("config", &PositionConfig::config)
      .Field("posValue1", &PositionConfig::posValue1)
      .Field("posValue2", &PositionConfig::posValue2);
}

// A missing variable reads like a false one, so both give posValue1.
float PositionConfig::Pos() const { return config && config->GetValue() ? posValue2 : posValue1; }

void PositionConfig::Initialize() {
  if (!config) spdlog::warn("[PositionConfig] '{}' has no config variable; using posValue1", gameObject()->Path());
  // Applies the present value once; the subscription below then covers later changes.
  Setup();
  if (config) configSub_ = config->Listen([this] { Setup(); });
}

void PositionConfig::CleanUp() { configSub_.Reset(); }

void RectTransformPositionConfig::Reflect(engine::TypeBuilder<RectTransformPositionConfig>& t) {
  t.Base<PositionConfig>().Field("target", &RectTransformPositionConfig::target);
}

void RectTransformPositionConfig::Setup() {
  engine::RectTransform* rt = target.Get();
  if (!rt) return;
  // Writes y alone and keeps the current x, so other code can steer the horizontal position. The
  // transform variant does the same with the world position.
  rt->SetAnchoredPosition({rt->anchoredPosition().x, Pos()});
}

void TransformPositionConfig::Reflect(engine::TypeBuilder<TransformPositionConfig>& t) {
  t.Base<PositionConfig>().Field("target", &TransformPositionConfig::target);
}

void TransformPositionConfig::Setup() {
  engine::GameObject* o = target.Get();
  if (!o) return;
  o->transform().SetPosition({o->transform().position().x, Pos()});
}

// ---- EventSystemHandle ----

void EventSystemHandle::Reflect(engine::TypeBuilder<EventSystemHandle>& t) {
  t.Base<SceneEntity>().Field("onChangeInputEvent", &EventSystemHandle::onChangeInputEvent);
  t.Method("SetInputEnabled", &EventSystemHandle::SetInputEnabled);
}

void EventSystemHandle::Initialize() {
  if (onChangeInputEvent) inputSub_ = onChangeInputEvent->Listen([this](const bool& v) { SetInputEnabled(v); });
}

void EventSystemHandle::SetInputEnabled(bool enabled) {
  engine::UISystem* ui = engine::UISystem::Current();
  // blocked_ records whether this handle holds a block of its own. Two disables in a row push one
  // block, and an enable without an earlier disable pops none, so blocks pushed by others stay
  // balanced. Without a UI system, blocked_ is left unchanged.
  if (!ui || enabled == !blocked_) return;
  if (enabled) ui->PopInputBlock();
  else ui->PushInputBlock();
  blocked_ = !enabled;
}

void EventSystemHandle::CleanUp() {
  // Dropped before the block is lifted, so a later event cannot block the input again.
  inputSub_.Reset();
  SetInputEnabled(true);  // never leave the UI blocked behind a handle that is gone
}

// ---- Collider2DTriggerComponent ----

namespace {
void LogError(const char* what) { spdlog::error("[Collider2D] contact listener threw: {}", what); }
}  // namespace

void Collider2DTriggerComponent::Reflect(engine::TypeBuilder<Collider2DTriggerComponent>& t) {
  t.Method("Active", &Collider2DTriggerComponent::Active).Method("Disable", &Collider2DTriggerComponent::Disable);
}

void Collider2DTriggerComponent::Awake() { inside_.reserve(8); }

engine::Collider2D* Collider2DTriggerComponent::Col2D() {
  // Looks the collider up at first use, and again if the one held has since been destroyed.
  if (!col2D_.Get()) col2D_ = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
  return col2D_.Get();
}

void Collider2DTriggerComponent::Active() {
  if (engine::Collider2D* c = Col2D()) c->SetEnabled(true);
}

void Collider2DTriggerComponent::Disable() {
  if (engine::Collider2D* c = Col2D()) c->SetEnabled(false);
}

// Returns the first manifold point of a touching contact, in pixels. An empty vector means that no
// such contact was found, which a caller cannot tell from a contact at the origin. Being const, it
// looks the collider up without storing it.
engine::Vec2 Collider2DTriggerComponent::ContactPoint() const {
  engine::Collider2D* c = col2D_.Get() ? col2D_.Get() : GetComponent<engine::Collider2D>();
  engine::Physics2D* physics = engine::Physics2D::Current();
  b2Fixture* f = c ? c->fixture() : nullptr;
  if (!f || !physics) return {};
  for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
    b2Contact* k = e->contact;
    // Box2D lists contacts as soon as the bounding boxes overlap, and lists them per body, so
    // pairs that do not touch and those of the body's other fixtures are passed over.
    if (!k->IsTouching() || (k->GetFixtureA() != f && k->GetFixtureB() != f)) continue;
    if (k->GetManifold()->pointCount <= 0) continue;
    b2WorldManifold m;
    k->GetWorldManifold(&m);
    return physics->UnitsToPixels(engine::Vec2{m.points[0].x, m.points[0].y});
  }
  return {};
}

void Collider2DTriggerComponent::OnTriggerEnter2D(engine::Collider2D* other) {
  // Recorded before the listeners run, so inside_ already holds the collider while they are
  // called. A null collider is not stored, but the event is still raised.
  if (other) inside_.emplace_back(other);
  OnEnter2DEvent.ForEach(false, LogError, other);
}

void Collider2DTriggerComponent::OnTriggerExit2D(engine::Collider2D* other) {
  // Also clears out references to destroyed colliders, so they do not pile up between exits.
  std::erase_if(inside_, [other](const engine::Ref<engine::Collider2D>& r) { return !r.Get() || r.Get() == other; });
  OnExit2DEvent.ForEach(false, LogError, other);
}

void Collider2DTriggerComponent::FixedUpdate() {
  // Walks by index and reads the size on each turn, because a listener may cause inside_ to grow
  // or shrink, which would invalidate iterators.
  for (size_t i = 0; i < inside_.size(); ++i)
    if (engine::Collider2D* other = inside_[i].Get()) OnStay2DEvent.ForEach(false, LogError, other);
}

// ---- Collider2DComponent ----

void Collider2DComponent::Reflect(engine::TypeBuilder<Collider2DComponent>& t) {
  t.Method("Active", &Collider2DComponent::Active).Method("Disable", &Collider2DComponent::Disable);
}

void Collider2DComponent::Awake() { touching_.reserve(8); }

engine::Collider2D* Collider2DComponent::Col2D() {
  if (!col2D_.Get()) col2D_ = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
  return col2D_.Get();
}

void Collider2DComponent::Active() {
  if (engine::Collider2D* c = Col2D()) c->SetEnabled(true);
}

void Collider2DComponent::Disable() {
  if (engine::Collider2D* c = Col2D()) c->SetEnabled(false);
}

void Collider2DComponent::OnCollisionEnter2D(const engine::Collision2D& c) {
  touching_.push_back(c);
  OnEnter2DEvent.ForEach(false, LogError, c);
}

void Collider2DComponent::OnCollisionExit2D(const engine::Collision2D& c) {
  // Matches by collider id, since the exit record is a different object from the one stored at
  // enter.
  std::erase_if(touching_, [&c](const engine::Collision2D& t) { return t.colliderId == c.colliderId; });
  OnExit2DEvent.ForEach(false, LogError, c);
}

void Collider2DComponent::FixedUpdate() {
  for (size_t i = 0; i < touching_.size(); ++i) {
    // A copy, because a listener that changes touching_ could leave a reference into the vector
    // dangling.
    const engine::Collision2D record = touching_[i];
    // A collider destroyed while touching stays in the list but is passed over, so listeners do
    // not get a record of a dead object.
    if (!engine::Object::Resolve(record.colliderId)) continue;
    OnStay2DEvent.ForEach(false, LogError, record);
  }
}

// ---- WeeklyRankTutorialUI ----

void WeeklyRankTutorialUI::Reflect(engine::TypeBuilder<WeeklyRankTutorialUI>& t) {
  t.Base<SceneEntity>()
      .Field("broad", &WeeklyRankTutorialUI::broad)
      .Field("view", &WeeklyRankTutorialUI::view)
      .Field("startScale", &WeeklyRankTutorialUI::startScale)
      .Field("endScale", &WeeklyRankTutorialUI::endScale)
      .Field("tweenDuration", &WeeklyRankTutorialUI::tweenDuration)
      .Field("tweenEase", &WeeklyRankTutorialUI::tweenEase);
  t.Method("Show", &WeeklyRankTutorialUI::Show).Method("Hide", &WeeklyRankTutorialUI::Hide);
}

void WeeklyRankTutorialUI::DoEnable() { Hide(); }

void WeeklyRankTutorialUI::Hide() {
  if (engine::GameObject* b = broad.Get()) b->SetActive(false);
}

void WeeklyRankTutorialUI::Show() {
  if (engine::GameObject* b = broad.Get()) b->SetActive(true);
  engine::GameObject* v = view.Get();
  if (!v) return;
  ++run_;  // a sequence still running from an earlier Show stops at its next step
  // All children go to the start scale before the first one pops, and their running tweens are
  // killed first so that none writes over it.
  for (auto& child : v->children()) {
    engine::Tween::KillAll(child.get());
    child->transform().SetLocalScale({startScale, startScale});
  }
  PopFrom(0, run_);
}

// Scales up one child and calls itself for the next when that tween completes, so the children pop
// one after another: four children at 0.2 s each take 0.8 s.
void WeeklyRankTutorialUI::PopFrom(size_t index, uint32_t run) {
  engine::GameObject* v = view.Get();
  // The children are counted anew at each step, so the chain ends cleanly if some were removed
  // meanwhile. A run number older than run_ means that Show has started a newer chain.
  if (!v || run != run_ || index >= v->children().size()) return;
  engine::Ref<WeeklyRankTutorialUI> self(this);
  engine::Tween::Scale(v->children()[index]->transform(), endScale, tweenDuration)
      .SetEase(tweenEase)
      .OnComplete([self, index, run] {
        if (WeeklyRankTutorialUI* w = self.Get()) w->PopFrom(index + 1, run);
      });
}

}  // namespace game
