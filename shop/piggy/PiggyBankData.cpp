#include "shop/piggy/PiggyBankData.h"

#include "framework/data/SaturatingMath.h"

namespace game {

bool PiggyBankData::IsLevelEnoughToUnlock() const {
  return levelUnlock && levelCurrent && levelCurrent->GetValue() >= levelUnlock->GetValue();
}

void PiggyBankData::AddPoint(int32_t point) {
  if (!piggyPoint || !IsLevelEnoughToUnlock()) return;
  piggyPoint->SetValue(SaturatingAdd(piggyPoint->GetValue(), point));
}

void PiggyBankData::Reflect(engine::TypeBuilder<PiggyBankData>& t) {
  t.Base<EntityAsset>();
  t.Field("piggyPoint", &PiggyBankData::piggyPoint)
      .Field("levelUnlock", &PiggyBankData::levelUnlock)
      .Field("levelCurrent", &PiggyBankData::levelCurrent);
}

}  // namespace game
