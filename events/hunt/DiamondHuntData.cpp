#include "events/hunt/DiamondHuntData.h"

#include "framework/data/SaturatingMath.h"

namespace game {

void DiamondHuntData::AddPoint(int32_t count) {
  if (count <= 0 || !point) return;
  point->SetValue(SaturatingAdd(point->GetValue(), count));
  if (OnPointChanged) OnPointChanged();
}

void DiamondHuntData::Reflect(engine::TypeBuilder<DiamondHuntData>& t) {
  t.Base<EntityAsset>();
  t.Field("point", &DiamondHuntData::point);
}

}  // namespace game
