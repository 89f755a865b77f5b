#include "engine/reflect/Registry.h"
#include "platform/ads/AdMediation.h"
#include "services/ads/Ad.h"
#include "services/ads/AdNetwork.h"
#include "services/ads/MaxAdFormats.h"

namespace game {

// The ad units, the placement cores and the network, with the enums their data names.
void RegisterServicesAdsTypes(engine::Registry& r) {
  using P = platform::AdViewPosition;
  r.Enum<P>({{"TopLeft", P::TopLeft},
             {"TopCenter", P::TopCenter},
             {"TopRight", P::TopRight},
             {"Centered", P::Centered},
             {"CenterLeft", P::CenterLeft},
             {"CenterRight", P::CenterRight},
             {"BottomLeft", P::BottomLeft},
             {"BottomCenter", P::BottomCenter},
             {"BottomRight", P::BottomRight}});

  r.Asset<AdFormat>("AdFormat");
  r.Asset<BannerAdFormat>("BannerAdFormat").Base<AdFormat>();
  r.Asset<InterAdFormat>("InterAdFormat").Base<AdFormat>();
  r.Asset<RewardAdFormat>("RewardAdFormat");
  r.Asset<AppOpenFormat>("AppOpenFormat").Base<AdFormat>();
  r.Asset<MaxBannerAdAdaptiveFormat>("MaxBannerAdAdaptiveFormat").Base<BannerAdFormat>();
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

  r.Component<AdNetwork>("AdNetwork");
  r.Component<MaxNetwork>("MaxNetwork");
}

}  // namespace game
