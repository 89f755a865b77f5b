#include "engine/reflect/Registry.h"
#include "scene/spawn/SpawnManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/scene/SceneLoader.h"

namespace game {

void SpawnManager::Reflect(engine::TypeBuilder<SpawnManager>& t) {
  t.Base<SceneEntity>();
  t.Field("onRentRequest", &SpawnManager::onRentRequest)
      .Field("onRentResponse", &SpawnManager::onRentResponse)
      .Field("onReturnRequest", &SpawnManager::onReturnRequest)
      .Field("onReturnAllEvent", &SpawnManager::onReturnAllEvent)
      .Field("prewarmCount", &SpawnManager::prewarmCount);
  t.Method("ReturnAll", &SpawnManager::ReturnAll);
}

// The keeper listens from its creation to its destruction, whether or not it is active.
void SpawnManager::Awake() {
  SceneEntity::Awake();
  if (SubscribedUntilDestroy()) return;
  using Typed = SceneObjectGameEvent::TypedCallback;
  using Plain = GameEvent::Callback;
  if (SceneObjectGameEvent* e = onRentRequest.Get()) KeepUntilDestroy(e->AddListener(Typed::Bind<&SpawnManager::OnRent>(this)));
  if (SceneObjectGameEvent* e = onReturnRequest.Get()) KeepUntilDestroy(e->AddListener(Typed::Bind<&SpawnManager::OnReturn>(this)));
  if (GameEvent* e = onReturnAllEvent.Get()) KeepUntilDestroy(e->AddListener(Plain::Bind<&SpawnManager::ReturnAll>(this)));
}

SpawnManager::Pool* SpawnManager::PoolOf(engine::ObjectId templ) {
  for (Pool& p : pools_)
    if (p.templ == templ) return &p;
  return nullptr;
}

engine::GameObject* SpawnManager::Make(engine::GameObject* templ, Pool& pool) {
  engine::GameObject* instance = engine::SceneLoader::Clone(*templ, gameObject());
  if (!instance) {
    spdlog::warn("[SpawnManager] could not make an instance of '{}'", templ->Name());
    return nullptr;
  }
  instance->SetActive(false);
  ++pool.made;
  return instance;
}

void SpawnManager::Rent(engine::GameObject* templ) {
  if (!templ || templ->IsDestroyed()) return;
  Pool* pool = PoolOf(templ->Id());
  if (!pool) {
    pools_.push_back(Pool{templ->Id(), {}, 0});
    pool = &pools_.back();
    // A stream asks for one instance after another for the whole level: made up front, they are
    // reused from the first request on. Too many for any scene is refused as a bad file.
    constexpr int32_t kMaxPrewarm = 10000;
    const int32_t ahead = std::clamp(prewarmCount, 0, kMaxPrewarm);
    if (prewarmCount > kMaxPrewarm)
      spdlog::warn("[SpawnManager] prewarmCount {} is more than any scene holds; making {}", prewarmCount, kMaxPrewarm);
    pool->free.reserve(size_t(ahead));
    // Room for every pool's instances out at once (the pools made before this one included).
    aheadTotal_ += size_t(ahead) + 1;
    rented_.reserve(std::max(aheadTotal_, rented_.size() + size_t(ahead) + 1));
    for (int32_t i = 0; i < ahead; ++i)
      if (engine::GameObject* made = Make(templ, *pool)) pool->free.emplace_back(made);
  }
  engine::GameObject* instance = nullptr;
  while (!pool->free.empty() && !instance) {
    engine::GameObject* candidate = pool->free.back().Get();
    pool->free.pop_back();
    if (candidate && !candidate->IsDestroyed()) instance = candidate;
  }
  if (!instance && !(instance = Make(templ, *pool))) return;
  // The position is the requester's to set; the scale goes back to one (a gate may have shrunk it).
  instance->transform().SetLocalScale({1, 1});
  instance->SetActive(true);
  // Records of instances destroyed while out (never returned) go before the list would grow.
  if (rented_.size() == rented_.capacity())
    std::erase_if(rented_, [](const Record& r) { return engine::Object::IsGone(r.instance.Id()); });
  rented_.push_back(Record{instance, templ->Id()});
  if (onRentResponse) onRentResponse->Raise(instance);
}

void SpawnManager::Return(engine::GameObject* instance) {
  if (!instance) return;
  for (size_t i = 0; i < rented_.size(); ++i) {
    if (rented_[i].instance.Get() != instance) continue;
    const engine::ObjectId templ = rented_[i].templ;
    rented_.erase(rented_.begin() + std::ptrdiff_t(i));
    Pool* pool = PoolOf(templ);
    if (pool && !instance->IsDestroyed() && instance->activeInHierarchy()) {
      instance->SetActive(false);
      pool->free.emplace_back(instance);
    }
    return;
  }
  instance->SetActive(false);
}

void SpawnManager::ReturnAll() {
  std::vector<engine::Ref<engine::GameObject>> copy;
  copy.reserve(rented_.size());
  for (const Record& r : rented_) copy.push_back(r.instance);
  for (auto& r : copy)
    if (engine::GameObject* o = r.Get(); o && !o->IsDestroyed()) Return(o);
  // Records of instances destroyed meanwhile go too.
  std::erase_if(rented_, [](const Record& r) { return !r.instance.Get() || r.instance.Get()->IsDestroyed(); });
}

size_t SpawnManager::InstanceCount() const {
  size_t n = 0;
  for (const Pool& p : pools_) n += p.made;
  return n;
}

size_t SpawnManager::InstanceCount(const engine::GameObject* templ) const {
  for (const Pool& p : pools_)
    if (templ && p.templ == templ->Id()) return p.made;
  return 0;
}

size_t SpawnManager::RentedCount(const engine::GameObject* templ) const {
  size_t n = 0;
  for (const Record& r : rented_) n += templ && r.templ == templ->Id() ? 1 : 0;
  return n;
}

void SpawnManager::OnDestroy() {
  DropUntilDestroy();  // no request reaches the pools being torn down
  for (Pool& p : pools_)
    for (auto& r : p.free)
      if (engine::GameObject* o = r.Get()) engine::Destroy(o);
  pools_.clear();
  rented_.clear();
  aheadTotal_ = 0;
  SceneEntity::OnDestroy();
}

}  // namespace game
