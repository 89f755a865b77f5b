/*
 * Keeps integer counters at 0 or above and writes each change through to the key-value store; Add
 * goes through Store, so both share one clamp.
 */
#include "jigsaw/JigsawCounters.h"

#include <algorithm>

#include "framework/data/Data.h"
#include "framework/data/SaturatingMath.h"
#include "framework/variables/Variables.h"

namespace game::jigsaw_counters {

void Store(IntVariable* v, int32_t value) {
  if (!v) return;
  value = std::max(value, 0);
  v->SetValue(value);
  if (Data::IsInitialized() && !v->Name().empty()) Data::Set(v->Name(), value);
}

// From 5, a delta of -8 gives -3, which Store turns into 0.
void Add(IntVariable* v, int32_t delta) {
  if (v) Store(v, SaturatingAdd(v->GetValue(), delta));
}

void Load(IntVariable* v) {
  if (!v || !Data::IsInitialized() || v->Name().empty()) return;
  v->SetValue(std::max(Data::Get<int32_t>(v->Name(), v->GetValue()), 0));
}

int32_t Value(IntVariable* v) { return v ? std::max(v->GetValue(), 0) : 0; }

}  // namespace game::jigsaw_counters
