/*
 * Builds a looping row inside a scroll view's content and keeps its position in range frame by
 * frame. Building runs as routines spread over frames: SetUp picks the source, then either
 * BuildFromTemplates or CapturePass with RebuildAroundOriginals lays out copies, originals,
 * copies, and RecomputePeriod measures the middle set. LateUpdate compares a signature of the
 * content's children with the last one, schedules a debounced rebuild when it differs, and wraps
 * the position. Keys tie copies to originals across rebuilds, and ready_ holds the wrap back while
 * a row is being rebuilt.
 */
#include "jigsaw/InfiniteLoop.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "jigsaw/PiecePuzzle.h"
#include "jigsaw/PuzzleBoardData.h"
#include "jigsaw/ScrollViewSlot.h"

namespace game {

using engine::GameObject;
using engine::RectTransform;

// ---- markers ----

template <class H>
H* IL_BufferMarker::Target() const {
  GameObject* o = original.Get();
  if (!o) return nullptr;
  // The handler may sit anywhere below the original's root, so the subtree is searched and the
  // first active, enabled match wins.
  std::vector<engine::Component*> all;
  o->GetComponentsInChildren(all, false);
  for (engine::Component* c : all)
    if (auto* h = dynamic_cast<H*>(c); h && c != this && c->IsActiveAndEnabled()) return h;
  return nullptr;
}

// The original's own drag filter decides when it has one; without a filter, having a drag handler
// is enough.
bool IL_BufferMarker::WantsDrag(const engine::PointerEventData& e) const {
  auto* f = Target<engine::IDragFilter>();
  return f ? f->WantsDrag(e) : Target<engine::IDragHandler>() != nullptr;
}
void IL_BufferMarker::OnPointerDown(const engine::PointerEventData& e) {
  if (auto* h = Target<engine::IPointerDownHandler>()) h->OnPointerDown(e);
}
void IL_BufferMarker::OnBeginDrag(const engine::PointerEventData& e) {
  if (auto* h = Target<engine::IBeginDragHandler>()) h->OnBeginDrag(e);
}
void IL_BufferMarker::OnDrag(const engine::PointerEventData& e) {
  if (auto* h = Target<engine::IDragHandler>()) h->OnDrag(e);
}
void IL_BufferMarker::OnEndDrag(const engine::PointerEventData& e) {
  if (auto* h = Target<engine::IEndDragHandler>()) h->OnEndDrag(e);
}

void IL_LabelMirror::Sync() {
  for (auto& [from, to] : labels) {
    engine::Text* a = from.Get();
    engine::Text* b = to.Get();
    if (!a || !b) continue;
    if (b->text() != a->text()) b->SetText(a->text());
    const bool on = a->gameObject()->activeSelf();
    if (b->gameObject()->activeSelf() != on) b->gameObject()->SetActive(on);
  }
}

void IL_ItemKey::Reflect(engine::TypeBuilder<IL_ItemKey>& t) { t.Field("key", &IL_ItemKey::key); }

// ---- keys and copies ----

std::string InfiniteLoop::EnsureKey(RectTransform* r) {
  if (!r) return {};
  auto* k = r->GetComponent<IL_ItemKey>();
  if (!k) k = r->gameObject()->AddComponent<IL_ItemKey>();
  if (k->key.empty()) k->key = NewHexId();
  return k->key;
}

void InfiniteLoop::EnsureKeysOnSequence(const std::vector<RectTransform*>& rs) {
  for (RectTransform* r : rs) EnsureKey(r);
}

bool InfiniteLoop::IsCopy(const GameObject* obj) {
  for (const GameObject* o = obj; o; o = o->parent())
    if (o->GetComponent<IL_BufferMarker>()) return true;
  return false;
}

// Needs a source that already has a key: a source without one gives its copy a fresh key that
// matches no original, and the next CapturePass purges that copy. Returns null when an argument is
// null or the clone fails.
GameObject* InfiniteLoop::CloneWithKeyAndMark(GameObject* source, GameObject* parent) {
  if (!source || !parent) return nullptr;
  GameObject* copy = engine::SceneLoader::Clone(*source, parent);
  if (!copy) return nullptr;
  // A copy only shows: the pieces and slots inside it are the original's, not its own. Their
  // number labels follow the original's (the clone and the original list their pieces alike).
  std::vector<PiecePuzzle*> pieces, originals;
  copy->GetComponentsInChildren(pieces, true);
  source->GetComponentsInChildren(originals, true);
  IL_LabelMirror* mirror = nullptr;
  // Labels are paired by index, and this has to happen before the pieces are destroyed below,
  // because pieceID is read from them.
  for (size_t i = 0; i < pieces.size() && i < originals.size(); ++i) {
    engine::Text* from = originals[i]->pieceID.Get();
    engine::Text* to = pieces[i]->pieceID.Get();
    if (!from || !to || from == to) continue;
    if (!mirror) mirror = copy->AddComponent<IL_LabelMirror>();
    mirror->labels.emplace_back(from, to);
  }
  if (mirror) mirror->Sync();
  for (PiecePuzzle* p : pieces) {
    p->SetEnabled(false);
    engine::Destroy(p);
  }
  std::vector<ScrollViewSlot*> slots;
  copy->GetComponentsInChildren(slots, true);
  for (ScrollViewSlot* s : slots) {
    s->SetEnabled(false);
    engine::Destroy(s);
  }
  auto* key = copy->GetComponent<IL_ItemKey>();
  if (!key) key = copy->AddComponent<IL_ItemKey>();
  const auto* sk = source->GetComponent<IL_ItemKey>();
  key->key = sk && !sk->key.empty() ? sk->key : NewHexId();
  copy->AddComponent<IL_BufferMarker>()->original = engine::Ref<GameObject>(source);
  return copy;
}

// Hits originals and copies alike, but only direct children of the content. When the same key
// comes twice, the second call finds children already marked destroyed and removes nothing.
void InfiniteLoop::PurgeAllInstancesByKey(const std::string& key) {
  RectTransform* c = content.Get();
  if (key.empty() || !c) return;
  int removed = 0;
  for (auto& child : c->gameObject()->children())
    if (auto* k = child->GetComponent<IL_ItemKey>(); k && k->key == key && !child->IsDestroyed()) {
      child->SetActive(false);
      engine::Destroy(child.get());
      ++removed;
    }
  if (logInfo) spdlog::info("[InfiniteLoop] Purged key '{}' (removed {} instance(s)).", key, removed);
}

// ---- lifecycle ----

void InfiniteLoop::OnEnable() {
  setUp_ = engine::StartRoutine(this, SetUp());
  // The event takes the same path as a detected change, so it is debounced too, and ignored while
  // autoRefreshOnChildChange is off.
  if (auto* e = refreshFromContentAndRebuild.Get()) refreshSub_ = e->Listen([this] { OnChildrenChanged(); });
}

void InfiniteLoop::OnDisable() {
  refreshSub_.Reset();
  debounce_.Stop();
  refresh_.Stop();
}

// Mixes the id index and generation of the visible children in order. Multiplying after each XOR
// makes the order count, so adding, removing, hiding or reordering a child changes the result,
// barring a collision.
uint64_t InfiniteLoop::ChildSignature() const {
  RectTransform* c = content.Get();
  if (!c) return 0;
  uint64_t h = 1469598103934665603ull;
  for (auto& child : c->gameObject()->children()) {
    if (child->IsDestroyed() || !child->activeSelf()) continue;
    h = (h ^ child->Id().index) * 1099511628211ull;
    h = (h ^ child->Id().generation) * 1099511628211ull;
  }
  return h;
}

void InfiniteLoop::LateUpdate() {
  const uint64_t sig = ChildSignature();
  if (sig != lastSignature_) {
    lastSignature_ = sig;
    OnChildrenChanged();
  }
  Wrap();
}

void InfiniteLoop::Wrap() {
  RectTransform* c = content.Get();
  if (!ready_ || period_ <= 1 || !c) return;
  const engine::Vec2 pos = c->anchoredPosition();
  const float x = WrappedX(pos.x, period_, bufferCopies);
  if (x != pos.x) c->SetAnchoredPosition({x, pos.y});
}

// Brings x into the one-period range that starts at -period * copies. With period 300 and one copy
// set, x = 10 gives shifted 310, u = 10 and a result of -290; x = -650 gives shifted -350, floor
// -2, u = 250 and a result of -50. Both moves are whole periods, so the row looks the same.
float InfiniteLoop::WrappedX(float x, float period, int copies) {
  if (period <= 1) return x;
  const float k = float(copies), shifted = x + period * k;
  const float u = std::clamp(shifted - period * std::floor(shifted / period), 0.f, period);
  return u - period * k;
}

// Three items 100 wide with spacing 10 and one copy set make nine children: indices 3 to 5 sum to
// 300, the period is 330 and the content moves to x = -330.
void InfiniteLoop::RecomputePeriod() {
  RectTransform* c = content.Get();
  engine::HorizontalLayoutGroup* l = layout.Get();
  const int n = int(ItemList.size()), k = bufferCopies;
  period_ = 0;
  if (n <= 0 || !l || !c) return;
  std::vector<GameObject*> kids;
  for (auto& child : c->gameObject()->children())
    if (!child->IsDestroyed() && child->activeSelf()) kids.push_back(child.get());
  // Indices k * n to k * n + n - 1 are read below, so the leading copies and the originals must be
  // there; otherwise the period stays 0 and Wrap does nothing.
  if (int(kids.size()) < n + n * k) return;
  float sum = 0;
  for (int i = k * n; i < k * n + n; ++i)
    if (auto* r = kids[size_t(i)]->GetComponent<RectTransform>()) sum += r->rect().w;
  // One set of the row repeats every `sum + n spacings` (the layout's padding is only at the row's
  // two ends), so the first original sits at the padding's left edge when the copies are scrolled off.
  period_ = sum + l->spacing * float(n);
  c->SetAnchoredPosition({-(period_ * float(k)), c->anchoredPosition().y});
}

void InfiniteLoop::OnChildrenChanged() {
  // A rebuild changes the children itself, so changes seen while one runs are ignored.
  if (!autoRefreshOnChildChange || !IsActiveAndEnabled() || rebuildInProgress_) return;
  debounce_.Stop();
  debounce_ = engine::StartRoutine(this, Debounce());
}

// Each change restarts this wait. With 0.05 s, changes at 0, 0.03 and 0.06 s lead to one rebuild
// at about 0.11 s.
engine::Routine InfiniteLoop::Debounce() {
  co_await engine::WaitForSeconds(refreshDebounce);
  RefreshFromContentAndRebuild();
}

void InfiniteLoop::RefreshFromContentAndRebuild() {
  if (!IsActiveAndEnabled()) return;
  refresh_ = engine::StartRoutine(this, RefreshAfterFrame());
}

engine::Routine InfiniteLoop::RefreshAfterFrame() {
  co_await engine::NextFrame();
  co_await CapturePass(false);
}

// ---- building ----

namespace {
// Runs the layout at once instead of waiting for the UI's own turn, because RecomputePeriod reads
// the widths it yields.
void LayoutNow() {
  engine::UISystem::MarkLayoutDirty();
  if (auto* ui = engine::UISystem::Current()) ui->Layout();
}
}  // namespace

engine::Routine InfiniteLoop::SetUp() {
  engine::ScrollRect* s = scrollRect.Get();
  if (!s || !viewport.Get() || !content.Get() || !layout.Get()) {
    spdlog::warn("[InfiniteLoop] a reference or the horizontal layout is missing; nothing loops");
    co_return;
  }
  s->horizontal = true;
  s->vertical = false;
  if (forceUnrestricted) s->movementType = engine::MovementType::Unrestricted;
  // Anchors and pivot at the top left make anchoredPosition.x the offset of the row's left edge,
  // which RecomputePeriod and WrappedX count from.
  content.Get()->SetAnchors({0, 1}, {0, 1});
  content.Get()->SetPivot({0, 1});
  // A filled list serves as templates to clone; an empty one means the content's present children
  // are the items.
  if (!ItemList.empty()) {
    std::vector<RectTransform*> rs;
    for (auto& r : ItemList) rs.push_back(r.Get());
    EnsureKeysOnSequence(rs);
    co_await BuildFromTemplates();
  } else {
    co_await CapturePass(false);
  }
}

engine::Routine InfiniteLoop::BuildFromTemplates() {
  RectTransform* c = content.Get();
  ready_ = false;
  for (size_t i = c->gameObject()->children().size(); i-- > 0;) {
    GameObject* child = c->gameObject()->children()[i].get();
    child->SetActive(false);
    engine::Destroy(child);
  }
  co_await engine::NextFrame();
  LayoutNow();
  auto set = [&](bool original) {
    for (auto& r : ItemList)
      if (RectTransform* t = r.Get()) {
        if (original) {
          GameObject* o = engine::SceneLoader::Clone(*t->gameObject(), c->gameObject());
          if (o) EnsureKey(o->GetComponent<RectTransform>());
        } else {
          CloneWithKeyAndMark(t->gameObject(), c->gameObject());
        }
      }
  };
  // Sibling order is row order: with items A and B and one copy set the content reads A' B' A B A'
  // B', and RecomputePeriod expects the originals to start at index k * n = 2.
  for (int i = 0; i < bufferCopies; ++i) set(false);
  set(true);
  for (int i = 0; i < bufferCopies; ++i) set(false);
  co_await engine::NextFrame();
  LayoutNow();
  co_await engine::NextFrame();
  RecomputePeriod();
  ready_ = true;
  ++rebuilds;
  lastSignature_ = ChildSignature();
  if (logInfo) spdlog::info("[InfiniteLoop] BuildBuffers -> children={}, originals={}, period={:.2f}", c->gameObject()->children().size(), ItemList.size(), period_);
}

engine::Routine InfiniteLoop::CapturePass(bool nested) {
  RectTransform* c = content.Get();
  if (!c || (rebuildInProgress_ && !nested)) co_return;
  ready_ = false;
  rebuildInProgress_ = true;
  co_await engine::NextFrame();
  std::vector<GameObject*> originals;
  std::vector<std::string> originalKeys, bufferKeys;
  for (auto& child : c->gameObject()->children()) {
    if (child->IsDestroyed() || !child->activeInHierarchy() || !child->GetComponent<RectTransform>()) continue;
    // Marked children are copies and give only their key; the rest are originals, which receive a
    // key on their first pass.
    if (!child->GetComponent<IL_BufferMarker>()) {
      originals.push_back(child.get());
      originalKeys.push_back(EnsureKey(child->GetComponent<RectTransform>()));
    } else if (auto* k = child->GetComponent<IL_ItemKey>()) {
      bufferKeys.push_back(k->key);
    }
  }
  bool purged = false;
  // A copy whose key no original has belongs to an item that has left the visible row.
  for (const std::string& key : bufferKeys)
    if (std::find(originalKeys.begin(), originalKeys.end(), key) == originalKeys.end()) {
      PurgeAllInstancesByKey(key);
      purged = true;
    }
  // After a purge the content is read again a frame later. The nested pass does the rebuild;
  // secondPassRunning_ is set by then, so it cannot start a third.
  if (purged && !secondPassRunning_ && recursionDepth_ < MAX_RECURSION_DEPTH) {
    ++recursionDepth_;
    secondPassRunning_ = true;
    co_await engine::NextFrame();
    co_await CapturePass(true);
    secondPassRunning_ = false;
    --recursionDepth_;
    rebuildInProgress_ = false;
    co_return;
  }
  recursionDepth_ = 0;
  if (originals.empty()) {
    spdlog::warn("[InfiniteLoop] No ORIGINAL items to build from.");
    rebuildInProgress_ = false;
    lastSignature_ = ChildSignature();
    co_return;
  }
  ItemList.clear();
  for (GameObject* o : originals) ItemList.emplace_back().Set(o->GetComponent<RectTransform>());
  co_await RebuildAroundOriginals(originals);
  rebuildInProgress_ = false;
}

engine::Routine InfiniteLoop::RebuildAroundOriginals(std::vector<GameObject*> originals) {
  RectTransform* c = content.Get();
  // The originals wait in an inactive holder beside the content, so the clearing loop below hits
  // only what stayed behind: old copies and children the capture skipped.
  GameObject* holder = c->gameObject()->parent()->CreateChild("__IL_CacheRoot__");
  holder->AddComponent<RectTransform>();
  holder->SetActive(false);
  for (GameObject* o : originals) o->SetParent(holder);
  for (auto& child : c->gameObject()->children()) {
    child->SetActive(false);
    engine::Destroy(child.get());
  }
  co_await engine::NextFrame();
  LayoutNow();
  std::vector<engine::Ref<GameObject>> kept;
  for (GameObject* o : originals) kept.emplace_back(o);
  auto copies = [&] {
    for (auto& o : kept)
      if (o.Get()) CloneWithKeyAndMark(o.Get(), c->gameObject());
  };
  for (int i = 0; i < bufferCopies; ++i) copies();
  for (auto& o : kept)
    if (o.Get()) o.Get()->SetParent(c->gameObject());
  for (int i = 0; i < bufferCopies; ++i) copies();
  // The holder goes only after the originals have moved back; destroying it earlier would take
  // them with it.
  engine::Destroy(holder);
  co_await engine::NextFrame();
  LayoutNow();
  co_await engine::NextFrame();
  RecomputePeriod();
  ready_ = true;
  ++rebuilds;
  // Records the row just built; otherwise the next LateUpdate would take the new copies for a
  // change and rebuild again.
  lastSignature_ = ChildSignature();
  if (logInfo)
    spdlog::info("[InfiniteLoop] RebuildAroundOriginals -> children={}, originals={}, period={:.2f}", c->gameObject()->children().size(),
                 ItemList.size(), period_);
}

void InfiniteLoop::Reflect(engine::TypeBuilder<InfiniteLoop>& t) {
  t.Field("scrollRect", &InfiniteLoop::scrollRect)
      .Field("viewport", &InfiniteLoop::viewport)
      .Field("content", &InfiniteLoop::content)
      .Field("layout", &InfiniteLoop::layout)
      .Field("bufferCopies", &InfiniteLoop::bufferCopies)
      .Field("forceUnrestricted", &InfiniteLoop::forceUnrestricted)
      .Field("logInfo", &InfiniteLoop::logInfo)
      .Field("autoRefreshOnChildChange", &InfiniteLoop::autoRefreshOnChildChange)
      .Field("refreshDebounce", &InfiniteLoop::refreshDebounce)
      .Field("refreshFromContentAndRebuild", &InfiniteLoop::refreshFromContentAndRebuild)
      .Field("ItemList", &InfiniteLoop::ItemList);
}

}  // namespace game
