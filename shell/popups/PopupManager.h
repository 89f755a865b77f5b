#pragma once
// Popup managers. A manager owns one layer of popups (a canvas): it creates each popup type once on
// first use (then reuses it), keeps the showing popups in a stack whose order is their drawing
// order (manager canvas order + position), and runs a queue for popups that wait for each other.
// Managers register by name ("Menu", "GamePlay", "Overlay") so any component can find its layer.
//
//   PopupManagerBase* menu = PopupManagerRegister::Get("Menu");
//   if (menu) menu->Show<InfoPopup>(true, true, InfoPopupData{...}, PopupShowOption::DoNothing);
//
// Show returns a completion the caller may poll or co_await in a routine; it completes when the
// request has been carried out (see PopupShowOption). Everything runs on the main thread.
#include <any>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/reflect/Registry.h"
#include "engine/routine/Routine.h"
#include "shell/popups/PopupBase.h"
#include "shell/popups/PopupTypes.h"

namespace engine {
class Canvas;
}

namespace game {

/// One waiting Enqueue request.
struct QueuedPopup {
  engine::Ref<PopupBase> Popup;
  bool IsAnimatedShow = false;
  bool IsAnimatedHide = false;
  std::any Data;
  std::function<void()> OnComplete;
};

/// Completes when a show request has been carried out.
using PopupTask = engine::CompletionSource<void>;

class PopupManagerBase : public SceneEntity {
 public:
  /// Delivers a built (detached) popup template for a key, now or later; nullptr when there is none.
  using TemplateDelivery = std::function<void(std::unique_ptr<engine::GameObject>)>;
  using TemplateLoader = std::function<void(const std::string& key, TemplateDelivery deliver)>;

  PopupLoadMode loadMode = PopupLoadMode::BuiltIn;
  /// Parent of the created popups; the manager's own object when unset.
  engine::ObjectRef<engine::GameObject> root;
  /// Prefab keys of the BuiltIn popups ("prefabs/popups/info_popup" ...).
  std::vector<std::string> popupTemplates;
  bool controlPopupSortingOrder = true;

  template <class T>
  PopupTask Show(bool isAnimatedShow = true, bool isAnimatedHide = true, std::any data = {},
                 PopupShowOption option = PopupShowOption::DoNothing) {
    return ShowOf(typeid(T), TypeKeyOf<T>(), &Pick<T>, isAnimatedShow, isAnimatedHide, std::move(data), option);
  }
  /// Shows the popup whose registered type name is `typeName`, for callers that know a popup only
  /// by its type (it may belong to a folder they do not include). A name that is not a registered
  /// popup type is logged and shows nothing; the wait then ends at once.
  PopupTask ShowByTypeName(const std::string& typeName, bool isAnimatedShow = true, bool isAnimatedHide = true,
                           std::any data = {}, PopupShowOption option = PopupShowOption::DoNothing);
  /// The created instance of the popup type named `typeName`, or nullptr.
  PopupBase* GetPopupByTypeName(const std::string& typeName) const;
  /// The instance of T this manager has created (shown or not), or nullptr; never creates one.
  template <class T>
  T* GetPopup() const {
    return dynamic_cast<T*>(Find(typeid(T)));
  }

  engine::GameObject* Root() const;
  /// The top popup of the stack after pruning closed popups off the top, or nullptr.
  PopupBase* Current();
  void Dismiss(PopupBase* popup);
  void Pause(PopupBase* popup);
  void DismissCurrent();
  /// Dismisses every showing popup and drops the queue; the dropped requests' waits end.
  void DismissAll();

  // Inspection (tests, developer tools).
  std::vector<PopupBase*> Stack() const;
  size_t QueueSize() const { return popupQueue.size(); }
  bool IsQueueProcessing() const { return isQueueProcessing; }
  engine::Canvas* canvas() const { return canvas_.Get(); }

  /// Where AssetPack managers take their popups from: the key is the popup's simple type name. The
  /// default builds the prefab "prefabs/popups/<key>" on the next frame.
  static void SetAssetPackLoader(TemplateLoader loader);

  void Awake() override;

  static void Reflect(engine::TypeBuilder<PopupManagerBase>& t);

 private:
  using Picker = PopupBase* (*)(engine::GameObject*);
  template <class T>
  static PopupBase* Pick(engine::GameObject* obj) {
    return obj ? obj->GetComponent<T>() : nullptr;
  }
  template <class T>
  static std::string TypeKeyOf() {
    const engine::TypeInfo* info = engine::Registry::Get().Of<T>();
    return info ? info->name : std::string();
  }

  PopupTask ShowOf(std::type_index type, const std::string& typeKey, Picker pick, bool isAnimatedShow,
                   bool isAnimatedHide, std::any data, PopupShowOption option);
  PopupBase* Find(std::type_index type) const;
  void GetOrCreate(std::type_index type, const std::string& typeKey, Picker pick, std::function<void(PopupBase*)> then);
  PopupBase* Adopt(std::type_index type, std::unique_ptr<engine::GameObject> built, Picker pick);
  PopupBase* AdoptNamed(const engine::TypeInfo* info, std::unique_ptr<engine::GameObject> built);
  void ShowNow(PopupBase* popup, bool isAnimatedShow, bool isAnimatedHide, const std::any& data,
               std::function<void()> onComplete);
  bool InStack(const PopupBase* popup) const;
  void RemoveFromStack(const PopupBase* popup);
  void TryUpdateCurrent();
  void RefreshOrders();
  void TryRunQueue();
  void ShowNextQueued();
  void OnQueuedClosed();
  void DropQueueHandler();

  std::vector<engine::Ref<PopupBase>> popupStack;
  std::deque<QueuedPopup> popupQueue;
  std::map<std::type_index, engine::Ref<PopupBase>> popupDict;
  engine::Ref<engine::Canvas> canvas_;
  bool isQueueProcessing = false;
  // The queued popup whose closing advances the queue, and its OnClosed listener.
  engine::Ref<PopupBase> queueShowing_;
  Subscription queueClosedSub_;
};

/// The game's manager: registers itself under the name of its kind while it exists.
class PopupManager : public PopupManagerBase {
 public:
  EPopupManagerType managerType = EPopupManagerType::None;

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<PopupManager>& t);

 private:
  std::string registeredAs_;
};

/// The static registry of managers by name.
class PopupManagerRegister {
 public:
  /// Stores `controller` under `key`, replacing (with a warning) one already there.
  static void Register(const std::string& key, PopupManagerBase* controller);
  static void Unregister(const std::string& key);
  /// Removes `key` only while it still names `controller` (a later manager may have replaced it).
  static void Unregister(const std::string& key, const PopupManagerBase* controller);
  static bool Has(const std::string& key);
  /// The manager under `key`; nullptr (logged) when there is none.
  static PopupManagerBase* Get(const std::string& key);
  static PopupManagerBase* Get(EPopupManagerType type) { return Get(PopupManagerName(type)); }
  static void Clear();
};

}  // namespace game
