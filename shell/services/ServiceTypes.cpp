// Registers the shell's small services (sound, time, localised text,
// device services, world pointer input) with the registry.
#include "engine/reflect/Registry.h"
#include "shell/device/DeviceServices.h"
#include "shell/input/Input2DEvent.h"
#include "shell/input/InputPointerManager.h"
#include "shell/localization/Localization.h"
#include "shell/settings/SettingsPopup.h"
#include "shell/sound/AudioService.h"
#include "shell/sound/SceneMusic.h"
#include "shell/time/TimeChecker.h"
#include "shell/time/TimeManager.h"

namespace game {

// Fills the given registry in one call. The strings are the names the types are registered under,
// and Base records the parent type, so both must follow any change to the classes.
void RegisterUiKitServiceTypes(engine::Registry& r) {
  r.Asset<SoundData>("SoundData").Base<EntityAsset>();
  r.Asset<PlaySoundEvent>("PlaySoundEvent").Base<EntityAsset>();
  r.Asset<PlaySoundOneShotEvent>("PlaySoundOneShotEvent").Base<EntityAsset>();
  r.Asset<PauseSoundEvent>("PauseSoundEvent").Base<EntityAsset>();
  r.Asset<ResumeSoundEvent>("ResumeSoundEvent").Base<EntityAsset>();
  r.Asset<StopSoundEvent>("StopSoundEvent").Base<EntityAsset>();
  r.Component<AudioComponent>("AudioComponent").Base<SceneEntity>();
  r.Component<AudioService>("AudioService").Base<SceneEntity>();
  r.Component<SceneMusic>("SceneMusic").Base<SceneEntity>();

  r.Component<TimeChecker>("TimeChecker").Base<SceneEntity>();
  r.Component<TimeManager>("TimeManager").Base<SceneEntity>();

  // Each name is paired with its value, so the order of this list does not number the languages.
  // The numeric values matter elsewhere: SettingsPopup uses them as positions in languageMarks and
  // as the argument of ChooseLanguage.
  r.Enum<LanguageType>({{"English", LanguageType::English}, {"Spanish", LanguageType::Spanish},
                        {"Portuguese", LanguageType::Portuguese}, {"German", LanguageType::German},
                        {"French", LanguageType::French}, {"Russian", LanguageType::Russian},
                        {"Japanese", LanguageType::Japanese}, {"Korean", LanguageType::Korean},
                        {"Vietnamese", LanguageType::Vietnamese}, {"Thai", LanguageType::Thai},
                        {"Indonesian", LanguageType::Indonesian}, {"SimplifiedChinese", LanguageType::SimplifiedChinese}});
  r.Asset<FontDataAsset>("FontDataAsset").Base<EntityAsset>();
  r.Component<LocalizedText>("LocalizedText");
  r.Component<LocalizationService>("LocalizationService").Base<SceneEntity>();

  r.Component<VibrationManager>("VibrationManager").Base<SceneEntity>();
  r.Asset<InAppReview>("InAppReview").Base<EntityAsset>();
  r.Component<InAppReviewManager>("InAppReviewManager").Base<SceneEntity>();
  r.Component<VersionUpdateManager>("VersionUpdateManager").Base<SceneEntity>();
  // PopupUI, the parent named here, gets its own registration in RegisterShellPopupTypes, not in
  // this function.
  r.Component<VersionUpdatePopup>("VersionUpdatePopup").Base<PopupUI>();

  r.Component<InputPointerManager>("InputPointerManager").Base<SceneEntity>();

  // The parents given for SettingsPopup and SettingsButton repeat the Base calls in their Reflect
  // methods, so a change of parent class has to be made in both places.
  r.Component<SettingsPopup>("SettingsPopup").Base<PopupUI>();
  r.Component<SettingsButton>("SettingsButton").Base<SceneEntity>();
  // Registered as an asset, unlike InputPointerManager above, which is a component.
  r.Asset<Input2DEvent>("Input2DEvent").Base<EntityAsset>();
}

}  // namespace game
