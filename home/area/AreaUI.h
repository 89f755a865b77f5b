#pragma once
// The room list tab: every room in order with its title, its unlocked or locked picture, a
// progress bar with the share of steps bought and a completed mark. The list scrolls to the current
// room when the tab opens; an entry's view button shows that room's view read-only over the list,
// its items coming to life one after another. Rooms unlock in the list one at a time: a shared index
// of the highest unlocked room goes up when the room at that index is found complete. Clouds drift
// across the tab.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/tween/Tween.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "ui/views/SwapLayout.h"

namespace engine {
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class AreaElementUI;
class BuildData;
class BuildManagerData;
class BuildUI;
class LocalizedText;

/// The tab that hosts the room list.
class AreaView : public SwapView {
 public:
  static void Reflect(engine::TypeBuilder<AreaView>& t);
};

class AreaUI : public SceneEntity {
 public:
  engine::AssetRef<GameEvent> onUpdateProgressBuildingPopup;
  engine::AssetRef<BuildManagerData> buildingDataManager;
  /// Prefab key of an entry (its root holds an AreaElementUI).
  std::string elementTemplate;
  engine::ObjectRef<engine::RectTransform> content;
  engine::ObjectRef<engine::GameObject> view;
  engine::ObjectRef<engine::GameObject> btnHideBuilding;
  engine::AssetRef<GameEvent> moveUIEvent;
  engine::AssetRef<GameEvent> moveBackUIEvent;
  float timeDelayShowOneBuilding = 1;
  engine::ObjectRef<engine::ScrollRect> scrollRect;
  float scrollDuration = 0.5f;

  void Init();
  void UpdateInfor();
  /// The entries' view button: the room's view over the list.
  void ShowBuilding(BuildData* data);
  void HideBuilding();
  void ScrollToElementByData(BuildData* data, float duration);
  void ScrollToRectTransformCenter(engine::RectTransform* itemRT, float duration);
  const std::vector<AreaElementUI*>& Elements() const { return listElement_; }
  BuildUI* Preview() const { return buildUI_.Get(); }
  BuildData* PreviewData() const { return buildDataCache_; }
  /// The vertical position the last scroll went to (or goes to).
  float ScrollTarget() const { return scrollTarget_; }

  void Initialize() override;
  void DoEnable() override;
  void DoDisable() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<AreaUI>& t);

 private:
  engine::Ref<BuildUI> buildUI_;
  BuildData* buildDataCache_ = nullptr;
  std::vector<AreaElementUI*> listElement_;
  std::vector<engine::Ref<AreaElementUI>> elementRefs_;
  engine::TweenHandle tweenMove_;
  Subscription updateSub_;
  float scrollTarget_ = 1;
  bool initialized_ = false;
};

class AreaElementUI : public SceneEntity {
 public:
  engine::AssetRef<GameEvent> onUpdateBuildingPopup;
  engine::AssetRef<GameEvent> itemUITrigger;
  engine::AssetRef<IntVariable> currentIndexRoomUnlockedVariable;
  engine::ObjectRef<engine::GameObject> groupShowCompleted;
  engine::ObjectRef<engine::GameObject> groupShowLocked;
  engine::ObjectRef<engine::GameObject> groupProcess;
  engine::ObjectRef<engine::Image> icon;
  engine::ObjectRef<LocalizedText> titleText;
  engine::ObjectRef<engine::Image> processFill;
  engine::ObjectRef<engine::Text> processFillText;
  std::string stringFormatProcessFillText = "{0}%";
  engine::AssetRef<BuildData> roomBuildingData;

  void SetupData(BuildData* room);
  void Setup(int index, std::function<void(BuildData*)> onViewBuilding);
  void GetData();
  void UpdateData();
  void UpdateGroupDisplay();
  void UpdateFillData();
  void UpdateProcessUI(float fillAmount);
  bool IsUnlocked() const;
  bool IsCompleted() const { return totalItemUnlocked_ >= totalItem_; }
  BuildData* RoomBuildingData() const { return room_; }
  /// The view button.
  void View();
  /// The room-info button of an unlocked entry.
  void OnShowBuildingRoomPopup();
  int Index() const { return currentIndex_; }
  float Fill() const;

  static void Reflect(engine::TypeBuilder<AreaElementUI>& t);

 private:
  int32_t UnlockedIndex() const;
  BuildData* room_ = nullptr;
  int32_t totalItem_ = 0;
  int32_t totalItemUnlocked_ = 0;
  int currentIndex_ = 0;
  std::function<void(BuildData*)> onViewBuilding_;
};

/// A completed mark switched by wiring.
class CompleteUI : public engine::Component {
 public:
  engine::ObjectRef<engine::GameObject> iconComplete;
  void SetActiveComplete(bool isActive);
  static void Reflect(engine::TypeBuilder<CompleteUI>& t);
};

enum class EMovementAxis { X = 0, Y = 1, XY = 2 };

/// A cloud drifting across the tab; past `resetPositionX` it starts again at `startPositionX`. Its
/// speed and heights come from a generator of its own, seeded by `seed`, so the clouds never move
/// the game's shared random stream (which the levels draw from).
class Cloud : public engine::Component {
 public:
  int32_t seed = 1;
  float speedMin = 0.1f;
  float speedMax = 0.25f;
  float resetPositionX = -20;
  float startPositionX = 20;
  float minY = -2;
  float maxY = 2;
  EMovementAxis movementAxis = EMovementAxis::X;

  float Speed() const { return speed_; }
  void Start() override;
  void Update() override;
  static void Reflect(engine::TypeBuilder<Cloud>& t);

 private:
  float Uniform(float a, float b);
  float speed_ = 0;
  uint32_t state_ = 1;
};

}  // namespace game
