#include "shop/pass/BattlePassData.h"

#include <spdlog/spdlog.h>

#include "framework/data/Data.h"
#include "framework/data/SaturatingMath.h"

namespace game {

bool BattlePassLevelData::IsDone() const { return Data::Get<bool>(id + "_is_done", false); }
void BattlePassLevelData::SetIsDone(bool value) { Data::Set(id + "_is_done", value); }

void BattlePassLevelData::Reflect(engine::TypeBuilder<BattlePassLevelData>& t) { t.Base<EntityAsset>(); }

int32_t BonusBankData::Point() const { return Data::Get<int32_t>(id + "_point", 0); }

void BonusBankData::Add(int32_t count) {
  Data::Set(id + "_point", SaturatingAdd(Point(), count));
  OnPointChangedEvent.ForEach(false, [this](const char* what) {
    spdlog::error("[BonusBankData] listener of '{}' threw: {}", id, what);
  });
}

void BonusBankData::Reflect(engine::TypeBuilder<BonusBankData>& t) { t.Base<EntityAsset>(); }

void BattlePassData::AddPoint(int32_t count) {
  if (point) point->SetValue(SaturatingAdd(point->GetValue(), count));
}

void BattlePassData::AddPointCache(int32_t count) {
  if (pointCache) pointCache->SetValue(SaturatingAdd(pointCache->GetValue(), count));
}

bool BattlePassData::IsBonusBankOpen() const {
  if (!isPremium || !isPremium->GetValue() || listLevelData.empty()) return false;
  for (const auto& level : listLevelData)
    if (!level || !level->IsDone()) return false;
  return true;
}

void BattlePassData::AddBonus(int32_t count) {
  if (bonusBankData && IsBonusBankOpen()) bonusBankData->Add(count);
}

bool BattlePassData::IsLevelEnoughToUnlock() const {
  return levelUnlock && levelCurrent && levelCurrent->GetValue() >= levelUnlock->GetValue();
}

void BattlePassData::Reflect(engine::TypeBuilder<BattlePassData>& t) {
  t.Base<EntityAsset>();
  t.Field("point", &BattlePassData::point)
      .Field("pointCache", &BattlePassData::pointCache)
      .Field("isPremium", &BattlePassData::isPremium)
      .Field("bonusBankData", &BattlePassData::bonusBankData)
      .Field("listLevelData", &BattlePassData::listLevelData)
      .Field("levelUnlock", &BattlePassData::levelUnlock)
      .Field("levelCurrent", &BattlePassData::levelCurrent);
}

}  // namespace game
