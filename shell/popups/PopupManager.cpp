/*
 * Carries a show request from a type or a type name to a visible popup. ShowOf asks GetOrCreate
 * for the instance, which is reused, built from a template or delivered later by the asset pack
 * loader, and then applies the show option. Showing popups sit in popupStack, which decides
 * Current and the sorting orders. Enqueued requests wait in popupQueue, and the OnClosed event of
 * the queued popup on screen pulls the next one. Delayed callbacks reach the manager through a Ref
 * and check it first, because the manager may be gone by then. The register at the end maps names
 * to managers.
 */
#include "shell/popups/PopupManager.h"

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"

namespace game {
namespace {

// Runs `fn` at the next tween step on unscaled time, so it also happens while the game is paused.
void RunSoon(engine::Object* owner, std::function<void()> fn) {
  engine::TweenHandle h = engine::Tween::DelayedCall(owner, 0, std::move(fn));
  h.SetUpdate(true);
}

// The loader is shared by all managers. Returning a reference to the function-local static lets
// SetAssetPackLoader replace it in place. With the default loader the key "InfoPopup" builds
// "prefabs/popups/InfoPopup".
PopupManagerBase::TemplateLoader& AssetPackLoader() {
  static PopupManagerBase::TemplateLoader loader = [](const std::string& key, PopupManagerBase::TemplateDelivery deliver) {
    RunSoon(nullptr, [key, deliver = std::move(deliver)] { deliver(engine::SceneLoader::BuildPrefab("prefabs/popups/" + key)); });
  };
  return loader;
}

}  // namespace

// ---- showing ----

PopupTask PopupManagerBase::ShowOf(std::type_index type, const std::string& typeKey, Picker pick, bool isAnimatedShow,
                                   bool isAnimatedHide, std::any data, PopupShowOption option) {
  PopupTask task;
  engine::Ref<PopupManagerBase> self(this);
  // The callback runs before GetOrCreate returns when the instance exists or is built in, and
  // later when a loader delivers it later. The returned task can therefore already be complete.
  GetOrCreate(type, typeKey, pick,
              [self, task, isAnimatedShow, isAnimatedHide, data = std::move(data), option](PopupBase* popup) mutable {
                PopupManagerBase* m = self.Get();
                // Without a popup the wait still has to end, or a routine awaiting the task would
                // hang.
                if (!m || !popup) {
                  if (!task.IsSet()) task.SetResult();
                  return;
                }
                // Runs when the popup has finished opening, not when it closes, so awaiting a show
                // does not wait for the player's answer.
                auto done = [self, task]() mutable {
                  if (PopupManagerBase* mm = self.Get()) mm->TryUpdateCurrent();
                  if (!task.IsSet()) task.SetResult();
                };
                switch (option) {
                  case PopupShowOption::DismissCurrent:
                  case PopupShowOption::PauseCurrent: {
                    // The current popup makes way and the requested one shows at once, so the
                    // caller's wait always ends, also when nothing was showing.
                    PopupBase* current = m->Current();
                    // A request for the popup that is already on top must not dismiss or pause
                    // that same popup; it is simply shown again.
                    if (current && current != popup) {
                      if (option == PopupShowOption::DismissCurrent)
                        m->Dismiss(current);
                      else
                        m->Pause(current);
                    }
                    m->ShowNow(popup, isAnimatedShow, isAnimatedHide, data, std::move(done));
                    break;
                  }
                  case PopupShowOption::DismissAll:
                    // This also drops the queue, and it may start hiding the requested popup
                    // itself. Show then ends that hide before it opens the popup again.
                    m->DismissAll();
                    m->ShowNow(popup, isAnimatedShow, isAnimatedHide, data, std::move(done));
                    break;
                  case PopupShowOption::Enqueue:
                    // The completion travels with the request, so the caller's wait covers the
                    // time in the queue as well as the opening.
                    m->popupQueue.push_back(QueuedPopup{engine::Ref<PopupBase>(popup), isAnimatedShow, isAnimatedHide,
                                                        std::move(data), std::move(done)});
                    m->TryRunQueue();
                    break;
                  default:
                    m->ShowNow(popup, isAnimatedShow, isAnimatedHide, data, std::move(done));
                    break;
                }
              });
  return task;
}

namespace {
// The popup component of `obj` whose registered type is `info`, or nullptr.
PopupBase* PopupOfType(engine::GameObject* obj, const engine::TypeInfo* info) {
  if (!obj) return nullptr;
  // The comparison uses the registered type of the actual object, so a popup derived from the
  // wanted type does not match.
  for (const auto& c : obj->components())
    if (auto* p = dynamic_cast<PopupBase*>(c.get()); p && engine::Registry::Get().Of(typeid(*p)) == info) return p;
  return nullptr;
}
// Picker for ShowByTypeName, which finds or builds the popup itself before it calls ShowOf. It
// accepts no object, so nothing is adopted through it.
PopupBase* AlreadyPicked(engine::GameObject*) { return nullptr; }
}  // namespace

// popupDict is keyed by C++ type while the caller has only a name, so the instances are searched
// by their registered type. Entries whose popup was destroyed are skipped.
PopupBase* PopupManagerBase::GetPopupByTypeName(const std::string& typeName) const {
  const engine::TypeInfo* info = engine::Registry::Get().Find(typeName);
  if (!info) return nullptr;
  for (const auto& [type, ref] : popupDict)
    if (PopupBase* p = ref.Get(); p && engine::Registry::Get().Of(typeid(*p)) == info) return p;
  return nullptr;
}

// Takes ownership of the built object. Without a matching popup the object is destroyed on return;
// otherwise it moves under Root, and the plain pointer stays valid because only the ownership
// moves. The entry is keyed by the popup's actual type, so a later Show of exactly that type finds
// this instance.
PopupBase* PopupManagerBase::AdoptNamed(const engine::TypeInfo* info, std::unique_ptr<engine::GameObject> built) {
  PopupBase* popup = PopupOfType(built.get(), info);
  if (!popup) return nullptr;
  Root()->AddChild(std::move(built));
  popup->Initialize(this);
  popupDict[std::type_index(typeid(*popup))] = engine::Ref<PopupBase>(popup);
  return popup;
}

PopupTask PopupManagerBase::ShowByTypeName(const std::string& typeName, bool isAnimatedShow, bool isAnimatedHide,
                                           std::any data, PopupShowOption option) {
  const engine::TypeInfo* info = engine::Registry::Get().Find(typeName);
  const engine::TypeInfo* popupInfo = engine::Registry::Get().Of<PopupBase>();
  // A task that is already complete, so callers can await a refused request like any other.
  auto nothing = [] {
    PopupTask t;
    t.SetResult();
    return t;
  };
  if (!info || !popupInfo || !info->IsA(popupInfo)) {
    spdlog::warn("[PopupManager] '{}' is not a popup type of this build; nothing shown", typeName);
    return nothing();
  }
  if (PopupBase* p = GetPopupByTypeName(typeName))
    return ShowOf(typeid(*p), typeName, &AlreadyPicked, isAnimatedShow, isAnimatedHide, std::move(data), option);
  if (loadMode == PopupLoadMode::BuiltIn) {
    // A template's type is known only after building it, so templates are built in list order and
    // the ones that do not match are destroyed again. If the third key matches, two objects are
    // built and discarded first.
    for (const std::string& key : popupTemplates) {
      std::unique_ptr<engine::GameObject> built = engine::SceneLoader::BuildPrefab(key);
      if (!PopupOfType(built.get(), info)) continue;
      // Cannot be null here, because PopupOfType has just found the popup in the same object.
      PopupBase* p = AdoptNamed(info, std::move(built));
      return ShowOf(typeid(*p), typeName, &AlreadyPicked, isAnimatedShow, isAnimatedHide, std::move(data), option);
    }
    spdlog::warn("[PopupManager] '{}' has no template for '{}'; nothing shown", Name(), typeName);
    return nothing();
  }
  PopupTask task;
  engine::Ref<PopupManagerBase> self(this);
  AssetPackLoader()(typeName, [self, info, typeName, task, isAnimatedShow, isAnimatedHide, data = std::move(data),
                               option](std::unique_ptr<engine::GameObject> built) mutable {
    PopupManagerBase* m = self.Get();
    // Another request may have created this popup while the load was running. That instance is
    // then used and the delivered object is dropped.
    PopupBase* p = m && !m->IsDestroyed() ? m->GetPopupByTypeName(typeName) : nullptr;
    if (m && !m->IsDestroyed() && !p && built) p = m->AdoptNamed(info, std::move(built));
    if (!p) {
      if (!task.IsSet()) task.SetResult();
      return;
    }
    (void)m->ShowOf(typeid(*p), typeName, &AlreadyPicked, isAnimatedShow, isAnimatedHide, std::move(data), option);
    if (!task.IsSet()) task.SetResult();
  });
  return task;
}

void PopupManagerBase::ShowNow(PopupBase* popup, bool isAnimatedShow, bool isAnimatedHide, const std::any& data,
                               std::function<void()> onComplete) {
  // The popup is pushed before Show, because an instant show runs its completion inside that call
  // and the completion prunes the stack. A popup already in the stack keeps its position, so there
  // are no duplicates.
  if (!InStack(popup)) popupStack.emplace_back(popup);
  // Orders are set before Show, so the popup has its place from the first frame it is visible.
  RefreshOrders();
  popup->Show(isAnimatedShow, isAnimatedHide, data, std::move(onComplete));
}

// ---- instances ----

PopupBase* PopupManagerBase::Find(std::type_index type) const {
  auto it = popupDict.find(type);
  return it == popupDict.end() ? nullptr : it->second.Get();
}

// Hands the instance to `then`, or nullptr when none can be made, so callers need to handle only
// these two outcomes.
void PopupManagerBase::GetOrCreate(std::type_index type, const std::string& typeKey, Picker pick,
                                   std::function<void(PopupBase*)> then) {
  if (PopupBase* existing = Find(type)) return then(existing);
  switch (loadMode) {
    case PopupLoadMode::BuiltIn:
      for (const std::string& key : popupTemplates) {
        std::unique_ptr<engine::GameObject> built = engine::SceneLoader::BuildPrefab(key);
        if (built && pick(built.get())) return then(Adopt(type, std::move(built), pick));
      }
      spdlog::debug("[PopupManager] '{}' has no template for '{}'", Name(), typeKey);
      return then(nullptr);
    case PopupLoadMode::AssetPack: {
      if (typeKey.empty()) {
        spdlog::error("[PopupManager] a popup type without a registered name cannot be loaded by key");
        return then(nullptr);
      }
      engine::Ref<PopupManagerBase> self(this);
      // Requests made for one type while its first load is still running each ask the loader. The
      // first delivery is adopted; a later one finds that instance and its own object is
      // discarded.
      AssetPackLoader()(typeKey, [self, type, pick, then](std::unique_ptr<engine::GameObject> built) {
        PopupManagerBase* m = self.Get();
        if (!m || m->IsDestroyed() || !built) return then(nullptr);
        if (PopupBase* existing = m->Find(type)) return then(existing);  // an earlier load won
        then(pick(built.get()) ? m->Adopt(type, std::move(built), pick) : nullptr);
      });
      return;
    }
  }
  then(nullptr);
}

// Callers must have checked that `pick` accepts the object, since its result is used without a
// test. The entry is keyed by the requested type, the same key Find uses. Root's child list owns
// the object, and popupDict only refers to it.
PopupBase* PopupManagerBase::Adopt(std::type_index type, std::unique_ptr<engine::GameObject> built, Picker pick) {
  PopupBase* popup = pick(built.get());
  Root()->AddChild(std::move(built));
  popup->Initialize(this);
  popupDict[type] = engine::Ref<PopupBase>(popup);
  return popup;
}

engine::GameObject* PopupManagerBase::Root() const {
  if (engine::GameObject* r = root.Get()) return r;
  return gameObject();
}

// ---- the stack ----

bool PopupManagerBase::InStack(const PopupBase* popup) const {
  for (const auto& r : popupStack)
    if (r.Get() == popup) return true;
  return false;
}

void PopupManagerBase::RemoveFromStack(const PopupBase* popup) {
  // Passing nullptr removes the entries whose popup has been destroyed, because their Ref also
  // yields null. OnQueuedClosed relies on this when the closed popup no longer exists.
  std::erase_if(popupStack, [popup](const engine::Ref<PopupBase>& r) { return r.Get() == popup; });
}

std::vector<PopupBase*> PopupManagerBase::Stack() const {
  std::vector<PopupBase*> out;
  for (const auto& r : popupStack)
    if (PopupBase* p = r.Get()) out.push_back(p);
  return out;
}

// Prunes from the top only. Active, closed, closed becomes just active, while a closed entry below
// an active one stays until it reaches the top. A popup playing its hide animation is still active
// and so still counts.
void PopupManagerBase::TryUpdateCurrent() {
  while (!popupStack.empty()) {
    PopupBase* top = popupStack.back().Get();
    if (top && top->gameObject()->activeSelf()) break;
    popupStack.pop_back();
  }
  RefreshOrders();
}

PopupBase* PopupManagerBase::Current() {
  TryUpdateCurrent();
  return popupStack.empty() ? nullptr : popupStack.back().Get();
}

// With a manager canvas order of 100, three popups get 100, 101 and 102. A destroyed entry still
// uses up its number, which leaves a gap but keeps the sequence. Without a canvas, as before
// Awake, nothing is changed.
void PopupManagerBase::RefreshOrders() {
  engine::Canvas* c = canvas_.Get();
  if (!controlPopupSortingOrder || !c) return;
  int i = 0;
  for (const auto& r : popupStack) {
    if (PopupBase* p = r.Get()) p->SetOrder(c->sortingOrder + i);
    ++i;
  }
}

void PopupManagerBase::Dismiss(PopupBase* popup) {
  if (!popup || !InStack(popup)) return;
  // Leaving the stack before the hide begins makes Current() report the next popup at once, and a
  // second Dismiss during the hide animation returns early because the popup is no longer in the
  // stack.
  RemoveFromStack(popup);
  RefreshOrders();
  engine::Ref<PopupManagerBase> self(this);
  popup->Dismiss([self] {
    if (PopupManagerBase* m = self.Get()) m->TryUpdateCurrent();
  });
}

// Keeps the stack like Dismiss, but the popup's OnClosed is not raised and its listeners stay
// attached.
void PopupManagerBase::Pause(PopupBase* popup) {
  if (!popup || !InStack(popup)) return;
  RemoveFromStack(popup);
  RefreshOrders();
  engine::Ref<PopupManagerBase> self(this);
  popup->Pause([self] {
    if (PopupManagerBase* m = self.Get()) m->TryUpdateCurrent();
  });
}

void PopupManagerBase::DismissCurrent() {
  PopupBase* current = Current();
  if (!current) return;
  engine::Ref<PopupManagerBase> self(this);
  // Unlike Dismiss, the popup stays in the stack while it hides. By the time the completion runs
  // its object is inactive, and TryUpdateCurrent then pops it.
  current->Dismiss([self] {
    if (PopupManagerBase* m = self.Get()) m->TryUpdateCurrent();
  });
}

void PopupManagerBase::DismissAll() {
  // The queue goes first: a queued popup closing below must not pull the next request onto the
  // screen while everything is being cleared.
  std::deque<QueuedPopup> dropped;
  dropped.swap(popupQueue);
  // With the listener gone, dismissing the queued popup below no longer calls OnQueuedClosed.
  DropQueueHandler();
  // Reset by hand, since the close that would normally move the queue on is no longer listened to;
  // otherwise later Enqueue requests would never start.
  isQueueProcessing = false;
  const std::vector<engine::Ref<PopupBase>> showing = popupStack;  // dismissals may change the stack
  for (const auto& r : showing) {
    PopupBase* p = r.Get();
    if (!p || !p->IsActiveAndEnabled()) continue;
    engine::Ref<PopupBase> ref(p);
    // As with Close, the closed listeners are removed once they have been told.
    p->Dismiss([ref] {
      if (PopupBase* q = ref.Get()) q->ClearEvent();
    });
  }
  // Emptied at once, even if hide animations are still running, so a popup shown right afterwards
  // starts again at the canvas's own order.
  popupStack.clear();
  RefreshOrders();
  // Nobody will show the dropped requests: end their callers' waits.
  for (QueuedPopup& q : dropped)
    if (q.OnComplete) q.OnComplete();
}

// ---- the queue ----

void PopupManagerBase::TryRunQueue() {
  // The flag stays set from the moment a queued popup is shown until the queue runs dry. Of three
  // requests made in a row the first shows at once, and the other two wait for the close before
  // them.
  if (isQueueProcessing || popupQueue.empty()) return;
  ShowNextQueued();
}

void PopupManagerBase::DropQueueHandler() {
  queueClosedSub_.Reset();
  queueShowing_.Reset();
}

// Shows the first waiting popup that still exists. Requests whose popup was destroyed are passed
// over, and their callers' waits are ended.
void PopupManagerBase::ShowNextQueued() {
  while (!popupQueue.empty()) {
    PopupBase* popup = popupQueue.front().Popup.Get();
    if (!popup) {  // destroyed while it waited
      QueuedPopup gone = std::move(popupQueue.front());
      popupQueue.pop_front();
      if (gone.OnComplete) gone.OnComplete();
      continue;
    }
    // Set before Show, so a request enqueued from one of the show callbacks is only appended and
    // does not start a second popup.
    isQueueProcessing = true;
    // Moved into a local before Show, which receives Data by reference; callbacks may change the
    // queue without invalidating it.
    QueuedPopup next = std::move(popupQueue.front());
    popupQueue.pop_front();
    if (!InStack(popup)) popupStack.emplace_back(popup);
    RefreshOrders();
    engine::Ref<PopupManagerBase> self(this);
    queueShowing_ = engine::Ref<PopupBase>(popup);
    // Listening begins before Show, so a popup that is closed from its own show callbacks still
    // advances the queue.
    queueClosedSub_ = popup->OnClosed.Listen([self] {
      if (PopupManagerBase* m = self.Get()) m->OnQueuedClosed();
    });
    popup->Show(next.IsAnimatedShow, next.IsAnimatedHide, next.Data, std::move(next.OnComplete));
    return;
  }
  isQueueProcessing = false;
}

// Runs inside the OnClosed raise of the popup that is closing: its object is already inactive, but
// the completion of its dismissal has not run yet.
void PopupManagerBase::OnQueuedClosed() {
  // Read before DropQueueHandler, which resets queueShowing_.
  PopupBase* closed = queueShowing_.Get();
  // This removes the very listener that is running. That works because PopupEvent::Invoke calls a
  // copy of its entries.
  DropQueueHandler();
  RemoveFromStack(closed);
  RefreshOrders();
  // The same popup queued again is shown once its close has fully finished: the close's own
  // completion (Close clears the closed listeners) would otherwise remove the new queue listener.
  if (!popupQueue.empty() && popupQueue.front().Popup.Get() == closed) {
    // isQueueProcessing stays true through this delay, so a request enqueued meanwhile waits its
    // turn.
    engine::Ref<PopupManagerBase> self(this);
    RunSoon(this, [self] {
      if (PopupManagerBase* m = self.Get()) m->ShowNextQueued();
    });
    return;
  }
  ShowNextQueued();
}

// ---- lifecycle and registration ----

void PopupManagerBase::SetAssetPackLoader(TemplateLoader loader) {
  // An empty loader is ignored and the current one stays in use.
  if (loader) AssetPackLoader() = std::move(loader);
}

void PopupManagerBase::Awake() {
  SceneEntity::Awake();
  // The canvas on the manager's own object gives the base sorting order. Without one,
  // RefreshOrders leaves the popups' orders alone.
  canvas_ = engine::Ref<engine::Canvas>(gameObject()->GetComponent<engine::Canvas>());
}

void PopupManagerBase::Reflect(engine::TypeBuilder<PopupManagerBase>& t) {
  t.Base<SceneEntity>();
  t.Field("loadMode", &PopupManagerBase::loadMode)
      .Field("root", &PopupManagerBase::root)
      .Field("popupTemplates", &PopupManagerBase::popupTemplates)
      .Field("controlPopupSortingOrder", &PopupManagerBase::controlPopupSortingOrder);
  t.Method("DismissCurrent", &PopupManagerBase::DismissCurrent).Method("DismissAll", &PopupManagerBase::DismissAll);
}

void PopupManager::Awake() {
  PopupManagerBase::Awake();
  if (managerType == EPopupManagerType::None) {
    spdlog::warn("[PopupManager] '{}' has no manager type; it is not registered", gameObject()->Path());
    return;
  }
  // The name is kept because managerType is a public field that may change later, and OnDestroy
  // must remove the key that was actually registered.
  registeredAs_ = PopupManagerName(managerType);
  PopupManagerRegister::Register(registeredAs_, this);
}

void PopupManager::OnDestroy() {
  PopupManagerBase::OnDestroy();
  // Empty when Awake registered nothing, so there is nothing to remove.
  if (!registeredAs_.empty()) PopupManagerRegister::Unregister(registeredAs_, this);
}

void PopupManager::Reflect(engine::TypeBuilder<PopupManager>& t) {
  t.Base<PopupManagerBase>();
  t.Field("managerType", &PopupManager::managerType);
}

namespace {
std::map<std::string, engine::Ref<PopupManagerBase>>& Managers() {
  static std::map<std::string, engine::Ref<PopupManagerBase>> managers;
  return managers;
}
}  // namespace

void PopupManagerRegister::Register(const std::string& key, PopupManagerBase* controller) {
  auto& m = Managers();
  if (m.contains(key)) spdlog::warn("PopupManager '" + key + "' is already registered. Overwriting.");
  m[key] = engine::Ref<PopupManagerBase>(controller);
}

void PopupManagerRegister::Unregister(const std::string& key) { Managers().erase(key); }

void PopupManagerRegister::Unregister(const std::string& key, const PopupManagerBase* controller) {
  auto& m = Managers();
  auto it = m.find(key);
  if (it == m.end()) return;
  PopupManagerBase* held = it->second.Get();
  // An entry whose manager no longer exists is removed too, whichever manager asks.
  if (held == controller || !held) m.erase(it);
}

// An entry whose manager is gone counts as absent. Unlike Get, this logs nothing, so it suits
// callers for whom a missing manager is normal.
bool PopupManagerRegister::Has(const std::string& key) {
  auto& m = Managers();
  auto it = m.find(key);
  return it != m.end() && it->second.Get();
}

PopupManagerBase* PopupManagerRegister::Get(const std::string& key) {
  auto& m = Managers();
  auto it = m.find(key);
  PopupManagerBase* found = it == m.end() ? nullptr : it->second.Get();
  if (!found) spdlog::error("PopupManager '" + key + "' not found.");
  return found;
}

// A manager destroyed after this finds no entry under its name, and its Unregister simply returns.
void PopupManagerRegister::Clear() { Managers().clear(); }

}  // namespace game
