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
#include "home/progress/SaveProgressPopups.h"
#include "home/profile/Login.h"
#include "home/profile/ProfileData.h"
#include "home/profile/ProfileScreens.h"
#include "home/settings/SettingPopup.h"

namespace game {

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

  r.Enum<EMovementAxis>({{"X", EMovementAxis::X}, {"Y", EMovementAxis::Y}, {"XY", EMovementAxis::XY}});
  r.Component<AreaView>("AreaView");
  r.Component<AreaUI>("AreaUI");
  r.Component<AreaElementUI>("AreaElementUI");
  r.Component<CompleteUI>("CompleteUI");
  r.Component<Cloud>("Cloud");

  r.Component<SettingButton>("SettingButton");
  r.Component<SettingItemUI>("SettingItemUI");
  r.Component<SettingPopup>("SettingPopup");
  r.Component<LanguageEleUI>("LanguageEleUI");
  r.Component<LanguagePopup>("LanguagePopup");
  r.Component<SaveYourProgressPopup>("SaveYourProgressPopup");
  r.Component<LoadProgressConfirmPopup>("LoadProgressConfirmPopup");

  auto& codes = engine::EnumTable<ECountryCode>::names;
  codes.clear();
  for (int i = 0; i < kCountryCodeCount; ++i) codes.emplace_back(CountryCodeNames()[size_t(i)], ECountryCode(i));
  r.Asset<CountryResources>("CountryResources");
  r.Component<CountryItemUI>("CountryItemUI");
  r.Component<CountrySelectUI>("CountrySelectUI");
  r.Component<LoginUI>("LoginUI");
  r.Component<LoginPopup>("LoginPopup");
  r.Component<UpdateProfilePopup>("UpdateProfilePopup");

  r.Asset<ProfileData>("ProfileData");
  r.Asset<AvatarData>("AvatarData");
  r.Asset<FrameData>("FrameData");
  r.Asset<ProfileSource>("ProfileSource");
  r.Asset<UserStatData>("UserStatData");
  r.Component<ProfileBaseUI>("ProfileBaseUI");
  r.Component<ProfileElementUI>("ProfileElementUI");
  r.Component<AvatarElementUI>("AvatarElementUI");
  r.Component<FrameElementUI>("FrameElementUI");
  r.Component<ProfileUI>("ProfileUI");
  r.Component<AvatarUI>("AvatarUI");
  r.Component<FrameUI>("FrameUI");
  r.Component<ProfileBroadUI>("ProfileBroadUI");
  r.Component<EditProfilePopup>("EditProfilePopup");
  r.Component<ProfilePopup>("ProfilePopup");
  r.Component<UserStatUI>("UserStatUI");
  r.Component<UserProfileBaseUI>("UserProfileBaseUI");
  r.Component<UserProfileViewUI>("UserProfileViewUI");
  r.Component<UserProfileClickUI>("UserProfileClickUI");
  r.Asset<NotificationChannel>("NotificationChannel").Base<EntityAsset>();
  r.Component<NotificationPrepare>("NotificationPrepare").Base<SceneEntity>();
  r.Component<NotificationManager>("NotificationManager").Base<SceneEntity>();
}

}  // namespace game
