// Registers the analytics and remote-configuration types with the registry.
#include "engine/reflect/Registry.h"
#include "services/analytics/FeatureManager.h"
#include "services/analytics/FireBase.h"
#include "services/analytics/FireBaseAnalytic.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "services/analytics/TrackingSystem.h"
#include "services/remoteconfig/FireBaseRemoteConfig.h"

namespace game {
namespace {

// Each vocabulary member is read and written in data under the name reports send.
template <class E>
void RegisterVocabulary(int32_t count) {
  // The table is a static shared by all users of the enum type E. Clearing it first means a second
  // registration rebuilds the list instead of doubling every entry.
  auto& table = engine::EnumTable<E>::names;
  table.clear();
  for (int32_t i = 0; i < count; ++i) table.emplace_back(std::string(ToName(static_cast<E>(i))), static_cast<E>(i));
}

// Finds the number of members by asking ToName for 0, 1, 2 and so on until it answers with an
// empty name. Names at 0, 1 and 2 give a count of 3. This relies on values that run from 0 without
// gaps and on ToName returning empty past the last one: a nameless value in the middle would hide
// everything after it.
template <class E>
int32_t CountOf() {
  int32_t n = 0;
  while (!ToName(static_cast<E>(n)).empty()) ++n;
  return n;
}

// Declares TrackingAnalytics as the base in one place for the whole tracking family. The word
// template before Base is required by the language, because the type returned by Asset depends on
// A.
template <class A>
void RegisterTracking(engine::Registry& r, const char* name) {
  r.Asset<A>(name).template Base<TrackingAnalytics>();
}

}  // namespace

// Fills the enum tables first, then registers assets and components. A new member of a counted
// enum is picked up once ToName names it, with no edit here, but a new class needs its own line.
void RegisterServicesAnalyticsTypes(engine::Registry& r) {
  RegisterVocabulary<EResourceType>(CountOf<EResourceType>());
  RegisterVocabulary<EResourceName>(CountOf<EResourceName>());
  RegisterVocabulary<EResourceReason>(CountOf<EResourceReason>());
  RegisterVocabulary<EPlayType>(CountOf<EPlayType>());
  RegisterVocabulary<ELevelResult>(CountOf<ELevelResult>());
  RegisterVocabulary<ELevelLoseBy>(CountOf<ELevelLoseBy>());
  RegisterVocabulary<EIapShowType>(CountOf<EIapShowType>());
  RegisterVocabulary<EAdEndType>(CountOf<EAdEndType>());
  RegisterVocabulary<ELoadType>(CountOf<ELoadType>());
  RegisterVocabulary<EAdShowType>(CountOf<EAdShowType>());
  RegisterVocabulary<EAdPlatform>(CountOf<EAdPlatform>());
  RegisterVocabulary<EFeatureName>(CountOf<EFeatureName>());
  RegisterVocabulary<EFeatureCloseType>(CountOf<EFeatureCloseType>());
  // Takes its size from a constant instead of probing for an empty name, so exactly the values 0
  // to kPlacementCount - 1 are entered. The constant has to grow along with the enum.
  RegisterVocabulary<EPlacement>(kPlacementCount);
  // Written out by hand, so a new parameter type must be added to this list to have a name in the
  // table.
  r.Enum<EParameterType>(
      {{"String", EParameterType::String}, {"Integer", EParameterType::Integer}, {"Boolean", EParameterType::Boolean}});

  r.Asset<TrackingEvent>("TrackingEvent").Base<EntityAsset>();
  r.Asset<TrackingVariable>("TrackingVariable");
  r.Asset<UserProperty>("UserProperty");
  // The base of every RegisterTracking line below, registered ahead of them.
  r.Asset<TrackingAnalytics>("TrackingAnalytics");
  RegisterTracking<TrackingResourceEarnAnalytics>(r, "TrackingResourceEarnAnalytics");
  RegisterTracking<TrackingResourceSpendAnalytics>(r, "TrackingResourceSpendAnalytics");
  RegisterTracking<TrackingFeatureOpenAnalytics>(r, "TrackingFeatureOpenAnalytics");
  RegisterTracking<TrackingFeatureCloseAnalytics>(r, "TrackingFeatureCloseAnalytics");
  RegisterTracking<TrackingFeatureFirstShowAnalytics>(r, "TrackingFeatureFirstShowAnalytics");
  RegisterTracking<TrackingIapShowAnalytics>(r, "TrackingIapShowAnalytics");
  RegisterTracking<TrackingIapClickAnalytics>(r, "TrackingIapClickAnalytics");
  RegisterTracking<TrackingIapPurchaseAnalytics>(r, "TrackingIapPurchaseAnalytics");
  RegisterTracking<TrackingAdImpressionAnalytics>(r, "TrackingAdImpressionAnalytics");
  RegisterTracking<TrackingAdBannerImpressionRemoteAnalytics>(r, "TrackingAdBannerImpressionRemoteAnalytics");
  RegisterTracking<TrackingAdCompleteAnalytics>(r, "TrackingAdCompleteAnalytics");
  RegisterTracking<TrackingAdRequestAnalytics>(r, "TrackingAdRequestAnalytics");
  RegisterTracking<TrackingAdjustAnalytics>(r, "TrackingAdjustAnalytics");
  RegisterTracking<TrackingLoadingStartAnalytics>(r, "TrackingLoadingStartAnalytics");
  RegisterTracking<TrackingLoadingFinishAnalytics>(r, "TrackingLoadingFinishAnalytics");
  RegisterTracking<TrackingLevelStartAnalytics>(r, "TrackingLevelStartAnalytics");
  RegisterTracking<TrackingLevelEndAnalytics>(r, "TrackingLevelEndAnalytics");
  r.Asset<LevelDataHelper>("LevelDataHelper");
  r.Asset<FeatureOpenEvent>("FeatureOpenEvent").Base<EntityAsset>();
  r.Asset<FeatureCloseEvent>("FeatureCloseEvent").Base<EntityAsset>();
  r.Component<FeatureManager>("FeatureManager").Base<SceneEntity>();
  r.Component<TrackingSystem>("TrackingSystem");

  r.Component<FireBaseAnalytics>("FireBaseAnalytics");
  // The types belonging to this component are registered by their own function, called here so
  // that one call to the outer function covers them too.
  RegisterFireBaseAnalyticTypes(r);
  r.Component<FireBaseApp>("FireBaseApp");
  r.Component<FireBaseService>("FireBaseService").Base<SceneEntity>();
  r.Component<FireBaseRemoteConfig>("FireBaseRemoteConfig");
  // The common base of the remote variables. The plain, string, bool, int, double and date-time
  // variants each derive from it directly, so none of them is registered as a kind of
  // FireBaseRemoteConfigVariable.
  r.Asset<FireBaseRemoteConfigVariableBase>("FireBaseRemoteConfigVariableBase").Base<EntityAsset>();
  r.Asset<FireBaseRemoteConfigVariable>("FireBaseRemoteConfigVariable").Base<FireBaseRemoteConfigVariableBase>();
  r.Asset<FireBaseRemoteConfigStringVariable>("FireBaseRemoteConfigStringVariable")
      .Base<FireBaseRemoteConfigVariableBase>();
  r.Asset<FireBaseRemoteConfigBoolVariable>("FireBaseRemoteConfigBoolVariable").Base<FireBaseRemoteConfigVariableBase>();
  r.Asset<FireBaseRemoteConfigIntVariable>("FireBaseRemoteConfigIntVariable").Base<FireBaseRemoteConfigVariableBase>();
  r.Asset<FireBaseRemoteConfigDoubleVariable>("FireBaseRemoteConfigDoubleVariable")
      .Base<FireBaseRemoteConfigVariableBase>();
  r.Asset<FireBaseRemoteConfigDateTimeVariable>("FireBaseRemoteConfigDateTimeVariable")
      .Base<FireBaseRemoteConfigVariableBase>();
}

}  // namespace game
