/*
 * Binds the advertising, attribution and consent classes to the names under which the registry
 * knows them. Enums are given as name and value pairs, data objects go in as assets, and scene
 * behaviours as components. Where a base is declared, that base is registered earlier in the same
 * function.
 */
#include "engine/reflect/Registry.h"
#include "platform/ads/AdMediation.h"
#include "services/ads/Ad.h"
#include "services/ads/AdNetwork.h"
#include "services/ads/AdBannerScreen.h"
#include "services/ads/AdOverlayScreen.h"
#include "services/ads/AdPlacements.h"
#include "services/ads/AdService.h"
#include "services/ads/MaxAdFormats.h"
#include "services/attribution/AdjustManager.h"
#include "services/consent/AttPermissionRequest.h"
#include "services/consent/ConsentDialogScreen.h"

namespace game {

// The ad units, cores, placements and network, attribution and the consent request, with the enums
// their data names.
void RegisterServicesAdsTypes(engine::Registry& r) {
  using P = platform::AdViewPosition;
  // Each string is the name tied to its value, so a new position needs a pair here before it can
  // be referred to by name.
  r.Enum<P>({{"TopLeft", P::TopLeft},
             {"TopCenter", P::TopCenter},
             {"TopRight", P::TopRight},
             {"Centered", P::Centered},
             {"CenterLeft", P::CenterLeft},
             {"CenterRight", P::CenterRight},
             {"BottomLeft", P::BottomLeft},
             {"BottomCenter", P::BottomCenter},
             {"BottomRight", P::BottomRight}});

  // The general formats come first, then the Max versions that derive from them. RewardAdFormat is
  // registered without a base, unlike the banner, interstitial and app open formats, so no link to
  // AdFormat is declared for it.
  r.Asset<AdFormat>("AdFormat");
  r.Asset<BannerAdFormat>("BannerAdFormat").Base<AdFormat>();
  r.Asset<InterAdFormat>("InterAdFormat").Base<AdFormat>();
  r.Asset<RewardAdFormat>("RewardAdFormat");
  r.Asset<AppOpenFormat>("AppOpenFormat").Base<AdFormat>();
  r.Asset<MaxBannerAdAdaptiveFormat>("MaxBannerAdAdaptiveFormat").Base<BannerAdFormat>();
  // Starts a separate family: the plain banner and MREC formats derive from this type, while the
  // adaptive banner derives from BannerAdFormat.
  r.Asset<MaxAdViewFormat>("MaxAdViewFormat");
  r.Asset<MaxBannerAdFormat>("MaxBannerAdFormat").Base<MaxAdViewFormat>();
  r.Asset<MaxMRECAdFormat>("MaxMRECAdFormat").Base<MaxAdViewFormat>();
  r.Asset<MaxInterAdFormat>("MaxInterAdFormat").Base<InterAdFormat>();
  r.Asset<MaxRewardAdFormat>("MaxRewardAdFormat").Base<RewardAdFormat>();
  r.Asset<MaxAppOpenAdFormat>("MaxAppOpenAdFormat").Base<AppOpenFormat>();

  r.Asset<Ad>("Ad");
  r.Asset<BannerAdCore>("BannerAdCore");
  r.Asset<InterAdCore>("InterAdCore");
  r.Asset<RewardAdCore>("RewardAdCore");
  r.Asset<AppOpenAd>("AppOpenAd");

  r.Asset<BannerAd>("BannerAd");
  r.Asset<InterAd>("InterAd");
  r.Asset<RewardAd>("RewardAd");

  r.Component<AdNetwork>("AdNetwork");
  r.Component<MaxNetwork>("MaxNetwork");
  r.Component<AdService>("AdService");
  r.Component<GamePlayAds>("GamePlayAds");
  r.Component<AdOverlayScreen>("AdOverlayScreen");
  r.Component<AdBannerScreen>("AdBannerScreen");

  using Env = platform::AttributionEnvironment;
  // These names are lower case, unlike those of the other enums here.
  r.Enum<Env>({{"sandbox", Env::Sandbox}, {"production", Env::Production}});
  using Level = platform::AttributionLogLevel;
  r.Enum<Level>({{"Verbose", Level::Verbose}, {"Debug", Level::Debug}, {"Info", Level::Info}, {"Warn", Level::Warn},
                 {"Error", Level::Error}, {"Assert", Level::Assert}, {"Suppress", Level::Suppress}});
  r.Asset<AdjustSettings>("AdjustSettings");
  r.Component<AttributionHost>("AttributionHost");
  r.Component<AdjustManager>("AdjustManager");
  r.Component<AttPermissionRequest>("AttPermissionRequest");
  r.Component<ConsentDialogScreen>("ConsentDialogScreen");
}

}  // namespace game
