#include "engine/reflect/Registry.h"
#include "board/boosters/BoosterData.h"

#include "framework/data/Data.h"
#include "framework/data/SaturatingMath.h"

namespace game {

int32_t BoosterData::Count() const { return Data::Get<int32_t>(CountKey(), countDefault); }

void BoosterData::AddCount(int32_t add, const std::string& reason, const std::string& placement) {
  const int32_t stock = SaturatingAdd(Count(), add);
  Data::Set(CountKey(), stock);
  if (amount) amount->SetValue(stock);
  OnChangedValue.ForEach(false, [this](const char* what) {
    spdlog::error("[BoosterData] change listener of '{}' threw: {}", id, what);
  });
  if (trackingResourceEarnAnalytics)
    trackingResourceEarnAnalytics->TrackEvent(TrackName(EResourceType::booster), TrackName(resourceName), add, reason,
                                              placement);
}

void BoosterData::Reflect(engine::TypeBuilder<BoosterData>& t) {
  t.Base<EntityAsset>();
  t.Field("boosterType", &BoosterData::type)  // "type" names the asset type in asset files
      .Field("countDefault", &BoosterData::countDefault)
      .Field("amount", &BoosterData::amount)
      .Field("resourceName", &BoosterData::resourceName)
      .Field("trackingResourceEarnAnalytics", &BoosterData::trackingResourceEarnAnalytics);
}

BoosterData* BoosterSources::GetData(EBoosterType type) const {
  for (const auto& b : listData)
    if (b && b->type == type) return b.Get();
  return nullptr;
}

void BoosterSources::Reflect(engine::TypeBuilder<BoosterSources>& t) {
  t.Base<EntityAsset>();
  t.Field("listData", &BoosterSources::listData);
}

}  // namespace game
