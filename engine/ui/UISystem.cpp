/*
 * Turns the registered canvases into flat arrays of nodes, then lays them out, draws them and
 * finds what the pointer hits by walking index ranges in those arrays. Changes set a dirty flag;
 * the next Layout, which Draw and Raycast both run first, rebuilds the arrays and sizes widths
 * before heights. A node's index range covers its subtree, so walking backwards meets children
 * before parents and topmost objects first. Pointer events are raycast one by one and go to
 * handlers found by walking up from the hit object, or to world listeners when the UI is missed. A
 * press belongs to the side it started on until release.
 */
#include "engine/ui/UISystem.h"

#include <exception>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// The most recently constructed system that is still current; the static functions act on it.
UISystem* gCurrent = nullptr;
}  // namespace

// ---- subscription ----

WorldPointerSubscription& WorldPointerSubscription::operator=(WorldPointerSubscription&& o) noexcept {
  // Moving onto itself must do nothing, or Reset would unregister the very listener being kept.
  if (this != &o) {
    Reset();
    ui_ = o.ui_;
    listener_ = o.listener_;
    o.ui_ = nullptr;
    o.listener_ = nullptr;
  }
  return *this;
}

// May be called repeatedly: the pointers are cleared, so a second call finds nothing to remove.
// The system must still exist on the first call.
void WorldPointerSubscription::Reset() {
  if (ui_ && listener_) ui_->RemoveWorldListener(listener_);
  ui_ = nullptr;
  listener_ = nullptr;
}

// ---- system ----

UISystem::UISystem() : previous_(gCurrent) {
  // The constructor has already stored the former current system in previous_, so the destructor
  // can hand the role back.
  gCurrent = this;
  canvases_.reserve(16);
  roots_.reserve(16);
  nodes_.reserve(256);
  elements_.reserve(64);
  children_.reserve(64);
  worldListeners_.reserve(8);
}

UISystem::~UISystem() {
  // A system that is no longer current leaves the pointer alone, so destroying it does not
  // displace the newer one.
  if (gCurrent == this) gCurrent = previous_;
}

UISystem* UISystem::Current() { return gCurrent; }

void UISystem::MarkLayoutDirty() {
  // Layout itself moves and resizes things. Marks made meanwhile are dropped, since otherwise a
  // pass could leave the flag set and a static UI would be laid out again each frame.
  if (gCurrent && !gCurrent->inLayout_) gCurrent->dirty_ = true;
}

Vec2 UISystem::ScreenSize() { return gCurrent ? gCurrent->screenSize_ : Vec2{1080, 1920}; }

void UISystem::SetScreenSize(Vec2 size) {
  // A rejected size leaves the previous one in force.
  if (size.x <= 0 || size.y <= 0) {
    spdlog::warn("[UISystem] ignoring screen size {}x{}", size.x, size.y);
    return;
  }
  if (size == screenSize_) return;
  screenSize_ = size;
  dirty_ = true;
}

void UISystem::SetMeasurer(Renderer* r) {
  // Text sizes depend on the renderer that measures them, so a new one forces a layout, while
  // passing the same one again costs nothing.
  if (r == measurer_) return;
  measurer_ = r;
  dirty_ = true;
}

void UISystem::PopInputBlock() {
  if (inputBlock_ <= 0) {
    // Static, so the warning appears once per process, however many unmatched pops follow. The
    // count stays at zero and cannot cancel a later push.
    static bool logged = false;
    if (!logged) {
      logged = true;
      spdlog::warn("[UISystem] PopInputBlock without a matching PushInputBlock");
    }
    return;
  }
  --inputBlock_;
}

void UISystem::RegisterCanvas(Canvas* c) {
  // Registering twice keeps the first place in the list. That order matters: it decides which of
  // two roots with equal sortingOrder is drawn first.
  for (Canvas* x : canvases_)
    if (x == c) return;
  canvases_.push_back(c);
  dirty_ = true;
}

void UISystem::UnregisterCanvas(Canvas* c) {
  for (size_t i = 0; i < canvases_.size(); ++i)
    if (canvases_[i] == c) {
      canvases_.erase(canvases_.begin() + long(i));
      break;
    }
  // The node arrays still hold pointers into the removed canvas's tree until the next Layout
  // rebuilds them.
  dirty_ = true;
}

WorldPointerSubscription UISystem::AddWorldListener(IWorldPointerListener* listener) {
  if (!listener) {
    spdlog::warn("[UISystem] AddWorldListener(nullptr) ignored");
    return {};
  }
  // The same listener may be added twice and is then called twice; each subscription removes one
  // entry.
  worldListeners_.push_back(listener);
  return WorldPointerSubscription(this, listener);
}

void UISystem::RemoveWorldListener(IWorldPointerListener* l) {
  // The slot is nulled rather than erased, because SendWorld may be looping over the list by index
  // and an erase would shift the next listener into a place already passed. Outside a dispatch the
  // list is compacted at once.
  for (auto& x : worldListeners_)
    if (x == l) {
      x = nullptr;
      worldListenersDirty_ = true;
      break;
    }
  if (dispatchingWorld_ == 0 && worldListenersDirty_) {
    std::erase(worldListeners_, nullptr);
    worldListenersDirty_ = false;
  }
}

// ---- tree ----

void UISystem::Rebuild() {
  // Clearing keeps the capacity, so a rebuild of similar size reuses the memory.
  nodes_.clear();
  elements_.clear();
  roots_.clear();
  for (Canvas* c : canvases_) {
    if (!c->IsActiveAndEnabled() || !c->IsDrawRoot()) continue;
    Root r{c, int(nodes_.size()), 0};
    Build(c->gameObject(), -1, c);
    r.end = int(nodes_.size());
    // Build adds no node when the canvas object is inactive or lacks an enabled rect; such an
    // empty root is dropped, so r.begin can be used as a valid node index elsewhere.
    if (r.end > r.begin) roots_.push_back(r);
  }
}

// The result can be cached by dynamic type because a base class sits at the same offset in each
// complete object of that type. The reference stays valid as the map grows, since unordered_map
// does not move its elements.
const UISystem::Roles& UISystem::RolesOf(Component* c) {
  const std::type_info* type = &typeid(*c);
  auto it = roles_.find(type);
  if (it != roles_.end()) return it->second;
  const char* base = reinterpret_cast<const char*>(c);
  // Offset 0 is a real answer, meaning the base starts where the component does, so a failed cast
  // needs the separate value kNotA.
  auto offset = [base](const void* p) { return p ? static_cast<const char*>(p) - base : kNotA; };
  Roles r{};
  r.offset[kRect] = offset(dynamic_cast<RectTransform*>(c));
  r.offset[kCanvas] = offset(dynamic_cast<Canvas*>(c));
  r.offset[kGraphic] = offset(dynamic_cast<Graphic*>(c));
  r.offset[kMask] = offset(dynamic_cast<Mask*>(c));
  r.offset[kGroup] = offset(dynamic_cast<CanvasGroup*>(c));
  r.offset[kSafeArea] = offset(dynamic_cast<SafeArea*>(c));
  r.offset[kFitter] = offset(dynamic_cast<ContentSizeFitter*>(c));
  r.offset[kLayoutGroup] = offset(dynamic_cast<LayoutGroup*>(c));
  r.offset[kElement] = offset(dynamic_cast<LayoutElement*>(c));
  r.offset[kLayoutInput] = offset(dynamic_cast<ILayoutElement*>(c));
  return roles_.emplace(type, r).first->second;
}

namespace {
// Valid only with an offset taken from a component of the same dynamic type and already compared
// with kNotA; there is no check here.
template <class T>
T* As(Component* c, std::ptrdiff_t offset) {
  return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}
}  // namespace

// Appends the object and its subtree depth first. Skipping an object skips what is below it as
// well.
void UISystem::Build(GameObject* obj, int parent, Canvas* rootCanvas) {
  // Build walks down from active objects only, so below a root the object's own flag decides.
  if (parent >= 0 ? !obj->activeSelf() : !obj->activeInHierarchy()) return;
  // One pass over the components, with each type's roles looked up once: the first (not destroyed)
  // rect and canvas whether enabled or not, the first enabled component of every other role.
  RectTransform* rt = nullptr;
  Canvas* canvas = nullptr;
  Node n;
  n.object = obj;
  n.parent = parent;
  // This object's layout elements form one run in elements_, closed by elementsEnd before the
  // children append theirs.
  n.elementsBegin = int(elements_.size());
  for (auto& up : obj->components()) {
    Component* c = up.get();
    if (c->IsDestroyed()) continue;
    const Roles& r = RolesOf(c);
    if (!rt && r.offset[kRect] != kNotA) rt = As<RectTransform>(c, r.offset[kRect]);
    if (!canvas && r.offset[kCanvas] != kNotA) canvas = As<Canvas>(c, r.offset[kCanvas]);
    if (!c->enabled()) continue;
    if (!n.graphic && r.offset[kGraphic] != kNotA) n.graphic = As<Graphic>(c, r.offset[kGraphic]);
    if (!n.mask && r.offset[kMask] != kNotA) n.mask = As<Mask>(c, r.offset[kMask]);
    if (!n.group && r.offset[kGroup] != kNotA) n.group = As<CanvasGroup>(c, r.offset[kGroup]);
    if (!n.safeArea && r.offset[kSafeArea] != kNotA) n.safeArea = As<SafeArea>(c, r.offset[kSafeArea]);
    if (!n.fitter && r.offset[kFitter] != kNotA) n.fitter = As<ContentSizeFitter>(c, r.offset[kFitter]);
    if (!n.layoutGroup && r.offset[kLayoutGroup] != kNotA) n.layoutGroup = As<LayoutGroup>(c, r.offset[kLayoutGroup]);
    if (!n.element && r.offset[kElement] != kNotA) n.element = As<LayoutElement>(c, r.offset[kElement]);
    if (r.offset[kLayoutInput] != kNotA) elements_.push_back(As<ILayoutElement>(c, r.offset[kLayoutInput]));
  }
  // A nested canvas with its own sorting is left out of the surrounding range, subtree included,
  // so it is not drawn as part of its parent; Rebuild can give it a range of its own.
  const bool drawsOnItsOwn = parent >= 0 && canvas && canvas->enabled() && canvas->overrideSorting();
  if (!rt || !rt->enabled() || drawsOnItsOwn) {
    // Takes back the elements pushed in the loop above, which would otherwise belong to no node.
    elements_.resize(size_t(n.elementsBegin));
    return;
  }
  n.rect = rt;
  n.elementsEnd = int(elements_.size());
  // Kept as an index because the recursion can reallocate nodes_, which would invalidate a pointer
  // or reference.
  const int idx = int(nodes_.size());
  nodes_.push_back(n);
  for (auto& ch : obj->children()) Build(ch.get(), idx, rootCanvas);
  // Known only after the children are in. For a root with children A and B, where A has one child,
  // the indexes are 0, 1, 3 and 2: A ends at 3, where B starts, and the root ends at 4.
  nodes_[idx].end = int(nodes_.size());
}

void UISystem::SortRoots() {
  // Insertion sort: stable, allocation-free, and the list is short and usually sorted.
  for (size_t i = 1; i < roots_.size(); ++i) {
    Root r = roots_[i];
    size_t j = i;
    // The strict comparison keeps roots of equal sortingOrder in their existing order.
    while (j > 0 && roots_[j - 1].canvas->sortingOrder > r.canvas->sortingOrder) {
      roots_[j] = roots_[j - 1];
      --j;
    }
    roots_[j] = r;
  }
}

// ---- layout ----

void UISystem::Layout() {
  if (!dirty_) return;
  // Cleared before the work starts, so a change made after this pass marks the UI afresh.
  dirty_ = false;
  inLayout_ = true;
  ++layoutRuns;
  Rebuild();
  // Roots in enable order: a nested sorting canvas comes after the canvas it sits in.
  for (int axis = 0; axis < 2; ++axis) {
    // Backwards, so a parent's sizes are computed from finished children; the loop after it runs
    // forwards, so a child is placed in a parent rect already set. Widths are complete before
    // heights start, because a wrapped text needs its width to know its height.
    for (int i = int(nodes_.size()) - 1; i >= 0; --i) CalculateNode(i, axis);
    for (const Root& r : roots_)
      for (int i = r.begin; i < r.end; ++i) SetNode(i, axis, r);
  }
  // Sorted after the passes, which need enable order. Moving roots does not disturb the nodes, as
  // a root holds just an index range.
  SortRoots();
  inLayout_ = false;
}

void UISystem::CollectLayoutChildren(int i) {
  // Direct children only: each child's subtree ends where the next sibling starts.
  children_.clear();
  for (int j = i + 1; j < nodes_[i].end; j = nodes_[j].end) {
    const Node& c = nodes_[j];
    if (c.element && c.element->ignoreLayout) continue;
    // Both axes are handed over, but during the width pass the height entry has not been
    // calculated yet.
    children_.push_back({c.rect, {c.sizes[0], c.sizes[1]}});
  }
}

// Merges what the object's layout elements ask for into one min, preferred and flexible size. The
// children's sizes must be final for this axis.
void UISystem::CalculateNode(int i, int axis) {
  Node& n = nodes_[i];
  if (n.layoutGroup) {
    CollectLayoutChildren(i);
    n.layoutGroup->CalculateFromChildren(axis, children_);
  }
  // A negative value means no opinion, both here and from an element; what is still negative at
  // the end becomes 0.
  float mn = -1, pref = -1, flex = -1;
  int pMin = -1 << 30, pPref = -1 << 30, pFlex = -1 << 30;
  // The higher priority wins and equals take the larger value: 50 at priority 1 beats 80 at
  // priority 0, but 50 and 80 both at priority 1 give 80. Each of the three sizes tracks its own
  // best priority, so an element without an opinion on one size does not hide a lower one's.
  auto take = [](float v, int prio, float& out, int& best) {
    if (v < 0) return;
    if (prio > best) {
      out = v;
      best = prio;
    } else if (prio == best) {
      out = std::max(out, v);
    }
  };
  for (int k = n.elementsBegin; k < n.elementsEnd; ++k) {
    ILayoutElement* e = elements_[k];
    // The node's layout group got its input from CalculateFromChildren above.
    if (e != static_cast<ILayoutElement*>(n.layoutGroup)) e->CalculateLayoutInput(axis);
    int prio = e->LayoutPriority();
    take(e->MinSize(axis), prio, mn, pMin);
    take(e->PreferredSize(axis), prio, pref, pPref);
    take(e->FlexibleSize(axis), prio, flex, pFlex);
  }
  LayoutSizes& s = n.sizes[axis];
  s.min = std::max(0.0f, mn);
  // Preferred is raised to the minimum: min 40 with preferred 30 gives 40.
  s.preferred = std::max(s.min, pref);
  s.flexible = std::max(0.0f, flex);
}

// Sets one axis of a node's rectangle from its parent's, then lets its layout group arrange the
// children. Those have higher indexes, so their own turn comes later in the same pass.
void UISystem::SetNode(int i, int axis, const Root& root) {
  Node& n = nodes_[i];
  RectTransform* rt = n.rect;
  if (n.parent < 0) {
    RectTransform* outer = rt->parentRect();
    if (i == root.begin && !outer) {
      // A root canvas covers the screen: its lower-left corner at the world origin, scaled to fit.
      Canvas* c = root.canvas;
      float size = Axis(c->size(), axis), pv = Axis(rt->pivot_, axis);
      Axis(rt->sizeDelta_, axis) = size;
      Axis(rt->anchorMin_, axis) = Axis(rt->anchorMax_, axis) = 0;
      rt->anchorRef_ = {};
      rt->ApplyAxis(axis, 0, 0);
      Vec2 p = rt->transform().localPosition();
      // The position is that of the pivot: with pivot 0.5, size 1080 and scale 1 it is 540, which
      // puts the lower edge of the axis at 0.
      Axis(p, axis) = pv * size * c->scaleFactor();
      rt->transform().SetLocalPosition(p);
      Axis(rt->anchorRef_, axis) = Axis(p, axis);
      float k = c->scaleFactor();
      rt->transform().SetLocalScale({k, k});
    } else if (outer) {
      const Rect& pr = outer->rect();
      rt->ApplyAxis(axis, axis == 0 ? pr.x : pr.y, axis == 0 ? pr.w : pr.h);
    }
  } else {
    const Rect& pr = nodes_[n.parent].rect->rect();
    float pMin = axis == 0 ? pr.x : pr.y, pSize = axis == 0 ? pr.w : pr.h;
    if (n.safeArea) {
      const SafeAreaInsets& in = root.canvas->safeAreaInsets();
      float k = root.canvas->scaleFactor();
      // Insets are divided by the canvas scale to get canvas units. With bottom 50, top 100 and
      // scale 0.5, lead is 100 and trail 200, so a rect stretched over its parent gets a sizeDelta
      // of -300.
      float lead = (axis == 0 ? in.left : in.bottom) / k, trail = (axis == 0 ? in.right : in.top) / k;
      Axis(rt->anchorMin_, axis) = 0;
      Axis(rt->anchorMax_, axis) = 1;
      Axis(rt->sizeDelta_, axis) = -(lead + trail);
      // Moves the pivot to match the uneven insets: in that example, with pivot 0.5, 100 - 300 *
      // 0.5 = -50, half the difference between lead and trail.
      float anchored = lead + Axis(rt->sizeDelta_, axis) * Axis(rt->pivot_, axis);
      Vec2 p = rt->transform().localPosition();
      Axis(p, axis) = Axis(rt->anchorRef_, axis) + anchored;
      rt->transform().SetLocalPosition(p);
    }
    if (n.fitter) {
      FitMode mode = axis == 0 ? n.fitter->horizontalFit : n.fitter->verticalFit;
      if (mode != FitMode::Unconstrained) {
        float want = mode == FitMode::MinSize ? n.sizes[axis].min : n.sizes[axis].preferred;
        // sizeDelta is added to the span between the anchors, so that span is subtracted first.
        // For a parent of 800, anchors 0.25 and 0.75 and a wanted 300, it is 300 - 400 = -100.
        // This replaces a sizeDelta set for the safe area on the same axis.
        Axis(rt->sizeDelta_, axis) = want - pSize * (Axis(rt->anchorMax_, axis) - Axis(rt->anchorMin_, axis));
      }
    }
    rt->ApplyAxis(axis, pMin, pSize);
  }
  if (n.layoutGroup) {
    CollectLayoutChildren(i);
    n.layoutGroup->SetChildren(axis, children_);
  }
}

// ---- drawing ----

float UISystem::GroupChainAlpha(const GameObject* start) {
  // Multiplies the groups from start upwards: two at 0.5 give 0.25. An empty chain gives 1.
  float a = 1;
  for (const GameObject* o = start; o; o = o->parent())
    if (CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->IsActiveAndEnabled()) a *= g->alpha;
  return a;
}

bool UISystem::GroupChainAllows(const GameObject* start) {
  for (const GameObject* o = start; o; o = o->parent())
    if (CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->IsActiveAndEnabled()) {
      // Checked before ignoreParentGroups, so a group that shuts out its parents still applies its
      // own setting.
      if (!g->blocksRaycasts) return false;
      if (g->ignoreParentGroups) break;
    }
  return true;
}

void UISystem::Draw(Renderer& renderer) {
  // Must come before Layout: it marks the UI dirty, so the text is measured with this renderer in
  // the same frame.
  if (!measurer_) SetMeasurer(&renderer);
  Layout();
  SortRoots();  // sortingOrder is a plain field and may change between layouts
  for (const Root& r : roots_) {
    // Groups above the root canvas have no node in its range, so their alpha is gathered from the
    // object tree.
    float alpha = GroupChainAlpha(r.canvas->gameObject()->parent());
    if (alpha > 0) DrawNode(renderer, r.begin, alpha);
  }
}

void UISystem::DrawNode(Renderer& r, int i, float alpha) {
  const Node& n = nodes_[i];
  if (n.group) alpha *= n.group->alpha;
  // Alpha is multiplied downwards, so nothing below could become visible again and the subtree is
  // skipped.
  if (alpha <= 0) return;
  // A mask with showMaskGraphic off hides its own graphic yet still clips its children.
  if (n.graphic && (!n.mask || n.mask->showMaskGraphic)) {
    // Caught per graphic, so one that throws a std::exception does not stop its children or
    // siblings, and the clip pushed by a parent is still popped.
    try {
      n.graphic->Draw(r, alpha);
    } catch (const std::exception& e) {
      spdlog::error("[UISystem] drawing '{}' threw: {}", n.object->Name(), e.what());
    }
  }
  // Pushed after the node's own graphic, so the mask limits its children but not itself. The pop
  // below must match it.
  if (n.mask) r.PushClip(n.rect->ScreenRect());
  for (int j = i + 1; j < n.end; j = nodes_[j].end) DrawNode(r, j, alpha);
  if (n.mask) r.PopClip();
}

// ---- raycast ----

bool UISystem::AncestorsAllow(int i, Vec2 screen, bool& ignoresAbove) const {
  // Once a group ignores its parents, the groups above it no longer count, but the walk goes on
  // because masks further up still do.
  bool groupsDone = false;
  for (int p = i; p >= 0; p = nodes_[p].parent) {
    const Node& n = nodes_[p];
    if (n.group && !groupsDone) {
      if (!n.group->blocksRaycasts) return false;
      if (n.group->ignoreParentGroups) groupsDone = true;
    }
    // The node's own mask is left out; Raycast has already tested the same rect.
    if (n.mask && p != i && !n.rect->ContainsScreenPoint(screen)) return false;
  }
  ignoresAbove = groupsDone;
  return true;
}

GameObject* UISystem::Raycast(Vec2 screen) {
  Layout();
  SortRoots();
  // Roots and nodes are walked backwards, the reverse of drawing order, so the first acceptable
  // hit is the topmost.
  for (size_t r = roots_.size(); r-- > 0;) {
    const Root& root = roots_[r];
    bool checkAbove = GroupChainAllows(root.canvas->gameObject()->parent());
    for (int i = root.end - 1; i >= root.begin; --i) {
      const Node& n = nodes_[i];
      if (!n.graphic || !n.graphic->raycastTarget) continue;
      if (!n.rect->ContainsScreenPoint(screen)) continue;
      bool ignoresAbove = false;
      if (!AncestorsAllow(i, screen, ignoresAbove)) continue;
      // Groups above the root canvas reject the hit unless a group inside it ignores its parents.
      if (!checkAbove && !ignoresAbove) continue;
      return n.object;
    }
  }
  return nullptr;
}

// ---- pointer events ----

template <class H>
H* UISystem::FindHandler(GameObject* from, GameObject** owner) {
  // The nearest object wins, and within it the first matching active component. A null start finds
  // nothing and sets owner to null.
  for (GameObject* o = from; o; o = o->parent())
    for (auto& c : o->components()) {
      if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
      if (H* h = dynamic_cast<H*>(c.get())) {
        if (owner) *owner = o;
        return h;
      }
    }
  if (owner) *owner = nullptr;
  return nullptr;
}

template <class H, class Fn>
void UISystem::Send(GameObject* from, Fn fn) {
  // Delivers to one handler, the nearest; handlers further up do not see the event.
  H* h = FindHandler<H>(from);
  if (!h) return;
  try {
    fn(h);
  } catch (const std::exception& e) {
    spdlog::error("[UISystem] pointer handler on '{}' threw: {}", from->Name(), e.what());
  } catch (...) {
    spdlog::error("[UISystem] pointer handler on '{}' threw", from->Name());
  }
}

template <class H, class Fn>
void UISystem::SendTo(Component* c, Fn fn) {
  // Addresses this exact component without looking upwards, so a drag handler disabled in mid-drag
  // stops receiving events and no parent takes over.
  if (!c || c->IsDestroyed() || !c->IsActiveAndEnabled()) return;
  H* h = dynamic_cast<H*>(c);
  if (!h) return;
  try {
    fn(h);
  } catch (const std::exception& e) {
    spdlog::error("[UISystem] pointer handler on '{}' threw: {}", c->gameObject()->Name(), e.what());
  } catch (...) {
    spdlog::error("[UISystem] pointer handler on '{}' threw", c->gameObject()->Name());
  }
}

// A handler without an IDragFilter accepts any drag. One whose filter declines or throws is passed
// over, and the search goes on with the next component and then the parents.
Component* UISystem::ChooseDragHandler(GameObject* from) const {
  for (GameObject* o = from; o; o = o->parent())
    for (auto& up : o->components()) {
      Component* c = up.get();
      if (c->IsDestroyed() || !c->IsActiveAndEnabled() || !dynamic_cast<IDragHandler*>(c)) continue;
      auto* filter = dynamic_cast<const IDragFilter*>(c);
      if (!filter) return c;
      try {
        if (filter->WantsDrag(data_)) return c;
      } catch (const std::exception& e) {
        spdlog::error("[UISystem] drag filter on '{}' threw: {}", o->Name(), e.what());
      }
    }
  return nullptr;
}

void UISystem::InitializeDrag(GameObject* from) {
  // Goes by index and reads the size again each time, so a handler may add components to its
  // object while this runs.
  for (GameObject* o = from; o; o = o->parent())
    for (size_t i = 0; i < o->components().size(); ++i)
      SendTo<IInitializeDragHandler>(o->components()[i].get(), [&](auto* h) { h->OnInitializeDrag(data_); });
}

void UISystem::ProcessPointer(Input& input) {
  // While blocked, events are neither handled nor recorded, so a press already under way keeps its
  // state until a later release gets through.
  if (inputBlock_ > 0) return;
  const auto& events = input.pointerEvents();
  for (size_t i = 0; i < events.size(); ++i) {
    // Reported even when the press hits no UI, in which case the argument is null, and before the
    // ordinary handlers run.
    if (events[i].type == PointerEventType::Down) InputField::PointerPressedOn(Raycast(events[i].position));
    HandlePointer(events[i]);
  }
  InputField::ProcessText(input);
}

void UISystem::UpdateHover(GameObject* hit) {
  GameObject* old = hovered_.Get();
  // Set even when the hover is unchanged, because a press held by the world sets this field to
  // null without touching hovered_.
  data_.hovered = hit;
  if (old == hit) return;
  hovered_ = Ref<GameObject>(hit);
  // Moving between parts of one handler (a button's label and its frame) is no exit and enter.
  auto* oldExit = FindHandler<IPointerExitHandler>(old);
  auto* newExit = FindHandler<IPointerExitHandler>(hit);
  auto* oldEnter = FindHandler<IPointerEnterHandler>(old);
  auto* newEnter = FindHandler<IPointerEnterHandler>(hit);
  // The handlers were all looked up before this first call, so what an exit handler changes cannot
  // affect the comparison for enter. Exit goes out before enter.
  if (oldExit && oldExit != newExit) Send<IPointerExitHandler>(old, [&](auto* h) { h->OnPointerExit(data_); });
  if (newEnter && newEnter != oldEnter) Send<IPointerEnterHandler>(hit, [&](auto* h) { h->OnPointerEnter(data_); });
}

void UISystem::SendWorld() {
  // A counter rather than a flag, so a nested dispatch does not compact the list under the outer
  // loop.
  ++dispatchingWorld_;
  // The size is read on each turn, so a listener added during the dispatch also gets this event.
  for (size_t i = 0; i < worldListeners_.size(); ++i) {
    IWorldPointerListener* l = worldListeners_[i];
    if (!l) continue;
    try {
      l->OnWorldPointer(data_);
    } catch (const std::exception& e) {
      spdlog::error("[UISystem] world pointer listener threw: {}", e.what());
    }
  }
  if (--dispatchingWorld_ == 0 && worldListenersDirty_) {
    std::erase(worldListeners_, nullptr);
    worldListenersDirty_ = false;
  }
}

void UISystem::HandlePointer(const PointerInputEvent& ev) {
  data_.type = ev.type;
  data_.delta = ev.position - lastPosition_;
  data_.position = ev.position;
  lastPosition_ = ev.position;
  // A press that started in the world stays with the world until it is released.
  if (pressOnWorld_) {
    // The world owns this press, so no UI object is reported as hovered even when the pointer is
    // over one.
    data_.hovered = nullptr;
    if (ev.type == PointerEventType::Up) pressOnWorld_ = false;
    SendWorld();
    // Hover was frozen during the press and catches up with the UI under the pointer on release.
    if (ev.type == PointerEventType::Up) UpdateHover(Raycast(ev.position));
    return;
  }
  GameObject* hit = Raycast(ev.position);
  auto beginDragIfFar = [&] {
    if (dragging_ || !dragTarget_.Get()) return;
    // Measured from the press, not from the last event. At a threshold of 10, a move by (6, 8) is
    // exactly 10 and starts the drag.
    if (Vec2::Distance(ev.position, data_.pressPosition) < dragThreshold) return;
    dragging_ = data_.dragging = true;
    GameObject* from = pressedRaw_.Get();
    // The search starts at the object actually hit, falling back to the drag target if that object
    // is gone.
    Component* handler = ChooseDragHandler(from ? from : dragTarget_.Get());
    // May be null when every handler declined. The press still counts as a drag then, so its
    // release sends no click.
    dragHandler_ = Ref<Component>(handler);
    SendTo<IBeginDragHandler>(handler, [&](auto* h) { h->OnBeginDrag(data_); });
  };
  switch (ev.type) {
    case PointerEventType::Down: {
      UpdateHover(hit);
      data_.pressPosition = ev.position;
      dragging_ = data_.dragging = false;
      if (!hit) {
        pressOnWorld_ = true;
        data_.pressed = nullptr;
        SendWorld();
        return;
      }
      pressOnUI_ = true;
      pressedRaw_ = Ref<GameObject>(hit);
      GameObject *downOwner, *clickOwner, *dragOwner;
      FindHandler<IPointerDownHandler>(hit, &downOwner);
      FindHandler<IPointerClickHandler>(hit, &clickOwner);
      FindHandler<IDragHandler>(hit, &dragOwner);
      // Without a down handler the click handler's object counts as pressed, and without either
      // the hit object itself.
      GameObject* press = downOwner ? downOwner : clickOwner ? clickOwner : hit;
      pressTarget_ = Ref<GameObject>(press);
      clickTarget_ = Ref<GameObject>(clickOwner);
      dragTarget_ = Ref<GameObject>(dragOwner);
      dragHandler_.Reset();
      data_.pressed = press;
      // Comes before OnPointerDown, and just when a drag is possible at all.
      if (dragOwner) InitializeDrag(hit);
      Send<IPointerDownHandler>(hit, [&](auto* h) { h->OnPointerDown(data_); });
      return;
    }
    case PointerEventType::Move: {
      UpdateHover(hit);
      // The world gets no moves during a UI press, even when the pointer slides off the UI.
      if (pressOnUI_) {
        beginDragIfFar();
        // The move that starts a drag also delivers its first OnDrag, right after OnBeginDrag.
        if (dragging_) SendTo<IDragHandler>(dragHandler_.Get(), [&](auto* h) { h->OnDrag(data_); });
      } else if (!hit) {
        data_.pressed = nullptr;
        SendWorld();
      }
      return;
    }
    case PointerEventType::Up: {
      // A release without a recorded UI press, for example one that began while input was blocked,
      // sends no up or click to the UI.
      if (!pressOnUI_) {
        UpdateHover(hit);
        if (!hit) SendWorld();
        return;
      }
      // A flick can pass the threshold with no move event in between.
      beginDragIfFar();
      if (dragging_ && data_.delta.SqrLength() > 0)
        SendTo<IDragHandler>(dragHandler_.Get(), [&](auto* h) { h->OnDrag(data_); });
      if (GameObject* p = pressTarget_.Get()) Send<IPointerUpHandler>(p, [&](auto* h) { h->OnPointerUp(data_); });
      GameObject* clickOwner = nullptr;
      FindHandler<IPointerClickHandler>(hit, &clickOwner);
      // A click needs the same owner at press and release, so pressing a button's label and
      // releasing on its frame still counts.
      if (!dragging_ && clickOwner && clickOwner == clickTarget_.Get())
        Send<IPointerClickHandler>(clickOwner, [&](auto* h) { h->OnPointerClick(data_); });
      // Sent after OnPointerUp and before the state is reset, so the handlers still see
      // data_.dragging and data_.pressed as they were.
      if (dragging_) SendTo<IEndDragHandler>(dragHandler_.Get(), [&](auto* h) { h->OnEndDrag(data_); });
      pressOnUI_ = false;
      dragging_ = data_.dragging = false;
      data_.pressed = nullptr;
      pressedRaw_.Reset();
      pressTarget_.Reset();
      clickTarget_.Reset();
      dragTarget_.Reset();
      dragHandler_.Reset();
      UpdateHover(hit);
      return;
    }
  }
}

}  // namespace engine
