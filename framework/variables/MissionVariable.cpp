/*
 * Keeps no count in the object: reads and writes go through Data under a key built from id, so
 * instances with the same id share one counter.
 */
#include "framework/variables/MissionVariable.h"

#include "framework/data/Data.h"
#include "framework/data/SaturatingMath.h"

namespace game {

int32_t MissionVariable::Count() const { return Data::Get<int32_t>(id + "_count", 0); }
void MissionVariable::SetCount(int32_t value) { Data::Set(id + "_count", value); }

void MissionVariable::Add(int32_t count) {
  // An unassigned isAvailable counts as unavailable; SetCount and ResetAll skip this gate.
  if (!isAvailable || !isAvailable->GetValue()) return;
  SetCount(SaturatingAdd(Count(), count));
}

void MissionVariable::ResetAll() { SetCount(0); }

void MissionVariable::Reflect(engine::TypeBuilder<MissionVariable>& t) {
  t.Base<EntityAsset>();
  t.Field("isAvailable", &MissionVariable::isAvailable);
  t.Method("ResetAll", &MissionVariable::ResetAll);
}

}  // namespace game
