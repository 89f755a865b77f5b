// Registers the home screen's types: the home start and widgets, the rooms and their screens, the
// notifications (they read the hearts and the daily rewards).
#include "engine/reflect/Registry.h"
#include "home/area/AreaUI.h"
#include "home/build/BuildData.h"
#include "home/build/BuildPopups.h"
#include "home/build/BuildUI.h"
#include "home/notifications/Notifications.h"
#include "home/start/FaceBook.h"
#include "home/start/GameMenuManager.h"
#include "home/start/HomeWidgets.h"

namespace game {

// Gives the registry each type under a text name equal to its class name. For types such as AreaUI
// the fields, the methods and the base come from their own Reflect, so a new field is added there
// and a new type here.
void RegisterHomeTypes(engine::Registry& r) {
  r.Component<GameMenuManagerBase>("GameMenuManagerBase");
  r.Component<GameMenuManager>("GameMenuManager");
  r.Component<StartButton>("StartButton");
  r.Component<GameMenuUI>("GameMenuUI");
  r.Component<HomeView>("HomeView");
  r.Component<ComingSoonView>("ComingSoonView");
  r.Component<UIGroupManager>("UIGroupManager");
  r.Component<UIAutoScaler>("UIAutoScaler");
  r.Asset<FaceBookData>("FaceBookData");
  r.Component<FaceBookGroup>("FaceBookGroup");
  r.Component<FaceBookButton>("FaceBookButton");

  // The three records nest: BuildManagerData lists the rooms (BuildData), and each room lists its
  // items (BuildItemData).
  r.Asset<BuildItemData>("BuildItemData");
  r.Asset<BuildData>("BuildData");
  r.Asset<BuildManagerData>("BuildManagerData");
  r.Component<BuildingButton>("BuildingButton");
  r.Component<ButtonUpgrade>("ButtonUpgrade");
  r.Component<BuildItemUI>("BuildItemUI");
  r.Component<BuildUI>("BuildUI");
  r.Component<BuildManagerUI>("BuildManagerUI");
  r.Component<BuildingCongratulationPopup>("BuildingCongratulationPopup");
  r.Component<GiftBuildCompletePopup>("GiftBuildCompletePopup");
  r.Component<EarnStarPopup>("EarnStarPopup");

  // Cloud has a field of this enum, so the values get text names; "XY" stands for drift along both
  // axes.
  r.Enum<EMovementAxis>({{"X", EMovementAxis::X}, {"Y", EMovementAxis::Y}, {"XY", EMovementAxis::XY}});
  r.Component<AreaView>("AreaView");
  r.Component<AreaUI>("AreaUI");
  r.Component<AreaElementUI>("AreaElementUI");
  r.Component<CompleteUI>("CompleteUI");
  r.Component<Cloud>("Cloud");

  // These three name their base in the call itself, whereas types such as AreaUI and BuildData
  // name it in Reflect.
  r.Asset<NotificationChannel>("NotificationChannel").Base<EntityAsset>();
  r.Component<NotificationPrepare>("NotificationPrepare").Base<SceneEntity>();
  r.Component<NotificationManager>("NotificationManager").Base<SceneEntity>();
}

}  // namespace game
